/*
 * Converts JSON into a value of one kind, and that value into the C++ type a caller asks for. The
 * number and boolean getters return the held value when the kind matches and otherwise parse
 * Text(), falling back to 0 or false instead of failing. A caller that must tell bad text from a
 * real zero therefore has to check the kind or parse the text itself.
 */
#include "persistence/DataValue.h"

#include "persistence/ValueText.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace App::Legacy {

DataValue DataValue::FromJson(const nlohmann::json& json)
{
    switch (json.type()) {
    case nlohmann::json::value_t::string:
        return DataValue(json.get<std::string>());
    case nlohmann::json::value_t::boolean:
        return DataValue(json.get<bool>());
    case nlohmann::json::value_t::number_integer: {
        const auto n = json.get<int64_t>();
        // Numbers beyond 32 bits are kept as decimal text, so no digits are lost: -3000000000
        // becomes "-3000000000".
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return DataValue(static_cast<int32_t>(n));
        return DataValue(std::to_string(n));
    }
    case nlohmann::json::value_t::number_unsigned: {
        const auto n = json.get<uint64_t>();
        // The parser gives non-negative integers this type. A direct cast would turn 4294967295
        // into -1; with the test, 2147483647 is the last number kept as an integer.
        if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return DataValue(static_cast<int32_t>(n));
        return DataValue(std::to_string(n));
    }
    case nlohmann::json::value_t::number_float:
        return DataValue(json.get<double>());
    case nlohmann::json::value_t::array: {
        List list;
        // Recursive, so arrays inside arrays become lists inside lists, as deep as the input goes.
        for (const auto& item : json)
            list.push_back(FromJson(item));
        return DataValue(std::move(list));
    }
    case nlohmann::json::value_t::object:
        // An object is kept as its compact JSON text, which a reader can parse again.
        return DataValue(json.dump());
    default:
        return {};
    }
}

std::string DataValue::Text() const
{
    switch (GetKind()) {
    case Kind::None: return {};
    case Kind::Text: return std::get<std::string>(_value);
    case Kind::Int: return ValueText::FromInt(std::get<int32_t>(_value));
    case Kind::Float: return ValueText::FromFloat(std::get<float>(_value));
    case Kind::Bool: return ValueText::FromBool(std::get<bool>(_value));
    case Kind::List: {
        std::string text = "[";
        for (const DataValue& item : std::get<List>(_value)) {
            // The opening bracket is one character, so a longer text means an item is already
            // there: 1 and 2 give "[1, 2]".
            if (text.size() > 1)
                text += ", ";
            text += item.Text();
        }
        return text + "]";
    }
    }
    return {};
}

int32_t DataValue::AsInt() const
{
    if (GetKind() == Kind::Int)
        return std::get<int32_t>(_value);
    return ValueText::ParseInt(Text()).value_or(0);
}

float DataValue::AsFloat() const
{
    if (GetKind() == Kind::Float)
        return std::get<float>(_value);
    // Converted directly, without the detour through text. A float holds whole numbers exactly
    // only up to 16777216, so 16777217 is rounded.
    if (GetKind() == Kind::Int)
        return static_cast<float>(std::get<int32_t>(_value));
    return ValueText::ParseFloat(Text()).value_or(0.0f);
}

bool DataValue::AsBool() const
{
    if (GetKind() == Kind::Bool)
        return std::get<bool>(_value);
    return ValueText::ParseBool(Text()).value_or(false);
}

// Returns a copy. Other kinds give an empty list: a single value is not wrapped, and text is not
// parsed.
DataValue::List DataValue::AsList() const
{
    if (GetKind() == Kind::List)
        return std::get<List>(_value);
    return {};
}

} // namespace App::Legacy
