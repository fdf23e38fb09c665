// The opponent kicker's tell: its body shows the side of the target it drew
// (clearly for weak teams, faintly for strong ones, the strongest sometimes
// showing the other side), and drawing the target is left exactly as it was.
#include "RealStadiumFixture.h"

#include "match/KickerControl.h"
#include "match/KickerTell.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using match_test::RealStadiumFixture;
namespace KickerTell = App::Stadium::KickerTell;

class KickerTellMatch : public RealStadiumFixture {
protected:
    KickerTellMatch() : RealStadiumFixture(false) {}

    // The targets of the opponent's kicks over whole seeded matches, at least
    // `count`, and the side its kicker's body showed for each.
    std::vector<glm::vec3> OpponentTargets(size_t count, std::vector<float>* shown = nullptr)
    {
        std::vector<glm::vec3> targets;
        for (int m = 0; m < 10 && targets.size() < count; ++m) {
            match->GoalA = match->GoalB = 0;
            flow->endMatchCalls = 0;
            Begin();
            EXPECT_TRUE(PlayUntil([&] { return flow->endMatchCalls > 0; }, 900.0, {0.0f, 3.0f, 0.0f},
                                  [&](const glm::vec3& point) {
                                      targets.push_back(point);
                                      if (shown) shown->push_back(loader->Kicker() ? loader->Kicker()->ShownTell() : 0.0f);
                                      return match_test::RightArea(point);
                                  }));
            engine::Destroy(loader->GetGameObject());
            engine::Destroy(stadium->GetGameObject());
            game.RunFrames(2);
        }
        return targets;
    }
};

TEST_F(KickerTellMatch, TheOpponentsTargetsAreDrawnAsBeforeAndTheBodyShowsTheirSide)
{
    // The first twelve targets of this seed, as drawn before kickers had a tell.
    const glm::vec3 before[] = {
        {-3.15044737f, 0.865563333f, -0.699999988f}, {-1.80794811f, 1.73375607f, -0.699999988f},
        {2.69150424f, 0.740014434f, -0.699999988f},  {-2.5649519f, 0.930823326f, -0.699999988f},
        {-0.813030958f, 2.02510571f, -0.699999988f}, {3.05710387f, 0.599709034f, -0.699999988f},
        {-0.898396015f, 1.27151382f, -0.699999988f}, {0.0381309986f, 0.622010231f, -0.699999988f},
        {2.02815461f, 1.29048789f, -0.699999988f},   {-0.419951916f, 2.10910487f, -0.699999988f},
        {1.49745822f, 2.12023807f, -0.699999988f},   {2.97915626f, 2.01399446f, -0.699999988f},
    };
    std::vector<float> shown;
    const std::vector<glm::vec3> targets = OpponentTargets(std::size(before), &shown);
    ASSERT_GE(targets.size(), std::size(before));
    for (size_t i = 0; i < std::size(before); ++i) {
        EXPECT_EQ(targets[i].x, before[i].x) << "kick " << i;
        EXPECT_EQ(targets[i].y, before[i].y) << "kick " << i;
        EXPECT_EQ(targets[i].z, before[i].z) << "kick " << i;
    }
    // The opponent (level 4: no feints) shows each target's side.
    const int level = match->GetOppoTeam()->Level;
    ASSERT_LT(level, KickerTell::FEINT_FROM_LEVEL);
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(shown[i], float(KickerTell::SideOf(targets[i])) * KickerTell::Strength(level)) << "kick " << i;
}

// Over many kicks at each level, drawn as the game draws them (across the aim
// area), the tell shows the target's side (or none for the middle) every time
// below the feinting levels and on all but FEINT_SHARE of the kicks from
// there; it fades as the level rises.
TEST(KickerTellTest, TheTellAgreesWithTheTargetInTheStatedSharePerLevel)
{
    std::mt19937 draw(99);
    std::uniform_real_distribution<float> xs(-3.2f, 3.2f), ys(0.3f, 2.2f);
    constexpr int KICKS = 4000;
    float lastStrength = 2.0f;
    for (int level = 1; level <= 7; ++level) {
        int agree = 0;
        float sum = 0.0f;
        for (int k = 0; k < KICKS; ++k) {
            const glm::vec3 target(xs(draw), ys(draw), -0.7f);
            const float shown = KickerTell::Shown(target, level, uint32_t(k));
            const int direction = shown > 0.0f ? 1 : (shown < 0.0f ? -1 : 0);
            const bool agrees = direction == KickerTell::SideOf(target);
            agree += agrees ? 1 : 0;
            EXPECT_EQ(!agrees, KickerTell::IsFeint(target, level, uint32_t(k)));
            // The body shows a side or none, never less than the level's strength of it.
            EXPECT_TRUE(shown == 0.0f || std::abs(shown) == KickerTell::Strength(level));
            sum += std::abs(shown);
        }
        const double share = double(agree) / KICKS;
        const double expected = level >= KickerTell::FEINT_FROM_LEVEL ? 1.0 - KickerTell::FEINT_SHARE : 1.0;
        // Four standard deviations of a binomial share over KICKS kicks.
        EXPECT_NEAR(share, expected, 4.0 * std::sqrt(expected * (1.0 - expected) / KICKS) + 1e-9) << "level " << level;
        std::printf("level %d: the tell agrees with the target on %.1f%% of %d kicks, mean strength %.2f\n", level,
                    100.0 * share, KICKS, sum / KICKS);
        EXPECT_LT(KickerTell::Strength(level), lastStrength) << "level " << level;
        lastStrength = KickerTell::Strength(level);
    }
    EXPECT_EQ(KickerTell::Strength(1), 1.0f);
    EXPECT_EQ(KickerTell::Shown({std::nanf(""), 1.0f, -0.7f}, 1, 0), 0.0f);
}

} // namespace
