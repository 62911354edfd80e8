// What a screen reader is told of the toolkit's windows and controls: each
// has a role and a name (the program's own name first, else its caption,
// text, tooltip or title), buttons and the link label a press action that
// works only while their window takes input, and clicks only after the
// action has returned.

#include "tests/support/gui_fixture.h"

#include "platform/base/cp1251.h"
#include "platform/gui/control_accessible.h"
#include "platform/gui/control_kit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// Finds the control by name on the main window through the fixture and asks Qt for its
// accessibility interface. Every test reads roles, names and actions through this. Only the gauge
// test checks the result for null.
QAccessibleInterface* described(std::string_view control) {
    return QAccessible::queryAccessibleInterface(controlWidget("WinMain", control));
}

// Dereferences without a check, so it is used only on controls that SetUp or the test itself has
// made.
QString name(std::string_view control) { return described(control)->text(QAccessible::Name); }

// Before each test, builds the main window with one control of each kind, then shows it and pumps
// events. The counters `clicks` and `links` record how often the button's and the link label's
// handlers ran.
class Accessible : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        defineMainWindow();
        // The window test expects this title as the window's accessible name.
        setProperty("WinMain", "Title", std::string("Quorvel-KT"));
        ButtonSpec b;
        b.name = "ButSovm";
        b.x = 10;
        b.width = 110;
        b.height = 23;
        // The kit takes text as cp1251 bytes, while the accessible texts checked below come back
        // as Unicode QStrings.
        b.caption = cp1251("Совместимость");
        b.tooltip = cp1251("Расчет совместимости");
        // Counting runs lets the press tests tell whether a click came and when.
        b.onClick = [this] { ++clicks; };
        addButton("WinMain", b);
        // A picture button with no caption, so its accessible name has to come from its tooltip.
        ButtonSpec p;
        p.name = "BTNHELP";
        p.x = 550;
        p.width = 32;
        p.height = 16;
        p.picture = "HELPR";
        // The two blanks between the words are deliberate: the button test expects a name with
        // one.
        p.tooltip = cp1251("Описание  программы");
        addButton("WinMain", p);
        LabelSpec l;
        l.name = "LblDR";
        l.y = 40;
        l.width = 100;
        l.height = 24;
        // The CR LF break must be heard as one line, with the words joined by a blank.
        l.text = cp1251("Дата\r\nрождения");
        addLabel("WinMain", l);
        // Copies the label's size. Only the name, place, text and handler differ, and with the
        // handler the label's role becomes Link rather than StaticText.
        LabelSpec link = l;
        link.name = "lblWWW";
        link.y = 70;
        link.text = "www.quorvel-kt.example";
        link.onClick = [this] { ++links; };
        addLabel("WinMain", link);
        // It has no text, so it is a Graphic with no name until the program gives it one.
        PictureSpec pic;
        pic.name = "ImgTop";
        pic.y = 100;
        pic.width = 20;
        pic.height = 20;
        addPicture("WinMain", pic);
        ComboSpec c;
        c.name = "cboName1";
        c.y = 130;
        c.width = 250;
        c.editable = true;
        c.items = {"Anna", "Ivan"};
        // Entry 1 is the first item, so the combo's Value text is "Anna".
        c.value = 1;
        addComboBox("WinMain", c);
        DatePickerSpec d;
        d.name = "DateDR1";
        d.y = 160;
        d.width = 90;
        d.height = 24;
        addDatePicker("WinMain", d);
        showWindow("WinMain");
        pump();
    }

    // The ASSERTs return only from this helper, not from the calling test, so a failed assertion
    // here still lets the caller's later checks run.
    static void press(std::string_view control) {
        QAccessibleActionInterface* a = described(control)->actionInterface();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->actionNames().contains(QAccessibleActionInterface::pressAction()));
        a->doAction(QAccessibleActionInterface::pressAction());
        pump();  // the click runs once the screen reader has its answer
    }

    // Only the two handlers set in SetUp change these.
    int clicks = 0, links = 0;
};

// A kind of control made outside the kit, as a program would, that paints
// a level itself and tells the screen reader so through the kit.
struct GaugeSpec {
    std::string name;
    int level = 0;
};

// A control kind of its own: one object that is both the QWidget and the kit's Control, registered
// with the kind "GAUGE". Its text is its level, and it ignores the text and colour setters.
class Gauge : public QWidget, public Control {
public:
    Gauge(Window& window, const GaugeSpec& spec)
        : QWidget(widgetOf(window)), Control(window, spec.name, "GAUGE", fontOf(window)),
          level_(spec.level) {}

    // The widget and the control are the same object.
    QWidget* widget() override { return this; }
    std::string text() const override { return std::to_string(level_); }
    void setText(std::string) override {}
    Colour fontColour() const override { return rgb(0, 0, 0); }
    void setFontColour(Colour) override {}
    std::optional<Colour> backColour() const override { return std::nullopt; }
    void setBackColour(std::optional<Colour>) override {}

    // The returned interface gives the gauge the ProgressBar role. The overrides below supply its
    // default name, its value and its read-only state.
    QAccessibleInterface* makeAccessible() override {
        class Described : public ControlAccessible {
        public:
            explicit Described(Gauge* g) : ControlAccessible(g, QAccessible::ProgressBar), g_(g) {}

        protected:
            // Only a default: the test shows that a program-set AccessibleName replaces it.
            QString name() const override { return QStringLiteral("Gauge"); }
            // A local class has the access of the enclosing member function, so it can read the
            // private `level_`.
            QString value() const override { return QString::number(g_->level_); }
            void addStates(QAccessible::State& s) const override { s.readOnly = true; }

        private:
            Gauge* g_;
        };
        return new Described(this);
    }

protected:
    // Places the widget at the rectangle that place() gives.
    void applyGeometry() override { setGeometry(place()); }

private:
    int level_;
};

} // namespace

TEST_F(Accessible, AKindFromOutsideTheKitDescribesItselfThroughIt) {
    // Built from the spec, so level 42 must come back as the accessible Value "42".
    addControlOfKind<Gauge>("WinMain", GaugeSpec{"gauge", 42}, "addGauge");
    QAccessibleInterface* gauge = described("gauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->role(), QAccessible::ProgressBar);
    EXPECT_EQ(gauge->text(QAccessible::Name), QStringLiteral("Gauge"));
    EXPECT_EQ(gauge->text(QAccessible::Value), QStringLiteral("42"));
    EXPECT_TRUE(gauge->state().readOnly);
    setProperty("WinMain", "gauge", "AccessibleName", std::string("Level"));
    // The name the program sets wins over the control's own name().
    EXPECT_EQ(gauge->text(QAccessible::Name), QStringLiteral("Level"));  // the program's first
}

TEST_F(Accessible, ButtonsArePushButtonsNamedByTheirCaptionOrElseTheirTooltip) {
    EXPECT_EQ(described("ButSovm")->role(), QAccessible::Button);
    EXPECT_EQ(name("ButSovm"), QStringLiteral("Совместимость"));
    EXPECT_EQ(described("ButSovm")->text(QAccessible::Description), QStringLiteral("Расчет совместимости"));
    EXPECT_EQ(described("BTNHELP")->role(), QAccessible::Button);
    // The tooltip keeps its two blanks; the name reads the words.
    EXPECT_EQ(getString("WinMain", "BTNHELP", "ToolTip"), cp1251("Описание  программы"));
    // The double blank collapses to one in the spoken name, while the ToolTip property keeps it.
    EXPECT_EQ(name("BTNHELP"), QStringLiteral("Описание программы"));
}

TEST_F(Accessible, ThePressActionClicksOnlyWhileTheWindowTakesInput) {
    // Calls doAction directly rather than through press(), so the check can run before any pump.
    described("ButSovm")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 0);  // not inside the action: a modal window would hold its answer back
    pump();
    EXPECT_EQ(clicks, 1);
    // A window disabled before the click comes (the first press opened a
    // view) takes no second one.
    described("ButSovm")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    windowWidget("WinMain")->setEnabled(false);  // as while a view is open
    pump();
    press("ButSovm");
    // The link label's press action is refused in the same way.
    press("lblWWW");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(links, 0);
    windowWidget("WinMain")->setEnabled(true);
    // Once the window takes input again, the press goes through.
    press("lblWWW");
    EXPECT_EQ(links, 1);
}

TEST_F(Accessible, LabelsAreTextsOrLinksNamedByTheirTextAndPicturesGraphics) {
    EXPECT_EQ(described("LblDR")->role(), QAccessible::StaticText);
    EXPECT_EQ(name("LblDR"), QStringLiteral("Дата рождения"));  // one line
    EXPECT_EQ(described("lblWWW")->role(), QAccessible::Link);
    EXPECT_EQ(name("lblWWW"), QStringLiteral("www.quorvel-kt.example"));
    EXPECT_EQ(described("ImgTop")->role(), QAccessible::Graphic);
    setProperty("WinMain", "ImgTop", "AccessibleName", cp1251("Инь-ян"));
    EXPECT_EQ(name("ImgTop"), QStringLiteral("Инь-ян"));
}

TEST_F(Accessible, ListsAndPickersTakeTheNameTheProgramGivesThem) {
    setProperty("WinMain", "cboName1", "AccessibleName", cp1251("Имя, строка 1"));
    setProperty("WinMain", "DateDR1", "AccessibleName", cp1251("Дата рождения, строка 1"));
    EXPECT_EQ(getString("WinMain", "cboName1", "AccessibleName"), cp1251("Имя, строка 1"));
    QAccessibleInterface* list = described("cboName1");
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Имя, строка 1"));
    // Value is the selected entry's text, which for value 1 is "Anna".
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("Anna"));
    ASSERT_EQ(list->childCount(), 2);  // the dropped list and the text field
    // The text field child carries the combo's name as well.
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Имя, строка 1"));
    // indexOfChild must undo child(), or a screen reader cannot walk the tree back.
    EXPECT_EQ(list->indexOfChild(list->child(0)), 0);
    EXPECT_EQ(name("DateDR1"), QStringLiteral("Дата рождения, строка 1"));
}

TEST_F(Accessible, WindowsAreFramesAndModalWindowsDialogsNamedByTheirTitle) {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(windowWidget("WinMain"));
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_EQ(main->text(QAccessible::Name), QStringLiteral("Quorvel-KT"));
    // The main window is a plain frame, not modal.
    EXPECT_FALSE(main->state().modal);
    WindowSpec v;
    v.name = "FormBioY";
    v.width = 300;
    v.height = 100;
    v.title = cp1251("Quorvel-KT - Биоритмы на год");
    defineWindow(v);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(windowWidget("FormBioY"));
    EXPECT_EQ(view->role(), QAccessible::Dialog);
    EXPECT_TRUE(view->state().modal);  // it disables the other windows itself, not through Qt
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Quorvel-KT - Биоритмы на год"));
    // With no control name, the property applies to the window itself.
    setProperty("FormBioY", "AccessibleName", std::string("Quorvel-KT"));
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Quorvel-KT"));
}

// The names a screen reader hears of a window's children, in order.
static QStringList childNames(QAccessibleInterface* window) {
    // Reading the names in child order makes the comparison catch both the count and the order.
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) names << window->child(i)->text(QAccessible::Name);
    return names;
}

TEST_F(Accessible, WhatOnlyDecoratesIsNoChildOfItsWindowAndASpokenNameIsHeardForTheText) {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(windowWidget("WinMain"));
    // Taken before any label is added, to compare with afterwards.
    const QStringList before = childNames(main);
    LabelSpec line;  // a frame line: no text
    line.name = "lblB11";
    line.y = 200;
    line.width = 100;
    line.height = 1;
    // Only a colour and no text: it adds nothing to the children.
    line.background = rgb(140, 140, 140);
    addLabel("WinMain", line);
    LabelSpec shadow;
    shadow.name = "LblPName2";
    shadow.y = 210;
    shadow.width = 100;
    shadow.height = 25;
    shadow.text = "Quorvel-KT";
    // Decorative: never a child of the window, whatever its text.
    shadow.decorative = true;
    addLabel("WinMain", shadow);
    LabelSpec legend = shadow;
    legend.name = "lblPsy";
    legend.y = 240;
    legend.decorative = false;
    legend.text = cp1251("––– Эмоциональный");
    // What is heard; the shown Text keeps the dashes.
    legend.spokenName = cp1251("Эмоциональный");
    addLabel("WinMain", legend);

    // Only the legend is added, and it comes last, under its spoken name.
    EXPECT_EQ(childNames(main), before + QStringList{QStringLiteral("Эмоциональный")});
    QAccessibleInterface* heard = described("lblPsy");
    EXPECT_EQ(main->indexOfChild(heard), main->childCount() - 1);
    // The decorative label's interface is not among the window's children.
    EXPECT_EQ(main->indexOfChild(described("LblPName2")), -1);
    EXPECT_EQ(getString("WinMain", "lblPsy", "Text"), cp1251("––– Эмоциональный"));  // shown as it was
    // An empty label is heard once it has something to say.
    setProperty("WinMain", "lblB11", "Text", cp1251("Темный  тон"));
    EXPECT_EQ(main->childCount(), before.size() + 2);
    // The line now takes its place ahead of the legend, which was added after it.
    EXPECT_EQ(main->indexOfChild(described("lblB11")), before.size());
    // The double blank is heard as one, as with the tooltip.
    EXPECT_EQ(name("lblB11"), QStringLiteral("Темный тон"));
}

TEST_F(Accessible, ADateFieldsValueIsItsDateWithinItsRange) {
    ASSERT_TRUE(setDate("WinMain", "DateDR1", {1990, 3, 15}));
    QAccessibleInterface* picker = described("DateDR1");
    EXPECT_EQ(picker->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* v = picker->valueInterface();
    ASSERT_NE(v, nullptr);
    // The value is the date as the integer yyyymmdd: 1990*10000 + 3*100 + 15 = 19900315.
    EXPECT_EQ(v->currentValue().toInt(), 19900315);
    // The range runs from 1 January 1601 to 31 December 9999, in the same form.
    EXPECT_EQ(v->minimumValue().toInt(), 16010101);
    EXPECT_EQ(v->maximumValue().toInt(), 99991231);
    // The Value text is written dd.mm.yyyy.
    EXPECT_EQ(picker->text(QAccessible::Value), QStringLiteral("15.03.1990"));
    QAccessibleTextInterface* t = picker->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(0, t->characterCount()), QStringLiteral("15.03.1990"));

    v->setCurrentValue(20000224.0);  // as the accessibility bus passes it
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{2000, 2, 24}));
    // 20000230 is 30 February, 15991231 falls below the minimum, and 0 is no date. Each one leaves
    // 24 February 2000 in place.
    for (int notADay : {20000230, 15991231, 0}) {
        v->setCurrentValue(notADay);
        EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{2000, 2, 24})) << notADay;
        EXPECT_EQ(v->currentValue().toInt(), 20000224) << notADay;  // put back
    }
    setDate("WinMain", "DateDR1", {2024, 12, 31});  // as the program or the user sets it
    // A date set from outside the interface shows up at once in its current value.
    EXPECT_EQ(v->currentValue().toInt(), 20241231);
}
