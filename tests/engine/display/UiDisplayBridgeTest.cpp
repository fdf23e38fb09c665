// While a UI is bridged to a display, its texts measure with the renderer's
// fonts: a best-fit label sized by other metrics than the drawn ones runs off
// its rect in the window.
#include "engine/display/Display.h"
#include "engine/display/UiDisplayBridge.h"
#include "engine/platform/NullWindow.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// Twice as wide as the stand-in, so that a fit by the wrong metrics shows.
class WideFonts final : public FontLibrary {
public:
    GlyphMetrics Glyph(char32_t c, int pixelSize, FontStyle style) override
    {
        GlyphMetrics m = _approx.Glyph(c, pixelSize, style);
        m.advance *= 2.0f;
        return m;
    }
    float Ascent(int pixelSize, FontStyle style) override { return _approx.Ascent(pixelSize, style); }
    float LineHeight(int pixelSize, FontStyle style) override { return _approx.LineHeight(pixelSize, style); }
    std::optional<GlyphImage> Rasterize(char32_t, int, FontStyle) override { return std::nullopt; }
    bool HasRealFont() const override { return false; }

private:
    ApproxFontLibrary _approx;
};

TEST(UiDisplayBridgeTest, TextsMeasureWithTheRenderersFontsWhileBridged)
{
    testing_support::HeadlessGame game;
    NullWindow window({540, 960});
    NullRenderer renderer(std::make_unique<WideFonts>());
    Display display(game.GetEngine(), window, renderer);
    UiSystem ui(game.GetEngine());

    Text label;
    label.SetText("MATCH ABANDONED");
    label.fontSize = 100.0f;
    label.bestFit = true;
    label.wrap = false;
    label.minFontSize = 1.0f;
    const UiRect rect{0.0f, 0.0f, 800.0f, 200.0f};
    FontLibrary* before = &UiSystem::Fonts();
    const float standIn = label.FittedFontSize(rect);
    {
        UiDisplayBridge bridge(ui, display, window);
        EXPECT_EQ(&UiSystem::Fonts(), &renderer.Fonts());
        const float fitted = label.FittedFontSize(rect);
        EXPECT_LT(fitted, standIn * 0.6f) << "the wider drawn font needs a smaller size";
        UiTextStyle style = label.Style();
        style.fontSize = fitted;
        EXPECT_LE(MeasureText(renderer.Fonts(), label.Spans(), style, 0.0f).x, rect.width + 0.5f);
    }
    EXPECT_EQ(&UiSystem::Fonts(), before) << "put back when the bridge goes";
}

} // namespace
