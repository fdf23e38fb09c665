// Member names and kinds of every stored record.
#include "tournaments/RecordFormat.h"

#include "tournaments/GKGroup.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKRound.h"
#include "tournaments/League.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRRound.h"

#include <cstdint>

namespace App {
namespace {

// A member name of up to eight bytes as a number, so a record's members are
// told apart by one switch instead of a string comparison per name; 0 for a
// longer name or one with a NUL in it (never a case).
constexpr uint64_t NameCode(std::string_view name) noexcept
{
    // A ninth byte would push the first one out of the 64 bits, and two different names could then
    // share a code.
    if (name.size() > 8)
        return 0;
    uint64_t code = 0;
    for (char c : name) {
        // A leading NUL would add nothing to the code, so "\0W" would pass for "W".
        if (c == '\0')
            return 0;
        // Each byte moves the earlier ones up by eight bits: "Id" is 0x49, 0x64 and becomes
        // 0x4964. Without the cast a negative char would be sign-extended and overwrite the higher
        // bytes with ones.
        code = code << 8 | static_cast<unsigned char>(c);
    }
    return code;
}

void Get(JsonReader& r, std::string& out)
{
    // A null leaves the target untouched, which is how a member keeps its default. The overloads
    // for numbers, flags and lists work the same way.
    if (!r.TryNull())
        r.ReadString(out);
}

void Get(JsonReader& r, int& out)
{
    if (!r.TryNull())
        out = r.ReadInt();
}

void Get(JsonReader& r, bool& out)
{
    if (!r.TryNull())
        out = r.ReadBool();
}

template <class T>
void GetList(JsonReader& r, std::vector<T>& out)
{
    // Null keeps the list as it is, while an array replaces it, because ReadList clears the target
    // first.
    if (!r.TryNull())
        RecordFormat::ReadList(r, out);
}

template <class List>
void WriteList(JsonWriter& w, const List& list)
{
    w.BeginArray();
    // For lists of pointers, each dereferenced unchecked, so the list must hold no null. Lists of
    // plain values, such as groups and rounds, are written by loops of their own.
    for (const auto& item : list)
        RecordFormat::Write(w, *item);
    w.EndArray();
}

} // namespace

void RecordFormat::Write(JsonWriter& w, const Team& t)
{
    // These names must stay equal to the case labels in Read below. A name changed on one side
    // only is skipped as unknown when read, and the member silently falls back to its default.
    w.BeginObject();
    w.Member("Name", t.Name);
    w.Member("Id", t.Id);
    w.Member("Region", t.Region);
    w.Member("Level", t.Level);
    w.Member("ColorStr", t.ColorStr);
    // Only when set: a team without a change kit keeps the form older builds wrote.
    if (!t.ChangeColorStr.empty())
        w.Member("ChgColor", t.ChangeColorStr);
    w.Member("W", t.WinCount);
    w.Member("D", t.DrawCount);
    w.Member("L", t.LoseCount);
    w.Member("F", t.F);
    w.Member("A", t.A);
    w.Member("IsUser", t.IsUser);
    w.Member("Gro", t.Group);
    w.Member("IsQ", t.IsQualified);
    w.Member("IsP", t.IsPlayoff);
    w.Member("Let", t.Letter);
    w.Member("PP", t.PrePos);
    w.Member("CP", t.CurPos);
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Team& t)
{
    // Members may come in any order, and one that is absent leaves its field alone. Case labels
    // are computed at compile time, so two names with the same code in one switch would not
    // compile.
    r.ReadObject([&](std::string_view key) {
        switch (NameCode(key)) {
        case NameCode("Name"): Get(r, t.Name); break;
        case NameCode("Id"): Get(r, t.Id); break;
        case NameCode("Region"): Get(r, t.Region); break;
        case NameCode("Level"): Get(r, t.Level); break;
        case NameCode("ColorStr"): Get(r, t.ColorStr); break;
        case NameCode("ChgColor"): Get(r, t.ChangeColorStr); break;
        case NameCode("W"): Get(r, t.WinCount); break;
        case NameCode("D"): Get(r, t.DrawCount); break;
        case NameCode("L"): Get(r, t.LoseCount); break;
        case NameCode("F"): Get(r, t.F); break;
        case NameCode("A"): Get(r, t.A); break;
        case NameCode("IsUser"): Get(r, t.IsUser); break;
        case NameCode("Gro"): Get(r, t.Group); break;
        case NameCode("IsQ"): Get(r, t.IsQualified); break;
        case NameCode("IsP"): Get(r, t.IsPlayoff); break;
        case NameCode("Let"): Get(r, t.Letter); break;
        case NameCode("PP"): Get(r, t.PrePos); break;
        case NameCode("CP"): Get(r, t.CurPos); break;
        // The value must be consumed even when its name is unknown, or the reader would not stand
        // at the next member. Names longer than eight bytes have code 0 and land here too.
        default: r.Skip();
        }
    });
}

void RecordFormat::Read(JsonReader& r, TeamPtr& team)
{
    // Makes a new Team on every call, so a team that appears in the league's list and in its
    // matches comes back as separate objects; RRLeague::RelinkMatchTeams joins them again. The
    // target is set only after a complete read.
    auto t = std::make_shared<Team>();
    Read(r, *t);
    team = std::move(t);
}

void RecordFormat::Write(JsonWriter& w, const Match& m)
{
    w.BeginObject();
    w.Member("Id", m.Id);
    w.Key("TA");
    // The whole team is stored inside the match, not just its id. A null keeps the JSON well
    // formed, but Read refuses a match without both teams.
    m.TeamA ? Write(w, *m.TeamA) : w.Null();
    w.Key("TB");
    m.TeamB ? Write(w, *m.TeamB) : w.Null();
    w.Member("GA", m.GoalA);
    w.Member("GB", m.GoalB);
    w.Member("IsDone", m.IsDone);
    w.Member("CD", m.CanDraw);
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Match& m)
{
    // Whether both teams are there can be judged only after the whole object, since members come
    // in any order. A null team and an absent one are treated alike.
    r.ReadObject([&](std::string_view key) {
        switch (NameCode(key)) {
        case NameCode("Id"): Get(r, m.Id); break;
        case NameCode("TA"): { if (!r.TryNull()) Read(r, m.TeamA); } break;
        case NameCode("TB"): { if (!r.TryNull()) Read(r, m.TeamB); } break;
        case NameCode("GA"): Get(r, m.GoalA); break;
        case NameCode("GB"): Get(r, m.GoalB); break;
        case NameCode("IsDone"): Get(r, m.IsDone); break;
        case NameCode("CD"): Get(r, m.CanDraw); break;
        default: r.Skip();
        }
    });
    // Every match of a tournament names both of its teams.
    if (!m.TeamA || !m.TeamB)
        r.Fail("match " + std::to_string(m.Id) + " without both teams");
}

void RecordFormat::Read(JsonReader& r, MatchPtr& match)
{
    // Filled before it is handed over, so a read that throws leaves the caller's pointer as it
    // was.
    auto m = std::make_shared<Match>();
    Read(r, *m);
    match = std::move(m);
}

void RecordFormat::Write(JsonWriter& w, const Single::GKGroup& g)
{
    w.BeginObject();
    w.Member("Name", g.Name);
    w.Key("TeamIds");
    w.BeginArray();
    // TeamIds holds plain strings, which WriteList cannot take because it dereferences each item.
    for (const std::string& id : g.TeamIds)
        w.String(id);
    w.EndArray();
    w.Member("IsUser", g.IsUser);
    w.Key("Teams");
    WriteList(w, g.Teams);
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Single::GKGroup& g)
{
    r.ReadObject([&](std::string_view key) {
        switch (NameCode(key)) {
        case NameCode("Name"): Get(r, g.Name); break;
        case NameCode("TeamIds"): GetList(r, g.TeamIds); break;
        case NameCode("IsUser"): Get(r, g.IsUser); break;
        case NameCode("Teams"): GetList(r, g.Teams); break;
        default: r.Skip();
        }
    });
}

void RecordFormat::Write(JsonWriter& w, const Single::GKRound& round)
{
    w.BeginObject();
    w.Member("Id", round.Id);
    // A cup round may have no match list at all, which is not the same as an empty one: the first
    // is stored as null, the second as [].
    w.Key("M");
    if (round.Matches)
        WriteList(w, *round.Matches);
    else
        w.Null();
    w.Member("IsDone", round.IsDone);
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Single::GKRound& round)
{
    // Drops any earlier list, so an absent or null "M" reads back as no list. The other members
    // keep their old value in that case.
    round.Matches.reset();
    r.ReadObject([&](std::string_view key) {
        if (key == "Id") {
            Get(r, round.Id);
        } else if (key == "M") {
            if (!r.TryNull()) {
                // Read into a new list and attached only when complete, so a failure part way
                // leaves the round without a list rather than with half of one.
                auto matches = std::make_shared<MatchList>();
                ReadList(r, *matches);
                round.Matches = std::move(matches);
            }
        } else if (key == "IsDone") {
            Get(r, round.IsDone);
        } else {
            r.Skip();
        }
    });
}

void RecordFormat::WriteLeagueMembers(JsonWriter& w, const Single::League& l)
{
    // Writes into an object the caller has already opened and will close, so the shared members
    // sit beside the league's own instead of in a nested object.
    w.Member("Id", l.Id);
    w.Member("Name", l.Name);
    w.Member("Host", l.Host);
    w.Member("RequiredLeagueId", l.RequiredLeagueId);
    w.Member("IsCustom", l.IsCustom);
    w.Member("IsPlayed", l.IsPlayed);
}

bool RecordFormat::ReadLeagueMember(JsonReader& r, std::string_view key, Single::League& l)
{
    // True means that both the name and its value have been dealt with; false means that nothing
    // was read and the caller must take or skip the value. Names are compared as text here because
    // "RequiredLeagueId" has 16 bytes, more than NameCode can hold.
    if (key == "Id") Get(r, l.Id);
    else if (key == "Name") Get(r, l.Name);
    else if (key == "Host") Get(r, l.Host);
    else if (key == "RequiredLeagueId") Get(r, l.RequiredLeagueId);
    else if (key == "IsCustom") Get(r, l.IsCustom);
    else if (key == "IsPlayed") Get(r, l.IsPlayed);
    else return false;
    return true;
}

void RecordFormat::Write(JsonWriter& w, const Single::GKLeague& l)
{
    w.BeginObject();
    WriteLeagueMembers(w, l);
    w.Key("Groups");
    w.BeginArray();
    for (const auto& g : l.Groups)
        Write(w, g);
    w.EndArray();
    w.Key("Rounds");
    w.BeginArray();
    for (const auto& round : l.Rounds)
        Write(w, round);
    w.EndArray();
    w.Member("CRI", l.CurRoundId);
    // Stored as the enumerator's number, so renumbering GKStage would change the meaning of
    // existing saves.
    w.Member("LasSta", static_cast<int>(l.LastStage));
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Single::GKLeague& l)
{
    r.ReadObject([&](std::string_view key) {
        // Has to return on true: the value is already consumed, and going on would reach Skip and
        // lose the reader's place.
        if (ReadLeagueMember(r, key, l))
            return;
        if (key == "Groups") {
            GetList(r, l.Groups);
        } else if (key == "Rounds") {
            GetList(r, l.Rounds);
        } else if (key == "CRI") {
            Get(r, l.CurRoundId);
        } else if (key == "LasSta") {
            // Starts from the present stage so that a null keeps it; starting from 0 would turn
            // null into stage 0.
            int stage = static_cast<int>(l.LastStage);
            Get(r, stage);
            l.LastStage = static_cast<Single::GKStage>(stage);
        } else {
            r.Skip();
        }
    });
}

void RecordFormat::Write(JsonWriter& w, const Single::RRRound& round)
{
    w.BeginObject();
    w.Member("Id", round.Id);
    w.Member("MS", round.MatchesString);
    w.Key("M");
    // Matches is held by value here, so a round without matches is written as [] and not as null,
    // unlike a cup round.
    WriteList(w, round.Matches);
    w.Member("IsDone", round.IsDone);
    w.Member("ST", round.SnapshotTeams);
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Single::RRRound& round)
{
    // A record with just "Id" and "MS" is enough: it gives a round without matches, which
    // RRLeague::BuildFixtures can fill from the letter pairs.
    r.ReadObject([&](std::string_view key) {
        switch (NameCode(key)) {
        case NameCode("Id"): Get(r, round.Id); break;
        case NameCode("MS"): Get(r, round.MatchesString); break;
        case NameCode("M"): GetList(r, round.Matches); break;
        case NameCode("IsDone"): Get(r, round.IsDone); break;
        case NameCode("ST"): Get(r, round.SnapshotTeams); break;
        default: r.Skip();
        }
    });
}

void RecordFormat::Write(JsonWriter& w, const Single::RRLeague& l)
{
    w.BeginObject();
    WriteLeagueMembers(w, l);
    w.Key("Rounds");
    w.BeginArray();
    for (const auto& round : l.Rounds)
        Write(w, round);
    w.EndArray();
    w.Key("TeamIds");
    w.BeginArray();
    for (const std::string& id : l.TeamIds)
        w.String(id);
    w.EndArray();
    w.Key("Teams");
    // The table's teams are written here in addition to the copies inside the matches. A team that
    // plays in all 38 rounds is therefore stored 39 times, which makes up most of a save's size.
    WriteList(w, l.Teams);
    w.EndObject();
}

void RecordFormat::Read(JsonReader& r, Single::RRLeague& l)
{
    // Nothing is cross-checked here, so "Teams" may come before or after "Rounds". RRLeague::Parse
    // looks for duplicate teams and for matches with outsiders once the whole text is read.
    r.ReadObject([&](std::string_view key) {
        if (ReadLeagueMember(r, key, l))
            return;
        if (key == "Rounds") GetList(r, l.Rounds);
        else if (key == "TeamIds") GetList(r, l.TeamIds);
        else if (key == "Teams") GetList(r, l.Teams);
        else r.Skip();
    });
}

} // namespace App
