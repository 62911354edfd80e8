#include "export/image_encoders.h"

#include "platform/base/file_replace.h"
#include "platform/draw/image_writers.h"
#include "platform/gui/standard_box.h"
#include "platform/qt/qtext.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <optional>

namespace qvkt {
namespace {

// One encoder: its MIME type and the writer's format name.
struct Encoder {
    std::string mimeType;
    std::string format;
};

// The formats the program offers, in the order of the format list. Only a
// type whose writer is there is listed.
const Encoder kChartFormats[] = {
    {"image/bmp", "bmp"},   {"image/jpeg", "jpeg"}, {"image/png", "png"},
    {"image/tiff", "tiff"}, {"image/webp", "webp"},
};

constexpr int kIdentifierSize = 16;
// Larger exact-size copies are refused rather than allocated.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;

struct Service {
    std::function<std::vector<std::string>()> source;
    // What the writers can write, asked once per start: asking loads every
    // image plugin, and the answer stays the same for the run.
    std::optional<std::vector<std::string>> writers;
    bool started = false;
    std::optional<Encoder> cache;  // the last encoder found
    GPlusCounters counters;
    std::map<int, platform::Bitmap> bitmaps;
    int nextHandle = 1;
};

Service& service() {
    static Service s;
    return s;
}

const std::vector<std::string>& writerMimeTypes() {
    Service& s = service();
    if (!s.writers) s.writers = s.source ? s.source() : platform::imageWriterMimeTypes();
    return *s.writers;
}

std::vector<Encoder> encoderTable() {
    ++service().counters.tableReads;
    const std::vector<std::string>& present = writerMimeTypes();
    std::vector<Encoder> table;
    for (const Encoder& e : kChartFormats)
        if (std::find(present.begin(), present.end(), e.mimeType) != present.end())
            table.push_back(e);
    return table;
}

bool fail(const char* message) {
    platform::standardBox(platform::BoxIcon::Information, message, "GPlus error", true);
    return false;
}

std::optional<Encoder> findEncoder(const std::string& mimeType) {
    for (Encoder& e : encoderTable())
        if (e.mimeType == mimeType) return std::move(e);
    return std::nullopt;
}

} // namespace

bool GPLUSINIT() {
    Service& s = service();
    if (s.started) return true;
    ++s.counters.loads;
    if (writerMimeTypes().empty()) {  // no image library at all
        s.writers.reset();            // a later start asks again
        return false;
    }
    s.started = true;
    return true;
}

bool GPLUSSHUTDOWN() {
    Service& s = service();
    s.started = false;
    s.cache.reset();
    s.writers.reset();
    return true;
}

int GPLUSGETENCODERSNUM() {
    return service().started ? static_cast<int>(encoderTable().size()) : 0;
}

std::vector<std::string> GPLUSGETENCODERS() {
    std::vector<std::string> out;
    if (!service().started) return out;
    for (const Encoder& e : encoderTable()) out.push_back(e.mimeType);
    return out;
}

int GPLUSGETENCODERSSIZE() {
    if (!service().started) return 0;
    int size = 0;
    for (const Encoder& e : encoderTable())
        size += kIdentifierSize + static_cast<int>(e.mimeType.size()) + 1;
    return size;
}

bool GPLUSSAVEHBITMAPTOFILE(int bitmap, const std::string& file, int width, int height,
                            const std::string& mimeType, int quality) {
    Service& s = service();
    // 1. Parameters.
    if (bitmap == 0 || !s.started) return fail("Wrong Param");
    // 2. The encoder, from the cache when the same type was asked last.
    if (!s.cache || s.cache->mimeType != mimeType) {
        s.cache.reset();
        std::optional<Encoder> found = findEncoder(mimeType);
        if (!found) return fail("Wrong MimeType");
        try {
            s.cache = std::move(found);
        } catch (const std::bad_alloc&) {
            s.cache.reset();
            return fail("LocalAlloc Error");
        }
    }
    const std::string format = s.cache->format;
    // 4. The image of the bitmap.
    const auto it = s.bitmaps.find(bitmap);
    if (it == s.bitmaps.end() || it->second.isNull()) return fail("CreateBitmap Operation Error");
    platform::Bitmap image = it->second;
    // 5. The file name, in the file system's bytes.
    std::string path;
    try {
        path = platform::fileSystemPath(file);
    } catch (const std::bad_alloc&) {
        return fail("WFile LocalAlloc Error");
    }
    // 6. The exact-size copy; both sizes count as unsigned 32-bit numbers.
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    const std::uint32_t h = static_cast<std::uint32_t>(height);
    if (w != 0 && h != 0) {
        if (static_cast<std::int64_t>(w) * h > kMaxPixels) return fail("Thumbnail Operation Error");
        image = platform::scaledBitmap(image, static_cast<int>(w), static_cast<int>(h));
        if (image.isNull()) return fail("Thumbnail Operation Error");
    }
    // 7. The save: encoded in memory, where only the writer's own verdict
    // counts, then written whole, every write checked, replacing the old
    // file only once the new one is complete.
    const std::string encoded = platform::encodeBitmap(image, format, quality);
    if (encoded.empty() || !platform::replaceFile(path, encoded))
        return fail("Save Operation Error");
    return true;
}

GPlusImage GPLUSLOADIMAGEFROMFILE(const std::string& file) {
    platform::Bitmap image = platform::readImageFile(file);
    if (image.isNull()) return nullptr;
    return std::make_shared<const platform::Bitmap>(std::move(image));
}

int GPLUSGETIMAGEWIDTH(const GPlusImage& image) { return image ? image->width() : -1; }
int GPLUSGETIMAGEHEIGHT(const GPlusImage& image) { return image ? image->height() : -1; }

int addBitmap(const platform::Bitmap& bitmap) {
    if (bitmap.isNull()) return 0;
    Service& s = service();
    const int handle = s.nextHandle++;
    s.bitmaps.emplace(handle, bitmap);
    return handle;
}

int LOADBITMAP(const std::string& bmpFile) { return addBitmap(platform::readBmpFile(bmpFile)); }

bool DELETEOBJECT(int bitmap) { return service().bitmaps.erase(bitmap) > 0; }

BitmapSize bitmapSize(int bitmap) {
    const auto it = service().bitmaps.find(bitmap);
    if (it == service().bitmaps.end()) return {};
    return {it->second.width(), it->second.height()};
}

int bitmapCount() { return static_cast<int>(service().bitmaps.size()); }

void setImageWriterSource(std::function<std::vector<std::string>()> source) {
    service().source = std::move(source);
    service().writers.reset();
}

GPlusCounters gplusCounters() { return service().counters; }

} // namespace qvkt
