// Drop-down lists: the entry number and when the selection-changed handler
// runs, appending and removing entries, typing in the name list's field,
// Enter, the display text, got-focus, the field's look and the dropped
// list's.

#include "tests/support/gui_fixture.h"

#include "platform/gui/controls/combo.h"
#include "platform/gui/controls/date_picker.h"
#include "platform/gui/controls/number_field.h"
#include "platform/base/cp1251.h"
#include "platform/base/runtime_error.h"

#include <QLineEdit>
#include <QListView>
#include <QWheelEvent>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

const char* const kNames[] = {"Анна", "Борис", "Вера"};

class ComboTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        defineMainWindow();
    }

    // A name list (or a plain list) with `entries` of kNames; every run of
    // its handler records the entry number the handler reads.
    void addList(int entries, bool editable = true) {
        ComboSpec c;
        c.name = "cboName1";
        c.x = 240;
        c.y = 65;
        c.width = 250;
        c.listHeight = 150;
        c.editable = editable;
        c.background = rgb(230, 230, 230);
        c.tooltip = cp1251("Ввод имени или выбор из списка");
        c.onChange = [this] { seen.push_back(getInt("WinMain", "cboName1", "Value")); };
        addComboBox("WinMain", c);
        for (int i = 0; i < entries; ++i) addComboItem("WinMain", "cboName1", cp1251(kNames[i]));
    }

    static QComboBox* list() {
        return static_cast<QComboBox*>(controlWidget("WinMain", "cboName1"));
    }
    static int entry() { return getInt("WinMain", "cboName1", "Value"); }
    static std::string shown() { return utf8(getString("WinMain", "cboName1", "DisplayValue")); }
    static void select(int n) { setProperty("WinMain", "cboName1", "Value", n); }

    static void type(const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(list(), &press);
        }
    }

    std::vector<int> seen;  // the entry number at each run of the handler
};

ButtonSpec addButtonSpec() {
    ButtonSpec b;
    b.name = "ButAdd";
    b.x = 235;
    b.y = 130;
    b.width = 110;
    b.height = 23;
    return b;
}

} // namespace

TEST_F(ComboTest, SettingTheEntryNumberRunsTheHandlerOnlyForAnotherValue) {
    struct Row {
        const char* name;
        int entries;
        int start;          // entry number set before (its run is not counted)
        const char* typed;  // typed into the field after that, or null
        int set;
        int entry;          // afterwards
        const char* text;
        std::vector<int> seen;
    };
    const std::vector<Row> rows = {
        {"empty list, 1: still runs, finds none", 0, 0, nullptr, 1, 0, "", {0}},
        {"0 to 1", 3, 0, nullptr, 1, 1, "Анна", {1}},
        {"1 to 3", 3, 1, nullptr, 3, 3, "Вера", {3}},
        {"2 to 2: nothing", 3, 2, nullptr, 2, 2, "Борис", {}},
        {"0 to 0: nothing", 3, 0, nullptr, 0, 0, "", {}},
        {"2 to 0 clears the field", 3, 2, nullptr, 0, 0, "", {0}},
        {"2 to 5, beyond the entries", 3, 2, nullptr, 5, 0, "", {0}},
        {"1 to -1", 3, 1, nullptr, -1, 0, "", {0}},
        {"typed, then 0: the typed text stays", 3, 2, "Гена", 0, 0, "Гена", {}},
        {"typed, then 2: the entry again", 3, 2, "Гена", 2, 2, "Борис", {2}},
        {"typed, then 7: the field is emptied", 3, 2, "Гена", 7, 0, "", {0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        addList(r.entries);
        select(r.start);
        if (r.typed) {
            list()->lineEdit()->selectAll();
            type(QString::fromUtf8(r.typed));
        }
        seen.clear();
        select(r.set);
        EXPECT_EQ(entry(), r.entry);
        EXPECT_EQ(shown(), r.text);
        EXPECT_EQ(seen, r.seen);
        releaseControl("WinMain", "cboName1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ComboTest, AppendingKeepsTheSelectionAndTheFieldAndRemovingAllClearsBoth) {
    addList(0);
    addComboItem("WinMain", "cboName1", cp1251("Анна"));  // Qt would select it
    EXPECT_EQ(entry(), 0);
    EXPECT_EQ(shown(), "");
    select(1);
    addComboItem("WinMain", "cboName1", cp1251("Анна"));  // the same name twice
    EXPECT_EQ(entry(), 1);
    EXPECT_EQ(comboItems("WinMain", "cboName1"),
              (std::vector<std::string>{cp1251("Анна"), cp1251("Анна")}));

    list()->lineEdit()->selectAll();
    type(QStringLiteral("Гена"));
    addComboItem("WinMain", "cboName1", cp1251("Вера"));
    EXPECT_EQ(shown(), "Гена");
    EXPECT_EQ(getInt("WinMain", "cboName1", "ItemCount"), 3);

    seen.clear();
    removeAllComboItems("WinMain", "cboName1");
    EXPECT_EQ(entry(), 0);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(getInt("WinMain", "cboName1", "ItemCount"), 0);
    EXPECT_TRUE(seen.empty());
}

// Two name lists of one set of entries: one Qt model behind both; a change
// through either reaches both, each keeping its own selection and field,
// and no handler runs.
TEST_F(ComboTest, ListsSharingTheirEntriesChangeTogetherAndKeepTheirOwnSelection) {
    addList(3);
    ComboSpec second;
    second.name = "cboName2";
    second.y = 90;
    second.width = 250;
    second.editable = true;
    second.entriesOf = "CBONAME1";  // names match without regard to case
    int runs2 = 0;
    second.onChange = [&] { ++runs2; };
    addComboBox("WinMain", second);
    auto* list2 = static_cast<QComboBox*>(controlWidget("WinMain", "cboName2"));
    EXPECT_EQ(list2->model(), list()->model());
    EXPECT_EQ(comboItems("WinMain", "cboName2"), comboItems("WinMain", "cboName1"));
    EXPECT_EQ(getInt("WinMain", "cboName2", "Value"), 0);  // nothing selected at the start

    select(2);
    setProperty("WinMain", "cboName2", "Text", cp1251("Гена"));  // typed, as it were
    seen.clear();
    runs2 = 0;
    addComboItem("WinMain", "cboName2", cp1251("Дина"));
    EXPECT_EQ(getInt("WinMain", "cboName1", "ItemCount"), 4);
    EXPECT_EQ(comboItems("WinMain", "cboName1").back(), cp1251("Дина"));
    EXPECT_EQ(entry(), 2);
    EXPECT_EQ(shown(), "Борис");
    EXPECT_EQ(utf8(getString("WinMain", "cboName2", "DisplayValue")), "Гена");

    // An edit of one list's field leaves the other's alone.
    list()->lineEdit()->selectAll();
    type(QStringLiteral("Жанна"));
    EXPECT_EQ(utf8(getString("WinMain", "cboName2", "DisplayValue")), "Гена");
    EXPECT_EQ(comboItems("WinMain", "cboName2")[1], cp1251("Борис"));

    setProperty("WinMain", "cboName2", "Value", 4);
    EXPECT_EQ(runs2, 1);
    setComboItems("WinMain", "cboName1", {cp1251("Вера"), cp1251("Анна")});
    for (const char* name : {"cboName1", "cboName2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(getInt("WinMain", name, "Value"), 0);
        EXPECT_EQ(getString("WinMain", name, "DisplayValue"), "");
        EXPECT_EQ(comboItems("WinMain", name),
                  (std::vector<std::string>{cp1251("Вера"), cp1251("Анна")}));
    }
    // One entry removed: the others keep their order, both lists' selection
    // and field are cleared as by a replacement, and the model says which
    // row went instead of starting over.
    select(2);
    setProperty("WinMain", "cboName2", "Text", cp1251("Гена"));
    seen.clear();
    int resets = 0;
    std::vector<int> removed;
    QObject::connect(list()->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(list()->model(), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int) { removed.push_back(first); });
    removeComboItem("WinMain", "cboName2", 1);
    removeComboItem("WinMain", "cboName1", 2);  // beyond the last: nothing
    removeComboItem("WinMain", "cboName1", 0);
    EXPECT_EQ(removed, std::vector<int>{0});
    EXPECT_EQ(resets, 0);
    for (const char* name : {"cboName1", "cboName2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(getInt("WinMain", name, "Value"), 0);
        EXPECT_EQ(getString("WinMain", name, "DisplayValue"), "");
        EXPECT_EQ(comboItems("WinMain", name), std::vector<std::string>{cp1251("Анна")});
    }
    removeAllComboItems("WinMain", "cboName2");
    EXPECT_EQ(getInt("WinMain", "cboName1", "ItemCount"), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(runs2, 1);

    // The list that made the entries goes; the other keeps them.
    addComboItem("WinMain", "cboName1", cp1251("Анна"));
    releaseControl("WinMain", "cboName1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    addComboItem("WinMain", "cboName2", cp1251("Вера"));
    EXPECT_EQ(comboItems("WinMain", "cboName2"),
              (std::vector<std::string>{cp1251("Анна"), cp1251("Вера")}));
}

TEST_F(ComboTest, TypingClearsTheSelectionWithoutTheHandlerAndKeepsWhatWasTyped) {
    addList(3);
    select(2);
    seen.clear();
    list()->lineEdit()->setCursorPosition(5);
    type(QStringLiteral("а"));
    EXPECT_EQ(shown(), "Бориса");
    EXPECT_EQ(entry(), 0);
    EXPECT_EQ(list()->lineEdit()->cursorPosition(), 6);  // typing goes on where it was
    type(QStringLiteral("中"));  // a character Windows-1251 lacks
    EXPECT_EQ(getString("WinMain", "cboName1", "Text"), cp1251("Бориса") + "?");
    EXPECT_TRUE(seen.empty());
}

TEST_F(ComboTest, TheUsersPickRunsTheHandlerAndATypedNamePicksNothing) {
    addList(3);
    addButton("WinMain", addButtonSpec());
    showWindow("WinMain");
    setFocus("WinMain", "cboName1");
    pump();
    key(list(), Qt::Key_Down);  // the closed list: the first entry
    key(list(), Qt::Key_Down);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(shown(), "Борис");

    // A typed name that matches an entry, then Enter, then leaving the
    // field: no pick, no new entry.
    list()->lineEdit()->selectAll();
    type(QStringLiteral("Анна"));
    key(list(), Qt::Key_Return);
    setFocus("WinMain", "ButAdd");
    pump();
    EXPECT_EQ(focusedControl("WinMain"), "ButAdd");
    EXPECT_EQ(entry(), 0);
    EXPECT_EQ(shown(), "Анна");
    EXPECT_EQ(getInt("WinMain", "cboName1", "ItemCount"), 3);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ComboTest, APlainListShowsItsSelectedEntryAndStartsWithTheOneGiven) {
    ComboSpec c;
    c.name = "cboMime";
    c.x = 475;
    c.y = 290;
    c.width = 110;
    c.items = {"image/bmp", "image/jpeg", "image/png"};
    c.value = 1;
    int runs = 0;
    c.onChange = [&] { ++runs; };
    addComboBox("WinMain", c);
    EXPECT_EQ(getInt("WinMain", "cboMime", "Value"), 1);
    EXPECT_EQ(getString("WinMain", "cboMime", "DisplayValue"), "image/bmp");
    setProperty("WinMain", "cboMime", "Value", 3);
    EXPECT_EQ(getString("WinMain", "cboMime", "Text"), "image/png");
    setProperty("WinMain", "cboMime", "Text", std::string("image/bmp"));  // no text of its own
    EXPECT_EQ(getInt("WinMain", "cboMime", "Value"), 3);
    EXPECT_EQ(runs, 1);
}

TEST_F(ComboTest, GotFocusRunsOnEachEntryButNotWhenTheDroppedListHandsItBack) {
    addList(3);
    addButton("WinMain", addButtonSpec());
    int focus = 0;
    setGotFocusHandler("WinMain", "cboName1", [&] { ++focus; });
    showWindow("WinMain");
    pump();
    setFocus("WinMain", "cboName1");
    pump();
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(focusedControl("WinMain"), "cboName1");
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(list(), &back);
    EXPECT_EQ(focus, 1);
    setFocus("WinMain", "ButAdd");
    pump();
    key(controlWidget("WinMain", "ButAdd"), Qt::Key_Backtab, Qt::ShiftModifier);
    pump();
    EXPECT_EQ(focus, 2);
}

TEST_F(ComboTest, TheFieldHasItsBackgroundAndTheTooltipIsOnTheFieldToo) {
    addList(0);
    showWindow("WinMain");
    pump();
    EXPECT_EQ(getInt("WinMain", "cboName1", "Width"), 250);
    EXPECT_EQ(getInt("WinMain", "cboName1", "Height"), ComboBox::fieldHeight({"Arial", 10}));
    EXPECT_EQ(list()->maxVisibleItems(), 150 / (QFontMetrics(list()->font()).height() + 2));
    QLineEdit* field = list()->lineEdit();
    EXPECT_EQ(field->toolTip(), list()->toolTip());
    EXPECT_EQ(utf8(getString("WinMain", "cboName1", "ToolTip")), "Ввод имени или выбор из списка");
    const QImage img = windowWidget("WinMain")->grab().toImage();
    const QPoint inField = field->mapTo(windowWidget("WinMain"), field->rect().center());
    EXPECT_EQ(img.pixel(inField) & 0xFFFFFF, 0xE6E6E6u);
}

// The dropped list measures one row for all while every row has the
// height of one line: it then looks as with each row measured, whatever
// the names' lengths, an empty one, the last one's or the one in view.
TEST_F(ComboTest, TheDroppedListLooksAsWithEveryRowMeasured) {
    addList(0);
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back(cp1251("Имя ") + std::to_string(i));
    names[3] = "";
    names[7] = std::string(60, 'W');  // far wider than the list
    names.back() = "I";               // the narrowest last
    setComboItems("WinMain", "cboName1", names);
    showWindow("WinMain");
    auto* rows = static_cast<QListView*>(list()->view());
    for (int picked : {1, 8, 20}) {
        SCOPED_TRACE(picked);
        select(picked);
        list()->showPopup();
        pump();
        EXPECT_TRUE(rows->uniformItemSizes());
        const QImage alike = rows->window()->grab().toImage();
        list()->hidePopup();
        rows->setUniformItemSizes(false);
        rows->doItemsLayout();
        list()->QComboBox::showPopup();  // as Qt shows it, each row measured
        pump();
        EXPECT_EQ(rows->window()->grab().toImage(), alike);
        list()->hidePopup();
    }
}

// A line break, or a letter the list's font lacks (0x98 stands for none in
// Windows-1251), gives a row of its own height: with such a name among the
// entries each row is measured, until it is gone.
TEST_F(ComboTest, ANameOfAnotherRowHeightHasEveryRowMeasured) {
    addList(3);
    showWindow("WinMain");
    auto* rows = static_cast<QListView*>(list()->view());
    auto measuredOneByOne = [&] {
        list()->showPopup();
        pump();
        const bool measured = !rows->uniformItemSizes();
        list()->hidePopup();
        return measured;
    };
    EXPECT_FALSE(measuredOneByOne());
    for (const std::string& uneven : {std::string("two\nlines"), std::string("x\x98y")}) {
        SCOPED_TRACE(uneven);
        addComboItem("WinMain", "cboName1", uneven);
        EXPECT_TRUE(measuredOneByOne());
        const QModelIndex first = rows->model()->index(0, 0), last = rows->model()->index(3, 0);
        EXPECT_GT(rows->visualRect(last).height(), rows->visualRect(first).height());
        removeComboItem("WinMain", "cboName1", 4);
        EXPECT_FALSE(measuredOneByOne());
    }
    setComboItems("WinMain", "cboName1", {cp1251("Анна"), "x\x98y"});
    EXPECT_TRUE(measuredOneByOne());
    setComboItems("WinMain", "cboName1", {cp1251("Анна")});
    EXPECT_FALSE(measuredOneByOne());
}

TEST_F(ComboTest, ListOperationsOnAnotherKindOfControlAreRunTimeErrors) {
    LabelSpec l;
    l.name = "LblName";
    l.width = 10;
    l.height = 10;
    addLabel("WinMain", l);
    EXPECT_THROW(addComboItem("WinMain", "LblName", "x"), RuntimeError);
    EXPECT_THROW(removeAllComboItems("WinMain", "cboNone"), RuntimeError);
    EXPECT_THROW(removeComboItem("WinMain", "LblName", 1), RuntimeError);
    EXPECT_THROW(setComboItems("WinMain", "LblName", {"x"}), RuntimeError);
    ComboSpec c;
    c.name = "cboName2";
    for (const char* other : {"LblName", "cboNone"}) {
        c.entriesOf = other;
        EXPECT_THROW(addComboBox("WinMain", c), RuntimeError) << other;
        EXPECT_FALSE(controlExists("WinMain", "cboName2"));
    }
}

// The wheel over a list the user is not in changes nothing: the focus, and
// with it the active row, is elsewhere. The list with the focus takes it.
TEST_F(ComboTest, OnlyTheListWithTheFocusTakesTheWheel) {
    addList(3);
    select(1);
    seen.clear();
    addButton("WinMain", addButtonSpec());
    showWindow("WinMain");
    setFocus("WinMain", "ButAdd");
    pump();
    const auto wheel = [] {
        const QPointF at(20, 10);
        QWheelEvent e(at, list()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list(), &e);
    };
    wheel();
    EXPECT_EQ(entry(), 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(focusedControl("WinMain"), "ButAdd");
    setFocus("WinMain", "cboName1");
    pump();
    wheel();
    EXPECT_EQ(entry(), 2);
}

// Under a dark desktop palette every field still paints the program's
// colours: dark text on a light ground, never one of them the desktop's.
TEST_F(ComboTest, FieldsKeepTheirColoursUnderADarkDesktopPalette) {
    const QPalette desktop = QApplication::palette();
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(30, 30, 30));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    ComboSpec c;
    c.name = "cboMime";
    c.x = 20;
    c.y = 20;
    c.width = 150;
    c.editable = true;
    addComboBox("WinMain", c);
    setProperty("WinMain", "cboMime", "Text", std::string("WWWWWW"));
    DatePickerSpec d;
    d.name = "DateDR1";
    d.x = 20;
    d.y = 60;
    d.width = 150;
    d.height = 24;
    addDatePicker("WinMain", d);
    NumberFieldSpec n;
    n.name = "txtPsy";
    n.x = 20;
    n.y = 100;
    n.width = 150;
    n.height = 23;
    n.text = "28.42612500";
    addNumberField("WinMain", n);
    const QImage img =
        windowWidget("WinMain")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const char* name : {"cboMime", "DateDR1", "txtPsy"}) {
        SCOPED_TRACE(name);
        const QRect r = controlWidget("WinMain", name)->geometry().adjusted(4, 4, -30, -4);
        int light = 0, darkText = 0, total = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int g = qGray(img.pixel(x, y));
                light += g > 200;
                darkText += g < 100;
                ++total;
            }
        EXPECT_GT(light, total / 2) << "the ground is light";
        EXPECT_GT(darkText, 0) << "the text is dark";
    }
    QApplication::setPalette(desktop);
}
