#pragma once
// The user's folders of a test's own: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME
// and XDG_RUNTIME_DIR point into a fresh temporary folder for as long as the
// object lives, and are given back afterwards. Nothing of the user's (a
// list in his data folder) changes a result, and the test changes nothing
// of his.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace qvkt_test {

class PrivateUserFolders {
public:
    PrivateUserFolders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qvkt-user-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root_ = pattern;
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
            const std::filesystem::path folder = root_ / kFolders[i];
            std::filesystem::create_directories(folder);
            ::setenv(kNames[i], folder.c_str(), 1);
        }
        std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
    }
    ~PrivateUserFolders() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

    // XDG_DATA_HOME.
    std::filesystem::path data() const { return root_ / "home/.local/share"; }

private:
    static constexpr std::array<const char*, 4> kNames = {"HOME", "XDG_DATA_HOME",
                                                          "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"};
    static constexpr std::array<const char*, 4> kFolders = {"home", "home/.local/share",
                                                            "home/.config", "run"};
    std::filesystem::path root_;
    std::array<std::optional<std::string>, 4> saved_;
};

} // namespace qvkt_test
