// DataField <-> JSON.
#include "online/FieldJson.h"

#include <stdexcept>

namespace App {

using Legacy::DataField;
using Legacy::DataValue;

nlohmann::json FieldJson::ToJson(const DataField& field)
{
    const auto type = field.Type();
    // A field without a type still gets its key in the record, with null as the value.
    if (!type)
        return nullptr;
    switch (*type) {
    case DataValue::Kind::Text: return field.GetString();
    case DataValue::Kind::Int: return field.GetInt();
    case DataValue::Kind::Float: return field.GetFloat();
    case DataValue::Kind::Bool: return field.GetBool();
    // Neither kind is sent as a value; both end in the null below.
    case DataValue::Kind::None:
    case DataValue::Kind::List: break;
    }
    return nullptr;
}

// A null never clears a local field: it is refused before SetValue is reached.
bool FieldJson::Assign(DataField& field, const nlohmann::json& value)
{
    if (value.is_null())
        return false;
    return field.SetValue(DataValue::FromJson(value));
}

// Numbers and booleans become their JSON spelling, so 42 gives "42" and true gives "true". Null
// gives no value, while an object or array throws, so callers reading server data need a catch.
std::optional<std::string> FieldJson::TextOf(const nlohmann::json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_object() || value.is_array())
        throw std::runtime_error(std::string("expected a text, got ") + value.type_name());
    return value.dump();
}

} // namespace App
