// The simulation command on a headless engine of its own (virtual clock,
// in-memory store), driving the same managers as the game.
#include "shell/SimulationCommand.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "shell/TournamentAutoPlay.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/TournamentData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <ostream>

namespace App::Single {
namespace {

using Json = nlohmann::ordered_json;

// Turns a command line into one simulation and prints its result as a single line of JSON. Run
// parses the options, refuses those that do not fit the subcommand, seeds the random generator and
// picks SimGoals, SimCup or SimLeague. SimGoals calls MatchSimulation directly and tallies scores;
// the other two check the ids against the tournament data, then let TournamentAutoPlay play on a
// SimEngine. Messages go to err, and the status is 0 for success, 2 for bad arguments and 1 when
// playing fails.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that does not fit, so ptr must have reached the end:
    // "12x" yields 12 but is refused. A number too large for T sets ec.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

struct Options {
    std::vector<std::string> positional;
    // Being optional, it tells --seed 0 apart from no seed at all.
    std::optional<uint64_t> seed;
    int count = 1000;
    bool knockout = false;
    std::string team;
};

// Options may stand anywhere after the subcommand.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error)
{
    // Starts at 1 because args[0] is the subcommand; Run has already refused an empty list.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size())
                return false;
            // Advancing i here consumes the value, so the loop does not meet it again as a
            // positional argument.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) {
                error = "--seed takes a whole number";
                return false;
            }
            o.seed = seed;
        } else if (a == "--count") {
            if (!value(v) || !ParseNumber(v, o.count) || o.count < 1 || o.count > 100000000) {
                error = "--count takes a number from 1 to 100000000";
                return false;
            }
        } else if (a == "--knockout") {
            o.knockout = true;
        } else if (a == "--team") {
            if (!value(o.team) || o.team.empty()) {
                error = "--team takes a team id";
                return false;
            }
        } else if (a.rfind("--", 0) == 0) {
            // Only a double dash marks an option. A single one falls through to the positionals,
            // so "-3" can still reach SimGoals as a level.
            error = "unknown option '" + a + "'";
            return false;
        } else {
            o.positional.push_back(a);
        }
    }
    return true;
}

// Both teams must be set, since their ids are read without a check.
Json MatchJson(const Match& m)
{
    return Json{{"home", m.TeamA->Id}, {"away", m.TeamB->Id}, {"goalsHome", m.GoalA}, {"goalsAway", m.GoalB}};
}

Json RoundJson(int id, const MatchList& matches)
{
    Json list = Json::array();
    for (const MatchPtr& m : matches)
        list.push_back(MatchJson(*m));
    return Json{{"id", id}, {"matches", std::move(list)}};
}

int SimGoals(const Options& o, std::ostream& out, std::ostream& err)
{
    int a = 0;
    int b = 0;
    if (o.positional.size() != 2 || !ParseNumber(o.positional[0], a) || !ParseNumber(o.positional[1], b)) {
        err << "sim goals: takes the levels of two teams, e.g. sim goals 5 3\n";
        return 2;
    }
    // The two numbers go in as the teams' levels. The last argument is false with --knockout and
    // true otherwise.
    Match match(0, std::make_shared<Team>("A", "A", "", a, "", false), std::make_shared<Team>("B", "B", "", b, "", false),
                !o.knockout);
    // The map sorts by home goals, then away goals, as numbers, and ordered_json keeps insertion
    // order. So "2-0" is printed before "10-0", which sorting the text keys would reverse.
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < o.count; ++i) {
        auto g = MatchSimulation::SimulateGoal(match);
        // A score seen for the first time starts from 0, so the tallies add up to count.
        ++seen[{g[0], g[1]}];
    }
    Json scores = Json::object();
    for (const auto& [score, n] : seen)
        scores[std::to_string(score.first) + "-" + std::to_string(score.second)] = n;
    // The braces around a and b become a JSON array, as the first element is not a string: levels
    // 5 and 3 give [5,3].
    out << Json{{"levels", {a, b}}, {"knockout", o.knockout}, {"count", o.count}, {"scores", std::move(scores)}}.dump()
        << '\n';
    return 0;
}

// The engine the managers run on, for the length of one command.
class SimEngine {
public:
    SimEngine()
    {
        // Time is static state, so it is reset here and again in the destructor; one command's
        // clock does not carry over to what runs next.
        engine::Time::Reset();
        engine::PlayerPrefs::UseInMemory(); // a simulation never touches the player's store
        _engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>(0.25));
    }
    ~SimEngine()
    {
        // Destroys the engine before Time is reset. Left to the member's own destructor, it would
        // go only after this body, with Time already reset under it.
        _engine.reset();
        engine::Time::Reset();
    }
    // The reference is valid only as long as this SimEngine lives.
    engine::Engine& Get() { return *_engine; }

private:
    std::unique_ptr<engine::Engine> _engine;
};

int SimCup(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.positional.size() != 1) {
        err << "sim cup: takes the id of one cup\n";
        return 2;
    }
    const auto cups = TournamentData::LoadGKLeagues();
    // The iterator points into cups, which therefore has to stay alive and unchanged while cup is
    // used.
    auto cup = std::find_if(cups.begin(), cups.end(), [&](const GKLeague& c) { return c.Id == o.positional[0]; });
    if (cup == cups.end()) {
        err << "sim cup: no cup with id \"" << o.positional[0] << "\"\n";
        return 2;
    }
    // A named team is accepted as soon as one group lists it; a cup without groups refuses every
    // named team. With no --team the check is skipped and PlayCup receives the empty string.
    if (!o.team.empty() && std::none_of(cup->Groups.begin(), cup->Groups.end(), [&](const GKGroup& g) {
            return std::find(g.TeamIds.begin(), g.TeamIds.end(), o.team) != g.TeamIds.end();
        })) {
        err << "sim cup: team \"" << o.team << "\" does not play in cup " << cup->Id << '\n';
        return 2;
    }
    // Declared before play so that it is destroyed after it; play was handed this engine.
    SimEngine sim;
    TournamentAutoPlay play(sim.Get());
    TournamentAutoPlay::CupOutcome outcome;
    std::string error;
    if (!play.PlayCup(o.positional[0], o.team, outcome, error)) {
        err << "sim cup: " << error << '\n';
        return 1;
    }
    Json groups = Json::array();
    for (const auto& group : outcome.Groups) {
        Json table = Json::array();
        // Rows keep the order of group.Teams; nothing is sorted here.
        for (const TeamPtr& t : group.Teams) {
            table.push_back(Json{{"id", t->Id}, {"W", t->WinCount}, {"D", t->DrawCount}, {"L", t->LoseCount},
                                 {"F", t->F}, {"A", t->A}, {"points", t->PointCount()},
                                 {"qualified", t->IsQualified}, {"playoff", t->IsPlayoff}});
        }
        groups.push_back(Json{{"name", group.Name}, {"table", std::move(table)}});
    }
    Json rounds = Json::array();
    for (const GKRound& round : outcome.Cup->Rounds) {
        // A round whose match list is null is left out, while an empty list still gives a round
        // with an empty array.
        if (round.Matches)
            rounds.push_back(RoundJson(round.Id, *round.Matches));
    }
    // The keys are printed in the order written here. Without a champion the value is JSON null,
    // so the key is present either way.
    Json doc{{"id", outcome.Cup->Id},
             {"teams", outcome.TeamCount},
             {"userTeam", outcome.UserTeamId},
             {"groups", std::move(groups)},
             {"rounds", std::move(rounds)},
             {"champion", outcome.Champion ? Json(outcome.Champion->Id) : Json(nullptr)}};
    out << doc.dump() << '\n';
    return 0;
}

// Follows the same steps as SimCup, but a league lists its teams directly, so one search settles
// whether the named team takes part.
int SimLeague(const Options& o, std::ostream& out, std::ostream& err)
{
    if (o.positional.size() != 1) {
        err << "sim league: takes the id of one league\n";
        return 2;
    }
    const auto leagues = TournamentData::LoadRRLeagues();
    auto league = std::find_if(leagues.begin(), leagues.end(), [&](const RRLeague& l) { return l.Id == o.positional[0]; });
    if (league == leagues.end()) {
        err << "sim league: no league with id \"" << o.positional[0] << "\"\n";
        return 2;
    }
    if (!o.team.empty() && std::find(league->TeamIds.begin(), league->TeamIds.end(), o.team) == league->TeamIds.end()) {
        err << "sim league: team \"" << o.team << "\" does not play in league " << league->Id << '\n';
        return 2;
    }
    SimEngine sim;
    TournamentAutoPlay play(sim.Get());
    TournamentAutoPlay::LeagueOutcome outcome;
    std::string error;
    if (!play.PlayLeague(o.positional[0], o.team, outcome, error)) {
        err << "sim league: " << error << '\n';
        return 1;
    }
    Json rounds = Json::array();
    for (const RRRound& round : outcome.League->Rounds)
        rounds.push_back(RoundJson(round.Id, round.Matches));
    Json table = Json::array();
    for (const TeamPtr& t : outcome.League->Teams) {
        // The place in the table is CurPos, written as "position"; the rows themselves come in the
        // order of Teams.
        table.push_back(Json{{"position", t->CurPos}, {"id", t->Id}, {"W", t->WinCount}, {"D", t->DrawCount},
                             {"L", t->LoseCount}, {"F", t->F}, {"A", t->A}, {"GD", t->GDCount()},
                             {"points", t->PointCount()}});
    }
    out << Json{{"id", outcome.League->Id}, {"userTeam", outcome.UserTeamId}, {"rounds", std::move(rounds)},
                {"table", std::move(table)}}
               .dump()
        << '\n';
    return 0;
}

} // namespace

std::string SimulationCommand::Usage()
{
    return "usage: vantaro sim goals A B [--count N] [--knockout] [--seed S]\n"
           "       vantaro sim cup ID [--seed S] [--team TEAM_ID]\n"
           "       vantaro sim league ID [--seed S] [--team TEAM_ID]\n";
}

// Expects the subcommand as args[0], with no program name before it.
int SimulationCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << Usage();
        return 2;
    }
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err << "sim: " << error << '\n' << Usage();
        return 2;
    }
    const std::string& what = args[0];
    // These checks come before the generator is seeded and the log redirected, so an early return
    // has nothing to undo. An unknown subcommand passes them and is refused by the last branch
    // below.
    if ((what == "cup" || what == "league") && options.knockout) {
        err << "sim: --knockout is for sim goals\n";
        return 2;
    }
    if (what == "goals" && !options.team.empty()) {
        err << "sim: --team is for sim cup and sim league\n";
        return 2;
    }
    // A given seed puts the generator in a known state, which makes a run repeatable; otherwise
    // each run draws its own.
    if (options.seed)
        engine::Random::Seed(*options.seed);
    else
        engine::Random::SeedFromEntropy();

    // Only errors reach standard error; the document goes to standard output.
    engine::Log::SetPlatformOutput(false);
    // The sink holds a reference to the caller's err, so it must be removed before Run returns.
    const int sink = engine::Log::AddSink([&err](engine::LogPriority p, std::string_view text) {
        if (p == engine::LogPriority::Error)
            err << text << '\n';
    });
    // Starts as the bad-arguments status, which the unknown-subcommand branch leaves in place.
    int status = 2;
    if (what == "goals")
        status = SimGoals(options, out, err);
    else if (what == "cup")
        status = SimCup(options, out, err);
    else if (what == "league")
        status = SimLeague(options, out, err);
    else
        err << "sim: unknown simulation '" << what << "'\n" << Usage();
    engine::Log::RemoveSink(sink);
    engine::Log::SetPlatformOutput(true);
    return status;
}

} // namespace App::Single
