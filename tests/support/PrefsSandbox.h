// Gives a test its own empty in-memory preference store and puts back the
// store that was in use when it goes.
#pragma once

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

namespace testing_support {

class PrefsSandbox {
public:
    PrefsSandbox() : _previous(engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefStore>())) {}
    ~PrefsSandbox() { engine::PlayerPrefs::Use(std::move(_previous)); }
    PrefsSandbox(const PrefsSandbox&) = delete;
    PrefsSandbox& operator=(const PrefsSandbox&) = delete;

private:
    std::unique_ptr<engine::PrefStore> _previous;
};

} // namespace testing_support
