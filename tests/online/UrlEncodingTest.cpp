// Query values are encoded so that no text can add parameters or paths.
#include "online/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncodingTest, KeepsUnreservedAndEncodesEveryOtherByte)
{
    EXPECT_EQ(App::UrlEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(App::UrlEncode(R"({"uuid":"a b"})"), "%7B%22uuid%22%3A%22a%20b%22%7D");
    EXPECT_EQ(App::UrlEncode("x&where={}#/?+%"), "x%26where%3D%7B%7D%23%2F%3F%2B%25");
    EXPECT_EQ(App::UrlEncode("Zoë"), "Zo%C3%AB");
    EXPECT_EQ(App::UrlEncode(std::string("a\0b", 3)), "a%00b");
    EXPECT_EQ(App::UrlEncode(""), "");
}

} // namespace
