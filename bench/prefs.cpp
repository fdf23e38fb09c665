// The preference store on disk: a protected read of a short value (budget:
// 5 us) beside the raw store read it is built on, and a durable protected write
// (it waits for one disk sync, so it is measured against one bare sync of the
// same disk in the same loop: budget 1.2 times that).
// The data folder is a temp folder, or VANTARO_BENCH_DATA_DIR when set (for
// comparing disks, e.g. /dev/shm, which has no sync cost).
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/LocalData.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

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

// One 4 KiB write and its fdatasync into a file of `pages` pages in `folder`,
// already written once, as the store's log is in use.
class DiskSyncFloor {
public:
    explicit DiskSyncFloor(const std::filesystem::path& folder, int pages = 256)
        : _file(folder / ("vantaro-sync-" + std::to_string(::getpid()))), _pages(pages), _page(4096, 'p')
    {
        _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (int i = 0; _fd >= 0 && i < _pages; ++i)
            if (::pwrite(_fd, _page.data(), _page.size(), off_t(i) * 4096) != ssize_t(_page.size())) break;
        if (_fd >= 0) ::fdatasync(_fd);
    }
    ~DiskSyncFloor()
    {
        if (_fd >= 0) ::close(_fd);
        std::error_code ec;
        std::filesystem::remove(_file, ec);
    }
    [[nodiscard]] bool IsOpen() const noexcept { return _fd >= 0; }
    bool Sync()
    {
        const bool ok = ::pwrite(_fd, _page.data(), _page.size(), _offset) == ssize_t(_page.size()) && ::fdatasync(_fd) == 0;
        _offset = (_offset + 4096) % (off_t(4096) * _pages);
        return ok;
    }

private:
    std::filesystem::path _file;
    int _pages;
    std::string _page;
    int _fd = -1;
    off_t _offset = 0;
};

double MedianOf(std::vector<double>& values)
{
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The durable write against its floor, measured in turns in one loop so both
// see the same disk at the same moment: SetString with synchronous=FULL on a
// store in use (opened again after earlier writes, as at a later start, so
// its log is already as long as a session needs) and one 4 KiB write with
// fdatasync in the same folder. Medians of each; the ratio is the budget's.
void DurableWriteAgainstDiskSync(benchmark::State& state)
{
    testing_support::TempFolder temp;
    std::filesystem::path folder = temp.Path();
    if (const char* dir = std::getenv("VANTARO_BENCH_DATA_DIR"))
        folder = std::filesystem::path(dir) / ("vantaro-bench-" + std::to_string(::getpid()));
    PlayerPrefs::Open(folder, SqlitePrefStore::Sync::Full);
    for (int i = 0; i < 60; ++i)
        ExtendedPrefs::SetString("filler_" + std::to_string(i), std::string(40, 'f'));
    for (int i = 0; i < 600; ++i)
        ExtendedPrefs::SetString("local_last_league_id", (i & 1) ? "gk_world_cup" : "rr_premier");
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder, SqlitePrefStore::Sync::Full);
    DiskSyncFloor floor(folder);
    if (!floor.IsOpen()) {
        state.SkipWithError("cannot open a file in the data folder");
        return;
    }
    std::vector<double> writes, syncs;
    int n = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Each goes first in every other turn.
        const bool writeFirst = (n & 1) == 0;
        for (int part = 0; part < 2; ++part) {
            const auto t0 = Clock::now();
            if ((part == 0) == writeFirst) {
                ExtendedPrefs::SetString("local_last_league_id", (++n & 1) ? "gk_world_cup" : "rr_premier");
                writes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            } else {
                if (!floor.Sync()) {
                    state.SkipWithError("write or sync failed");
                    break;
                }
                syncs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
        }
    }
    PlayerPrefs::Close();
    if (folder != temp.Path()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    const double write = MedianOf(writes), sync = MedianOf(syncs);
    state.counters["durable_write_us"] = write;
    state.counters["disk_sync_us"] = sync;
    state.counters["ratio"] = sync > 0.0 ? write / sync : 0.0;
}
BENCHMARK(DurableWriteAgainstDiskSync)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
