// Library textures keep how to make their pixels again (their generator or
// PNG file), so a renderer can drop the CPU copy once the GPU holds it.
#include "engine/render/PngFile.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using namespace engine;

bool SamePixels(const Bitmap& a, const Bitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

TEST(TextureLibrary, ItsTexturesMakeTheirPixelsAgainFromTheirGeneratorOrFile)
{
    testing_support::TempFolder folder;
    const std::filesystem::path oldRoot = Resources::Root();
    Resources::SetRoot(folder.Path());
    std::filesystem::create_directories(folder.Path() / "Pictures");
    Bitmap picture(3, 2, {10, 20, 30, 255});
    picture.Set(1, 1, {200, 100, 50, 255});
    ASSERT_TRUE(SavePng(picture, folder.Path() / "Pictures/dot.png"));
    TextureLibrary::RegisterGenerator("Remade/", [](std::string_view rest) -> std::optional<Bitmap> {
        return Bitmap(static_cast<int>(rest.size()), 2, {1, 2, 3, 255});
    });

    struct Case {
        const char* path;
        int width;
    };
    for (const Case& c : {Case{"Remade/abcd", 4}, Case{"Pictures/dot", 3}}) {
        SCOPED_TRACE(c.path);
        auto texture = TextureLibrary::Load(c.path);
        ASSERT_TRUE(texture);
        ASSERT_TRUE(texture->HasSource());
        const Bitmap first = texture->Pixels();
        texture->DropPixels();
        EXPECT_TRUE(texture->Pixels().Empty());
        EXPECT_EQ(texture->Width(), c.width) << "the size stays known";
        const auto again = texture->Remake();
        ASSERT_TRUE(again);
        EXPECT_TRUE(SamePixels(*again, first));
    }

    // The generator stays with its textures; a file that went leaves nothing to make.
    auto generated = TextureLibrary::Load("Remade/xy");
    auto file = TextureLibrary::Load("Pictures/dot");
    TextureLibrary::UnregisterGenerator("Remade/");
    std::filesystem::remove(folder.Path() / "Pictures/dot.png");
    EXPECT_TRUE(generated->Remake());
    EXPECT_FALSE(file->Remake());

    // Pixels of the program's own have no source: they stay.
    auto own = Texture::Create(Bitmap(2, 2));
    own->DropPixels();
    EXPECT_FALSE(own->Pixels().Empty());
    auto changed = Texture::Create(Bitmap(2, 2), {}, [] { return std::optional<Bitmap>(Bitmap(2, 2)); });
    changed->SetPixels(Bitmap(5, 5));
    EXPECT_FALSE(changed->HasSource()) << "new pixels are no longer what the source makes";
    EXPECT_EQ(changed->Width(), 5);

    TextureLibrary::ClearCache();
    Resources::SetRoot(oldRoot);
}

} // namespace
