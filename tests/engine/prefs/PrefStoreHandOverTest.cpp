// Large entries handed to a store (SetStringMoved) and read back without a
// copy (ReadString), on the disk store and the memory store alike.
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::MemoryPrefStore;
using engine::PrefStore;
using engine::SqlitePrefStore;
using testing_support::TempFolder;

// Reads through the callback and checks its contract: called exactly once when the key is found,
// not at all when it is missing, and the return value agrees.
std::optional<std::string> Read(PrefStore& store, std::string_view key)
{
    std::optional<std::string> seen;
    int calls = 0;
    const bool found = store.ReadString(key, [&](std::string_view value) {
        // Copies the view while the callback runs, so nothing depends on the store's memory
        // afterwards.
        seen.emplace(value);
        ++calls;
    });
    EXPECT_EQ(found, seen.has_value());
    EXPECT_EQ(calls, found ? 1 : 0);
    return seen;
}

TEST(PrefStoreHandOver, MovedValuesReadBackWithoutACopyOnEveryStore)
{
    TempFolder folder;
    // 300000 letters running from A to Z and round again, so a cut or shifted value would not
    // compare equal.
    const std::string big = [] {
        std::string s;
        for (int i = 0; i < 300000; ++i)
            s += static_cast<char>('A' + i % 26);
        return s;
    }();
    // Factories rather than ready stores: each is opened only when its turn in the loop comes.
    const std::pair<const char*, std::function<std::unique_ptr<PrefStore>()>> stores[] = {
        {"memory", [] { return std::make_unique<MemoryPrefStore>(); }},
        {"disk", [&] { return SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal); }},
    };
    for (const auto& [what, open] : stores) {
        SCOPED_TRACE(what);
        // Destroyed at the end of each turn, so the disk store is closed before it is opened again
        // below.
        std::unique_ptr<PrefStore> store = open();
        ASSERT_TRUE(store);
        EXPECT_EQ(Read(*store, "save"), std::nullopt);

        // A copy is given away, because big is still needed for the comparisons and a moved-from
        // string must not be relied on.
        std::string handed = big;
        ASSERT_TRUE(store->SetStringMoved("save", std::move(handed)));
        EXPECT_EQ(Read(*store, "save"), big);
        EXPECT_EQ(store->GetString("save"), big);

        // A short value over a long one must leave no tail of the old behind.
        ASSERT_TRUE(store->SetStringMoved("save", std::string("small")));
        EXPECT_EQ(Read(*store, "save"), "small");
        // Puts the large value back by the copying call; this is the last write to "save", and the
        // one the reopened store must show.
        ASSERT_TRUE(store->SetString("save", big));
        ASSERT_TRUE(store->SetStringMoved("empty", std::string()));
        // An empty value counts as found, unlike the missing key after the deletion.
        EXPECT_EQ(Read(*store, "empty"), "");
        ASSERT_TRUE(store->DeleteKey("empty"));
        EXPECT_EQ(Read(*store, "empty"), std::nullopt);
    }
    // What the disk store was handed is on disk, not only in its memory.
    auto reopened = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Read(*reopened, "save"), big);
    // The deletion has to survive reopening too.
    EXPECT_EQ(Read(*reopened, "empty"), std::nullopt);
}

} // namespace
