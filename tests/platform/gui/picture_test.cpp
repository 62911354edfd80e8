// Picture controls: a picture by name or as an image, stretched to the
// control pixel for pixel, and nothing drawn without one.

#include "tests/support/gui_fixture.h"

#include <QSet>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// Two rows of three distinct colours, indexed [row][column] the same way as the image's y and x.
const QRgb kCells[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0x00FFFF, 0xFF00FF}};

QImage sixCells() {
    QImage img(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) img.setPixel(x, y, kCells[y][x]);
    return img;
}

// Every test gets a 300 by 260 main window with background 147,147,147, the 0x939393 that the
// checks compare against.
class PictureTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        WindowSpec w;
        w.name = "WinMain";
        w.kind = WindowKind::Main;
        w.width = 300;
        w.height = 260;
        w.background = rgb(147, 147, 147);
        defineWindow(w);
    }

    // At 5,70 and 200 by 180, the control covers x 5 to 204 and y 70 to 249, so 205 and 250 are
    // the first window pixels beside it.
    static void addImgTop(const std::string& picture) {
        PictureSpec p;
        p.name = "ImgTop";
        p.x = 5;
        p.y = 70;
        p.width = 200;
        p.height = 180;
        p.picture = picture;
        addPicture("WinMain", p);
    }

    static QImage grabbed() {
        return windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(PictureTest, ThePictureIsStretchedToTheControlWithoutSmoothing) {
    // The picture is registered under "YY", asked for as "yy", and the property reads back "yy" as
    // given.
    registerPicture("YY", sixCells());
    addImgTop("yy");
    EXPECT_EQ(getString("WinMain", "ImgTop", "Picture"), "yy");
    const QImage img = grabbed();

    // Every pixel of the control is one of the six; each cell's middle and
    // the control's corners have their cell's colour.
    QSet<QRgb> colours;
    // Without smoothing, no blended colours appear between the cells, so the control holds exactly
    // the six source colours.
    for (int y = 70; y < 250; ++y)
        for (int x = 5; x < 205; ++x) colours.insert(img.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(colours.size(), 6);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            // Cells are 200/3 wide and 90 high. Column 1, row 1 gives x 5+66+33 = 104 and y
            // 70+90+45 = 205, near each cell's middle.
            const int x = 5 + 200 * col / 3 + 33, y = 70 + 90 * row + 45;
            EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, kCells[row][col]);
        }
    EXPECT_EQ(img.pixel(5, 70) & 0xFFFFFF, kCells[0][0]);
    EXPECT_EQ(img.pixel(204, 249) & 0xFFFFFF, kCells[1][2]);
    EXPECT_EQ(img.pixel(205, 249) & 0xFFFFFF, 0x939393u);  // the window beside it
    EXPECT_EQ(img.pixel(5, 250) & 0xFFFFFF, 0x939393u);
}

TEST_F(PictureTest, AnImageCanBeGivenAndAMissingPictureShowsTheWindow) {
    // An unknown name draws nothing, so the window colour shows inside the control.
    addImgTop("no such picture");
    EXPECT_EQ(grabbed().pixel(100, 150) & 0xFFFFFF, 0x939393u);
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // A 1 by 1 image given directly is stretched over the whole control, corner to corner. The
    // control then has no picture name, so the property reads empty.
    setPicture("WinMain", "ImgTop", red);
    const QImage img = grabbed();
    EXPECT_EQ(img.pixel(5, 70) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(204, 249) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(getString("WinMain", "ImgTop", "Picture"), "");
}
