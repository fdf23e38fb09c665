// What the match asks of the goalkeeper of a kick: its level and the ball it
// follows (real or decoy). The goalkeeper component implements it.
#pragma once

namespace App::Stadium {

class BallLoader;

class KeeperControl {
public:
    virtual ~KeeperControl() = default;
    // The user's own keeper: not one of the computer's levels, so the match's
    // balance can be tuned without making the user's saves harder.
    static constexpr int USER_LEVEL = 8;

    // 1 (weakest) to 7 for the computer's keeper, or USER_LEVEL.
    virtual void SetLevel(int level) = 0;
    [[nodiscard]] virtual int Level() const = 0;
    // The ball the keeper tracks; null: it follows none and stays put.
    virtual void SetMyBallLoader(BallLoader* ball) = 0;
    [[nodiscard]] virtual BallLoader* MyBallLoader() const = 0;
};

} // namespace App::Stadium
