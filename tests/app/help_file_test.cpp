// Which file the help button opens: "Quorvel.chm" of the working folder
// when there, else the installed help page beside the program, else the
// source tree's page, else "Quorvel.chm" as before.

#include "app/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class HelpFile : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(work);
        fs::create_directories(bin);
    }
    void TearDown() override { fs::remove_all(root); }

    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    fs::path installedPage() const { return (bin / qvkt::kInstalledHelpPage).lexically_normal(); }
    std::string lookup(const fs::path& sourcePage = {}) const {
        return qvkt::helpFile(work.string(), bin.string(), sourcePage.string());
    }

    fs::path root = fs::temp_directory_path() /
                    (std::string("qvkt_help_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path work = root / "work";
    fs::path bin = root / "usr" / "bin";
    fs::path sourcePage = root / "src" / "resources" / "help" / "index.html";
};

TEST_F(HelpFile, ChmInTheWorkingFolderComesFirst) {
    touch(work / "Quorvel.chm");
    touch(installedPage());
    touch(sourcePage);
    EXPECT_EQ(lookup(sourcePage), "Quorvel.chm");
}

TEST_F(HelpFile, InstalledPageBesideTheProgram) {
    touch(installedPage());
    touch(sourcePage);
    EXPECT_EQ(lookup(sourcePage), (root / "usr/share/quorvel-kt/help/index.html").string());
}

TEST_F(HelpFile, SourcePageForABuildFolder) {
    touch(sourcePage);
    EXPECT_EQ(lookup(sourcePage), sourcePage.string());
}

TEST_F(HelpFile, NothingThereGivesTheChmName) {
    fs::create_directories(work / "Quorvel.chm");  // a folder of that name is no help file
    EXPECT_EQ(lookup(sourcePage), "Quorvel.chm");
    EXPECT_EQ(lookup(), "Quorvel.chm");
    EXPECT_EQ(qvkt::helpFile(work.string(), "", "help/index.html"), "Quorvel.chm");  // relative: ignored
}

TEST(HelpFileOfThisBuild, SourcePageExists) {
    // A program run from this build folder finds the page of its source tree.
    ASSERT_TRUE(fs::path(qvkt::kSourceHelpPage).is_absolute()) << qvkt::kSourceHelpPage;
    EXPECT_TRUE(fs::is_regular_file(qvkt::kSourceHelpPage)) << qvkt::kSourceHelpPage;
    EXPECT_EQ(std::string(qvkt::kInstalledHelpPage), "../share/quorvel-kt/help/index.html");
}

} // namespace
