// The message box as a window: the result of each way out, the controls
// where the layout puts them, the frame, the focus; and label frames.

#include "app/message_box.h"
#include "platform/qt/qcolour.h"

#include "tests/support/gui_fixture.h"

#include "app/button_painter.h"
#include "app/button_style.h"
#include "platform/base/cp1251.h"
#include "platform/gui/screen.h"
#include "ui/label_frame.h"

#include <QTimer>

#include <array>
#include <functional>

using namespace platform;
using qvkt::MSGMY;
using qvkt::MsgButtons;
using qvkt::MsgResult;
using qvkt::MsgStyle;
using qvkt_test::GuiTest;

namespace {

using Rect4 = std::array<int, 4>;  // col, row, width, height

// Reads the four integer properties in the order the Rect4 comment gives, so a result compares
// directly with the expected arrays in the cases.
Rect4 placeOf(const char* control) {
    return {getInt("WinMsg", control, "Col"), getInt("WinMsg", control, "Row"),
            getInt("WinMsg", control, "Width"), getInt("WinMsg", control, "Height")};
}

// Passing these two captions makes a two-button question. Passing std::nullopt instead gives the
// one-button box the cases call "Ok".
const MsgButtons kYesNo = std::vector<std::string>{cp1251("Да"), cp1251("Нет")};

class MsgBoxTest : public GuiTest {
protected:
    // The base fixture comes first, then the button styles, then the painter choice, so every box
    // in these tests draws its buttons the same way.
    void SetUp() override {
        GuiTest::SetUp();
        qvkt::initButtonStyles();
        setButtonPainter(qvkt::OWNBUTTONPAINT);
    }

    // Runs `inside` once the box is shown; the box is left open for it to
    // end (a box still open afterwards is released, leaving the result 2).
    static void whileShown(std::function<void()> inside) {
        // A zero-delay timer fires only once an event loop spins. While MSGMY waits for its box,
        // pump() lets pending events settle before `inside` reads or acts on the box.
        QTimer::singleShot(0, qApp, [inside = std::move(inside)] {
            GuiTest::pump();
            inside();
            if (windowExists("WinMsg")) releaseWindow("WinMsg");
        });
    }

    // Sends a left-button press and then a release at the same point, which together make a click.
    static void click(const char* button) {
        QWidget* w = controlWidget("WinMsg", button);
        const QPoint at(10, 10);  // inside the button, off its one-pixel ring
        mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
};

} // namespace

// Only clicking the first button, or pressing Enter on it, gives FirstButton. Every other way out,
// including the lone button of an Ok box, gives OtherEnd, and each must also take the window away.
TEST_F(MsgBoxTest, EachWayOutGivesItsResult) {
    struct Case {
        const char* name;
        MsgButtons buttons;
        std::function<void()> answer;
        MsgResult result;
    };
    const std::vector<Case> cases = {
        {"first of two", kYesNo, [] { click("But1"); }, MsgResult::FirstButton},
        {"second of two", kYesNo, [] { click("But2"); }, MsgResult::OtherEnd},
        {"Ok", std::nullopt, [] { click("But1"); }, MsgResult::OtherEnd},
        {"Esc on a question", kYesNo, [] { key(windowWidget("WinMsg"), Qt::Key_Escape); },
         MsgResult::OtherEnd},
        {"Alt+F4 on a question", kYesNo,
         [] { key(windowWidget("WinMsg"), Qt::Key_F4, Qt::AltModifier); }, MsgResult::OtherEnd},
        {"window manager's close", kYesNo, [] { windowWidget("WinMsg")->close(); },
         MsgResult::OtherEnd},
        {"release of every window", kYesNo, [] { releaseAllWindows(); }, MsgResult::OtherEnd},
        {"Enter on the first button", kYesNo,
         [] {
             // The box opens with the focus on lblMess, as a later test shows, so Enter reaches
             // the first button only once that button holds the focus.
             setFocus("WinMsg", "But1");
             key(controlWidget("WinMsg", "But1"), Qt::Key_Return);
         },
         MsgResult::FirstButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is queued before MSGMY is called because MSGMY does not return until the box
        // has gone.
        whileShown(c.answer);
        EXPECT_EQ(MSGMY("Quorvel-KT", cp1251("Занести в список Анна"), c.buttons,
                        MsgStyle::FrameOnly),
                  c.result);
        // If the box were still there, the next case would meet a leftover window instead of its
        // own.
        EXPECT_FALSE(windowExists("WinMsg"));
    }
}

// With one or three captions, the box gets no buttons at all: only lblMess and the four frame
// labels. Alt+F4 is how this test leaves it.
TEST_F(MsgBoxTest, BoxWithoutButtonsIsLeftByTheCloseCommand) {
    for (size_t n : {1u, 3u}) {
        SCOPED_TRACE(n);
        std::vector<std::string> names;
        whileShown([&] {
            // The names are taken while the box is up, because once MSGMY returns there is no
            // window to ask.
            names = controlNames("WinMsg");
            key(windowWidget("WinMsg"), Qt::Key_F4, Qt::AltModifier);
        });
        EXPECT_EQ(MSGMY("t", "x", std::vector<std::string>(n, "a"), MsgStyle::FrameOnly),
                  MsgResult::OtherEnd);
        EXPECT_EQ(names, (std::vector<std::string>{"lblMess", "lblW1", "lblW2", "lblW3", "lblW4"}));
    }
}

TEST_F(MsgBoxTest, ControlsStandWhereTheLayoutPutsThem) {
    struct Case {
        const char* name;
        std::string message;
        MsgButtons buttons;
        std::optional<MsgStyle> style;  // none: left out
        Rect4 window;              // col, row, width, height
        Rect4 text;
        std::vector<Rect4> buttonPlaces;
        std::vector<std::string> controls;
    };
    const std::vector<std::string> framed2 = {"lblMess", "But1", "But2", "lblW1", "lblW2",
                                              "lblW3", "lblW4"};
    const std::vector<std::string> framedOk = {"lblMess", "But1", "lblW1", "lblW2", "lblW3",
                                               "lblW4"};
    const std::vector<std::string> titledOk = {"lblTit", "Line1", "lblMess", "But1", "lblW1",
                                               "lblW2", "lblW3", "lblW4"};
    // Columns centre on the full screen width and rows on the work area height, using integer
    // division. For example, on a 1920-pixel-wide screen a 350-wide box starts at column 785.
    const auto centred = [](int w, int h) {
        return Rect4{(screenWidth() - w) / 2, (workAreaHeight() - h) / 2, w, h};
    };
    constexpr MsgStyle F = MsgStyle::FrameOnly;
    // The places follow one pattern. The button row is the text row plus its height plus 10, for
    // example 20 + 20 + 10 = 50. Buttons are 120 by 23, and a pair is 10 apart and centred: (350 −
    // 250) / 2 = 50, then 180. A lone button sits at (350 − 120) / 2 = 115. The framed styles end
    // 17 below the buttons. The TitleLabel style starts the text 15 lower, and the CaptionBar
    // style has no frame labels.
    const std::vector<Case> cases = {
        {"one line, Ok", cp1251("Отсутствует имя"), std::nullopt, F, centred(350, 90),
         {0, 20, 350, 20}, {{115, 50, 120, 23}}, framedOk},
        {"question", cp1251("Удалить из списка Анна"), kYesNo, F, centred(350, 90),
         {0, 20, 350, 20}, {{50, 50, 120, 23}, {180, 50, 120, 23}}, framed2},
        {"44 characters", std::string(44, 'x'), kYesNo, F, centred(352, 90), {0, 20, 352, 20},
         {{51, 50, 120, 23}, {181, 50, 120, 23}}, framed2},
        {"save notice", cp1251("Сохранено в файле") + "\r\n" + std::string(50, 'f'),
         std::nullopt, F, centred(400, 110), {0, 20, 400, 40}, {{140, 70, 120, 23}}, framedOk},
        {"empty message", "", std::nullopt, F, centred(350, 70), {0, 20, 350, 0},
         {{115, 30, 120, 23}}, framedOk},
        {"style 1", "x", std::nullopt, MsgStyle::TitleLabel, centred(350, 105), {0, 35, 350, 20},
         {{115, 65, 120, 23}}, titledOk},
        {"no style: style 1", "x", std::nullopt, std::nullopt, centred(350, 105),
         {0, 35, 350, 20}, {{115, 65, 120, 23}}, titledOk},
        {"style 0", "x", std::nullopt, MsgStyle::CaptionBar, centred(350, 115), {0, 15, 350, 20},
         {{115, 45, 120, 23}}, {"lblMess", "But1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These stay zero or empty if the box never shows, so a missing box fails every comparison
        // instead of passing by chance.
        Rect4 window{}, text{};
        std::vector<Rect4> buttons;
        std::vector<std::string> controls;
        whileShown([&] {
            window = {getInt("WinMsg", "Col"), getInt("WinMsg", "Row"), getInt("WinMsg", "Width"),
                      getInt("WinMsg", "Height")};
            text = placeOf("lblMess");
            controls = controlNames("WinMsg");
            // But2 is looked up only when it exists, so a one-button box yields a single place.
            for (const char* b : {"But1", "But2"})
                if (controlExists("WinMsg", b)) buttons.push_back(placeOf(b));
        });
        // Leaving the style out lets MSGMY pick its default, which the "no style" case expects to
        // look like TitleLabel.
        if (c.style) MSGMY("Quorvel-KT", c.message, c.buttons, *c.style);
        else MSGMY("Quorvel-KT", c.message, c.buttons);
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(buttons, c.buttonPlaces);
        EXPECT_EQ(controls, c.controls);
    }
}

TEST_F(MsgBoxTest, FrameRingsTheWholeBox) {
    std::vector<Rect4> edges;
    std::vector<Value> colours;
    whileShown([&] {
        for (const char* e : {"lblW1", "lblW2", "lblW3", "lblW4"}) {
            edges.push_back(placeOf(e));
            colours.push_back(getProperty("WinMsg", e, "BackColor"));
        }
    });
    MSGMY("Quorvel-KT", cp1251("Расчет производится для 2-х лиц"), std::nullopt,
          MsgStyle::FrameOnly);
    // In a 350 by 90 box the right edge runs the full 90 rows and so owns both right corners. The
    // top and bottom stop at 348, and the left edge at 88.
    EXPECT_EQ(edges, (std::vector<Rect4>{{0, 0, 348, 2}, {0, 0, 2, 88}, {0, 88, 348, 2},
                                         {348, 0, 2, 90}}));
    EXPECT_EQ(colours, std::vector<Value>(4, Value(rgb(140, 140, 140))));
}

TEST_F(MsgBoxTest, ShownWithTheFocusOnTheMessageAndTheLookOfItsStyle) {
    struct Seen {
        std::string focus;
        bool mainEnabled = true;
        bool frameless = false;
        QString title;
        QImage pixels;
        int fontPixels = 0;
        Value titleColours[2];
    };
    // A main window is shown so the test can see whether it is disabled while a box is up.
    WindowSpec main;
    main.name = "WinMain";
    main.kind = WindowKind::Main;
    main.width = 200;
    main.height = 100;
    defineWindow(main);
    showWindow("WinMain");

    // Each closure keeps a reference to its Seen, which lives until the end of the test, beyond
    // the MSGMY call that runs the closure.
    const auto look = [](Seen& s) {
        return [&s] {
            s.focus = focusedControl("WinMsg");
            s.mainEnabled = windowWidget("WinMain")->isEnabled();
            QWidget* w = windowWidget("WinMsg");
            s.frameless = w->windowFlags() & Qt::FramelessWindowHint;
            s.title = w->windowTitle();
            s.pixels = w->grab().toImage();
            s.fontPixels = controlWidget("WinMsg", "lblMess")->font().pixelSize();
            if (controlExists("WinMsg", "lblTit")) {
                s.titleColours[0] = getProperty("WinMsg", "lblTit", "FontColor");
                s.titleColours[1] = getProperty("WinMsg", "lblTit", "BackColor");
            }
        };
    };

    // The three boxes are shown one after another, and each closure is queued just before its own
    // MSGMY call.
    Seen two, one, zero;
    whileShown(look(two));
    MSGMY("Quorvel-KT", cp1251("Занести в список Анна"), kYesNo, MsgStyle::FrameOnly);
    whileShown(look(one));
    MSGMY(cp1251("Ошибка ввода "), "x", std::nullopt, MsgStyle::TitleLabel);
    whileShown(look(zero));
    MSGMY("Title", "x", std::nullopt, MsgStyle::CaptionBar);

    EXPECT_EQ(two.focus, "lblMess");  // no button holds the focus
    EXPECT_FALSE(two.mainEnabled);
    // Once the box has closed, the main window is enabled again.
    EXPECT_TRUE(windowWidget("WinMain")->isEnabled());
    EXPECT_TRUE(two.frameless);
    // The title names the box to the task switcher; captionless, it shows it nowhere.
    EXPECT_EQ(two.title, QStringLiteral("Quorvel-KT"));
    EXPECT_EQ(two.fontPixels, 13);     // Arial 10
    ASSERT_EQ(two.pixels.size(), QSize(350, 90));
    const auto px = [](const QImage& img, int x, int y) { return fromQColor(img.pixelColor(x, y)); };
    // The four corners and the middle of the top edge lie on the 2-pixel frame.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 89), QPoint(349, 0), QPoint(349, 89), QPoint(175, 1)})
        EXPECT_EQ(px(two.pixels, p.x(), p.y()), rgb(140, 140, 140)) << p.x() << "," << p.y();
    // (2, 2) and (347, 87) are the first pixels inside the frame, so they show the lighter
    // background.
    EXPECT_EQ(px(two.pixels, 2, 2), rgb(200, 200, 200));
    EXPECT_EQ(px(two.pixels, 347, 87), rgb(200, 200, 200));

    EXPECT_EQ(one.focus, "lblMess");
    EXPECT_TRUE(one.frameless);
    EXPECT_EQ(one.title, QStringLiteral("Ошибка ввода "));
    EXPECT_EQ(one.titleColours[0], Value(rgb(255, 255, 255)));
    EXPECT_EQ(one.titleColours[1], Value(rgb(140, 140, 140)));
    EXPECT_EQ(px(one.pixels, 175, 23), rgb(140, 140, 140));  // the separator
    EXPECT_EQ(px(one.pixels, 175, 24), rgb(200, 200, 200));

    EXPECT_FALSE(zero.frameless);  // the window manager's title bar
    EXPECT_TRUE(windowWidget("WinMain")->isEnabled());
    // The caption-bar title carries three leading blanks before the text that was passed.
    EXPECT_EQ(zero.title, QStringLiteral("   Title"));
    EXPECT_EQ(px(zero.pixels, 0, 0), rgb(200, 200, 200));  // no frame
}

TEST_F(MsgBoxTest, UnknownStyleShowsNothing) {
    bool shown = false;
    // If MSGMY spins no event loop, this fires only at the pump() below. In either case no box may
    // exist when it runs.
    QTimer::singleShot(0, qApp, [&] { shown = windowExists("WinMsg"); });
    EXPECT_EQ(MSGMY("t", "x", kYesNo, MsgStyle{3}), MsgResult::OtherEnd);
    pump();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(windowExists("WinMsg"));
}

// The same window name has to be usable again once the first box has been released.
TEST_F(MsgBoxTest, TheBoxCanBeShownAgainAfterItWent) {
    for (int i = 0; i < 2; ++i) {
        whileShown([] { click("But1"); });
        EXPECT_EQ(MSGMY("t", "x", kYesNo, MsgStyle::FrameOnly), MsgResult::FirstButton);
    }
}

TEST_F(GuiTest, LblBoxCornersBelongToTheirEdges) {
    WindowSpec s;
    s.name = "WinMain";
    s.kind = WindowKind::Main;
    s.width = 700;
    s.height = 200;
    s.background = rgb(200, 200, 200);
    defineWindow(s);
    const Colour c1 = rgb(255, 0, 0), c2 = rgb(0, 0, 255), bg = rgb(200, 200, 200);
    // The pixels checked below read these numbers as top row 35, left column 210, bottom row 160
    // and right column 610, with edges one pixel thick. c1 colours the top and left edges, and c2
    // the right and bottom edges, which take the top-right and bottom-left corners.
    qvkt::LBLBOX("WinMain", "lblB1", 35, 210, 160, 610, 1, {c1, c2});
    EXPECT_EQ(controlNames("WinMain"),
              (std::vector<std::string>{"lblB11", "lblB12", "lblB13", "lblB14"}));
    // 160 − 35 + 1 = 126, so the right edge covers both end rows.
    EXPECT_EQ(getInt("WinMain", "lblB14", "Height"), 126);
    EXPECT_EQ(getString("WinMain", "lblB11", "Text"), "");
    showWindow("WinMain");
    pump();
    const QImage img = windowWidget("WinMain")->grab().toImage();
    struct Px {
        int x, y;
        Colour colour;
    };
    for (const Px& p : {Px{210, 35, c1}, Px{400, 35, c1}, Px{210, 100, c1}, Px{610, 35, c2},
                        Px{610, 160, c2}, Px{210, 160, c2}, Px{400, 160, c2}, Px{611, 35, bg},
                        Px{210, 161, bg}, Px{209, 35, bg}, Px{210, 34, bg}, Px{211, 36, bg},
                        Px{609, 159, bg}}) {
        // The points outside the box and just inside its corners must keep the window background.
        EXPECT_EQ(fromQColor(img.pixelColor(p.x, p.y)), p.colour) << p.x << "," << p.y;
    }
}

TEST_F(MsgBoxTest, PressOnTheTitleStartsAMoveAndKeepsTheBox) {
    bool open = false;
    std::string active;
    whileShown([&] {
        active = activeWindowName();
        // The press falls on the title label, the area used to drag a captionless box. The box
        // must stay open and active afterwards.
        mouse(controlWidget("WinMsg", "lblTit"), QEvent::MouseButtonPress, QPoint(100, 10),
              Qt::LeftButton);
        pump();
        open = windowExists("WinMsg");
    });
    EXPECT_EQ(MSGMY(cp1251("Ошибка ввода "), "x", std::nullopt, MsgStyle::TitleLabel),
              MsgResult::OtherEnd);
    EXPECT_EQ(active, "WinMsg");
    EXPECT_TRUE(open);
    // MOVEACTIVEWINDOW is called after the box has gone, and the test only checks that it leaves
    // `exits` empty.
    qvkt::MOVEACTIVEWINDOW();  // no active window: nothing happens
    EXPECT_TRUE(exits.empty());
}

// A question about a very long name still fits the screen, with both
// buttons on it.
TEST_F(MsgBoxTest, ALongQuestionStaysOnTheScreenWithItsButtons) {
    const std::string message = cp1251("Занести в список ") + std::string(5000, 'x');
    MsgResult result = MsgResult::OtherEnd;
    whileShown([&] {
        // The box must fit the whole screen from (0, 0), while the centring test uses the work
        // area height.
        const QRect screen(0, 0, screenWidth(), screenHeight());
        const QRect box(getInt("WinMsg", "Col"), getInt("WinMsg", "Row"),
                        getInt("WinMsg", "Width"), getInt("WinMsg", "Height"));
        EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width()
                                          << " x " << box.height();
        for (const char* b : {"But1", "But2"}) {
            // Button places are relative to the box, so the box origin is added. The 120 by 23
            // size is the one the layout test expects.
            const QRect r(box.x() + getInt("WinMsg", b, "Col"), box.y() + getInt("WinMsg", b, "Row"),
                          120, 23);
            EXPECT_TRUE(screen.contains(r)) << b;
        }
        // Clicking the first button ends the box, which is where the FirstButton result checked
        // below comes from.
        click("But1");
    });
    result = MSGMY("Quorvel-KT", message, kYesNo, MsgStyle::FrameOnly);
    EXPECT_EQ(result, MsgResult::FirstButton);
}
