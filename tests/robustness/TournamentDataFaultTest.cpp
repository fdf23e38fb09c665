// Autoplay on a resource folder whose tournament data is missing or garbled
// stops at once, names the file and exits with a failure, instead of
// looping for ever at full speed.
#include "robustness/AutoplayRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DataCase {
    const char* name;
    const char* file;                // under Data/, without ".json"
    std::optional<const char*> text; // what replaces it; none: the file is gone
    const char* expected;            // in the stop line, after the file's name
};

const DataCase CASES[] = {
    {"teams missing", "nation_teams", std::nullopt, "Data/nation_teams (in"},
    {"teams garbled", "nation_teams", "[{\"Name\": \"Ar", "Data/nation_teams (in"},
    {"teams all broken", "nation_teams", "[{\"Name\": 5}, 7]", "has no usable team"},
    // One valid team left: every cup names teams that are gone.
    {"teams cut short", "nation_teams",
     "[{\"Name\":\"Germany\",\"Id\":\"GER\",\"Region\":\"EU\",\"Level\":7,\"ColorStr\":\"White\"}]",
     "Data/gk_leagues (in"},
    {"cups missing", "gk_leagues", std::nullopt, "is missing or cannot be read"},
    {"cups garbled", "gk_leagues", "{\"Id\": [", "Data/gk_leagues (in"},
    {"cup rounds garbled", "gk_rounds_8", "[[[", "Data/gk_rounds_8 (in"},
    {"leagues garbled", "rr_leagues", "[{\"Id\": \"\"}]", "Data/rr_leagues (in"},
    {"league rounds missing", "rr_rounds", std::nullopt, "Data/rr_rounds (in"},
};

// The shipped resources linked into `folder`, with one data file changed.
void BuildAssets(const fs::path& folder, const DataCase& c)
{
    const fs::path shipped = fs::path(VANTARO_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Data")
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    fs::create_directory(folder / "Data");
    const std::string changed = std::string(c.file) + ".json";
    for (const auto& entry : fs::directory_iterator(shipped / "Data"))
        if (entry.path().filename() != changed)
            fs::create_symlink(entry.path(), folder / "Data" / entry.path().filename());
    if (c.text)
        std::ofstream(folder / "Data" / changed) << *c.text;
}

TEST(TournamentDataFaultTest, AutoplayStopsAtOnceNamingTheMissingOrGarbledFile)
{
    struct Running {
        const DataCase* c;
        testing_support::TempFolder assets;
        testing_support::TempFolder data;
        std::unique_ptr<robustness::AutoplayRun> run;
    };
    // All at once: each run only starts the game and reads the files.
    std::vector<std::unique_ptr<Running>> runs;
    for (const DataCase& c : CASES) {
        auto r = std::make_unique<Running>();
        r->c = &c;
        BuildAssets(r->assets.Path(), c);
        r->run = std::make_unique<robustness::AutoplayRun>(
            r->data.Path(), robustness::AutoplayOptions::Playing(1).Seed(1).Assets(r->assets.Path()));
        ASSERT_TRUE(r->run->Started()) << c.name;
        runs.push_back(std::move(r));
    }
    for (auto& r : runs) {
        SCOPED_TRACE(r->c->name);
        const auto status = r->run->Wait(std::chrono::seconds(90));
        const std::string log = r->run->Log();
        ASSERT_TRUE(status.has_value()) << "still running; log:\n" << log;
        EXPECT_EQ(*status, 3) << log;
        EXPECT_NE(log.find("[AutoPlayer] cannot play: the tournament data file"), std::string::npos) << log;
        EXPECT_NE(log.find(r->c->expected), std::string::npos) << log;
        EXPECT_TRUE(r->run->Lines().empty()) << r->run->Output();
    }
}

} // namespace
