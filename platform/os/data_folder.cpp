#include "platform/os/data_folder.h"

#include "platform/qt/qtext.h"

#include <QFile>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string userDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/quorvel-kt/";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quorvel-kt/";
    return {};
}

std::string userDataFile(std::string_view name) {
    const std::string folder = userDataFolder();
    return folder.empty() ? folder : folder + std::string(name);
}

bool folderTakesFiles(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool createFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

std::string outputFolderFor(std::string_view preferred) {
    const std::string native = QFile::encodeName(toQt(preferred)).toStdString();
    std::error_code ec;
    if (!std::filesystem::is_directory(native, ec)) std::filesystem::create_directory(native, ec);
    if (folderTakesFiles(native)) return std::string(preferred);
    const std::string data = userDataFolder();
    if (data.empty() || !createFolders(data + "BIO/") || !folderTakesFiles(data + "BIO/"))
        return std::string(preferred);
    return fromQt(QFile::decodeName(QByteArray::fromStdString(data + "BIO/")));
}

} // namespace platform
