// The stored JSON form of the tournament records, member by member ("TA",
// "GA", "IsQ", "LasSta", "MS", "ST", ...; enums as integers). Reading keeps
// defaults for absent or null members, skips unknown ones and throws
// FormatError for a member of the wrong kind. One form for saves and for
// the shipped data files.
#pragma once

#include "tournaments/JsonReader.h"
#include "tournaments/JsonWriter.h"
#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <string>
#include <string_view>
#include <vector>

namespace App::Single {
class League;
class GKGroup;
class GKRound;
class GKLeague;
class RRRound;
class RRLeague;
} // namespace App::Single

namespace App {

class RecordFormat {
public:
    RecordFormat() = delete;

    static void Write(JsonWriter& w, const Team& team);
    static void Write(JsonWriter& w, const Match& match);
    static void Write(JsonWriter& w, const Single::GKGroup& group);
    static void Write(JsonWriter& w, const Single::GKRound& round);
    static void Write(JsonWriter& w, const Single::GKLeague& league);
    static void Write(JsonWriter& w, const Single::RRRound& round);
    static void Write(JsonWriter& w, const Single::RRLeague& league);

    static void Read(JsonReader& r, Team& team);
    static void Read(JsonReader& r, TeamPtr& team);
    static void Read(JsonReader& r, Match& match);
    static void Read(JsonReader& r, MatchPtr& match);
    static void Read(JsonReader& r, Single::GKGroup& group);
    static void Read(JsonReader& r, Single::GKRound& round);
    static void Read(JsonReader& r, Single::GKLeague& league);
    static void Read(JsonReader& r, Single::RRRound& round);
    static void Read(JsonReader& r, Single::RRLeague& league);

    // One record as text, and back (the whole text must be that record).
    template <class T>
    [[nodiscard]] static std::string ToText(const T& record, size_t sizeHint = 0)
    {
        std::string out;
        out.reserve(sizeHint);
        JsonWriter w(out);
        Write(w, record);
        w.Finish();
        return out;
    }
    template <class T>
    static void FromText(std::string_view text, T& record)
    {
        JsonReader r(text);
        Read(r, record);
        r.End();
    }
    // FromText that answers false, with the reason in `error`, instead of throwing.
    template <class T>
    [[nodiscard]] static bool TryFromText(std::string_view text, T& record, std::string& error)
    {
        try {
            FromText(text, record);
        } catch (const FormatError& e) {
            error = e.what();
            return false;
        }
        return true;
    }

    // Elements of a JSON array, each read on its own: one that does not read
    // is reported through onRefused(index, why) and left out. Throws only
    // when the text is not a JSON array at all.
    template <class T, class Refused>
    static std::vector<T> ReadListLeniently(std::string_view text, Refused&& onRefused)
    {
        std::vector<T> out;
        JsonReader r(text);
        size_t index = 0;
        r.ReadArray([&] {
            const JsonReader::Mark start = r.Here();
            T item{};
            try {
                Read(r, item);
                out.push_back(std::move(item));
            } catch (const FormatError& e) {
                r.Rewind(start);
                r.Skip(); // a syntax error here ends the whole list
                onRefused(index, std::string(e.what()));
            }
            ++index;
        });
        r.End();
        return out;
    }

    template <class T>
    static void ReadList(JsonReader& r, std::vector<T>& out)
    {
        out.clear();
        r.ReadArray([&] {
            out.emplace_back();
            Read(r, out.back());
        });
    }
    static void Read(JsonReader& r, std::string& s) { r.ReadString(s); }

private:
    static void WriteLeagueMembers(JsonWriter& w, const Single::League& league);
    static bool ReadLeagueMember(JsonReader& r, std::string_view key, Single::League& league);
};

} // namespace App
