#include "export/image_encoders.h"

#include "platform/base/file_replace.h"
#include "platform/draw/capture.h"
#include "platform/gui/standard_box.h"
#include "platform/qt/qtext.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <sys/stat.h>

namespace qvkt {
namespace {

// One encoder: its MIME type and the writer's format name.
struct Encoder {
    std::string mimeType;
    QByteArray format;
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
    std::function<QList<QByteArray>()> source;
    // What the writers can write, asked once per start: asking loads every
    // image plugin, and the answer stays the same for the run.
    std::optional<QList<QByteArray>> writers;
    bool started = false;
    std::optional<Encoder> cache;  // the last encoder found
    GPlusCounters counters;
    std::map<int, QImage> bitmaps;
    int nextHandle = 1;
};

Service& service() {
    static Service s;
    return s;
}

const QList<QByteArray>& writerMimeTypes() {
    Service& s = service();
    if (!s.writers) s.writers = s.source ? s.source() : QImageWriter::supportedMimeTypes();
    return *s.writers;
}

std::vector<Encoder> encoderTable() {
    ++service().counters.tableReads;
    const QList<QByteArray> present = writerMimeTypes();
    std::vector<Encoder> table;
    for (const Encoder& e : kChartFormats)
        if (present.contains(QByteArray::fromStdString(e.mimeType))) table.push_back(e);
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
    if (writerMimeTypes().isEmpty()) {  // no image library at all
        s.writers.reset();              // a later start asks again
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
    const QByteArray format = s.cache->format;
    // 4. The image of the bitmap.
    const auto it = s.bitmaps.find(bitmap);
    if (it == s.bitmaps.end() || it->second.isNull()) return fail("CreateBitmap Operation Error");
    QImage image = it->second;
    // 5. The file name.
    QString path;
    try {
        path = platform::toQt(file);
    } catch (const std::bad_alloc&) {
        return fail("WFile LocalAlloc Error");
    }
    // 6. The exact-size copy; both sizes count as unsigned 32-bit numbers.
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    const std::uint32_t h = static_cast<std::uint32_t>(height);
    if (w != 0 && h != 0) {
        if (static_cast<std::int64_t>(w) * h > kMaxPixels) return fail("Thumbnail Operation Error");
        const QSize size(static_cast<int>(w), static_cast<int>(h));
        if (image.size() != size) {
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (image.isNull() || image.size() != size) return fail("Thumbnail Operation Error");
        }
    }
    // 7. The save: encoded in memory, where only the writer's own verdict
    // counts, then written whole, every write checked, replacing the old
    // file only once the new one is complete.
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(quality);
        if (!writer.write(image) || encoded.isEmpty()) return fail("Save Operation Error");
    }
    if (!platform::replaceFile(platform::fileSystemPath(path),
                               {encoded.constData(), static_cast<std::size_t>(encoded.size())}))
        return fail("Save Operation Error");
    return true;
}

GPlusImage GPLUSLOADIMAGEFROMFILE(const std::string& file) {
    QImageReader reader(platform::toQt(file));
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    return std::make_shared<const QImage>(std::move(image));
}

int GPLUSGETIMAGEWIDTH(const GPlusImage& image) { return image ? image->width() : -1; }
int GPLUSGETIMAGEHEIGHT(const GPlusImage& image) { return image ? image->height() : -1; }

int addBitmap(const QImage& image) {
    if (image.isNull()) return 0;
    Service& s = service();
    const int handle = s.nextHandle++;
    s.bitmaps.emplace(handle, image);
    return handle;
}

namespace {

// A file is the same as long as its inode (a replace makes a new one), size
// and modification time in nanoseconds are.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return exists && o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(QFile::encodeName(platform::toQt(path)).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

struct RememberedFile {
    FileStamp stamp;
    QImage image;
};

RememberedFile& remembered() {
    static RememberedFile r;
    return r;
}

} // namespace

void rememberBitmapFile(const std::string& bmpFile, const QImage& image) {
    RememberedFile& r = remembered();
    r = {};
    const FileStamp stamp = stampOf(bmpFile);
    if (!stamp.exists || image.isNull()) return;
    r = {stamp, image.convertToFormat(QImage::Format_RGB32)};
}

int LOADBITMAP(const std::string& bmpFile) {
    const RememberedFile& r = remembered();
    if (!r.image.isNull() && stampOf(bmpFile) == r.stamp) return addBitmap(r.image);
    return addBitmap(platform::loadBmp(bmpFile));
}

bool DELETEOBJECT(int bitmap) { return service().bitmaps.erase(bitmap) > 0; }

QSize bitmapSize(int bitmap) {
    const auto it = service().bitmaps.find(bitmap);
    return it == service().bitmaps.end() ? QSize(0, 0) : it->second.size();
}

int bitmapCount() { return static_cast<int>(service().bitmaps.size()); }

void setImageWriterSource(std::function<QList<QByteArray>()> source) {
    service().source = std::move(source);
    service().writers.reset();
}

GPlusCounters gplusCounters() { return service().counters; }

} // namespace qvkt
