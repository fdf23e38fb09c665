// Appends JSON to a string as records are walked, with no document in
// between: saving a 38-round league must fit in a frame budget.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace App {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the next member of the open object (a plain name, written as it is).
    void Key(std::string_view key);
    void String(std::string_view value);
    void Int(long long value);
    void Bool(bool value);
    void Null();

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
    void Open(char c);
    void Close(char c);
    void Separate();
    void WriteEscaped(std::string_view value);

    std::string& _out;
    std::vector<bool> _hasItems;
    bool _afterKey = false;
};

} // namespace App
