// Fuzzes the "date" header reader: any text is an instant or a refusal, and
// an accepted date has the local offset computed for it without a crash.
#include "online/HttpDate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto instant = App::HttpDate::Parse(text, &error))
        (void)App::HttpDate::LocalOffsetSeconds(*instant);
    return 0;
}
