// Escaping and separators.
#include "tournaments/JsonWriter.h"

#include <charconv>

namespace App {

void JsonWriter::Separate()
{
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_hasItems.empty()) {
        if (_hasItems.back())
            _out += ',';
        _hasItems.back() = true;
    }
}

void JsonWriter::Open(char c)
{
    Separate();
    _out += c;
    _hasItems.push_back(false);
}

void JsonWriter::Close(char c)
{
    _out += c;
    if (!_hasItems.empty())
        _hasItems.pop_back();
}

void JsonWriter::Key(std::string_view key)
{
    // Member names are the records' own plain names: nothing to escape.
    Separate();
    _out += '"';
    _out.append(key);
    _out += "\":";
    _afterKey = true;
}

void JsonWriter::String(std::string_view value)
{
    Separate();
    WriteEscaped(value);
}

void JsonWriter::WriteEscaped(std::string_view value)
{
    static constexpr char hex[] = "0123456789abcdef";
    _out += '"';
    size_t plain = 0; // start of the run of characters that need no escape
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && u >= 0x20)
            continue;
        _out.append(value.substr(plain, i - plain));
        plain = i + 1;
        if (u < 0x20) {
            _out += "\\u00";
            _out += hex[u >> 4];
            _out += hex[u & 0xF];
        } else {
            _out += '\\';
            _out += c;
        }
    }
    _out.append(value.substr(plain));
    _out += '"';
}

void JsonWriter::Int(long long value)
{
    Separate();
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
}

void JsonWriter::Bool(bool value)
{
    Separate();
    _out += value ? "true" : "false";
}

void JsonWriter::Null()
{
    Separate();
    _out += "null";
}

} // namespace App
