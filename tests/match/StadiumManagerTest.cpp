// The stadium of the match: per-kick creation and Clean, the kicker's
// delayed launches, the crowd rows and their flashes, the lights and the net.
#include "RealStadiumFixture.h"

#include "common/ResourcePool.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "match/ArcLoader.h"
#include "match/AudienceLoader.h"
#include "match/BallLauncher.h"
#include "match/CloneKeeperLoader.h"
#include "match/KeeperLoader.h"
#include "match/KeeperFigure.h"
#include "match/KickerFigure.h"
#include "match/KickerLoader.h"
#include "match/PhoneLightLoader.h"
#include "match/StadiumArt.h"

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds a copy of what the crowd test needs to know about one flash, so that no pointer to a light
// outlives the call that found it. The position is relative to the light's parent, and the age is
// in seconds of game time since Flashes first saw the light.
struct PhoneLightProbe {
    glm::vec3 local;
    double age;
};

// Every flash alive now, with how long it has been there.
std::vector<PhoneLightProbe> Flashes()
{
    // Keeps the birth times between calls, keyed by the light's address. A light carries no birth
    // time that is read here, so its age is only as exact as the calls are frequent; call this
    // once per game frame.
    static std::map<const void*, double> born;
    std::vector<PhoneLightProbe> out;
    std::map<const void*, double> alive;
    const double now = engine::Time::TimeSinceStart();
    for (auto* light : engine::World::Current().FindObjectsOfType<App::Stadium::PhoneLightLoader>()) {
        const auto it = born.find(light);
        // A light that the last call did not see counts as born now and gets the age 0; a known
        // one keeps its first time.
        const double since = it != born.end() ? it->second : now;
        alive[light] = since;
        out.push_back({light->GetTransform().LocalPosition(), now - since});
    }
    // Only the lights found in this call are remembered. An address that has dropped out starts
    // again at age 0 if a later light appears there.
    born = std::move(alive);
    return out;
}

using App::Stadium::AudienceLoader;
using App::Stadium::BallLoader;
using App::Stadium::KickerLoader;
using App::Stadium::StadiumManager;

// Each test gets a new stadium without player bodies, on top of the match that the base fixture
// provides. The helpers search the whole world and not just the stadium, so objects left outside
// its hierarchy are found too.
class StadiumManagerTest : public match_test::RealStadiumFixture {
protected:
    void SetUp() override
    {
        // With false the players have colliders but no visible body; the last test of the file
        // builds with true to see the difference. One frame is run before a test starts to add its
        // own objects.
        stadium = StadiumManager::Build(false);
        game.RunFrames(1);
    }

    // Goes depth first, the parent before its children. The child count is read again at each step
    // and children are fetched by index, so f must not add, remove or reorder children while the
    // walk is on.
    static void Walk(engine::Transform& t, const std::function<void(engine::GameObject&)>& f)
    {
        f(t.GetGameObject());
        for (size_t i = 0; i < t.ChildCount(); ++i) Walk(*t.GetChild(i), f);
    }
    static void ForEachObject(const std::function<void(engine::GameObject&)>& f)
    {
        for (engine::GameObject* root : engine::World::Current().Roots()) Walk(root->GetTransform(), f);
    }
    // Counts exact names among active objects only. A result of 0 therefore says that none is
    // active, not that none exists; where destruction matters, the Clean test also checks
    // references.
    int CountNamed(const std::string& name)
    {
        int n = 0;
        ForEachObject([&](engine::GameObject& o) {
            if (o.Name() == name && o.IsActiveInHierarchy()) ++n;
        });
        return n;
    }
};

TEST_F(StadiumManagerTest, KickerLaunchesAfterItsDelayAndRunsSeveralLaunchesAtOnce)
{
    BallLoader* ball = stadium->CreateBall();
    KickerLoader* kicker = stadium->CreateKicker("");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(kicker, nullptr);
    ASSERT_NE(kicker->Launcher(), nullptr);
    EXPECT_EQ(ball->GetGameObject()->Name(), "Ball");
    game.RunFrames(1);

    kicker->Shoot({1.0f, 1.0f, 0.0f}, ball, false, false, 1.0f);
    game.RunFrames(1);
    EXPECT_EQ(kicker->GetRefs().animator->GetCurrentStateInfo(0).name, "run up");
    // The animator's flag is the opposite of IsRight: it is set when IsRight is 0.
    EXPECT_EQ(kicker->GetRefs().animator->GetBool("is_right"), kicker->IsRight() == 0);
    game.Advance(0.9);
    EXPECT_FALSE(kicker->IsShot());
    EXPECT_FALSE(ball->IsShot());
    // The ball must rest as well as report that it is not shot, since a push before the delay is
    // over would show only in its velocity.
    EXPECT_LT(glm::length(ball->MyRigidbody->Velocity()), 0.01f);

    // A decoy sent while the real ball waits leaves on its own time and does not restart the kick.
    BallLoader* decoy = stadium->CreateFakeBall({ball});
    EXPECT_EQ(decoy->GetGameObject()->Name(), "FakeBall");
    // The decoy aims at x -2 and the ball at x 1, so the signs of their velocities further down
    // show that each launch kept its own target.
    kicker->Shoot({-2.0f, 1.0f, 0.0f}, decoy, false, false, 0.2f);
    game.Advance(0.15);
    EXPECT_TRUE(ball->IsShot());
    EXPECT_TRUE(kicker->IsShot());
    EXPECT_FALSE(decoy->IsShot());
    game.RunFrames(1);
    EXPECT_EQ(kicker->GetRefs().animator->GetCurrentStateInfo(0).name, "kick");
    game.Advance(0.1);
    EXPECT_TRUE(decoy->IsShot());
    EXPECT_GT(ball->MyRigidbody->Velocity().x, 0.0f);
    EXPECT_LT(decoy->MyRigidbody->Velocity().x, 0.0f);
    // Slow motion may stretch the kick; it ends standing at the ball.
    EXPECT_TRUE(game.RunUntil([&] { return kicker->GetRefs().animator->GetCurrentStateInfo(0).name == "after"; }, 10.0));
}

TEST_F(StadiumManagerTest, KickerStandsOnOneOfTheTwoSpotsInTheTeamsColours)
{
    std::set<int> sides;
    // The side is drawn anew for each kicker. If both sides are equally likely, twenty draws miss
    // one of them about once in 524,000 runs (2 / 2^20), so the check of both sides after the loop
    // is practically steady.
    for (int i = 0; i < 20; ++i) {
        stadium->Clean();
        KickerLoader* kicker = stadium->CreateKicker("Textures/Flags/ul");
        const glm::vec3 local = kicker->GetTransform().LocalPosition();
        // IsRight 1 goes with the left spot and 0 with the right one. The kicker on the left looks
        // towards positive x, which is why the sign of Forward().x is compared with the same
        // value.
        EXPECT_EQ(local, kicker->IsRight() == 1 ? kicker->LeftPos() : kicker->RightPos());
        // Both spots face the goal, turned in towards the ball.
        EXPECT_GT(kicker->GetTransform().Forward().z, 0.9f);
        EXPECT_EQ(kicker->GetTransform().Forward().x > 0.0f, kicker->IsRight() == 1);
        sides.insert(kicker->IsRight());
        // Outside a match the user's team shoots: its colour is on the kicker.
        EXPECT_EQ(kicker->KitColor.r, match->GetUserTeam()->MyColor.r);
        EXPECT_FALSE(kicker->IsBackNameShown);
        game.RunFrames(1);
    }
    EXPECT_EQ(sides, (std::set<int>{0, 1}));
}

// Builds one of everything a kick can have, clears it and looks for leftovers in two ways: by
// reference to the very objects, and by name across the world.
TEST_F(StadiumManagerTest, CleanLeavesNothingOfThePreviousKick)
{
    BallLoader* ball = stadium->CreateBall();
    BallLoader* decoy = stadium->CreateFakeBall({ball});
    auto* keeper = stadium->CreateKeeper("");
    KickerLoader* kicker = stadium->CreateKicker("");
    game.RunFrames(1);
    stadium->CreateHint({1.0f, 1.0f, -0.7f});
    // Without a delay the launch falls within the two frames that follow, so Clean is tried on a
    // kick already under way.
    kicker->Shoot({1.0f, 1.0f, 0.0f}, ball, false, false, 0.0f);
    game.RunFrames(2);
    // These counts must be 1 first; otherwise the zeros after Clean would prove nothing.
    ASSERT_EQ(CountNamed("Arc"), 1);
    ASSERT_EQ(CountNamed("Hint"), 1);
    ASSERT_EQ(CountNamed("FakeBall"), 1);
    auto* goal = App::Stadium::GoalPostLoader::Ins();
    auto* clone = App::Stadium::CloneKeeperLoader::Ins();
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(clone, nullptr);

    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    engine::Ref<engine::GameObject> refs[] = {ball->GetGameObject(), decoy->GetGameObject(), keeper->GetGameObject(),
                                              kicker->GetGameObject(), goal->GetGameObject()};
    stadium->Clean();
    // The frame lets the destruction finish before references and names are checked.
    game.RunFrames(1);
    for (const auto& ref : refs) EXPECT_FALSE(ref) << "an object of the last kick is still there";
    for (const char* name : {"Ball", "FakeBall", "Hint", "Arc", "Keeper", "Kicker", "BallLauncher"})
        EXPECT_EQ(CountNamed(name), 0) << name;
    // A new goal at once; the keeper clone only with the next keeper.
    EXPECT_NE(App::Stadium::GoalPostLoader::Ins(), nullptr);
    // The old goal is only compared as an address here; its object went with Clean and must not be
    // used any more.
    EXPECT_NE(App::Stadium::GoalPostLoader::Ins(), goal);
    EXPECT_EQ(App::Stadium::CloneKeeperLoader::Ins(), nullptr);
    EXPECT_EQ(CountNamed("GoalPost"), 1);
    (void)stadium->CreateKeeper("");
    EXPECT_NE(App::Stadium::CloneKeeperLoader::Ins(), nullptr);
}

// The hint is a child of the aim area, yet CreateHint takes a point in world space, so the world
// position is what must match.
TEST_F(StadiumManagerTest, HintSitsAtItsPointUnderTheAimArea)
{
    const glm::vec3 point(-1.5f, 0.8f, -0.7f);
    stadium->CreateHint(point);
    auto* goal = App::Stadium::GoalPostLoader::Ins();
    ASSERT_EQ(goal->AimArea->ChildCount(), 1u);
    engine::GameObject& hint = goal->AimArea->GetChild(0)->GetGameObject();
    EXPECT_EQ(hint.Name(), "Hint");
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hint.GetTransform().Position(), point, 1e-4f)));
    EXPECT_TRUE(hint.GetComponent<engine::MeshRenderer>()->IsEnabled());
    // Equal world scale on x and y shows that the scale of its parents does not stretch the hint.
    EXPECT_NEAR(hint.GetTransform().LossyScale().x, hint.GetTransform().LossyScale().y, 1e-4f);
}

TEST_F(StadiumManagerTest, LightTurnsWithThePlayingDirectionAndTheNetSwitchesMaterial)
{
    stadium->RotateLightToKeeperDirection();
    EXPECT_LT(stadium->GetRefs().mainLight->Forward().z, 0.0f); // towards the field, from behind the goal
    stadium->RotateLightToKickerDirection();
    EXPECT_GT(stadium->GetRefs().mainLight->Forward().z, 0.0f);
    EXPECT_LT(stadium->GetRefs().mainLight->Forward().y, 0.0f);

    // The materials are compared by identity: the net must use the pool's own shared objects and
    // go back to the same default one, not to a copy.
    auto* pool = App::Legacy::ResourcePool::Ins();
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(stadium->NetMR, nullptr);
    EXPECT_EQ(stadium->NetMR->SharedMaterial(), pool->DefaultGoalPostMat);
    stadium->SetNetTransparent(true);
    EXPECT_EQ(stadium->NetMR->SharedMaterial(), pool->TransparentGoalPostMat);
    EXPECT_TRUE(pool->TransparentGoalPostMat->IsTransparent());
    stadium->SetNetTransparent(false);
    EXPECT_EQ(stadium->NetMR->SharedMaterial(), pool->DefaultGoalPostMat);
}

TEST_F(StadiumManagerTest, CrowdRowsWearTheirTeamsColourAndGoWithTheMatch)
{
    stadium->CreateAudiences();
    game.RunFrames(1);
    const auto rows = engine::World::Current().FindObjectsOfType<AudienceLoader>();
    // The row objects belong to the stands and exist apart from their crowd. Their number gives
    // the expected number of loaders, and it must still be the same after DestroyAudiences at the
    // end.
    const size_t homeRows = stadium->GetRefs().audienceHolder_Home->ChildCount();
    const size_t awayRows = stadium->GetRefs().audienceHolders_Away->ChildCount();
    ASSERT_GE(homeRows, 2u);
    ASSERT_EQ(rows.size(), homeRows + awayRows);
    std::set<int> homeIndexes, awayIndexes;
    for (AudienceLoader* row : rows) {
        const glm::vec4 team = row->IsHome() ? match->TeamA->MyColor : match->TeamB->MyColor;
        EXPECT_EQ(row->TeamColor().r, team.r);
        EXPECT_EQ(row->TeamColor().b, team.b);
        // One layer: the shirts wear the colour, the faces keep their own.
        ASSERT_TRUE(row->GetRefs().spriteRenderer->sprite);
        const engine::Bitmap& shown = row->GetRefs().spriteRenderer->sprite->Pixels();
        // This pixel lies on the shirt, so it must have exactly the team's colour after rounding
        // to 8 bits.
        EXPECT_EQ(shown.At(8, shown.Height() - 1), engine::ToRgba8({team.r, team.g, team.b, 1.0f}));
        // The face layer is a template whose CPU copy goes once dressed: paint it again.
        const auto& skin = row->SkinSprites().at(size_t(row->FrameIndex()));
        const engine::Bitmap faces = skin->Pixels().Empty() ? skin->Remake().value_or(engine::Bitmap()) : skin->Pixels();
        ASSERT_FALSE(faces.Empty());
        // Only fully opaque face pixels are compared, as others may let the shirt show through.
        // The count makes sure that the loop had something to compare.
        int facePixels = 0;
        for (int y = 0; y < faces.Height(); ++y)
            for (int x = 0; x < faces.Width(); ++x)
                if (faces.At(x, y).a == 255) {
                    ++facePixels;
                    EXPECT_EQ(shown.At(x, y), faces.At(x, y));
                }
        EXPECT_GT(facePixels, 0);
        EXPECT_EQ(row->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true).size(), 1u);
        (row->IsHome() ? homeIndexes : awayIndexes).insert(row->RowIndex());
        // Each row stands in its own row object of its own stand.
        engine::Transform* holder = row->GetTransform().Parent()->Parent();
        EXPECT_EQ(holder, row->IsHome() ? stadium->GetRefs().audienceHolder_Home.Get() : stadium->GetRefs().audienceHolders_Away.Get());
    }
    // Row numbers start at 1, not 0, and the last one equals the number of rows in the stand.
    EXPECT_EQ(*homeIndexes.begin(), 1);
    EXPECT_EQ(*homeIndexes.rbegin(), int(homeRows));
    EXPECT_EQ(*awayIndexes.rbegin(), int(awayRows));

    // Flashes pop up along the rows and are gone a tenth of a second later.
    int flashesSeen = 0;
    // Twelve seconds at 60 frames a second. Looking after every frame keeps the measured age
    // within one frame of the real one, which the 0.02 s of slack covers (a frame is about 0.017
    // s).
    for (int frame = 0; frame < 60 * 12; ++frame) {
        game.RunFrames(1);
        for (PhoneLightProbe probe : Flashes()) {
            // Counts sightings and not lights: a flash that lives a tenth of a second is seen in
            // about six frames.
            ++flashesSeen;
            EXPECT_LE(probe.age, App::Stadium::PhoneLightLoader::LIFETIME + 0.02);
            EXPECT_GE(probe.local.x, -10.0f);
            EXPECT_LE(probe.local.x, 9.0f);
        }
    }
    EXPECT_GT(flashesSeen, 0);

    stadium->DestroyAudiences();
    game.RunFrames(1);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<AudienceLoader>().empty());
    EXPECT_EQ(stadium->GetRefs().audienceHolder_Home->ChildCount(), homeRows);
}

// The end frames are shown once per turn and not twice: four frames run 0 1 2 3 2 1 0 1. With two
// frames this is the same as plain alternation.
TEST_F(StadiumManagerTest, CrowdFramesRunForthAndBackEveryFifthOfASecond)
{
    struct Case {
        int frames;
        std::vector<int> shown;
    };
    const Case cases[] = {{2, {0, 1, 0, 1, 0, 1}}, {3, {0, 1, 2, 1, 0, 1, 2}}, {4, {0, 1, 2, 3, 2, 1, 0, 1}}};
    for (const Case& c : cases) {
        engine::GameObject* row = engine::GameObject::Create("TestRow");
        AudienceLoader* audience = AudienceLoader::Build(row);
        AudienceLoader::SpriteList shirts(size_t(c.frames)), skins(size_t(c.frames));
        for (int f = 0; f < c.frames; ++f) {
            // There are three pictures to choose from, so the fourth frame shows picture 0 again.
            // That does no harm, because the test follows frame indexes and not pictures.
            shirts[size_t(f)] = App::Stadium::StadiumArt::CrowdFrame(f % 3, false);
            skins[size_t(f)] = App::Stadium::StadiumArt::CrowdFrame(f % 3, true);
        }
        audience->SetFrames(std::move(shirts), std::move(skins));
        audience->Init(true, 1);
        // Every change of frame, with the game time it happened at.
        std::vector<int> shown{audience->FrameIndex()};
        std::vector<double> at{engine::Time::TimeSinceStart()};
        while (shown.size() < c.shown.size()) {
            // The longest case has seven changes, about 1.4 s at a fifth of a second each, so 5 s
            // is ample and a stuck animation fails here instead of looping forever.
            ASSERT_LT(engine::Time::TimeSinceStart() - at.front(), 5.0);
            game.RunFrames(1);
            if (audience->FrameIndex() != shown.back()) {
                shown.push_back(audience->FrameIndex());
                at.push_back(engine::Time::TimeSinceStart());
            }
        }
        // A change is noticed only at the end of a game frame, so the gap between two of them can
        // be off by about a frame; 1.5 frames (0.025 s) are allowed.
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - at[i - 1], AudienceLoader::FRAME_TIME, 1.5 / 60.0) << "change " << i;
        EXPECT_EQ(shown, c.shown) << c.frames << " frames";
        EXPECT_EQ(audience->GetRefs().spriteRenderer->sprite, audience->Sprites()[size_t(audience->FrameIndex())]);
        // The row is made by the test and not by the stadium, so the test removes it before the
        // next case builds its own.
        engine::Destroy(row);
        game.RunFrames(1);
    }
}

} // namespace

namespace {

// Headless the players have only their colliders; in a window they wear their kit.
TEST_F(StadiumManagerTest, DressedPlayersWearTheKitColourAndHeadlessOnesHaveNoBody)
{
    App::Stadium::KickerLoader* bare = stadium->CreateKicker("");
    EXPECT_FALSE(bare->GetRefs().figure->Look().IsBuilt());
    // The first stadium goes, with a frame to finish, before the dressed one is built, so that the
    // two never stand side by side.
    engine::Destroy(stadium->GetGameObject());
    game.RunFrames(1);

    stadium = StadiumManager::Build(true);
    game.RunFrames(1);
    App::Stadium::KickerLoader* kicker = stadium->CreateKicker("");
    auto* keeper = stadium->CreateKeeper("");
    ASSERT_TRUE(kicker->GetRefs().figure->Look().IsBuilt());
    // The user's team shoots here, so the kicker wears its colour and the keeper the opponent's.
    // One colour channel is compared for each.
    const glm::vec4 user = match->GetUserTeam()->MyColor, oppo = match->GetOppoTeam()->MyColor;
    EXPECT_EQ(kicker->GetRefs().figure->Look().Shirt()->GetMaterial().color.r, user.r);
    auto* keeperFigure = keeper->GetComponent<App::Stadium::KeeperFigure>();
    ASSERT_TRUE(keeperFigure->Look().IsBuilt());
    EXPECT_EQ(keeperFigure->Look().Shirt()->GetMaterial().color.b, oppo.b);
    // No flag picture for this team: no empty patch on the back.
    EXPECT_FALSE(kicker->GetRefs().figure->Look().BackFlag()->IsActiveSelf());
    // Runs the dressed figures for a few frames, so that their updates are exercised too and not
    // only their creation.
    game.RunFrames(5);
}

} // namespace
