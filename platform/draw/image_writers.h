#pragma once
// The machine's image writers and readers, for the image encoder service:
// which formats can be written, a bitmap encoded in one of them, an
// exact-size copy, and an image file read whatever its format. Formats are
// the writers' names ("png", "jpeg", ...); paths are Windows-1251.

#include "platform/draw/bitmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The MIME types the writers can write. Asking loads every image plugin.
std::vector<std::string> imageWriterMimeTypes();

// The bytes of `bitmap` in `format`, `quality` handed to the writer (what a
// format makes of it is its writer's); empty when the writer writes nothing.
std::string encodeBitmap(const Bitmap& bitmap, std::string_view format, int quality);

// An exact-size copy of width x height pixels, scaled smoothly; the bitmap
// itself at its own size. No picture when the copy cannot be made.
Bitmap scaledBitmap(const Bitmap& bitmap, int width, int height);

// The picture of an image file, in whatever format the readers find in it;
// no picture when they find none.
Bitmap readImageFile(std::string_view path);

} // namespace platform
