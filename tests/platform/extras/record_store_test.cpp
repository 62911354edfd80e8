/*
 * Tests RecordStore, a store of tables in one file, seen by several users. Each test works on a
 * store file in a folder of its own, named after the process and the test, and removes the folder
 * at the end. The fixture opens two store objects on one file, each with the tables opened under
 * the aliases P and T, so locks taken through one can be checked from the other. The tests cover
 * table and record locks and how they end, whether by unlocking, by closing the store, or by the
 * end of a holding process, as well as ordering, deleted records, unknown names, and names that
 * hold quotes or SQL text.
 */
#include "platform/extras/record_store.h"

#include "platform/gui/error_guard.h"
#include "platform/gui/standard_box.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A store file in a fresh folder of its own, which also takes its lock files.
std::string storePath() {
    // The process id and test name keep concurrent runs and different tests apart; remove_all
    // first clears anything left there by an earlier run.
    const fs::path dir = fs::temp_directory_path() /
                         ("qvkt_store_" + std::to_string(::getpid()) + "_" +
                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directory(dir);
    return (dir / "store.db").string();
}

// Removes the whole folder, lock files included, not only the store file.
void removeStore(const std::string& path) { fs::remove_all(fs::path(path).parent_path()); }

// Two users of one store file, each with the table "people" open as "P".
class RecordStoreTest : public testing::Test {
protected:
    // Only me creates the tables; other simply opens them from the shared file.
    void SetUp() override {
        path_ = storePath();
        me = RecordStore::open(path_);
        other = RecordStore::open(path_);
        ASSERT_TRUE(me && other);
        ASSERT_TRUE(me->createTable("people", {"ID_", "NAME"}));
        ASSERT_TRUE(me->createTable("towns", {"ID_"}));
        for (auto* s : {me.get(), other.get()}) {
            ASSERT_TRUE(s->openTable("T", "towns"));
            ASSERT_TRUE(s->openTable("P", "people"));
        }
    }
    // Both stores are closed, releasing their locks, before their folder is removed.
    void TearDown() override {
        me.reset();
        other.reset();
        removeStore(path_);
    }

    std::string path_;
    std::unique_ptr<RecordStore> me, other;
};

TEST_F(RecordStoreTest, WholeTableLockKeepsOtherUsersOutUntilReleased) {
    // A second lock on a table already held by the same store succeeds; a lock by another user
    // fails, and so does a lock on an alias that is not open.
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
    // lockRecord works on the current record, so a record is appended first; other needs goBottom
    // to make a record current for itself.
    ASSERT_TRUE(me->append("P", {{"ID_", "1"}}));
    ASSERT_TRUE(me->lockRecord("P"));
    EXPECT_FALSE(other->lockTable("P")) << "another user's record lock blocks the whole table";
    ASSERT_TRUE(other->goBottom("P"));
    EXPECT_FALSE(other->lockRecord("P"));

    me->unlockAll(); // record locks go too
    EXPECT_TRUE(other->lockTable("P"));
    // A table lock held by another user blocks record locks too.
    EXPECT_FALSE(me->lockRecord("P"));
}

TEST_F(RecordStoreTest, ClosingTheStoreReleasesItsLocks) {
    ASSERT_TRUE(other->lockTable("P"));
    other.reset();
    EXPECT_TRUE(me->lockTable("P"));
}

TEST_F(RecordStoreTest, EveryStoreObjectIsAUserOfItsOwn) {
    // Two programs of one process on one store: neither shares the other's locks.
    auto third = RecordStore::open(path_);
    // The third store, on the same file in the same process, counts as a user of its own.
    ASSERT_TRUE(third && third->openTable("P", "people"));
    ASSERT_TRUE(me->append("P", {{"ID_", "1"}}));
    ASSERT_TRUE(third->goBottom("P"));

    ASSERT_TRUE(me->lockTable("P"));
    EXPECT_FALSE(third->lockTable("P"));
    EXPECT_FALSE(third->lockRecord("P"));
    me->unlockAll();
    ASSERT_TRUE(third->lockRecord("P"));
    // Its record lock blocks me from locking the table until third is closed.
    EXPECT_FALSE(me->lockTable("P"));
    third.reset();
    EXPECT_TRUE(me->lockTable("P"));
}

// A holder in a second process locks "people" and, once told to, ends
// without closing its store.
enum class Ending { Killed, Exit, RuntimeErrorPath };

// A child process creates, opens and locks people, then ends in one of three ways without closing
// its store; the parent checks the lock is held while the child runs and gone once it has ended.
TEST(RecordStoreHolder, ALockEndsWithItsHolderHoweverTheHolderEnds) {
    const std::string path = storePath();
    struct Row {
        const char* name;
        Ending ending;
    };
    for (const Row& r : {Row{"SIGKILL", Ending::Killed}, Row{"_exit", Ending::Exit},
                         Row{"the run-time error path", Ending::RuntimeErrorPath}}) {
        SCOPED_TRACE(r.name);
        // locked carries one byte from the child saying whether it got the lock; go carries the
        // parent's word to end.
        int locked[2], go[2];
        ASSERT_EQ(::pipe(locked), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            auto store = RecordStore::open(path);
            // The table already exists from the previous row on the later rows, so createTable
            // must succeed there too for the child to send '1'.
            const char held = store && store->createTable("people", {"ID_"}) &&
                                      store->openTable("P", "people") && store->lockTable("P")
                                  ? '1'
                                  : '0';
            char c;
            // _exit is used in the child so the test framework's exit handlers do not run twice; a
            // failed pipe read or write gives code 3.
            if (::write(locked[1], &held, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(3);
            if (r.ending == Ending::Exit) ::_exit(0);
            // The program's own end after a run-time error: the box (here
            // answered at once), then _Exit(0).
            platform::setErrorLog(false);
            // Without the log and with an empty box hook, nothing waits for input, and the error
            // path goes straight to ending with code 0.
            platform::setStandardBoxHook(
                [](platform::BoxIcon, const std::string&, const std::string&) {});
            platform::guarded([] { throw std::runtime_error("fault"); }, "test");
            ::_exit(4);  // not reached
        }
        char held = 0;
        ASSERT_EQ(::read(locked[0], &held, 1), 1);
        ASSERT_EQ(held, '1');

        auto me = RecordStore::open(path);
        ASSERT_TRUE(me && me->openTable("P", "people"));
        EXPECT_FALSE(me->lockTable("P")) << "held while its holder runs";
        // The killed child is never told to go; it is still waiting on the read when the signal
        // arrives.
        if (r.ending == Ending::Killed) ::kill(holder, SIGKILL);
        else ASSERT_EQ(::write(go[1], "g", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        if (r.ending == Ending::Killed) EXPECT_TRUE(WIFSIGNALED(status));
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(me->lockTable("P")) << "gone with its holder";
        // Each row closes its four pipe ends, so the next fork starts from new pipes.
        for (int fd : {locked[0], locked[1], go[0], go[1]}) ::close(fd);
    }
    removeStore(path);
}

TEST_F(RecordStoreTest, GoBottomFollowsOrderAndDeletedSetting) {
    ASSERT_TRUE(me->append("P", {{"ID_", "000007"}, {"NAME", "b"}}));
    ASSERT_TRUE(me->append("P", {{"ID_", "000009"}, {"NAME", "c"}}));
    ASSERT_TRUE(me->append("P", {{"ID_", "000003"}, {"NAME", "a"}}));
    // markDeleted marks the current record, the last one appended, with ID_ 000003 and NAME a.
    ASSERT_TRUE(me->markDeleted("P"));

    // With deleted records shown, the bottom in natural order is the last appended; once hidden,
    // it is c.
    me->setHideDeleted(false);
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "NAME"), "a") << "natural order, deleted record shown";
    me->setHideDeleted(true);
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "NAME"), "c");

    // Ordered by NAME, a, b and c put c last, whose ID_ is 000009.
    ASSERT_TRUE(me->setOrder("P", "NAME"));
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "ID_"), "000009");
    // Ordered by ID_, the deleted 000003 comes first, so showing it does not change the bottom.
    ASSERT_TRUE(me->setOrder("P", "ID_"));
    me->setHideDeleted(false);
    ASSERT_TRUE(me->goBottom("P"));
    EXPECT_EQ(me->field("P", "ID_"), "000009");
}

TEST_F(RecordStoreTest, EmptyTableIsAtItsEndWithBlankFields) {
    ASSERT_TRUE(me->goBottom("P"));
    // On an empty table a known field reads as an empty string rather than nullopt.
    EXPECT_EQ(me->field("P", "ID_"), "");
    EXPECT_FALSE(me->lockRecord("P")) << "no current record";
}

TEST_F(RecordStoreTest, UnknownNamesAreNeverTakenAsValues) {
    ASSERT_TRUE(me->append("P", {{"ID_", "5"}}));
    // The unknown field, the internal column and the unknown alias each give nullopt rather than a
    // value.
    EXPECT_EQ(me->field("P", "NOSUCH"), std::nullopt) << "a quoted unknown name is no string literal";
    EXPECT_EQ(me->field("P", "qvkt_deleted"), std::nullopt);
    EXPECT_EQ(me->field("Q", "ID_"), std::nullopt);
    EXPECT_FALSE(me->goBottom("Q"));
    // setOrder accepts an unknown field name, but the next move fails.
    ASSERT_TRUE(me->setOrder("P", "NOSUCH"));
    EXPECT_FALSE(me->goBottom("P"));
}

TEST_F(RecordStoreTest, NamesWithQuotesAndSqlStayNames) {
    const std::string evil = "x\"; DROP TABLE people; --";
    // The same name serves as table, alias and field, and the value holds a single quote and a
    // statement; all are stored and read back as given.
    ASSERT_TRUE(me->createTable(evil, {"ID_", evil}));
    ASSERT_TRUE(me->openTable(evil, evil));
    ASSERT_TRUE(me->append(evil, {{evil, "v'; DELETE FROM people; --"}}));
    ASSERT_TRUE(me->goBottom(evil));
    EXPECT_EQ(me->field(evil, evil), "v'; DELETE FROM people; --");
    EXPECT_TRUE(me->lockTable(evil));
    // people is still there to open afterwards.
    EXPECT_TRUE(me->openTable("P2", "people")) << "the other table is still there";
}

TEST_F(RecordStoreTest, SelectionIsKeptByAliasedOperations) {
    ASSERT_TRUE(me->select("T"));
    // Operations naming an alias of their own leave the selected alias unchanged, and a failed
    // select keeps the old one.
    me->lockTable("P");
    me->goBottom("P");
    me->field("P", "ID_");
    EXPECT_EQ(me->selected(), "T");
    EXPECT_FALSE(me->select("nosuch"));
    EXPECT_EQ(me->selected(), "T");
    EXPECT_FALSE(me->openTable("X", "nosuch"));
}

// A path in a folder that does not exist cannot be opened, and open gives nullptr.
TEST(RecordStoreOpen, UnopenableFileGivesNothing) {
    EXPECT_EQ(RecordStore::open("/nonexistent-folder/x/store.db"), nullptr);
}

} // namespace
} // namespace platform
