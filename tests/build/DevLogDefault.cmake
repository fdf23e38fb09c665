# A build configured by hand, without a preset: the development log (every
# level) is on for a debug build only, so a hand-made release build logs what
# the shipped game logs. Run with -DSOURCE_DIR=... -DWORK_DIR=...
cmake_minimum_required(VERSION 3.25)
# Build type, then the expected value ("none": no build type given).
foreach(case "Release:OFF" "RelWithDebInfo:OFF" "MinSizeRel:OFF" "none:OFF" "Debug:ON")
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 type)
  list(GET case 1 expected)
  if(type STREQUAL "none")
    set(type "")
  endif()
  set(dir "${WORK_DIR}/devlog-${type}")
  file(REMOVE_RECURSE "${dir}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${dir}" -G Ninja "-DCMAKE_BUILD_TYPE=${type}"
            -DVANTARO_BUILD_TESTS=OFF -DVANTARO_BUILD_BENCH=OFF
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring with build type '${type}' failed: ${err}")
  endif()
  file(STRINGS "${dir}/CMakeCache.txt" line REGEX "^VANTARO_DEV_LOG:BOOL=")
  file(REMOVE_RECURSE "${dir}")
  if(NOT line STREQUAL "VANTARO_DEV_LOG:BOOL=${expected}")
    message(FATAL_ERROR "build type '${type}': expected VANTARO_DEV_LOG ${expected}, the cache says '${line}'")
  endif()
endforeach()
