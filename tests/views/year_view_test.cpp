// The year window on Qt's offscreen platform: what BIOY places and where,
// the slider's scrolling, Esc and Alt+S, and a failed validation.

#include "tests/support/gui_fixture.h"

#include "chart/chart_settings.h"
#include "ui/greys.h"
#include "persons/persons.h"
#include "platform/base/cp1251.h"
#include "platform/gui/controls/label.h"
#include "views/year_data.h"
#include "views/year_view.h"

#include "tests/support/view_request_sample.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <filesystem>
#include <functional>

using namespace qvkt;
using platform::cp1251;
using qvkt_test::GuiTest;

namespace {

const platform::Colour kPsy = platform::rgb(0, 128, 0), kInt = platform::rgb(0, 0, 196),
                       kPhy = platform::rgb(128, 0, 0);

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

class YearViewTest : public GuiTest {
protected:
    // Sets the three current periods to 7-decimal values that differ from the request's 8-decimal
    // ones, so a test can tell whether BIOY replaced them or left them alone. It then shows the
    // main window with But4 focused, so the focus can be checked after the year window closes.
    void SetUp() override {
        GuiTest::SetUp();
        setChartSettings();
        NPERPSY = Number::fractional(28.426125, 7);
        NPERINT = Number::fractional(33.163812, 7);
        NPERPHY = Number::fractional(23.688437, 7);
        defineMainWindow();
        platform::ButtonSpec b;
        b.name = "But4";
        b.x = 475;
        b.y = 220;
        b.width = 110;
        b.height = 23;
        b.caption = "Year";
        platform::addButton("WinMain", b);
        platform::showWindow("WinMain");
        platform::setFocus("WinMain", "But4");
        pump();
        // The folder name carries the process id, so parallel runs never share it; it is emptied
        // before the test and removed in TearDown.
        folder = QDir::tempPath().toStdString() + "/qvkt_year_view_" +
                 std::to_string(QCoreApplication::applicationPid()) + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The folder goes before the base TearDown, so it is gone even when the GUI teardown
        // fails.
        std::filesystem::remove_all(folder);
        GuiTest::TearDown();
    }

    // Two named rows with period fields that differ from the current periods.
    ViewRequest request() {
        // Row 1's name is in Windows-1251, so captions are compared in that encoding. PATHBIO
        // sends Alt+S's file into the temp folder, and `tell` collects messages instead of showing
        // them.
        ViewRequest r;
        r.CNAME1 = cp1251("Анна");
        r.CNAME2 = "Ivan";
        r.BDATE1 = ymd(1980, 3, 15);
        r.BDATE2 = ymd(1990, 6, 10);
        r.DATEBIO = ymd(2024, 3, 1);
        r.periods = {Number::fractional(28, 8), Number::fractional(33, 8), Number::fractional(23, 8)};
        r.texts = qvkt_test::sampleTexts();
        r.texts.PATHBIO = folder;
        r.tell = [this](const std::string& m) { told.push_back(m); };
        return r;
    }

    // Opens the view and runs `inside` in its loop; the window is released
    // afterwards if `inside` left it open.
    void open(const ViewRequest& r, int screenWidth, std::function<void()> inside) {
        // Queued before BIOY because BIOY does not return while its window stands; the zero-delay
        // timer fires inside that loop. Releasing the window afterwards lets BIOY return even when
        // an assertion in `inside` stopped it early.
        QTimer::singleShot(0, qApp, [inside] {
            inside();
            if (platform::windowExists("FormBioY")) platform::releaseWindow("FormBioY");
        });
        BIOY(r, screenWidth);
    }

    // Where the year window's keyboard input goes: its focus widget, else itself.
    static QWidget* focusOf() {
        // Assumes the year window exists; after it is released this pointer is not usable.
        QWidget* w = platform::windowWidget("FormBioY");
        return w->focusWidget() ? w->focusWidget() : w;
    }
    static void press(QWidget* to, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // An ASSERT here returns only from press, not from the calling test.
        ASSERT_NE(to, nullptr);
        QKeyEvent down(QEvent::KeyPress, qtKey, mods);
        // sendEvent delivers synchronously, so the window's key handlers have run by the time
        // press returns.
        QApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, qtKey, mods);
        QApplication::sendEvent(to, &up);
    }
    static int prop(const char* control, const char* property) {
        return platform::getInt("FormBioY", control, property);
    }
    static std::string text(const char* control) {
        return platform::getString("FormBioY", control, "Text");
    }

    std::string folder;
    std::vector<std::string> told;
};

// Renders the year window's current contents into an image, so drawn lines can be checked pixel by
// pixel.
QImage shot() { return platform::windowWidget("FormBioY")->grab().toImage(); }

// Whether a pixel of `column` within a row or the one below holds the colour
// (a 2-pixel pen straddles the row).
bool lineAt(const QImage& img, int column, int row, platform::Colour c) {
    // Colours are compared exactly, so an antialiased or blended pixel does not count as the line.
    for (int y : {row, row + 1})
        if (img.pixelColor(column, y) == QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c)))
            return true;
    return false;
}

} // namespace

// At 1920 px the 3000-px window is wider than the screen, which is the case that gets the slider;
// the main window stays disabled while the year window is open.
TEST_F(YearViewTest, OpensWithEveryControlInPlaceAndEscGivesTheMainWindowBack) {
    bool ran = false;
    open(request(), 1920, [&] {
        ran = true;
        EXPECT_EQ(platform::getInt("FormBioY", "Col"), 0);
        EXPECT_EQ(platform::getInt("FormBioY", "Row"), 50);
        EXPECT_EQ(platform::getInt("FormBioY", "Width"), 3000);
        EXPECT_EQ(platform::getInt("FormBioY", "Height"), 530);
        EXPECT_FALSE(platform::windowWidget("WinMain")->isEnabled());
        EXPECT_EQ(platform::focusedControl("FormBioY"), "sldWin");

        struct Place {
            const char* name;
            int x, y;
            std::string text;
        };
        // Expected place and text of the title, both name captions, the legend, the key hint and
        // the first and last month labels.
        const std::vector<Place> places = {
            {"LblTit", 400, 4, cp1251("Quorvel-KT   Биоритмы на  2024 год")},
            {"lblName1", 100, 20, cp1251("Анна 15.03.1980 г.")},
            {"lblName2", 100, 250, cp1251("Ivan 10.06.1990 г.")},
            {"lblPsy", 50, 480, cp1251("––– Эмоциональный")},
            {"lblInt", 50, 495, cp1251("––– Интеллектуальный")},
            {"lblPhy", 50, 510, cp1251("––– Физический")},
            {"lblHint", 200, 510, cp1251("Alt+S - Сохранить    ESC - Закрыть")},
            {"Lblm_1", 140, 460, cp1251("Январь")},
            {"Lblm_12", 2802, 460, cp1251("Декабрь")},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            ASSERT_TRUE(platform::controlExists("FormBioY", p.name));
            EXPECT_EQ(prop(p.name, "Col"), p.x);
            EXPECT_EQ(prop(p.name, "Row"), p.y);
            EXPECT_EQ(text(p.name), p.text);
        }
        // A single byte 0x96 proves the dash is the one-byte Windows-1251 en dash, not a
        // multi-byte UTF-8 sequence.
        EXPECT_EQ(text("lblPsy")[0], '\x96');  // the en dash of Windows-1251
        // A screen reader hears the words, not the dashes drawn before them.
        EXPECT_EQ(platform::getString("FormBioY", "lblInt", "AccessibleName"),
                  cp1251("Интеллектуальный"));
        EXPECT_EQ(prop("lblName1", "Width"), 300);
        EXPECT_EQ(prop("lblName1", "Height"), 15);
        // The title's width must equal the size fitted to its text in that font, so the title is
        // sized to its text, not given a fixed width.
        const QSize title = platform::fittedLabelSize(text("LblTit"), {"Times", 12, true, false, true});
        EXPECT_EQ(prop("LblTit", "Width"), title.width());
        EXPECT_TRUE(platform::getBool("FormBioY", "LblTit", "Transparent"));
        EXPECT_EQ(platform::getProperty("FormBioY", "lblInt", "FontColor"), platform::Value(kInt));
        EXPECT_EQ(platform::getProperty("FormBioY", "lblHint", "BackColor"), platform::Value(ACLR[0]));
        // The month labels stand 242 px apart from 140: month 12 gives 140 + 242 × 11 = 2802, as
        // in the table above.
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(prop(("Lblm_" + std::to_string(n)).c_str(), "Col"), 140 + 242 * (n - 1));

        EXPECT_EQ(prop("sldWin", "Col"), 810);
        EXPECT_EQ(prop("sldWin", "Row"), 490);
        EXPECT_EQ(prop("sldWin", "Width"), 300);
        EXPECT_EQ(prop("sldWin", "Height"), 20);
        EXPECT_EQ(prop("sldWin", "RangeMin"), 1);
        EXPECT_EQ(prop("sldWin", "RangeMax"), 108);
        EXPECT_EQ(prop("sldWin", "Value"), 1);

        // Both charts' labels under their prefixes: only the lower one has x labels.
        EXPECT_TRUE(platform::controlExists("FormBioY", "1xPVal_Name_5"));
        EXPECT_TRUE(platform::controlExists("FormBioY", "2xNVal_Name_5"));
        EXPECT_FALSE(platform::controlExists("FormBioY", "1yVal_Name_1"));
        EXPECT_TRUE(platform::controlExists("FormBioY", "2yVal_Name_1"));
        EXPECT_FALSE(platform::controlExists("FormBioY", "2yVal_Name_2"));  // even days are not shown

        // Esc goes to the slider, which has the focus; the window is already gone when press
        // returns.
        press(focusOf(), Qt::Key_Escape);
        EXPECT_FALSE(platform::windowExists("FormBioY"));
    });
    // Checked after BIOY returns: the checks ran inside its loop, and the main window is enabled
    // again. But4 has the focus back only after a pump.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(platform::windowExists("FormBioY"));
    EXPECT_TRUE(platform::windowWidget("WinMain")->isEnabled());
    pump();
    EXPECT_EQ(platform::focusedControl("WinMain"), "But4");
    // What the view leaves behind: the field periods and the prefix.
    EXPECT_EQ(NPERPSY, 28);
    EXPECT_EQ(NPERINT, 33);
    EXPECT_EQ(NPERPHY, 23);
    EXPECT_EQ(NPERPSY.decimals(), 8);
    EXPECT_EQ(PREFLBL, "2");
    EXPECT_TRUE(told.empty());
}

// Only one row is named each time. The unnamed row's chart is flat, with psy at +100, int at 0 and
// phy at −100. Naming row 1 puts those lines in the lower chart (rows 281/361/442); naming row 2
// puts them in the upper chart (56/141/227).
TEST_F(YearViewTest, ARowNotNamedHasNoCaptionAndFlatLines) {
    struct Row {
        bool first;              // row 1 named (else row 2)
        const char* caption;     // the caption there is
        const char* missing;     // the caption there is not
        int plus, zero, minus;   // rows of the flat chart's +100, 0, -100
    };
    for (const Row r : {Row{true, "lblName1", "lblName2", 281, 361, 442},
                        Row{false, "lblName2", "lblName1", 56, 141, 227}}) {
        SCOPED_TRACE(r.caption);
        ViewRequest req = request();
        (r.first ? req.CNAME2 : req.CNAME1).clear();
        open(req, 1280, [&] {
            EXPECT_TRUE(platform::controlExists("FormBioY", r.caption));
            EXPECT_FALSE(platform::controlExists("FormBioY", r.missing));
            const QImage img = shot();
            // Three columns across the 3000-px window, so the lines must run the whole year.
            for (int column : {300, 1500, 2900}) {
                EXPECT_TRUE(lineAt(img, column, r.plus, kPsy)) << column;
                EXPECT_TRUE(lineAt(img, column, r.zero, kInt)) << column;
                EXPECT_TRUE(lineAt(img, column, r.minus, kPhy)) << column;
            }
        });
    }
}

// Each slider step shifts the window by 10 px: value v gives window x = −10·v. The slider's column
// becomes 810 − x, so its screen x stays 810. For example, value 5 gives −50 + 860 and value 108
// gives −1080 + 1890. Returning to value 1 gives −10, not the opening 0, so the opening place does
// not come from this rule.
TEST_F(YearViewTest, EachEndOfASliderMoveShiftsTheWindowAndKeepsTheSlidersScreenX) {
    std::vector<std::pair<int, int>> seen;  // window x, slider x in the window
    open(request(), 1920, [&] {
        QWidget* slider = platform::controlWidget("FormBioY", "sldWin");
        const auto record = [&] {
            seen.emplace_back(platform::getInt("FormBioY", "Col"), prop("sldWin", "Col"));
        };
        for (int i = 0; i < 4; ++i) press(slider, Qt::Key_Right);
        record();  // 5
        for (int i = 0; i < 4; ++i) press(slider, Qt::Key_Left);
        record();  // back at 1: x -10, not 0
        press(slider, Qt::Key_End);
        record();  // 108
        // Vertical place, height, slider size and focus must not change with the scrolling.
        EXPECT_EQ(platform::getInt("FormBioY", "Row"), 50);
        EXPECT_EQ(platform::getInt("FormBioY", "Height"), 530);
        EXPECT_EQ(prop("sldWin", "Row"), 490);
        EXPECT_EQ(prop("sldWin", "Width"), 300);
        EXPECT_EQ(platform::focusedControl("FormBioY"), "sldWin");
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{-50, 860}, {-10, 820}, {-1080, 1890}}));
}

// On a 3840-px screen the whole window fits, so there is no slider and the focus lies elsewhere;
// Esc must still close the window.
TEST_F(YearViewTest, AScreenWiderThanTheScrollingRuleHasNoSliderAndEscStillCloses) {
    bool closed = false;
    open(request(), 3840, [&] {
        EXPECT_FALSE(platform::controlExists("FormBioY", "sldWin"));
        EXPECT_EQ(platform::getInt("FormBioY", "Col"), 0);
        EXPECT_EQ(platform::getInt("FormBioY", "Height"), 530);
        press(focusOf(), Qt::Key_Escape);
        closed = !platform::windowExists("FormBioY");
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(platform::windowWidget("WinMain")->isEnabled());
}

// Alt+S writes one file and sends one message, and the window stays open. The file size must
// exceed 20 bytes for each of 2024's 366 days.
TEST_F(YearViewTest, AltSWritesTheYearTableAndTheWindowStaysOpen) {
    bool open_after = false;
    open(request(), 1920, [&] {
        press(focusOf(), Qt::Key_S, Qt::AltModifier);
        open_after = platform::windowExists("FormBioY");
    });
    EXPECT_TRUE(open_after);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(cp1251("Таблица биоритмов в файле - ")), std::string::npos) << told[0];
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(files[0]), 366u * 20);
}

TEST_F(YearViewTest, AFailedValidationOpensNoWindowAndChangesNothing) {
    struct Row {
        const char* what;
        std::string name1, name2;
        Date calc;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"no name", "", "", ymd(2024, 3, 1), cp1251("Отсутствует имя")},
        {"row 1 born too late", "Anna", "", ymd(1980, 6, 1),
         cp1251("Несоответствие даты рождения у Anna")},
    };
    // Set beforehand so the test can see that a failed validation leaves PREFLBL untouched.
    PREFLBL = "1";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        told.clear();
        ViewRequest req = request();
        req.CNAME1 = r.name1;
        req.CNAME2 = r.name2;
        req.DATEBIO = r.calc;
        bool opened = false;
        // If BIOY opened a window, this fires inside its loop and sees it. Otherwise it fires in
        // the following pump and sees none.
        QTimer::singleShot(0, qApp, [&] { opened = platform::windowExists("FormBioY"); });
        BIOY(req, 1920);
        pump();
        EXPECT_FALSE(opened);
        EXPECT_FALSE(platform::windowExists("FormBioY"));
        EXPECT_EQ(told, std::vector<std::string>{r.message});
        // The current periods still hold SetUp's 7-decimal values.
        EXPECT_EQ(NPERPSY, Number::fractional(28.426125, 7));
        EXPECT_EQ(NPERPHY, Number::fractional(23.688437, 7));
        EXPECT_EQ(PREFLBL, "1");
        EXPECT_TRUE(platform::windowWidget("WinMain")->isEnabled());
    }
}
