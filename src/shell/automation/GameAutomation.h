// The automation session's view of the real game: the screen flow's state,
// the match, the open dialogs and the input lock; the UI tree of every
// canvas; pointer events through the UI event system (so a locked screen or
// a covering dialog stops them as they would stop a finger); the back key;
// the settings tables and the protected store; the main camera. Owned by
// RunGame next to the session.
#pragma once

#include "shell/automation/AutomationGame.h"

namespace engine {
class GameObject;
}

namespace App {

class GameAutomation : public AutomationGame {
public:
    [[nodiscard]] AutomationJson State() override;
    [[nodiscard]] std::string ScreenState() override;
    [[nodiscard]] bool IsScreenReady() override;
    [[nodiscard]] std::string MatchState() override;
    [[nodiscard]] AutomationJson Dump() override;
    [[nodiscard]] TapTarget FindTapTarget(std::string_view path) override;
    [[nodiscard]] TapTarget FindTapTargetByText(std::string_view text) override;
    void InjectPointer(PointerPhase phase, double x, double y) override;
    void InjectKey(engine::Key key, bool down) override;
    void InjectPadButton(engine::PadButton button, bool down) override;
    void InjectStick(float x, float y) override;
    [[nodiscard]] std::optional<std::string> PrefGet(std::string_view key) override;
    [[nodiscard]] std::string PrefSet(std::string_view key, std::string_view value) override;
    [[nodiscard]] AutomationJson Find(std::string_view name, std::string& error) override;
    [[nodiscard]] AutomationJson Project(double x, double y, double z, std::string& error) override;
    [[nodiscard]] std::string Screenshot(std::string_view file) override;
    bool CountPixelsNextFrame() override;
    [[nodiscard]] AutomationJson RenderStats() override;
    [[nodiscard]] AutomationJson LayerCheck(std::string_view file, std::string& error) override;

    // The object at a "/"-joined path of names from a root object, or null.
    [[nodiscard]] static engine::GameObject* FindByPath(std::string_view path);
    // The label of a button: its own text or the first text under it.
    [[nodiscard]] static std::string LabelOf(const engine::GameObject& object);

    // Where a pointer reaches `object` (its centre), or why it cannot.
    [[nodiscard]] TapTarget TargetOf(engine::GameObject* object, std::string_view what);
};

} // namespace App
