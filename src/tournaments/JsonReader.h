// A strict pull reader for the JSON texts of saved tournaments and shipped
// data: records read their members straight from the text, with no document
// in between (a saved league is 200 KB and must load within a frame budget).
// Any problem throws FormatError with the offset and the member being read.
#pragma once

#include <cstddef>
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
    [[nodiscard]] bool TryNull();
    [[nodiscard]] bool PeekObject();
    [[nodiscard]] bool PeekArray();
    [[nodiscard]] std::string ReadString();
    // A number within the 32-bit range (a fraction is cut off).
    [[nodiscard]] int ReadInt();
    [[nodiscard]] bool ReadBool();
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
    static constexpr int MAX_DEPTH = 64;

    void SkipSpace() noexcept;
    void Expect(char c);
    bool TryConsume(char c);
    void Enter(char open, const char* what);
    void AppendCodePoint(std::string& out, unsigned cp) const;
    // A member name: a view of the text, or of `escaped` when it has escapes.
    std::string_view ReadKey(std::string& escaped);
    unsigned ReadHex4();

    std::string_view _text;
    size_t _pos = 0;
    int _depth = 0;
    std::string_view _member; // a view of the text; empty for a name with escapes
};

} // namespace App
