#pragma once
// The one crossing between the program's Windows-1251 text and Qt's UTF-16.

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString toQt(std::string_view cp1251Text);

// A character that Windows-1251 lacks becomes "?".
std::string fromQt(const QString& text);

} // namespace platform
