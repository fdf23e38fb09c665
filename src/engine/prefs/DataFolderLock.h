// Keeps a data folder to one running process: an exclusive advisory lock on a
// lock file in the folder, held for the life of the object and dropped by the
// system when the process ends, however it ends. Two processes on one folder
// would each read, add to and write the same entries and lose each other's
// changes. The lock file holds the owner's process id, for the message.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    struct Attempt;
    // Takes the lock without waiting.
    [[nodiscard]] static Attempt Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) noexcept : _fd(fd) {}
    int _fd = -1;
};

struct DataFolderLock::Attempt {
    std::optional<DataFolderLock> lock; // held when taken
    bool heldElsewhere = false;         // another process holds it
    std::string error;                  // why it was not taken: the folder and the holder's process id, or the system's reason
};

} // namespace engine
