/*
 * Builds the shared look of the UI: semantic colours looked up in ColorPool, and factory functions
 * that each assemble a small UiNode tree and hand it back by value for the caller to place in its
 * own tree. Callers get at the finished components through the Ref arguments bound with Out().
 * Settings that need the real components, such as default focus or an input field's links to its
 * text children, are made in Then() callbacks, which find children by name. ShowIcon also installs
 * the icon art on first use, so IconButton needs no setup by its caller.
 */
#include "screens/UiStyle.h"

#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/IconArt.h"

#include <string>

namespace App {

using engine::UiNode;

engine::Color UiStyle::Accent() { return ToUiColor(ColorPool::Ins().Orange); }
engine::Color UiStyle::Primary() { return ToUiColor(ColorPool::Ins().Green); }
engine::Color UiStyle::Secondary() { return ToUiColor(ColorPool::Ins().Blue_Light); }
engine::Color UiStyle::Danger() { return ToUiColor(ColorPool::Ins().Red); }
engine::Color UiStyle::Neutral() { return ToUiColor(ColorPool::Ins().Grey); }

// Width is 960 - 2 * 48 = 864, which fills a default DialogWindow between its side paddings. Focus
// is decided by colour alone: passing a colour equal to Primary() sets defaultFocus, so two such
// buttons on one screen would both claim it.
UiNode UiStyle::ButtonNode(std::string name, std::string label, engine::Color color, engine::Ref<engine::Button>& button,
                           engine::Ref<engine::Text>& text)
{
    UiNode node(std::move(name));
    node.Size(WINDOW_WIDTH - 2 * MARGIN, BUTTON_HEIGHT)
        .Image(color, BUTTON_RADIUS)
        .Add<engine::Button>()
        .Out(button)
        .Then([main = color == Primary()](engine::GameObject& go) { go.GetComponent<engine::Button>()->defaultFocus = main; })
        .Child(UiNode("Text").Stretch(GAP, GAP).Label(std::move(label), FONT_BUTTON, TEXT).Out(text));
    return node;
}

// For callers that never touch the label again. It repeats the layout and focus rule of the
// overload above, so a change to one has to be made in the other to keep them alike.
UiNode UiStyle::ButtonNode(std::string name, std::string label, engine::Color color, engine::Ref<engine::Button>& button)
{
    UiNode node(std::move(name));
    node.Size(WINDOW_WIDTH - 2 * MARGIN, BUTTON_HEIGHT)
        .Image(color, BUTTON_RADIUS)
        .Add<engine::Button>()
        .Out(button)
        .Then([main = color == Primary()](engine::GameObject& go) { go.GetComponent<engine::Button>()->defaultFocus = main; })
        .Child(UiNode("Text").Stretch(GAP, GAP).Label(std::move(label), FONT_BUTTON, TEXT));
    return node;
}

// The label starts empty; the caller writes it through `text`.
UiNode UiStyle::RowButton(std::string name, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& text)
{
    UiNode node(std::move(name));
    node.Size(0, ROW_HEIGHT)
        .Image(PANEL_INSET, BUTTON_RADIUS)
        .Add<engine::Button>()
        .Out(button)
        .Child(UiNode("Text").Stretch(MARGIN, MARGIN)
                   .Label("", FONT_BODY, TEXT, engine::TextAlign::MiddleLeft).Out(text));
    return node;
}

UiNode UiStyle::FieldNode(std::string name, std::string placeholder, engine::Ref<engine::InputField>& field)
{
    UiNode node(std::move(name));
    node.Size(0, ROW_HEIGHT)
        .Image(FIELD, BUTTON_RADIUS)
        .Add<engine::InputField>()
        .Child(UiNode("Text").Stretch(GAP, GAP).Label("", FONT_BODY, TEXT_DARK, engine::TextAlign::MiddleLeft))
        .Child(UiNode("Placeholder").Stretch(GAP, GAP)
                   .Label(std::move(placeholder), FONT_BODY, {0.36f, 0.38f, 0.44f, 1.f}, engine::TextAlign::MiddleLeft))
        .Then([](engine::GameObject& go) {
            // The lookups depend on the child names "Text" and "Placeholder" given above; rename
            // them in both places. Wrapping is turned off to keep the entry on one line.
            auto* f = go.GetComponent<engine::InputField>();
            f->textComponent = go.FindChild("Text")->GetComponent<engine::Text>();
            f->placeholder = go.FindChild("Placeholder")->GetComponent<engine::Text>();
            f->textComponent->wrap = false;
        })
        .Out(field);
    return node;
}

UiNode UiStyle::ToggleRow(std::string name, std::string label, engine::Ref<engine::Toggle>& toggle)
{
    UiNode node(std::move(name));
    // The box is pinned by its right edge 48 units inside the row and is 72 wide, so it reaches
    // 120 units in. The label's inset of 160 leaves 40 units clear between them.
    node.Size(0, ROW_HEIGHT)
        .Image(PANEL_INSET, BUTTON_RADIUS)
        .Add<engine::Toggle>()
        .Out(toggle)
        .Child(UiNode("Label").Stretch(MARGIN, 160).Label(std::move(label), FONT_BODY, TEXT, engine::TextAlign::MiddleLeft))
        .Child(UiNode("Box").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-MARGIN, 0).Size(72, 72)
                   .Image(FIELD, 16, false)
                   .Child(UiNode("Check").Stretch(14, 14, 14, 14).Image(Primary(), 10, false)))
        .Then([](engine::GameObject& go) {
            auto* t = go.GetComponent<engine::Toggle>();
            // A path from the row: the check is a child of the box, not of the row itself.
            t->checkmark = go.FindChild("Box/Check");
            t->SetIsOnWithoutNotify(false);
        });
    return node;
}

UiNode UiStyle::TextRow(std::string name, std::string text, float fontSize, float height, engine::Ref<engine::Text>& out,
                        engine::Color color)
{
    UiNode node(std::move(name));
    node.Size(0, height).Label(std::move(text), fontSize, color).Out(out);
    return node;
}

UiNode UiStyle::DialogRoot(std::string name)
{
    UiNode node(std::move(name));
    node.Stretch().Image(DIM);
    return node;
}

UiNode UiStyle::DialogWindow(float width)
{
    // Height 0 is only a start value; fitContentHeight below sets it from the rows, padding and
    // gaps.
    UiNode node("Window");
    node.Size(width, 0)
        .Image(PANEL, PANEL_RADIUS)
        .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& g) {
            g.padding = {MARGIN, MARGIN, MARGIN, MARGIN};
            g.spacing = GAP;
            g.fitContentHeight = true;
        });
    return node;
}

bool UiStyle::ShowIcon(engine::Image& image, const char* icon)
{
    // A function-local static runs its initialiser once, on the first call, so the art is
    // installed before the first sprite is requested.
    static const bool installed = [] {
        IconArt::Install();
        return true;
    }();
    (void)installed;
    image.SetSprite(std::string(IconArt::PATH) + icon);
    if (!image.Sprite())
        return false;
    // Reached only with a sprite: white leaves its own colours unchanged and radius 0 keeps its
    // corners. On failure the image keeps the colour and radius it had.
    image.color = engine::Color::White();
    image.cornerRadius = 0.f;
    return true;
}

UiNode UiStyle::IconButton(std::string name, const char* icon, std::string fallbackLabel, engine::Color color,
                           float size, engine::Ref<engine::Button>& button)
{
    UiNode node(std::move(name));
    node.Size(size, size)
        .Image(color, BUTTON_RADIUS)
        .Add<engine::Button>()
        .Out(button)
        .Child(UiNode("Text").Stretch().Label(std::move(fallbackLabel), FONT_HEADING, TEXT))
        .Child(UiNode("Icon").Stretch(size * 0.18f, size * 0.18f, size * 0.18f, size * 0.18f)
                   .Image(engine::Color::White(), 0, false))
        .Then([icon](engine::GameObject& go) {
            engine::Transform* iconT = go.GetTransform().Find("Icon");
            engine::Transform* labelT = go.GetTransform().Find("Text");
            engine::GameObject* iconObject = iconT ? &iconT->GetGameObject() : nullptr;
            engine::GameObject* label = labelT ? &labelT->GetGameObject() : nullptr;
            auto* image = iconObject ? iconObject->GetComponent<engine::Image>() : nullptr;
            // Exactly one of picture and label ends up active. A missing icon child or image
            // counts as not drawn, which leaves the label showing.
            const bool drawn = image && ShowIcon(*image, icon);
            if (iconObject)
                iconObject->SetActive(drawn);
            if (label)
                label->SetActive(!drawn);
        });
    return node;
}

} // namespace App
