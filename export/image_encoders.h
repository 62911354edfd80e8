#pragma once
// The image encoder service: the program's image encoders, each named by a
// MIME type, and the save of a captured bitmap in the format of one of them,
// built over the machine's image writers (platform/draw/image_writers.h).
//
// Bitmaps are held in the service's own table and handed out as integer
// handles (0 = none): LOADBITMAP reads a bitmap file into the table,
// DELETEOBJECT releases an entry.
//
// Calling order: GPLUSINIT first; the count, the list and the table size
// answer 0 or nothing until it has returned true. Every failure of a save
// shows one information box titled "GPlus error", on top of every window,
// and returns false; nothing is written then, and a file of that name that
// was there before stays as it was.
#include "platform/draw/bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvkt {

// Starts the service: true when image writers are there. A second start
// returns true at once and loads nothing.
bool GPLUSINIT();
// Stops the service; always true. Nothing in the program calls it.
bool GPLUSSHUTDOWN();

// The encoders: image/bmp first, then the chart formats whose writers the
// machine has (image/jpeg, image/png, image/tiff, image/webp), in that order.
int GPLUSGETENCODERSNUM();
std::vector<std::string> GPLUSGETENCODERS();
// Size of the encoder table in bytes: per encoder its 16-byte identifier and
// its MIME type with a terminating zero; 0 when not started.
int GPLUSGETENCODERSSIZE();

// Saves the bitmap `bitmap` into `file` in the format of the MIME type
// `mimeType` (compared byte for byte, case-sensitive), handing `quality` to
// the writer. When width and height are both non-zero the saved image is an
// exact-size copy of width x height pixels (the same size gives the same
// pixels); otherwise the bitmap is saved at its own size.
bool GPLUSSAVEHBITMAPTOFILE(int bitmap, const std::string& file, int width, int height,
                            const std::string& mimeType, int quality);

// An image loaded from a file; released when the last copy goes.
using GPlusImage = std::shared_ptr<const platform::Bitmap>;
// Null when the file gives no image.
GPlusImage GPLUSLOADIMAGEFROMFILE(const std::string& file);
// -1 without an image.
int GPLUSGETIMAGEWIDTH(const GPlusImage& image);
int GPLUSGETIMAGEHEIGHT(const GPlusImage& image);

// The bitmap table.
int addBitmap(const platform::Bitmap& bitmap);  // 0 for a bitmap without a picture
int LOADBITMAP(const std::string& bmpFile);     // 0 when the file cannot be loaded
bool DELETEOBJECT(int bitmap);
int bitmapCount();
struct BitmapSize {
    int width = 0, height = 0;
};
// Width and height of a bitmap of the table; 0 x 0 for none.
BitmapSize bitmapSize(int bitmap);

// Test hooks. The source gives the MIME types that the machine's writers
// can write (platform::imageWriterMimeTypes by default); it is asked once
// by a start, and its answer serves every encoder table until the service
// stops or the source is replaced. An empty list stands for "no image
// library": GPLUSINIT then fails. An empty function restores the default.
void setImageWriterSource(std::function<std::vector<std::string>()> source);
struct GPlusCounters {
    int loads = 0;       // starts that asked the writers whether they are there
    int tableReads = 0;  // encoder tables built (list, count, lookup)
};
GPlusCounters gplusCounters();

} // namespace qvkt
