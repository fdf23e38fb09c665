/*
 * Has mkdtemp create a uniquely named folder, writing the name over the pattern's X's, and later
 * removes it through an error code, so cleanup doesn't throw on file errors.
 */
#include "support/TempFolder.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace testing_support {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantaro-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temp folder");
    _path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

} // namespace testing_support
