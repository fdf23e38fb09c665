/*
 * Sends preference calls to one process-wide store behind a single owning pointer, which opening,
 * swapping and closing replace. Store() fills an empty pointer with a memory store. Nested batches
 * share a depth counter, so the store sees one begin and one commit, and must stay the same
 * between them.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

namespace {

std::unique_ptr<PrefStore>& Current()
{
    static std::unique_ptr<PrefStore> store;
    return store;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& folder, SqlitePrefStore::Sync sync)
{
    // The old store goes first: a disk store's destructor tries to flush held-back writes and
    // closes its file before that file may be reopened.
    Close();
    if (auto store = SqlitePrefStore::Open(folder, sync)) {
        Current() = std::move(store);
        return true;
    }
    Log::Write(LogPriority::Error, "[PlayerPrefs] [Open] No store in " + folder.string() +
                                       "; settings and progress of this run will not be kept");
    Current() = std::make_unique<MemoryPrefStore>();
    return false;
}

void PlayerPrefs::UseInMemory()
{
    Use(std::make_unique<MemoryPrefStore>());
}

std::unique_ptr<PrefStore> PlayerPrefs::Use(std::unique_ptr<PrefStore> store)
{
    std::unique_ptr<PrefStore> previous = std::move(Current());
    Current() = std::move(store);
    return previous;
}

void PlayerPrefs::Close()
{
    Current().reset();
}

PrefStore& PlayerPrefs::Store()
{
    std::unique_ptr<PrefStore>& store = Current();
    if (!store)
        store = std::make_unique<MemoryPrefStore>();
    return *store;
}

std::filesystem::path PlayerPrefs::Folder()
{
    // Asks Current(), not Store(), so that a query creates no memory store.
    if (const auto* disk = dynamic_cast<const SqlitePrefStore*>(Current().get()))
        return disk->File().parent_path();
    return {};
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    if (auto value = Store().GetString(key))
        return *std::move(value);
    return std::string(defaultValue);
}

namespace {
int gBatchDepth = 0;
}

PlayerPrefs::Batch::Batch()
{
    if (gBatchDepth++ == 0)
        Store().BeginBatch();
}

PlayerPrefs::Batch::~Batch()
{
    Commit();
}

bool PlayerPrefs::Batch::Commit()
{
    // The destructor after an explicit Commit stops here, so each batch lowers the depth once.
    if (!_open)
        return _saved;
    _open = false;
    // For two nested batches the depth falls from 2 to 1, then 0: only the outer one saves.
    if (--gBatchDepth == 0)
        _saved = Store().CommitBatch();
    return _saved;
}

} // namespace engine
