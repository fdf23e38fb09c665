// A child process writes in a loop and is killed with SIGKILL at random
// moments, many times over. After each kill the store must open without being
// taken for damaged, every entry must be one the child wrote in full (never a
// mix of two), and no write the child saw succeed may be missing.
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::SqlitePrefStore;
using testing_support::TempFolder;

constexpr int kKeys = 8;

std::string KeyName(int key)
{
    return "entry" + std::to_string(key);
}

// Values of varying length, some spanning several pages, so a torn write
// would show as a value that matches no generation.
std::string ValueFor(int key, int generation)
{
    const size_t length = static_cast<size_t>((key * 977 + generation * 131) % 9000);
    std::string value = std::to_string(generation) + ":";
    value.append(length, static_cast<char>('a' + (key + generation) % 26));
    value += ":" + std::to_string(key);
    return value;
}

// The generation a value claims, if the whole value is what that generation wrote.
int GenerationOf(int key, const std::string& value)
{
    const auto colon = value.find(':');
    if (colon == std::string::npos)
        return -1;
    int generation = -1;
    try {
        generation = std::stoi(value.substr(0, colon));
    } catch (...) {
        return -1;
    }
    return ValueFor(key, generation) == value ? generation : -1;
}

struct Ack {
    int32_t key;
    int32_t generation;
};

// The child: reopens the store (a kill may land in the middle of opening it),
// then rewrites every key again and again, reporting each write that returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int ackFd, int firstGeneration)
{
    auto store = SqlitePrefStore::Open(folder);
    if (!store)
        ::_exit(2);
    for (int generation = firstGeneration;; ++generation) {
        for (int key = 0; key < kKeys; ++key) {
            if (!store->SetString(KeyName(key), ValueFor(key, generation)))
                ::_exit(3);
            const Ack ack {key, generation};
            if (::write(ackFd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack))
                ::_exit(4);
        }
    }
}

TEST(PrefStoreKill, EveryEntryIsOldOrNewAfterARandomKill)
{
    TempFolder folder;
    testing_support::LogCapture log;
    std::mt19937 random(20201);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    std::array<int, kKeys> acked {};   // last generation the child saw written, per key
    int nextGeneration = 1;
    constexpr int kills = 60;
    int killedMidWrite = 0;

    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(folder.Path(), pipeFds[1], nextGeneration);
        }
        ::close(pipeFds[1]);
        ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

        // Drain acknowledgements while waiting, so the child never blocks on a full pipe.
        int maxGeneration = nextGeneration - 1;
        auto drain = [&] {
            Ack ack {};
            while (::read(pipeFds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
                acked[static_cast<size_t>(ack.key)] = ack.generation;
                maxGeneration = std::max(maxGeneration, ack.generation);
            }
        };
        const int delay = delayUs(random);
        for (int waited = 0; waited < delay; waited += 500) {
            ::usleep(500);
            drain();
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        drain();
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        auto store = SqlitePrefStore::Open(folder.Path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->MovedAsideFile().empty()) << "a killed writer was taken for a damaged file";
        for (int key = 0; key < kKeys; ++key) {
            const auto value = store->GetString(KeyName(key));
            const int last = acked[static_cast<size_t>(key)];
            if (!value) {
                ASSERT_EQ(last, 0) << KeyName(key) << " lost a write that had returned";
                continue;
            }
            const int generation = GenerationOf(key, *value);
            ASSERT_GE(generation, 1) << KeyName(key) << " is torn";
            // The acknowledged value, or the one being written when the kill came.
            ASSERT_GE(generation, last) << KeyName(key) << " lost a write that had returned";
            ASSERT_LE(generation, std::max(last, maxGeneration + 1)) << KeyName(key);
            if (generation > last) {
                ++killedMidWrite;
                acked[static_cast<size_t>(key)] = generation;
                maxGeneration = std::max(maxGeneration, generation);
            }
        }
        nextGeneration = maxGeneration + 1;
    }
    EXPECT_GT(nextGeneration, 10) << "the writer hardly wrote anything";
    EXPECT_FALSE(log.Contains(engine::LogPriority::Error, "")) << log.All();
    RecordProperty("writes_found_committed_before_their_ack", killedMidWrite);
}

} // namespace
