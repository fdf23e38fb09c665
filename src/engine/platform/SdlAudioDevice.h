// The audio device of a windowed run: SDL's audio output, fed by a
// VoiceMixer on SDL's audio thread.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine::platform {

// Opens the system's audio output; logs and returns null when there is none.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenSdlAudioDevice();

} // namespace engine::platform
