// Resource lookup under the assets root.
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

// Resource paths are resolved against one process-wide root, held in a function-local static and
// filled on first use. Find turns a path into an existing file by trying extensions in turn, and
// LoadText builds on it with a size limit. ReadBytes stands apart: it takes a real file path and
// uses neither the root nor the limit.
std::filesystem::path& RootSlot()
{
    static std::filesystem::path root;
    return root;
}

std::filesystem::path DefaultRoot()
{
    // A non-empty variable wins and is taken as given, whereas the configured folder counts only
    // if it exists on this machine.
    if (const char* env = std::getenv("VANTARO_ASSETS"); env && *env)
        return env;
#ifdef VANTARO_DEFAULT_ASSETS_DIR
    if (std::filesystem::is_directory(VANTARO_DEFAULT_ASSETS_DIR))
        return VANTARO_DEFAULT_ASSETS_DIR;
#endif
    // The error code keeps a system without /proc from throwing; the relative "assets" is then
    // used, which depends on the working directory.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path() / "assets";
    return "assets";
}

} // namespace

void Resources::SetRoot(const std::filesystem::path& root)
{
    RootSlot() = root;
}

std::filesystem::path Resources::Root()
{
    // An empty path means "not chosen yet", so SetRoot with an empty path brings the default back
    // on the next call.
    if (RootSlot().empty())
        RootSlot() = DefaultRoot();
    return RootSlot();
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath,
                                                     std::string_view preferredExtension)
{
    // Resource paths are ours, but never let one climb out of the root.
    std::filesystem::path relative{std::string(resourcePath)};
    if (relative.is_absolute())
        return std::nullopt;
    // Any ".." part is refused, even one that would stay inside the root, such as
    // "Data/../Data/x".
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;

    const auto base = Root() / relative;
    std::error_code ec;
    for (std::string ext : {std::string(preferredExtension), std::string(".json"), std::string(".txt"), std::string()}) {
        auto candidate = base;
        // This appends to the name and replaces nothing: "Data/a.b" is tried as "Data/a.b.json",
        // then "Data/a.b.txt", then "Data/a.b" itself.
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath)
{
    auto file = Find(resourcePath);
    if (!file)
        return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    if (ec || size > MAX_TEXT_BYTES) {
        Log::Write(LogPriority::Error, "[Resources] refused " + file->string() +
                                           (ec ? ": its size cannot be read"
                                               : ": " + std::to_string(size) + " bytes, over the limit of " +
                                                     std::to_string(MAX_TEXT_BYTES)));
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The file may grow after its size was read: never read past the limit.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank meanwhile yields just the bytes that were really read.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.peek() != std::char_traits<char>::eof()) {
        Log::Write(LogPriority::Error, "[Resources] refused " + file->string() + ": it grew while it was read");
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<uint8_t>> Resources::ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // Opening at the end makes the first position the file size; a failed query gives -1.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

} // namespace engine
