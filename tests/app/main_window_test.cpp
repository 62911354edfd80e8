// The main window on the offscreen platform: where its controls stand, what
// they show at start, and what each of its handlers does to the controls,
// the program-wide state and the list file.

#include "app/main_window.h"
#include "ui/calendar_dates.h"

#include "tests/support/gui_fixture.h"
#include "tests/support/user_folders.h"

#include "app/button_painter.h"
#include "app/state.h"
#include "values/text.h"
#include "persons/list_file.h"
#include "persons/persons.h"
#include "platform/base/cp1251.h"
#include "platform/gui/screen.h"
#include "platform/os/shell.h"
#include "resources/builtin_pictures.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace platform;
using qvkt_test::GuiTest;
using platform::cp1251;

namespace {

// Name of the main window, passed to every property lookup, click and release below; the message
// box is looked up as "WinMsg" and the chart view as "FormBio".
const char* const W = "WinMain";

// Builds a program date from year, month and day, for the persons' birth dates and the expected
// values.
qvkt::Date ymd(int y, int m, int d) { return qvkt::Date::fromYmd(y, m, d); }

// Converts a program date into the CalendarDate form that getDate reports for a picker, so
// expectations compare like with like.
CalendarDate calendar(const qvkt::Date& d) { return qvkt::calendarDate(d); }

// The date every picker shows right after start.
CalendarDate todayOnCalendar() { return calendar(qvkt::today()); }

// Each test gets its own working folder, program-wide settings and a shell hook that records URLs.
// start() then builds, fills, centres and shows the main window.
class MainWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Each test runs in a folder of its own, where the release handler
        // writes its list file and the help file is looked up.
        folder = std::filesystem::temp_directory_path() /
                 ("qvkt_main_window_" + std::to_string(::getpid()));
        // Removed before it is created, so a folder left by a run with the same process id starts
        // empty; every test of one run reuses this name, and TearDown deletes it.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The previous working folder is kept so TearDown can return to it before the test folder
        // is deleted.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);

        // These calls set the program-wide state that defineMainWindow reads, so they must run
        // before start().
        qvkt::setGreysAndChartSettings();
        qvkt::setTextsAndLists();
        qvkt::setCycleColours();
        // A single output format, which is why cboMime later lists only "bmp" with Value 1.
        qvkt::AMIMEITEM = {"bmp"};
        // The default periods become the current ones; they give the fields' start values
        // 28.42612500, 33.16381200 and 23.68843700.
        qvkt::currentPeriods() = qvkt::defaultPeriods();
        setButtonPainter(qvkt::OWNBUTTONPAINT);
        qvkt::registerBuiltInPictures();
        // Instead of opening anything, shell requests are appended to `opened`; the test of an
        // unopenable help file clears this hook to reach the real opener.
        setShellHook([this](const std::string& url) { opened.push_back(url); });
    }

    void TearDown() override {
        // The hook captures `this`, so it is cleared before the fixture is gone.
        setShellHook(nullptr);
        GuiTest::TearDown();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
        // ANAMEDATE is program-wide and one test fills it without start(), so it is emptied here
        // rather than left to the next test.
        qvkt::ANAMEDATE.clear();
    }

    // The window as the start-up leaves it, shown without a message loop.
    void start(std::vector<qvkt::PersonEntry> persons = {}) {
        // The persons must be in place before the window is defined and the lists filled, since
        // fillNameLists fills both lists from ANAMEDATE.
        qvkt::ANAMEDATE = std::move(persons);
        qvkt::defineMainWindow();
        qvkt::fillNameLists();
        // Centring precedes showing; the start test checks the resulting Col and Row.
        centreWindow(W);
        showWindow(W);
        // Handles the events of showing, such as the first focus, without running a message loop.
        pump();
    }

    // Presses and releases the left button at (5, 5) inside the control, then pumps so the click
    // handler has run before the caller checks anything.
    static void click(const char* control) {
        QWidget* w = controlWidget(W, control);
        const QPoint at(5, 5);
        mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        pump();
    }

    // Answers the message box with one of its buttons once it is shown, and
    // records its text and whether the main window was disabled meanwhile.
    void answerBox(const char* button) {
        // A zero-time timer fires only once events are processed again, which happens inside the
        // box's own loop after the click that opens it. If no box appears, nothing is recorded, so
        // `asked` stays as it was.
        QTimer::singleShot(0, qApp, [this, button] {
            pump();
            if (!windowExists("WinMsg")) return;
            asked.push_back(getString("WinMsg", "lblMess", "Text"));
            // Read while the box is up, to check that the main window is disabled during the
            // question and enabled again afterwards.
            mainEnabledDuringBox = windowWidget(W)->isEnabled();
            QWidget* b = controlWidget("WinMsg", button);
            mouse(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
            mouse(b, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
        });
    }

    // Reads a control's Text property, in the program's code page.
    static std::string text(const char* control) { return getString(W, control, "Text"); }
    // Trims the text so the period fields can be compared without any padding they carry.
    static std::string trimmedText(const char* control) { return qvkt::trim(text(control)); }

    // Gives the test its own data folder; the list-copy test builds its expected path from
    // users.data().
    qvkt_test::PrivateUserFolders users;  // the data folder the release writes into
    std::filesystem::path folder, previous;
    // URLs passed to the shell hook, in order.
    std::vector<std::string> opened;
    // Texts of the message boxes answered by answerBox, in order.
    std::vector<std::string> asked;
    // Starts true, so a box that never appears leaves no false "disabled" result.
    bool mainEnabledDuringBox = true;
};

// Lists show these persons in this order: Value 1 is Anna, 2 Ivan, 3 Olga.
const std::vector<qvkt::PersonEntry> kThree = {
    {"Anna", ymd(1990, 3, 5)}, {"Ivan", ymd(1985, 11, 17)}, {"Olga", ymd(1972, 6, 30)}};

// Checks the window's 620×410 size, its grey ground and its title before looking at the layout.
TEST_F(MainWindowTest, EveryInputControlIsInsideItsGroupAndReachableByAClick) {
    start(kThree);
    EXPECT_EQ(getInt(W, "Width"), 620);
    EXPECT_EQ(getInt(W, "Height"), 410);
    EXPECT_EQ(std::get<Colour>(getProperty(W, "BackColor")), rgb(200, 200, 200));
    EXPECT_EQ(std::get<std::string>(getProperty(W, "Title")), "Quorvel-KT");

    // A control's rectangle in window coordinates, built from its Col, Row, Width and Height
    // properties.
    auto rect = [](const char* name) {
        return QRect(getInt(W, name, "Col"), getInt(W, name, "Row"), getInt(W, name, "Width"),
                     getInt(W, name, "Height"));
    };
    // A group's frame: from its top edge label to the end of its right one.
    auto group = [&](const char* prefix) {
        // For prefix "lblB1" this reads the frame labels "lblB11" and "lblB14".
        const QRect top = rect((std::string(prefix) + "1").c_str());
        const QRect right = rect((std::string(prefix) + "4").c_str());
        return QRect(top.topLeft(), right.bottomRight());
    };
    // Each group lists the frame prefix and the input controls that must fall inside that frame.
    struct Group {
        const char* frame;
        std::vector<const char*> controls;
    } groups[] = {
        {"lblB1", {"cboName1", "DateDR1", "cboName2", "DateDR2", "ButAdd", "ButDel", "ButSovm"}},
        {"lblB2", {"DateB", "But2", "But3", "But4"}},
        {"lblB3", {"txtPsy", "txtInt", "txtPhy", "cboMime", "But_3", "But_4"}},
    };
    // Help and close stand outside every group; they are checked only against the window and the
    // other inputs.
    std::vector<const char*> inputs = {"BTNHELP", "BTNCLOSE"};
    for (const Group& g : groups) {
        const QRect frame = group(g.frame);
        for (const char* c : g.controls) {
            SCOPED_TRACE(c);
            EXPECT_TRUE(frame.contains(rect(c))) << "outside " << g.frame;
            inputs.push_back(c);
        }
    }
    // Every input must lie inside the window and share no pixel with any later input; starting j
    // at i + 1 checks each pair once.
    const QRect window(0, 0, 620, 410);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(inputs[i]);
        const QRect r = rect(inputs[i]);
        EXPECT_TRUE(window.contains(r));
        for (std::size_t j = i + 1; j < inputs.size(); ++j)
            EXPECT_FALSE(r.intersects(rect(inputs[j]))) << "overlaps " << inputs[j];
        // A click at the control's centre lands on the control.
        QWidget* at = windowWidget(W)->childAt(r.center());
        QWidget* control = controlWidget(W, inputs[i]);
        EXPECT_TRUE(at == control || control->isAncestorOf(at));
    }
    // The link label's right edge, Col plus Width, must not pass the window's width of 620.
    EXPECT_LE(getInt(W, "lblWWW", "Col") + getInt(W, "lblWWW", "Width"), 620)
        << "the address must fit in the window";
}

// controlNames returns the controls in tab order, and the list must match it exactly, labels
// included.
TEST_F(MainWindowTest, ControlsComeInTabOrderWithTheirLooks) {
    start();
    const std::vector<std::string> names = controlNames(W);
    const std::vector<std::string> expected = {
        "BTNHELP", "BTNCLOSE", "LblVL",   "ImgTop",   "LblPName1", "LblPName2", "lblTit1",
        "lblVer",  "lblC",     "LblProg", "lblB11",   "lblB12",    "lblB13",    "lblB14",
        "LblName", "Lblname1", "cboName1", "LblDR",   "DateDR1",   "Lblname2",  "cboName2",
        "DateDR2", "ButAdd",   "ButDel",  "ButSovm",  "lblB21",    "lblB22",    "lblB23",
        "lblB24",  "LblDB",    "DateB",   "But2",     "But3",      "But4",      "lblB31",
        "lblB32",  "lblB33",   "lblB34",  "LblPB",    "Lbl1",      "txtPsy",    "Lbl2",
        "txtInt",  "Lbl3",     "txtPhy",  "LblF",     "cboMime",   "But_3",     "But_4",
        "lblWWW"};
    // Each label precedes the field it names, for example "LblDR" before "DateDR1".
    EXPECT_EQ(names, expected);

    // The picture buttons paint with the second style row, the others the first.
    EXPECT_EQ(getString(W, "BTNHELP", "Cargo"), "2");
    EXPECT_EQ(getString(W, "BTNCLOSE", "Cargo"), "2");
    // An empty Cargo marks a button painted in the first style row.
    EXPECT_EQ(getString(W, "ButAdd", "Cargo"), "");
    EXPECT_EQ(getString(W, "BTNHELP", "Picture"), "HELPR");
    EXPECT_EQ(getString(W, "ImgTop", "Picture"), "YY");

    // Expected text colour per label, and either its own back colour or transparency.
    struct Look {
        const char* name;
        Colour text;
        std::optional<Colour> back;  // none: transparent or no colour of its own
    };
    const Look looks[] = {
        {"LblPName1", rgb(255, 255, 255), rgb(147, 147, 147)},
        {"LblPName2", rgb(128, 128, 128), std::nullopt},
        {"lblTit1", rgb(200, 200, 200), std::nullopt},
        {"lblVer", rgb(230, 230, 230), std::nullopt},
        {"lblC", rgb(64, 64, 64), std::nullopt},
        {"Lblname1", rgb(128, 128, 128), std::nullopt},
        {"lblWWW", rgb(128, 0, 0), rgb(200, 200, 200)},
    };
    // A label with no back colour in the table must be transparent.
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(std::get<Colour>(getProperty(W, l.name, "FontColor")), l.text);
        if (l.back) EXPECT_EQ(std::get<Colour>(getProperty(W, l.name, "BackColor")), *l.back);
        else EXPECT_TRUE(getBool(W, l.name, "Transparent"));
    }
    EXPECT_EQ(std::get<Colour>(getProperty(W, "LblVL", "BackColor")), rgb(147, 147, 147));
    EXPECT_EQ(std::get<Colour>(getProperty(W, "cboName1", "BackColor")), rgb(230, 230, 230));
    EXPECT_EQ(std::get<Colour>(getProperty(W, "txtPhy", "BackColor")), rgb(230, 230, 230));
    EXPECT_EQ(std::get<Colour>(getProperty(W, "lblB32", "BackColor")), rgb(140, 140, 140));
    EXPECT_EQ(text("LblPName1"), "Quorvel-KT");
    // Visible texts are held in the Windows-1251 code page, so Cyrillic literals are converted
    // with cp1251 before comparing.
    EXPECT_EQ(text("lblVer"), cp1251("Версия 5.3"));
    EXPECT_EQ(text("LblProg"), cp1251("Расчитать биоритмы"));
    EXPECT_EQ(text("lblWWW"), qvkt::CWWW);

    // Tooltips are compared byte for byte after conversion, so the double space in the help
    // button's tip is part of what is checked.
    const std::pair<const char*, const char*> tips[] = {
        {"BTNHELP", "Описание  программы"},
        {"BTNCLOSE", "Завершить работу"},
        {"cboName1", "Ввод имени или выбор из списка"},
        {"cboName2", "Ввод имени или выбор из списка"},
        {"DateDR1", "Дата рождения 1-го"},
        {"DateDR2", "Дата рождения 2-го"},
        {"ButAdd", "Добавить имя в список"},
        {"ButDel", "Удалить имя из списка"},
        {"ButSovm", "Расчет совместимости"},
        {"DateB", "Установка даты расчета"},
        {"But2", "Построить биоритмы на день"},
        {"But3", "Построить биоритмы на месяц"},
        {"But4", "Построить биоритмы на год"},
        {"cboMime", "Формат выходного файла"},
        {"But_3", "Сохранить введенные периоды биоритмов"},
        {"But_4", "Установить периоды биоритмов по умолчанию"},
        {"lblWWW", "Страница автора"},
    };
    // Each tooltip is looked up on the named control.
    for (const auto& [name, tip] : tips) {
        SCOPED_TRACE(name);
        EXPECT_EQ(getString(W, name, "ToolTip"), cp1251(tip));
    }
}

TEST_F(MainWindowTest, AScreenReaderHearsEveryTextOnceAndNoDecoration) {
    start();
    // Each accessible child's name is collected, which is what a screen reader announces.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(windowWidget(W));
    QStringList heard;
    for (int i = 0; i < window->childCount(); ++i) heard << window->child(i)->text(QAccessible::Name);
    // No frame line, panel ground or title shadow: every child has a name.
    EXPECT_FALSE(heard.contains(QString())) << heard.join(" | ").toStdString();
    // The product name appears on two labels but must be announced once.
    EXPECT_EQ(heard.count(QStringLiteral("Quorvel-KT")), 1);
    // The two "Занести" say which.
    EXPECT_TRUE(heard.contains(QStringLiteral("Занести имя в список")));
    EXPECT_TRUE(heard.contains(QStringLiteral("Занести периоды")));
    EXPECT_FALSE(heard.contains(QStringLiteral("Занести")));
    EXPECT_EQ(text("ButAdd"), cp1251("Занести"));
    EXPECT_EQ(text("But_3"), cp1251("Занести"));
}

// With no persons, both lists are empty with Value 0 and no display text.
TEST_F(MainWindowTest, StartsWithAnEmptyListOnTodayAndTheHelpButtonFocused) {
    start();
    for (const char* list : {"cboName1", "cboName2"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(getInt(W, list, "Value"), 0);
        EXPECT_EQ(getInt(W, list, "ItemCount"), 0);
        EXPECT_EQ(getString(W, list, "DisplayValue"), "");
    }
    for (const char* picker : {"DateDR1", "DateDR2", "DateB"}) {
        SCOPED_TRACE(picker);
        // All three pickers start on today's date.
        EXPECT_EQ(getDate(W, picker), todayOnCalendar());
    }
    EXPECT_EQ(focusedControl(W), "BTNHELP");
    EXPECT_EQ(std::get<Colour>(getProperty(W, "Lblname1", "FontColor")), rgb(128, 128, 128));
    EXPECT_EQ(std::get<Colour>(getProperty(W, "Lblname2", "FontColor")), rgb(128, 128, 128));
    // NAMEN holds the active row as text; "1" means the first row, whose number label is grey here
    // like the second one until a row gets focus.
    EXPECT_EQ(qvkt::NAMEN, "1");
    EXPECT_EQ(trimmedText("txtPsy"), "28.42612500");
    EXPECT_EQ(trimmedText("txtInt"), "33.16381200");
    EXPECT_EQ(trimmedText("txtPhy"), "23.68843700");
    // Comes from AMIMEITEM set in SetUp.
    EXPECT_EQ(comboItems(W, "cboMime"), std::vector<std::string>{"bmp"});
    EXPECT_EQ(getInt(W, "cboMime", "Value"), 1);
    // Centred on the screen's width and the work area's height.
    EXPECT_EQ(getInt(W, "Col"), (screenWidth() - 620) / 2);
    EXPECT_EQ(getInt(W, "Row"), (workAreaHeight() - 410) / 2);
}

// Both lists select the first person at start, and both birth-date pickers show her date.
TEST_F(MainWindowTest, BothRowsShowTheFirstPersonAndFollowThePickedEntry) {
    start(kThree);
    for (const char* list : {"cboName1", "cboName2"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(comboItems(W, list), (std::vector<std::string>{"Anna", "Ivan", "Olga"}));
        EXPECT_EQ(getInt(W, list, "Value"), 1);
        EXPECT_EQ(getString(W, list, "DisplayValue"), "Anna");
    }
    EXPECT_EQ(getDate(W, "DateDR1"), calendar(ymd(1990, 3, 5)));
    EXPECT_EQ(getDate(W, "DateDR2"), calendar(ymd(1990, 3, 5)));

    // Picking the third person in row 2 changes row 2's picker only.
    setProperty(W, "cboName2", "Value", 3);
    EXPECT_EQ(getDate(W, "DateDR2"), calendar(ymd(1972, 6, 30)));
    EXPECT_EQ(getDate(W, "DateDR1"), calendar(ymd(1990, 3, 5)));

    // Typing a name clears the selection and leaves the picker.
    setProperty(W, "cboName1", "Text", std::string("Petr"));
    EXPECT_EQ(getInt(W, "cboName1", "Value"), 0);
    EXPECT_EQ(getDate(W, "DateDR1"), calendar(ymd(1990, 3, 5)));
}

// Both name lists show one set of entries, filled in one step at the start,
// grown by one entry by an addition and short of one by a deletion, the
// others left in place; an edit of one list's field leaves the other's as
// it is.
TEST_F(MainWindowTest, TheNameListsShareOneSetOfEntriesFilledInOneStep) {
    // The window is defined without start(), so the model's signals can be connected before the
    // lists are filled.
    qvkt::ANAMEDATE = kThree;
    qvkt::defineMainWindow();
    auto model = [](const char* list) {
        return static_cast<QComboBox*>(controlWidget(W, list))->model();
    };
    QAbstractItemModel* entries = model("cboName1");
    // Both combo boxes must use the very same model object.
    ASSERT_EQ(model("cboName2"), entries);
    int inserted = 0, resets = 0;
    std::vector<int> removed;
    // The counters record how the model changes: rows inserted, row numbers removed and full
    // resets.
    QObject::connect(entries, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    QObject::connect(entries, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) removed.push_back(row);
                     });
    QObject::connect(entries, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // A fill must show as one reset and no row insertions: one reset, zero inserted, three rows.
    qvkt::fillNameLists();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(entries->rowCount(), 3);

    // Typing in row 1's field must not change what row 2 displays.
    setProperty(W, "cboName1", "Text", std::string("Petr"));
    EXPECT_EQ(getString(W, "cboName2", "DisplayValue"), "Anna");
    // Focus on cboName1 makes row 1 the active one, so the addition takes its field and picker.
    setFocus(W, "cboName1");
    pump();
    answerBox("But1");
    click("ButAdd");
    // An addition inserts exactly one row at the end and leaves row 2's display alone.
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(comboItems(W, "cboName2").back(), "Petr");
    EXPECT_EQ(getString(W, "cboName2", "DisplayValue"), "Anna");
    // Value 2 is Ivan, model row 1, which is why `removed` must be {1}, with no further reset or
    // insertion.
    setProperty(W, "cboName1", "Value", 2);
    setFocus(W, "cboName1");
    pump();
    answerBox("But1");
    click("ButDel");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(removed, std::vector<int>{1});
    EXPECT_EQ(comboItems(W, "cboName2"), (std::vector<std::string>{"Anna", "Olga", "Petr"}));
    // After a deletion both lists return to the first person.
    for (const char* list : {"cboName1", "cboName2"}) {
        EXPECT_EQ(getInt(W, list, "Value"), 1);
        EXPECT_EQ(getString(W, list, "DisplayValue"), "Anna");
    }
}

// A person whose date is a default Date() can be selected, but the picker keeps the previous
// person's date.
TEST_F(MainWindowTest, APersonWithoutABirthDateLeavesThePickerAsItIs) {
    start({{"Anna", ymd(1990, 3, 5)}, {"Broken", qvkt::Date()}});
    setProperty(W, "cboName1", "Value", 2);
    EXPECT_EQ(getString(W, "cboName1", "DisplayValue"), "Broken");
    EXPECT_EQ(getDate(W, "DateDR1"), calendar(ymd(1990, 3, 5)));
}

TEST_F(MainWindowTest, TheFocusedRowIsTheActiveOneWithARedNumber) {
    start(kThree);
    // The active row's number label turns red and the other stays grey.
    const Colour red = rgb(255, 0, 0), grey = rgb(128, 128, 128);
    struct Step {
        const char* control;
        const char* namen;
        Colour one, two;
    };
    const Step steps[] = {
        {"cboName2", "2", grey, red},
        {"ButAdd", "2", grey, red},  // a button keeps the active row
        {"DateDR1", "1", red, grey},
        {"DateDR2", "2", grey, red},
        {"cboName1", "1", red, grey},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.control);
        setFocus(W, s.control);
        pump();
        EXPECT_EQ(qvkt::NAMEN, s.namen);
        EXPECT_EQ(std::get<Colour>(getProperty(W, "Lblname1", "FontColor")), s.one);
        EXPECT_EQ(std::get<Colour>(getProperty(W, "Lblname2", "FontColor")), s.two);
    }
}

// The name is typed with spaces around it; the question and the stored entry both use the trimmed
// "Petr".
TEST_F(MainWindowTest, AddingFromRowTwoAsksAndSelectsTheNewPersonThereOnly) {
    start(kThree);
    setFocus(W, "cboName2");
    pump();
    setProperty(W, "cboName2", "Text", std::string("  Petr "));
    setDate(W, "DateDR2", {2001, 2, 3});
    answerBox("But1");  // "Да"
    click("ButAdd");
    ASSERT_EQ(asked.size(), 1u);
    // The question ends with the trimmed name.
    EXPECT_EQ(asked[0], cp1251("Занести в список Petr"));
    EXPECT_FALSE(mainEnabledDuringBox);
    EXPECT_TRUE(windowWidget(W)->isEnabled());
    ASSERT_EQ(qvkt::ANAMEDATE.size(), 4u);
    // The new person is appended as the fourth entry, with the date set in row 2's picker.
    EXPECT_EQ(qvkt::ANAMEDATE[3], (qvkt::PersonEntry{"Petr", ymd(2001, 2, 3)}));
    EXPECT_EQ(comboItems(W, "cboName1").back(), "Petr");
    // Only the row that added selects the new person (Value 4); row 1 stays on Anna.
    EXPECT_EQ(getInt(W, "cboName2", "Value"), 4);
    EXPECT_EQ(getInt(W, "cboName1", "Value"), 1);
    EXPECT_EQ(getDate(W, "DateDR1"), calendar(ymd(1990, 3, 5)));
}

TEST_F(MainWindowTest, DeletingAsksAndBothRowsThenShowTheFirstPerson) {
    start(kThree);
    setFocus(W, "cboName2");
    pump();
    // Value 2 selects Ivan in row 2, the active row.
    setProperty(W, "cboName2", "Value", 2);

    // "But2" answers "Нет"; the list keeps all three persons.
    answerBox("But2");  // "Нет": nothing changes
    click("ButDel");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], cp1251("Удалить из списка Ivan"));
    EXPECT_EQ(qvkt::ANAMEDATE.size(), 3u);

    // Row 2 is focused again so that it is the active row for the second deletion.
    setFocus(W, "cboName2");
    pump();
    answerBox("But1");
    click("ButDel");
    ASSERT_EQ(asked.size(), 2u);
    // Ivan is gone from both lists, and both select Anna again.
    EXPECT_EQ(comboItems(W, "cboName1"), (std::vector<std::string>{"Anna", "Olga"}));
    EXPECT_EQ(comboItems(W, "cboName2"), (std::vector<std::string>{"Anna", "Olga"}));
    for (const char* list : {"cboName1", "cboName2"}) EXPECT_EQ(getInt(W, list, "Value"), 1);
    // Row 2's picker follows its new selection, Anna.
    EXPECT_EQ(getDate(W, "DateDR2"), calendar(ymd(1990, 3, 5)));
}

// Fields are edited and NPERPSY is changed before the reset, to show which of them the reset
// touches.
TEST_F(MainWindowTest, ResetPutsTheDefaultsIntoTheFieldsOnly) {
    start();
    setProperty(W, "txtPsy", "Text", std::string("12.5"));
    setProperty(W, "txtPhy", "Text", std::string("1.25"));
    qvkt::NPERPSY = qvkt::toNumber("30.1");
    // Resetting puts the defaults into the fields, with 8 decimals.
    click("But_4");
    EXPECT_EQ(trimmedText("txtPsy"), "28.42612500");
    EXPECT_EQ(trimmedText("txtInt"), "33.16381200");
    EXPECT_EQ(trimmedText("txtPhy"), "23.68843700");
    // periodFields reads the fields back as numbers that keep their decimal count.
    const qvkt::CyclePeriods fields = qvkt::periodFields();
    EXPECT_EQ(fields[qvkt::Cycle::Emotional].value(), 28.426125);
    EXPECT_EQ(fields[qvkt::Cycle::Emotional].decimals(), 8);
    EXPECT_EQ(fields[qvkt::Cycle::Physical].value(), 23.688437);
    // The reset sets no save mark, and NPERPSY keeps the 30.1 set before it.
    EXPECT_FALSE(qvkt::LSAVEP);
    EXPECT_EQ(qvkt::plainText(qvkt::NPERPSY), "30.1");
}

// The list file's first line, as the release handler wrote it.
std::string periodLine() {
    // Read back through readListFile, then joined by "^" as emotional, intellectual, physical, to
    // compare in a single string.
    const qvkt::ListContents c = qvkt::readListFile(qvkt::kListFileName);
    using qvkt::Cycle;
    return qvkt::plainText(c.periods[Cycle::Emotional]) + "^" +
           qvkt::plainText(c.periods[Cycle::Intellectual]) + "^" +
           qvkt::plainText(c.periods[Cycle::Physical]);
}

// Each case releases the window and checks what periods reach the list file: without the mark, the
// current periods; with it, the fields as they are at release.
TEST_F(MainWindowTest, ReleasingWritesTheListFileWithThePeriodsItMarked) {
    struct Case {
        const char* name;
        bool store;  // the periods' "Занести" pressed before the edit
        const char* line;
    };
    // Without the mark the current periods are written with their own 7 decimals, "28.4261250";
    // with it the fields are written, including 27.5 typed after the mark, as "27.50000000".
    const Case cases[] = {
        {"periods as read", false, "28.4261250^33.1638120^23.6884370"},
        {"fields after Занести", true, "27.50000000^33.16381200^23.68843700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LSAVEP is program-wide and the second case sets it, so each case starts unmarked.
        qvkt::LSAVEP = false;
        start({{"Anna", ymd(1990, 3, 5)}});
        // "But_3" is the periods' "Занести", which sets the mark.
        if (c.store) click("But_3");
        EXPECT_EQ(qvkt::LSAVEP, c.store);
        setProperty(W, "txtPsy", "Text", std::string("27.5"));  // edited after the mark
        // Pumping lets the release finish, so the window is gone and the file written before it is
        // read.
        releaseWindow(W);
        pump();
        EXPECT_FALSE(windowExists(W));
        EXPECT_EQ(periodLine(), c.line);
        const qvkt::ListContents contents = qvkt::readListFile(qvkt::kListFileName);
        EXPECT_EQ(contents.persons, (std::vector<qvkt::PersonEntry>{{"Anna", ymd(1990, 3, 5)}}));
        // Removes the file so the next case's check reads only what its own release wrote.
        std::filesystem::remove(qvkt::kListFileName);
    }
}

// The working folder's list and its copy in the data folder: the release
// writing the list into the working folder removes the copy.
TEST_F(MainWindowTest, TheReleaseWritesTheWorkingFoldersListAndRemovesItsCopy) {
    // The list lives in the working folder; the fallback path must start with the user data
    // folder's "quorvel-kt/lists/", which the rfind(…, 0) == 0 check tests as a prefix.
    const qvkt::ListPlaces places = qvkt::listPlaces();
    EXPECT_EQ(places.file, (std::filesystem::current_path() / qvkt::kListFileName).string());
    ASSERT_EQ(places.fallback.rfind((users.data() / "quorvel-kt" / "lists").string() + "/", 0), 0u)
        << places.fallback;
    // An older copy is placed at the fallback path before the window starts.
    std::filesystem::create_directories(std::filesystem::path(places.fallback).parent_path());
    std::ofstream(places.fallback) << "an older copy";
    start({{"Anna", ymd(1990, 3, 5)}});
    releaseWindow(W);
    pump();
    // The release writes the working folder's list with the one person and deletes the fallback
    // copy.
    EXPECT_EQ(qvkt::readListFile(qvkt::kListFileName).persons.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(places.fallback));
}

// The system or the desktop ends the run without the release: the list is
// written as the release writes it, the period fields after "Занести",
// once, and not after the release has written it. A save request of the
// session manager writes it and the run goes on.
TEST_F(MainWindowTest, AnEndFromOutsideWritesTheListOnceAsTheReleaseWould) {
    // Each outside end writes at most once and never after the release has written the list.
    qvkt::LSAVEP = false;
    start({{"Anna", ymd(1990, 3, 5)}});
    // Without the mark, the session save writes the current periods as read, like a release would.
    qvkt::saveListForSession();
    EXPECT_EQ(periodLine(), "28.4261250^33.1638120^23.6884370");
    click("But_3");
    setProperty(W, "txtPsy", "Text", std::string("27.5"));
    // After the mark, the outside end writes the fields, including 27.5 typed after it.
    qvkt::saveListAtOutsideEnd();
    EXPECT_EQ(periodLine(), "27.50000000^33.16381200^23.68843700");
    EXPECT_EQ(qvkt::readListFile(qvkt::kListFileName).persons,
              (std::vector<qvkt::PersonEntry>{{"Anna", ymd(1990, 3, 5)}}));
    // With the file removed, a second outside end writes nothing, so the list is written only
    // once.
    std::filesystem::remove(qvkt::kListFileName);
    qvkt::saveListAtOutsideEnd();
    EXPECT_FALSE(std::filesystem::exists(qvkt::kListFileName));
    // All windows are released so start() can define the main window again for the second part.
    releaseAllWindowsQuietly();

    start();
    // Once the release has written the list, neither the outside end nor the session save writes
    // it again.
    releaseWindow(W);
    pump();
    std::filesystem::remove(qvkt::kListFileName);
    qvkt::saveListAtOutsideEnd();
    qvkt::saveListForSession();
    EXPECT_FALSE(std::filesystem::exists(qvkt::kListFileName));
}

// The close button releases the window, and the release writes the list file into the working
// folder.
TEST_F(MainWindowTest, TheCloseButtonReleasesTheWindowAndSaves) {
    start();
    click("BTNCLOSE");
    EXPECT_FALSE(windowExists(W));
    EXPECT_TRUE(std::filesystem::exists(qvkt::kListFileName));
}

TEST_F(MainWindowTest, HelpAndLinkOpenThroughTheShell) {
    // The working folder's help file comes first when it is there.
    std::ofstream(folder / "Quorvel.chm") << "help";
    start();
    click("BTNHELP");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + (folder / "Quorvel.chm").string());

    QWidget* link = controlWidget(W, "lblWWW");
    // Entering the link label turns its text red (255, 0, 0); leaving restores the dark red (128,
    // 0, 0).
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(link->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(std::get<Colour>(getProperty(W, "lblWWW", "FontColor")), rgb(255, 0, 0));
    click("lblWWW");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(std::get<Colour>(getProperty(W, "lblWWW", "FontColor")), rgb(128, 0, 0));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "http://" + qvkt::CWWW);
}

// A name field takes only what the list can keep: an edit with a letter
// outside Windows-1251 is refused whole and a hint names the letters, so
// that nothing is added otherwise than shown; a decomposed letter the code
// page holds is taken composed.
TEST_F(MainWindowTest, ANameFieldTakesOnlyWhatTheListCanKeep) {
    start();
    struct Case {
        const char* name;
        QString typed;
        QString kept;     // the field's text afterwards
        QString refused;  // what the hint names; empty: no hint
    };
    // U+0306 is the combining breve; "И" followed by it must be stored as the single letter "Й".
    const QString breve = QString(QChar(0x0306));
    // A refused edit leaves the field empty and the hint ends with each refused character in «»,
    // joined by ", ".
    const Case cases[] = {
        {"cyrillic", QString::fromUtf8("Анна Ёлкина"), QString::fromUtf8("Анна Ёлкина"), {}},
        {"decomposed_short_i", QString::fromUtf8("\u0418") + breve + QString::fromUtf8("озеф"),
         QString::fromUtf8("Йозеф"), {}},
        {"latin_letters_outside", QString::fromUtf8("Žofie Zoë"), {},
         QString::fromUtf8("«Ž», «ë»")},
        {"emoji", QString::fromUtf8("Anna \U0001F600"), {}, QString::fromUtf8("«\U0001F600»")},
    };
    for (const char* list : {"cboName1", "cboName2"}) {
        // Checks are done on the combo box's own line edit, for both name lists.
        QLineEdit* field = qobject_cast<QComboBox*>(controlWidget(W, list))->lineEdit();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(list) + " " + c.name);
            field->clear();  // an edit taken: a hint shown before goes
            field->insert(c.typed);  // as a paste: validated whole
            EXPECT_EQ(field->text().toStdString(), c.kept.toStdString());
            // The hint is a QLabel child of the field named "codePageHint".
            const QLabel* hint = field->findChild<QLabel*>("codePageHint");
            ASSERT_NE(hint, nullptr);
            if (c.refused.isEmpty()) {
                EXPECT_FALSE(hint->isVisible());
            } else {
                EXPECT_TRUE(hint->isVisible());
                EXPECT_TRUE(hint->text().endsWith(c.refused)) << hint->text().toStdString();
                // A key let go after the refused one leaves the hint to be read.
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
                QCoreApplication::sendEvent(field, &release);
                for (int i = 0; i < 40; ++i) {  // past the 300 ms a tooltip lasts after
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    ::usleep(10000);
                }
                EXPECT_TRUE(hint->isVisible());
            }
        }
    }
    // The composed name is what the list gets, as shown.
    answerBox("But1");
    // The decomposed name is typed again and added, to check the stored form, not only the shown
    // one.
    QLineEdit* field = qobject_cast<QComboBox*>(controlWidget(W, "cboName1"))->lineEdit();
    field->clear();
    field->insert(QString::fromUtf8("\u0418") + breve + QString::fromUtf8("озеф"));
    click("ButAdd");
    ASSERT_EQ(qvkt::ANAMEDATE.size(), 1u);
    // The list stores the name in the code page, composed.
    EXPECT_EQ(qvkt::ANAMEDATE[0].name, cp1251("Йозеф"));
}

// With nothing on the desktop to open the help, the message box says so and
// names the page: the opener found but failing (xdg-open ends with status
// 3, as when the only browser refuses to run as root), or no opener at all.
TEST_F(MainWindowTest, HelpThatNothingOpensIsToldWithThePagesPath) {
    // With the hook cleared, help goes to the real opener found through PATH.
    setShellHook(nullptr);
    std::ofstream(folder / "Quorvel.chm") << "help";
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directory(bin);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\necho \"$1\" >>\"" << (folder / "asked").string() << "\"\nexit 3\n";
    }
    // owner_all includes execute permission, so the script can run.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* const savedPath = std::getenv("PATH");
    // A missing PATH becomes an empty string so it can still be restored afterwards.
    const std::string path = savedPath ? savedPath : "";
    struct Case {
        const char* name;
        std::string pathVariable;
        bool asksOpener;
    };
    const Case cases[] = {
        {"the opener fails", bin.string() + ":" + path, true},
        {"no opener", (folder / "nothing").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("PATH", c.pathVariable.c_str(), 1);
        // Removing the record first makes the "asked" check reflect only this case.
        std::filesystem::remove(folder / "asked");
        start();
        std::vector<std::string> told;
        // A repeating 10 ms timer answers the box whenever it appears; the loop waits up to 500
        // rounds for a text.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!windowExists("WinMsg")) return;
            told.push_back(getString("WinMsg", "lblMess", "Text"));
            QWidget* ok = controlWidget("WinMsg", "But1");
            mouse(ok, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
            mouse(ok, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
        });
        answer.start(10);
        click("BTNHELP");
        for (int i = 0; i < 500 && told.empty(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            ::usleep(1000);
        }
        answer.stop();
        ::setenv("PATH", path.c_str(), 1);
        ASSERT_EQ(told.size(), 1u);
        // The message names the help file's path in double quotes.
        EXPECT_NE(told[0].find("\"" + (folder / "Quorvel.chm").string() + "\""), std::string::npos)
            << told[0];
        // The "asked" record exists only when the opener ran.
        EXPECT_EQ(std::filesystem::exists(folder / "asked"), c.asksOpener);
        releaseAllWindowsQuietly();
        pump();
    }
}

// Runs `whileOpen` once the view window FormBio is up, then presses Esc in
// it; records whether WinMain was disabled meanwhile.
void closeViewWith(std::function<void()> whileOpen, bool* mainEnabled = nullptr) {
    // The zero-time timer runs inside the view's modal loop once the click opens it; up to 10
    // rounds of event processing are allowed for FormBio to appear.
    QTimer::singleShot(0, qApp, [whileOpen, mainEnabled] {
        for (int i = 0; i < 10 && !windowExists("FormBio"); ++i) QCoreApplication::processEvents();
        if (!windowExists("FormBio")) return;
        if (mainEnabled) *mainEnabled = windowWidget(W)->isEnabled();
        whileOpen();
        // Esc sent to the view closes it, which ends the click that opened it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(windowWidget("FormBio"), &esc);
    });
}

// The day and month views open at the main window's position minus 50 in each direction, 800×500;
// compatibility opens 12 right and 10 down, 600×350.
TEST_F(MainWindowTest, TheChartButtonsOpenTheirViewsAtTheMainWindowAndEscReturns) {
    start(kThree);
    // Example: with the main window at (202, 150), the day view opens at (152, 100).
    const int mx = getInt(W, "Col"), my = getInt(W, "Row");
    struct Row {
        const char* button;
        int x, y, width, height;
        const char* title;  // the start of LblTop1 after the product title
    } rows[] = {
        {"But2", mx - 50, my - 50, 800, 500, "   Биоритмы на "},
        {"But3", mx - 50, my - 50, 800, 500, "   Биоритмы на "},
        {"ButSovm", mx + 12, my + 10, 600, 350, " Расчет совместимости"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        bool mainEnabled = true;
        std::vector<int> place;
        std::string title;
        closeViewWith(
            [&] {
                place = {getInt("FormBio", "Col"), getInt("FormBio", "Row"),
                         getInt("FormBio", "Width"), getInt("FormBio", "Height")};
                title = getString("FormBio", "LblTop1", "Text");
            },
            &mainEnabled);
        click(r.button);
        EXPECT_EQ(place, (std::vector<int>{r.x, r.y, r.width, r.height}));
        // The title must start with the product name followed by the row's text, converted to the
        // code page.
        EXPECT_EQ(title.rfind("Quorvel-KT" + cp1251(r.title), 0), 0u) << title;
        EXPECT_FALSE(mainEnabled);
        EXPECT_FALSE(windowExists("FormBio"));
        EXPECT_TRUE(windowWidget(W)->isEnabled());
    }
    // With persons present, no button opens a message box.
    EXPECT_TRUE(asked.empty());
}

// With empty lists, each chart button shows its message and opens no view; the main window is
// enabled again afterwards.
TEST_F(MainWindowTest, AViewWithEmptyRowsTellsWhyAndOpensNothing) {
    start();
    struct Row {
        const char* button;
        const char* message;
    } rows[] = {{"But2", "Отсутствует имя"},
                {"But3", "Отсутствует имя"},
                {"ButSovm", "Расчет производится для 2-х лиц"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        asked.clear();
        answerBox("But1");
        click(r.button);
        EXPECT_EQ(asked, std::vector<std::string>{cp1251(r.message)});
        EXPECT_FALSE(windowExists("FormBio"));
        EXPECT_TRUE(windowWidget(W)->isEnabled());
    }
}

// Periods typed into the fields reach the month chart and the current periods, but the
// compatibility view leaves the current periods unchanged.
TEST_F(MainWindowTest, EditedPeriodsReachTheChartAndTheCurrentPeriodsButNotFromCompatibility) {
    start(kThree);
    setProperty(W, "txtPsy", "Text", std::string("30.5"));
    // The current emotional period before any view opens, to compare after the compatibility view.
    const qvkt::Number before = qvkt::NPERPSY;

    std::string caption;
    closeViewWith([&] { caption = getString("FormBio", "lbl2", "Text"); });
    click("ButSovm");
    EXPECT_EQ(qvkt::NPERPSY, before) << "the compatibility view stores no periods";

    closeViewWith([&] { caption = getString("FormBio", "lbl2", "Text"); });
    click("But3");
    // The month view's caption shows the edited period with 8 decimals.
    EXPECT_EQ(caption, cp1251("Эмоционал  =30.50000000"));
    // After the month view, NPERPSY holds 30.5 with 8 decimals and PREFLBL is "1".
    EXPECT_EQ(qvkt::NPERPSY, qvkt::Number::fractional(30.5, 8));
    EXPECT_EQ(qvkt::PREFLBL, "1");
}

// viewRequest collects everything a view needs: both rows' names and dates, the calculation date,
// the fields' periods, the main window's position, the output format and copies of the
// program-wide texts and colours.
TEST_F(MainWindowTest, TheViewRequestCarriesTheRowsTheDateAndThePosition) {
    start(kThree);
    setProperty(W, "cboName2", "Value", 2);
    // DateB is set through the picker; the request carries it as a program date.
    setDate(W, "DateB", CalendarDate{2024, 2, 10});
    const qvkt::ViewRequest r = qvkt::viewRequest();
    EXPECT_EQ(r.CNAME1, "Anna");
    EXPECT_EQ(r.CNAME2, "Ivan");
    EXPECT_EQ(r.BDATE1, ymd(1990, 3, 5));
    EXPECT_EQ(r.BDATE2, ymd(1985, 11, 17));
    EXPECT_EQ(r.DATEBIO, ymd(2024, 2, 10));
    EXPECT_EQ(r.periods, qvkt::periodFields());
    EXPECT_EQ(r.mainX, getInt(W, "Col"));
    EXPECT_EQ(r.mainY, getInt(W, "Row"));
    // Index 1 is the single "bmp" format selected at start.
    EXPECT_EQ(r.mimeIndex, 1);
    EXPECT_EQ(r.texts.CHINT, qvkt::CHINT);
    EXPECT_EQ(r.texts.AMS[1], qvkt::AMS[1]);
    EXPECT_EQ(r.texts.darkColours, qvkt::darkCycleColours);
    EXPECT_EQ(r.texts.lightColours, qvkt::lightCycleColours);
}

} // namespace
