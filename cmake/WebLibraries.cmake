# The browser build's libraries and page. scripts/web builds SDL2, SDL2_ttf,
# freetype, libpng, zlib, SQLite, Bullet and libmd with Emscripten and passes
# their install folders in VANTARO_WEB_PREFIXES.
set(VANTARO_WEB_PREFIXES "" CACHE STRING "Install folders of the browser build's libraries")
set(VANTARO_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is put together")

add_library(vantaro_web_libraries INTERFACE)
set(web_includes "${CMAKE_SOURCE_DIR}/src/engine/platform/web/compat")
set(web_libs)
foreach(prefix ${VANTARO_WEB_PREFIXES})
  list(APPEND web_includes "${prefix}/include")
  foreach(sub SDL2 bullet freetype2)
    if(IS_DIRECTORY "${prefix}/include/${sub}")
      list(APPEND web_includes "${prefix}/include/${sub}")
    endif()
  endforeach()
  file(GLOB prefix_libs "${prefix}/lib/*.a")
  list(APPEND web_libs ${prefix_libs})
endforeach()
# SDL2main is for platforms whose entry point is not main().
list(FILTER web_libs EXCLUDE REGEX "SDL2main")
# SDL2_ttf needs freetype after it; Bullet's dynamics need its collision after them.
list(SORT web_libs)
target_include_directories(vantaro_web_libraries SYSTEM INTERFACE ${web_includes})
target_link_libraries(vantaro_web_libraries INTERFACE -Wl,--start-group ${web_libs} -Wl,--end-group)

# Header-only libraries come from the host's Debian packages; only their own
# folders are put on the path, never /usr/include itself.
set(web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann glm tweeny)
  if(NOT EXISTS "${web_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()
file(GLOB tweeny_top /usr/include/tweeny*.h)
foreach(header ${tweeny_top})
  get_filename_component(name ${header} NAME)
  if(NOT EXISTS "${web_headers}/${name}")
    file(CREATE_LINK "${header}" "${web_headers}/${name}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
# Every target sees the stand-ins (<coroutine>, <epoxy/gl.h>) and the
# header-only libraries (glm and tweeny are used by the engine too).
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/src/engine/platform/web/compat" "${web_headers}")

# The game uses exceptions (a failing frame hook or task is logged and ended).
add_compile_options(-fexceptions)
# Coroutines hand over by tail call.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The page: the game's .js, .wasm and packed assets beside the hand-written
# index.html and its script.
function(vantaro_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/src/engine/platform/web")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VANTARO_WEB_OUT}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The renderer needs nothing beyond WebGL 2 itself; turning on each of the
    # browser's ~30 extensions cost ~40 ms at start.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS,ENV,UTF8ToString,stringToUTF8,lengthBytesUTF8
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -lidbfs.js
    "--pre-js=${web}/runtime.js"
    "--js-library=${web}/library_vantaro.js"
    "--preload-file=${VANTARO_ASSETS_DIR}@/assets"
    "--preload-file=${VANTARO_FONT_DIR}@/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/runtime.js" "${web}/library_vantaro.js")
  add_custom_target(vantaro_web ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/index.html" "${web}/page.js" "${web}/settings.json" "${VANTARO_WEB_OUT}/"
    DEPENDS ${target} "${web}/index.html" "${web}/page.js" "${web}/settings.json"
    COMMENT "The page in ${VANTARO_WEB_OUT}")
endfunction()
