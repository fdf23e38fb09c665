// DataField: conversions on the way into the store, read-through on the way
// out, read-only fields in memory only, and the kinds that cannot be read.
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/DataField.h"
#include "persistence/ExtendedPrefs.h"
#include "support/LogCapture.h"
#include "support/PrefsSandbox.h"
#include "support/RefusingPrefStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using App::Legacy::DataField;
using App::Legacy::DataValue;
using App::Legacy::ExtendedPrefs;
using testing_support::PrefsSandbox;

// Puts single fields through assignments and checks both whether each is accepted and what the
// field reads next. The rows of a case table run in order on one field, so a refused row must read
// back what the last accepted row left. Persisted fields keep their value in the process-wide
// PlayerPrefs store, so every test but the last opens a PrefsSandbox before it creates a field.
// The last test installs a store of its own and has to put the former one back.
struct Assignment {
    DataValue assigned;
    bool accepted;
    DataValue readBack; // what the field reads afterwards
};

// Works on the caller's field without resetting it, so the order of the rows is part of the test:
// after "5" is accepted, the refused "5.5" must still read 5. The checks are EXPECTs, so one wrong
// row can make the following rows fail as well.
void CheckAssignments(DataField& field, const std::vector<Assignment>& cases)
{
    for (const Assignment& c : cases) {
        SCOPED_TRACE("assigned '" + c.assigned.Text() + "'");
        EXPECT_EQ(field.SetValue(c.assigned), c.accepted);
        EXPECT_EQ(field.GetValue(), c.readBack);
    }
}

// Text counts only if all of it is an integer within int32: " -3 " gives -3 despite the spaces,
// while "5.5" is refused rather than cut to 5. The JSON number 3000000000 is above 2147483647, so
// 250 stays. A float passes when it has no fraction, as 7.0 does.
TEST(DataField, IntegerFieldTakesWhateverConvertsToAnInteger)
{
    PrefsSandbox sandbox;
    DataField field("coins", DataValue(int32_t {0}));
    EXPECT_EQ(field.GetValue(), DataValue(int32_t {0}));
    CheckAssignments(field, {
        {DataValue("5"), true, DataValue(int32_t {5})},
        {DataValue("5.5"), false, DataValue(int32_t {5})},
        {DataValue(" -3 "), true, DataValue(int32_t {-3})},
        {DataValue::FromJson(nlohmann::json::parse("250")), true, DataValue(int32_t {250})},
        {DataValue::FromJson(nlohmann::json::parse("3000000000")), false, DataValue(int32_t {250})},
        {DataValue("abc"), false, DataValue(int32_t {250})},
        {DataValue(true), false, DataValue(int32_t {250})},
        {DataValue(), false, DataValue(int32_t {250})},
        {DataValue(7.0f), true, DataValue(int32_t {7})},
    });
    EXPECT_EQ(field.GetInt(), 7);
}

// Both bounds belong to the range: 1 and 60 are accepted, 0 and 61 refused. A number has to
// convert first and then lie within the range, so the two int32 extremes convert and are still
// refused.
TEST(DataField, RangedIntegerFieldRefusesValuesOutsideItsRange)
{
    PrefsSandbox sandbox;
    testing_support::LogCapture log;
    DataField field("timeout", DataValue(int32_t {10}), App::Legacy::IntRange {1, 60});
    CheckAssignments(field, {
        {DataValue("60"), true, DataValue(int32_t {60})},
        {DataValue(int32_t {1}), true, DataValue(int32_t {1})},
        {DataValue("61"), false, DataValue(int32_t {1})},
        {DataValue(int32_t {0}), false, DataValue(int32_t {1})},
        {DataValue("-5"), false, DataValue(int32_t {1})},
        {DataValue("2147483647"), false, DataValue(int32_t {1})},
        {DataValue("-2147483648"), false, DataValue(int32_t {1})},
        {DataValue("30"), true, DataValue(int32_t {30})},
    });
    // One line for each refused row (61, 0, -5 and the two int32 extremes); the accepted rows add
    // none.
    EXPECT_EQ(log.Count("[DataField] timeout="), 5);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Warning, "[DataField] timeout=2147483647 is outside 1..60; refused"));
    // What an older build stored outside the range reads as the default.
    ExtendedPrefs::SetInt("timeout", 2147483647);
    // SetInt goes around the field, so the range has to be tested on reading too. The result is
    // the default 10, not the nearest bound 60.
    EXPECT_EQ(field.GetInt(), 10);
}

// The number 1 and the text "1" are refused although true is stored as 1. Letter case and outer
// spaces do not matter. The accepted rows alternate between true and false, so an assignment that
// had no effect would show.
TEST(DataField, BooleanFieldTakesOnlyBooleanTexts)
{
    PrefsSandbox sandbox;
    DataField field("flag", DataValue(false));
    CheckAssignments(field, {
        {DataValue(int32_t {1}), false, DataValue(false)},
        {DataValue("1"), false, DataValue(false)},
        {DataValue(true), true, DataValue(true)},
        {DataValue(" FALSE "), true, DataValue(false)},
        {DataValue("True"), true, DataValue(true)},
        {DataValue::FromJson(nlohmann::json::parse("false")), true, DataValue(false)},
    });
    // Stored as 1 or 0; any other stored integer reads as false.
    field.SetValue(true);
    // The fallback -1 tells a missing entry from a stored 0.
    EXPECT_EQ(ExtendedPrefs::GetInt("flag", -1), 1);
    ExtendedPrefs::SetInt("flag", 2);
    EXPECT_FALSE(field.GetBool());

    // With no entry under this key the default true has to come through, not the false that a
    // stored 0 would give.
    DataField onByDefault("flag_on", DataValue(true));
    EXPECT_TRUE(onByDefault.GetBool());
}

TEST(DataField, FloatAndTextFields)
{
    PrefsSandbox sandbox;
    DataField x("x", DataValue(1.0f));
    // Integers and numeric texts become floats. 1e-05 is compared exactly after its trip through
    // the store, where a float is kept as text.
    CheckAssignments(x, {
        {DataValue("0.25"), true, DataValue(0.25f)},
        {DataValue(int32_t {2}), true, DataValue(2.0f)},
        {DataValue("x"), false, DataValue(2.0f)},
        {DataValue(1e-05f), true, DataValue(1e-05f)},
    });
    DataField text("name", DataValue("none"));
    EXPECT_EQ(text.GetString(), "none");
    // Every kind given here is taken as its text, true with a capital T. The empty text is a value
    // of its own and does not bring back the default "none".
    CheckAssignments(text, {
        {DataValue(int32_t {42}), true, DataValue("42")},
        {DataValue(true), true, DataValue("True")},
        {DataValue(1.5f), true, DataValue("1.5")},
        {DataValue(""), true, DataValue("")},
    });
}

// The field may not keep a copy of its value: the 6 written under its key by other code shows at
// the next read, and once the entry is deleted the default 1 is back.
TEST(DataField, PersistedFieldsReadThroughToTheStore)
{
    PrefsSandbox sandbox;
    DataField field("level", DataValue(int32_t {1}));
    ExtendedPrefs::SetInt("level", 6); // written by someone else
    EXPECT_EQ(field.GetInt(), 6);
    ExtendedPrefs::DeleteKey("level");
    EXPECT_EQ(field.GetInt(), 1);
}

// Read-only, the third argument, concerns the store and not the caller: SetValue still works and
// changes the value held by this one object.
TEST(DataField, ReadOnlyFieldsLiveInMemoryOnly)
{
    PrefsSandbox sandbox;
    {
        DataField version("version", DataValue("3.1.1"), true);
        EXPECT_TRUE(version.SetValue(DataValue("4.0")));
        EXPECT_EQ(version.GetString(), "4.0");

        DataField count("count", DataValue(int32_t {3}), true);
        count.SetValue(DataValue("7"));
        EXPECT_EQ(count.GetInt(), 7);
        // A persisted integer field would keep the 7 here; a field in memory drops it and goes
        // back to 3.
        count.SetValue(DataValue("abc")); // does not parse: the default
        EXPECT_EQ(count.GetInt(), 3);

        DataField list("list", DataValue(DataValue::List {DataValue(int32_t {1}), DataValue("a")}), true);
        EXPECT_EQ(list.GetValue().AsList().size(), 2u);
        // A value that is no list leaves an empty list, not the default; the default has two
        // elements so that the difference shows.
        list.SetValue(DataValue("not a list"));
        EXPECT_TRUE(list.GetValue().AsList().empty());
    }
    // Checked after the block has ended, so an entry written while the fields are destroyed would
    // be noticed too.
    EXPECT_TRUE(engine::PlayerPrefs::Keys().empty()); // nothing was stored
    DataField again("version", DataValue("3.1.1"), true); // the next run
    EXPECT_EQ(again.GetString(), "3.1.1");
}

TEST(DataField, KindsThatCannotBeReadFailLoudly)
{
    PrefsSandbox sandbox;
    // An empty default gives the field no type, and that alone makes it read-only, without the
    // third argument.
    DataField noDefault("no_default", DataValue());
    EXPECT_TRUE(noDefault.ReadOnly());
    EXPECT_FALSE(noDefault.Type().has_value());
    // Written as try and catch, not EXPECT_THROW, because the message is compared as well. FAIL is
    // reached only if GetValue returns.
    try {
        (void)noDefault.GetValue();
        FAIL() << "read a field without a type";
    } catch (const DataField::NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "Not allow, the Value for the key 'no_default' is undefine!");
    }
    // The list above could be read because it lived in memory; a persisted one throws on reading,
    // and writing it reports success while the store stays empty.
    DataField persistedList("plist", DataValue(DataValue::List {}));
    EXPECT_THROW((void)persistedList.GetValue(), DataField::NotImplementedError);
    EXPECT_TRUE(persistedList.SetValue(DataValue(DataValue::List {}))); // nothing to store, as for any other kind
    EXPECT_TRUE(engine::PlayerPrefs::Keys().empty());
}

// A write the store refuses is not reported as stored, whatever the kind, and
// is told apart from a value that does not fit.
TEST(DataField, WritesTheStoreRefusesAreReportedAsRefused)
{
    auto store = std::make_unique<testing_support::RefusingPrefStore>();
    // Taken before the move, because PlayerPrefs owns the store afterwards and the test still has
    // to switch `refuse`.
    testing_support::RefusingPrefStore& refusing = *store;
    auto previous = engine::PlayerPrefs::Use(std::move(store));
    struct Case {
        DataValue defaultValue;
        DataValue assigned;
        // The result expected while the store refuses. "abc" fails at the conversion to an
        // integer, before the store matters, so it is DoesNotFit even then.
        DataField::WriteResult whenRefused;
    };
    const Case cases[] = {
        {DataValue("none"), DataValue("text"), DataField::WriteResult::Refused},
        {DataValue(int32_t {0}), DataValue("5"), DataField::WriteResult::Refused},
        {DataValue(1.0f), DataValue("0.5"), DataField::WriteResult::Refused},
        {DataValue(false), DataValue(true), DataField::WriteResult::Refused},
        {DataValue(int32_t {0}), DataValue("abc"), DataField::WriteResult::DoesNotFit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a field of default '" + c.defaultValue.Text() + "' assigned '" + c.assigned.Text() + "'");
        DataField field("refused_field", c.defaultValue);
        refusing.refuse = true;
        EXPECT_EQ(field.Write(c.assigned), c.whenRefused);
        // SetValue turns both reasons into false; only Write tells them apart.
        EXPECT_FALSE(field.SetValue(c.assigned));
        EXPECT_EQ(field.GetValue(), c.defaultValue);
        refusing.refuse = false;
        // The same assignment once more with the store willing: the four refused rows are now
        // stored, and "abc" still is not.
        EXPECT_EQ(field.Write(c.assigned) == DataField::WriteResult::Stored,
                  c.whenRefused == DataField::WriteResult::Refused);
        // The next round uses the same key for a field of another kind and expects to read its
        // default, so the entry must go.
        EXPECT_TRUE(engine::PlayerPrefs::DeleteAll());
    }
    // `refusing` must not be used after this, since its store is no longer the installed one.
    engine::PlayerPrefs::Use(std::move(previous));
}

} // namespace
