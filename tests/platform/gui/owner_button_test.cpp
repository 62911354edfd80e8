// Owner-drawn buttons: the surface one pixel larger than the button, the
// draw-item records handed to the painter, the hover flag, press and
// release, and clicks.

#include "tests/support/gui_fixture.h"

#include "platform/gui/controls/owner_button.h"

#include <QPainter>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// What the painter saw at one paint.
struct Paint {
    // action and state come from the DrawItem, hover is the button's flag at paint time, and item,
    // surface size and origin describe where the painter draws.
    unsigned action;
    unsigned state;
    int hover;
    Rect item;
    QSize surface;
    QPoint origin;
};

// Every test gets a 300 by 100 main window whose background is 200,200,200, the 0xC8C8C8 that the
// pixel checks expect. It also gets a painter that records each paint and then runs paintFn if one
// is set.
class ButtonTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        setButtonPainter([this](DrawItem& d) {
            paints.push_back({d.action, d.state, d.button->hover, d.item, d.dc->surface().size(),
                              d.dc->origin()});
            if (paintFn) paintFn(d);
            return 1;
        });
        WindowSpec w;
        w.name = "WinMain";
        w.kind = WindowKind::Main;
        w.width = 300;
        w.height = 100;
        w.background = rgb(200, 200, 200);
        defineWindow(w);
    }

    // The name, place, size, caption and click counter are set over whatever the given spec holds.
    // The paints of the first show are pumped and cleared, so tests count only the paints they
    // cause.
    QWidget* add(ButtonSpec b) {
        b.name = "ButAdd";
        b.x = 235;
        b.y = 30;
        b.width = 50;
        b.height = 23;
        b.caption = "Go";
        b.onClick = [this] { ++clicks; };
        addButton("WinMain", b);
        showWindow("WinMain");
        pump();
        paints.clear();
        return controlWidget("WinMain", "ButAdd");
    }

    std::vector<Paint> paints;
    std::function<void(DrawItem&)> paintFn;
    int clicks = 0;
};

} // namespace

// The widget has a one-pixel ring around the button, at 234,29 and 52 by 25. Col, Row, Width and
// Height still report the button itself. The painter's origin is (1,1), so item coordinates start
// at the button's corner, and -1 reaches the ring.
TEST_F(ButtonTest, TheSurfaceIsOnePixelLargerOnEverySideAndPropertiesAreTheButtons) {
    QWidget* w = add(ButtonSpec{});
    EXPECT_EQ(w->geometry(), QRect(234, 29, 52, 25));
    EXPECT_EQ(getInt("WinMain", "ButAdd", "Col"), 235);
    EXPECT_EQ(getInt("WinMain", "ButAdd", "Row"), 30);
    EXPECT_EQ(getInt("WinMain", "ButAdd", "Width"), 50);
    EXPECT_EQ(getInt("WinMain", "ButAdd", "Height"), 23);
    setProperty("WinMain", "ButAdd", "Cargo", std::string("2"));  // a full repaint
    pump();
    ASSERT_EQ(paints.size(), 1u);
    const Paint& p = paints[0];
    EXPECT_EQ(p.action, unsigned(kDrawEntire));
    EXPECT_EQ(p.surface, QSize(52, 25));
    EXPECT_EQ(p.origin, QPoint(1, 1));
    EXPECT_EQ(p.item.left, 0);
    EXPECT_EQ(p.item.top, 0);
    EXPECT_EQ(p.item.right, 50);
    EXPECT_EQ(p.item.bottom, 23);

    // A new Width keeps the ring, so the widget becomes 62 wide.
    setProperty("WinMain", "ButAdd", "Width", 60);
    EXPECT_EQ(w->geometry(), QRect(234, 29, 62, 25));
}

TEST_F(ButtonTest, HoverFlagFollowsTheMouseAndEachChangeRepaintsTheWholeButton) {
    QWidget* w = add(ButtonSpec{});
    auto hover = [] { return getInt("WinMain", "ButAdd", "Hover"); };
    EXPECT_EQ(hover(), 0);
    // The hover flag changes during the move itself, before any pump. The repaint it asks for
    // arrives as a single kDrawEntire paint that already sees hover 1.
    mouse(w, QEvent::MouseMove, QPoint(10, 10));
    EXPECT_EQ(hover(), 1);
    mouse(w, QEvent::MouseMove, QPoint(12, 10));  // no change: no repaint
    pump();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].action, unsigned(kDrawEntire));
    EXPECT_EQ(paints[0].hover, 1);

    // Widget x 0 is the ring, outside the button, so the mouse counts as gone. The return to (5,5)
    // and the Leave that follows end with hover 0, which is what the one extra paint sees.
    mouse(w, QEvent::MouseMove, QPoint(0, 10));  // onto the ring: the mouse left the button
    EXPECT_EQ(hover(), 0);
    mouse(w, QEvent::MouseMove, QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    EXPECT_EQ(hover(), 0);
    pump();
    ASSERT_EQ(paints.size(), 2u);  // updates of one event turn coalesce into one repaint
    EXPECT_EQ(paints[1].hover, 0);
}

// With kFlat, the hover flag reads 2 whatever the mouse does, and moves or leaving cause no paint.
TEST_F(ButtonTest, WithoutHotTrackingTheHoverFlagStaysTwo) {
    ButtonSpec b;
    b.switches = kFlat;
    QWidget* w = add(b);
    mouse(w, QEvent::MouseMove, QPoint(10, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    pump();
    EXPECT_EQ(getInt("WinMain", "ButAdd", "Hover"), 2);
    EXPECT_TRUE(paints.empty());
}

// clearFocus gives one kDrawFocus paint with the focus bit clear. A press then sets the focus bit,
// and press and release each give one kDrawSelect paint, with the selected bit on and then off.
// The click counts only because the release lands inside the button.
TEST_F(ButtonTest, PressAndReleasePaintTheSelectionAndOnlyAReleaseOverTheButtonClicks) {
    QWidget* w = add(ButtonSpec{});
    mouse(w, QEvent::MouseMove, QPoint(10, 10));
    w->clearFocus();  // the only Tab stop got the focus at the show
    pump();
    ASSERT_FALSE(paints.empty());
    EXPECT_EQ(paints[0].action, unsigned(kDrawFocus));
    EXPECT_EQ(paints[0].state & kStateFocus, 0u);
    paints.clear();
    mouse(w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The focus comes first with the press, then the selection twice.
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0].action, unsigned(kDrawFocus));
    EXPECT_EQ(paints[0].state & kStateFocus, unsigned(kStateFocus));
    EXPECT_EQ(paints[1].action, unsigned(kDrawSelect));
    EXPECT_EQ(paints[1].state & kStateSelected, unsigned(kStateSelected));
    EXPECT_EQ(paints[1].hover, 1);
    EXPECT_EQ(paints[2].action, unsigned(kDrawSelect));
    EXPECT_EQ(paints[2].state & kStateSelected, 0u);

    // A release dragged to (200,10) and a press and release on the ring at (0,0) lie outside the
    // button, so neither counts as a click.
    mouse(w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, QPoint(200, 10), Qt::LeftButton);  // dragged away
    mouse(w, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);      // on the ring
    mouse(w, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The Text change gives a full paint that fills the button red and marks the ring's corner. The
// pressed paint draws nothing, and the grab still shows the red.
TEST_F(ButtonTest, APaintThatDrawsNoBackgroundKeepsThePreviousPaintAndTheRingShowsOnTheWindow) {
    // The painter fills the surface red on a full paint, puts one pixel of
    // a frame on the ring, and draws nothing when pressed.
    paintFn = [](DrawItem& d) {
        if (d.state & kStateSelected) return;
        QImage& s = d.dc->surface();
        QPainter p(&s);
        // Filling the surface minus one pixel on each side covers exactly the button, not its
        // ring.
        p.fillRect(QRect(1, 1, s.width() - 2, s.height() - 2), Qt::red);
        s.setPixel(0, 0, qRgb(64, 96, 196));
    };
    QWidget* w = add(ButtonSpec{});
    setProperty("WinMain", "ButAdd", "Text", std::string("Again"));
    pump();
    mouse(w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    const QImage img =
        windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Surface pixel (0,0) is on the ring and lands one pixel up and left of the button, at window
    // 234,29.
    EXPECT_EQ(img.pixel(235, 30) & 0xFFFFFF, 0xFF0000u);   // the button's own (0, 0)
    EXPECT_EQ(img.pixel(234, 29) & 0xFFFFFF, 0x4060C4u);   // one pixel outside it
    EXPECT_EQ(img.pixel(286, 30) & 0xFFFFFF, 0xC8C8C8u);   // the untouched ring: the window
    mouse(w, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
}

// With no painter, the button's area shows the window's 0xC8C8C8 background.
TEST_F(ButtonTest, WithoutAPainterNothingIsDrawn) {
    setButtonPainter(nullptr);
    add(ButtonSpec{});
    const QImage img =
        windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(240, 35) & 0xFFFFFF, 0xC8C8C8u);
}

// A picture registered as "HELPR" is found under "helpr", so the lookup ignores case, while the
// property returns the name as it was given. A path that names no registered picture is loaded
// from the file, and an unknown name gives a null image.
TEST_F(ButtonTest, PicturesComeFromTheBuiltInTableElseFromAFile) {
    QImage help(30, 14, QImage::Format_RGB32);
    help.fill(qRgb(255, 200, 0));
    registerPicture("HELPR", help);
    ButtonSpec b;
    b.picture = "helpr";
    add(b);
    auto* button = static_cast<OwnerButton*>(controlWidget("WinMain", "ButAdd"));
    EXPECT_EQ(button->props().picture.size(), QSize(30, 14));
    EXPECT_EQ(getString("WinMain", "ButAdd", "Picture"), "helpr");

    // The file name is derived from the fixture's logPath, and the file is removed once it has
    // been loaded.
    const std::string file = logPath + ".png";
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(QString::fromStdString(file)));
    setProperty("WinMain", "ButAdd", "Picture", file);
    EXPECT_EQ(button->props().picture.size(), QSize(3, 2));
    std::remove(file.c_str());
    EXPECT_TRUE(loadPicture("NoSuchPicture").isNull());
}
