// The JSON form of the settings and user fields on the backend: a field's
// value as the backend holds it (text as string, int as number, bool as
// true/false) and a backend value assigned to a field, converted by the field
// so that a value that does not convert leaves the stored one as it was.
#pragma once

#include "persistence/DataField.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace App {

class FieldJson {
public:
    FieldJson() = delete;

    [[nodiscard]] static nlohmann::json ToJson(const Legacy::DataField& field);
    // False when nothing was stored (null, or a value that does not convert).
    static bool Assign(Legacy::DataField& field, const nlohmann::json& value);
    // The text of a scalar JSON value (numbers and booleans as written),
    // nothing for null; throws for objects and arrays.
    [[nodiscard]] static std::optional<std::string> TextOf(const nlohmann::json& value);
};

} // namespace App
