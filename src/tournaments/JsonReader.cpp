// Tokens of the pull reader.
#include "tournaments/JsonReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace App {

void JsonReader::Fail(const std::string& what) const
{
    std::string message = what + " at offset " + std::to_string(_pos);
    if (!_member.empty())
        message += " (member \"" + std::string(_member) + "\")";
    throw FormatError(message);
}

void JsonReader::SkipSpace() noexcept
{
    while (_pos < _text.size()) {
        char c = _text[_pos];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return;
        ++_pos;
    }
}

void JsonReader::Expect(char c)
{
    SkipSpace();
    if (_pos >= _text.size() || _text[_pos] != c)
        Fail(std::string("expected '") + c + "'");
    ++_pos;
}

bool JsonReader::TryConsume(char c)
{
    SkipSpace();
    if (_pos < _text.size() && _text[_pos] == c) {
        ++_pos;
        return true;
    }
    return false;
}

void JsonReader::Enter(char open, const char* what)
{
    SkipSpace();
    if (_pos >= _text.size() || _text[_pos] != open)
        Fail(std::string("expected ") + what);
    if (++_depth > MAX_DEPTH)
        Fail("nested too deeply");
    ++_pos;
}

bool JsonReader::TryNull()
{
    SkipSpace();
    if (_text.substr(_pos, 4) == "null") {
        _pos += 4;
        return true;
    }
    return false;
}

bool JsonReader::PeekObject()
{
    SkipSpace();
    return _pos < _text.size() && _text[_pos] == '{';
}

bool JsonReader::PeekArray()
{
    SkipSpace();
    return _pos < _text.size() && _text[_pos] == '[';
}

unsigned JsonReader::ReadHex4()
{
    if (_pos + 4 > _text.size())
        Fail("a short \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        char c = _text[_pos++];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("a bad \\u escape");
    }
    return value;
}

void JsonReader::AppendCodePoint(std::string& out, unsigned cp) const
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string JsonReader::ReadString()
{
    SkipSpace();
    if (_pos >= _text.size() || _text[_pos] != '"')
        Fail("expected a string");
    ++_pos;
    std::string out;
    while (true) {
        const size_t start = _pos;
        while (_pos < _text.size() && _text[_pos] != '"' && _text[_pos] != '\\' &&
               static_cast<unsigned char>(_text[_pos]) >= 0x20)
            ++_pos;
        out.append(_text.substr(start, _pos - start));
        if (_pos >= _text.size())
            Fail("an unterminated string");
        const char c = _text[_pos++];
        if (c == '"')
            return out;
        if (c != '\\')
            Fail("a control character in a string");
        if (_pos >= _text.size())
            Fail("an unterminated string");
        const char e = _text[_pos++];
        switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            unsigned cp = ReadHex4();
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (_text.substr(_pos, 2) != "\\u")
                    Fail("a lone surrogate");
                _pos += 2;
                const unsigned low = ReadHex4();
                if (low < 0xDC00 || low > 0xDFFF)
                    Fail("a lone surrogate");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                Fail("a lone surrogate");
            }
            AppendCodePoint(out, cp);
            break;
        }
        default: Fail("a bad escape");
        }
    }
}

std::string_view JsonReader::ReadKey(std::string& escaped)
{
    SkipSpace();
    if (_pos < _text.size() && _text[_pos] == '"') {
        const size_t start = _pos + 1;
        size_t end = start;
        while (end < _text.size() && _text[end] != '"' && _text[end] != '\\' &&
               static_cast<unsigned char>(_text[end]) >= 0x20)
            ++end;
        if (end < _text.size() && _text[end] == '"') {
            _pos = end + 1;
            _member = _text.substr(start, end - start);
            return _member;
        }
    }
    escaped = ReadString();
    _member = {};
    return escaped;
}

int JsonReader::ReadInt()
{
    SkipSpace();
    const size_t start = _pos;
    // Plain integers, the usual case, without a detour through floating point.
    {
        int value = 0;
        const char* first = _text.data() + _pos;
        const char* last = _text.data() + _text.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && (ptr == last || (*ptr != '.' && *ptr != 'e' && *ptr != 'E'))) {
            _pos += static_cast<size_t>(ptr - first);
            return value;
        }
    }
    if (_pos < _text.size() && _text[_pos] == '-')
        ++_pos;
    bool digits = false;
    bool fraction = false;
    while (_pos < _text.size()) {
        const char c = _text[_pos];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' || c == 'e' || c == 'E' || ((c == '+' || c == '-') && fraction)) {
            fraction = true;
        } else {
            break;
        }
        ++_pos;
    }
    if (!digits) {
        _pos = start;
        Fail("expected a number");
    }
    const std::string token(_text.substr(start, _pos - start));
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size() || !std::isfinite(value) ||
        value < static_cast<double>(std::numeric_limits<int>::min()) ||
        value > static_cast<double>(std::numeric_limits<int>::max()))
        Fail("a number out of range");
    return static_cast<int>(value);
}

bool JsonReader::ReadBool()
{
    SkipSpace();
    if (_text.substr(_pos, 4) == "true") {
        _pos += 4;
        return true;
    }
    if (_text.substr(_pos, 5) == "false") {
        _pos += 5;
        return false;
    }
    Fail("expected true or false");
}

void JsonReader::Skip()
{
    SkipSpace();
    if (_pos >= _text.size())
        Fail("expected a value");
    const char c = _text[_pos];
    if (c == '{') {
        ReadObject([this](std::string_view) { Skip(); });
    } else if (c == '[') {
        ReadArray([this] { Skip(); });
    } else if (c == '"') {
        (void)ReadString();
    } else if (c == 't' || c == 'f') {
        (void)ReadBool();
    } else if (TryNull()) {
    } else {
        // Any number, also one outside the 32-bit range.
        const size_t start = _pos;
        while (_pos < _text.size() && (std::isdigit(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '-' ||
                                       _text[_pos] == '+' || _text[_pos] == '.' || _text[_pos] == 'e' ||
                                       _text[_pos] == 'E'))
            ++_pos;
        if (_pos == start)
            Fail("expected a value");
    }
}

void JsonReader::End()
{
    SkipSpace();
    if (_pos != _text.size())
        Fail("text after the end");
}

} // namespace App
