// The compatibility window on the offscreen platform: its labels, bars and
// frames for the worked example, and a missing name opening nothing.

#include "views/compat_view.h"

#include "tests/support/view_request_sample.h"

#include "chart/chart_settings.h"
#include "persons/persons.h"
#include "platform/draw/capture.h"
#include "tests/support/gui_fixture.h"

#include <QTimer>
#include <functional>

using namespace platform;
using qvkt::Number;
using qvkt_test::sampleRequest;
using qvkt_test::ymd;

namespace {

// Name of the compatibility window, used in every lookup of a window or control property.
const char* const F = "FormBio";

class CompatViewTest : public qvkt_test::GuiTest {
protected:
    // setChartSettings runs after the base setup, so each test starts with the same chart
    // settings.
    void SetUp() override {
        GuiTest::SetUp();
        qvkt::setChartSettings();
    }

    // The zero-delay timer is queued before SOVMESTIM is called, so its callback runs from the
    // event loop while the window is open. The callback presses Esc to close the window, after
    // which SOVMESTIM can return and the window must be gone.
    void open(const qvkt::ViewRequest& r, std::function<void()> whileOpen) {
        QTimer::singleShot(0, qApp, [this, whileOpen] {
            pump();
            // A failed assertion returns from the callback only, skipping both whileOpen and the
            // Esc.
            ASSERT_TRUE(windowExists(F));
            whileOpen();
            key(windowWidget(F), Qt::Key_Escape);
        });
        qvkt::SOVMESTIM(r);
        EXPECT_FALSE(windowExists(F));
    }
};

TEST_F(CompatViewTest, TheWorkedExampleInItsWindow) {
    qvkt::ViewRequest r = sampleRequest();
    r.BDATE1 = ymd(2000, 1, 1);
    r.BDATE2 = ymd(2000, 1, 24);
    // Setting the stored period beforehand lets the check after the window closes show that
    // opening the view left it alone.
    qvkt::NPERPSY = Number(20);  // the current period differs from the field's
    open(r, [&] {
        EXPECT_EQ(getInt(F, "Col"), 212);
        EXPECT_EQ(getInt(F, "Row"), 190);
        EXPECT_EQ(getInt(F, "Width"), 600);
        EXPECT_EQ(getInt(F, "Height"), 350);
        EXPECT_EQ(getProperty(F, "Title"), Value(cp1251("Quorvel-KT - Расчет совместимости")));
        EXPECT_EQ(getString(F, "lblName11", "Text"), cp1251("1. Anna (Козерог знак Земли)"));
        // Only the start of the date line is compared: the view counts days lived to a date this
        // test does not set, so the number varies.
        EXPECT_EQ(getString(F, "lblName22", "Text").rfind(
                      cp1251("Понедельник 24.01.2000 г. (Число прожитых дней ="), 0),
                  0u);
        EXPECT_EQ(getInt(F, "lblName22", "Row"), 100);
        // Each bar's background image stands at column 300 and is 250 wide. Its fill lies 2 pixels
        // lower and is 26 tall, and its text label lies 5 pixels lower.
        struct Bar {
            const char *back, *fill, *label;
            int y, fillWidth;
            const char* text;
        } bars[] = {{"imgPR", "progQwRF", "lblQwR", 150, 175, "70%"},
                    {"imgPF", "progQwNF", "lblQwN", 185, 90, "36%"},
                    {"imgPO", "progQwOF", "lblQwO", 220, 242, "97.09%"},
                    {"imgIt", "progIt", "lblIt", 270, 167, "67%"}};
        for (const Bar& b : bars) {
            SCOPED_TRACE(b.back);
            EXPECT_EQ(getInt(F, b.back, "Col"), 300);
            EXPECT_EQ(getInt(F, b.back, "Row"), b.y);
            EXPECT_EQ(getInt(F, b.back, "Width"), 250);
            EXPECT_EQ(getInt(F, b.fill, "Row"), b.y + 2);
            EXPECT_EQ(getInt(F, b.fill, "Width"), b.fillWidth);
            EXPECT_EQ(getInt(F, b.fill, "Height"), 26);
            EXPECT_EQ(getInt(F, b.label, "Row"), b.y + 5);
            EXPECT_EQ(getString(F, b.label, "Text"), b.text);
        }
        EXPECT_EQ(getString(F, "lblQwO", "AccessibleName"),
                  cp1251("Физическая совместимость: 97.09%"));

        const QImage shot = grabClientArea(*windowWidget(F));
        ASSERT_EQ(shot.size(), QSize(600, 350));
        // The alpha byte is masked off so that only the red, green and blue channels are compared.
        auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xffffff; };
        auto rgbOf = [](Colour c) { return qRgb(redOf(c), greenOf(c), blueOf(c)) & 0xffffff; };
        // Emotional bar: fill up to column 474, the light strip beyond it and
        // above the fill.
        const Colour dark = r.texts.darkColours[qvkt::Cycle::Emotional];
        const Colour light = r.texts.lightColours[qvkt::Cycle::Emotional];
        // The emotional fill of 175 pixels, starting at column 300, ends at column 474, and the
        // 250-pixel strip ends at 549. Row 176 lies inside the fill, which spans rows 152 to 177,
        // while row 151 lies above it on the light strip.
        EXPECT_EQ(at(300, 176), rgbOf(dark));
        EXPECT_EQ(at(474, 176), rgbOf(dark));
        EXPECT_EQ(at(475, 176), rgbOf(light));
        EXPECT_EQ(at(549, 176), rgbOf(light));
        EXPECT_EQ(at(400, 151), rgbOf(light));
        EXPECT_EQ(at(550, 176), 0xffffffu);  // the white window right of the strip
        // Overall bar in greys.
        EXPECT_EQ(at(466, 296), rgbOf(rgb(128, 128, 128)));
        EXPECT_EQ(at(467, 296), rgbOf(rgb(196, 196, 196)));
        // The bar frame and the window outline.
        EXPECT_EQ(at(30, 200), rgbOf(rgb(128, 128, 128)));
        EXPECT_EQ(at(570, 320), rgbOf(rgb(128, 128, 128)));
        // The four corners and the middle of the bottom edge carry the window's outline colour.
        for (auto [x, y] : {std::pair{0, 0}, {599, 0}, {0, 349}, {599, 349}, {300, 349}})
            EXPECT_EQ(at(x, y), rgbOf(rgb(140, 140, 140))) << x << "," << y;
    });
    EXPECT_EQ(qvkt::NPERPSY, Number(20)) << "the compatibility view stores no periods";
}

// A name of only blanks and tabs counts as missing, just like an empty one. In every case the view
// reports exactly one message through the request and creates no window.
TEST_F(CompatViewTest, AMissingNameTellsAndOpensNothing) {
    struct Row {
        const char* name;
        const char *name1, *name2;
    } rows[] = {{"row 2 empty", "Anna", ""}, {"row 1 empty", "", "Ivan"}, {"both empty", "", ""},
                {"blanks only", "Anna", "  \t "}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> told;
        qvkt::ViewRequest r = sampleRequest(&told);
        r.CNAME1 = row.name1;
        r.CNAME2 = row.name2;
        qvkt::SOVMESTIM(r);
        EXPECT_EQ(told, std::vector<std::string>{cp1251("Расчет производится для 2-х лиц")});
        EXPECT_FALSE(windowExists(F));
    }
}

} // namespace
