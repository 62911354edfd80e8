#pragma once
// The one crossing between the program's Windows-1251 text and Qt's UTF-16.

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString toQt(std::string_view cp1251Text);

// A character that Windows-1251 lacks becomes "?".
std::string fromQt(const QString& text);

// A path as the file system's own bytes (QFile::encodeName), from Qt's text
// or from the program's Windows-1251 text, and back to the program's text.
std::string fileSystemPath(const QString& path);
std::string fileSystemPath(std::string_view cp1251Path);
std::string pathText(const std::string& path);

} // namespace platform
