/*
 * Finds the per-user data folder from XDG_DATA_HOME or HOME, derives file names in it, and chooses
 * where saved files go. Paths are file-system bytes, except the program's folder and the preferred
 * and returned output folders, which pass through fileSystemPath and pathText. Folders are only
 * made when BIO/ or an output folder is asked for.
 */
#include "platform/os/data_folder.h"

#include "platform/qt/qtext.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

std::string dataBioFolder() {
    const std::string bio = userDataFile("BIO/");
    // Empty unless BIO/ is a folder after the attempt and takes new files.
    if (bio.empty() || !createFolders(bio) || !folderTakesFiles(bio)) return {};
    return bio;
}

} // namespace

std::string userDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over for HOME.
    if (data && data[0] == '/') return std::string(data) + "/quorvel-kt/";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quorvel-kt/";
    return {};
}

std::string userDataFile(std::string_view name) {
    const std::string folder = userDataFolder();
    return folder.empty() ? folder : folder + std::string(name);
}

std::string folderKey(std::string_view absolutePath) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : absolutePath) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // The hash covers every byte as given, trailing slashes included. The name drops trailing
    // slashes first, keeping one character: "/home/a/work/" gives "work", and "/" gives an empty
    // name, so the key starts with "-".
    std::string_view last = absolutePath;
    while (last.size() > 1 && last.back() == '/') last.remove_suffix(1);
    if (const std::size_t slash = last.rfind('/'); slash != std::string_view::npos)
        last.remove_prefix(slash + 1);
    std::string key;
    for (unsigned char c : last.substr(0, 40)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        key += plain ? static_cast<char>(c) : '_';
    }
    static const char kHex[] = "0123456789abcdef";
    key += '-';
    for (int shift = 60; shift >= 0; shift -= 4) key += kHex[(hash >> shift) & 0xF];
    return key;
}

std::string workingFolder() {
    // A null buffer of size 0 has getcwd allocate one as large as needed, freed below.
    char* here = ::getcwd(nullptr, 0);
    if (!here) return {};
    const std::string folder = here;
    std::free(here);
    if (folder.empty() || folder[0] != '/') return {};  // "(unreachable)": no path left
    return folder;
}

std::string listCopyOf(const std::string& folder) {
    const std::string data = userDataFolder();
    if (data.empty() || folder.empty()) return {};
    return data + "lists/" + folderKey(folder) + ".lst";
}

std::string workingFolderListCopy() { return listCopyOf(workingFolder()); }

bool folderTakesFiles(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool createFolders(const std::string& path) {
    std::error_code ec;
    // create_directories returns false for a folder already there, so is_directory decides
    // instead.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool installedProgramFolder(std::string_view programFolder) {
    const std::filesystem::path folder(fileSystemPath(programFolder));
    std::error_code ec;
    return folder.filename() == "bin" &&
           std::filesystem::is_directory(folder.parent_path() / "share" / "quorvel-kt", ec);
}

std::string outputFolderFor(std::string_view preferred, bool installed) {
    if (installed)
        if (const std::string data = dataBioFolder(); !data.empty()) return pathText(data);
    const std::string native = fileSystemPath(preferred);
    std::error_code ec;
    // Only the last level is made. Preferred comes back in its own text, and the data folder is
    // converted by pathText.
    if (!std::filesystem::is_directory(native, ec)) std::filesystem::create_directory(native, ec);
    if (folderTakesFiles(native)) return std::string(preferred);
    const std::string data = dataBioFolder();
    return data.empty() ? std::string(preferred) : pathText(data);
}

} // namespace platform
