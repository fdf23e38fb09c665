// One national side: identity and strength from the team data files, plus the
// statistics and flags a tournament writes into it. Shared by reference: the
// same Team sits in a group or league table and in every Match it plays.
#pragma once

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace App {

class Team {
public:
    enum class PosEnum { Down = 0, Up = 1, Same = 2 };

    Team() = default;
    Team(std::string name, std::string id, std::string region, int level, std::string colorStr, bool isUser);

    std::string Name;
    std::string Id;
    std::string Region;
    int Level = 0;
    std::string ColorStr;
    // The kit worn when ColorStr would look like the other side's ("ChgColor"
    // in files); empty in files from before change kits (KitColors::ChangeKitOf).
    std::string ChangeColorStr;
    int WinCount = 0;
    int DrawCount = 0;
    int LoseCount = 0;
    int F = 0;
    int A = 0;
    bool IsUser = false;
    glm::vec4 MyColor{1.0f, 1.0f, 1.0f, 1.0f}; // resolved kit colour of the current match; not stored
    std::string Group;
    bool IsQualified = false;
    bool IsPlayoff = false;
    std::string Letter;
    int PrePos = 0;
    int CurPos = 0;

    [[nodiscard]] int GDCount() const noexcept { return F - A; }
    [[nodiscard]] int PointCount() const noexcept { return 3 * WinCount + DrawCount; }
    [[nodiscard]] PosEnum PosStatus() const noexcept;

    // Clears the results of the current stage; goals and positions stay.
    void Reset() noexcept;
    // The "+"-joined team record string of a league table.
    [[nodiscard]] std::string Copy() const;
};

using TeamPtr = std::shared_ptr<Team>;
using TeamList = std::vector<TeamPtr>;

} // namespace App
