/*
 * Checks text helpers (single-byte case conversion and byte masking), identifier creation from the
 * clock, table locking with retries, the next numeric identifier on a table, and the machine's
 * volume queries. The clock, pauses and the standard message box are reached through hooks that
 * the fixtures replace with recorders and reset in TearDown, so later tests see the real behaviour
 * again. The store tests open one file twice, so that one handle's locks can be seen from the
 * other.
 */
#include "utilities/text_record_drive_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/cp1251.h"
#include "platform/gui/standard_box.h"
#include "platform/os/volume.h"

namespace qvkt {
namespace {

using namespace std::string_literals;
using platform::cp1251;

// One text with the results expected from the upper-case and lower-case conversions.
struct CaseRow {
    const char* name;
    std::string text, upper, lower;
};

class CaseTest : public testing::TestWithParam<CaseRow> {};

// Only bytes 0xC0–0xDF and 0xE0–0xFF map onto each other, 0x20 apart; the table_ends row shows
// 0xE0 becoming 0xC0 and 0xFF becoming 0xDF. Latin letters, digits, ё/Ё and all other bytes pass
// through unchanged.
TEST_P(CaseTest, ConvertsOnlyTheThirtyTwoLetterTable) {
    const CaseRow& row = GetParam();
    EXPECT_EQ(UPPERR(row.text), row.upper);
    EXPECT_EQ(LOWERR(row.text), row.lower);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaseTest, testing::Values(
    CaseRow{"empty", "", "", ""},
    CaseRow{"mixed", cp1251("Привет, World 42!"), cp1251("ПРИВЕТ, World 42!"), cp1251("привет, World 42!")},
    CaseRow{"yo_not_in_table", cp1251("ёЁжЖ"), cp1251("ёЁЖЖ"), cp1251("ёЁжж")},
    CaseRow{"table_ends", "\xC0\xDF\xE0\xFF"s, "\xC0\xDF\xC0\xDF"s, "\xE0\xFF\xE0\xFF"s},
    CaseRow{"bytes_outside", "\x00\xBF\x80\x1A"s, "\x00\xBF\x80\x1A"s, "\x00\xBF\x80\x1A"s}),
    [](const auto& info) { return std::string(info.param.name); });

struct MaskRow {
    const char* name;
    std::string text, r26, r0, masked;
};

class MaskTest : public testing::TestWithParam<MaskRow> {};

// Each 0x1A byte is replaced by r26 first and each 0 byte by r0 afterwards. A 0 inside r26 is
// therefore replaced too: "\x1A" becomes "<\0>" and then "<0>". Empty replacements delete the
// bytes.
TEST_P(MaskTest, ReplacesByte26ThenByte0) {
    const MaskRow& row = GetParam();
    EXPECT_EQ(MASKBINDATA(row.text, row.r26, row.r0), row.masked);
}

INSTANTIATE_TEST_SUITE_P(Rows, MaskTest, testing::Values(
    MaskRow{"nothing_to_mask", "plain", "#1A", "#00", "plain"},
    MaskRow{"both", "a\x1A" "b\0c"s, "#1A", "#00", "a#1Ab#00c"},
    MaskRow{"absent_replacements_remove", "a\x1A" "b\0c"s, "", "", "abc"},
    MaskRow{"r26_holding_0_is_masked_too", "\x1A"s, "<\0>"s, "0", "<0>"}),
    [](const auto& info) { return std::string(info.param.name); });

// "x\x1A\0\x1Ay\0" masks to "x#1A#00#1Ay#00", and unmasking with the same texts gives back the
// original bytes.
TEST(Unmask, RestoresMaskedBytes) {
    const std::string data = "x\x1A\0\x1A" "y\0"s;
    EXPECT_EQ(UNMASKBINDATA(MASKBINDATA(data, "#1A", "#00"), "#1A", "#00"), data);
    EXPECT_EQ(UNMASKBINDATA("a#1Ab", "", ""), "a#1Ab") << "empty search texts replace nothing";
}

// Replacement text already in the source cannot be told apart after masking: "#00 and \0" masks to
// "#00 and #00", and both unmask to 0 bytes.
TEST(Unmask, SourceHoldingAReplacementDoesNotComeBackUnchanged) {
    EXPECT_EQ(UNMASKBINDATA(MASKBINDATA("#00 and \0"s, "#1A", "#00"), "#1A", "#00"), "\0 and \0"s);
}

class ClockTest : public testing::Test {
protected:
    // An empty hook puts the real clock back for later tests.
    void TearDown() override { setClockHook({}); }
    void at(Date d, std::int64_t ms) {
        setClockHook([=] { return ClockReading{d, ms}; });
    }
};

// The identifier is the prefix, then the last digit of the year, the three-digit day of the year
// and six digits of tenths of a second since midnight. For 2021-03-05 13:45:06.789 that gives 1,
// then 064 (31+28+5), then 495067 (49506 seconds and 7 tenths). Milliseconds below a tenth are
// dropped, so .700 gives the same result.
TEST_F(ClockTest, CreateIdFromDateAndTenthsOfSeconds) {
    at(Date::fromYmd(2021, 3, 5), ((13 * 60 + 45) * 60 + 6) * 1000 + 789);
    EXPECT_EQ(CREATEID(""), "1064495067");
    EXPECT_EQ(CREATEID("AB"), "AB1064495067");

    at(Date::fromYmd(2021, 3, 5), ((13 * 60 + 45) * 60 + 6) * 1000 + 700);
    EXPECT_EQ(CREATEID(""), "1064495067") << "same tenth of a second, same identifier";

    at(Date::fromYmd(2031, 3, 5), ((13 * 60 + 45) * 60 + 6) * 1000 + 789);
    EXPECT_EQ(CREATEID(""), "1064495067") << "repeats after ten years";

    // 2020 is a leap year, so 31 December is day 366. 86,399,999 ms is 863999 tenths.
    at(Date::fromYmd(2020, 12, 31), 86'399'999);
    EXPECT_EQ(CREATEID(""), "0366863999");
    at(Date::fromYmd(2020, 1, 1), 0);
    EXPECT_EQ(CREATEID(""), "0001000000");
}

// The "X" prefix plus ten digits gives eleven characters.
TEST_F(ClockTest, CreateIdFromTheRealClockHasTenDigits) {
    std::string id = CREATEID("X");
    ASSERT_EQ(id.size(), 11u);
    EXPECT_EQ(id.find_first_not_of("0123456789", 1), std::string::npos);
}

// Two users of one store file; "me" runs the routines.
class StoreTest : public testing::Test {
protected:
    // Both handles open the same file. Each table has an ID_ field and is opened by both. "me"
    // selects "c", so the tests can check that the routines give the selection back. The pause
    // hook records waits instead of sleeping. The box hook records each message and checks that it
    // comes as a Stop box titled "Stop".
    void SetUp() override {
        // A folder of its own takes the store and its lock files.
        dir_ = std::filesystem::temp_directory_path() /
               ("qvkt_misc_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        const std::string path = (dir_ / "store.db").string();
        me = platform::RecordStore::open(path);
        other = platform::RecordStore::open(path);
        ASSERT_TRUE(me && other);
        for (const char* t : {"a", "b", "c"}) {
            ASSERT_TRUE(me->createTable(t, {"ID_"}));
            ASSERT_TRUE(me->openTable(t, t));
            ASSERT_TRUE(other->openTable(t, t));
        }
        ASSERT_TRUE(me->select("c"));
        setPauseHook([this](int ms) { pauses.push_back(ms); });
        platform::setStandardBoxHook([this](platform::BoxIcon icon, const std::string& text,
                                            const std::string& title) {
            EXPECT_EQ(icon, platform::BoxIcon::Stop);
            EXPECT_EQ(title, "Stop");
            boxes.push_back(text);
        });
    }
    void TearDown() override {
        setPauseHook({});
        platform::setStandardBoxHook({});
        me.reset();
        other.reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<platform::RecordStore> me, other;
    std::vector<int> pauses;
    std::vector<std::string> boxes;
};

TEST_F(StoreTest, LockTableLocksEveryTableAtOnce) {
    // Both tables are locked in one call with no wait and no box, so the other handle can lock
    // neither. The selected table is still "c", and an empty list succeeds.
    EXPECT_TRUE(LOCKTABLE(*me, {"a", "b"}));
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(other->lockTable("a"));
    EXPECT_FALSE(other->lockTable("b"));
    EXPECT_EQ(me->selected(), "c");

    EXPECT_TRUE(LOCKTABLE(*me, {}));
    EXPECT_TRUE(boxes.empty());
}

// With "b" held by the other user, five attempts follow, each with a 100 ms pause. Then one box is
// shown and the result is false. Every lock the handle held is gone afterwards, including the one
// taken before the call.
TEST_F(StoreTest, LockTableGivesUpAfterItsAttemptsHoldingNothing) {
    ASSERT_TRUE(me->lockTable("c")); // held before the call
    ASSERT_TRUE(other->lockTable("b"));

    EXPECT_FALSE(LOCKTABLE(*me, {"a", "b"}));
    EXPECT_EQ(pauses, std::vector<int>(5, 100));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], cp1251("Операция заблокирована другим пользователем. Повторите!"));
    EXPECT_TRUE(other->lockTable("a")) << "the lock of the first table went with the failure";
    EXPECT_TRUE(other->lockTable("c")) << "so did the lock held before the call";
    EXPECT_EQ(me->selected(), "c");
}

// The third argument sets the number of attempts: 2 gives two pauses. Zero makes no attempt and no
// pause but still shows the box, which makes two boxes in all.
TEST_F(StoreTest, LockTableAttemptCounts) {
    ASSERT_TRUE(other->lockTable("a"));
    EXPECT_FALSE(LOCKTABLE(*me, {"a"}, 2));
    EXPECT_EQ(pauses.size(), 2u);
    pauses.clear();
    EXPECT_FALSE(LOCKTABLE(*me, {"b"}, 0)) << "no attempt at all";
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(boxes.size(), 2u);
}

// The other user lets go during the second pause, and the next attempt locks both tables with no
// box.
TEST_F(StoreTest, LockTableSucceedsOnceTheOtherUserLetsGo) {
    ASSERT_TRUE(other->lockTable("b"));
    setPauseHook([this](int ms) {
        pauses.push_back(ms);
        if (pauses.size() == 2) other->unlockAll();
    });
    EXPECT_TRUE(LOCKTABLE(*me, {"a", "b"}));
    EXPECT_EQ(pauses.size(), 2u);
    EXPECT_TRUE(boxes.empty());
}

// The last record counts even when it is deleted and deleted records are hidden, so "000041" gives
// "000042". Afterwards deleted records are hidden whatever the setting was before, and the
// selection goes back to "c". An empty table starts at 1, and a number too wide for its places
// comes back as asterisks of that width.
TEST_F(StoreTest, IdOnLastCountsDeletedLastRecordAndLeavesDeletedHidden) {
    ASSERT_TRUE(me->append("a", {{"ID_", "000040"}}));
    ASSERT_TRUE(me->append("a", {{"ID_", "000041"}}));
    ASSERT_TRUE(me->markDeleted("a"));
    me->setHideDeleted(true);
    EXPECT_EQ(IDONLAST(*me, "a", 6), "000042");
    EXPECT_TRUE(me->hideDeleted());

    me->setHideDeleted(false);
    EXPECT_EQ(IDONLAST(*me, "b", 4), "0001") << "empty table";
    EXPECT_TRUE(me->hideDeleted());
    EXPECT_EQ(me->selected(), "c");

    ASSERT_TRUE(me->append("c", {{"ID_", "99"}}));
    EXPECT_EQ(IDONLAST(*me, "c", 2), "**") << "100 does not fit in 2 places";
}

// The next identifier is the zero-padded number text in the width, where a
// width below 1 counts as 10 places.
TEST_F(StoreTest, IdOnLastWritesTheNextNumberInItsWidth) {
    // "-5" plus one is -4. The minus sign leads and the zeros fill the rest of the ten places.
    ASSERT_TRUE(me->append("a", {{"ID_", "000041"}}));
    ASSERT_TRUE(me->append("c", {{"ID_", "-5"}}));
    struct Row {
        const char* name;
        const char* alias;
        int width;
        std::string id;
    };
    for (const Row& row : {Row{"one place", "b", 1, "1"},
                           Row{"six places", "a", 6, "000042"},
                           Row{"width 0 counts as 10", "a", 0, "0000000042"},
                           Row{"negative width counts as 10", "a", -3, "0000000042"},
                           Row{"width 0 on an empty table", "b", 0, "0000000001"},
                           Row{"the minus sign first", "c", 0, "-000000004"},
                           Row{"too narrow", "a", 1, "*"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IDONLAST(*me, row.alias, row.width), row.id);
    }
}

// The fifth field is the mount point, with \040 decoded to a space. The type and source follow the
// " - " separator. Lines too short to parse are dropped, and the ro options make a mount
// read-only.
TEST(Volume, ParsesMountInfo) {
    const char* text =
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "30 22 0:26 / /mnt/my\\040disk ro,nosuid master:3 - vfat /dev/sdb1 ro\n"
        "31 22 0:27 / /srv rw - nfs4 server:/export rw\n"
        "broken line\n";
    auto mounts = platform::parseMountInfo(text);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[1].point, "/mnt/my disk");
    EXPECT_EQ(mounts[1].fsType, "vfat");
    EXPECT_EQ(mounts[1].source, "/dev/sdb1");
    EXPECT_TRUE(mounts[1].readOnly);
    EXPECT_FALSE(mounts[0].readOnly);

    using R = std::optional<std::string>;
    EXPECT_EQ(platform::mountAt(mounts, R("/mnt/my disk/"), "/")->fsType, "vfat");
    EXPECT_EQ(platform::mountAt(mounts, R("/"), "/")->fsType, "ext4");
    EXPECT_FALSE(platform::mountAt(mounts, R("/mnt/my disk"), "/")) << "no trailing slash";
    EXPECT_FALSE(platform::mountAt(mounts, R("/mnt/"), "/")) << "not a mount point";
    EXPECT_FALSE(platform::mountAt(mounts, R(""), "/"));
    EXPECT_EQ(platform::mountAt(mounts, std::nullopt, "/srv/www")->fsType, "nfs4");
    EXPECT_EQ(platform::mountAt(mounts, std::nullopt, "/srvx")->fsType, "ext4");
}

// The type number comes from the file system type and the removable flag passed in. ext4 and
// overlay give 3, removable vfat 2, nfs4 and cifs 4, iso9660 5, tmpfs 6 and proc 0.
TEST(Volume, DriveTypeMapping) {
    struct Row {
        const char* fsType;
        const char* source;
        bool removable;
        int type;
    };
    for (const Row& r : {Row{"ext4", "/dev/sda2", false, 3}, Row{"vfat", "/dev/sdb1", true, 2},
                         Row{"nfs4", "server:/x", false, 4}, Row{"cifs", "//host/share", false, 4},
                         Row{"iso9660", "/dev/sr0", true, 5}, Row{"tmpfs", "tmpfs", false, 6},
                         Row{"overlay", "overlay", false, 3}, Row{"proc", "proc", false, 0}}) {
        platform::Mount m{"/x", r.fsType, r.source, false};
        EXPECT_EQ(platform::driveTypeOf(m, r.removable), r.type) << r.fsType;
    }
}

// A root that does not exist gives 1, and a failed information query leaves every output variable
// as it was. On success the low two flag bits are both set, and the disk serial agrees with the
// serial the query reports.
TEST(Volume, MachineVolumes) {
    EXPECT_EQ(GETDRIVETYPENUMBER("/no/such/root/"), 1);
    EXPECT_NE(GETDRIVETYPENUMBER("/"), 1);
    EXPECT_NE(GETDRIVETYPENUMBER(), 1);

    std::string name = "untouched", fsName = "untouched";
    std::int32_t serial = 7, length = 7, flags = 7;
    EXPECT_FALSE(GETVOLUMEINFORMATION("/no/such/root/", &name, &serial, &length, &flags, &fsName));
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(serial, 7);
    EXPECT_EQ(flags, 7);
    EXPECT_EQ(GETSERDISK("/no/such/root/"), std::nullopt);

    ASSERT_TRUE(GETVOLUMEINFORMATION("/", &name, &serial, &length, &flags, &fsName));
    EXPECT_FALSE(fsName.empty());
    EXPECT_GT(length, 0);
    EXPECT_EQ(flags & 3, 3);
    EXPECT_EQ(GETSERDISK("/"), serial);
    EXPECT_TRUE(GETVOLUMEINFORMATION(std::nullopt)) << "the current folder's volume, no variables";
}

} // namespace
} // namespace qvkt
