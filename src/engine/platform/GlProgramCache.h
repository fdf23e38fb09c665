// Keeps linked GL programs on disk between runs (glGetProgramBinary), so a
// later start loads them instead of compiling their sources: quicker, and the
// GLSL compiler, whose working memory is the largest single allocation of a
// start in a window, does not run at all. A file the driver refuses (another
// driver, a damaged file) is compiled again and replaced. Owned by the GL
// renderer, shared by its shaders; needs the GL context current.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class GlProgramCache {
public:
    // No folder, or a context without program binaries: the cache is off.
    explicit GlProgramCache(std::filesystem::path folder = {});

    [[nodiscard]] bool Enabled() const noexcept { return !_folder.empty(); }
    // The key of a program: the driver and both complete sources.
    [[nodiscard]] std::string KeyFor(std::string_view vertexSource, std::string_view fragmentSource) const;
    // Gives `program` the stored binary; true when the driver linked it.
    bool Load(GLuint program, const std::string& key);
    // Ask before linking a program that will be stored.
    static void MarkRetrievable(GLuint program);
    void Store(GLuint program, const std::string& key);

    // The largest file read back; anything bigger is not a program of ours.
    static constexpr size_t kMaxFileBytes = 8u << 20;

private:
    [[nodiscard]] std::filesystem::path FileFor(const std::string& key) const;
    void Report(const std::string& message);

    std::filesystem::path _folder;
    std::string _driver;
    bool _reported = false;
};

} // namespace engine
