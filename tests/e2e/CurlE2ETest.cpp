// A bent drag curls the shot: the real game, driven through automation's
// press, drag and release, shoots a straight drag and a bent one at the same
// goal point from the same seeded match, and the ball's flight is read back
// frame by frame with `find Ball`.
#include "e2e/E2EPlayer.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using e2e::Player;
using nlohmann::json;

struct Point3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Where the drag ends: high in the right half of the goal, out of the keeper's reach at this seed.
constexpr double kAimX = 2.6, kAimY = 1.7, kAimZ = 0.0;

struct Shot {
    std::vector<Point3> path; // the ball, one position a frame from the kick until it is in the net
    std::optional<Point3> target; // the point the shot went for (the user's aim error included)
};

// The point the game logged as the shot's target, if any.
std::optional<Point3> LoggedTarget(const std::string& log)
{
    const std::string key = "[ShootByUser] modified point=(";
    const size_t at = log.find(key);
    Point3 p;
    if (at == std::string::npos || std::sscanf(log.c_str() + at + key.size(), "%lf, %lf, %lf", &p.x, &p.y, &p.z) != 3)
        return std::nullopt;
    return p;
}

Shot ShootAlong(double bendPixels)
{
    e2e::TempDir dir;
    // No backend: its answers would arrive at frames of their own and move the seeded match.
    e2e::GameProcess game(dir.Path(), {"--seed", "9"},
                          {{"VANTARO_BACKEND_URL", "http://127.0.0.1:9/parse/"},
                           {"VANTARO_NET_CHECK_URL", "http://127.0.0.1:9/"}});
    Player p(game);
    p.Ok("waitfor Home 30");
    p.StartTournament(true);
    p.Ok("tap " + p.FindButton("GUI/BotMenu/NextBtn"));
    p.Ok("waitfor Match 30");
    Shot shot;
    std::vector<Point3>& path = shot.path;
    for (int step = 0; step < 80; ++step) {
        const json s = p.State();
        if (s["screen"] != "Match") break;
        const json& match = s["match"];
        if (match.is_null() || match["state"] != "Shooter") {
            // The user keeps goal first: let the kick go by.
            p.Ok("wait 0.5");
            continue;
        }
        p.Ok("wait 2");
        const json ball = p.Do("find Ball")["canvas"];
        const json goal = p.Do("project " + std::to_string(kAimX) + " " + std::to_string(kAimY) + " " + std::to_string(kAimZ))["canvas"];
        if (!ball.is_array() || !goal.is_array()) {
            ADD_FAILURE() << ball.dump() << " " << goal.dump();
            return shot;
        }
        const double x = ball[0], y = ball[1], gx = goal[0], gy = goal[1];
        // The bend bulges to the right of the line on screen (canvas x grows rightwards, y downwards).
        const double len = std::hypot(gx - x, gy - y);
        const double nx = -(gy - y) / len, ny = (gx - x) / len;
        const double side = nx > 0.0 ? 1.0 : -1.0;
        p.Ok("press " + std::to_string(x) + " " + std::to_string(y));
        constexpr int kSteps = 8;
        for (int i = 1; i < kSteps; ++i) {
            const double t = double(i) / kSteps;
            const double bulge = side * bendPixels * 4.0 * t * (1.0 - t);
            p.Ok("drag " + std::to_string(x + (gx - x) * t + nx * bulge) + " " + std::to_string(y + (gy - y) * t + ny * bulge));
        }
        p.Ok("drag " + std::to_string(gx) + " " + std::to_string(gy));
        p.Ok("release " + std::to_string(gx) + " " + std::to_string(gy));
        // From the release through the run-up and the flight, until the ball is past the line.
        bool moving = false;
        Point3 start;
        for (int frame = 0; frame < 600; ++frame) {
            p.Ok("frames 1");
            const json w = p.Do("find Ball")["world"];
            if (!w.is_array()) break;
            const Point3 at{w[0], w[1], w[2]};
            if (!moving) {
                if (frame == 0) start = at;
                if (at.z == start.z) continue;
                moving = true;
                path.push_back(start);
            }
            path.push_back(at);
            if (at.z > 2.5 || (at.z > 1.5 && at.z <= path[path.size() - 2].z)) break;
        }
        break;
    }
    shot.target = LoggedTarget(game.Log());

    EXPECT_EQ(game.CloseAndWait(), 0);
    return shot;
}

// The path's x and y where it passes depth z (linear between frames); none when it never does.
// A depth the path stops short of (the net stops the ball) is reached along its last frame's way.
std::optional<Point3> AtDepth(const std::vector<Point3>& path, double z)
{
    for (size_t i = 1; i < path.size(); ++i) {
        const Point3 &a = path[i - 1], &b = path[i];
        if (a.z <= z && z <= b.z && b.z > a.z) {
            const double t = (z - a.z) / (b.z - a.z);
            return Point3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
        }
    }
    return std::nullopt;
}

// Where the free flight (before the net) would reach depth z, from its last two frames in the open.
std::optional<Point3> ReachedAt(const std::vector<Point3>& path, double z, double freeUpTo)
{
    for (size_t i = path.size(); i-- > 1;) {
        const Point3 &a = path[i - 1], &b = path[i];
        if (b.z > freeUpTo || !(b.z > a.z)) continue;
        const double t = (z - a.z) / (b.z - a.z);
        return Point3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
    }
    return std::nullopt;
}

TEST(CurlE2ETest, ABentDragCurlsTheBallToTheSamePointAndAStraightOneFliesAsBefore)
{
    const Shot straightShot = ShootAlong(0.0);
    const Shot bentShot = ShootAlong(300.0); // bent past full curl
    const std::vector<Point3>& straight = straightShot.path;
    const std::vector<Point3>& bent = bentShot.path;
    ASSERT_GT(straight.size(), 10u);
    ASSERT_GT(bent.size(), 10u);
    ASSERT_TRUE(straightShot.target && bentShot.target);

    // The straight drag flies on the curve it flew before shots could curl:
    // measured then, over all 147 frames of its flight, x along a line and y
    // along a parabola in the depth (u = z + 11), both fitting it to 2 um. The
    // frames at which it is seen may shift (slow motion starts after a random
    // pause), the curve may not.
    for (const Point3& q : straight) {
        if (q.z > 1.8) break; // the net
        const double u = q.z + 11.0;
        EXPECT_NEAR(q.x, 1.27318526578e-06 + 0.231453044402 * u, 1e-5) << "at depth " << q.z;
        EXPECT_NEAR(q.y, 0.109999805255 + 0.311338237135 * u - 0.0141181128795 * u * u, 1e-5) << "at depth " << q.z;
    }

    // The same seed spoils both aims alike: one target, on the aim surface at the back of the net.
    const Point3 target = *straightShot.target;
    EXPECT_EQ(bentShot.target->x, target.x);
    EXPECT_EQ(bentShot.target->y, target.y);
    EXPECT_EQ(bentShot.target->z, target.z);
    // Both free flights reach it within 3 cm (the net stops the ball a ball's radius before).
    const double freeUpTo = target.z - 0.2;
    const std::optional<Point3> straightEnd = ReachedAt(straight, target.z, freeUpTo);
    const std::optional<Point3> bentEnd = ReachedAt(bent, target.z, freeUpTo);
    ASSERT_TRUE(straightEnd && bentEnd);
    EXPECT_LE(std::hypot(straightEnd->x - target.x, straightEnd->y - target.y), 0.03);
    EXPECT_LE(std::hypot(bentEnd->x - target.x, bentEnd->y - target.y), 0.03);
    EXPECT_LE(std::hypot(bentEnd->x - straightEnd->x, bentEnd->y - straightEnd->y), 0.03);

    // Half way, the bent flight is out to the side the drag bulged to (right on screen: +x).
    const double mid = 0.5 * (straight.front().z + target.z);
    const std::optional<Point3> straightMid = AtDepth(straight, mid), bentMid = AtDepth(bent, mid);
    ASSERT_TRUE(straightMid && bentMid);
    std::printf("target (%.4f, %.4f); reached: straight (%.4f, %.4f), bent (%.4f, %.4f); bulge half way %.3f m\n",
                target.x, target.y, straightEnd->x, straightEnd->y, bentEnd->x, bentEnd->y, bentMid->x - straightMid->x);
    EXPECT_GE(bentMid->x - straightMid->x, 0.3);
}

} // namespace
