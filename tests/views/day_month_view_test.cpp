// The day and month chart window on the offscreen platform: what BIO and
// DRAWBIO place, the window's final size and outline, Esc and Alt+S, and a
// refused validation opening nothing.

#include "views/day_month_view.h"

#include "tests/support/view_request_sample.h"

#include "chart/chart_settings.h"
#include "persons/persons.h"
#include "platform/draw/capture.h"
#include "tests/support/gui_fixture.h"

#include <QTimer>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace platform;
using qvkt::Number;
using qvkt_test::sampleRequest;
using qvkt_test::ymd;

namespace {

// The chart window's name, used in every property lookup.
const char* const F = "FormBio";

class DayMonthViewTest : public qvkt_test::GuiTest {
protected:
    // The stored periods are reset to the default field values before each test, so checks of what
    // a view stores after closing start from known values.
    void SetUp() override {
        GuiTest::SetUp();
        qvkt::setChartSettings();
        qvkt::NPERPSY = Number::fractional(28.426125, 8);
        qvkt::NPERINT = Number::fractional(33.163812, 8);
        qvkt::NPERPHY = Number::fractional(23.688437, 8);
    }

    // Runs BIO; `whileOpen` runs once the window is initialised, and then Esc
    // is pressed in it.
    void open(qvkt::DayMonthMode mode, const qvkt::ViewRequest& r, std::function<void()> whileOpen) {
        // The timer is queued before BIO so that its callback runs while BIO's window is open. If
        // the window is missing, the assertion returns from the callback before the Esc is
        // pressed.
        QTimer::singleShot(0, qApp, [this, whileOpen] {
            pump();
            ASSERT_TRUE(windowExists(F));
            whileOpen();
            key(windowWidget(F), Qt::Key_Escape);
        });
        qvkt::BIO(mode, r);
        EXPECT_FALSE(windowExists(F));
    }

    // Counts the pixels that match a colour in red, green and blue, with the alpha byte masked off
    // on both sides.
    static int count(const QImage& image, Colour c) {
        int n = 0;
        const QRgb want = qRgb(redOf(c), greenOf(c), blueOf(c));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == (want & 0xffffff);
        return n;
    }
};

TEST_F(DayMonthViewTest, MonthWindowStandsAtTheMainWindowWithItsLabelsAndAnOutline) {
    const qvkt::ViewRequest r = sampleRequest();
    qvkt::PREFLBL = "2";  // as a year view leaves it
    open(qvkt::DayMonthMode::Month, r, [&] {
        EXPECT_EQ(getInt(F, "Col"), 150);
        EXPECT_EQ(getInt(F, "Row"), 130);
        EXPECT_EQ(getInt(F, "Width"), 800);
        EXPECT_EQ(getInt(F, "Height"), 500);
        EXPECT_EQ(getString(F, "LblTop1", "Text"),
                  "Quorvel-KT" + cp1251("   Биоритмы на Февраль 2024 года"));
        // The window's own name for the task switcher and the screen reader.
        EXPECT_EQ(getProperty(F, "Title"), Value(cp1251("Quorvel-KT - Биоритмы на месяц")));
        EXPECT_EQ(getString(F, "lbl2", "Text"), cp1251("Эмоционал  =28.42612500"));
        // The physical period caption lbl4 is drawn in the physical cycle's dark colour at row
        // 475.
        EXPECT_EQ(std::get<Colour>(getProperty(F, "lbl4", "FontColor")),
                  r.texts.darkColours[qvkt::Cycle::Physical]);
        EXPECT_EQ(getInt(F, "lbl4", "Row"), 475);
        EXPECT_EQ(getString(F, "lblName1", "Text"), cp1251("Темный  тон - Anna 05.03.1990 г."));
        EXPECT_EQ(getInt(F, "lblName1", "Col"), 380);
        EXPECT_EQ(getInt(F, "lblName2", "Row"), 460);
        EXPECT_EQ(getInt(F, "lblHint", "Col"), 600);
        EXPECT_EQ(getString(F, "lblHint", "Text"), r.texts.CHINT);
        // Month mode creates no value labels.
        EXPECT_FALSE(controlExists(F, "LblPsy1"));
        // The chart's labels carry the prefix as it stands.
        EXPECT_TRUE(controlExists(F, "2yVal_Name_1"));
        // No label carries prefix 1, so the view leaves the prefix as it found it.
        EXPECT_FALSE(controlExists(F, "1yVal_Name_1"));

        const QImage shot = grabClientArea(*windowWidget(F));
        ASSERT_EQ(shot.size(), QSize(800, 500));
        // The light grey ground, between the title and the chart.
        EXPECT_EQ(shot.pixel(700, 10), qRgb(230, 230, 230));
        // The outline colour must appear at the corners and at the midpoints of all four edges, so
        // it runs round the whole client area.
        const QRgb frame = qRgb(140, 140, 140);
        for (int x : {0, 400, 799}) {
            EXPECT_EQ(shot.pixel(x, 0), frame) << x;
            EXPECT_EQ(shot.pixel(x, 499), frame) << x;
        }
        for (int y : {0, 250, 499}) {
            EXPECT_EQ(shot.pixel(0, y), frame) << y;
            EXPECT_EQ(shot.pixel(799, y), frame) << y;
        }
        // Six curves: person 1's dark, person 2's light ones are drawn.
        using enum qvkt::Cycle;
        // Four of the six curve colours are sampled, and each must cover more than 200 pixels.
        for (Colour c : {r.texts.darkColours[Emotional], r.texts.darkColours[Physical],
                         r.texts.lightColours[Emotional], r.texts.lightColours[Intellectual]})
            EXPECT_GT(count(shot, c), 200) << std::hex << c;
    });
    EXPECT_EQ(qvkt::PREFLBL, "2");
}

// Day mode with person 2 unnamed: value labels exist only for person 1, at row 420 with
// four-character texts. The name caption moves to column 170, row 35.
TEST_F(DayMonthViewTest, DayWindowShowsValueLabelsOfTheNamedPersonOnly) {
    qvkt::ViewRequest r = sampleRequest();
    r.CNAME2.clear();
    open(qvkt::DayMonthMode::Day, r, [&] {
        EXPECT_EQ(getString(F, "LblTop1", "Text"),
                  "Quorvel-KT" + cp1251("   Биоритмы на 10.02.2024 года"));
        EXPECT_EQ(getProperty(F, "Title"), Value(cp1251("Quorvel-KT - Биоритмы на день")));
        // The value reads "  26"; a screen reader hears whose value of which cycle.
        EXPECT_EQ(getString(F, "LblPsy1", "AccessibleName"), cp1251("Эмоциональный, Anna: 26"));
        EXPECT_EQ(getString(F, "lblName1", "Text"), "Anna 05.03.1990 " + cp1251("г."));
        EXPECT_EQ(getInt(F, "lblName1", "Col"), 170);
        EXPECT_EQ(getInt(F, "lblName1", "Row"), 35);
        EXPECT_EQ(getString(F, "lblName2", "Text"), "");
        for (const char* name : {"LblPsy1", "LblInt1", "LblPhy1"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(controlExists(F, name));
            EXPECT_EQ(getInt(F, name, "Row"), 420);
            EXPECT_EQ(getString(F, name, "Text").size(), 4u);
            EXPECT_TRUE(getBool(F, name, "Visible"));  // added after the show, shown at once
        }
        EXPECT_EQ(getInt(F, "LblInt1", "Col"), 205);
        EXPECT_FALSE(controlExists(F, "LblPsy2"));
        // After the labels are added, the window's final height is still 500 and its outline
        // reaches the bottom-right corner.
        EXPECT_EQ(getInt(F, "Height"), 500);
        const QImage shot = grabClientArea(*windowWidget(F));
        EXPECT_EQ(shot.pixel(799, 499), qRgb(140, 140, 140));
    });
}

// The request's period fields, not the stored ones, feed the chart, and closing the view leaves
// them stored: the intellectual period of 30 appears in lbl3 and then in NPERINT.
TEST_F(DayMonthViewTest, TheChartTakesThePeriodFieldsAndStoresThem) {
    qvkt::ViewRequest r = sampleRequest();
    r.periods[qvkt::Cycle::Intellectual] = Number::fractional(30, 8);
    open(qvkt::DayMonthMode::Month, r, [&] {
        EXPECT_EQ(getString(F, "lbl3", "Text"), cp1251("Интеллект  =30.00000000"));
    });
    EXPECT_EQ(qvkt::NPERINT, Number(30));
    EXPECT_EQ(qvkt::NPERPSY, r.periods[qvkt::Cycle::Emotional]);
}

// The emotional period is changed as well, so an unchanged NPERPSY shows that the refused
// validation stored nothing. The only message names person 1.
TEST_F(DayMonthViewTest, ARefusedValidationOpensNothingAndChangesNothing) {
    std::vector<std::string> told;
    qvkt::ViewRequest r = sampleRequest(&told);
    r.BDATE1 = r.DATEBIO - 365;
    r.periods[qvkt::Cycle::Emotional] = Number::fractional(20, 8);
    const Number before = qvkt::NPERPSY;
    qvkt::BIO(qvkt::DayMonthMode::Month, r);
    EXPECT_EQ(told, std::vector<std::string>{cp1251("Несоответствие даты рождения у Anna")});
    EXPECT_FALSE(windowExists(F));
    EXPECT_EQ(qvkt::NPERPSY, before);
}

// The saved picture is the window without its key hint: the view hands
// the save its window and hint label.
TEST_F(DayMonthViewTest, AltSSavesTheWindowWithoutTheHintAndTheWindowStaysOpen) {
    std::vector<std::string> told;
    qvkt::ViewRequest r = sampleRequest(&told);
    // A directory named after the process id keeps parallel runs apart. It is emptied first so
    // that only this run's file can match.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qvkt_day_view_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The path ends in a slash because the file name follows it directly, as the expected path
    // below shows.
    r.texts.PATHBIO = dir.string() + "/";
    QImage withoutHint;
    open(qvkt::DayMonthMode::Day, r, [&] {
        // After Alt+S the window stays open with its hint in place. The test then blanks the hint
        // itself to take the picture the saved file is expected to match.
        key(windowWidget(F), Qt::Key_S, Qt::AltModifier);
        pump();
        EXPECT_TRUE(windowExists(F));
        EXPECT_EQ(getString(F, "lblHint", "Text"), r.texts.CHINT);
        setProperty(F, "lblHint", "Text", std::string());
        withoutHint = grabClientArea(*windowWidget(F));
    });
    // The save reports exactly one message, and the file name holds both persons' birth dates as
    // ddmmyyyy.
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(loadBmp(dir.string() + "/BioD_05031990_17111985.bmp"), withoutHint);
    std::filesystem::remove_all(dir);
}

} // namespace
