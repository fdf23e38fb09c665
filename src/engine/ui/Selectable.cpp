/*
 * Works out whether a control can be used and shows that, together with the press, as the target
 * graphic's tint. Pointer events, SetInteractable and disabling update the pressed flag and call
 * RefreshTint, which asks IsInteractable anew instead of keeping the answer.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <typeinfo>

namespace engine {

void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Image>();
}

bool Selectable::IsInteractable() const
{
    if (!_interactable)
        return false;
    // Asked every frame for every button: the groups are found by their exact
    // class (CanvasGroup is final), without a cast or a list per object.
    for (const GameObject* go = GetGameObject(); go; go = go->Parent()) {
        bool stop = false;
        for (const auto& owned : go->Components()) {
            const Component* component = owned.get();
            if (typeid(*component) != typeid(CanvasGroup))
                continue;
            const auto* g = static_cast<const CanvasGroup*>(component);
            if (!g->IsEnabled())
                continue;
            if (!g->interactable)
                return false;
            // Acted on only after this object's components are all seen: a second group here can
            // still block the control, while groups on the parents no longer count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return true;
}

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    // Otherwise switching back on could show an old press.
    if (!interactable)
        _pressed = false;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    _pressed = IsInteractable();
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    RefreshTint();
}

void Selectable::OnDisable()
{
    _pressed = false;
    RefreshTint();
}

// A group above can change without telling this control, so the tint is worked out again here.
void Selectable::LateUpdate() { RefreshTint(); }

void Selectable::RefreshTint()
{
    Graphic* g = targetGraphic.Get();
    if (!g)
        return;
    g->tint = !IsInteractable() ? tints.disabled : (_pressed ? tints.pressed : tints.normal);
}

} // namespace engine
