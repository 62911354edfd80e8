/*
 * Tests replaceFile, which puts new bytes at a path in place of its old content. Each test works
 * in a fresh folder made with mkdtemp and removed afterwards. The cases check the mode a new or
 * replaced file ends up with, an owner kept under root, whether a symlink at the path is followed,
 * and the cleanup of temporaries left by earlier saves. The fixture pins the umask at 022 and
 * restores the previous one, because the cases change it for the whole process.
 */
#include "platform/base/file_replace.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qvkt-replace-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the created folder's
        // name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ::chmod(folder.c_str(), 0755);
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        std::error_code ec;
        // The error_code overload keeps teardown from throwing when removal fails.
        fs::remove_all(folder, ec);
    }
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static struct stat statOf(const std::string& path) {
        struct stat info {};
        // lstat describes a link itself rather than what it leads to, which the symlink test
        // relies on.
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    }
    std::set<std::string> entries(const fs::path& in) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(in)) names.insert(e.path().filename());
        return names;
    }
    static const passwd& nobody() {
        static const passwd* user = ::getpwnam("nobody");
        return *user;
    }

    fs::path folder;
    mode_t oldMask = 022;
};

TEST_F(FileReplaceTest, NewFilesTakeTheUmaskAndOldOnesKeepTheirMode) {
    struct Case {
        const char* name;
        mode_t umask;
        mode_t before;  // 0: no file yet
        // Mode bits passed to replaceFile on top of the defaults.
        unsigned add;
        mode_t after;
    };
    const Case cases[] = {
        {"new_umask_022", 022, 0, 0, 0644},
        {"new_umask_077", 077, 0, 0, 0600},
        {"new_umask_002", 002, 0, 0, 0664},
        {"old_0640_under_077", 077, 0640, 0, 0640},
        {"old_0604_under_022", 022, 0604, 0, 0604},
        {"new_launcher", 027, 0, S_IXUSR, 0740},
        {"old_launcher", 022, 0600, S_IXUSR, 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        if (c.before != 0) {
            put(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        }
        ::umask(c.umask);
        ASSERT_TRUE(platform::replaceFile(path, "new", c.add));
        EXPECT_EQ(get(path), "new");
        EXPECT_EQ(statOf(path).st_mode & 07777, c.after);
    }
}

// Root replacing another user's file leaves it that user's.
TEST_F(FileReplaceTest, RootKeepsTheOwnerOfAnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
    const std::string path = (folder / "Quorvel.lst").string();
    put(path, "old");
    // The replacement must keep this uid, gid and mode 0640.
    ASSERT_EQ(::chown(path.c_str(), nobody().pw_uid, nobody().pw_gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(platform::replaceFile(path, "new"));
    const struct stat info = statOf(path);
    EXPECT_EQ(get(path), "new");
    EXPECT_EQ(info.st_uid, nobody().pw_uid);
    EXPECT_EQ(info.st_gid, nobody().pw_gid);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A link at the target is followed where the kernel's protected_symlinks
// would follow it: outside a sticky folder that everyone may write into,
// or when it is ours or the folder owner's. A link of anyone else there is
// left as it is, and so is the file it leads to.
TEST_F(FileReplaceTest, ALinkInASharedStickyFolderIsFollowedOnlyWhereTheKernelWould) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root to make";
    const uid_t other = nobody().pw_uid;
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another_users_link_in_a_tmp_like_folder", 01777, 0, other, false},
        {"our_own_link_there", 01777, 0, 0, true},
        {"the_folder_owners_link_there", 01777, other, other, true},
        {"root_link_in_a_folder_of_another", 01777, other, 0, true},  // ours: we are root
        {"another_users_link_in_a_folder_not_sticky", 0777, 0, other, true},
        {"another_users_link_in_a_sticky_folder_not_for_all", 01755, 0, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shared = folder / c.name;
        fs::create_directory(shared);
        // A gid of -1 leaves the group unchanged.
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string target = (folder / (std::string(c.name) + ".target")).string();
        put(target, "precious");
        const std::string link = (shared / "Quorvel.lst").string();
        fs::create_symlink(target, link);
        // lchown changes the owner of the link itself, not of its target.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);

        const platform::FileWrite written = platform::replaceFile(link, "new");
        EXPECT_EQ(static_cast<bool>(written), c.followed);
        EXPECT_EQ(get(target), c.followed ? "new" : "precious");
        // The link stays a link, and the shared folder holds no leftover temporary.
        EXPECT_TRUE(S_ISLNK(statOf(link).st_mode));
        EXPECT_EQ(entries(shared), std::set<std::string>{"Quorvel.lst"});
        if (!c.followed) {
            // A refused write reports a System fault with EACCES.
            EXPECT_EQ(written.fault, platform::FileWrite::Fault::System);
            EXPECT_EQ(written.error, EACCES);
        }
    }
}

// The temporaries of dead saves beside a file go at its next save; one of
// a live process, and other files, stay.
TEST_F(FileReplaceTest, TheNextSaveRemovesWhatKilledSavesLeft) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);  // a pid no process has now
    const std::string file = (folder / "BioD_15031980.bmp").string();
    // Temporaries are named file + ".tmp-" + pid + "-" + counter; this one carries the reaped pid,
    // so no live process owns it.
    const std::string dead = file + ".tmp-" + std::to_string(child) + "-3";
    // The parent of the test process is alive, so its temporary must stay.
    const std::string live = file + ".tmp-" + std::to_string(::getppid()) + "-0";
    // A temporary belonging to a different file, which saving this file does not touch.
    const std::string other =
        (folder / "BioM_15031980.bmp.tmp-").string() + std::to_string(child) + "-0";
    for (const std::string& path : {dead, live, other}) put(path, "left");
    ASSERT_TRUE(platform::replaceFile(file, "picture"));
    std::set<std::string> expected{"BioD_15031980.bmp", fs::path(live).filename(),
                                   fs::path(other).filename()};
    if (::getppid() == 1) expected.erase(fs::path(live).filename());
    EXPECT_EQ(entries(folder), expected);
}

} // namespace
