// The stored form of a whole league, byte for byte: saves already on players'
// devices must keep loading, and the same league must keep saving to the same
// text. The league is built here without the shipped data or the simulation,
// so only a change of the stored form itself moves these digests.
#include "engine/crypto/Md5.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "support/PrefsSandbox.h"
#include "tournaments/RRLeague.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using App::Match;
using App::Team;
using App::Legacy::ExtendedPrefs;
using App::Single::RRLeague;
using App::Single::RRRound;
using engine::Md5;
using engine::PlayerPrefs;

// A 20-team league after 37 of its 38 rounds, with names outside ASCII and
// texts that need escaping, every member set from its position alone.
RRLeague FixedLeague()
{
    // The order matters, since a team takes the name at its index and the load test looks up 5, 7
    // and 11. Quotes, backslash and tab must be escaped in JSON, and the astral name holds a
    // four-byte UTF-8 character.
    const std::vector<std::string> names = {
        "Côte d'Ivoire", "Curaçao", "São Tomé", "Österreich", "Türkiye", "\"Quoted\" FC", "Back\\slash",
        "Tab\tTeam", "日本", "Ελλάδα", "Россия", "Astral \xF0\x9F\x8F\x86", "Plain", "Long Name Of A Country",
        "A", "B", "C", "D", "E", "F"};
    RRLeague league;
    league.Id = "rr_fixed";
    league.Name = "Liga Único";
    league.Host = "T0,T1";
    league.RequiredLeagueId = "rr_before";
    league.IsPlayed = true;
    for (int i = 0; i < 20; ++i) {
        const std::string id = "T" + std::to_string(i);
        league.TeamIds.push_back(id);
        auto team = std::make_shared<Team>(names[static_cast<size_t>(i)], id, i % 2 ? "EU" : "AS", 1 + i % 7,
                                           i % 3 ? "#ff0000" : "#00ff00", i == 4);
        // These figures need only be fixed, not believable as a table. Team 5 gets 5 wins, 14
        // draws and 0 losses, which is 19 games after 37 rounds. Changing any formula moves the
        // digests.
        team->WinCount = i;
        team->DrawCount = 19 - i;
        team->LoseCount = i % 5;
        team->F = 3 * i;
        team->A = 40 - i;
        // Matches the letters written into MatchesString below, where team 0 is A and team 19 is
        // T.
        team->Letter = std::string(1, static_cast<char>('A' + i));
        team->PrePos = 20 - i;
        team->CurPos = i + 1;
        league.Teams.push_back(std::move(team));
    }
    // The circle method: every pair once per half, the second half mirrored.
    std::vector<int> ring(20);
    for (int i = 0; i < 20; ++i)
        ring[static_cast<size_t>(i)] = i;
    int matchId = 0;
    for (int r = 0; r < 38; ++r) {
        // The second half starts from the same ring as the first, so round 20 meets the pairs of
        // round 1 with the sides swapped.
        if (r % 19 == 0 && r > 0) {
            for (int i = 0; i < 20; ++i)
                ring[static_cast<size_t>(i)] = i;
        }
        RRRound round;
        round.Id = r + 1;
        for (int k = 0; k < 10; ++k) {
            // Pairs the ring from both ends: the first round begins 0 against 19, written "AT",
            // and closes with 9 against 10, "JK". After one rotation the ring reads 0, 19, 1, 2 up
            // to 18, so the second round begins "AS TR".
            int home = ring[static_cast<size_t>(k)];
            int away = ring[static_cast<size_t>(19 - k)];
            if (r >= 19)
                std::swap(home, away);
            if (!round.MatchesString.empty())
                round.MatchesString += ' ';
            round.MatchesString += static_cast<char>('A' + home);
            round.MatchesString += static_cast<char>('A' + away);
            auto match = std::make_shared<Match>(matchId++, league.Teams[static_cast<size_t>(home)],
                                                 league.Teams[static_cast<size_t>(away)], true);
            if (r < 37) {
                // matchId was already advanced when the match was made, so the goals come from the
                // id plus one. Match 0 gets 7 % 5 = 2 and 3 % 4 = 3.
                match->GoalA = (matchId * 7) % 5;
                match->GoalB = (matchId * 3) % 4;
                match->IsDone = true;
            }
            round.Matches.push_back(std::move(match));
        }
        round.IsDone = r < 37;
        // Stand-alone text with non-ASCII characters, not a real table. The load test expects
        // round index 36 to start with T16, from 36 % 20.
        if (round.IsDone)
            round.SnapshotTeams = "T" + std::to_string(r % 20) + "+Ünï+" + std::to_string(r) + "/\xF0\x9F\x98\x80";
        // Rotate all but the first.
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
        league.Rounds.push_back(std::move(round));
    }
    return league;
}

TEST(SavedForm, AWholeLeagueSavesToTheSameText)
{
    testing_support::PrefsSandbox sandbox;
    const RRLeague league = FixedLeague();
    const std::string text = league.Serialize();
    // The size counts bytes, not characters, so the accented names weigh more than their letters
    // suggest.
    EXPECT_EQ(text.size(), 167552u);
    EXPECT_EQ(Md5::HexDigest(text), "29183d5985aace960842e0d33b39f65b");
    EXPECT_EQ(text.substr(0, 120), "{\"Id\":\"rr_fixed\",\"Name\":\"Liga Único\",\"Host\":\"T0,T1\",\"RequiredLeagueId\":"
                                  "\"rr_before\",\"IsCustom\":false,\"IsPlayed\":true,\"Ro");

    const std::string key = "local_srr_saved_league_rr_fixed";
    ASSERT_TRUE(ExtendedPrefs::SetString(key, text));
    // Reads the entry beneath ExtendedPrefs, under the generated key, to get the text as it is
    // really stored. A change to the key, the sealing or the league's own text would show up here.
    const std::optional<std::string> sealed = PlayerPrefs::TryGetString(ExtendedPrefs::GenKey(key));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), 223444u);
    EXPECT_EQ(Md5::HexDigest(*sealed), "5475d936168b9a9d99cce997ff0f895c");
    // The digest only tells that something moved; the first and last 80 characters help to show
    // where.
    EXPECT_EQ(sealed->substr(0, 80), "CQYNCAo4HwBFOwoAW00QKUgLAARUQ3wfS3oNCExSHAhPdAYSAlhWCHYUBhwEVkYdAy8EBAtLXEUgG1AF");
    EXPECT_EQ(sealed->substr(sealed->size() - 80),
              "Bj1bHU1eQxBIE2gSNEtUDwcLHxcbRjASfQpOEEUCEgYNBG8ITQdRQ2AVVFE9bUAKCVYGOXlQVVZRTzlM");
}

TEST(SavedForm, AStoredLeagueLoadsBackToTheSameLeague)
{
    testing_support::PrefsSandbox sandbox;
    const RRLeague league = FixedLeague();
    const std::string text = league.Serialize();
    const std::string key = "local_srr_saved_league_rr_fixed";
    ASSERT_TRUE(ExtendedPrefs::SetString(key, text));
    const std::string loaded = ExtendedPrefs::GetString(key, "");
    ASSERT_EQ(loaded, text);

    std::string error;
    std::optional<RRLeague> back = RRLeague::ParseSave(loaded, error);
    ASSERT_TRUE(back) << error;
    // Saving the parsed league must give the same bytes, so no stored member may be lost,
    // reordered or reformatted on the way through.
    EXPECT_EQ(back->Serialize(), text);
    ASSERT_EQ(back->Teams.size(), 20u);
    EXPECT_EQ(back->Teams[5]->Name, "\"Quoted\" FC");
    EXPECT_EQ(back->Teams[7]->Name, "Tab\tTeam");
    EXPECT_EQ(back->Teams[11]->Name, "Astral \xF0\x9F\x8F\x86");
    EXPECT_EQ(back->Rounds[36].SnapshotTeams, "T16+Ünï+36/\xF0\x9F\x98\x80");
    // The last round is the only one not played, so this checks that an unfinished round stays
    // unfinished. Its last match has id 37 * 10 + 9 = 379.
    EXPECT_FALSE(back->Rounds[37].IsDone);
    EXPECT_EQ(back->Rounds[37].Matches[9]->Id, 379);
}

} // namespace
