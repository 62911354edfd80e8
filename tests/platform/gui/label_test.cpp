// Labels: fitted sizes, refitting, fonts taken from the window, painting
// without anti-aliasing, transparency, and the mouse handlers.

#include "tests/support/gui_fixture.h"

#include "platform/base/cp1251.h"
#include "platform/draw/bitmap_qt.h"
#include "platform/draw/capture.h"
#include "platform/qt/fonts.h"
#include "platform/gui/controls/label.h"
#include "platform/qt/qtext.h"

#include <optional>
#include <QFontMetrics>
#include <QImage>
#include <QSet>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// Width in pixels of the text in the font makeFont builds from the spec. The fitted widths below
// are checked against this measure.
int advance(const std::string& utf8Text, const FontSpec& f) {
    return QFontMetrics(makeFont(f.face, f.size, f.bold, f.italic)).horizontalAdvance(
        QString::fromStdString(utf8Text));
}

// Width of one space, which the fitted width adds once for a bold or italic font.
int blank(const FontSpec& f) {
    return QFontMetrics(makeFont(f.face, f.size, f.bold, f.italic)).horizontalAdvance(' ');
}

// Passing std::nullopt for either argument leaves the window without its own font or background.
void defineView(std::optional<FontSpec> font = FontSpec{"Arial", 10},
                std::optional<Colour> background = rgb(200, 200, 200)) {
    WindowSpec w;
    w.name = "WinMain";
    w.kind = WindowKind::Main;
    w.width = 200;
    w.height = 100;
    w.font = font;
    w.background = background;
    defineWindow(w);
}

// The text is stored as cp1251 bytes while the helpers measure UTF-8. Width and height are
// overwritten once the fit runs, and the label starts out transparent.
LabelSpec fitted(const std::string& name, const std::string& utf8Text,
                 std::optional<FontSpec> font) {
    LabelSpec l;
    l.name = name;
    l.x = 5;
    l.y = 5;
    l.width = 10;  // replaced by the fit
    l.height = 10;
    l.text = cp1251(utf8Text);
    l.font = font;
    l.fitted = true;
    l.transparent = true;
    return l;
}

// The size is read through the Width and Height properties, as a program would see it.
QSize sizeOf(const char* label) {
    return QSize(getInt("WinMain", label, "Width"), getInt("WinMain", label, "Height"));
}

} // namespace

// Each expected width is the text's advance, plus one space for bold or italic. Heights follow the
// font size: Arial 10 gives 22, Arial 13 gives 25, Times 14 gives 30. The "bold" row has no face
// and size 0, so it is measured as the window's Arial 10 in bold.
TEST_F(GuiTest, FittedLabelsTakeTheirTextsWidthAndTheFontSizeRule) {
    defineView();
    struct Row {
        const char* name;
        const char* text;
        std::optional<FontSpec> font;  // none: the window's Arial 10
        FontSpec measured;
        int height;
    };
    const std::vector<Row> rows = {
        {"window font", "Имя", std::nullopt, {"Arial", 10}, 22},
        {"times 14", "Расчитать биоритмы", FontSpec{"Times", 14}, {"Times", 14}, 30},
        {"lucida 8", "www", FontSpec{"Lucida Console", 8, false, false, true},
         {"Lucida Console", 8}, 20},
        {"size 13", "x", FontSpec{"Arial", 13}, {"Arial", 13}, 25},
        {"bold", "1", FontSpec{"", 0, true}, {"Arial", 10, true}, 22},
        {"italic", "1", FontSpec{"", 0, false, true}, {"Arial", 10, false, true}, 22},
        {"empty", "", FontSpec{"Arial", 11, true}, {"Arial", 11, true}, 23},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        addLabel("WinMain", fitted(r.name, r.text, r.font));
        int width = advance(r.text, r.measured);
        if (r.measured.bold || r.measured.italic) width += blank(r.measured);
        EXPECT_EQ(sizeOf(r.name), QSize(width, r.height));
        // A zero-width space would let the bold and italic rows pass without the extra width being
        // added.
        EXPECT_GT(blank(r.measured), 0);
    }
    // Several lines: the widest, whichever of CR LF, CR and LF ends them,
    // each line measured as it stands, also when measured before.
    addLabel("WinMain", fitted("lines", "Имя\r\nРасчитать биоритмы\rx\n", FontSpec{"Arial", 9}));
    // "Расчитать" was already measured inside a longer line, so its fitted width shows that the
    // earlier result does not carry over.
    addLabel("WinMain", fitted("again", "Расчитать", FontSpec{"Arial", 9}));
    const FontSpec f{"Arial", 9};
    // The widest line sets the width. Both labels get height 21, so three lines end up as high as
    // one.
    EXPECT_EQ(sizeOf("lines"), QSize(advance("Расчитать биоритмы", f), 21));
    EXPECT_EQ(sizeOf("again"), QSize(advance("Расчитать", f), 21));
}

// Replacing the text refits only the fitted label: Times 10 bold widens to the new text's advance
// plus a space, at height 22. The fixed label keeps its 300 by 15.
TEST_F(GuiTest, AFittedLabelIsRefittedWhenItsTextIsReplaced) {
    defineView();
    addLabel("WinMain", fitted("lblName1", "Темный  тон - ", FontSpec{"Times", 10, true}));
    LabelSpec fixed = fitted("lbl2", "Эмоционал  =", FontSpec{"Courier", 9});
    fixed.fitted = false;
    fixed.width = 300;
    fixed.height = 15;
    addLabel("WinMain", fixed);

    const std::string longer = cp1251("Темный  тон - Анна 01.01.2000 г.");
    setProperty("WinMain", "lblName1", "Text", longer);
    setProperty("WinMain", "lbl2", "Text", cp1251("Эмоционал  =28.42612500"));
    const FontSpec f{"Times", 10, true};
    // The stored text is cp1251, so it is turned back into UTF-8 before it is measured.
    EXPECT_EQ(sizeOf("lblName1"), QSize(advance(utf8(longer), f) + blank(f), 22));
    EXPECT_EQ(getString("WinMain", "lblName1", "Text"), longer);
    EXPECT_EQ(sizeOf("lbl2"), QSize(300, 15));
}

// Text is white on a mid-grey label over a lighter grey window. Any anti-aliased edge pixel would
// add a third colour to the set.
TEST_F(GuiTest, LabelTextIsDrawnWithoutAntiAliasingOnItsBackground) {
    defineView(FontSpec{"Arial", 12}, rgb(200, 200, 200));
    LabelSpec l;
    l.name = "lblIt";
    l.x = 10;
    l.y = 10;
    l.width = 120;
    l.height = 30;
    l.text = cp1251("Общая 67%");
    l.font = FontSpec{"Arial", 12, true};
    l.textColour = rgb(255, 255, 255);
    l.background = rgb(128, 128, 128);
    addLabel("WinMain", l);
    const QImage img = windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> inside;
    // The scanned rectangle is exactly the label's: x 10 to 129, y 10 to 39. The alpha byte is
    // masked off.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 130; ++x) inside.insert(img.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(inside, (QSet<QRgb>{0x808080, 0xFFFFFF}));  // text and background only
    // Pixel (5,5) lies outside the label and shows the window's grey, 200 per channel.
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xC8C8C8u);       // the window around it
}

// A blue rectangle is drawn over x 0 to 99. The transparent label at x 5 and the opaque one at x
// 50 both lie over it.
TEST_F(GuiTest, TransparentLabelsShowTheWindowsDrawingsAndOpaqueOnesCoverThem) {
    defineView(FontSpec{"Arial", 10}, rgb(230, 230, 230));
    drawRect("WinMain", 0, 0, 100, 200, rgb(0, 0, 255), 1, rgb(0, 0, 255));
    LabelSpec clear = fitted("clear", "", std::nullopt);
    clear.fitted = false;
    clear.width = 20;
    clear.height = 20;
    addLabel("WinMain", clear);
    LabelSpec plain = clear;  // opaque without a colour: the window's colour
    plain.name = "plain";
    plain.x = 50;
    plain.transparent = false;
    addLabel("WinMain", plain);
    const QImage img = windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pixel (10,10) is inside the transparent label, which lets the blue drawing through.
    EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
    // Pixel (60,10) is inside the opaque label, which has no colour of its own and paints the
    // window's 230 grey over the blue.
    EXPECT_EQ(img.pixel(60, 10) & 0xFFFFFF, 0xE6E6E6u);
}

// Enter turns the text red and leave turns it back. Only a press is sent, so the click handler
// must run on mouse-down alone, between enter and leave.
TEST_F(GuiTest, LabelClickRunsOnMouseDownAndEnterLeaveRunTheirHandlers) {
    defineView();
    std::vector<std::string> events;
    LabelSpec l = fitted("lblWWW", "www.example", FontSpec{"Lucida Console", 8, false, false, true});
    l.textColour = rgb(128, 0, 0);
    l.onClick = [&] { events.push_back("click"); };
    l.onMouseEnter = [&] {
        events.push_back("enter");
        setProperty("WinMain", "lblWWW", "FontColor", rgb(255, 0, 0));
    };
    l.onMouseLeave = [&] {
        events.push_back("leave");
        setProperty("WinMain", "lblWWW", "FontColor", rgb(128, 0, 0));
    };
    addLabel("WinMain", l);
    QWidget* w = controlWidget("WinMain", "lblWWW");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(w, &enter);
    EXPECT_EQ(getProperty("WinMain", "lblWWW", "FontColor"), Value(rgb(255, 0, 0)));
    mouse(w, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "click", "leave"}));
    EXPECT_EQ(getProperty("WinMain", "lblWWW", "FontColor"), Value(rgb(128, 0, 0)));
}

// A capture with a label left blank gives the pixels the window would show
// with the label's text set to "", for every kind of label (fitted or not,
// transparent or not, bold, over drawings), while the window on the screen
// is neither changed nor repainted.
TEST_F(GuiTest, ACaptureLeavesALabelBlankWithoutTouchingTheScreen) {
    struct Case {
        const char* name;
        bool fitted, transparent, bold;
    };
    const Case cases[] = {
        {"fitted transparent", true, true, false},
        {"fitted opaque", true, false, false},
        {"fitted opaque bold", true, false, true},
        {"fixed transparent", false, true, false},
        {"fixed opaque", false, false, false},
    };
    const std::string text = cp1251("Alt+S - Сохранить    ESC - Закрыть");
    // Each case defines a fresh window with a yellow rectangle and a red line behind the hint. The
    // window is released at the end of the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defineView();
        drawRect("WinMain", 0, 0, 100, 200, rgb(0, 0, 0), 1, rgb(250, 240, 0));
        drawLine("WinMain", 60, 0, 80, 200, rgb(200, 0, 0), 3);
        LabelSpec l = fitted("lblHint", "", FontSpec{"Arial", 9, c.bold});
        l.text = text;
        l.y = 60;
        l.width = 180;
        l.height = 30;
        l.fitted = c.fitted;
        l.transparent = c.transparent;
        l.background = c.transparent ? std::nullopt : std::optional<Colour>(rgb(0, 90, 200));
        addLabel("WinMain", l);
        // A second label that the capture must keep drawn.
        addLabel("WinMain", fitted("lblOther", "x", FontSpec{"Arial", 9}));
        QWidget* window = windowWidget("WinMain");
        window->show();
        pump();
        const QSize shown = sizeOf("lblHint");

        // The counter is held in an optional so it can be dropped before the later grabs and the
        // real text change, which repaint.
        std::optional<qvkt_test::PaintCounter> paints(window);
        const Bitmap captured = captureWindow("WinMain", "lblHint");
        // Paints made during the capture are allowed. The pump afterwards must add none, or a
        // repaint was left queued.
        const int paintsOfTheCapture = paints->count();
        pump();
        EXPECT_EQ(paints->count(), paintsOfTheCapture) << "the capture left a repaint behind";
        EXPECT_EQ(getString("WinMain", "lblHint", "Text"), text);
        EXPECT_EQ(sizeOf("lblHint"), shown);
        paints.reset();

        const QImage withText = grabClientArea(*window);
        // "none" names no label, so this capture must equal a plain grab of the client area.
        EXPECT_EQ(toQImage(captureWindow("WinMain", "none")), withText);
        // The text is really set to "" here, so the screen's blank image can be compared with the
        // earlier capture.
        setProperty("WinMain", "lblHint", "Text", std::string());
        const QImage blank = grabClientArea(*window);
        EXPECT_NE(blank, withText);
        EXPECT_EQ(toQImage(captured), blank);
        releaseAllWindowsQuietly();
    }
}
