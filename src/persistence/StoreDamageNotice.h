// A store found damaged at start-up is moved aside and every entry that
// still reads is copied into a fresh one. The player is told once whether
// progress came back. The note waits in the store until the message has
// been shown, so a game stopped before then tells it on the next start.
#pragma once

#include "engine/prefs/SqlitePrefStore.h"

namespace App {

class StoreDamageNotice {
public:
    StoreDamageNotice() = delete;

    enum class Kind {
        None,     // nothing to tell
        Restored, // the store was damaged; what still read was kept
        Lost,     // the store was damaged; nothing of it could be read
    };

    static constexpr const char* KEY = "local_store_damage_notice";

    // Notes what opening `store` found; nothing for a store that opened sound.
    static void Note(const engine::SqlitePrefStore& store);
    [[nodiscard]] static Kind Pending();
    // Called once the message is on screen.
    static void Forget();
};

} // namespace App
