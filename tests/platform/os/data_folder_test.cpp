#include "platform/os/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

} // namespace
