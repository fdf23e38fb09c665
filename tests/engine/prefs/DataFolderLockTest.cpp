// The data folder lock: one holder at a time, across processes and within
// one, released when its holder goes however it goes.
#include "engine/prefs/DataFolderLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

using engine::DataFolderLock;

TEST(DataFolderLock, OneHolderAtATimeUntilItGoes)
{
    testing_support::TempFolder folder;
    // The test never creates this folder, so Acquire has to make it before it can lock.
    const auto data = folder.Path() / "made-on-demand";
    {
        // The lock lives as long as this object, and the inner block ends its life before the last
        // check.
        DataFolderLock::Attempt held = DataFolderLock::Acquire(data);
        ASSERT_TRUE(held.lock) << held.error;
        // A second attempt in the same process must fail too. A lock owned by the process as a
        // whole, such as a POSIX record lock, would let it through.
        DataFolderLock::Attempt again = DataFolderLock::Acquire(data);
        EXPECT_FALSE(again.lock);
        EXPECT_TRUE(again.heldElsewhere);
        // The refusal names the holder's process id, which is our own here.
        EXPECT_NE(again.error.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << again.error;

        // Another process meets the same refusal.
        const pid_t child = ::fork();
        // The child reports through its exit code, and _exit keeps it from running destructors or
        // the rest of the tests in its copy of the process.
        if (child == 0)
            ::_exit(DataFolderLock::Acquire(data).heldElsewhere ? 0 : 1);
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_TRUE(DataFolderLock::Acquire(data).lock);
}

TEST(DataFolderLock, AHolderKilledLeavesNoStaleLock)
{
    testing_support::TempFolder folder;
    // The pipe tells the parent when the child has made its attempt; without it the parent could
    // get to the lock first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        auto held = DataFolderLock::Acquire(folder.Path());
        const char byte = held.lock ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    // The child is still paused with the lock in hand, so this attempt must be refused.
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path()).heldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now and SIGKILL let none of its destructors run, so the system
    // itself must have released the lock.
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path()).lock);
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
