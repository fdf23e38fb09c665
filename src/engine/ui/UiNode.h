// The declarative builder of UI templates: a tree of nodes, each naming an
// object, placing its RectTransform and adding components, built in one call.
//   UiNode("Window").Size(900, 600).Image(panelColor, 32)
//       .Child(UiNode("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 120)
//              .Label("Settings", 64, white).Out(_title))
//       .Build(parent);
// Out(...) hands back the object or a component once built, into a pointer
// or a Ref (a template fills its screen's reference struct directly).
#pragma once

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class UiNode {
public:
    explicit UiNode(std::string name) : _name(std::move(name)) {}

    UiNode& Anchors(glm::vec2 min, glm::vec2 max);
    UiNode& Pivot(glm::vec2 pivot);
    UiNode& Pos(float x, float y);
    UiNode& Size(float width, float height);
    // Stretched over the parent, inset by the given margins.
    UiNode& Stretch(float left = 0.f, float right = 0.f, float top = 0.f, float bottom = 0.f);
    // Anchored at the parent's top, `height` high, full width less the margins, `top` below the edge.
    UiNode& TopStrip(float top, float height, float sideMargin = 0.f);

    UiNode& Image(Color color, float cornerRadius = 0.f, bool raycastTarget = true);
    UiNode& Label(std::string text, float fontSize, Color color, TextAlign align = TextAlign::MiddleCenter);
    UiNode& Active(bool active);

    // Adds a T and lets `configure` set it up.
    template <class T, class F>
    UiNode& With(F&& configure)
    {
        _steps.push_back([fn = std::forward<F>(configure)](GameObject& go) mutable { fn(*go.AddComponent<T>()); });
        return *this;
    }
    template <class T>
    UiNode& Add()
    {
        _steps.push_back([](GameObject& go) { go.AddComponent<T>(); });
        return *this;
    }
    // After building: the object itself, or its first component of type T.
    UiNode& Out(GameObject*& object);
    template <class T>
    UiNode& Out(T*& component)
    {
        _late.push_back([&component](GameObject& go) { component = go.GetComponent<T>(); });
        return *this;
    }
    UiNode& Out(Ref<GameObject>& object);
    template <class T>
    UiNode& Out(Ref<T>& component)
    {
        _late.push_back([&component](GameObject& go) { component = go.GetComponent<T>(); });
        return *this;
    }

    // Runs `step` once the node's children are built (to wire references between them).
    UiNode& Then(std::function<void(GameObject&)> step)
    {
        _late.push_back(std::move(step));
        return *this;
    }

    UiNode& Child(UiNode child);
    UiNode& Children(std::vector<UiNode> children);

    // Builds the tree under `parent` and returns its root.
    GameObject* Build(GameObject* parent) const;

private:
    std::string _name;
    std::vector<std::function<void(GameObject&)>> _steps;
    std::vector<std::function<void(GameObject&)>> _late;
    std::vector<UiNode> _children;
    bool _active = true;
};

} // namespace engine
