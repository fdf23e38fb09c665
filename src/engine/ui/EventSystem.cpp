/*
 * Turns presses, moves, releases and typed input into calls on UI components. A press fixes two
 * targets, one for the press and one for drags, and later moves and the release go to those, not
 * to whatever lies under the pointer by then. The targets and the focused control are held as Refs
 * and read again after handlers run, since a handler may destroy them. Queued input ends up in the
 * same methods that can be called directly.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextInputHandler.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {
PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

bool Takes(Component* c, PointerEventKind kind)
{
    // Handles() is a mask of PointerEventKind bits, so one component can take several kinds. A
    // disabled or dying component takes none.
    PointerHandler* h = AsHandler(c);
    return h && c->IsEnabled() && !c->IsDestroying() && (h->Handles() & static_cast<unsigned>(kind)) != 0;
}

bool TakesAny(GameObject* object, PointerEventKind kind)
{
    if (!object)
        return false;
    for (const auto& c : object->Components())
        if (Takes(c.get(), kind))
            return true;
    return false;
}

// Every component of `object` that takes `kind`, a snapshot (handlers may add
// components or destroy the object).
template <class F>
void Send(GameObject* object, PointerEventKind kind, F&& call)
{
    if (!object)
        return;
    // Refs, not plain pointers: a component destroyed by an earlier handler then reads as null.
    std::vector<Ref<Component>> due;
    for (const auto& c : object->Components())
        if (Takes(c.get(), kind))
            due.emplace_back(c.get());
    // Takes() is asked again just before the call, because an earlier handler may have disabled
    // this component.
    for (const Ref<Component>& c : due)
        if (Component* alive = c.Get(); alive && Takes(alive, kind))
            call(*AsHandler(alive));
}
} // namespace

GameObject* FindPointerTarget(GameObject* object, PointerEventKind kind)
{
    // Starts at the object itself, so a handler on the hit object wins over one on its parent.
    for (GameObject* go = object; go; go = go->Parent())
        if (TakesAny(go, kind))
            return go;
    return nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 position) const
{
    const std::vector<Canvas*> canvases = Canvas::All();
    // Walked from the back, since the canvas painted last lies on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->UpdateLayout();
        if (GameObject* hit = (*it)->Raycast(position))
            return hit;
    }
    return nullptr;
}

void EventSystem::PointerDown(glm::vec2 position)
{
    // A press that comes while another is held first ends the old one at its last position, so its
    // control is not left pressed.
    if (_down)
        PointerUp(_event.position);
    _event = {};
    _event.position = _event.pressPosition = position;
    _event.hit = Raycast(position);
    _down = true;
    // Every press of a finger or the mouse comes through here: the player is on the pointer.
    Input::NotePointer();

    // The nearest taker of Down wins, even if a taker of Click is nearer; Click is searched only
    // when nothing takes Down.
    GameObject* press = FindPointerTarget(_event.hit, PointerEventKind::Down);
    if (!press)
        press = FindPointerTarget(_event.hit, PointerEventKind::Click);
    _press = press;
    // Found apart from the press: for a button in a list, the button can be the press and the list
    // the drag.
    _drag = FindPointerTarget(_event.hit, PointerEventKind::Drag);
    _clickEligible = press != nullptr;

    // A press anywhere but on the focused control ends text entry.
    if (Component* focused = _focused.Get(); focused && focused->GetGameObject() != press)
        Blur();

    // Sent after the old focus has ended, so a control that takes the focus in its handler keeps
    // it.
    Send(press, PointerEventKind::Down, [this](PointerHandler& h) { h.OnPointerDown(_event); });
    NotifyObservers(PointerPhase::Down);
}

void EventSystem::PointerMove(glm::vec2 position)
{
    if (!_down)
        return;
    // The step since the last event, not since the press; the threshold below measures from the
    // press.
    _event.delta = position - _event.position;
    _event.position = position;
    NotifyObservers(PointerPhase::Move);
    GameObject* drag = _drag.Get();
    if (!drag)
        return;
    if (!_event.dragging) {
        // At the default threshold of 10, a move of 9.9 is still a press and one of exactly 10
        // starts the drag.
        if (glm::length(position - _event.pressPosition) < dragThreshold)
            return;
        _event.dragging = true;
        // A drag that belongs to something else (a list under a button) takes the press away.
        if (GameObject* press = _press.Get(); press && press != drag) {
            // The control hears its release now. Clearing the reference then keeps the real
            // release from sending it a second Up or a Click.
            Send(press, PointerEventKind::Up, [this](PointerHandler& h) { h.OnPointerUp(_event); });
            _press.Reset();
        }
        // A control that is both press and drag target keeps its press here, so it can still be
        // clicked after a drag.
        _clickEligible = _press.Get() != nullptr;
        Send(drag, PointerEventKind::BeginDrag, [this](PointerHandler& h) { h.OnBeginDrag(_event); });
    }
    // The target is read again because OnBeginDrag may have destroyed it. The move that starts a
    // drag also sends the first OnDrag.
    Send(_drag.Get(), PointerEventKind::Drag, [this](PointerHandler& h) { h.OnDrag(_event); });
}

void EventSystem::PointerUp(glm::vec2 position)
{
    if (!_down)
        return;
    // Covers the last stretch before the release. A jump past the threshold can therefore begin,
    // move and end a drag within this one call.
    if (position != _event.position)
        PointerMove(position);
    // Cleared before the handlers run, so one that calls PointerUp() again returns at once.
    _down = false;
    _event.delta = {0.f, 0.f};
    _event.position = position;
    _event.hit = Raycast(position);

    if (GameObject* press = _press.Get()) {
        // Up comes before Click, and the press is read again in between as the handler may destroy
        // it.
        Send(press, PointerEventKind::Up, [this](PointerHandler& h) { h.OnPointerUp(_event); });
        // A click: released over the control it was pressed on.
        if (_clickEligible && _press.Get() && FindPointerTarget(_event.hit, PointerEventKind::Click) == press)
            Send(press, PointerEventKind::Click, [this](PointerHandler& h) { h.OnPointerClick(_event); });
    }
    if (_event.dragging)
        Send(_drag.Get(), PointerEventKind::EndDrag, [this](PointerHandler& h) { h.OnEndDrag(_event); });
    // Observers are told while `dragging` still holds its value, so they can tell the end of a
    // drag from a tap.
    NotifyObservers(PointerPhase::Up);
    _event.dragging = false;
    _press.Reset();
    _drag.Reset();
}

int EventSystem::AddPointerObserver(PointerObserver observer)
{
    _observers.emplace_back(_nextObserverId, std::move(observer));
    return _nextObserverId++;
}

void EventSystem::RemovePointerObserver(int id)
{
    std::erase_if(_observers, [id](const auto& o) { return o.first == id; });
}

void EventSystem::NotifyObservers(PointerPhase phase)
{
    // An observer may remove itself (or another): walk a copy.
    const auto observers = _observers;
    for (const auto& [id, observer] : observers)
        observer(phase, _event);
}

void EventSystem::Tap(glm::vec2 position)
{
    PointerDown(position);
    PointerUp(position);
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 delta)
{
    // Uses data of its own, so scrolling during a press leaves that press and its drag untouched.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    data.hit = Raycast(position);
    Send(FindPointerTarget(data.hit, PointerEventKind::Scroll), PointerEventKind::Scroll,
         [&data](PointerHandler& h) { h.OnScroll(data); });
}

TextInputHandler* EventSystem::FocusedHandler() const
{
    // A focused control that is inactive gets no input but keeps the focus, so typing reaches it
    // again once it is active.
    Component* c = _focused.Get();
    return c && !c->IsDestroying() && c->IsActiveAndEnabled() ? dynamic_cast<TextInputHandler*>(c) : nullptr;
}

void EventSystem::TextInput(std::string_view utf8)
{
    if (TextInputHandler* h = FocusedHandler())
        h->OnTextInput(utf8);
}

void EventSystem::Backspace()
{
    if (TextInputHandler* h = FocusedHandler())
        h->OnBackspace();
}

void EventSystem::Submit()
{
    if (TextInputHandler* h = FocusedHandler())
        h->OnSubmit();
}

void EventSystem::Focus(Component* textControl)
{
    // Null passes this test on purpose: Focus(nullptr) ends text entry.
    if (textControl && !dynamic_cast<TextInputHandler*>(textControl))
        return;
    if (_focused.Get() == textControl)
        return;
    // The old control is let go first. When focus moves between two controls, the keyboard
    // listener hears false, then true.
    Blur();
    _focused = textControl;
    if (textControl)
        RequestKeyboard(true);
}

void EventSystem::Blur()
{
    // A control that is being disabled still hears that it lost the focus.
    Component* c = _focused.Get();
    TextInputHandler* h = c ? dynamic_cast<TextInputHandler*>(c) : nullptr;
    // Cleared before OnFocusLost() is called, so a handler that calls Blur() finds nothing focused
    // and does not recurse.
    _focused.Reset();
    if (_keyboardRequested)
        RequestKeyboard(false);
    if (h)
        h->OnFocusLost();
}

void EventSystem::RequestKeyboard(bool on)
{
    _keyboardRequested = on;
    if (_keyboardListener)
        _keyboardListener(on);
}

void EventSystem::DispatchQueued()
{
    std::vector<QueuedInput> due;
    // Input queued by a handler during this loop lands in the emptied queue and waits for the next
    // call; the list being walked does not change.
    due.swap(_queue);
    for (const QueuedInput& in : due) {
        switch (in.kind) {
        case InputKind::Down: PointerDown(in.position); break;
        case InputKind::Move: PointerMove(in.position); break;
        case InputKind::Up: PointerUp(in.position); break;
        case InputKind::Scroll: Scroll(in.position, in.delta); break;
        case InputKind::Text: TextInput(in.text); break;
        case InputKind::Backspace: Backspace(); break;
        case InputKind::Submit: Submit(); break;
        }
    }
}

void EventSystem::Reset()
{
    // Drops the state without sending Up, EndDrag or OnFocusLost; only the keyboard listener is
    // told. Observers stay registered.
    _event = {};
    _press.Reset();
    _drag.Reset();
    _down = false;
    _clickEligible = false;
    _focused.Reset();
    _queue.clear();
    if (_keyboardRequested)
        RequestKeyboard(false);
}

} // namespace engine
