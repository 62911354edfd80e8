#include "platform/os/data_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, or removes it (nullopt).
class Env {
public:
    Env(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~Env() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qvkt-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(DataFolderTest, TheDataFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string folder;
    };
    const Case cases[] = {
        {"xdg_absolute", "/x/data", "/home/u", "/x/data/quorvel-kt/"},
        {"xdg_relative_is_ignored", "data", "/home/u", "/home/u/.local/share/quorvel-kt/"},
        {"xdg_empty", "", "/home/u", "/home/u/.local/share/quorvel-kt/"},
        {"no_xdg", std::nullopt, "/home/u", "/home/u/.local/share/quorvel-kt/"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Env xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(platform::userDataFolder(), c.folder);
    }
}

TEST_F(DataFolderTest, SavedFilesGoToTheProgramsFolderWhenItTakesThem) {
    Env xdg("XDG_DATA_HOME", (root / "data").string());
    const std::string bio = (root / "BIO").string() + "/";
    EXPECT_EQ(platform::outputFolderFor(bio), bio);
    EXPECT_TRUE(fs::is_directory(bio));
    std::ofstream(bio + "kept.bmp") << "x";
    EXPECT_EQ(platform::outputFolderFor(bio), bio);  // an existing folder stays as it is
    EXPECT_TRUE(fs::exists(bio + "kept.bmp"));
    EXPECT_FALSE(fs::exists(root / "data"));
}

// A program folder that cannot hold BIO/ (here a file is in the way, which
// stops root as well as anyone) sends saved files to the data folder.
TEST_F(DataFolderTest, AProgramFolderThatCannotTakeThemGivesTheDataFoldersBio) {
    Env xdg("XDG_DATA_HOME", (root / "data").string());
    std::ofstream((root / "bin").string()) << "not a folder";
    const std::string bio = (root / "bin" / "BIO").string() + "/";
    const std::string data = (root / "data" / "quorvel-kt" / "BIO").string() + "/";
    EXPECT_EQ(platform::outputFolderFor(bio), data);
    EXPECT_TRUE(platform::folderTakesFiles(data));

    // Nowhere to go: the preferred folder, whose saves then fail and say so.
    Env none("XDG_DATA_HOME", (root / "bin" / "data").string());
    EXPECT_EQ(platform::outputFolderFor(bio), bio);
}

// A working folder's copy of the list in the data folder: one name per
// folder, whatever bytes its path holds, never another folder's.
TEST_F(DataFolderTest, EachWorkingFolderHasACopyOfItsOwn) {
    const std::string paths[] = {
        "/home/u/work",
        "/home/u/work/",  // a trailing "/", which a working folder's path never has
        "/home/u/other/work",
        "/",
        "/tmp/with space/and\nnewline",
        "/tmp/" + std::string(300, 'x'),
        "/tmp/\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0",  // Cyrillic, UTF-8
        "/tmp/../tmp/.hidden*?<>|:\"'",
    };
    std::set<std::string> keys;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string key = platform::folderKey(path);
        EXPECT_EQ(key, platform::folderKey(path));
        EXPECT_LE(key.size(), 40u + 17u);
        for (char c : key)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), std::size(paths));
    EXPECT_EQ(platform::folderKey("/home/u/work").substr(0, 5), "work-");

    Env xdg("XDG_DATA_HOME", (root / "data").string());
    const fs::path previous = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    const std::string copy = platform::workingFolderListCopy();
    fs::current_path(previous);
    EXPECT_EQ(copy, (root / "data" / "quorvel-kt" / "lists").string() + "/" +
                        platform::folderKey(fs::canonical(root / "work").string()) + ".lst");
    EXPECT_FALSE(fs::exists(root / "data"));  // nothing made until a save needs it
    Env none("XDG_DATA_HOME", std::nullopt), noHome("HOME", std::nullopt);
    EXPECT_EQ(platform::workingFolderListCopy(), "");
}

// Installed (bin/ with ../share/quorvel-kt/ beside it), the program keeps
// its saved files in the data folder whoever runs it, root included; in a
// folder of its own, beside it.
TEST_F(DataFolderTest, AnInstalledProgramSavesIntoTheDataFolder) {
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "quorvel-kt");
    fs::create_directories(root / "opt" / "bin");
    fs::create_directories(root / "build");
    struct Case {
        const char* name;
        fs::path folder;
        bool installed;
    };
    const Case cases[] = {
        {"prefix_bin", root / "usr" / "bin", true},
        {"bin_without_share", root / "opt" / "bin", false},
        {"build_tree", root / "build", false},
        {"root_folder", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::installedProgramFolder(c.folder.string()), c.installed);
    }

    Env xdg("XDG_DATA_HOME", (root / "data").string());
    const std::string bin = (root / "usr" / "bin" / "BIO").string() + "/";
    const std::string data = (root / "data" / "quorvel-kt" / "BIO").string() + "/";
    EXPECT_EQ(platform::outputFolderFor(bin, true), data);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_FALSE(fs::exists(bin));
    // Without a data folder, beside the program after all.
    Env none("XDG_DATA_HOME", std::nullopt), noHome("HOME", std::nullopt);
    EXPECT_EQ(platform::outputFolderFor(bin, true), bin);
    EXPECT_TRUE(fs::is_directory(bin));
}

} // namespace
