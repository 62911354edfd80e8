#include "platform/extras/record_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Two users of one store file, each with the table "people" open as "P".
class RecordStoreTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = (fs::temp_directory_path() /
                 ("qvkt_store_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
                    .string();
        fs::remove(path_);
        me = RecordStore::open(path_, "me");
        other = RecordStore::open(path_, "other");
        ASSERT_TRUE(me && other);
        ASSERT_TRUE(me->createTable("people", {"ID_", "NAME"}));
        ASSERT_TRUE(me->createTable("towns", {"ID_"}));
        for (auto* s : {me.get(), other.get()}) {
            ASSERT_TRUE(s->openTable("T", "towns"));
            ASSERT_TRUE(s->openTable("P", "people"));
        }
    }
    void TearDown() override {
        me.reset();
        other.reset();
        fs::remove(path_);
    }

    std::string path_;
    std::unique_ptr<RecordStore> me, other;
};

TEST_F(RecordStoreTest, WholeTableLockKeepsOtherUsersOutUntilReleased) {
    EXPECT_TRUE(me->lockTable("P"));
    EXPECT_TRUE(me->lockTable("P")) << "locking again is no change";
    EXPECT_FALSE(other->lockTable("P"));
    EXPECT_TRUE(other->lockTable("T")) << "a lock covers its own table only";
    EXPECT_FALSE(me->lockTable("T"));

    me->unlockAll();
    EXPECT_TRUE(other->lockTable("P"));
    EXPECT_FALSE(other->lockTable("nosuch"));
}

TEST_F(RecordStoreTest, RecordLocksAndTableLocksExcludeEachOther) {
    ASSERT_TRUE(me->append("P", {{"ID_", "1"}}));
    ASSERT_TRUE(me->lockRecord("P"));
    EXPECT_FALSE(other->lockTable("P")) << "another user's record lock blocks the whole table";
    ASSERT_TRUE(other->goBottom("P"));
    EXPECT_FALSE(other->lockRecord("P"));

    me->unlockAll(); // record locks go too
    EXPECT_TRUE(other->lockTable("P"));
    EXPECT_FALSE(me->lockRecord("P"));
}

TEST_F(RecordStoreTest, ClosingTheStoreReleasesItsLocks) {
    ASSERT_TRUE(other->lockTable("P"));
    other.reset();
    EXPECT_TRUE(me->lockTable("P"));
}

TEST_F(RecordStoreTest, GoBottomFollowsOrderAndDeletedSetting) {
    ASSERT_TRUE(me->append("P", {{"ID_", "000007"}, {"NAME", "b"}}));
    ASSERT_TRUE(me->append("P", {{"ID_", "000009"}, {"NAME", "c"}}));
    ASSERT_TRUE(me->append("P", {{"ID_", "000003"}, {"NAME", "a"}}));
    ASSERT_TRUE(me->markDeleted("P"));

    me->setHideDeleted(false);
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "NAME"), "a") << "natural order, deleted record shown";
    me->setHideDeleted(true);
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "NAME"), "c");

    ASSERT_TRUE(me->setOrder("P", "NAME"));
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "ID_"), "000009");
    ASSERT_TRUE(me->setOrder("P", "ID_"));
    me->setHideDeleted(false);
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "ID_"), "000009");
}

TEST_F(RecordStoreTest, EmptyTableIsAtItsEndWithBlankFields) {
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "ID_"), "");
    EXPECT_FALSE(me->lockRecord("P")) << "no current record";
}

TEST_F(RecordStoreTest, UnknownNamesAreNeverTakenAsValues) {
    ASSERT_TRUE(me->append("P", {{"ID_", "5"}}));
    EXPECT_EQ(me->field("P", "NOSUCH"), std::nullopt) << "a quoted unknown name is no string literal";
    EXPECT_EQ(me->field("P", "qvkt_deleted"), std::nullopt);
    EXPECT_EQ(me->field("Q", "ID_"), std::nullopt);
    EXPECT_FALSE(me->goBottom("Q"));
    ASSERT_TRUE(me->setOrder("P", "NOSUCH"));
    EXPECT_FALSE(me->goBottom("P"));
}

TEST_F(RecordStoreTest, NamesWithQuotesAndSqlStayNames) {
    const std::string evil = "x\"; DROP TABLE people; --";
    ASSERT_TRUE(me->createTable(evil, {"ID_", evil}));
    ASSERT_TRUE(me->openTable(evil, evil));
    ASSERT_TRUE(me->append(evil, {{evil, "v'; DELETE FROM people; --"}}));
    ASSERT_TRUE(me->goBottom(evil));
    EXPECT_EQ(me->field(evil, evil), "v'; DELETE FROM people; --");
    EXPECT_TRUE(me->lockTable(evil));
    EXPECT_TRUE(me->openTable("P2", "people")) << "the other table is still there";
}

TEST_F(RecordStoreTest, SelectionIsKeptByAliasedOperations) {
    ASSERT_TRUE(me->select("T"));
    me->lockTable("P");
    me->goBottom("P");
    me->field("P", "ID_");
    EXPECT_EQ(me->selected(), "T");
    EXPECT_FALSE(me->select("nosuch"));
    EXPECT_EQ(me->selected(), "T");
    EXPECT_FALSE(me->openTable("X", "nosuch"));
}

TEST(RecordStoreOpen, UnopenableFileGivesNothing) {
    EXPECT_EQ(RecordStore::open("/nonexistent-folder/x/store.db", "me"), nullptr);
}

} // namespace
} // namespace platform
