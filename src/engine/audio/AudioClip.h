// A sound loaded from the assets ("Sounds/kick" -> assets/Sounds/kick.wav).
// The clip keeps its samples for the platform mixer; its length is known
// headless too. Clips are shared: loading the same path twice gives one clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<uint8_t> wavBytes, double lengthSeconds);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] double Length() const noexcept { return _length; }
    // The whole WAV file as shipped (the platform mixer decodes it); empty
    // once the device has decoded it into `platformData`.
    [[nodiscard]] const std::vector<uint8_t>& WavBytes() const noexcept { return _wav; }
    // The device keeps the decoded samples: the file's copy would be a second one.
    void ReleaseWavBytes() noexcept { std::vector<uint8_t>().swap(_wav); }
    // Platform data the device attaches on first play (decoded chunk).
    std::shared_ptr<void> platformData;

    // Loads and caches; logs and returns null when the file is missing or not a WAV.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Length of a PCM WAV file in seconds, or a negative value when it is not one.
    [[nodiscard]] static double WavLength(const std::vector<uint8_t>& bytes);

private:
    std::string _name;
    std::vector<uint8_t> _wav;
    double _length;
};

} // namespace engine
