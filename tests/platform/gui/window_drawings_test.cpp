// Recorded drawings: each call appends one drawing to its window's list, in
// call order, with the program's (row, column) turned into (x, y), and the
// window replays them under its controls.

#include "tests/support/gui_fixture.h"

using namespace platform;
using qvkt_test::GuiTest;

TEST_F(GuiTest, DrawingsArriveInCallOrderWithRowAndColumnSwapped) {
    WindowSpec w;
    w.name = "FormBio";
    w.width = 800;
    w.height = 500;
    defineWindow(w);
    drawLine("FormBio", 61, 10, 61, 810, rgb(196, 196, 196));
    drawLine("formbio", 5, 6, 7, 8);  // defaults: black, 1 px
    drawRect("FormBio", 25, 10, 450, 810, rgb(1, 2, 3), 2, rgb(4, 5, 6));
    drawPolygon("FormBio", {{100, 20}, {101, 30}, {98, 31}}, rgb(0, 0, 0), 1, rgb(0, 255, 0));
    drawEllipse("FormBio", 40, 50, 46, 56, rgb(0, 0, 0), 1, rgb(255, 0, 0));
    drawGradient("FormBio", 300, 40, 250, 50, rgb(0, 255, 0), rgb(64, 64, 64));  // a bar upwards

    const auto& ops = drawings("FormBio").ops();
    ASSERT_EQ(ops.size(), 6u);
    const auto& l0 = std::get<LineOp>(ops[0]);
    EXPECT_EQ((std::vector<int>{l0.x1, l0.y1, l0.x2, l0.y2, l0.width}),
              (std::vector<int>{10, 61, 810, 61, 1}));
    EXPECT_EQ(l0.colour, rgb(196, 196, 196));
    const auto& l1 = std::get<LineOp>(ops[1]);
    EXPECT_EQ((std::vector<int>{l1.x1, l1.y1, l1.x2, l1.y2}), (std::vector<int>{6, 5, 8, 7}));
    EXPECT_EQ(l1.colour, rgb(0, 0, 0));
    const auto& r = std::get<RectOp>(ops[2]);
    EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2, r.penWidth}),
              (std::vector<int>{10, 25, 810, 450, 2}));
    EXPECT_EQ(r.fill, std::optional<Colour>(rgb(4, 5, 6)));
    const auto& p = std::get<PolygonOp>(ops[3]);
    EXPECT_EQ(p.points, (std::vector<QPoint>{{20, 100}, {30, 101}, {31, 98}}));
    const auto& e = std::get<EllipseOp>(ops[4]);
    EXPECT_EQ((std::vector<int>{e.x1, e.y1, e.x2, e.y2}), (std::vector<int>{50, 40, 56, 46}));
    const auto& g = std::get<GradientOp>(ops[5]);
    EXPECT_EQ((std::vector<int>{g.x1, g.y1, g.x2, g.y2}), (std::vector<int>{40, 250, 50, 300}));
    EXPECT_FALSE(g.vertical);
}

TEST_F(GuiTest, TheWindowReplaysItsDrawingsUnderItsControlsAtEveryRepaint) {
    WindowSpec w;
    w.name = "FormBio";
    w.width = 100;
    w.height = 1;  // drawn while still too small to show the drawing
    w.background = rgb(230, 230, 230);
    defineWindow(w);
    drawRect("FormBio", 10, 10, 40, 90, rgb(0, 0, 255), 1, rgb(0, 0, 255));
    LabelSpec l;
    l.name = "lbl";
    l.x = 20;
    l.y = 20;
    l.width = 10;
    l.height = 10;
    l.background = rgb(255, 0, 0);
    addLabel("FormBio", l);
    QWidget* win = windowWidget("FormBio");
    (void)win->grab();
    setProperty("FormBio", "Height", 50);
    const QImage img = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xE6E6E6u);
    EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.pixel(25, 25) & 0xFFFFFF, 0xFF0000u);  // the label lies on top
    EXPECT_EQ(img.pixel(89, 39) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.pixel(90, 25) & 0xFFFFFF, 0xE6E6E6u);  // right column and bottom row stay out
    EXPECT_EQ(img.pixel(50, 40) & 0xFFFFFF, 0xE6E6E6u);
}

// A window repaints its drawings straight onto an image of 32-bit pixels,
// else a band of rows at a time; either way every band and every partial
// repaint must come out as one whole replay would draw them.
TEST_F(GuiTest, RepaintsMatchAWholeReplayAcrossBandsAndPartialRegions) {
    WindowSpec w;
    w.name = "FormBio";
    w.width = 120;
    w.height = 100;
    w.background = rgb(230, 230, 230);
    defineWindow(w);
    // Wide pens, shapes and gradients across the rows where bands meet.
    drawLine("FormBio", 28, 5, 36, 110, rgb(200, 0, 0), 5);
    drawLine("FormBio", 2, 60, 97, 70, rgb(0, 120, 0), 4);
    drawLine("FormBio", 31, 5, 31, 100, rgb(90, 60, 0), 5);  // the brush spills over
    drawLine("FormBio", 64, 100, 64, 20, rgb(0, 90, 60), 4);
    drawEllipse("FormBio", 20, 10, 70, 60, rgb(0, 0, 200), 3, rgb(250, 250, 0));
    drawPolygon("FormBio", {{30, 70}, {66, 115}, {95, 80}}, rgb(0, 0, 0), 2, rgb(0, 160, 160));
    drawGradient("FormBio", 29, 80, 35, 119, rgb(0, 0, 0), rgb(255, 255, 255), true);
    drawGradient("FormBio", 60, 0, 99, 50, rgb(255, 0, 0), rgb(0, 0, 255));
    drawRect("FormBio", 31, 90, 33, 118, rgb(128, 0, 128), 2, rgb(255, 128, 0));
    QImage expected(120, 100, QImage::Format_RGB32);
    expected.fill(QColor(230, 230, 230));
    drawings("FormBio").replay(expected);
    QWidget* win = windowWidget("FormBio");
    EXPECT_EQ(win->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

    // Only the region asked for is painted, at its place: in place on
    // images of 32-bit pixels, shifted or not, through a band on others; a
    // region of two rectangles leaves the pixels between them alone.
    const QRegion part = QRegion(13, 29, 50, 40) + QRegion(70, 75, 30, 20);
    const struct {
        QImage::Format format;
        QPoint shift;  // where the window's pixel (0, 0) lands on the image
    } cases[] = {
        {QImage::Format_RGB32, {0, 0}},
        {QImage::Format_RGB32, {-13, 7}},
        {QImage::Format_ARGB32_Premultiplied, {5, -20}},
        {QImage::Format_RGB888, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " shift " << c.shift.x()
                                        << "," << c.shift.y());
        QImage partial(120, 100, c.format);
        partial.fill(Qt::magenta);
        win->render(&partial, part.boundingRect().topLeft() + c.shift, part);
        const QImage got = partial.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                const QPoint on(x, y), of = on - c.shift;
                if (part.contains(of)) {
                    ASSERT_EQ(got.pixel(on), expected.pixel(of)) << x << "," << y;
                } else {
                    ASSERT_EQ(got.pixel(on), QColor(Qt::magenta).rgb()) << x << "," << y;
                }
            }
    }
}
