// A strict pull reader for the JSON texts of saved tournaments and shipped
// data: records read their members straight from the text, with no document
// in between (a saved league is 200 KB and must load within a frame budget).
// Any problem throws FormatError with the offset and the member being read.
#pragma once

#include "base/JsonNesting.h"
#include "tournaments/JsonPlainRun.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace App {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : _text(text) {}

    // Calls onMember(key) for each member; the callback reads (or skips) its value.
    template <class F>
    void ReadObject(F&& onMember)
    {
        Enter('{', "an object");
        if (!TryConsume('}')) {
            do {
                std::string escapedKey;
                std::string_view key = ReadKey(escapedKey);
                Expect(':');
                onMember(key);
            } while (TryConsume(','));
            Expect('}');
        }
        --_depth;
    }

    template <class F>
    void ReadArray(F&& onElement)
    {
        Enter('[', "an array");
        if (!TryConsume(']')) {
            do {
                onElement();
            } while (TryConsume(','));
            Expect(']');
        }
        --_depth;
    }

    // Consumes a null and returns true; otherwise leaves the text as it is.
    [[nodiscard]] bool TryNull()
    {
        SkipSpace();
        if (_text.size() - _pos >= 4 && std::memcmp(_text.data() + _pos, "null", 4) == 0) {
            _pos += 4;
            return true;
        }
        return false;
    }
    [[nodiscard]] bool PeekObject()
    {
        SkipSpace();
        return _pos < _text.size() && _text[_pos] == '{';
    }
    [[nodiscard]] bool PeekArray()
    {
        SkipSpace();
        return _pos < _text.size() && _text[_pos] == '[';
    }
    [[nodiscard]] std::string ReadString()
    {
        std::string out;
        ReadString(out);
        return out;
    }
    // Reads a string into `out`, reusing its buffer.
    void ReadString(std::string& out)
    {
        SkipSpace();
        if (_pos >= _text.size() || _text[_pos] != '"')
            Fail("expected a string");
        const size_t start = _pos + 1;
        const size_t end = PlainRunEnd(start);
        if (end < _text.size() && _text[end] == '"') {
            out.assign(_text.data() + start, end - start);
            _pos = end + 1;
            return;
        }
        ReadEscapedString(out);
    }
    // A number within the 32-bit range (a fraction is cut off).
    [[nodiscard]] int ReadInt()
    {
        SkipSpace();
        // Up to nine digits, what every count and id is, without a library call.
        {
            size_t at = _pos;
            const bool negative = at < _text.size() && _text[at] == '-';
            at += negative ? 1 : 0;
            const size_t digitsFrom = at;
            int magnitude = 0;
            while (at < _text.size() && at - digitsFrom < 9 && _text[at] >= '0' && _text[at] <= '9')
                magnitude = magnitude * 10 + (_text[at++] - '0');
            const bool ends = at == _text.size() || (static_cast<unsigned char>(_text[at] - '0') > 9 &&
                                                     _text[at] != '.' && _text[at] != 'e' && _text[at] != 'E');
            if (at > digitsFrom && ends) {
                _pos = at;
                return negative ? -magnitude : magnitude;
            }
        }
        // Longer integers without a detour through floating point.
        int value = 0;
        const char* first = _text.data() + _pos;
        const char* last = _text.data() + _text.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && (ptr == last || (*ptr != '.' && *ptr != 'e' && *ptr != 'E'))) {
            _pos += static_cast<size_t>(ptr - first);
            return value;
        }
        return ReadOtherNumber();
    }
    [[nodiscard]] bool ReadBool()
    {
        SkipSpace();
        const size_t left = _text.size() - _pos;
        if (left >= 4 && std::memcmp(_text.data() + _pos, "true", 4) == 0) {
            _pos += 4;
            return true;
        }
        if (left >= 5 && std::memcmp(_text.data() + _pos, "false", 5) == 0) {
            _pos += 5;
            return false;
        }
        Fail("expected true or false");
    }
    // Skips one value of any kind, checking its syntax.
    void Skip();
    // Only white space may follow the value that was read.
    void End();

    [[nodiscard]] size_t Offset() const noexcept { return _pos; }
    // Where the reader stands, nesting included, to come back to after a
    // read that failed part-way (a failed read leaves the nesting it entered).
    struct Mark {
        size_t offset;
        int depth;
    };
    [[nodiscard]] Mark Here() const noexcept { return {_pos, _depth}; }
    void Rewind(Mark mark) noexcept
    {
        _pos = mark.offset;
        _depth = mark.depth;
    }

    [[noreturn]] void Fail(const std::string& what) const;

private:
    static constexpr int MAX_DEPTH = JsonNesting::MAX_DEPTH;

    void SkipSpace() noexcept
    {
        while (_pos < _text.size()) {
            const char c = _text[_pos];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++_pos;
        }
    }
    void Expect(char c)
    {
        SkipSpace();
        if (_pos >= _text.size() || _text[_pos] != c)
            FailExpected(c);
        ++_pos;
    }
    bool TryConsume(char c)
    {
        SkipSpace();
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    void Enter(char open, const char* what)
    {
        SkipSpace();
        if (_pos >= _text.size() || _text[_pos] != open)
            Fail(std::string("expected ") + what);
        if (++_depth > MAX_DEPTH)
            Fail("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        ++_pos;
    }
    // Where the run of characters from `from` that need no unescaping ends
    // (at a quote, a backslash, a control character or the end of the text).
    [[nodiscard]] size_t PlainRunEnd(size_t from) const noexcept { return JsonPlainRun::End(_text, from); }
    // A member name: a view of the text, or of `escaped` when it has escapes.
    std::string_view ReadKey(std::string& escaped)
    {
        SkipSpace();
        if (_pos < _text.size() && _text[_pos] == '"') {
            const size_t start = _pos + 1;
            const size_t end = PlainRunEnd(start);
            if (end < _text.size() && _text[end] == '"') {
                _pos = end + 1;
                _member = _text.substr(start, end - start);
                return _member;
            }
        }
        ReadString(escaped);
        _member = {};
        return escaped;
    }
    [[noreturn]] void FailExpected(char c) const;
    void ReadEscapedString(std::string& out);
    int ReadOtherNumber();
    void AppendCodePoint(std::string& out, unsigned cp) const;
    unsigned ReadHex4();


    std::string_view _text;
    size_t _pos = 0;
    int _depth = 0;
    std::string_view _member; // a view of the text; empty for a name with escapes
};

} // namespace App
