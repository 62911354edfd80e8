// Number fields: texts placed through the mask "999.99999999", the text
// read back as shown, typing in the template, and the field's look.

#include "tests/support/gui_fixture.h"

#include "platform/gui/controls/number_field.h"

#include <QLineEdit>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// The mask that every field of the fixture gets and that the placement tables use: three whole
// places, a point, then eight decimal places. Each text placed through it is twelve characters
// long, as in " 28.42612500".
constexpr const char* kMask = "999.99999999";

class NumberFieldTest : public GuiTest {
protected:
    // The base SetUp runs first, then the main window is defined, because addField adds every
    // field to "WinMain" and that window must exist before any test body runs.
    void SetUp() override {
        GuiTest::SetUp();
        defineMainWindow();
    }

    // Every field of this fixture stands at x 325 and is 120 by 23; only y and the text differ. No
    // mask is set, and the field still reads back kMask as its InputMask. The background
    // 230,230,230 is the 0xE6E6E6 that the look test expects in the field's left quarter.
    static void addField(const std::string& name, int y, const std::string& text) {
        NumberFieldSpec f;
        f.name = name;
        f.x = 325;
        f.y = y;
        f.width = 120;
        f.height = 23;
        f.text = text;
        f.background = rgb(230, 230, 230);
        addNumberField("WinMain", f);
    }

    // The cast relies on a number field's widget being a QLineEdit. The tests call displayText,
    // selectAll, setCursorPosition and setText on it.
    static QLineEdit* field(const char* name = "txtPsy") {
        return static_cast<QLineEdit*>(controlWidget("WinMain", name));
    }
    // Reads the "Text" property, which is the text as shown with its spaces, before or after
    // settling, and not a parsed number.
    static std::string text(const char* name = "txtPsy") { return getString("WinMain", name, "Text"); }

    // Sends one KeyPress per character, with key code 0 and only the event's text set. sendEvent
    // delivers it at once, so the field's text can be checked right after the call without
    // pumping.
    static void type(QWidget* to, const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(to, &press);
        }
    }
};

} // namespace

// Digits fill the whole places right-aligned and the decimals left-aligned: "28" becomes " 28."
// plus eight spaces. Surplus whole digits keep the first ones ("1234.5" gives "123.5"), and
// decimals past eight are dropped. Letters, spaces and a second point take no place, while a minus
// takes a whole place (" -5.5").
TEST(NumberFieldMask, TextsArePlacedAroundThePoint) {
    struct Row {
        const char* name;
        const char* text;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {"eight decimals", "28.42612500", " 28.42612500"},
        {"as written through the mask", " 28.42612500", " 28.42612500"},
        {"seven decimals", "28.4261250", " 28.4261250 "},
        {"empty", "", "   .        "},
        {"zero", "0.00000000", "  0.00000000"},
        {"no point", "28", " 28.        "},
        {"three whole places", "100.5", "100.5       "},
        {"negative", "-5.5", " -5.5       "},
        {"too many whole digits: the first", "1234.5", "123.5       "},
        {"too many decimals: the first", "28.426125009", " 28.42612500"},
        {"asterisks of a number too wide", "***.********", "   .        "},
        {"other characters take no place", "1a2.3 b4", " 12.34      "},
        {"a second point is no digit", "1.2.3", "  1.23      "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(placeInMask(r.text, kMask), r.shown);
    }
    // In Qt's mask syntax, the 9s before the point become '#' (an optional digit or sign) and
    // those after it become '0' (a required digit).
    EXPECT_EQ(qtInputMask(kMask), "###.00000000");

    // What the field shows when it is not being edited: the number with a
    // digit before the point and every decimal place filled.
    const std::vector<Row> settled = {
        {"one digit typed over all", "5  .        ", "  5.00000000"},
        {"typed short", "30 .5       ", " 30.50000000"},
        {"five decimals", "284.26125", "284.26125000"},
        {"already settled", " 28.42612500", " 28.42612500"},
        {"emptied", "   .        ", "  0.00000000"},
        {"decimals only", "   .5       ", "  0.50000000"},
        {"a sign alone", "  -.        ", " -0.00000000"},
        {"negative", "-5.5", " -5.50000000"},
    };
    for (const Row& r : settled) {
        SCOPED_TRACE(r.name);
        // Settling puts a 0 before the point when no whole digit is there and pads the decimals
        // with zeros, so "   .5" becomes "  0.50000000" and a lone sign becomes " -0.00000000".
        EXPECT_EQ(settleInMask(r.text, kMask), r.shown);
    }
    // Without a point, only the three whole places exist, and an empty text settles to a
    // right-aligned 0.
    EXPECT_EQ(settleInMask("", "999"), "  0") << "a mask without a point";
}

// Mask characters other than 9 and the first point stay fixed in both the placed and the settled
// text, even when no digit stands before them (" ,  5.  "). A sign takes a digit place ("  ,-12").
// A mask with no 9 ("-") keeps no digits at all.
TEST(NumberFieldMask, FixedCharactersStandWhereTheMaskPutsThem) {
    struct Row {
        const char* name;
        const char* mask;
        const char* text;
        const char* placed;
        const char* settled;
        // placesInMask removes the fixed characters again, leaving only digits, the sign and the
        // decimal point: "1,234.50" gives "1234.50".
        const char* places;  // of the settled text
    };
    const std::vector<Row> rows = {
        {"group separators", "9,999.99", "1234.5", "1,234.5 ", "1,234.50", "1234.50"},
        {"a short number", "9,999.99", "5", " ,  5.  ", " ,  5.00", "   5.00"},
        {"the shown text again", "9,999.99", "1,234.50", "1,234.50", "1,234.50", "1234.50"},
        {"negative", "99,999", "-12", "  ,-12", "  ,-12", "  -12"},
        {"Qt's own mask characters", "A99>9", "123", "A12>3", "A12>3", "123"},
        {"a second point", "99.9.9", "12.34", "12.3.4", "12.3.4", "12.34"},
        {"no places", "-", "7", "-", "-", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string settled = settleInMask(r.text, r.mask);
        EXPECT_EQ(placeInMask(r.text, r.mask), r.placed);
        EXPECT_EQ(settled, r.settled);
        EXPECT_EQ(placesInMask(settled, r.mask), r.places);
    }
    // The comma comes out escaped so that Qt shows it literally instead of treating it as a mask
    // character.
    EXPECT_EQ(qtInputMask("9,999.99"), QStringLiteral("#\\,###.00"));
}

// Adding a field settles its text, not just places it. The seven-decimal "33.1638120" would be
// placed as " 33.1638120 " but reads back with an eighth decimal zero.
TEST_F(NumberFieldTest, TheFieldShowsTheTextPlacedAndReadsItBackAsShown) {
    addField("txtPsy", 290, "28.42612500");
    addField("txtInt", 320, "33.1638120");
    EXPECT_EQ(text("txtPsy"), " 28.42612500");
    EXPECT_EQ(field("txtPsy")->displayText(), QStringLiteral(" 28.42612500"));
    EXPECT_EQ(text("txtInt"), " 33.16381200") << "a text put in shows eight decimals";
    setProperty("WinMain", "txtInt", "Text", std::string(" 33.16381200"));
    EXPECT_EQ(text("txtInt"), " 33.16381200");
    // The InputMask property gives the field's own mask, not the translation from qtInputMask.
    EXPECT_EQ(getString("WinMain", "txtInt", "InputMask"), kMask);
}

// While the field has focus, typing leaves the raw template ("30 .5" with a gap in the whole
// places). Leaving the field settles it into " 30.50000000".
TEST_F(NumberFieldTest, TypingFillsTheTemplateAndLeavingTheFieldAlignsIt) {
    addField("txtPsy", 290, "28.42612500");
    addField("txtInt", 320, "33.16381200");
    showWindow("WinMain");
    setFocus("WinMain", "txtPsy");
    pump();
    QLineEdit* f = field();
    f->selectAll();
    type(f, QStringLiteral("30.5"));
    EXPECT_EQ(text(), "30 .5       ");
    setFocus("WinMain", "txtInt");
    pump();
    EXPECT_EQ(text(), " 30.50000000");

    setFocus("WinMain", "txtPsy");
    pump();
    // Position 1 is the tens digit '3' of " 30.50000000". The letter and the non-ASCII digit
    // change nothing, and the '4' then overwrites the '3'.
    f->setCursorPosition(1);
    type(f, QStringLiteral("x\u0663"));  // a letter and an Arabic-Indic three: no place
    EXPECT_EQ(text(), " 30.50000000");
    type(f, QStringLiteral("4"));
    EXPECT_EQ(text(), " 40.50000000");

    // A pasted text reaches the field through textEdited. The non-ASCII digit is left as a blank
    // place rather than read as 3.
    f->setText(QStringLiteral(" 4\u0663.5       "));  // as if pasted
    emit f->textEdited(f->text());
    EXPECT_EQ(text(), " 4 .5       ");

    // Enter settles the text without leaving the field.
    f->selectAll();
    // With everything selected, a single '5' fills only the first place. Return then settles the
    // text in place, and the field keeps the focus.
    type(f, QStringLiteral("5"));
    EXPECT_EQ(text(), "5  .        ");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(f, &enter);
    EXPECT_EQ(text(), "  5.00000000");
    EXPECT_TRUE(f->hasFocus());
}

TEST_F(NumberFieldTest, GroupSeparatorsStayWhileTyping) {
    NumberFieldSpec f;
    f.name = "txtSum";
    f.x = 325;
    f.y = 290;
    f.width = 120;
    f.height = 23;
    f.mask = "9,999.99";
    f.text = "1234.5";
    addNumberField("WinMain", f);
    // Once added, the text is already settled with its separator, while the "Places" property
    // gives it without the separator.
    EXPECT_EQ(text("txtSum"), "1,234.50");
    EXPECT_EQ(getString("WinMain", "txtSum", "Places"), "1234.50");
    showWindow("WinMain");
    setFocus("WinMain", "txtSum");
    pump();
    QLineEdit* e = field("txtSum");
    e->selectAll();
    // With no point typed, the fifth digit goes past the point into the decimals: "98765" gives
    // "9,876.5 ".
    type(e, QStringLiteral("98765"));  // the cursor passes over the separator
    EXPECT_EQ(text("txtSum"), "9,876.5 ");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(e, &enter);
    EXPECT_EQ(text("txtSum"), "9,876.50");
    e->setText(QStringLiteral("1,2\u06633.5 "));  // as if pasted
    emit e->textEdited(e->text());
    EXPECT_EQ(text("txtSum"), "1,2 3.5 ");

    // Any mask makes a field, Qt's own mask characters and none at all too.
    int n = 0;
    // Each pass takes a new name (txtAny1 to txtAny5), so each mask makes a separate control. Its
    // text must match what settleInMask gives for the same input.
    for (const char* mask : {"", "-", "$9;9\\9", "A99>9.9", "99.9.9"}) {
        SCOPED_TRACE(mask);
        f.name = "txtAny" + std::to_string(++n);
        f.mask = mask;
        f.text = "12.5";
        addNumberField("WinMain", f);
        EXPECT_EQ(text(f.name.c_str()), settleInMask("12.5", mask));
    }
}

// Rows 295 to 307 lie inside the field, which spans y 290 to 312. Pixels 328 to 354 must all be
// the plain background, and at least one pixel between 400 and 439 must be dark, which shows the
// text is right-aligned.
TEST_F(NumberFieldTest, TheTextStandsAtTheRightOnTheFieldsBackground) {
    addField("txtPsy", 290, "28.42612500");
    const QImage img = windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool leftQuarterPlain = true, textOnTheRight = false;
    for (int y = 295; y < 308; ++y) {
        // The alpha byte is masked off before comparing with the background colour.
        for (int x = 328; x < 355; ++x) leftQuarterPlain &= (img.pixel(x, y) & 0xFFFFFF) == 0xE6E6E6u;
        for (int x = 400; x < 440; ++x) textOnTheRight |= qGray(img.pixel(x, y)) < 100;
    }
    EXPECT_TRUE(leftQuarterPlain);
    EXPECT_TRUE(textOnTheRight);
}
