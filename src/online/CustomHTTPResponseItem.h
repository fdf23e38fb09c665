// The answer of a user-record lookup handed to its callback: the first
// matching backend object as JSON text (or empty), and whether the request
// succeeded at all.
#pragma once

#include <string>

namespace App {

struct CustomHTTPResponseItem {
    std::string RawData;
    bool IsSuccess = false;
};

} // namespace App
