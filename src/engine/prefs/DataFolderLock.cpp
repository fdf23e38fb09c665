// flock: the lock belongs to the open file, so it goes with the process
// (a killed game never leaves a stale lock behind) and a second open of the
// file, even in the same process, cannot take it.
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

std::string ReadHolder(int fd)
{
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

int OpenLockFile(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / DataFolderLock::FILE_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return fd;
}

} // namespace

DataFolderLock::Attempt DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    Attempt attempt;
    const int fd = OpenLockFile(folder, attempt.error);
    if (fd < 0)
        return attempt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            attempt.heldElsewhere = true;
            attempt.error = "the data folder " + folder.string() + " is in use by another running copy of the game" +
                            (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            attempt.error = "cannot lock " + (folder / FILE_NAME).string() + ": " + std::strerror(code);
        }
        ::close(fd);
        return attempt;
    }
    // The holder's id is only for the message of a second copy: the lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    attempt.lock = DataFolderLock(fd);
    return attempt;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd)
{
    other._fd = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept
{
    if (this != &other) {
        if (_fd >= 0)
            ::close(_fd);
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock()
{
    if (_fd >= 0)
        ::close(_fd);
}

} // namespace engine
