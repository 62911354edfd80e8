#pragma once
// The program's built-in pictures, drawn by the program itself rather than
// shipped as files: the left panel's yin-yang sign "YY", the two small tabs
// "HELPR" and "CLOSE" of the main window's picture buttons, and the icon
// "QVKT".

#include <QImage>

#include <string_view>

namespace qvkt {

// The names they are known by (registerBuiltInPictures).
inline constexpr std::string_view kPictureYY = "YY";
inline constexpr std::string_view kPictureHelp = "HELPR";
inline constexpr std::string_view kPictureClose = "CLOSE";
inline constexpr std::string_view kPictureIcon = "QVKT";

QImage pictureYY();     // 200 x 180, a grey yin-yang sign on the panel grey
QImage pictureHelp();   // 30 x 14, a yellow tab with a white question mark
QImage pictureClose();  // 30 x 14, a red tab with a white cross
QImage pictureIcon();   // 48 x 48, the program's icon

// The same icon drawn at size x size for the desktop's icon theme, with a
// transparent background around the rounded panel.
QImage desktopIcon(int size);

// Makes the four pictures known to the toolkit under their names.
void registerBuiltInPictures();

} // namespace qvkt
