// Appends JSON to a string as records are walked, with no document in
// between: saving a 38-round league must fit in a frame budget. The text is
// written straight into the string's buffer, grown ahead of need; the string
// holds just the text once Finish() is called or the writer goes.
#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace App {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out), _used(out.size()) {}
    ~JsonWriter() { Finish(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Cuts the string to the text written so far (writing may go on after).
    void Finish() { _out.resize(_used); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the next member of the open object (a plain name, written as it is).
    void Key(std::string_view key)
    {
        char* p = Room(key.size() + 4);
        p = Separate(p);
        *p++ = '"';
        std::memcpy(p, key.data(), key.size());
        p += key.size();
        *p++ = '"';
        *p++ = ':';
        _needComma = false;
        Commit(p);
    }
    void String(std::string_view value);
    void Int(long long value)
    {
        char* p = Separate(Room(24));
        p = std::to_chars(p, p + 23, value).ptr;
        Commit(p);
        _needComma = true;
    }
    void Bool(bool value) { Literal(value ? std::string_view("true") : std::string_view("false")); }
    void Null() { Literal("null"); }

    template <class T>
    void Member(std::string_view key, const T& value)
    {
        Key(key);
        Value(value);
    }

private:
    void Value(const std::string& v) { String(v); }
    void Value(int v) { Int(v); }
    void Value(bool v) { Bool(v); }

    // Room for `n` more bytes and a separator; the place to write them.
    char* Room(size_t n)
    {
        if (_used + n + 1 > _out.size())
            Grow(n + 1);
        return _out.data() + _used;
    }
    void Grow(size_t n);
    void Commit(char* end) noexcept { _used = static_cast<size_t>(end - _out.data()); }
    // A comma goes before anything that follows a value of the same object or array.
    char* Separate(char* p) noexcept
    {
        if (_needComma)
            *p++ = ',';
        return p;
    }
    void Open(char c)
    {
        char* p = Separate(Room(1));
        *p++ = c;
        Commit(p);
        _needComma = false;
    }
    void Close(char c)
    {
        char* p = Room(1);
        *p++ = c;
        Commit(p);
        _needComma = true;
    }
    void Literal(std::string_view text)
    {
        char* p = Separate(Room(text.size()));
        std::memcpy(p, text.data(), text.size());
        Commit(p + text.size());
        _needComma = true;
    }

    std::string& _out;
    size_t _used; // the text so far; the string's bytes beyond it are room
    bool _needComma = false;
};

} // namespace App
