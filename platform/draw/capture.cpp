#include "platform/draw/capture.h"

#include "platform/base/file_replace.h"
#include "platform/qt/qtext.h"

#include <cstring>

#include <QFile>
#include <QWidget>

namespace platform {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void put16(QByteArray& out, int at, quint32 v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(QByteArray& out, int at, quint32 v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

quint32 get16(const QByteArray& in, int at) {
    return static_cast<quint8>(in[at]) | (static_cast<quint32>(static_cast<quint8>(in[at + 1])) << 8);
}

quint32 get32(const QByteArray& in, int at) { return get16(in, at) | (get16(in, at + 2) << 16); }

struct Loaded {
    BmpInfo info;
    QImage image;  // RGB32; null when the file cannot be loaded
};

// Loads a bitmap file, whatever its name says. An uncompressed file too
// short for the rows its header declares counts as unreadable rather than
// coming back with rows made up.
Loaded loadBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    if (all.size() < kFileHeaderSize + 12 || all[0] != 'B' || all[1] != 'M') return {};
    const quint32 headerSize = get32(all, 14);
    Loaded out;
    qint64 width = 0, height = 0;
    quint32 compression = 0;
    if (headerSize == 12) {  // the old core header: 16-bit sizes
        width = get16(all, 18);
        height = get16(all, 20);
        out.info.bitsPerPixel = static_cast<int>(get16(all, 24));
    } else if (headerSize >= kInfoHeaderSize && all.size() >= kFileHeaderSize + kInfoHeaderSize) {
        width = static_cast<qint32>(get32(all, 18));
        height = static_cast<qint32>(get32(all, 22));
        if (height < 0) height = -height;  // rows stored top down
        out.info.bitsPerPixel = static_cast<int>(get16(all, 28));
        compression = get32(all, 30);
    } else {
        return {};
    }
    if (compression == 0 || compression == 3) {  // rows of fixed size
        const qint64 rowSize = (static_cast<qint64>(out.info.bitsPerPixel) * width + 31) / 32 * 4;
        if (static_cast<qint64>(get32(all, 10)) + rowSize * height > all.size()) return {};
    }
    const QImage image = QImage::fromData(all, "BMP");
    if (image.isNull()) return {};
    out.info.width = static_cast<int>(width);
    out.info.height = static_cast<int>(height);
    out.image = image.convertToFormat(QImage::Format_RGB32);
    return out;
}

} // namespace

QByteArray bmpBytes(const QImage& image, int bitsPerPixel) {
    Q_ASSERT_X(bitsPerPixel == 24 || bitsPerPixel == 32, "bmpBytes", "bitsPerPixel must be 24 or 32");
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    const qint64 width = src.width(), height = src.height();
    const qint64 rowSize = (bitsPerPixel * width + 31) / 32 * 4;
    const qint64 imageSize = rowSize * height;
    const qint64 offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray out(static_cast<qsizetype>(offset + imageSize), Qt::Uninitialized);
    std::memset(out.data(), 0, static_cast<std::size_t>(offset));
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<quint32>(offset + imageSize));
    put32(out, 10, static_cast<quint32>(offset));
    put32(out, 14, kInfoHeaderSize);
    put32(out, 18, static_cast<quint32>(width));
    put32(out, 22, static_cast<quint32>(height));
    put16(out, 26, 1);
    put16(out, 28, static_cast<quint32>(bitsPerPixel));
    put32(out, 30, 0);  // uncompressed
    put32(out, 34, static_cast<quint32>(imageSize));

    // Rows are stored from the bottom up, each padded with zeros to a
    // multiple of 4 bytes. At 24 bits Qt's own converter gives the rows in
    // the file's byte order (blue, green, red); at 32 bits the fourth byte
    // of each pixel is 0.
    if (bitsPerPixel == 24) {
        const QImage rows = src.convertToFormat(QImage::Format_BGR888);
        const qint64 used = width * 3;
        for (qint64 y = 0; y < height; ++y) {
            char* row = out.data() + offset + (height - 1 - y) * rowSize;
            std::memcpy(row, rows.constScanLine(static_cast<int>(y)), static_cast<std::size_t>(used));
            if (rowSize > used) std::memset(row + used, 0, static_cast<std::size_t>(rowSize - used));
        }
    } else {
        for (qint64 y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(y)));
            char* row = out.data() + offset + (height - 1 - y) * rowSize;
            for (qint64 x = 0; x < width; ++x) {
                char* p = row + x * 4;
                p[0] = static_cast<char>(qBlue(line[x]));
                p[1] = static_cast<char>(qGreen(line[x]));
                p[2] = static_cast<char>(qRed(line[x]));
                p[3] = 0;
            }
        }
    }
    return out;
}

bool writeBmp(const QImage& image, const QString& path, int bitsPerPixel) {
    const QByteArray bytes = bmpBytes(image, bitsPerPixel);
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return static_cast<bool>(replaceFile(fileSystemPath(path), data));
}

QImage grabClientArea(QWidget& window) {
    // Rendered at one device pixel per logical pixel whatever the screen's
    // scale: the capture has the window's size and the pixels it has on an
    // unscaled screen.
    if (window.size().isEmpty()) return QImage();
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    window.render(&image);
    return image;
}

bool copyWindowToBmp(QWidget& window, bool /*wholeWindow*/, std::string_view path) {
    return writeBmp(grabClientArea(window), toQt(path));
}

BmpInfo bmpSize(std::string_view path) {
    Loaded loaded = loadBmp(toQt(path));
    return loaded.image.isNull() ? BmpInfo{} : loaded.info;
}

QImage loadBmp(std::string_view path) { return loadBmp(toQt(path)).image; }

} // namespace platform
