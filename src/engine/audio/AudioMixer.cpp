/*
 * Ties each group to an exposed parameter with a level in decibels, and passes changes on to the
 * attached sources. SetFloat stores the level first and then calls ApplyGain on the sources, which
 * read it back through GroupGain. Sources are held as plain pointers, so each must detach before
 * it dies.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::AddGroup(std::string group, std::string exposedParameter)
{
    // Adding a group again replaces its parameter and puts it back to 0 dB; playing sources don't
    // hear of it until their gain is next applied.
    _groups[std::move(group)] = Group{std::move(exposedParameter), 0.f};
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    // The search doesn't stop at the first match, since several groups may share one parameter.
    bool found = false;
    for (auto& [name, group] : _groups) {
        if (group.parameter == parameter) {
            group.decibels = decibels;
            found = true;
        }
    }
    if (found)
        for (AudioSource* s : _sources)
            s->ApplyGain();
    return found;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const
{
    for (const auto& [name, group] : _groups)
        if (group.parameter == parameter) {
            decibels = group.decibels;
            return true;
        }
    return false;
}

float AudioMixer::GroupGain(std::string_view group) const
{
    auto it = _groups.find(group);
    return it == _groups.end() ? 1.f : DecibelsToGain(it->second.decibels);
}

// Each 20 dB is a factor of ten in amplitude: 0 gives 1, -20 gives 0.1 and +20 gives 10.
float AudioMixer::DecibelsToGain(float decibels) noexcept
{
    // -80 dB is the mixer's floor: silent.
    return decibels <= -80.f ? 0.f : std::pow(10.f, decibels / 20.f);
}

void AudioMixer::Attach(AudioSource* source)
{
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end())
        _sources.push_back(source);
}

void AudioMixer::Detach(AudioSource* source) { std::erase(_sources, source); }

} // namespace engine
