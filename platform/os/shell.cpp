#include "platform/os/shell.h"

#include "platform/qt/qtext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <unistd.h>

namespace platform {
namespace {

ShellHook& hook() {
    static ShellHook h;
    return h;
}

// The file system's name of a path given as the program's text.
QString nativePath(std::string_view path) { return toQt(path); }

bool open(const QUrl& url) {
    if (!url.isValid()) return false;
    if (const ShellHook& h = hook()) {
        h(fromQt(url.toString()));
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace

std::string executablePath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return {};
    return fromQt(QFile::decodeName(QByteArray(buf, static_cast<int>(n))));
}

std::string executableFolder() {
    const std::string path = executablePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool folderExists(std::string_view path) {
    if (path.empty()) return false;
    return QFileInfo(nativePath(path)).isDir();
}

bool createFolder(std::string_view path) {
    if (path.empty()) return false;
    return QDir().mkdir(nativePath(path));
}

bool openDocument(std::string_view path) {
    return open(QUrl::fromLocalFile(QFileInfo(nativePath(path)).absoluteFilePath()));
}

bool openUrl(std::string_view address) {
    return open(QUrl::fromUserInput(toQt(address)));
}

void setShellHook(ShellHook h) { hook() = std::move(h); }

} // namespace platform
