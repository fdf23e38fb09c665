// The key that tells whether a UI draw list draws the same pixels as one
// drawn before.
#include "engine/render/UiDrawKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace engine;

// A portrait drawable. The last checks vary this size and the canvas scale one at a time, so each
// is shown to count by itself.
constexpr glm::ivec2 kUiDrawable{720, 1280};

// Builds a new list on every call, so two keys made from it can match only through what the lists
// hold. The cases rely on the order of commands: 0 is the bar, 1 the text, 2 the clip, 3 the
// image.
UiDrawList KeyHud(const std::shared_ptr<Texture>& badge)
{
    UiDrawList ui;
    ui.AddRect({0, 0, 1080, 160}, {0.05f, 0.1f, 0.25f, 0.85f}, 8.0f);
    UiTextStyle style;
    style.fontSize = 72;
    ui.AddText({0, 0, 1080, 160}, "GER  3 - 2  FRA", {1, 1, 1, 1}, style);
    ui.PushClip({0, 200, 1080, 300});
    ui.AddImage({100, 200, 64, 64}, badge, {1, 1, 1, 1}, {0, 0, 0.5f, 1});
    ui.PopClip();
    return ui;
}

TEST(UiDrawKey, ChangesWithEverythingTheUiShowsAndNothingElse)
{
    auto badge = Texture::Create(Bitmap(4, 4, {255, 255, 255, 255}));
    const CanvasScale canvas = ComputeCanvasScale(glm::vec2(kUiDrawable));
    const UiDrawKey before(KeyHud(badge), canvas, kUiDrawable);
    EXPECT_FALSE(before.Empty());
    EXPECT_TRUE(UiDrawKey(KeyHud(badge), canvas, kUiDrawable) == before) << "the same list built again";
    EXPECT_TRUE(UiDrawKey().Empty());
    EXPECT_FALSE(UiDrawKey() == before);

    struct Case {
        const char* name;
        // Each change edits one command in place and leaves the others alone, so a key that still
        // matches points at the one property it missed.
        std::function<void(UiDrawCommand& bar, UiDrawCommand& text, UiDrawCommand& image)> change;
    };
    const std::vector<Case> cases = {
        {"bar moved", [](auto& bar, auto&, auto&) { bar.rect.y += 1.0f; }},
        {"bar recoloured", [](auto& bar, auto&, auto&) { bar.color.a = 0.8f; }},
        {"corner rounder", [](auto& bar, auto&, auto&) { bar.cornerRadius = 9.0f; }},
        {"score changed", [](auto&, auto& text, auto&) { text.spans[0].text = "GER  3 - 3  FRA"; }},
        {"text longer by a letter", [](auto&, auto& text, auto&) { text.spans[0].text += "!"; }},
        {"text recoloured", [](auto&, auto& text, auto&) { text.spans[0].color.g = 0.5f; }},
        {"text bigger", [](auto&, auto& text, auto&) { text.textStyle.fontSize = 73; }},
        {"text bold", [](auto&, auto& text, auto&) { text.textStyle.style = FontStyle::Bold; }},
        {"text centred", [](auto&, auto& text, auto&) { text.textStyle.align = TextAlign::MiddleCenter; }},
        {"text unwrapped", [](auto&, auto& text, auto&) { text.textStyle.wrap = false; }},
        {"picture's other half", [](auto&, auto&, auto& image) { image.uvRect.x = 0.5f; }},
        {"another picture", [](auto&, auto&, auto& image) {
             // Same size and same pixels as the badge, so only the identity of the texture can
             // tell the two apart.
             image.texture = Texture::Create(Bitmap(4, 4, {255, 255, 255, 255}));
         }},
        {"clip narrowed", [](auto&, auto&, auto&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList changed;
        // The commands are copied out of the temporary list before it goes, so every case starts
        // from an unchanged HUD.
        std::vector<UiDrawCommand> commands = KeyHud(badge).Commands();
        // The clip is not among the three commands a change receives, so this case is told by its
        // name: the width goes from 1080 to 1070.
        if (std::string(c.name) == "clip narrowed")
            commands[2].rect.width -= 10.0f;
        c.change(commands[0], commands[1], commands[3]);
        for (auto& command : commands)
            changed.Add(command);
        EXPECT_FALSE(UiDrawKey(changed, canvas, kUiDrawable) == before);
    }
    // The picture drawn anew in place, the drawable and the canvas resized.
    badge->SetPixels(Bitmap(4, 4, {10, 20, 30, 255}));
    // The list still points at the same texture object, so the earlier key must have noted the
    // state of its pixels when it was made. From here on that key no longer matches, and the next
    // checks compare two new keys.
    EXPECT_FALSE(UiDrawKey(KeyHud(badge), canvas, kUiDrawable) == before) << "picture changed in place";
    EXPECT_FALSE(UiDrawKey(KeyHud(badge), canvas, {720, 1281}) == UiDrawKey(KeyHud(badge), canvas, kUiDrawable));
    EXPECT_FALSE(UiDrawKey(KeyHud(badge), ComputeCanvasScale({800, 1280}), kUiDrawable)
                 == UiDrawKey(KeyHud(badge), canvas, kUiDrawable));
}

} // namespace
