#include "platform/os/shortcut.h"

#include "platform/base/file_replace.h"
#include "platform/qt/qtext.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

namespace {

std::string utf8(std::string_view cp1251Text) { return toQt(cp1251Text).toStdString(); }

} // namespace

std::string desktopStringValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string desktopExecArgument(std::string_view path) {
    // First the Exec quoting of one argument, then the string escaping that
    // every value of the file gets on top of it.
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return desktopStringValue(quoted);
}

std::string desktopEntryText(const ShortcutSpec& spec) {
    const std::string description = desktopStringValue(utf8(spec.description));
    std::string s = "[Desktop Entry]\n";
    s += "Type=Application\n";
    s += "Version=1.0\n";
    s += "Name=" + desktopStringValue(utf8(spec.name.empty() ? spec.target : spec.name)) + "\n";
    if (!description.empty()) s += "Comment=" + description + "\n";
    s += "Exec=" + desktopExecArgument(utf8(spec.target)) + "\n";
    if (!spec.icon.empty()) s += "Icon=" + desktopStringValue(utf8(spec.icon)) + "\n";
    s += "Path=" + desktopStringValue(utf8(spec.workingDirectory)) + "\n";
    s += "Terminal=false\n";  // a normal window of its own
    return s;
}

bool writeShortcut(std::string_view file, const ShortcutSpec& given) {
    // The desktop shows a launcher under its name, as a file manager shows
    // a shortcut file under the file's.
    ShortcutSpec spec = given;
    if (spec.name.empty()) spec.name = fromQt(QFileInfo(toQt(file)).completeBaseName());
    // A launcher is started only when its owner may execute it.
    return static_cast<bool>(replaceFile(fileSystemPath(file), desktopEntryText(spec), S_IXUSR));
}

} // namespace platform
