/*
 * Records UI construction as deferred callbacks and replays them when Build runs. The fluent calls
 * only store data, so nothing touches the scene before that. Build creates the object, runs the
 * steps in call order, builds the children under it, then runs the late callbacks.
 */
#include "engine/ui/UiNode.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

UiNode& UiNode::Anchors(glm::vec2 min, glm::vec2 max)
{
    _steps.push_back([=](GameObject& go) {
        go.GetRectTransform()->anchorMin = min;
        go.GetRectTransform()->anchorMax = max;
    });
    return *this;
}

UiNode& UiNode::Pivot(glm::vec2 pivot)
{
    _steps.push_back([=](GameObject& go) { go.GetRectTransform()->pivot = pivot; });
    return *this;
}

UiNode& UiNode::Pos(float x, float y)
{
    _steps.push_back([=](GameObject& go) { go.GetRectTransform()->anchoredPosition = {x, y}; });
    return *this;
}

UiNode& UiNode::Size(float width, float height)
{
    _steps.push_back([=](GameObject& go) { go.GetRectTransform()->sizeDelta = {width, height}; });
    return *this;
}

UiNode& UiNode::Stretch(float left, float right, float top, float bottom)
{
    _steps.push_back([=](GameObject& go) {
        RectTransform& rt = *go.GetRectTransform();
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {1.f, 1.f};
        rt.pivot = {0.5f, 0.5f};
        // With the anchors on opposite corners, sizeDelta is measured against the parent's size,
        // so margins make it negative. Left 10 and right 30 give a width delta of -40 and an x
        // shift of -10, which leaves exactly those two gaps.
        rt.sizeDelta = {-(left + right), -(top + bottom)};
        rt.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    });
    return *this;
}

UiNode& UiNode::TopStrip(float top, float height, float sideMargin)
{
    _steps.push_back([=](GameObject& go) {
        RectTransform& rt = *go.GetRectTransform();
        rt.anchorMin = {0.f, 1.f};
        rt.anchorMax = {1.f, 1.f};
        rt.pivot = {0.5f, 1.f};
        // The margin counts twice because the strip stays centred: a sideMargin of 20 makes it 40
        // narrower than the parent.
        rt.sizeDelta = {-2.f * sideMargin, height};
        rt.anchoredPosition = {0.f, -top};
    });
    return *this;
}

UiNode& UiNode::Image(Color color, float cornerRadius, bool raycastTarget)
{
    _steps.push_back([=](GameObject& go) {
        auto* image = go.AddComponent<engine::Image>();
        image->color = color;
        image->cornerRadius = cornerRadius;
        image->raycastTarget = raycastTarget;
    });
    return *this;
}

UiNode& UiNode::Label(std::string text, float fontSize, Color color, TextAlign align)
{
    _steps.push_back([=](GameObject& go) {
        auto* label = go.AddComponent<engine::Text>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = color;
        label->alignment = align;
    });
    return *this;
}

UiNode& UiNode::Active(bool active)
{
    _active = active;
    return *this;
}

UiNode& UiNode::Out(GameObject*& object)
{
    // Holds a reference to the caller's variable, which must therefore still exist when Build
    // runs.
    _late.push_back([&object](GameObject& go) { object = &go; });
    return *this;
}

UiNode& UiNode::Out(Ref<GameObject>& object)
{
    _late.push_back([&object](GameObject& go) { object = &go; });
    return *this;
}

UiNode& UiNode::Child(UiNode child)
{
    _children.push_back(std::move(child));
    return *this;
}

UiNode& UiNode::Children(std::vector<UiNode> children)
{
    for (auto& c : children)
        _children.push_back(std::move(c));
    return *this;
}

GameObject* UiNode::Build(GameObject* parent) const
{
    GameObject* go = GameObject::CreateUI(_name, parent);
    for (const auto& step : _steps)
        step(*go);
    for (const UiNode& child : _children)
        child.Build(go);
    // By now the steps have run and the children exist, so Out finds a component even if it was
    // requested before the call that adds it.
    for (const auto& late : _late)
        late(*go);
    // Switched off last, after the components, children and late callbacks are done.
    if (!_active)
        go->SetActive(false);
    return go;
}

} // namespace engine
