// Tokens of the pull reader.
#include "tournaments/JsonReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace App {

void JsonReader::FailExpected(char c) const
{
    Fail(std::string("expected '") + c + "'");
}

// Every failure ends here, with a message such as: expected ':' at offset 12 (member "Id"). The
// member is the last plain key read; after a key with escapes none is named.
void JsonReader::Fail(const std::string& what) const
{
    std::string message = what + " at offset " + std::to_string(_pos);
    if (!_member.empty())
        message += " (member \"" + std::string(_member) + "\")";
    throw FormatError(message);
}

// Reads exactly four hex digits of either case, four bits each: 00e9 gives 0xE9. The length test
// up front lets the loop index without a check of its own.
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

// Appends the code point as UTF-8 in one to four bytes: 0xE9 becomes C3 A9. ReadEscapedString has
// already joined or refused surrogates, so none is encoded here.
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

// The slow path of ReadString, entered with the position still on the opening quote. Each turn
// copies a plain run whole, then handles the one character that ended it.
void JsonReader::ReadEscapedString(std::string& out)
{
    ++_pos; // the opening quote
    out.clear();
    while (true) {
        const size_t start = _pos;
        _pos = PlainRunEnd(_pos);
        out.append(_text.substr(start, _pos - start));
        if (_pos >= _text.size())
            Fail("an unterminated string");
        const char c = _text[_pos++];
        if (c == '"')
            return;
        // A run stops only at a quote, a backslash, a control character or the end of the text, so
        // a control character is all that is left here.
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
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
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

// Takes what the fast paths of ReadInt leave, such as fractions and exponents. The value is cut
// towards zero: 2.9 gives 2, -2.9 gives -2 and 1e3 gives 1000.
int JsonReader::ReadOtherNumber()
{
    const size_t start = _pos;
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
        // Back to the start, so the offset in the message points at the value.
        _pos = start;
        Fail("expected a number");
    }
    // strtod needs a terminated string, which a view of the text is not.
    const std::string token(_text.substr(start, _pos - start));
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    // A token strtod reads only in part, such as 1.2.3, fails here too. The range is tested before
    // the cast, which is undefined for a double that int can't hold.
    if (end != token.c_str() + token.size() || !std::isfinite(value) ||
        value < static_cast<double>(std::numeric_limits<int>::min()) ||
        value > static_cast<double>(std::numeric_limits<int>::max()))
        Fail("a number out of range");
    return static_cast<int>(value);
}

// Chooses by the first character and recurses through the callbacks for objects and arrays; the
// depth limit in Enter bounds that recursion.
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
