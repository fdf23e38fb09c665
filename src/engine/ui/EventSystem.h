// Routes pointer and text input to the UI. A pointer event goes to the
// top-most raycast target under the pointer across all canvases, then up
// through its parents to the first object with a component that takes that
// event, and to every such component of that object (see PointerHandler); a raycast target with no handler above it (the input
// blocker) swallows it. Typed text goes to the focused text control. The
// platform queues events (Queue...) and the UiSystem dispatches them in the
// frame's input phase; tests may also call the dispatching methods directly.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class TextInputHandler;

class EventSystem {
public:
    // Canvas units a press must move before it becomes a drag.
    float dragThreshold = 10.f;

    // Dispatch now; positions in canvas units, origin top left, y down.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void Scroll(glm::vec2 position, glm::vec2 delta);
    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();
    // Down and up at one point.
    void Tap(glm::vec2 position);

    // The same for the platform, dispatched by DispatchQueued().
    enum class InputKind { Down, Move, Up, Scroll, Text, Backspace, Submit };
    struct QueuedInput {
        InputKind kind;
        glm::vec2 position{0.f};
        glm::vec2 delta{0.f};
        std::string text;
    };
    void Queue(QueuedInput input) { _queue.push_back(std::move(input)); }
    void DispatchQueued();

    // The top-most raycast target at `position` over every canvas, or null.
    [[nodiscard]] GameObject* Raycast(glm::vec2 position) const;

    [[nodiscard]] bool IsPointerDown() const noexcept { return _down; }
    [[nodiscard]] bool IsDragging() const noexcept { return _event.dragging; }

    // Focus of text entry; focusing asks for the on-screen keyboard.
    void Focus(Component* textControl);
    void Blur();
    [[nodiscard]] Component* Focused() const noexcept { return _focused.Get(); }
    [[nodiscard]] bool IsKeyboardRequested() const noexcept { return _keyboardRequested; }
    // Called with true when text entry starts and false when it ends (the
    // platform starts and stops SDL text input there).
    void SetKeyboardListener(std::function<void(bool)> listener) { _keyboardListener = std::move(listener); }

    // Forgets presses and focus (scene changes, tests).
    void Reset();

    // Every pointer press, move and release as it is dispatched, whoever
    // takes it, after the UI has: for gestures that work anywhere on the
    // screen (swipes). `data.hit` is the top-most target on press and release.
    enum class PointerPhase { Down, Move, Up };
    using PointerObserver = std::function<void(PointerPhase, const PointerEventData&)>;
    // Returns an id for RemovePointerObserver; an observer may remove itself.
    int AddPointerObserver(PointerObserver observer);
    void RemovePointerObserver(int id);

private:
    void RequestKeyboard(bool on);
    [[nodiscard]] TextInputHandler* FocusedHandler() const;

    PointerEventData _event;
    Ref<GameObject> _press; // takes Down/Up/Click
    Ref<GameObject> _drag;  // takes drags
    bool _down = false;
    bool _clickEligible = false;
    Ref<Component> _focused;
    bool _keyboardRequested = false;
    std::function<void(bool)> _keyboardListener;
    std::vector<QueuedInput> _queue;
    void NotifyObservers(PointerPhase phase);
    std::vector<std::pair<int, PointerObserver>> _observers;
    int _nextObserverId = 1;
};

// The first object from `object` up through its parents with an enabled
// component that takes `kind`, or null.
[[nodiscard]] GameObject* FindPointerTarget(GameObject* object, PointerEventKind kind);

} // namespace engine
