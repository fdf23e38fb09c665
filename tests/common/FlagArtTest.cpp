// Every team of the shipped data has a flag that paints cleanly.
#include "common/FlagArt.h"

#include "engine/render/PngFile.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using App::FlagArt;
using engine::Rgba8;

// Gives the ids in file order. A missing file gives an empty list, which the caller's size check
// turns into a failure, while broken JSON or a team without an Id throws.
std::vector<std::string> TeamIds()
{
    auto text = engine::Resources::LoadText("Data/nation_teams");
    std::vector<std::string> ids;
    if (!text)
        return ids;
    for (const auto& team : nlohmann::json::parse(*text))
        ids.push_back(team.at("Id").get<std::string>());
    return ids;
}

// Compares channel by channel and leaves alpha out; with the default tolerance a red of 221
// accepts 209 to 233.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 12)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(FlagArt, EveryTeamHasAFlagThatPaintsWithoutComplaint)
{
    const auto ids = TeamIds();
    ASSERT_GE(ids.size(), 80u);
    testing_support::LogCapture log;
    // All flags side by side, for a person to look at.
    const int columns = 10;
    // Rounds up so that a part-filled last row still gets its space: 81 flags give (81 + 9) / 10 =
    // 9 rows.
    const int rows = static_cast<int>((ids.size() + columns - 1) / columns);
    engine::Bitmap sheet(columns * (FlagArt::WIDTH + 4), rows * (FlagArt::HEIGHT + 4), {40, 40, 40, 255});
    // Holds whole pixel buffers, so two identical flags collapse into one entry and the count
    // falls short of the number of ids.
    std::set<std::vector<uint8_t>> distinct;
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_TRUE(FlagArt::HasFlag(ids[i]));
        engine::Bitmap flag = FlagArt::Paint(ids[i]);
        // A wrong size ends the test here, before the loops below copy the flag into a cell made
        // for the expected size.
        ASSERT_EQ(flag.Width(), FlagArt::WIDTH);
        ASSERT_EQ(flag.Height(), FlagArt::HEIGHT);
        std::set<uint32_t> colours;
        for (int y = 0; y < flag.Height(); y += 4)
            for (int x = 0; x < flag.Width(); x += 4) {
                Rgba8 p = flag.At(x, y);
                EXPECT_EQ(p.a, 255);
                // Packs the three channels into one number so that a set can count them: {0, 85,
                // 164} becomes 85 * 256 + 164 = 21924.
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        EXPECT_GE(colours.size(), 2u) << "a flag of one colour";
        distinct.emplace(flag.Data(), flag.Data() + flag.ByteSize());
        // Each cell is 4 pixels larger than a flag and the flag starts 2 pixels in. Flag 13 lands
        // in column 3 of row 1, counting from 0.
        const int ox = static_cast<int>(i % columns) * (FlagArt::WIDTH + 4) + 2;
        const int oy = static_cast<int>(i / columns) * (FlagArt::HEIGHT + 4) + 2;
        for (int y = 0; y < flag.Height(); ++y)
            for (int x = 0; x < flag.Width(); ++x)
                sheet.Set(ox + x, oy + y, flag.At(x, y));
    }
    EXPECT_EQ(distinct.size(), ids.size()) << "two teams share a flag";
    EXPECT_EQ(log.Count("[FlagArt]"), 0) << log.All();
    EXPECT_TRUE(engine::SavePng(sheet, testing_support::ArtifactPath("common", "flags.png")));
}

TEST(FlagArt, StripesCrossesAndDiscsLandWhereTheyShould)
{
    struct Probe {
        const char* id;
        // Fractions of the width and height, so the probes do not depend on the flag's size. They
        // must stay below 1, since 1 would land just past the last pixel.
        float x, y;
        Rgba8 color;
    };
    const Probe probes[] = {
        {"GER", 0.5f, 0.1f, {0, 0, 0, 255}},       {"GER", 0.5f, 0.5f, {221, 0, 0, 255}},
        {"GER", 0.5f, 0.9f, {255, 206, 0, 255}},   {"FRA", 0.1f, 0.5f, {0, 85, 164, 255}},
        {"JPN", 0.5f, 0.5f, {188, 0, 45, 255}},    {"JPN", 0.05f, 0.05f, {255, 255, 255, 255}},
        {"SWE", 0.37f, 0.1f, {254, 204, 0, 255}},  {"SWE", 0.8f, 0.2f, {0, 106, 167, 255}},
        {"ENG", 0.5f, 0.05f, {206, 17, 36, 255}},  {"ENG", 0.1f, 0.1f, {255, 255, 255, 255}},
    };
    for (const auto& p : probes) {
        engine::Bitmap flag = FlagArt::Paint(p.id);
        Rgba8 got = flag.At(static_cast<int>(p.x * FlagArt::WIDTH), static_cast<int>(p.y * FlagArt::HEIGHT));
        EXPECT_TRUE(Near(got, p.color)) << p.id << " at " << p.x << "," << p.y << ": " << int(got.r) << ","
                                        << int(got.g) << "," << int(got.b);
    }
}

TEST(FlagArt, UnknownTeamsGetThePlainFlagThroughTheTextureLibrary)
{
    testing_support::LogCapture log;
    FlagArt::Install();
    auto ger = engine::TextureLibrary::Load("Textures/Flags/GER");
    ASSERT_TRUE(ger);
    EXPECT_EQ(ger->Width(), FlagArt::WIDTH);
    // The same pointer has to come back, not merely an equal picture.
    EXPECT_EQ(engine::TextureLibrary::Load("Textures/Flags/GER"), ger); // loaded once
    auto unknown = engine::TextureLibrary::Load("Textures/Flags/XYZ");
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Warning, "No flag for team 'XYZ'"));
    // A path outside the flags folder gets no picture at all, whereas an unknown team still gets a
    // plain one and a warning.
    EXPECT_FALSE(engine::TextureLibrary::Load("Textures/NoSuchPicture"));
    EXPECT_TRUE(log.Contains("No picture for 'Textures/NoSuchPicture'"));
    // The generator is registered for the whole library, not for this test, so it is taken out
    // again.
    engine::TextureLibrary::UnregisterGenerator("Textures/Flags/");
}

} // namespace
