#pragma once
// Window capture into the uncompressed bitmap file layout, and the two
// readers of such a file that the image save uses.
//
// The file: a 14-byte file header ("BM", file size, two reserved zeros,
// offset of the pixels) and a 40-byte information header (size 40, width,
// positive height, 1 plane, bits per pixel, no compression, image size,
// zero resolutions and colour counts), no colour table at 24 or 32 bits,
// then the rows from the bottom row up, each padded with zeros to a
// multiple of 4 bytes; all numbers little-endian. 24 bits per pixel are
// blue, green, red; 32 add a fourth byte of 0.
//
// Captures are written at 24 bits per pixel, the depth of a true-colour
// display: every colour comes through exactly, and no reader can take a
// fourth byte for transparency.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string_view>

class QWidget;

namespace platform {

constexpr int kCaptureBitsPerPixel = 24;

struct BmpInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 4;  // {0, 0, 4}: the file could not be read
};

// The bytes of `image` in the layout above; bitsPerPixel is 24 or 32.
QByteArray bmpBytes(const QImage& image, int bitsPerPixel = kCaptureBitsPerPixel);

// Writes those bytes to `path`, creating or replacing the file; the file is
// replaced only once it is complete (platform/base/file_replace.h). True
// when it was written.
bool writeBmp(const QImage& image, const QString& path, int bitsPerPixel = kCaptureBitsPerPixel);

// What `window` shows in its client area, its child controls included, one
// pixel per logical pixel on a scaled screen too.
QImage grabClientArea(QWidget& window);

// Captures the client area of `window` into the file `path` (Windows-1251).
// The toolkit's windows have no frame of their own to render, so the whole
// window (wholeWindow true) is the client area too. The program takes no
// result; the return value says whether the file was written.
bool copyWindowToBmp(QWidget& window, bool wholeWindow, std::string_view path);

// {width, height, bits per pixel} of the bitmap file `path`, {0, 0, 4} when
// it cannot be loaded.
BmpInfo bmpSize(std::string_view path);

// The pixels of the bitmap file `path` (RGB32), a null image when it cannot
// be loaded.
QImage loadBmp(std::string_view path);

} // namespace platform
