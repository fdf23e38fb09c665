/*
 * Passes one word through the preferences from the opening of the store to the message: Note
 * writes it, Pending reads it without clearing it, and Forget deletes it.
 */
#include "persistence/StoreDamageNotice.h"

#include "base/Debug.h"
#include "persistence/ExtendedPrefs.h"

namespace App {
namespace {

constexpr const char* RESTORED = "restored";
constexpr const char* LOST = "lost";

} // namespace

void StoreDamageNotice::Note(const engine::SqlitePrefStore& store)
{
    if (store.MovedAsideFile().empty())
        return;
    // A single entry copied back is enough for "restored".
    const bool restored = store.Salvaged().restored > 0;
    if (!Legacy::ExtendedPrefs::SetString(KEY, restored ? RESTORED : LOST))
        Debug::LogWarning("[StoreDamageNotice] [Note] The player cannot be told the store was damaged");
}

StoreDamageNotice::Kind StoreDamageNotice::Pending()
{
    const std::string note = Legacy::ExtendedPrefs::GetString(KEY, "");
    if (note == RESTORED)
        return Kind::Restored;
    if (note == LOST)
        return Kind::Lost;
    // Deleting an unknown word keeps the warning from coming back on each later call.
    if (!note.empty()) {
        Debug::LogWarning("[StoreDamageNotice] [Pending] Unknown note '" + note + "'; it is dropped");
        Forget();
    }
    return Kind::None;
}

void StoreDamageNotice::Forget()
{
    Legacy::ExtendedPrefs::DeleteKey(KEY);
}

} // namespace App
