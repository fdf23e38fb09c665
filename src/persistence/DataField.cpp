/*
 * Reads and writes one setting, either in the protected store or, for read-only fields, in
 * `_value`. The constructor fixes the kind from the default, and that kind picks the branch in
 * both GetValue and StoreValue. Writes to the store turn the incoming value into text and parse it
 * as the field's kind, so a value of another kind is accepted if its text fits. Reads fall back on
 * the default when nothing usable is there.
 */
#include "persistence/DataField.h"

#include "base/Debug.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/ValueText.h"

#include <cassert>

namespace App::Legacy {

// `_value` copies `_defaultValue`, not the moved-from parameter. This relies on `_defaultValue`
// being declared first in the class, since members are initialized in declaration order.
DataField::DataField(std::string key, DataValue defaultValue, bool readOnly)
    : _key(std::move(key)), _defaultValue(std::move(defaultValue)), _value(_defaultValue), _readOnly(readOnly)
{
    // Without a default `_type` stays empty, so GetValue throws, and writes reach only `_value`,
    // not the store.
    if (_defaultValue.IsNone())
        _readOnly = true;
    else
        _type = _defaultValue.GetKind();
}

DataField::DataField(std::string key, DataValue defaultValue, IntRange range)
    : DataField(std::move(key), std::move(defaultValue))
{
    // The delegated constructor has already set `_type`. The kind is tested first, so AsInt runs
    // only on an integer default. Builds with NDEBUG drop this check.
    assert(_type == ValueType::Int && range.Contains(_defaultValue.AsInt()) && "a range is for an integer it holds");
    _range = range;
}

void DataField::Undefined() const
{
    throw NotImplementedError("Not allow, the Value for the key '" + _key + "' is undefine!");
}

DataValue DataField::GetValue() const
{
    if (!_type)
        Undefined();
    // Used only by the read-only branches; it brings the default back after a None value was
    // written.
    const DataValue& current = _value.IsNone() ? _defaultValue : _value;
    switch (*_type) {
    case ValueType::Text:
        if (_readOnly)
            return current.Text();
        return ExtendedPrefs::GetString(_key, _defaultValue.Text());
    case ValueType::Int: {
        // A read-only field keeps whatever kind it was given, so its text is parsed here: "5"
        // reads as 5, and text that is no integer reads as the default.
        if (_readOnly)
            return ValueText::ParseInt(current.Text()).value_or(_defaultValue.AsInt());
        const int32_t stored = ExtendedPrefs::GetInt(_key, _defaultValue.AsInt());
        // The stored number itself is not corrected: with a range of 0 to 10, a stored 12 reads as
        // the default until something else is written.
        return _range && !_range->Contains(stored) ? _defaultValue.AsInt() : stored;
    }
    case ValueType::Float:
        if (_readOnly)
            return ValueText::ParseFloat(current.Text()).value_or(_defaultValue.AsFloat());
        return ExtendedPrefs::GetFloat(_key, _defaultValue.AsFloat());
    case ValueType::Bool:
        if (_readOnly)
            return ValueText::ParseBool(current.Text()).value_or(_defaultValue.AsBool());
        // Stored as 1 or 0; any other integer reads as false.
        return ExtendedPrefs::GetInt(_key, _defaultValue.AsBool() ? 1 : 0) == 1;
    case ValueType::List:
        if (_readOnly)
            return current.AsList();
        break;
    case ValueType::None:
        break;
    }
    Undefined();
}

bool DataField::SetValue(const DataValue& value)
{
    // Merges DoesNotFit and Refused into false; call Write where the difference matters.
    return Write(value) == WriteResult::Stored;
}

DataField::WriteResult DataField::Write(const DataValue& value)
{
    // Read-only values are taken unconverted and unchecked, so this path always reports Stored;
    // conversion waits until GetValue.
    if (_readOnly) {
        _value = value;
        return WriteResult::Stored;
    }
    return StoreValue(value);
}

DataField::WriteResult DataField::StoreValue(const DataValue& data)
{
    // None does not erase or reset a persisted field; the stored value stays.
    if (data.IsNone() || !_type)
        return WriteResult::DoesNotFit;
    const std::string text = data.Text();
    bool stored = true;
    switch (*_type) {
    case ValueType::Text:
        stored = ExtendedPrefs::SetString(_key, text);
        break;
    case ValueType::Int: {
        const auto n = ValueText::ParseInt(text);
        if (!n)
            return WriteResult::DoesNotFit;
        if (_range && !_range->Contains(*n)) {
            Debug::LogWarning("[DataField] " + _key + "=" + text + " is outside " + std::to_string(_range->min) + ".."
                              + std::to_string(_range->max) + "; refused");
            return WriteResult::DoesNotFit;
        }
        stored = ExtendedPrefs::SetInt(_key, *n);
        break;
    }
    case ValueType::Float: {
        const auto x = ValueText::ParseFloat(text);
        if (!x)
            return WriteResult::DoesNotFit;
        stored = ExtendedPrefs::SetFloat(_key, *x);
        break;
    }
    case ValueType::Bool: {
        const auto b = ValueText::ParseBool(text);
        if (!b)
            return WriteResult::DoesNotFit;
        // Must stay 1 or 0, because GetValue takes only 1 as true.
        stored = ExtendedPrefs::SetInt(_key, *b ? 1 : 0);
        break;
    }
    default:
        break; // nothing to store for other kinds
    }
    // Values that do not fit have returned earlier, so a false here comes from the store.
    return stored ? WriteResult::Stored : WriteResult::Refused;
}

} // namespace App::Legacy
