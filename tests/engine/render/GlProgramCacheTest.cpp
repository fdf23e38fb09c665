// Linked GL programs kept between runs: a second renderer draws the same from
// the kept programs, and damaged files are compiled again and replaced.
#include "engine/crypto/Md5.h"
#include "engine/display/Window.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/UiDrawList.h"
#include "support/TempFolder.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using namespace engine;

constexpr glm::ivec2 kCacheTestSize{96, 160};

std::map<std::string, std::string> ProgramFilesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Names and digests only: a failure then prints a readable line, not the driver's bytes.
std::map<std::string, std::string> DigestsOf(const std::map<std::string, std::string>& files)
{
    std::map<std::string, std::string> digests;
    for (const auto& [name, bytes] : files)
        digests[name] = Md5::HexDigest(bytes) + " (" + std::to_string(bytes.size()) + " bytes)";
    return digests;
}

// A red quad in the 3D pass and a green panel in the UI pass; the pixels at both.
std::pair<Rgba8, Rgba8> DrawRedQuadAndGreenBar(Window& window)
{
    auto renderer = window.CreateRenderer();
    RenderQueue q;
    q.camera.aspect = static_cast<float>(kCacheTestSize.x) / kCacheTestSize.y;
    MeshItem quad{MeshFactory::Quad({4, 4}), glm::translate(glm::mat4(1), {0, 0, 5}), {}};
    quad.material.color = {1, 0, 0, 1};
    quad.material.lit = false;
    q.meshes.push_back(quad);
    const glm::ivec2 size = window.DrawableSize();
    const CanvasScale canvas = ComputeCanvasScale(glm::vec2(size));
    UiDrawList ui;
    ui.AddRect({0, 0, canvas.canvasSize.x, canvas.canvasSize.y * 0.1f}, {0, 1, 0, 1});
    renderer->BeginFrame(size);
    renderer->DrawScene(q);
    renderer->DrawUi(ui, canvas);
    renderer->EndFrame();
    const auto pixels = renderer->ReadPixels();
    window.Present();
    if (!pixels)
        return {};
    return {pixels->At(size.x / 2, size.y / 2), pixels->At(size.x / 2, 2)};
}

TEST(GlProgramCache, KeptProgramsDrawTheSameAndDamagedOnesAreReplaced)
{
    std::string why;
    if (!testing_support::EnsureTestDisplay(&why))
        GTEST_SKIP() << "render test skipped: no display (" << why << ")";
    // Under a full parallel test run the driver once refused a binary it had
    // just written. Mesa's program binaries come out of its own shader cache,
    // which every other GL test of the run shares; this test gets a cache of
    // its own, so only our cache is under test.
    testing_support::TempFolder data;
    setenv("MESA_SHADER_CACHE_DIR", (data.Path() / "driver-cache").c_str(), 1);
    WindowConfig config;
    config.size = kCacheTestSize;
    config.vsync = false;
    config.hidden = true;
    config.programCacheFolder = (data.Path() / "programs").string();
    auto window = CreateSdlWindow(config, &why);
    if (!window)
        GTEST_SKIP() << "render test skipped: no OpenGL window (" << why << ")";

    const auto compiled = DrawRedQuadAndGreenBar(*window);
    EXPECT_EQ(compiled.first, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(compiled.second, (Rgba8{0, 255, 0, 255}));
    const auto kept = ProgramFilesIn(config.programCacheFolder);
    if (kept.empty())
        GTEST_SKIP() << "this GL context keeps no program binaries";

    // Drawn again from the kept programs: the same picture, no file changed.
    EXPECT_EQ(DrawRedQuadAndGreenBar(*window), compiled);
    EXPECT_EQ(DigestsOf(ProgramFilesIn(config.programCacheFolder)), DigestsOf(kept));

    // Every file damaged a different way: cut short, a wrong length, the
    // driver's bytes overwritten. Each is compiled again and written anew.
    int n = 0;
    for (const auto& [name, bytes] : kept) {
        std::string damaged = bytes;
        switch (n++ % 3) {
        case 0: damaged.resize(7); break;
        case 1: damaged[8] = static_cast<char>(damaged[8] + 1); break;
        default: std::fill(damaged.begin() + 12, damaged.end(), 'x'); break;
        }
        std::ofstream(std::filesystem::path(config.programCacheFolder) / name, std::ios::binary | std::ios::trunc) << damaged;
    }
    EXPECT_EQ(DrawRedQuadAndGreenBar(*window), compiled);
    EXPECT_EQ(DigestsOf(ProgramFilesIn(config.programCacheFolder)), DigestsOf(kept));
}

} // namespace
