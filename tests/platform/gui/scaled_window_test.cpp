// Windows on a screen that Qt scales by 2 (QT_SCALE_FACTOR, set before the
// application starts): the recorded drawings and the owner-drawn buttons are
// painted at the device's resolution, sharp; a capture of the window keeps
// its logical size and the pixels an unscaled screen shows.

#include "tests/support/gui_fixture.h"

#include "platform/draw/capture.h"
#include "platform/draw/device_raster.h"
#include "platform/gui/controls/owner_button.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qcolour.h"

#include <QDir>
#include <QPixmap>

using namespace platform;

namespace {

constexpr Colour kGrey = rgb(230, 230, 230);
constexpr Colour kFrame = rgb(140, 140, 140);

class ScaledWindow : public qvkt_test::GuiTest {
protected:
    static void SetUpTestSuite() {
        qputenv("QT_SCALE_FACTOR", "2");
        GuiTest::SetUpTestSuite();
    }

    // A 120 x 80 window with a slanted line, an ellipse and a frame, and a
    // 50 x 23 owner-drawn button whose painter frames it and writes "Go".
    void SetUp() override {
        GuiTest::SetUp();
        setButtonPainter([](DrawItem& d) {
            d.dc->fillSolid(d.item, rgb(255, 255, 255));
            d.dc->frameRect(Rect{-1, -1, d.item.right + 1, d.item.bottom + 1}, kFrame);
            d.dc->selectFont(makeFont("Arial", 10));
            d.dc->setTransparentBackground(true);
            d.dc->drawText(d.button->caption, d.item, kDrawTextCenter);
            return 1;
        });
        WindowSpec w;
        w.name = "FormBio";
        w.kind = WindowKind::Main;
        w.width = 120;
        w.height = 80;
        w.background = kGrey;
        defineWindow(w);
        drawLine("FormBio", 3, 2, 30, 70, rgb(0, 0, 196), 2);
        drawEllipse("FormBio", 40, 10, 75, 60, rgb(0, 0, 0), 1, rgb(255, 128, 128));
        drawRect("FormBio", 1, 1, 79, 119, kFrame);
        ButtonSpec b;
        b.name = "ButGo";
        b.x = 65;
        b.y = 45;
        b.width = 50;
        b.height = 23;
        b.caption = "Go";
        addButton("FormBio", b);
        showWindow("FormBio");
        pump();
    }

    static QImage window() { return windowWidget("FormBio")->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

TEST_F(ScaledWindow, DrawingsAreReplayedAtTheScreensResolution) {
    ASSERT_EQ(windowWidget("FormBio")->devicePixelRatioF(), 2);
    const QImage shown = window();
    ASSERT_EQ(shown.size(), QSize(240, 160));
    QImage expected(240, 160, QImage::Format_RGB32);
    expected.fill(QColor(230, 230, 230));
    replayScaled(drawings("FormBio"), expected, QPoint(0, 0), 2);
    // Every pixel outside the button (at 64,44, 52 x 25 with its ring).
    const QRect button = deviceRect(QRect(64, 44, 52, 25), 2);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            if (button.contains(x, y)) continue;
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
}

TEST_F(ScaledWindow, AnOwnerDrawnButtonIsPaintedAtTheScreensResolution) {
    const auto* button = dynamic_cast<OwnerButton*>(controlWidget("FormBio", "ButGo"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->surface().size(), QSize(104, 50));
    EXPECT_EQ(button->surface().devicePixelRatio(), 2);
    // The frame one logical pixel outside the button: device rows 88 and 89.
    const QImage shown = window();
    for (int x = 130; x < 230; ++x) {
        ASSERT_EQ(fromQColor(shown.pixelColor(x, 88)), kFrame) << x;
        ASSERT_EQ(fromQColor(shown.pixelColor(x, 89)), kFrame) << x;
    }
    // The caption's strokes are one device pixel fine in places.
    bool fine = false;
    for (int y = 92; y + 1 < 134 && !fine; y += 2)
        for (int x = 132; x + 1 < 228 && !fine; x += 2) {
            const QRgb p = shown.pixel(x, y);
            fine = shown.pixel(x + 1, y) != p || shown.pixel(x, y + 1) != p;
        }
    EXPECT_TRUE(fine);
}

TEST_F(ScaledWindow, ACaptureKeepsTheLogicalSizeAndTheUnscaledPixels) {
    const QImage captured = grabClientArea(*windowWidget("FormBio"));
    ASSERT_EQ(captured.size(), QSize(120, 80));
    QImage expected(120, 80, QImage::Format_RGB32);
    expected.fill(QColor(230, 230, 230));
    drawings("FormBio").replay(expected);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            if (QRect(64, 44, 52, 25).contains(x, y)) continue;
            ASSERT_EQ(captured.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
    // The button as at scale 1: its 1-pixel frame just outside it.
    EXPECT_EQ(fromQColor(captured.pixelColor(64, 50)), kFrame);
    EXPECT_EQ(fromQColor(captured.pixelColor(65, 50)), rgb(255, 255, 255));
    // The bitmap file has the logical size too.
    const std::string path = QDir::tempPath().toStdString() + "/qvkt_scaled_capture_" +
                             std::to_string(QCoreApplication::applicationPid()) + ".bmp";
    ASSERT_TRUE(copyWindowToBmp(*windowWidget("FormBio"), true, path));
    const BmpInfo info = bmpSize(path);
    EXPECT_EQ(info.width, 120);
    EXPECT_EQ(info.height, 80);
    std::remove(path.c_str());
    // Back on the screen, the button is painted at its resolution again.
    pump();
    (void)window();
    EXPECT_EQ(dynamic_cast<OwnerButton*>(controlWidget("FormBio", "ButGo"))->surface().devicePixelRatio(), 2);
}
