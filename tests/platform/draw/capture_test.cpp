/*
 * Checks the BMP code by round trips: bmpBytes turns a QImage into the exact bytes of a file,
 * writeBmp stores them, bmpSize reads width, height and depth back from the header, and loadBmp
 * reads the pixels back. copyWindowToBmp renders a shown widget into such a file. The fixture
 * creates one application for all tests and a temporary folder for the files. Paths go to the
 * capture functions as std::string through fromQt and toQt.
 */
#include "platform/draw/capture.h"
#include "platform/base/cp1251.h"
#include "platform/qt/qtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Widgets need the application; one for the whole test program.
class CaptureTest : public ::testing::Test {
protected:
    // The argument count, the arguments and the application are static because the application
    // must outlive every test and keeps argc and argv. A later suite finds the instance already
    // there and makes no second one.
    static void SetUpTestSuite() {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "capture_test";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }

    std::string path(const char* name) const { return platform::fromQt(dir.filePath(QString::fromUtf8(name))); }

    QTemporaryDir dir;
};

// Top row red, green, blue; bottom row (1,2,3), (4,5,6), (7,8,9).
QImage threeByTwo() {
    QImage image(3, 2, QImage::Format_RGB32);
    const QColor px[2][3] = {{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)},
                             {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.setPixelColor(x, y, px[y][x]);
    return image;
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// 14 bytes of file header plus 40 of info header put the pixels at offset 54. {1, 0, bits, 0}
// holds two 16-bit little-endian fields: one plane, then the bit count. The compression, the
// resolutions and the colour counts are all written as zero.
QByteArray headers(int fileSize, int width, int height, int bits, int imageSize) {
    auto le32 = [](int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF}); };
    return QByteArray("BM") + le32(fileSize) + bytes({0, 0, 0, 0}) + le32(54) + le32(40) + le32(width) +
           le32(height) + bytes({1, 0, bits, 0}) + le32(0) + le32(imageSize) + le32(0) + le32(0) +
           le32(0) + le32(0);
}

TEST_F(CaptureTest, TwentyFourBitFileHasPaddedRowsFromTheBottomUp) {
    // At 24 bits, a row of 3 pixels is 9 bytes, padded to 12, a multiple of 4. Two rows make 24
    // bytes, and 24 + 54 gives 78. Each pixel is stored blue, green, red.
    const QByteArray expected = headers(78, 3, 2, 24, 24) +
                                bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}) +          // bottom row
                                bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});     // top row
    EXPECT_EQ(platform::bmpBytes(threeByTwo()), expected);
}

TEST_F(CaptureTest, ThirtyTwoBitFileHasAFourthByteOfZero) {
    // At 32 bits, a row is 3 x 4 = 12 bytes with no padding, so the image size is 24 and the file
    // is 78 bytes again.
    const QByteArray expected = headers(78, 3, 2, 32, 24) +
                                bytes({3, 2, 1, 0, 6, 5, 4, 0, 9, 8, 7, 0}) +
                                bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
    EXPECT_EQ(platform::bmpBytes(threeByTwo(), 32), expected);
}

TEST_F(CaptureTest, WrittenFilesReadBackWithTheirSizeDepthAndPixels) {
    for (int bits : {24, 32}) {
        const std::string file = path(bits == 24 ? "a.bmp" : "b.bmp");
        ASSERT_TRUE(platform::writeBmp(threeByTwo(), platform::toQt(file), bits));
        const platform::BmpInfo info = platform::bmpSize(file);
        EXPECT_EQ(info.width, 3);
        EXPECT_EQ(info.height, 2);
        EXPECT_EQ(info.bitsPerPixel, bits);
        const QImage back = platform::loadBmp(file);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back, threeByTwo()) << bits;
    }
}

TEST_F(CaptureTest, AnExistingFileIsReplaced) {
    const std::string file = path("same.bmp");
    ASSERT_TRUE(platform::writeBmp(QImage(7, 5, QImage::Format_RGB32), platform::toQt(file)));
    ASSERT_TRUE(platform::writeBmp(threeByTwo(), platform::toQt(file)));
    // A file kept from the first write would be 174 bytes: a 7-pixel row is 21 bytes padded to 24,
    // times 5 rows is 120, plus 54.
    EXPECT_EQ(QFile(platform::toQt(file)).size(), 78);
    EXPECT_EQ(platform::bmpSize(file).width, 3);
}

TEST_F(CaptureTest, UnreadableFilesGiveZeroSizeAndNoPicture) {
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path(name);
    };
    const QByteArray good = platform::bmpBytes(threeByTwo());
    // The 30-byte file stops inside the headers. The 60-byte file has whole headers but only 6 of
    // the 24 pixel bytes.
    const std::vector<std::string> bad{
        path("missing.bmp"),
        write("empty.bmp", {}),
        write("text.bmp", "not a picture at all, just some text"),
        write("short.bmp", good.left(30)),
        write("nopixels.bmp", good.left(60)),
    };
    for (const std::string& file : bad) {
        const platform::BmpInfo info = platform::bmpSize(file);
        EXPECT_EQ(info.width, 0) << file;
        EXPECT_EQ(info.height, 0) << file;
        // An unreadable file reports a depth of 4, not 0.
        EXPECT_EQ(info.bitsPerPixel, 4) << file;
        EXPECT_TRUE(platform::loadBmp(file).isNull()) << file;
    }
    // The folder is not there, and writeBmp reports failure rather than creating it.
    EXPECT_FALSE(platform::writeBmp(threeByTwo(), dir.filePath("no/such/folder/x.bmp")));
}

TEST_F(CaptureTest, WindowCaptureHoldsTheClientAreaWithItsControls) {
    QWidget window;
    window.resize(40, 30);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(230, 230, 230));
    window.setPalette(pal);
    QWidget child(&window);
    child.setGeometry(10, 5, 8, 6);
    child.setAutoFillBackground(true);
    pal.setColor(QPalette::Window, QColor(0, 0, 200));
    child.setPalette(pal);
    window.show();

    // The file name is the program's text: Windows-1251 bytes.
    const std::string folder = platform::fromQt(dir.path()) + "/" + platform::cp1251("Био");
    ASSERT_TRUE(QDir().mkpath(platform::toQt(folder)));
    const std::string file = folder + "/" + platform::cp1251("снимок.bmp");
    ASSERT_TRUE(platform::copyWindowToBmp(window, false, file));
    EXPECT_TRUE(QFile::exists(dir.path() + QString::fromUtf8("/Био/снимок.bmp")));

    const platform::BmpInfo info = platform::bmpSize(file);
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 30);
    EXPECT_EQ(info.bitsPerPixel, platform::kCaptureBitsPerPixel);
    const QImage shot = platform::loadBmp(file);
    ASSERT_EQ(shot.size(), QSize(40, 30));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(230, 230, 230));
    EXPECT_EQ(shot.pixelColor(39, 29), QColor(230, 230, 230));
    // The child spans columns 10 to 17 and rows 5 to 10. That makes (17, 10) its last pixel and
    // (18, 10) the window's background.
    EXPECT_EQ(shot.pixelColor(10, 5), QColor(0, 0, 200));
    EXPECT_EQ(shot.pixelColor(17, 10), QColor(0, 0, 200));
    EXPECT_EQ(shot.pixelColor(18, 10), QColor(230, 230, 230));
}

} // namespace
