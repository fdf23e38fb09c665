#include "persistence/StoreStartup.h"

#include "base/Debug.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/AppSettings.h"
#include "persistence/StoreDamageNotice.h"

#include <optional>
#include <stdexcept>

namespace App {
namespace {

// Held until the process ends (or the store is opened again).
std::optional<engine::DataFolderLock>& HeldLock()
{
    static std::optional<engine::DataFolderLock> lock;
    return lock;
}

// Two copies of the game on one folder would each add to the coins they read
// and overwrite the other's: a second copy stops before it reads anything.
void LockDataFolder(const std::filesystem::path& folder)
{
    HeldLock().reset();
    engine::DataFolderLock::Attempt attempt = engine::DataFolderLock::Acquire(folder);
    if (attempt.lock) {
        HeldLock() = std::move(attempt.lock);
        return;
    }
    if (attempt.heldElsewhere) {
        Debug::LogError("[StoreStartup] [Open] " + attempt.error);
        throw std::runtime_error(attempt.error + "; close it first");
    }
    // A folder where no lock file can be made cannot hold a writable store either.
    Debug::LogWarning("[StoreStartup] [Open] " + attempt.error);
}

} // namespace

std::filesystem::path StoreStartup::Open(const std::string& dataDirOption)
{
    std::filesystem::path folder = dataDirOption.empty()
                                       ? engine::platform::UserDataFolder(ORGANISATION, APPLICATION)
                                       : std::filesystem::path(dataDirOption);
    if (folder.empty()) {
        Debug::LogError("[StoreStartup] [Open] No data folder; settings and progress of this run will not be kept");
        engine::PlayerPrefs::UseInMemory();
    } else {
        LockDataFolder(folder);
        if (engine::PlayerPrefs::Open(folder)) {
            Debug::Log("[StoreStartup] [Open] Data folder " + engine::PlayerPrefs::Folder().string());
            if (const auto* disk = dynamic_cast<const engine::SqlitePrefStore*>(&engine::PlayerPrefs::Store()))
                StoreDamageNotice::Note(*disk);
        } else
            folder.clear();
    }
    AppSettings::Install(AppSettings::Load(folder));
    return folder;
}

} // namespace App
