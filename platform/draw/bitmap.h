#pragma once
// A picture in memory, for the program's side of the platform: a size and
// pixels that stay the platform's own (platform/draw/bitmap_qt.h gives the
// platform's code the image behind it). Copies share the pixels, and no
// copy changes them.
//
// The bitmap file functions read and write the uncompressed bitmap layout of
// the window capture (platform/draw/capture.h). Paths are Windows-1251.

#include <memory>
#include <string_view>

namespace platform {

class Bitmap {
public:
    struct Pixels;  // defined in bitmap_qt.h

    Bitmap() = default;  // no picture
    explicit Bitmap(std::shared_ptr<const Pixels> pixels);

    bool isNull() const;
    int width() const;  // 0 without a picture
    int height() const;
    const Pixels* pixels() const { return pixels_.get(); }

    // The same size and the same colour in every pixel; two bitmaps without
    // a picture are equal.
    friend bool operator==(const Bitmap& a, const Bitmap& b);

private:
    std::shared_ptr<const Pixels> pixels_;
};

// Writes the bitmap at 24 bits per pixel into `path`, creating or replacing
// the file once it is complete; true when it was written. A bitmap without
// a picture writes nothing.
bool writeBmpFile(const Bitmap& bitmap, std::string_view path);

// The pixels of the bitmap file `path`; no picture when it cannot be loaded.
Bitmap readBmpFile(std::string_view path);

} // namespace platform
