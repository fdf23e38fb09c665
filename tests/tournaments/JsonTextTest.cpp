// The JSON reader and writer of saved tournaments on strings of every shape:
// escapes and control characters at every place of a text (the reader
// scans plain text eight bytes at a time), bytes outside ASCII, and the
// separators of nested objects and arrays.
#include "tournaments/JsonReader.h"
#include "tournaments/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using App::FormatError;
using App::JsonReader;
using App::JsonWriter;

// Finish is called by hand because the string is returned while the writer is still alive, before
// its destructor could complete the text.
std::string Written(const std::string& value)
{
    std::string out;
    JsonWriter w(out);
    w.String(value);
    w.Finish();
    return out;
}

// A FormatError from either call passes through to the caller, which the refusal tests below rely
// on.
std::string ReadBack(const std::string& text)
{
    JsonReader r(text);
    std::string value = r.ReadString();
    r.End();
    return value;
}

TEST(JsonText, StringsWithASpecialCharacterAnywhereRoundTrip)
{
    const std::vector<std::pair<std::string, std::string>> specials = {
        {"\"", "\\\""}, {"\\", "\\\\"}, {"\n", "\\u000a"}, {std::string(1, '\0'), "\\u0000"}, {"\x1f", "\\u001f"},
        {"é", "é"}, {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, {"\x7f", "\x7f"}, {" ", " "},
    };
    // Nineteen characters cover two blocks of eight and a tail, so the special one lands at every
    // offset of a block as well as in the tail.
    for (size_t length = 0; length <= 19; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            for (const auto& [plain, escaped] : specials) {
                std::string value(length, 'a');
                value.insert(at, plain);
                std::string expected(length, 'a');
                expected.insert(at, escaped);
                SCOPED_TRACE(testing::PrintToString(value));
                const std::string text = Written(value);
                ASSERT_EQ(text, "\"" + expected + "\"");
                ASSERT_EQ(ReadBack(text), value);
            }
        }
    }
}

TEST(JsonText, ReaderTakesEveryEscapeAndRefusesRawControlCharacters)
{
    // The reader takes short escapes that the writer does not produce, such as \n. The surrogate
    // pair d83d de00 joins into U+1F600, four UTF-8 bytes. The last text puts its escape right
    // after two full blocks of eight.
    const std::pair<const char*, const char*> good[] = {
        {R"("a\/b")", "a/b"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("x\u00e9y")", "x\xC3\xA9y"},
        {R"("\ud83d\ude00 12345678")", "\xF0\x9F\x98\x80 12345678"},
        {R"("0123456789abcdef\"")", "0123456789abcdef\""},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(ReadBack(text), value) << text;
    for (size_t at = 0; at < 20; ++at) {
        std::string text = "\"" + std::string(20, 'x') + "\"";
        // The 1 skips the opening quote. A raw tab is refused too, although its escape \t is
        // accepted above.
        text[1 + at] = '\x01';
        EXPECT_THROW((void)ReadBack(text), FormatError) << at;
        text[1 + at] = '\t';
        EXPECT_THROW((void)ReadBack(text), FormatError) << at;
    }
    for (const char* bad : {R"("abc)", R"("abcdefghijk)", R"("\x")", R"("\ud83d")", R"("\ude00")", R"("\u12")"})
        EXPECT_THROW((void)ReadBack(bad), FormatError) << bad;
}

TEST(JsonText, WriterSeparatesMembersAndElements)
{
    // The string is not empty at the start: the writer must append and leave the prefix alone.
    std::string out = "prefix:";
    {
        JsonWriter w(out);
        w.BeginObject();
        w.Member("A", 1);
        w.Key("L");
        w.BeginArray();
        w.BeginObject();
        w.EndObject();
        w.BeginArray();
        w.EndArray();
        // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
        // has no direct literal.
        w.Int(-2147483647 - 1);
        w.Null();
        w.Bool(false);
        w.EndArray();
        w.Member("S", std::string("t"));
        w.Key("E");
        w.BeginObject();
        w.Member("B", true);
        w.EndObject();
        w.EndObject();
    } // the writer leaves the string holding just the text
    EXPECT_EQ(out, R"(prefix:{"A":1,"L":[{},[],-2147483648,null,false],"S":"t","E":{"B":true}})");

    // A text far larger than its first room.
    std::string big;
    JsonWriter w(big);
    w.BeginArray();
    for (int i = 0; i < 5000; ++i)
        w.String(std::string(static_cast<size_t>(i % 40), 'q'));
    w.EndArray();
    w.Finish();
    JsonReader r(big);
    int count = 0;
    // The callback runs once for each element and must read it; the running count tells which
    // length was written at that place.
    r.ReadArray([&] {
        EXPECT_EQ(r.ReadString().size(), static_cast<size_t>(count % 40));
        ++count;
    });
    r.End();
    EXPECT_EQ(count, 5000);
}

TEST(JsonText, IntegersReadAsBefore)
{
    // More lenient than standard JSON: leading zeros are accepted. Fractions are cut toward zero,
    // so -3.5 gives -3, and exponents are applied.
    const std::pair<const char*, int> good[] = {
        {"0", 0}, {"-0", 0}, {"7", 7}, {"007", 7}, {"123456789", 123456789}, {"1234567890", 1234567890},
        {"-2147483648", -2147483647 - 1}, {"2147483647", 2147483647}, {"12.9", 12}, {"-3.5", -3}, {"1e3", 1000},
        {"2E2", 200},
    };
    for (const auto& [text, value] : good) {
        JsonReader r(text);
        EXPECT_EQ(r.ReadInt(), value) << text;
        r.End();
    }
    // Both int limits are exceeded by one here, and 1e10 overflows only once its exponent is
    // applied.
    for (const char* bad : {"", "-", "+5", "x", "2147483648", "-2147483649", "1e10", "99999999999"}) {
        JsonReader r(bad);
        EXPECT_THROW((void)r.ReadInt(), FormatError) << bad;
    }
    // A number ends at the first character that cannot continue it.
    JsonReader r("[12,345678901]");
    std::vector<int> values;
    r.ReadArray([&] { values.push_back(r.ReadInt()); });
    EXPECT_EQ(values, (std::vector<int>{12, 345678901}));
}

} // namespace
