/*
 * Turns a PCM WAV file from the assets into a shared clip and works out its length from the chunk
 * headers, without decoding a sample. Load asks its cache first, then reads the file and lets
 * WavLength both measure and vet the bytes before a clip is made. The cache holds weak references,
 * so a clip lives as long as someone uses it and is read from the file again after that.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <cstring>
#include <map>

namespace engine {
namespace {

// Puts the bytes together lowest first, as WAV stores them, whatever the machine's own byte order.
// The caller makes sure that `at + 3` is inside the buffer.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t ReadU16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<uint8_t> wavBytes, double lengthSeconds)
    : _name(std::move(name)), _wav(std::move(wavBytes)), _length(lengthSeconds)
{
}

// Walks the chunks until "data" and divides its size by the byte rate from "fmt ", which must come
// before it: 352800 bytes at 176400 bytes a second give 2 seconds.
double AudioClip::WavLength(const std::vector<uint8_t>& b)
{
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return -1.0;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = ReadU32(b, at + 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= b.size()) {
            if (ReadU16(b, body) != 1) // PCM only
                return -1.0;
            byteRate = ReadU32(b, body + 8);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (byteRate == 0)
                return -1.0;
            // A file cut short, or one whose header claims too much, is measured by the bytes that
            // are really there.
            const size_t available = b.size() - body;
            return static_cast<double>(std::min<size_t>(size, available)) / byteRate;
        }
        // Compared by subtraction, which can't wrap: the loop condition already ensures that
        // `body` is at most the file's size.
        if (size > b.size() - body)
            return -1.0;
        // Chunks start at even offsets, so an odd size has a padding byte after it: a chunk of 5
        // bytes is stepped over as 6.
        at = body + size + (size & 1u);
    }
    return -1.0;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath)
{
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end())
        if (auto clip = it->second.lock())
            return clip;

    auto file = Resources::Find(resourcePath, ".wav");
    if (!file) {
        Log::Write(LogPriority::Error, "[AudioClip] [Load] no sound at '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    // A failed read becomes an empty buffer, which WavLength refuses, so it ends in the error
    // below.
    std::vector<uint8_t> bytes = Resources::ReadBytes(*file).value_or(std::vector<uint8_t>{});
    const double length = WavLength(bytes);
    if (length < 0.0) {
        Log::Write(LogPriority::Error, "[AudioClip] [Load] '" + file->string() + "' is not a PCM WAV file");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::string(resourcePath), std::move(bytes), length);
    // Reached on success only: a path that failed is looked up, and logged, again on the next
    // call. An expired entry is overwritten here.
    cache[std::string(resourcePath)] = clip;
    return clip;
}

} // namespace engine
