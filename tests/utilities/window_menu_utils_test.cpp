/*
 * Checks how the menu theme's colours are derived from three colours, and how the platform's
 * 28-entry menu colour table and its style sheets are applied. It also checks where drop-down
 * menus open, how child windows are released, the cross cursor, the menu bar background, and how
 * launcher files are written. The pure functions are tested first. The window tests use a GUI
 * fixture whose TearDown restores the popup hook, the saved colour table and the application style
 * sheet. The launcher tests write into a temporary folder and read the keys back as UTF-8.
 */
#include "utilities/window_menu_utils.h"

#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "platform/extras/menus.h"
#include "platform/qt/qtext.h"
#include "platform/os/shell.h"
#include "platform/os/shortcut.h"
#include "tests/support/gui_fixture.h"
#include "platform/extras/form_fields.h"
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace qvkt {
namespace {

using platform::Colour;
using platform::rgb;

// ---- Colour arithmetic -----------------------------------------------------

TEST(MenuThemeColours, DerivesEntriesOneToTwentyFourAndKeepsTheCheckMarks) {
    // Starting values of 1000+i make the kept entries easy to spot: entries 24–27 come back as
    // 1024–1027. Entries 0–23 are made from the three colours and fixed constants.
    std::vector<Colour> before(28);
    for (int i = 0; i < 28; ++i) before[i] = 1000 + i;
    const Colour c1 = rgb(1, 2, 3), c2 = rgb(4, 5, 6), c3 = rgb(7, 8, 9);
    const std::vector<Colour> t = menuThemeColours(before, c1, c2, c3);
    const std::vector<Colour> expected = {
        c1, c2, 0, 16777215, 10790052, c3, c3, 0, 16777215, 10790052, c1, c2, c3, c3,
        c1, c2, c3, c1, 10725800, 16777215, 6956042, 6956042, 6956042, 6956042,
        1024, 1025, 1026, 1027};
    EXPECT_EQ(t, expected);
    // rgb puts red in the low byte: 164+164·256+164·65536 = 10790052, and 10+36·256+106·65536 =
    // 6956042.
    EXPECT_EQ(rgb(164, 164, 164), 10790052u);
    EXPECT_EQ(rgb(168, 169, 163), 10725800u);
    EXPECT_EQ(rgb(10, 36, 106), 6956042u);
}

// When the first two colours are equal, each gradient pair in the table collapses into one colour.
TEST(MenuThemeColours, EqualFirstColoursGivePlainBackgrounds) {
    const Colour c = rgb(200, 220, 240);
    const std::vector<Colour> t = menuThemeColours(platform::getMenuColours(), c, c, rgb(0, 0, 128));
    EXPECT_EQ(t[0], t[1]);    // bar
    EXPECT_EQ(t[10], t[11]);  // items
    EXPECT_EQ(t[14], t[15]);  // disabled items
    // The style sheet draws such pairs as one colour, not a gradient.
    const QString sheet = platform::menuStyleSheet(t);
    // #c8dcf0 is 200, 220, 240 written in hex.
    EXPECT_TRUE(sheet.contains("QMenuBar { background: #c8dcf0;")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("QMenu { background: #c8dcf0;")) << sheet.toStdString();
}

// Each component is masked to 8 bits before packing. Red 300 becomes 44, and green 256 becomes 0,
// leaving only blue 1, which is 65536.
TEST(ColourNumber, OnlyTheLowEightBitsOfEachComponentCount) {
    struct Row { RgbColor c; Colour n; };
    for (const Row& r : {Row{{300, 0, 0}, 44}, Row{{0, 256, 1}, 65536},
                         Row{{255, 255, 255}, 16777215}, Row{{10, 36, 106}, 6956042}})
        EXPECT_EQ(colourNumber(r.c), r.n) << r.c.red << "," << r.c.green << "," << r.c.blue;
}

TEST(DropMenuPoint, OpensDirectlyBelowTheLeftEdge) {
    // The menu point is the control's top-left corner moved down by its height: 200+25=225.
    EXPECT_EQ(dropMenuPoint({300, 200}, 25), QPoint(300, 225));
}

// ---- The platform's menu table --------------------------------------------

TEST(MenuColours, ShortListLeavesTheTableAlone) {
    // A list one entry short is ignored, and the 28-entry table stays as it was.
    const std::vector<Colour> before = platform::getMenuColours();
    ASSERT_EQ(before.size(), 28u);
    platform::setMenuColours(std::vector<Colour>(27, 5));
    EXPECT_EQ(platform::getMenuColours(), before);
}

class WindowUtilsTest : public qvkt_test::GuiTest {
protected:
    void TearDown() override {
        platform::setPopupHook(nullptr);
        platform::setMenuColours(savedTable);
        qApp->setStyleSheet({});
        GuiTest::TearDown();
    }
    static void defineChild(const std::string& name, platform::Handler onRelease = {}) {
        platform::WindowSpec w;
        w.name = name;
        w.width = 100;
        w.height = 80;
        w.onRelease = std::move(onRelease);
        platform::defineWindow(w);
    }
    // A window of the controls of a data-entry form, none of them a menu,
    // as the screen shows it.
    static QImage formLikeWindow(const std::string& name);
    // Taken when the fixture is built, before the test changes the table, so TearDown can put it
    // back.
    std::vector<Colour> savedTable = platform::getMenuColours();
};

// Three colours rewrite the derived entries. Entries 24 and 27, set beforehand, survive because
// the theme keeps entries 24–27. Fewer than three colours leave the table alone.
TEST_F(WindowUtilsTest, MenuThemesWriteTheTableAndStyleTheMenus) {
    std::vector<Colour> t = platform::getMenuColours();
    t[24] = rgb(1, 1, 1);
    t[27] = rgb(2, 2, 2);
    platform::setMenuColours(t);
    SETMENUTHEMES({rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)});
    const std::vector<Colour> now = platform::getMenuColours();
    EXPECT_EQ(now[0], rgb(255, 0, 0));
    EXPECT_EQ(now[16], rgb(0, 0, 255));
    EXPECT_EQ(now[17], rgb(255, 0, 0));
    EXPECT_EQ(now[24], rgb(1, 1, 1));
    EXPECT_EQ(now[27], rgb(2, 2, 2));

    SETMENUTHEMES({rgb(9, 9, 9), rgb(9, 9, 9)});  // fewer than three: nothing
    EXPECT_EQ(platform::getMenuColours(), now);
}

// Builds a label, a number field, a text field with a button and a calendar drop, then shows the
// window. The grab is converted to RGB32 so that two windows compare pixel for pixel.
QImage WindowUtilsTest::formLikeWindow(const std::string& name) {
    platform::WindowSpec w;
    w.name = name;
    w.width = 330;
    w.height = 130;
    w.background = rgb(200, 200, 200);
    w.font = platform::FontSpec{"Arial", 10};
    platform::defineWindow(w);
    platform::LabelSpec l;
    l.name = "lbl";
    l.x = 10, l.y = 10, l.width = 120, l.height = 20;
    l.text = "Label";
    platform::addLabel(name, l);
    platform::NumberFieldSpec n;
    n.name = "txt";
    n.x = 140, n.y = 10, n.width = 100, n.height = 24;
    n.text = "28.42612500";
    platform::addNumberField(name, n);
    platform::TextFieldSpec t;
    t.name = "btn";
    t.x = 10, t.y = 50, t.width = 290;
    t.text = "text";
    t.onButton = [] {};
    platform::addTextField(name, t);
    platform::CalendarDropSpec c;
    c.name = "drop";
    c.x = 10, c.y = 90, c.width = 20;
    c.date = platform::CalendarDate{2020, 1, 2};
    platform::addCalendarDrop(name, c);
    QWidget* win = platform::windowWidget(name);
    win->show();
    pump();
    return win->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The theme must leave non-menu controls pixel-identical and the application style sheet as the
// caller set it. It must still reach menus made before it and after it once they are polished. In
// those menus the caller's magenta border stays at the edge and the theme's green fills the
// inside.
TEST_F(WindowUtilsTest, MenuThemesColourTheMenusAndNothingElse) {
    QMenu earlier;  // made before the theme, and one made after it
    earlier.addAction("item");
    const QImage before = formLikeWindow("WinBefore");
    SETMENUTHEMES({rgb(0, 200, 0), rgb(0, 200, 0), rgb(0, 0, 255)});
    EXPECT_EQ(formLikeWindow("WinAfter"), before) << "the controls kept every pixel";

    // The caller's own sheet keeps applying: its menu rule beside the theme.
    const QString callers = QStringLiteral("QMenu { border: 3px solid #ff00ff; }");
    qApp->setStyleSheet(callers);
    SETMENUTHEMES({rgb(0, 200, 0), rgb(0, 200, 0), rgb(0, 0, 255)});
    EXPECT_EQ(qApp->styleSheet(), callers);
    QMenu later;
    later.addAction("item");
    for (QMenu* m : {&earlier, &later}) {
        m->ensurePolished();  // as before its first show
        EXPECT_TRUE(m->styleSheet().contains("QMenu::item:selected { background: #0000ff;"))
            << m->styleSheet().toStdString();
        m->adjustSize();
        const QImage shot = m->grab().toImage();
        EXPECT_EQ(shot.pixelColor(1, 1), QColor(255, 0, 255)) << "the caller's border";
        EXPECT_EQ(shot.pixelColor(shot.width() - 5, shot.height() / 2), QColor(0, 200, 0))
            << "the theme's background";
    }
}

// The window and control are named here in other letter cases than they were defined with. The
// popup hook records the menu and point instead of showing the menu. The point is the button's
// left edge at its bottom, (40, 30+25), mapped to screen coordinates.
TEST_F(WindowUtilsTest, DropMenuOpensUnderTheControlForItsWindow) {
    defineMainWindow();
    platform::ButtonSpec b;
    b.name = "btnMenu";
    b.x = 40;
    b.y = 30;
    b.width = 90;
    b.height = 25;
    platform::addButton("WinMain", b);
    platform::showWindow("WinMain");
    pump();
    QMenu menu;
    menu.addAction("one");
    QMenu* shown = nullptr;
    QPoint at;
    platform::setPopupHook([&](QMenu* m, QPoint p) { shown = m; at = p; });
    SHOWBTNDROPMENU("winmain", "BTNMENU", &menu);
    EXPECT_EQ(shown, &menu);
    const QPoint origin = platform::windowWidget("WinMain")->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(at, origin + QPoint(40, 55));
}

// An unknown control makes the call throw before any popup is attempted.
TEST_F(WindowUtilsTest, DropMenuOnAnUndefinedControlIsTheToolkitsError) {
    defineMainWindow();
    QMenu menu;
    bool shown = false;
    platform::setPopupHook([&](QMenu*, QPoint) { shown = true; });
    EXPECT_ANY_THROW(SHOWBTNDROPMENU("WinMain", "nothing", &menu));
    EXPECT_FALSE(shown);
}

// Each child window is released in the order it was defined, and its release handler runs. The
// main window stays and no exit is recorded. The pump lets queued work finish before the checks.
TEST_F(WindowUtilsTest, ReleasesEveryWindowButTheMain) {
    defineMainWindow();
    std::vector<std::string> released;
    defineChild("WinA", [&] { released.push_back("A"); });
    // B's release handler releases C: the walk then skips the gone name.
    defineChild("WinB", [&] { released.push_back("B"); platform::releaseWindow("WinC"); });
    defineChild("WinC", [&] { released.push_back("C"); });
    platform::showWindow("WinMain");
    ALLCHILDRELEASE();
    pump();
    EXPECT_EQ(released, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(platform::windowExists("WinMain"));
    for (const char* name : {"WinA", "WinB", "WinC"}) EXPECT_FALSE(platform::windowExists(name));
    EXPECT_TRUE(exits.empty());

    ALLCHILDRELEASE();  // only the main window left: nothing happens
    pump();
    EXPECT_TRUE(platform::windowExists("WinMain"));
    EXPECT_TRUE(exits.empty());
}

// With no menu bar, the colour call changes nothing and raises no error. With a bar, only the
// bar's own style sheet gets the rule. Red 300 masks to 44, which is 0x2c. In the later call with
// true as the third argument, the bar's menu is painted in the bar colour too.
TEST_F(WindowUtilsTest, CrossCursorAndMenuBarBackground) {
    defineMainWindow();
    QWidget* win = platform::windowWidget("WinMain");
    SETWINDOWCROSSCURSOR("WinMain");
    EXPECT_EQ(win->cursor().shape(), Qt::CrossCursor);

    SETMENUBARBACKCOLOR("WinMain", {300, 0, 0});  // no bar: nothing to change, no error
    auto* bar = new QMenuBar(win);
    QMenu* sub = bar->addMenu("sub");
    SETMENUBARBACKCOLOR("WinMain", {300, 0, 0});
    EXPECT_TRUE(bar->styleSheet().contains("QMenuBar { background: #2c0000; }"));
    EXPECT_FALSE(sub->styleSheet().contains("#2c0000"));  // the bar only
    SETMENUBARBACKCOLOR("WinMain", {0, 128, 0}, true);
    EXPECT_TRUE(bar->styleSheet().contains("QMenuBar { background: #008000; }"));
    // The bar's menus are painted in it too.
    sub->addAction("item");
    sub->adjustSize();
    sub->ensurePolished();
    const QImage shot = sub->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 4, shot.height() / 2), QColor(0, 128, 0));

    // A theme afterwards: the bar's own background stays on top of it.
    SETMENUTHEMES({rgb(255, 0, 0), rgb(255, 0, 0), rgb(0, 0, 255)});
    EXPECT_TRUE(bar->styleSheet().endsWith("QMenuBar { background: #008000; }"));
    const QImage themed = sub->grab().toImage();
    EXPECT_EQ(themed.pixelColor(themed.width() - 4, themed.height() / 2), QColor(0, 128, 0));
}

// ---- Launchers ---------------------------------------------------------------

TEST(DesktopExec, QuotesTheTargetAsOneArgument) {
    // The path is wrapped in double quotes. $, `, " and backslash each get a backslash, and every
    // backslash is then doubled again for the file's string escaping, so $ turns into \\$ and a
    // single backslash into four. % becomes %% and a newline becomes the two characters \n, so the
    // path stays on the Exec line as one argument.
    struct Row { const char* path; const char* exec; };
    for (const Row& r : {
             Row{"/opt/q/Quorvel", R"("/opt/q/Quorvel")"},
             Row{"/a b/x; rm -rf ~", R"("/a b/x; rm -rf ~")"},
             Row{"/x/$HOME`id`", R"("/x/\\$HOME\\`id\\`")"},
             Row{"/x/\"q\"", R"("/x/\\"q\\"")"},
             Row{"/x/back\\slash", R"("/x/back\\\\slash")"},
             Row{"/x/%f%u", R"("/x/%%f%%u")"},
             Row{"/x/a\nExec=evil", R"("/x/a\nExec=evil")"}})
        EXPECT_EQ(platform::desktopExecArgument(r.path), r.exec) << r.path;
}

// The keys of a launcher's first group, as raw UTF-8 values.
using Entry = std::map<std::string, std::string>;
// Each line is split at its first '='. Lines with no '=' or one at the start are skipped. The
// first line must be the group header.
Entry readEntry(const std::string& file) {
    QFile f(platform::toQt(file));  // the program's names are Windows-1251
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    Entry e;
    for (const QByteArray& line : lines) {
        const int eq = line.indexOf('=');
        if (eq > 0) e[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    return e;
}

class CreateLinkTest : public ::testing::Test {
protected:
    // The folder of the running program, this test's, as the file writes it.
    const std::string programFolder = platform::toQt(platform::executableFolder()).toStdString();
    QTemporaryDir dir;
};

// Name comes from the file name without ".desktop" and Exec is the quoted target. Path is the
// running program's folder, not the target's. Name and Comment are converted from Windows-1251 to
// UTF-8. The file is made executable by its owner, and the two "unused" arguments do not appear
// under any key checked here.
TEST_F(CreateLinkTest, WritesALauncherThatStartsInTheProgramsFolder) {
    ASSERT_TRUE(dir.isValid());
    ASSERT_FALSE(programFolder.empty());
    const std::string file = dir.path().toStdString() + platform::cp1251("/Биоритмы.desktop");
    ASSERT_TRUE(CREATELINK(file, "/usr/bin/other tool", "unused", "unused",
                           "/opt/icons/q.png", platform::cp1251("Расчет биоритмов")));
    const Entry entry = readEntry(file);
    EXPECT_EQ(entry.at("Type"), "Application");
    EXPECT_EQ(entry.at("Name"), "Биоритмы");
    EXPECT_EQ(entry.at("Exec"), "\"/usr/bin/other tool\"");
    EXPECT_EQ(entry.at("Icon"), "/opt/icons/q.png");
    EXPECT_EQ(entry.at("Path"), programFolder);
    EXPECT_EQ(entry.at("Comment"), "Расчет биоритмов");
    EXPECT_TRUE(QFile::permissions(platform::toQt(file)) & QFile::ExeOwner);
}

// Without an icon no Icon line is written, but Path still is. A folder that does not exist makes
// the call return false instead of creating it.
TEST_F(CreateLinkTest, NoIconNoIconKeyAndAnUnwritableFolderGivesFalse) {
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.path().toStdString() + "/n.desktop";
    ASSERT_TRUE(CREATELINK(file, "/bin/x"));
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("Icon="));
    EXPECT_TRUE(text.contains(("\nPath=" + programFolder + "\n").c_str()));
    EXPECT_FALSE(CREATELINK(dir.path().toStdString() + "/missing/n.desktop", "/bin/x"));
}

} // namespace
} // namespace qvkt
