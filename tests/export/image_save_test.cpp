#include "export/image_encoders.h"
#include "export/image_save.h"

#include "platform/base/cp1251.h"
#include "platform/draw/capture.h"
#include "platform/qt/qtext.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/mount_namespace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>

namespace qvkt {
namespace {

using platform::cp1251;

const std::string kHint = "Alt+S - save, Esc - close";

// A chart window of the views' kind: a drawing and the key hint label.
void defineFormBio(int width, int height) {
    platform::WindowSpec w;
    w.name = "FormBio";
    w.width = width;
    w.height = height;
    w.background = platform::rgb(255, 255, 255);
    w.font = platform::FontSpec{"Arial", 10};
    platform::defineWindow(w);
    platform::drawRect("FormBio", 10, 10, height - 40, width - 10, platform::rgb(0, 0, 0), 1,
                       platform::rgb(230, 240, 255));
    platform::drawLine("FormBio", height - 40, 10, 10, width - 10, platform::rgb(200, 0, 0), 2);
    platform::LabelSpec hint;
    hint.name = "lblHint";
    hint.x = 10;
    hint.y = height - 30;
    hint.width = width - 20;
    hint.height = 20;
    hint.text = kHint;
    platform::addLabel("FormBio", hint);
}

std::string hintText() { return platform::getString("FormBio", "lblHint", "Text"); }

QImage screenshotWithoutHint() {
    platform::setProperty("FormBio", "lblHint", "Text", std::string());
    const QImage shot = platform::grabClientArea(*platform::windowWidget("FormBio"));
    platform::setProperty("FormBio", "lblHint", "Text", kHint);
    return shot;
}

class ImageSave : public qvkt_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A program folder whose path holds "bmp" twice.
        bio = dir.path().toStdString() + "/bmptools.bmp/BIO/";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bio)));
        defineFormBio(200, 120);
        ASSERT_TRUE(GPLUSINIT());
        in.CNAME1 = "Anna";
        in.BDATE1 = Date::fromYmd(1980, 3, 15);
        in.BDATE2 = Date::fromYmd(2000, 1, 1);
        in.PATHBIO = bio;
        in.CHINT = kHint;
        in.CNAMEAPP = "Quorvel-KT";
        in.AMIMETYPE = INITGDIPLUS();
        in.AMIMEITEM.clear();
        for (const std::string& t : in.AMIMETYPE) in.AMIMEITEM.push_back(t.substr(t.find('/') + 1));
        in.mimeIndex = 1;
        in.tell = [this](const std::string& m) {
            told.push_back(m);
            hintWhenTold = hintText();
        };
    }
    int indexOf(const std::string& word) const {
        for (std::size_t i = 0; i < in.AMIMEITEM.size(); ++i)
            if (in.AMIMEITEM[i] == word) return static_cast<int>(i) + 1;
        return 0;
    }
    QStringList files() const {
        return QDir(QString::fromStdString(bio)).entryList(QDir::Files, QDir::Name);
    }
    static std::string saved(const std::string& file) {
        return cp1251("Сохранено в файле") + "\r\n" + file;
    }
    QTemporaryDir dir;
    std::string bio;
    ImageSaveInputs in;
    std::vector<std::string> told;
    std::string hintWhenTold;
};

TEST_F(ImageSave, BitmapNamesByModeAndNamedRows) {
    struct Case {
        SavedView view;
        std::string name1, name2;
        std::string file;
    };
    const Case cases[] = {
        {SavedView::Month, "Anna", "", "BioM_15031980.bmp"},
        {SavedView::Day, "", "Boris", "BioD_01012000.bmp"},
        {SavedView::Compatibility, "Anna", "Boris", "Sovm_15031980_01012000.bmp"},
        {SavedView::Day, "", "", "BioD.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        told.clear();
        in.CNAME1 = c.name1;
        in.CNAME2 = c.name2;
        FORM2FILE(c.view, in);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], saved(bio + c.file));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(bio + c.file)));
        EXPECT_EQ(hintWhenTold, kHint);
        EXPECT_EQ(hintText(), kHint);
    }
    // The same birth date in both rows gives its digits twice.
    in.CNAME1 = "Anna";
    in.CNAME2 = "Vera";
    in.BDATE2 = in.BDATE1;
    EXPECT_EQ(captureFileName(SavedView::Compatibility, in), bio + "Sovm_15031980_15031980.bmp");
    EXPECT_EQ(files().size(), 4);
}

TEST_F(ImageSave, TheBitmapIsTheWindowWithoutTheHintInTheBmpLayout) {
    platform::releaseWindow("FormBio");
    defineFormBio(800, 500);
    FORM2FILE(SavedView::Month, in);
    const std::string file = bio + "BioM_15031980.bmp";
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    auto u16 = [&](int at) { return quint8(b[at]) | quint8(b[at + 1]) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    const quint32 rowSize = (24 * 800 + 31) / 32 * 4;
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b.left(2), "BM");
    EXPECT_EQ(u32(2), 54 + rowSize * 500);  // file size
    EXPECT_EQ(u32(2), quint32(b.size()));
    EXPECT_EQ(u16(6), 0);
    EXPECT_EQ(u16(8), 0);
    EXPECT_EQ(u32(10), 54u);  // pixels right after the headers
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 800u);
    EXPECT_EQ(u32(22), 500u);  // positive: bottom row first
    EXPECT_EQ(u16(26), 1);
    EXPECT_EQ(u16(28), 24);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), rowSize * 500);
    for (int at : {38, 42, 46, 50}) EXPECT_EQ(u32(at), 0u) << at;

    const QImage withoutHint = screenshotWithoutHint();
    const QImage back = platform::loadBmp(file);
    EXPECT_EQ(back, withoutHint);
    EXPECT_NE(back, platform::grabClientArea(*platform::windowWidget("FormBio")));
    // The bottom row of the window is the first row of pixels in the file.
    const QRgb bottomLeft = withoutHint.pixel(0, 499);
    EXPECT_EQ(quint8(b[54]), qBlue(bottomLeft));
    EXPECT_EQ(quint8(b[55]), qGreen(bottomLeft));
    EXPECT_EQ(quint8(b[56]), qRed(bottomLeft));
}

TEST_F(ImageSave, ConvertsIntoEveryOfferedFormatBesideTheBitmap) {
    const QImage shot = screenshotWithoutHint();
    for (std::size_t i = 1; i < in.AMIMEITEM.size(); ++i) {
        const std::string word = in.AMIMEITEM[i];
        SCOPED_TRACE(word);
        told.clear();
        in.mimeIndex = static_cast<int>(i) + 1;
        FORM2FILE(SavedView::Day, in);
        const std::string file = bio + "BioD_15031980." + word;
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], saved(file));
        EXPECT_TRUE(boxes.empty());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(bio + "BioD_15031980.bmp")));
        QImageReader reader(QString::fromStdString(file));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), shot.size());
        if (word == "png" || word == "tiff") {
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), shot);
        }
        EXPECT_EQ(hintText(), kHint);
    }
    EXPECT_EQ(bitmapCount(), 0);  // every loaded bitmap released
    EXPECT_EQ(static_cast<std::size_t>(files().size()), in.AMIMEITEM.size() - 1);
}

TEST_F(ImageSave, OnlyTheLastThreeLettersChangeAndTheWordIsTrimmed) {
    const int png = indexOf("png");
    ASSERT_NE(png, 0);
    in.AMIMEITEM[png - 1] = "  png ";
    const std::string capture = bio + "BioM_15031980.bmp";
    ASSERT_TRUE(platform::writeBmp(screenshotWithoutHint(), platform::toQt(capture)));
    EXPECT_EQ(SAVEGDI(capture, (in.mimeIndex = png, in)), bio + "BioM_15031980.png");
    // A word holding "bmp" anywhere keeps the bitmap, and so does no choice.
    ASSERT_TRUE(platform::writeBmp(screenshotWithoutHint(), platform::toQt(capture)));
    in.AMIMEITEM[png - 1] = "xbmpx";
    EXPECT_EQ(SAVEGDI(capture, in), capture);
    for (int index : {0, -3, 99}) {
        in.mimeIndex = index;
        EXPECT_EQ(SAVEGDI(capture, in), capture) << index;
    }
    EXPECT_EQ(SAVEGDI(bio + "none.bmp", in), "");
}

TEST_F(ImageSave, SavingAgainReplacesTheFiles) {
    in.mimeIndex = indexOf("png");
    ASSERT_NE(in.mimeIndex, 0);
    FORM2FILE(SavedView::Month, in);
    platform::drawRect("FormBio", 20, 20, 60, 60, platform::rgb(0, 0, 0), 1, platform::rgb(0, 90, 0));
    FORM2FILE(SavedView::Month, in);
    ASSERT_EQ(files(), QStringList{"BioM_15031980.png"});
    EXPECT_EQ(QImage(QString::fromStdString(bio + "BioM_15031980.png")).convertToFormat(QImage::Format_RGB32),
              screenshotWithoutHint());
}

TEST_F(ImageSave, TheConversionReadsTheBitmapFileAsItIsNow) {
    FORM2FILE(SavedView::Month, in);
    const std::string capture = bio + "BioM_15031980.bmp";
    QImage other = screenshotWithoutHint();
    other.fill(Qt::darkCyan);
    ASSERT_TRUE(platform::writeBmp(other, platform::toQt(capture)));  // same size, new file
    const int bitmap = LOADBITMAP(capture);
    in.mimeIndex = indexOf("png");
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, bio + "x.png", 0, 0, "image/png", 50));
    DELETEOBJECT(bitmap);
    EXPECT_EQ(QImage(QString::fromStdString(bio + "x.png")).convertToFormat(QImage::Format_RGB32), other);
}

TEST_F(ImageSave, AFailedConversionKeepsTheBitmapAndNamesIt) {
    // An encoder that the list names but no writer has.
    in.AMIMETYPE.push_back("image/PNG");
    in.AMIMEITEM.push_back("PNG");
    in.mimeIndex = static_cast<int>(in.AMIMETYPE.size());
    FORM2FILE(SavedView::Compatibility, in);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Wrong MimeType");
    boxes.clear();
    const std::string capture = bio + "Sovm_15031980.bmp";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], saved(capture));
    EXPECT_EQ(platform::loadBmp(capture), screenshotWithoutHint());
    EXPECT_EQ(files(), QStringList{"Sovm_15031980.bmp"});
    EXPECT_EQ(bitmapCount(), 0);
}

// A conversion on a disk that cannot take its file whole (a small disk of
// this test's own, with room for the capture and half the converted file)
// keeps the bitmap and names it, after the bridge's own box; no part of the
// converted file is left.
TEST_F(ImageSave, AConversionOnAFullDiskKeepsTheBitmap) {
    if (!qvkt_test::privateMountNamespace()) GTEST_SKIP() << "no disk of the test's own here";
    const std::string capture = bio + "BioD_15031980.bmp";
    const qint64 page = 4096;
    const qint64 bitmap = platform::bmpBytes(screenshotWithoutHint()).size();
    for (std::size_t i = 1; i < in.AMIMEITEM.size(); ++i) {
        const std::string word = in.AMIMEITEM[i];
        SCOPED_TRACE(word);
        in.mimeIndex = static_cast<int>(i) + 1;
        const QString converted = QString::fromStdString(bio + "BioD_15031980." + word);
        FORM2FILE(SavedView::Day, in);
        const qint64 whole = QFileInfo(converted).size();
        ASSERT_TRUE(QFile::remove(converted));
        const std::string size =
            "size=" + std::to_string((bitmap + page - 1) / page * page + whole / 2 / page * page);
        ASSERT_EQ(::mount("tmpfs", bio.c_str(), "tmpfs", 0, size.c_str()), 0);
        told.clear();
        FORM2FILE(SavedView::Day, in);
        const QStringList left = files();
        const QImage kept = platform::loadBmp(capture);
        ::umount2(bio.c_str(), MNT_DETACH);

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Save Operation Error");
        boxes.clear();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], saved(capture));
        EXPECT_EQ(kept, screenshotWithoutHint());
        EXPECT_EQ(left, QStringList{"BioD_15031980.bmp"});
    }
}

// Saved pictures are the user's to share: a new file takes the umask.
TEST_F(ImageSave, SavedFilesTakeTheUmask) {
    const mode_t old = ::umask(077);
    for (const std::string word : {"bmp", "png"}) {
        SCOPED_TRACE(word);
        in.mimeIndex = indexOf(word);
        FORM2FILE(SavedView::Month, in);
        struct stat info {};
        ASSERT_EQ(::stat((bio + "BioM_15031980." + word).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    ::umask(old);
}

TEST_F(ImageSave, ACaptureThatCannotBeWrittenIsNotReportedAsSaved) {
    ASSERT_TRUE(QDir(QString::fromStdString(bio)).removeRecursively());
    for (const std::string word : {"bmp", "png"}) {
        SCOPED_TRACE(word);
        told.clear();
        in.mimeIndex = indexOf(word);
        FORM2FILE(SavedView::Month, in);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], cp1251("Не удалось сохранить файл") + "\r\n" + bio + "BioM_15031980.bmp");
        EXPECT_EQ(hintText(), kHint);
        EXPECT_FALSE(QDir(QString::fromStdString(bio)).exists());
    }
}

TEST_F(ImageSave, WithoutEncodersEverySaveIsABitmap) {
    in.AMIMETYPE = {"image/bmp"};
    in.AMIMEITEM = {"bmp"};
    FORM2FILE(SavedView::Day, in);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], saved(bio + "BioD_15031980.bmp"));
}

} // namespace
} // namespace qvkt
