// One persisted setting: a key, a kind fixed by its default, and the value,
// read and written through the protected store on every access (nothing is
// cached for persisted fields). Read-only fields live in memory only. Fields
// are created once, by their table, and live for the whole run. Main thread only.
#pragma once

#include "persistence/DataValue.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace App::Legacy {

// The values an integer field may hold, both ends included.
struct IntRange {
    int32_t min;
    int32_t max;
    [[nodiscard]] constexpr bool Contains(int64_t value) const noexcept { return value >= min && value <= max; }
};

class DataField {
public:
    using ValueType = DataValue::Kind;

    // Reading a field of a kind the store cannot hold (a table entry that is a mistake).
    class NotImplementedError : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    // A field without a default is read-only and has no type: reading it fails.
    DataField(std::string key, DataValue defaultValue, bool readOnly = false);
    // A persisted integer that only takes values in `range` (the default must be one).
    DataField(std::string key, DataValue defaultValue, IntRange range);
    DataField(const DataField&) = delete;
    DataField& operator=(const DataField&) = delete;

    [[nodiscard]] const std::string& Key() const noexcept { return _key; }
    [[nodiscard]] std::optional<ValueType> Type() const noexcept { return _type; }
    [[nodiscard]] const DataValue& DefaultValue() const noexcept { return _defaultValue; }
    [[nodiscard]] bool ReadOnly() const noexcept { return _readOnly; }
    [[nodiscard]] const std::optional<IntRange>& Range() const noexcept { return _range; }

    // The value, of kind Type(). Throws NotImplementedError for a field of no
    // readable kind (no type, or a persisted list).
    [[nodiscard]] DataValue GetValue() const;
    [[nodiscard]] DataValue Value() const { return GetValue(); }
    // Read-only: the value of this run becomes `value`. Persisted: stores
    // `value` converted to Type(); false (nothing stored) when it does not
    // convert, or falls outside Range() (logged). Any kind may be given whose
    // text converts ("5" into an integer). A stored value outside Range()
    // (written by an older build) reads as the default.
    bool SetValue(const DataValue& value);

    enum class WriteResult {
        Stored,
        DoesNotFit, // the value does not convert to Type() or is outside Range(); nothing was written
        Refused,    // the store refused the write (it logs why); the old value stays
    };
    // SetValue that tells a value that does not fit from a store that refused it.
    WriteResult Write(const DataValue& value);

    // The value as a C++ type.
    [[nodiscard]] std::string GetString() const { return GetValue().AsString(); }
    [[nodiscard]] int32_t GetInt() const { return GetValue().AsInt(); }
    [[nodiscard]] float GetFloat() const { return GetValue().AsFloat(); }
    [[nodiscard]] bool GetBool() const { return GetValue().AsBool(); }

private:
    WriteResult StoreValue(const DataValue& data);
    [[noreturn]] void Undefined() const;

    std::string _key;
    std::optional<ValueType> _type;
    DataValue _defaultValue;
    DataValue _value;
    bool _readOnly;
    std::optional<IntRange> _range;
};

} // namespace App::Legacy
