// Strict reading of stored JSON records: an absent or null member keeps the
// field's default, a member of the wrong kind throws (naming the member), so
// the loader of a save or data file can log it and refuse the whole text.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace App::JsonFields {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void RequireObject(const nlohmann::json& j, const char* what)
{
    if (!j.is_object())
        throw FormatError(std::string(what) + ": expected an object, got " + j.type_name());
}

template <class T>
void Read(const nlohmann::json& j, const char* member, T& out)
{
    auto it = j.find(member);
    if (it == j.end() || it->is_null())
        return;
    try {
        it->get_to(out);
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("member \"") + member + "\": " + e.what());
    }
}

// 32-bit integers: a number outside their range is a format error, not a wrap.
inline void Read(const nlohmann::json& j, const char* member, int& out)
{
    auto it = j.find(member);
    if (it == j.end() || it->is_null())
        return;
    const nlohmann::json& v = *it;
    constexpr double lo = -2147483648.0;
    constexpr double hi = 2147483647.0;
    if (v.is_number_integer() || v.is_boolean()) {
        long double n = v.is_boolean() ? (v.get<bool>() ? 1 : 0)
                        : v.is_number_unsigned() ? static_cast<long double>(v.get<uint64_t>())
                                                 : static_cast<long double>(v.get<int64_t>());
        if (n < lo || n > hi)
            throw FormatError(std::string("member \"") + member + "\": number out of range");
        out = static_cast<int>(n);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        if (!(d >= lo && d <= hi))
            throw FormatError(std::string("member \"") + member + "\": number out of range");
        out = static_cast<int>(d);
    } else {
        throw FormatError(std::string("member \"") + member + "\": expected a number, got " + v.type_name());
    }
}

// Enums are stored as their integer values.
template <class E>
void ReadEnum(const nlohmann::json& j, const char* member, E& out)
{
    int value = static_cast<int>(out);
    Read(j, member, value);
    out = static_cast<E>(value);
}

} // namespace App::JsonFields
