// The preference store on disk: a protected read of a short value (budget:
// 5 us) beside the raw store read it is built on, and a durable protected write
// (budget: 100 us; it waits for one disk sync, so it measures the disk too).
// The data folder is a temp folder, or VANTARO_BENCH_DATA_DIR when set (for
// comparing disks, e.g. /dev/shm, which has no sync cost).
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/LocalData.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#include <memory>

namespace {

using App::Legacy::ExtendedPrefs;
using engine::PlayerPrefs;
using engine::SqlitePrefStore;

// A store with a realistic number of entries, opened for the whole run.
class BenchStore {
public:
    explicit BenchStore(SqlitePrefStore::Sync sync)
    {
        std::filesystem::path folder = _temp.Path();
        if (const char* dir = std::getenv("VANTARO_BENCH_DATA_DIR"))
            folder = std::filesystem::path(dir) / ("vantaro-bench-" + std::to_string(::getpid()));
        _folder = folder;
        PlayerPrefs::Open(folder, sync);
        for (int i = 0; i < 60; ++i)
            ExtendedPrefs::SetString("filler_" + std::to_string(i), std::string(40, 'f'));
        ExtendedPrefs::SetString("local_recent_goals", "01101");
        ExtendedPrefs::SetFloat("local_dragging_time_to_shoot", 0.8f);
    }
    ~BenchStore()
    {
        PlayerPrefs::Close();
        if (_folder != _temp.Path()) {
            std::error_code ec;
            std::filesystem::remove_all(_folder, ec);
        }
    }

private:
    testing_support::TempFolder _temp;
    std::filesystem::path _folder;
};

void ProtectedGetStringShort(benchmark::State& state)
{
    BenchStore store(SqlitePrefStore::Sync::Full);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtendedPrefs::GetString("local_recent_goals", "00000"));
}
BENCHMARK(ProtectedGetStringShort);

// What a drag reads every frame: a float field through its DataField.
void DataFieldGetFloat(benchmark::State& state)
{
    BenchStore store(SqlitePrefStore::Sync::Full);
    for (auto _ : state)
        benchmark::DoNotOptimize(App::LocalData::DraggingTimeToShoot().GetFloat());
}
BENCHMARK(DataFieldGetFloat);

void RawStoreGetString(benchmark::State& state)
{
    BenchStore store(SqlitePrefStore::Sync::Full);
    const std::string storageKey = ExtendedPrefs::GenKey("local_recent_goals");
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::TryGetString(storageKey));
}
BENCHMARK(RawStoreGetString);

void ProtectedSetStringDurable(benchmark::State& state)
{
    BenchStore store(SqlitePrefStore::Sync::Full);
    int n = 0;
    for (auto _ : state)
        ExtendedPrefs::SetString("local_last_league_id", (++n & 1) ? "gk_world_cup" : "rr_premier");
}
BENCHMARK(ProtectedSetStringDurable)->Unit(benchmark::kMicrosecond);

// The same write without the disk sync (survives a killed process, not a
// power cut): what the store itself costs.
void ProtectedSetStringNoSync(benchmark::State& state)
{
    BenchStore store(SqlitePrefStore::Sync::Normal);
    int n = 0;
    for (auto _ : state)
        ExtendedPrefs::SetString("local_last_league_id", (++n & 1) ? "gk_world_cup" : "rr_premier");
}
BENCHMARK(ProtectedSetStringNoSync)->Unit(benchmark::kMicrosecond);

// The floor under a durable write on this disk: one small write and its sync
// in the same folder, without SQLite.
void DiskSyncAlone(benchmark::State& state)
{
    testing_support::TempFolder temp;
    std::filesystem::path folder = temp.Path();
    if (const char* dir = std::getenv("VANTARO_BENCH_DATA_DIR"))
        folder = dir;
    const std::filesystem::path file = folder / ("vantaro-sync-" + std::to_string(::getpid()));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot open a file in the data folder");
        return;
    }
    const std::string page(4096, 'p');
    off_t offset = 0;
    for (auto _ : state) {
        // Appends, as a commit appends to the write-ahead log.
        if (::pwrite(fd, page.data(), page.size(), offset) != ssize_t(page.size()) || ::fdatasync(fd) != 0) {
            state.SkipWithError("write or sync failed");
            break;
        }
        offset = (offset + 4096) % (4096 * 256);
    }
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(DiskSyncAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
