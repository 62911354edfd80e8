/*
 * Checks the image export layer against Qt's image writers. It covers the encoder list offered by
 * GPLUSINIT, GPLUSGETENCODERS and INITGDIPLUS, the bitmap table behind addBitmap and DELETEOBJECT,
 * and GPLUSSAVEHBITMAPTOFILE with its error boxes, encoder cache, sizes and quality.
 * setImageWriterSource replaces the list of writers the layer sees, so tests can run with none or
 * with chosen types. gplusCounters counts loads and table reads, which lets the tests see the
 * caching.
 */
#include "export/html_table.h"
#include "export/image_encoders.h"
#include "export/image_save.h"
// Export's headers hold no type of Qt's: none of them brings in a Qt header.
#ifdef QT_VERSION
#error "an export header includes a Qt header"
#endif

#include "platform/draw/bitmap_qt.h"
#include "tests/support/gui_fixture.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

namespace qvkt {
namespace {

// A picture with detail in every corner, so that a changed size or a
// mirrored row shows.
QImage chartImage(int w, int h) {
    // The red diagonal plus blocks of different sizes in the top-left and bottom-right corners
    // make a resized, flipped or mirrored result differ from the source.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::red);
    p.drawLine(0, 0, w - 1, h - 1);
    p.fillRect(0, 0, 7, 5, Qt::blue);
    p.fillRect(w - 9, h - 3, 9, 3, Qt::green);
    return image;
}

platform::Bitmap chart(int w, int h) { return platform::toBitmap(chartImage(w, h)); }

class Encoders : public qvkt_test::GuiTest {
protected:
    // nullptr is what these tests pass to go back to the writers Qt itself reports. Every test
    // starts with the layer started.
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        setImageWriterSource(nullptr);
        ASSERT_TRUE(GPLUSINIT());
    }
    void TearDown() override {
        setImageWriterSource(nullptr);
        GuiTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    // Exactly one box must have appeared, with this text, the title and the information icon. The
    // boxes are then cleared so the next case starts with none.
    void expectBox(const char* message) {
        ASSERT_EQ(boxes.size(), 1u) << message;
        EXPECT_EQ(boxes[0].text, message);
        EXPECT_EQ(boxes[0].title, "GPlus error");
        EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Information);
        boxes.clear();
    }
    QTemporaryDir dir;
};

TEST_F(Encoders, ListsBitmapFirstThenTheChartFormatsTheWritersHave) {
    const std::vector<std::string> list = GPLUSGETENCODERS();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "image/bmp");
    EXPECT_EQ(GPLUSGETENCODERSNUM(), static_cast<int>(list.size()));
    const std::vector<std::string> order = {"image/bmp", "image/jpeg", "image/png", "image/tiff",
                                            "image/webp"};
    std::vector<std::string> expected;
    int size = 0;
    // The expected list is the fixed order filtered by the types Qt's writers support. Each type
    // adds 16 plus its length plus 1 to the size, so image/bmp (9 characters) adds 26.
    for (const std::string& type : order)
        if (QImageWriter::supportedMimeTypes().contains(QByteArray::fromStdString(type))) {
            expected.push_back(type);
            size += 16 + static_cast<int>(type.size()) + 1;
        }
    EXPECT_EQ(list, expected);
    EXPECT_EQ(GPLUSGETENCODERSSIZE(), size);
    for (const char* needed : {"image/jpeg", "image/png", "image/tiff"})
        EXPECT_NE(std::find(list.begin(), list.end(), needed), list.end()) << needed;
    EXPECT_EQ(INITGDIPLUS(), list);
}

TEST_F(Encoders, StartsOnceAndWithoutWritersOffersTheBitmapAlone) {
    const int loads = gplusCounters().loads;
    EXPECT_TRUE(GPLUSINIT());
    EXPECT_EQ(gplusCounters().loads, loads);  // a second start loads nothing

    EXPECT_TRUE(GPLUSSHUTDOWN());
    // With no writers at all, the start fails and the three getters report nothing. INITGDIPLUS
    // still offers image/bmp alone, yet a PNG save is refused as a wrong parameter.
    setImageWriterSource([] { return std::vector<std::string>(); });
    EXPECT_FALSE(GPLUSINIT());
    EXPECT_EQ(GPLUSGETENCODERSNUM(), 0);
    EXPECT_TRUE(GPLUSGETENCODERS().empty());
    EXPECT_EQ(GPLUSGETENCODERSSIZE(), 0);
    EXPECT_EQ(INITGDIPLUS(), std::vector<std::string>{"image/bmp"});
    const int bitmap = addBitmap(chart(10, 10));
    EXPECT_FALSE(GPLUSSAVEHBITMAPTOFILE(bitmap, path("a.png"), 0, 0, "image/png", 50));
    expectBox("Wrong Param");
    DELETEOBJECT(bitmap);

    // The start asks the writers once; the count and the list that follow
    // at start-up take that answer.
    int asked = 0;
    // The writers list png before bmp, and the offered list still comes back with bmp first.
    setImageWriterSource([&] {
        ++asked;
        return std::vector<std::string>{"image/png", "image/bmp"};
    });
    const GPlusCounters before = gplusCounters();
    EXPECT_EQ(INITGDIPLUS(), (std::vector<std::string>{"image/bmp", "image/png"}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(gplusCounters().tableReads, before.tableReads + 2);  // the count and the list
    GPLUSSHUTDOWN();

    // Writers with none of the chart formats: started, but no encoder.
    setImageWriterSource([] { return std::vector<std::string>{"image/x-portable-pixmap"}; });
    EXPECT_TRUE(GPLUSINIT());
    EXPECT_TRUE(INITGDIPLUS().empty());
    GPLUSSHUTDOWN();
    setImageWriterSource(nullptr);
    EXPECT_TRUE(GPLUSINIT());
}

TEST_F(Encoders, EveryFailureShowsItsBoxAndWritesNothing) {
    const int bitmap = addBitmap(chart(40, 30));
    const std::string target = path("x.png");
    struct Case {
        int bitmap;
        std::string file;
        int width, height;
        std::string mime;
        const char* message;
    };
    // Handle 0 is refused before the type is checked. Types are matched case-sensitively and must
    // be a full image/... type. An unknown handle, a negative or too large size, and an empty or
    // unreachable file name each give their own box.
    const Case cases[] = {
        {0, target, 0, 0, "image/none", "Wrong Param"},
        {bitmap, target, 0, 0, "image/PNG", "Wrong MimeType"},
        {bitmap, target, 0, 0, "", "Wrong MimeType"},
        {bitmap, target, 0, 0, "png", "Wrong MimeType"},
        {bitmap + 1000, target, 0, 0, "image/png", "CreateBitmap Operation Error"},
        {bitmap, target, -1, 30, "image/png", "Thumbnail Operation Error"},
        {bitmap, target, 70000, 70000, "image/png", "Thumbnail Operation Error"},
        {bitmap, "", 0, 0, "image/png", "Save Operation Error"},
        {bitmap, path("gone/x.png"), 0, 0, "image/png", "Save Operation Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const int reads = gplusCounters().tableReads;
        EXPECT_FALSE(GPLUSSAVEHBITMAPTOFILE(c.bitmap, c.file, c.width, c.height, c.mime, 50));
        expectBox(c.message);
        // Handle 0 is refused before any encoder lookup, so no table read is counted.
        if (c.bitmap == 0) {  // refused before a lookup
            EXPECT_EQ(gplusCounters().tableReads, reads);
        }
        // The target file never exists after any of the failing calls.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
    }
    DELETEOBJECT(bitmap);
}

TEST_F(Encoders, LooksAnEncoderUpOnceForSavesInOneFormat) {
    const int bitmap = addBitmap(chart(40, 30));
    GPLUSSHUTDOWN();  // empties the cache
    ASSERT_TRUE(GPLUSINIT());
    int reads = gplusCounters().tableReads;
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, path("a.png"), 0, 0, "image/png", 50));
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, path("b.png"), 0, 0, "image/png", 50));
    // Two PNG saves in a row cost a single table read because the encoder is cached.
    EXPECT_EQ(gplusCounters().tableReads, reads + 1);
    EXPECT_FALSE(GPLUSSAVEHBITMAPTOFILE(bitmap, path("c.png"), 0, 0, "image/Png", 50));
    expectBox("Wrong MimeType");
    reads = gplusCounters().tableReads;
    EXPECT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, path("c.png"), 0, 0, "image/png", 50));
    // The failed lookup for image/Png emptied the cache, so this PNG save reads the table again.
    EXPECT_EQ(gplusCounters().tableReads, reads + 1);  // the failed lookup emptied the cache
    DELETEOBJECT(bitmap);
}

TEST_F(Encoders, EveryOfferedFormatDecodesAtTheAskedSize) {
    const QImage source = chartImage(80, 50);
    const int bitmap = addBitmap(platform::toBitmap(source));
    for (const std::string& type : GPLUSGETENCODERS()) {
        SCOPED_TRACE(type);
        const std::string word = type.substr(type.find('/') + 1);
        // A zero width or height means the bitmap's own size, so (0, 0) and (0, 7) both give 80 by
        // 50. The subtype word, such as png from image/png, must match the format read from the
        // written content.
        for (const QSize size : {QSize(80, 50), QSize(33, 21), QSize(0, 0), QSize(0, 7)}) {
            const std::string file = path("p." + word);
            ASSERT_TRUE(
                GPLUSSAVEHBITMAPTOFILE(bitmap, file, size.width(), size.height(), type, 50));
            // The format comes from the file's content, not its name.
            EXPECT_EQ(QImageReader::imageFormat(QString::fromStdString(file)).toStdString(), word);
            QImageReader reader(QString::fromStdString(file));
            const QImage back = reader.read();
            ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
            const QSize expected = size.width() && size.height() ? size : source.size();
            EXPECT_EQ(back.size(), expected);
            // The lossless formats at the bitmap's own size give its pixels.
            if (expected == source.size() && word != "jpeg" && word != "webp") {
                EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), source);
            }
        }
    }
    DELETEOBJECT(bitmap);
}

TEST_F(Encoders, HandsTheQualityToTheWriterAndReplacesAnOldFile) {
    // The bitmap is scaled up to 400 by 300 so the quality visibly changes the file size.
    const int bitmap = addBitmap(platform::toBitmap(chartImage(200, 150).scaled(400, 300)));
    const std::string file = path("q.jpeg");
    {
        QFile old(QString::fromStdString(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500000, 'x'));
    }
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, file, 0, 0, "image/jpeg", 5));
    const qint64 low = QFile(QString::fromStdString(file)).size();
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, file, 0, 0, "image/jpeg", 95));
    const qint64 high = QFile(QString::fromStdString(file)).size();
    // Quality 5 must give a smaller file than 95. Both files are smaller than the 500000-byte old
    // file, so the old file was replaced rather than added to.
    EXPECT_LT(low, high);
    EXPECT_LT(high, 500000);
    EXPECT_FALSE(QImage(QString::fromStdString(file)).isNull());
    DELETEOBJECT(bitmap);
}

TEST_F(Encoders, ImageValuesAndTheBitmapTable) {
    const int before = bitmapCount();
    const int bitmap = addBitmap(chart(12, 9));
    EXPECT_NE(bitmap, 0);
    // An empty bitmap gets handle 0, the handle that saves refuse.
    EXPECT_EQ(addBitmap(platform::Bitmap()), 0);
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, path("v.png"), 0, 0, "image/png", 50));
    EXPECT_TRUE(DELETEOBJECT(bitmap));
    // A handle can be deleted only once, and the table count returns to where it started.
    EXPECT_FALSE(DELETEOBJECT(bitmap));
    EXPECT_EQ(bitmapCount(), before);

    const GPlusImage image = GPLUSLOADIMAGEFROMFILE(path("v.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(GPLUSGETIMAGEWIDTH(image), 12);
    EXPECT_EQ(GPLUSGETIMAGEHEIGHT(image), 9);
    EXPECT_FALSE(GPLUSLOADIMAGEFROMFILE(path("none.png")));
    // With no image, the width and height come back as -1; a missing file gives a null image, and
    // LOADBITMAP of a missing file gives handle 0.
    EXPECT_EQ(GPLUSGETIMAGEWIDTH(nullptr), -1);
    EXPECT_EQ(GPLUSGETIMAGEHEIGHT(nullptr), -1);
    EXPECT_EQ(LOADBITMAP(path("none.bmp")), 0);
}

} // namespace
} // namespace qvkt
