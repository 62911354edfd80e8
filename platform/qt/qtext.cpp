/*
 * Converts the program's one-byte Windows-1251 text to Qt strings and back through the tables of
 * cp1251.h, and converts paths between that text and the file system's bytes by way of Qt's
 * file-name encoding.
 */
#include "platform/qt/qtext.h"

#include "platform/base/cp1251.h"

#include <QFile>
#include <QList>

namespace platform {

QString toQt(std::string_view cp1251Text) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1251Text.size()));
    // Each byte gives one UTF-16 unit, so the length is kept.
    for (char c : cp1251Text) out += QChar(static_cast<char16_t>(unicodeOf(static_cast<unsigned char>(c))));
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Walking UCS-4 makes a character outside the BMP a single '?' rather than two.
    for (char32_t ch : text.toUcs4()) {
        const int byte = cp1251Of(ch);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string fileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string fileSystemPath(std::string_view cp1251Path) {
    return fileSystemPath(toQt(cp1251Path));
}

// Bytes a path holds that Windows-1251 cannot show come back as '?'.
std::string pathText(const std::string& path) {
    return fromQt(QFile::decodeName(QByteArray::fromStdString(path)));
}

} // namespace platform
