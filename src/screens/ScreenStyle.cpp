// The shared template pieces of the menu screens.
#include "screens/ScreenStyle.h"

#include "common/LabelShadow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/UiStyle.h"

namespace App {

engine::UiNode ScreenStyle::BigButton(std::string name, float y)
{
    engine::UiNode node(std::move(name));
    node.Pos(0, y).Size(760, 220).Image(UiStyle::Secondary(), 36).Add<engine::Button>();
    return node;
}

engine::UiNode ScreenStyle::ButtonLabel(float fontSize)
{
    engine::UiNode node("Text");
    node.Stretch().Label("", fontSize, engine::Color::White());
    return node;
}

engine::UiNode ScreenStyle::ListRow(std::string name, float height)
{
    engine::UiNode node(std::move(name));
    // The anchors span the parent's width, so a width of 0 means exactly as wide as the list. The
    // height is given twice: once for the rectangle, once as the preferred height that the list's
    // layout group reads.
    node.Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, height).Image(engine::Color::White(), 12)
        .With<engine::LayoutElement>([height](engine::LayoutElement& le) { le.preferredHeight = height; });
    return node;
}

engine::UiNode ScreenStyle::ScrollList(std::string name, float top, float bottom, engine::Ref<engine::GameObject>& content,
                                       float side)
{
    engine::UiNode node(std::move(name));
    // Content hangs from the top edge with no height of its own. The layout group stacks the rows
    // 12 apart and fits the height to them, so the list grows downwards and the mask cuts off what
    // leaves the viewport.
    node.Stretch(side, side, top, bottom).Image({0.f, 0.f, 0.f, 0.f}).Add<engine::RectMask>()
        .Child(engine::UiNode("Content").Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, 0)
                   .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& v) {
                       v.spacing = 12.f;
                       v.fitContentHeight = true;
                   })
                   .Out(content));
    return node;
}

// A separate step after Build, because it needs the finished viewport and content objects. With
// either one null the list is simply left without scrolling.
void ScreenStyle::AttachScroll(engine::GameObject* viewport, engine::GameObject* content)
{
    if (!viewport || !content)
        return;
    viewport->AddComponent<engine::ScrollRect>()->content = content;
}

engine::UiNode ScreenStyle::FlagFrame(std::string name, float width, float height, engine::Ref<engine::Image>& flag)
{
    // The frame's name is made from a copy before `name` is moved into the child, so this line
    // must stay first. The picture is inset by 3 on each side: a frame of 130 x 86 shows a flag of
    // 124 x 80.
    engine::UiNode node(name + "Frame");
    node.Size(width, height).Image({0.30f, 0.34f, 0.45f, 1.f}, 4, false)
        .Child(engine::UiNode(std::move(name)).Stretch(3, 3, 3, 3).Image(engine::Color::White(), 0, false).Out(flag));
    return node;
}

engine::UiNode ScreenStyle::Title(std::string name, float top, float height, float fontSize, float side)
{
    engine::UiNode node(std::move(name));
    // The plate is painted first, under the label on the same object.
    node.TopStrip(top, height, side).Image(UiStyle::BAR, height / 2.f, false).Label("", fontSize, engine::Color::White())
        .Then([fontSize](engine::GameObject& go) {
            // Label has put the Text on this object, so it is used without a null check.
            auto* text = go.GetComponent<engine::Text>();
            CastLabelShadow(*text);
            text->wrap = false;
            text->bestFit = true;
            // Best fit may shrink the single line to 60 percent and no further: the default size
            // 80 goes down to 48.
            text->minFontSize = fontSize * 0.6f;
        });
    return node;
}

} // namespace App
