#include "persistence/StoreStartup.h"

#include "engine/platform/UserDataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/AppSettings.h"
#include "shell/Debug.h"

namespace App {

std::filesystem::path StoreStartup::Open(const std::string& dataDirOption)
{
    std::filesystem::path folder = dataDirOption.empty()
                                       ? engine::platform::UserDataFolder(ORGANISATION, APPLICATION)
                                       : std::filesystem::path(dataDirOption);
    if (folder.empty()) {
        Debug::LogError("[StoreStartup] [Open] No data folder; settings and progress of this run will not be kept");
        engine::PlayerPrefs::UseInMemory();
    } else if (!engine::PlayerPrefs::Open(folder)) {
        folder.clear();
    } else {
        Debug::Log("[StoreStartup] [Open] Data folder " + engine::PlayerPrefs::Folder().string());
    }
    AppSettings::Install(AppSettings::Load(folder));
    return folder;
}

} // namespace App
