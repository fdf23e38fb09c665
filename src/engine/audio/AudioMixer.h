// Named groups of sounds (music, effects) whose volume is an exposed
// parameter in decibels ("musicVol", "sfxVol"). Changing a parameter changes
// the gain of every playing source routed to that group at once, without
// restarting it. Shared by the sources that route to it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;

class AudioMixer {
public:
    // A group whose volume is read from `exposedParameter` (0 dB at first).
    void AddGroup(std::string group, std::string exposedParameter);
    // False when no group exposes the parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    [[nodiscard]] bool GetFloat(std::string_view parameter, float& decibels) const;
    // Linear gain of a group (1 for an unknown group).
    [[nodiscard]] float GroupGain(std::string_view group) const;

    [[nodiscard]] static float DecibelsToGain(float decibels) noexcept;

private:
    friend class AudioSource;
    void Attach(AudioSource* source);
    void Detach(AudioSource* source);

    struct Group {
        std::string parameter;
        float decibels = 0.f;
    };
    std::map<std::string, Group, std::less<>> _groups;
    std::vector<AudioSource*> _sources;
};

} // namespace engine
