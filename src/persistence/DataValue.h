// The variant a DataField holds: text, 32-bit integer, 32-bit float, boolean,
// a list of variants, or nothing. Its text is the form every stored value goes
// through: integers in decimal, booleans "True"/"False", floats in the
// 7-significant-digit general form.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App::Legacy {

class DataValue {
public:
    enum class Kind { None, Text, Int, Float, Bool, List };
    using List = std::vector<DataValue>;

    DataValue() = default; // nothing
    DataValue(std::string text) : _value(std::move(text)) {}
    DataValue(std::string_view text) : _value(std::string(text)) {}
    DataValue(const char* text) : _value(std::string(text)) {}
    DataValue(int32_t value) : _value(value) {}
    DataValue(float value) : _value(value) {}
    DataValue(double value) : _value(static_cast<float>(value)) {}
    DataValue(bool value) : _value(value) {}
    DataValue(List list) : _value(std::move(list)) {}

    // A value received as JSON (a backend answer): strings, booleans and
    // numbers as themselves (an integer beyond 32 bits as its decimal text,
    // which no integer field accepts), arrays as lists, null as nothing.
    [[nodiscard]] static DataValue FromJson(const nlohmann::json& json);

    [[nodiscard]] Kind GetKind() const noexcept { return static_cast<Kind>(_value.index()); }
    [[nodiscard]] bool IsNone() const noexcept { return GetKind() == Kind::None; }

    // The text of the value ("" for nothing; a list as "[a, b]").
    [[nodiscard]] std::string Text() const;

    // The value as one kind: itself when it is of that kind, else its text parsed
    // (0, 0.0, false or an empty list when that fails).
    [[nodiscard]] std::string AsString() const { return Text(); }
    [[nodiscard]] int32_t AsInt() const;
    [[nodiscard]] float AsFloat() const;
    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] List AsList() const;

    friend bool operator==(const DataValue&, const DataValue&) = default;

private:
    std::variant<std::monostate, std::string, int32_t, float, bool, List> _value;
};

} // namespace App::Legacy
