// Date pickers: the date read and set, dates a picker cannot hold, the two
// display formats, the calendar's own font, got-focus and Tab.

#include "tests/support/gui_fixture.h"

#include "platform/gui/controls/date_picker.h"
#include "platform/qt/fonts.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

class DatePickerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        defineMainWindow();
    }

    static void addUpDown(const std::string& name, int y,
                          std::optional<CalendarDate> date = std::nullopt) {
        DatePickerSpec d;
        d.name = name;
        d.x = 495;
        d.y = y;
        d.width = 90;
        d.height = 24;
        d.date = date;
        addDatePicker("WinMain", d);
    }

    static QDateEdit* picker(const char* name) {
        return static_cast<QDateEdit*>(controlWidget("WinMain", name));
    }
};

} // namespace

TEST_F(DatePickerTest, TheDateIsReadAndSetAndShownDayMonthYear) {
    addUpDown("DateDR1", 65);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{today.year(), today.month(), today.day()}));

    EXPECT_TRUE(setDate("WinMain", "DateDR1", {1990, 3, 5}));
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{1990, 3, 5}));
    EXPECT_EQ(getString("WinMain", "DateDR1", "Text"), "05.03.1990");
    EXPECT_EQ(getInt("WinMain", "DateDR1", "Date"), 19900305);

    setProperty("WinMain", "DateDR1", "Date", 20000229);
    EXPECT_EQ(getString("WinMain", "DateDR1", "Text"), "29.02.2000");
    setProperty("WinMain", "DateDR1", "Text", std::string("31.12.9999"));
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{9999, 12, 31}));
}

// While a modal window is open the main window is disabled: its pickers
// take no input but must not turn grey.
TEST_F(DatePickerTest, ADisabledWindowKeepsThePickersLook) {
    addUpDown("DateDR1", 65, CalendarDate{1990, 3, 5});
    addUpDown("DateDR2", 90);
    setFocus("WinMain", "DateDR2");  // no caret or selection in DateDR1
    showWindow("WinMain");
    pump();
    const QImage enabled = picker("DateDR1")->grab().toImage();
    windowWidget("WinMain")->setEnabled(false);
    pump();
    const QImage disabled = picker("DateDR1")->grab().toImage();
    windowWidget("WinMain")->setEnabled(true);
    EXPECT_TRUE(enabled == disabled);
}

TEST_F(DatePickerTest, ADateThePickerCannotHoldLeavesItUnchanged) {
    addUpDown("DateDR1", 65, CalendarDate{1985, 7, 14});
    struct Row {
        const char* name;
        CalendarDate date;
    };
    const std::vector<Row> rows = {
        {"no date", {0, 0, 0}},
        {"29 February of a common year", {2023, 2, 29}},
        {"month 13", {2000, 13, 1}},
        {"before 1601", {1600, 12, 31}},
        {"after 9999", {10000, 1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(setDate("WinMain", "DateDR1", r.date));
        EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{1985, 7, 14}));
    }
    setProperty("WinMain", "DateDR1", "Date", 0);
    setProperty("WinMain", "DateDR1", "Text", std::string("  .  .    "));
    EXPECT_EQ(getString("WinMain", "DateDR1", "Text"), "14.07.1985");
    EXPECT_TRUE(setDate("WinMain", "DateDR1", {1601, 1, 1}));
}

TEST_F(DatePickerTest, TheCalendarPickerShowsTheSystemsShortFormatInItsOwnFont) {
    DatePickerSpec d;
    d.name = "DateB";
    d.x = 400;
    d.y = 180;
    d.width = 120;
    d.height = 24;
    d.style = DateStyle::Calendar;
    d.font = FontSpec{"Arial", 12};
    d.date = CalendarDate{2024, 3, 9};
    addDatePicker("WinMain", d);
    QDateEdit* p = picker("DateB");
    EXPECT_TRUE(p->calendarPopup());
    // The system's short format; the neutral "C" locale stands for Russian.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Russian, QLocale::Russia);
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    EXPECT_EQ(p->displayFormat(), format);
    EXPECT_EQ(QString::fromStdString(getString("WinMain", "DateB", "Text")),
              locale.toString(QDate(2024, 3, 9), format));
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(getString("WinMain", "DateB", "Text"), "09.03.2024");
    }
    EXPECT_EQ(p->font().pixelSize(), pointsToPixels(12));
    EXPECT_EQ(getDate("WinMain", "DateB"), (CalendarDate{2024, 3, 9}));

    addUpDown("DateDR1", 65);
    EXPECT_FALSE(picker("DateDR1")->calendarPopup());
    EXPECT_EQ(picker("DateDR1")->font().pixelSize(), pointsToPixels(10));  // the window's
}

// The calendar is made when it first drops down, not with the picker, and
// then looks as one made with the picker and coloured before it first shows.
TEST_F(DatePickerTest, TheCalendarIsMadeWhenItFirstDropsDownAndLooksTheSame) {
    for (const char* name : {"DateB", "DateC"}) {
        DatePickerSpec d;
        d.name = name;
        d.x = 400;
        d.y = name[4] == 'B' ? 180 : 220;
        d.width = 120;
        d.height = 24;
        d.style = DateStyle::Calendar;
        d.font = FontSpec{"Arial", 12};
        d.date = CalendarDate{2024, 3, 9};
        addDatePicker("WinMain", d);
        EXPECT_EQ(picker(name)->findChild<QCalendarWidget*>(), nullptr) << name;
    }
    // DateC's calendar made at once and coloured by a change of colour, as
    // every picker's used to be.
    ASSERT_NE(picker("DateC")->calendarWidget(), nullptr);
    setProperty("WinMain", "DateC", "FontColor", rgb(0, 0, 0));
    showWindow("WinMain");
    pump();
    auto dropDown = [this](const char* name) {
        QDateEdit* p = picker(name);
        const QPoint arrow(p->width() - 6, p->height() / 2);
        mouse(p, QEvent::MouseMove, arrow);
        mouse(p, QEvent::MouseButtonPress, arrow, Qt::LeftButton);
        mouse(p, QEvent::MouseButtonRelease, arrow, Qt::LeftButton);
        pump();
        QCalendarWidget* calendar = p->findChild<QCalendarWidget*>();
        EXPECT_TRUE(calendar && calendar->isVisible()) << name;
        if (!calendar) return QImage();
        const QImage shot = calendar->grab().toImage();
        calendar->window()->hide();
        pump();
        return shot;
    };
    const QImage made = dropDown("DateB");
    const QImage before = dropDown("DateC");
    EXPECT_FALSE(made.isNull());
    EXPECT_TRUE(made == before);
    EXPECT_EQ(picker("DateB")->findChild<QCalendarWidget*>()->palette().color(QPalette::Window),
              QColor(200, 200, 200));  // the window's grey, not the desktop's
}

TEST_F(DatePickerTest, TabLeavesThePickerAndEveryEntryRunsGotFocus) {
    addUpDown("DateDR1", 65, CalendarDate{1990, 3, 5});
    addUpDown("DateDR2", 90, CalendarDate{1991, 4, 6});
    std::vector<std::string> focus;
    setGotFocusHandler("WinMain", "DateDR1", [&] { focus.push_back("1"); });
    setGotFocusHandler("WinMain", "DateDR2", [&] { focus.push_back("2"); });
    showWindow("WinMain");
    pump();
    EXPECT_EQ(focusedControl("WinMain"), "DateDR1");

    key(picker("DateDR1"), Qt::Key_Up);  // the day field is the first one edited
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{1990, 3, 6}));

    key(picker("DateDR1"), Qt::Key_Tab);
    pump();
    EXPECT_EQ(focusedControl("WinMain"), "DateDR2");
    key(picker("DateDR2"), Qt::Key_Backtab, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(focusedControl("WinMain"), "DateDR1");
    EXPECT_EQ(focus, (std::vector<std::string>{"1", "2", "1"}));
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);  // a calendar closing
    QApplication::sendEvent(picker("DateDR1"), &back);
    EXPECT_EQ(focus.size(), 3u);
}

namespace {

void typeInto(QWidget* to, const QString& text) {
    for (QChar ch : text) {
        const int k = ch == QLatin1Char('.') ? int(Qt::Key_Period) : int(Qt::Key_0) + ch.digitValue();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(to, &release);
    }
}

// A click into the picker's text at x, as the user makes it.
void clickAt(QWidget* picker, int x) {
    QWidget* text = picker->findChild<QLineEdit*>();
    const QPoint at(x, text->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(text->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(text, &e);
    }
}

} // namespace

// A date typed with its dots fills day, month and year and stays in the
// picker, whether the field was entered with a click or a double click; the
// dots never send the focus on to the next control.
TEST_F(DatePickerTest, ADateTypedWithItsSeparatorsStaysInThePicker) {
    addUpDown("DateDR1", 65, CalendarDate{2001, 11, 22});
    addUpDown("DateDR2", 90, CalendarDate{1991, 4, 6});
    showWindow("WinMain");
    setFocus("WinMain", "DateDR1");
    pump();
    struct Case {
        const char* name;
        const char* typed;
        CalendarDate expected;
    };
    const Case cases[] = {
        {"with dots", "05.03.1990", {1990, 3, 5}},
        {"digits only", "17081985", {1985, 8, 17}},
        {"a dot after the year", "09.10.2010.", {2010, 10, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickAt(picker("DateDR1"), 6);  // a single click into the day
        pump();
        typeInto(picker("DateDR1"), QString::fromLatin1(c.typed));
        pump();
        EXPECT_EQ(focusedControl("WinMain"), "DateDR1");
        EXPECT_EQ(getDate("WinMain", "DateDR1"), c.expected);
    }
    EXPECT_EQ(getDate("WinMain", "DateDR2"), (CalendarDate{1991, 4, 6}));

    // A single click into the month selects it: the digits typed replace it.
    clickAt(picker("DateDR1"), 30);
    pump();
    typeInto(picker("DateDR1"), QStringLiteral("12"));
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{2010, 12, 9}));
}

// The wheel over a picker the user is not in changes nothing; over the
// picker that has the focus it steps the field as ever.
TEST_F(DatePickerTest, OnlyThePickerWithTheFocusTakesTheWheel) {
    addUpDown("DateDR1", 65, CalendarDate{1990, 3, 5});
    addUpDown("DateDR2", 90, CalendarDate{1991, 4, 6});
    showWindow("WinMain");
    setFocus("WinMain", "DateDR1");
    pump();
    const auto wheel = [](QWidget* w) {
        const QPointF at(10, 10);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    wheel(picker("DateDR2"));
    EXPECT_EQ(getDate("WinMain", "DateDR2"), (CalendarDate{1991, 4, 6}));
    EXPECT_EQ(focusedControl("WinMain"), "DateDR1");
    wheel(picker("DateDR1"));
    EXPECT_NE(getDate("WinMain", "DateDR1"), (CalendarDate{1990, 3, 5}));
}

// F4 and Alt+Down drop the calendar down: its keys then pick a date, and Esc
// closes it. An up-down picker steps its field back with Alt+Down as with
// Down.
TEST_F(DatePickerTest, F4AndAltDownDropTheCalendarDown) {
    DatePickerSpec d;
    d.name = "DateB";
    d.x = 400;
    d.y = 180;
    d.width = 120;
    d.height = 24;
    d.style = DateStyle::Calendar;
    d.date = CalendarDate{2024, 3, 9};
    addDatePicker("WinMain", d);
    addUpDown("DateDR1", 65, CalendarDate{1990, 3, 5});
    showWindow("WinMain");
    setFocus("WinMain", "DateB");
    pump();
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
        {"Alt+Down of the keypad", Qt::Key_Down, Qt::AltModifier | Qt::KeypadModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarDate before = getDate("WinMain", "DateB");
        key(picker("DateB"), c.key, c.modifiers);
        pump();
        QCalendarWidget* calendar = picker("DateB")->findChild<QCalendarWidget*>();
        ASSERT_TRUE(calendar && calendar->isVisible());
        EXPECT_EQ(getDate("WinMain", "DateB"), before);
        key(calendar->focusWidget(), Qt::Key_Escape);
        pump();
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(getDate("WinMain", "DateB"), before);
    }
    // A date picked in the calendar with the keys alone.
    key(picker("DateB"), Qt::Key_F4);
    pump();
    QCalendarWidget* calendar = picker("DateB")->findChild<QCalendarWidget*>();
    ASSERT_TRUE(calendar && calendar->isVisible());
    key(calendar->focusWidget(), Qt::Key_Right);
    key(calendar->focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(getDate("WinMain", "DateB"), (CalendarDate{2024, 3, 10}));

    setFocus("WinMain", "DateDR1");
    pump();
    key(picker("DateDR1"), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(getDate("WinMain", "DateDR1"), (CalendarDate{1990, 3, 4}));
}
