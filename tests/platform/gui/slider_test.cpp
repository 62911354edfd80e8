// Sliders: the end-of-move event once per move by keyboard, click on the
// channel, drag or wheel, never during a drag nor for a position set by the
// program; the keys' directions, the range and the position.

#include "tests/support/gui_fixture.h"

#include "platform/gui/controls/slider.h"

#include <QWheelEvent>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

class SliderTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        WindowSpec w;
        w.name = "FormBioY";
        w.kind = WindowKind::Main;
        w.width = 700;
        w.height = 100;
        w.background = rgb(230, 230, 230);
        defineWindow(w);
        SliderSpec s;
        s.name = "sldWin";
        s.x = 200;
        s.y = 40;
        s.width = 300;
        s.height = 20;
        s.rangeMin = 1;
        s.rangeMax = 108;  // a screen 1920 pixels wide
        s.value = 1;
        s.background = rgb(230, 230, 230);
        s.onEndMove = [this] { ends.push_back(position()); };
        addSlider("FormBioY", s);
        showWindow("FormBioY");
        setFocus("FormBioY", "sldWin");
        pump();
    }

    static Slider* slider() { return dynamic_cast<Slider*>(controlWidget("FormBioY", "sldWin")); }
    static int position() { return getInt("FormBioY", "sldWin", "Value"); }
    static void place(int v) { setProperty("FormBioY", "sldWin", "Value", v); }

    static void sendKey(QEvent::Type type, int qtKey, bool autoRepeat = false) {
        QKeyEvent e(type, qtKey, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(slider(), &e);
    }
    static void button(QEvent::Type type, QPoint at) {
        // A release reports no button still held, while a press or a move holds the left one; a
        // move has no button of its own, so a press, moves and a release read as one drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(slider()->mapToGlobal(at)), which, held,
                      Qt::NoModifier);
        QApplication::sendEvent(slider(), &e);
    }

    std::vector<int> ends;  // the position at each end of a move
};

} // namespace

TEST_F(SliderTest, AKeyboardMoveEndsWhenItsKeyIsLetGo) {
    struct Row {
        const char* name;
        int start;
        Qt::Key key;
        int after;
    };
    // Page steps are a fifth of the span 108 - 1 = 107, which is 21.4 cut to 21: so 5 + 21 = 26
    // and 50 - 21 = 29.
    const std::vector<Row> rows = {
        {"Right: one step on", 1, Qt::Key_Right, 2},
        {"Down: one step on", 5, Qt::Key_Down, 6},
        {"Left: one step back", 5, Qt::Key_Left, 4},
        {"Up: one step back", 5, Qt::Key_Up, 4},
        {"Page Down: a fifth of the range on", 5, Qt::Key_PageDown, 26},
        {"Page Up: a fifth back", 50, Qt::Key_PageUp, 29},
        {"Home", 50, Qt::Key_Home, 1},
        {"End", 50, Qt::Key_End, 108},
        {"Left at the start stays", 1, Qt::Key_Left, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row is reset: place() adds no end, and ends is cleared so that each row sees only
        // its own move.
        place(r.start);
        ends.clear();
        sendKey(QEvent::KeyPress, r.key);
        EXPECT_EQ(position(), r.after);
        EXPECT_TRUE(ends.empty());
        sendKey(QEvent::KeyRelease, r.key);
        EXPECT_EQ(ends, std::vector<int>{r.after});
    }

    // A key held down repeats its move and ends it once, when let go.
    place(1);
    ends.clear();
    sendKey(QEvent::KeyPress, Qt::Key_Right);
    // Each auto-repeated pair steps the slider on once more, 1 + 1 + 3 = 5, and none of them ends
    // the move.
    for (int i = 0; i < 3; ++i) {
        sendKey(QEvent::KeyRelease, Qt::Key_Right, true);
        sendKey(QEvent::KeyPress, Qt::Key_Right, true);
    }
    EXPECT_TRUE(ends.empty());
    sendKey(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(ends, std::vector<int>{5});
    // Neither a second release nor a key that moves nothing adds an end, so ends still holds the
    // single 5.
    sendKey(QEvent::KeyRelease, Qt::Key_Right);  // no move of its own
    sendKey(QEvent::KeyPress, Qt::Key_A);
    sendKey(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SliderTest, ADragEndsOnceWhenTheButtonIsLetGoAndNeverWhileDragging) {
    // The press on the thumb's centre starts a drag; each move then carries the pointer 20 pixels
    // further right, 100 in all.
    const QPoint thumb = slider()->thumbRect().center();
    button(QEvent::MouseButtonPress, thumb);
    for (int dx = 20; dx <= 100; dx += 20) button(QEvent::MouseMove, thumb + QPoint(dx, 0));
    const int dragged = position();
    EXPECT_GT(dragged, 1);
    EXPECT_TRUE(ends.empty());
    // The release comes where the last move left the pointer, so the end reports the dragged
    // position unchanged.
    button(QEvent::MouseButtonRelease, thumb + QPoint(100, 0));
    EXPECT_EQ(ends, std::vector<int>{dragged});
}

TEST_F(SliderTest, AClickOnTheChannelEndsOnceWhenTheButtonIsLetGo) {
    const QPoint channel(280, 10);  // right of the thumb at the start
    // At position 1 the thumb sits at the left end, and this check makes sure the press lands on
    // the channel rather than on the thumb.
    ASSERT_FALSE(slider()->thumbRect().contains(channel));
    button(QEvent::MouseButtonPress, channel);
    const int moved = position();
    EXPECT_GT(moved, 1);
    EXPECT_TRUE(ends.empty());
    button(QEvent::MouseButtonRelease, channel);
    EXPECT_EQ(ends, std::vector<int>{moved});
}

TEST_F(SliderTest, AWheelStepEndsItsMoveAndTheProgramsPositionRunsNothing) {
    QWheelEvent wheel(QPointF(150, 10), QPointF(slider()->mapToGlobal(QPoint(150, 10))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider(), &wheel);
    EXPECT_NE(position(), 1);
    EXPECT_EQ(ends, std::vector<int>{position()});

    ends.clear();
    // Positions set by the program, whether in range or not, add no end.
    place(50);
    EXPECT_EQ(position(), 50);
    place(500);
    EXPECT_EQ(position(), 108);  // held to the range
    EXPECT_TRUE(ends.empty());
}

TEST_F(SliderTest, TheRangeIsReadAndSetAndAnEmptyRangeHoldsItsMinimum) {
    EXPECT_EQ(getInt("FormBioY", "sldWin", "RangeMin"), 1);
    EXPECT_EQ(getInt("FormBioY", "sldWin", "RangeMax"), 108);
    EXPECT_EQ(slider()->tickPosition(), QSlider::NoTicks);
    setProperty("FormBioY", "sldWin", "RangeMax", 163);  // a screen 1366 pixels wide
    // The page step follows the range: a fifth of 163 - 1 = 162 is 32.4, cut to 32.
    EXPECT_EQ(slider()->pageStep(), 32);
    // A maximum below the minimum is raised to it, so the range shrinks to 1..1 and the position
    // stays at 1.
    setProperty("FormBioY", "sldWin", "RangeMax", 0);  // a screen wider than 2990 pixels
    EXPECT_EQ(getInt("FormBioY", "sldWin", "RangeMax"), 1);
    EXPECT_EQ(position(), 1);
}
