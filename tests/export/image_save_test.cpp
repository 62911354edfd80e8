/*
 * Tests of saving a chart window's picture as a file, driven through FORM2FILE, SAVEGDI,
 * captureFileName and the encoder bridge. Each test uses a small chart window built by
 * defineFormBio and a program folder inside a temporary directory. The ImageSave fixture starts
 * the encoder list with GPLUSINIT and INITGDIPLUS, then fills the save inputs from it. Its tell
 * callback records each message and the hint label's text at the moment the user is told. The
 * tests check the file names per view, the bitmap's byte layout, conversion into each listed
 * format, and the cases where the folder is gone, the disk is full or the type is unknown.
 */
#include "export/image_encoders.h"
#include "export/image_save.h"

#include "platform/base/cp1251.h"
#include "platform/draw/bitmap_qt.h"
#include "platform/draw/capture.h"
#include "platform/draw/image_writers.h"
#include "platform/qt/qtext.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/user_folders.h"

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

// The label text a save must leave out of the picture and put back afterwards; tests compare both
// hintText and hintWhenTold against it.
const std::string kHint = "Alt+S - save, Esc - close";

// A chart window of the views' kind: a drawing and the key hint label.
void defineFormBio(int width, int height) {
    // The window has a white background, a framed light-blue rectangle, a red diagonal line and
    // the hint label along the bottom.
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
    // The label sits 30 pixels above the bottom edge and is 20 high, so a 120-high window puts it
    // at y = 90 and ends it 10 pixels above the edge.
    hint.y = height - 30;
    hint.width = width - 20;
    hint.height = 20;
    hint.text = kHint;
    platform::addLabel("FormBio", hint);
}

// Reads the label's current Text property, so a test can see whether a save restored it.
std::string hintText() { return platform::getString("FormBio", "lblHint", "Text"); }

// Builds the reference picture that every saved file is compared with: blank the label, grab the
// client area, then restore kHint so later checks of hintText still see the hint.
QImage screenshotWithoutHint() {
    platform::setProperty("FormBio", "lblHint", "Text", std::string());
    const QImage shot = platform::grabClientArea(*platform::windowWidget("FormBio"));
    platform::setProperty("FormBio", "lblHint", "Text", kHint);
    return shot;
}

class ImageSave : public qvkt_test::GuiTest {
protected:
    // The GUI base must be set up before any window is defined, and GPLUSINIT must succeed before
    // INITGDIPLUS can list the MIME types.
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A program folder whose path holds "bmp" twice.
        bio = dir.path().toStdString() + "/bmptools.bmp/BIO/";
        // The "bmp" inside the folder path is there so the tests can show that only the file's
        // extension changes.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bio)));
        defineFormBio(200, 120);
        ASSERT_TRUE(GPLUSINIT());
        in.CNAME1 = "Anna";
        in.BDATE1 = Date::fromYmd(1980, 3, 15);
        in.BDATE2 = Date::fromYmd(2000, 1, 1);
        in.PATHBIO = bio;
        in.CNAMEAPP = "Quorvel-KT";
        in.AMIMETYPE = INITGDIPLUS();
        in.AMIMEITEM.clear();
        // Each item is the text after the first slash, so "image/png" gives "png". A type with no
        // slash gives npos + 1 = 0, which keeps the whole string.
        for (const std::string& t : in.AMIMETYPE) in.AMIMEITEM.push_back(t.substr(t.find('/') + 1));
        // The choice is 1-based, the same numbering indexOf returns; 1 picks the first listed
        // type.
        in.mimeIndex = 1;
        // Recording the hint text inside the callback proves the label is restored before the user
        // is told, not only after the save returns.
        in.tell = [this](const std::string& m) {
            told.push_back(m);
            hintWhenTold = hintText();
        };
    }
    // Alt+S in the test's chart window.
    void save(SavedView view) const { FORM2FILE(view, "FormBio", "lblHint", in); }
    // Gives the 1-based position of word among the items, or 0 when it is absent, matching
    // mimeIndex; if "png" is the third item this returns 3.
    int indexOf(const std::string& word) const {
        for (std::size_t i = 0; i < in.AMIMEITEM.size(); ++i)
            if (in.AMIMEITEM[i] == word) return static_cast<int>(i) + 1;
        return 0;
    }
    // Lists only plain files, sorted by name; folders such as the full-disk test's "full" are not
    // counted.
    QStringList files() const {
        return QDir(QString::fromStdString(bio)).entryList(QDir::Files, QDir::Name);
    }
    // Builds the expected success message: the cp1251-encoded text, CRLF, then the full path.
    static std::string saved(const std::string& file) {
        return cp1251("Сохранено в файле") + "\r\n" + file;
    }
    QTemporaryDir dir;
    std::string bio;
    ImageSaveInputs in;
    std::vector<std::string> told;
    std::string hintWhenTold;
};

// The view picks the prefix (BioM, BioD, Sovm). Only rows that have a name add their birth date as
// DDMMYYYY, so no names at all gives the bare prefix.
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
        // The log is cleared per case, so each save must produce exactly one message.
        told.clear();
        in.CNAME1 = c.name1;
        in.CNAME2 = c.name2;
        save(c.view);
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
    // captureFileName only computes the path; no file is written, so the folder still holds the
    // four files from the table.
    EXPECT_EQ(captureFileName(SavedView::Compatibility, in), bio + "Sovm_15031980_15031980.bmp");
    EXPECT_EQ(files().size(), 4);
}

TEST_F(ImageSave, TheBitmapIsTheWindowWithoutTheHintInTheBmpLayout) {
    // The window is released and made again at 800×500 so the bitmap's rows need padding checks at
    // a realistic size.
    platform::releaseWindow("FormBio");
    defineFormBio(800, 500);
    save(SavedView::Month);
    const std::string file = bio + "BioM_15031980.bmp";
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    auto u16 = [&](int at) { return quint8(b[at]) | quint8(b[at + 1]) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // A 24-bit row rounded up to 4 bytes: (19200 + 31) / 32 * 4 = 2400, so the expected file size
    // is 54 + 2400 × 500 = 1200054.
    const quint32 rowSize = (24 * 800 + 31) / 32 * 4;
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b.left(2), "BM");
    EXPECT_EQ(u32(2), 54 + rowSize * 500);  // file size
    EXPECT_EQ(u32(2), quint32(b.size()));
    EXPECT_EQ(u16(6), 0);
    EXPECT_EQ(u16(8), 0);
    EXPECT_EQ(u32(10), 54u);  // pixels right after the headers
    // A 40-byte info header, one plane, 24 bits per pixel and compression 0. The four fields from
    // offset 38 (resolution and palette counts) are zero.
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
    // The file equals the hint-free screenshot but not the window as shown, so the hint is hidden
    // in the picture only.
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
    // Starts from the second item; the first item is the bitmap the conversion starts from.
    for (std::size_t i = 1; i < in.AMIMEITEM.size(); ++i) {
        const std::string word = in.AMIMEITEM[i];
        SCOPED_TRACE(word);
        told.clear();
        in.mimeIndex = static_cast<int>(i) + 1;
        save(SavedView::Day);
        const std::string file = bio + "BioD_15031980." + word;
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], saved(file));
        EXPECT_TRUE(boxes.empty());
        // After a conversion, the intermediate bitmap with the same base name no longer exists.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(bio + "BioD_15031980.bmp")));
        QImageReader reader(QString::fromStdString(file));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), shot.size());
        // Only PNG and TIFF are checked pixel for pixel, since the other formats may be lossy.
        if (word == "png" || word == "tiff") {
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), shot);
        }
        EXPECT_EQ(hintText(), kHint);
    }
    EXPECT_EQ(bitmapCount(), 0);  // every loaded bitmap released
    // Each save leaves one file of its format and removes its bitmap, so the count equals the
    // number of non-bitmap items.
    EXPECT_EQ(static_cast<std::size_t>(files().size()), in.AMIMEITEM.size() - 1);
}

TEST_F(ImageSave, OnlyTheLastThreeLettersChangeAndTheWordIsTrimmed) {
    const int png = indexOf("png");
    ASSERT_NE(png, 0);
    in.AMIMEITEM[png - 1] = "  png ";
    const std::string capture = bio + "BioM_15031980.bmp";
    // The capture is written by hand because SAVEGDI works on an existing bitmap file.
    ASSERT_TRUE(platform::writeBmp(screenshotWithoutHint(), platform::toQt(capture)));
    // The comma expression sets mimeIndex and then passes the inputs; the word "  png " is
    // trimmed, and only the final "bmp" of the path becomes "png".
    EXPECT_EQ(SAVEGDI(capture, (in.mimeIndex = png, in)), bio + "BioM_15031980.png");
    // A word holding "bmp" anywhere keeps the bitmap, and so does no choice.
    ASSERT_TRUE(platform::writeBmp(screenshotWithoutHint(), platform::toQt(capture)));
    in.AMIMEITEM[png - 1] = "xbmpx";
    EXPECT_EQ(SAVEGDI(capture, in), capture);
    // Out-of-range choices (0, negative, past the end) keep the bitmap path unchanged.
    for (int index : {0, -3, 99}) {
        in.mimeIndex = index;
        EXPECT_EQ(SAVEGDI(capture, in), capture) << index;
    }
    // A source file that does not exist yields an empty path.
    EXPECT_EQ(SAVEGDI(bio + "none.bmp", in), "");
}

TEST_F(ImageSave, SavingAgainReplacesTheFiles) {
    in.mimeIndex = indexOf("png");
    ASSERT_NE(in.mimeIndex, 0);
    save(SavedView::Month);
    // The green square changes the window between saves, so the final PNG must show the second
    // save, not the first.
    platform::drawRect("FormBio", 20, 20, 60, 60, platform::rgb(0, 0, 0), 1, platform::rgb(0, 90, 0));
    save(SavedView::Month);
    ASSERT_EQ(files(), QStringList{"BioM_15031980.png"});
    EXPECT_EQ(QImage(QString::fromStdString(bio + "BioM_15031980.png")).convertToFormat(QImage::Format_RGB32),
              screenshotWithoutHint());
}

TEST_F(ImageSave, TheConversionReadsTheBitmapFileAsItIsNow) {
    save(SavedView::Month);
    const std::string capture = bio + "BioM_15031980.bmp";
    QImage other = screenshotWithoutHint();
    other.fill(Qt::darkCyan);
    // Same size but new contents, to show LOADBITMAP reads the file as it is now and not an
    // earlier capture.
    ASSERT_TRUE(platform::writeBmp(other, platform::toQt(capture)));  // same size, new file
    const int bitmap = LOADBITMAP(capture);
    in.mimeIndex = indexOf("png");
    ASSERT_TRUE(GPLUSSAVEHBITMAPTOFILE(bitmap, bio + "x.png", 0, 0, "image/png", 50));
    // Releases the loaded handle so the bitmap count the other tests check stays balanced.
    DELETEOBJECT(bitmap);
    EXPECT_EQ(QImage(QString::fromStdString(bio + "x.png")).convertToFormat(QImage::Format_RGB32), other);
}

TEST_F(ImageSave, AFailedConversionKeepsTheBitmapAndNamesIt) {
    // An encoder that the list names but no writer has.
    in.AMIMETYPE.push_back("image/PNG");
    in.AMIMEITEM.push_back("PNG");
    in.mimeIndex = static_cast<int>(in.AMIMETYPE.size());
    save(SavedView::Compatibility);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Wrong MimeType");
    boxes.clear();
    // The fixture leaves CNAME2 unset, so the compatibility name carries only the first date.
    const std::string capture = bio + "Sovm_15031980.bmp";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], saved(capture));
    EXPECT_EQ(platform::loadBmp(capture), screenshotWithoutHint());
    EXPECT_EQ(files(), QStringList{"Sovm_15031980.bmp"});
    EXPECT_EQ(bitmapCount(), 0);
}

// A save on a full disk (a disk of this test's own, its one page taken by
// a file in a folder of its own) leaves no part of any file: a conversion
// shows the bridge's own box, the bitmap that would keep the picture does
// not fit either, and the user is told that nothing was saved.
TEST_F(ImageSave, ASaveOnAFullDiskLeavesNoPartOfAFile) {
    // Mounting a private disk needs a mount namespace of the test's own; elsewhere the test is
    // skipped.
    if (!qvkt_test::privateMountNamespace()) GTEST_SKIP() << "no disk of the test's own here";
    // The tmpfs holds 4096 bytes, and the filler below takes all of it.
    ASSERT_EQ(::mount("tmpfs", bio.c_str(), "tmpfs", 0, "size=4096"), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bio + "full")));
    QFile filler(QString::fromStdString(bio + "full/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    ASSERT_EQ(filler.write(QByteArray(4096, 'x')), 4096);
    filler.close();
    for (std::size_t i = 0; i < in.AMIMEITEM.size(); ++i) {
        const std::string word = in.AMIMEITEM[i];
        SCOPED_TRACE(word);
        in.mimeIndex = static_cast<int>(i) + 1;
        told.clear();
        save(SavedView::Day);
        // Only conversions reach the bridge, so only they show its error box; a plain bitmap save
        // does not.
        if (word != "bmp") {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Save Operation Error");
            boxes.clear();
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], cp1251("Не удалось сохранить файл") + "\r\n" + bio + "BioD_15031980.bmp");
        // The filler sits in a subfolder, so an empty list means no partial picture file was left
        // behind.
        EXPECT_EQ(files(), QStringList{});
    }
    ::umount2(bio.c_str(), MNT_DETACH);
}

// Saved pictures are the user's to share: a new file takes the umask.
TEST_F(ImageSave, SavedFilesTakeTheUmask) {
    // With umask 077 a new file created with the usual 0666 mode ends up 0600; the old mask is put
    // back after the loop.
    const mode_t old = ::umask(077);
    for (const std::string word : {"bmp", "png"}) {
        SCOPED_TRACE(word);
        in.mimeIndex = indexOf(word);
        save(SavedView::Month);
        struct stat info {};
        ASSERT_EQ(::stat((bio + "BioM_15031980." + word).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    ::umask(old);
}

// The output folder gone since the start: a save makes it again where the
// start would, or, where that cannot be, says that nothing was saved.
TEST_F(ImageSave, AnOutputFolderGoneSinceTheStartIsMadeAgainAsTheStartMakesIt) {
    qvkt_test::PrivateUserFolders user;
    const std::string dataBio = user.data().string() + "/quorvel-kt/BIO/";
    // A regular file, so any folder beneath it, such as XDG_DATA_HOME below, cannot be made.
    const std::string blocked = dir.path().toStdString() + "/not-a-folder";
    ASSERT_TRUE(QFile(QString::fromStdString(blocked)).open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        bool fileInItsPlace;  // else removed
        bool dataFolder;      // else the data folder cannot be made either
        std::string folder;   // where the file goes; "" for nowhere
    };
    const Case cases[] = {
        {"removed", false, true, bio},
        {"a file in its place", true, true, dataBio},
        {"a file in its place, no data folder", true, false, ""},
    };
    for (const Case& c : cases) {
        for (const std::string word : {"bmp", "png"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + word);
            QDir(QString::fromStdString(bio)).removeRecursively();
            QDir(QString::fromStdString(dataBio)).removeRecursively();
            if (c.fileInItsPlace) {
                // A file named like the folder, without its trailing slash, takes the folder's
                // place.
                QFile file(QString::fromStdString(bio.substr(0, bio.size() - 1)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
            const std::string data = c.dataFolder ? user.data().string() : blocked + "/data";
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            told.clear();
            in.mimeIndex = indexOf(word);
            save(SavedView::Month);
            ASSERT_EQ(told.size(), 1u);
            if (c.folder.empty()) {
                EXPECT_EQ(told[0], cp1251("Не удалось сохранить файл") + "\r\n" + bio + "BioM_15031980.bmp");
                // The bridge has said why the PNG could not be written.
                if (word == "png") {
                    ASSERT_EQ(boxes.size(), 1u);
                    EXPECT_EQ(boxes[0].text, "Save Operation Error");
                }
                boxes.clear();
            } else {
                const std::string file = c.folder + "BioM_15031980." + word;
                EXPECT_EQ(told[0], saved(file));
                const QImage back = platform::toQImage(platform::readImageFile(file));
                EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), screenshotWithoutHint());
            }
            // Removes the blocking file so the next round starts with neither the folder nor the
            // file.
            QFile::remove(QString::fromStdString(bio.substr(0, bio.size() - 1)));
        }
    }
}

// Saving in one format writes that format's file alone: the files of the
// same name in the other formats, saved before, stay as they were.
TEST_F(ImageSave, ASaveTouchesNoFileOfAnotherFormat) {
    const std::vector<std::string> words = {"bmp", "jpeg", "png"};
    auto earlier = [&](const std::string& word) { return QByteArray("earlier ") + word.c_str(); };
    auto path = [&](const std::string& word) {
        return QString::fromStdString(bio + "BioD_15031980." + word);
    };
    for (const std::string& chosen : words) {
        SCOPED_TRACE(chosen);
        for (const std::string& word : words) {
            QFile f(path(word));
            // Each round writes fresh marker contents, so a file that changed can only have been
            // written by this round's save.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier(word));
        }
        in.mimeIndex = indexOf(chosen);
        ASSERT_NE(in.mimeIndex, 0);
        save(SavedView::Day);
        for (const std::string& word : words) {
            QFile f(path(word));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << word;
            if (word == chosen) {
                EXPECT_NE(f.readAll(), earlier(word)) << word;
            } else {
                EXPECT_EQ(f.readAll(), earlier(word)) << word;
            }
        }
        // The folder holds the same three names: nothing extra is made and nothing is removed.
        EXPECT_EQ(files().size(), 3);
    }
}

// The window on the screen stays as it is through a save: the key hint
// is left out of the picture alone, and nothing is repainted for it.
TEST_F(ImageSave, ASaveRepaintsNothingOnTheScreen) {
    QWidget* window = platform::windowWidget("FormBio");
    window->show();
    // Processes pending events so the first show's paints are done before counting starts.
    pump();
    {
        const qvkt_test::PaintCounter paints(window);
        int paintsWhenTold = -1;
        // Records the paint count when the user is told; after pumping events the count must still
        // match, so no repaint follows the save.
        in.tell = [&](const std::string&) { paintsWhenTold = paints.count(); };
        for (const std::string word : {"bmp", "png"}) {
            SCOPED_TRACE(word);
            in.mimeIndex = indexOf(word);
            save(SavedView::Month);
            pump();
            EXPECT_EQ(paints.count(), paintsWhenTold);
        }
    }
    // Checked after the counter's scope, when the bitmap from the first round is still present.
    EXPECT_EQ(platform::loadBmp(bio + "BioM_15031980.bmp"), screenshotWithoutHint());
}

TEST_F(ImageSave, WithoutEncodersEverySaveIsABitmap) {
    // A list holding only the bitmap type, as when no other encoders are found.
    in.AMIMETYPE = {"image/bmp"};
    in.AMIMEITEM = {"bmp"};
    save(SavedView::Day);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], saved(bio + "BioD_15031980.bmp"));
}

} // namespace
} // namespace qvkt
