/*
 * Checks what PreferenceStore promises whatever backend is below it: typed reads with defaults,
 * one write for many changes, refusal of bad input, and retry after a failed write. Setters change
 * only the values in memory and mark the store dirty; FlushIfDirty or Save passes the whole map to
 * the backend. Small backends that keep the map in memory, refuse writes or write to an outside
 * map make each step visible. The last test covers the process-wide default store.
 */
#include "engine/storage/PreferenceStore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/storage/MemoryPreferenceBackend.hpp"

namespace eng {
namespace {

struct StoreFixture : testing::Test {
    MemoryPreferenceBackend* backend = nullptr;
    std::unique_ptr<PreferenceStore> store;
    void SetUp() override { Reopen(); }
    // Starts a new store on the given values. The map is taken by value, so
    // Reopen(backend->stored()) has its copy before the old store and its backend are destroyed.
    // backend is set before the move because b is null afterwards.
    void Reopen(PreferenceMap stored = {}) {
        auto b = std::make_unique<MemoryPreferenceBackend>(std::move(stored));
        backend = b.get();
        store = std::make_unique<PreferenceStore>(std::move(b));
    }
};

TEST_F(StoreFixture, ThreeTypesRoundTripAndMissingKeysReadDefaults) {
    store->SetInt("UserData_Coin", 250);
    store->SetFloat("EffectVolume", 0.25f);
    store->SetString("LastNickName", "푸른 매");
    EXPECT_EQ(store->GetInt("UserData_Coin"), 250);
    EXPECT_EQ(store->GetFloat("EffectVolume", 1), 0.25f);
    EXPECT_EQ(store->GetString("LastNickName"), "푸른 매");

    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 1), 1.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "x"), "x");
    EXPECT_FALSE(store->HasKey("missing"));

    store->FlushIfDirty();
    Reopen(backend->stored());
    EXPECT_EQ(store->GetInt("UserData_Coin"), 250);
    EXPECT_EQ(store->GetFloat("EffectVolume"), 0.25f);
    EXPECT_EQ(store->GetString("LastNickName"), "푸른 매");

    store->DeleteKey("UserData_Coin");
    EXPECT_FALSE(store->HasKey("UserData_Coin"));
    EXPECT_TRUE(store->HasKey("EffectVolume"));
    store->DeleteAll();
    EXPECT_EQ(store->size(), 0u);
}

// A type mismatch is treated like a missing key, even where a conversion looks possible: the
// string "7" does not read as the int 7. HasKey still reports the key.
TEST_F(StoreFixture, AValueOfAnotherTypeReadsAsTheCallersDefault) {
    store->SetInt("i", 3);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "7");
    EXPECT_EQ(store->GetFloat("i", -1), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1), -1.0f);
    EXPECT_TRUE(store->HasKey("s"));

    // A later write of another type replaces the value and its type.
    store->SetFloat("i", 0.5f);
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetFloat("i"), 0.5f);
}

TEST_F(StoreFixture, ManyWritesInAFrameGiveOneBackendWrite) {
    for (int i = 0; i < 100; ++i) {
        store->SetInt("User_TotalScore", i);
        store->SetFloat("User_FreeCoinTimer", float(i));
    }
    EXPECT_EQ(backend->writeCount(), 0) << "writes must wait for the end of the frame";
    store->FlushIfDirty();
    EXPECT_EQ(backend->writeCount(), 1);
    // Only the last of the hundred values, 99, reaches the backend.
    EXPECT_EQ(backend->stored().at("User_TotalScore").i, 99);

    store->FlushIfDirty();
    EXPECT_EQ(backend->writeCount(), 1) << "a frame without changes writes nothing";

    // 99 is already stored, so this leaves the store unchanged. The empty string below is a
    // change, because the key did not exist.
    store->SetInt("User_TotalScore", 99);
    store->SetString("s", "");
    store->FlushIfDirty();
    EXPECT_EQ(backend->writeCount(), 2) << "only the new key is a change";
    store->SetString("s", "");
    store->FlushIfDirty();
    EXPECT_EQ(backend->writeCount(), 2) << "rewriting a value unchanged is not a change";

    store->DeleteKey("nothing");
    store->FlushIfDirty();
    EXPECT_EQ(backend->writeCount(), 2);

    store->Save();
    EXPECT_EQ(backend->writeCount(), 3) << "Save writes even when nothing changed";
}

TEST_F(StoreFixture, OversizedOrInvalidInputIsRefusedAndLeavesTheStoreAsItWas) {
    store->SetString("name", "kept");
    store->FlushIfDirty();
    // One byte over each limit; the exact sizes are accepted at the end of the test.
    const std::string longKey(PreferenceStore::kMaxKeyBytes + 1, 'k');
    const std::string longText(PreferenceStore::kMaxStringBytes + 1, 't');
    store->SetInt(longKey, 1);
    store->SetInt("", 1);
    // C3 starts a two-byte sequence that never gets its second byte, so the key is not valid
    // UTF-8.
    store->SetInt("bad\xC3", 1);
    store->SetString("name", longText);
    store->SetString("name", "\xFF\xFE");
    store->SetString("name", "\xED\xA0\x80"); // an encoded surrogate half
    store->SetFloat("f", NAN);
    store->SetFloat("f", INFINITY);
    EXPECT_FALSE(store->HasKey(longKey));
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_FALSE(store->HasKey("f"));
    EXPECT_EQ(store->GetString("name"), "kept");
    // Refused input must not mark the store dirty, or the next flush would write for nothing.
    EXPECT_FALSE(store->dirty());

    const std::string exact(PreferenceStore::kMaxKeyBytes, 'k');
    store->SetString(exact, std::string(PreferenceStore::kMaxStringBytes, 't'));
    EXPECT_TRUE(store->HasKey(exact));
}

// Refuses each write while fail is set and counts the attempts, so the test can tell a skipped
// flush from a failed one.
struct FailingBackend : PreferenceBackend {
    bool fail = true;
    int attempts = 0;
    bool Load(PreferenceMap&) override { return false; }
    bool Write(const PreferenceMap&) override {
        ++attempts;
        return !fail;
    }
};

TEST(PreferenceStoreFailure, AFailedWriteKeepsTheChangesAndIsRetriedLater) {
    auto owned = std::make_unique<FailingBackend>();
    // Taken before the move; the store owns the backend, and the pointer stays good while the
    // store lives.
    FailingBackend* b = owned.get();
    PreferenceStore store(std::move(owned));
    store.SetInt("a", 1);
    store.FlushIfDirty();
    EXPECT_EQ(b->attempts, 1);
    EXPECT_TRUE(store.dirty());
    // After a failure the next kRetryInterval flushes are skipped without a write. The one after
    // them tries again, which is why the flush below makes the second attempt.
    for (int i = 0; i < PreferenceStore::kRetryInterval; ++i) store.FlushIfDirty();
    EXPECT_EQ(b->attempts, 1) << "no write attempt every frame while the disk refuses";
    b->fail = false;
    store.FlushIfDirty();
    EXPECT_EQ(b->attempts, 2);
    EXPECT_FALSE(store.dirty());
}

// Writes into a map that outlives the backend, so a test can look after the store is gone.
struct OutsideBackend : PreferenceBackend {
    PreferenceMap* target;
    explicit OutsideBackend(PreferenceMap* t) : target(t) {}
    // The values count although the result is false: the last test reads First back through this
    // Load.
    bool Load(PreferenceMap& out) override {
        out = *target;
        return false;
    }
    bool Write(const PreferenceMap& values) override {
        *target = values;
        return true;
    }
};

TEST(PreferenceStoreDefault, ReplacingTheDefaultFlushesTheOldOne) {
    PreferenceMap disk;
    PreferenceStore::SetDefault(std::make_unique<OutsideBackend>(&disk));
    PreferenceStore::Default().SetInt("First", 1);
    // Replacing the default flushes its pending change first. A null backend then gives a store
    // that keeps its values in memory only.
    PreferenceStore::SetDefault(nullptr);
    ASSERT_EQ(disk.count("First"), 1u) << "the pending write reached the old backend";
    EXPECT_FALSE(PreferenceStore::Default().HasKey("First")) << "the new default is a fresh memory store";
    PreferenceStore::SetDefault(std::make_unique<OutsideBackend>(&disk));
    EXPECT_EQ(PreferenceStore::Default().GetInt("First"), 1);
    // The default store outlives this test while disk does not, so the backend pointing at disk
    // must be replaced before the function returns.
    PreferenceStore::SetDefault(nullptr);
}

} // namespace
} // namespace eng
