// Linked programs on disk.
#include "engine/platform/GlProgramCache.h"

#include "engine/core/Log.h"
#include "engine/crypto/Md5.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// File layout: magic, the driver's binary format, the binary's length, the binary.
constexpr char kMagic[4] = {'V', 'G', 'P', '1'};
// Four bytes each: magic at 0, format at 4, length at 8; the binary starts at 12.
constexpr size_t kHeaderBytes = 12;

std::string GlString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

bool ContextHasBinaries()
{
    // epoxy gives the version as major times ten plus minor: 41 is OpenGL 4.1, 30 is GLES 3.0.
    const bool api = epoxy_is_desktop_gl() ? (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
                                           : epoxy_gl_version() >= 30;
    if (!api)
        return false;
    // A driver may have the calls yet offer no format, and then nothing could be stored.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

void PutU32(std::vector<char>& out, size_t at, uint32_t v)
{
    // Numbers are kept in the machine's own byte order; memcpy works at any alignment.
    std::memcpy(out.data() + at, &v, sizeof v);
}

uint32_t GetU32(const std::vector<char>& in, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

} // namespace

GlProgramCache::GlProgramCache(std::filesystem::path folder)
{
    if (folder.empty() || !ContextHasBinaries())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Write(LogPriority::Info, "[GlProgramCache] No program cache in " + folder.string() + ": " + ec.message());
        return;
    }
    // Set only once the folder exists. Enabled tests _folder, so each early return above leaves
    // the cache off, with Load and Store doing nothing.
    _folder = std::move(folder);
    _driver = GlString(GL_VENDOR) + "|" + GlString(GL_RENDERER) + "|" + GlString(GL_VERSION);
}

std::string GlProgramCache::KeyFor(std::string_view vertexSource, std::string_view fragmentSource) const
{
    // With the driver in the key, a driver update looks for other file names instead of loading
    // old binaries. The zero bytes keep the parts apart: sources "ab" and "c" must not give the
    // key of "a" and "bc".
    std::string all = _driver;
    all.push_back('\0');
    all.append(vertexSource);
    all.push_back('\0');
    all.append(fragmentSource);
    return Md5::HexDigest(all);
}

std::filesystem::path GlProgramCache::FileFor(const std::string& key) const
{
    return _folder / (key + ".bin");
}

bool GlProgramCache::Load(GLuint program, const std::string& key)
{
    if (!Enabled())
        return false;
    std::error_code ec;
    const std::filesystem::path file = FileFor(key);
    // The size is checked before reading, so an oversized file is never pulled into memory. A
    // missing file sets ec and is an ordinary, unreported miss.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size < kHeaderBytes || size > kMaxFileBytes)
        return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first because the two after it read inside the header. The stored length
    // must match exactly: a file of 5000 bytes has to say 4988, so a truncated one is dropped
    // here.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0
        || GetU32(bytes, 8) != bytes.size() - kHeaderBytes) {
        Report("Ignoring a damaged program file " + file.filename().string());
        return false;
    }
    // The driver checks the binary itself and refuses what it did not write.
    glProgramBinary(program, GetU32(bytes, 4), bytes.data() + kHeaderBytes, static_cast<GLsizei>(bytes.size() - kHeaderBytes));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        // A refused binary is not the frame's error: it is compiled again.
        while (glGetError() != GL_NO_ERROR) {
        }
        Report("The driver refused a kept program; compiling it again");
    }
    return linked != 0;
}

void GlProgramCache::MarkRetrievable(GLuint program)
{
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void GlProgramCache::Store(GLuint program, const std::string& key)
{
    if (!Enabled())
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The header counts towards the limit, so Load will not turn down for its size a file written
    // here: the longest binary is 8388608 - 12 = 8388596 bytes.
    if (length <= 0 || static_cast<size_t>(length) > kMaxFileBytes - kHeaderBytes)
        return;
    std::vector<char> bytes(kHeaderBytes + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + kHeaderBytes);
    if (written <= 0)
        return;
    // The driver may write less than the length it announced. The excess is cut off so that the
    // length field agrees with the file size, as Load demands.
    bytes.resize(kHeaderBytes + static_cast<size_t>(written));
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    PutU32(bytes, 4, format);
    PutU32(bytes, 8, static_cast<uint32_t>(written));
    // Written aside and renamed into place: a reader never sees half a file.
    const std::filesystem::path file = FileFor(key);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream, flushing its buffer, before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Report("Cannot write " + temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Report("Cannot keep a program in " + _folder.string());
    }
}

void GlProgramCache::Report(const std::string& message)
{
    // One message per cache object: a folder that cannot be written would otherwise log a line for
    // every program stored. Later messages are dropped even when their cause differs.
    if (_reported)
        return;
    _reported = true;
    Log::Write(LogPriority::Info, "[GlProgramCache] " + message);
}

} // namespace engine
