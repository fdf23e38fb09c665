// Texture cache by path; generators first, then PNG files.
#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/resources/Resources.h"

#include <map>
#include <set>

namespace engine {
namespace {

// Resolves a path to a shared texture and remembers both outcomes, found and missing, until the
// set of generators changes. Load asks the two caches first and calls Make only for a path in
// neither. The maps are function-local statics, so they exist by the time of their first use, even
// during static initialisation.
struct Registered {
    TextureLibrary::Generator generator;
    TextureSettings settings;
};

std::map<std::string, Registered, std::less<>>& Generators()
{
    static std::map<std::string, Registered, std::less<>> generators;
    return generators;
}

std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> cache;
    return cache;
}

std::set<std::string, std::less<>>& Missing()
{
    static std::set<std::string, std::less<>> missing;
    return missing;
}

// The longest matching prefix wins: with "A/" and "A/B/" registered, "A/B/x" goes to the second,
// which receives "x". The >= lets an empty prefix match too, as a fallback for all paths.
std::shared_ptr<const Texture> Make(std::string_view path)
{
    const Registered* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, registered] : Generators())
        if (path.starts_with(prefix) && prefix.size() >= bestLength) {
            best = &registered;
            bestLength = prefix.size();
        }
    // Each texture keeps how to make its pixels again, so the renderer need
    // not keep a CPU copy of what the GPU holds.
    if (best) {
        // The texture's source owns this copy, so it can still make the pixels after the generator
        // is unregistered.
        TextureLibrary::Generator generator = best->generator;
        std::string rest(path.substr(bestLength));
        if (auto bitmap = generator(rest); bitmap && !bitmap->Empty())
            return Texture::Create(std::move(*bitmap), best->settings,
                                   [generator = std::move(generator), rest = std::move(rest)] { return generator(rest); });
        // A generator that claims the path but has no picture ends the search; no PNG file is
        // tried.
        return nullptr;
    }
    if (auto file = Resources::Find(path, ".png"); file && file->extension() == ".png")
        if (auto bitmap = LoadPng(*file))
            return Texture::Create(std::move(*bitmap), {}, [file = *file] { return LoadPng(file); });
    return nullptr;
}

} // namespace

std::shared_ptr<const Texture> TextureLibrary::Load(std::string_view path)
{
    if (auto it = Cache().find(path); it != Cache().end())
        return it->second;
    if (Missing().contains(path))
        return nullptr;
    auto texture = Make(path);
    if (!texture) {
        Log::Write(LogPriority::Warning, "[TextureLibrary] No picture for '" + std::string(path) + "'");
        // Later calls return null at once, with neither a second warning nor another search.
        Missing().emplace(path);
        return nullptr;
    }
    Cache().emplace(std::string(path), texture);
    return texture;
}

void TextureLibrary::RegisterGenerator(std::string prefix, Generator generator, TextureSettings settings)
{
    Generators()[std::move(prefix)] = {std::move(generator), settings};
    // A cached path, or one noted as missing, may now belong to a different generator.
    ClearCache();
}

void TextureLibrary::UnregisterGenerator(const std::string& prefix)
{
    Generators().erase(prefix);
    ClearCache();
}

void TextureLibrary::ClearCache()
{
    Cache().clear();
    Missing().clear();
}

} // namespace engine
