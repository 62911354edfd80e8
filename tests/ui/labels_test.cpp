// The label and font builder: each start gives the label its name, place
// and text, each chained step sets its own part alone, and no step undoes
// an earlier one.

#include "ui/labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Align;
using platform::FontSpec;
using platform::LabelSpec;
using platform::rgb;

namespace {

// Every field but the handlers, which the builder never sets.
void expectSameSpec(const LabelSpec& got, const LabelSpec& want) {
    // Each field is checked on its own, so a failure names the field that differs rather than only
    // saying the two specs differ.
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.text, want.text);
    // ASSERT here ends only this helper, not the test: when one side has a font and the other has
    // none, the font fields below are not read through an empty optional.
    ASSERT_EQ(got.font.has_value(), want.font.has_value());
    if (got.font) {
        EXPECT_EQ(got.font->face, want.font->face);
        EXPECT_EQ(got.font->size, want.font->size);
        EXPECT_EQ(got.font->bold, want.font->bold);
        EXPECT_EQ(got.font->italic, want.font->italic);
        EXPECT_EQ(got.font->underline, want.font->underline);
    }
    EXPECT_EQ(got.fitted, want.fitted);
    EXPECT_EQ(got.textColour, want.textColour);
    EXPECT_EQ(got.background, want.background);
    EXPECT_EQ(got.transparent, want.transparent);
    EXPECT_EQ(got.align, want.align);
    EXPECT_EQ(got.wordWrap, want.wordWrap);
    EXPECT_EQ(got.tooltip, want.tooltip);
}

// Sets only name, place, size and text; every other field keeps LabelSpec's default, so each case
// changes just the parts its steps should set.
LabelSpec spec(std::string name, int x, int y, int width, int height, std::string text) {
    LabelSpec l;
    l.name = std::move(name);
    l.x = x, l.y = y, l.width = width, l.height = height;
    l.text = std::move(text);
    return l;
}

TEST(Labels, FontsByFaceAndSize) {
    const FontSpec lucida = qvkt::font("Lucida Console", 8, false, true);
    EXPECT_EQ(lucida.face, "Lucida Console");
    EXPECT_EQ(lucida.size, 8);
    EXPECT_FALSE(lucida.bold);
    EXPECT_FALSE(lucida.italic);
    EXPECT_TRUE(lucida.underline);
    EXPECT_TRUE(qvkt::font("Arial", 12, true).bold);

    // The window's face and size, bold.
    const FontSpec bold = qvkt::boldWindowFont();
    // The expected face is empty and the size zero, so this font differs from every font made by
    // name.
    EXPECT_EQ(bold.face, "");
    EXPECT_EQ(bold.size, 0);
    EXPECT_TRUE(bold.bold);
}

TEST(Labels, EachStepSetsItsOwnPartAndKeepsTheOthers) {
    const FontSpec times = qvkt::font("Times", 20);
    struct Case {
        const char* what;
        LabelSpec got;
        LabelSpec want;
    };
    std::vector<Case> cases;

    // The expected value is the plain spec with no changes, so fixedLabel must leave wordWrap and
    // every other field at LabelSpec's defaults.
    cases.push_back({"fixed: wraps at its width", qvkt::fixedLabel("lblVer", 5, 330, 200, 20, "v"),
                     spec("lblVer", 5, 330, 200, 20, "v")});

    // Width and height stay 0 here, while fitted and wordWrap are set by hand: fittedLabel must
    // set both of those.
    LabelSpec fitted = spec("LblName", 240, 45, 0, 0, "x");
    fitted.fitted = true;
    fitted.wordWrap = false;
    cases.push_back({"fitted: one line", qvkt::fittedLabel("LblName", 240, 45, "x"), fitted});

    // Built from the fitted expectation, so the case also shows that transparent() keeps what
    // fittedLabel set.
    LabelSpec view = fitted;
    view.font = times;
    view.transparent = true;
    cases.push_back({"the views' transparent label",
                     qvkt::transparent(qvkt::fittedLabel("LblName", 240, 45, "x"), times), view});

    LabelSpec title = spec("LblPName1", 5, 30, 200, 25, "t");
    title.font = times;
    title.textColour = rgb(255, 255, 255);
    title.background = rgb(147, 147, 147);
    title.align = Align::Centre;
    // colours takes the text colour first and the background second, as the expected spec shows.
    cases.push_back({"font, both colours in one call, centred",
                     qvkt::fixedLabel("LblPName1", 5, 30, 200, 25, "t")
                         .inFont(times)
                         .colours(rgb(255, 255, 255), rgb(147, 147, 147))
                         .centred(),
                     title});

    LabelSpec axis = spec("1xPVal_Name_0", 2, 229, 30, 14, "   0");
    axis.background = rgb(230, 230, 230);
    axis.align = Align::Right;
    cases.push_back({"on a background, right-aligned",
                     qvkt::fixedLabel("1xPVal_Name_0", 2, 229, 30, 14, "   0")
                         .onBackground(rgb(230, 230, 230))
                         .rightAligned(),
                     axis});

    // Starting from fitted, the later steps must not reset fitted or wordWrap; seeThrough sets
    // transparent and leaves background at its default.
    LabelSpec row = fitted;
    row.font = qvkt::boldWindowFont();
    row.textColour = rgb(128, 128, 128);
    row.transparent = true;
    cases.push_back({"a text colour on a fitted label that shows through",
                     qvkt::fittedLabel("LblName", 240, 45, "x")
                         .inFont(qvkt::boldWindowFont())
                         .inColour(rgb(128, 128, 128))
                         .seeThrough(),
                     row});

    // All cases share one loop, so SCOPED_TRACE adds the case's name to any failure raised inside
    // expectSameSpec.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSameSpec(c.got, c.want);
    }
}

// A caller sets what the builder has no step for by the field's name, and a
// later step keeps it.
TEST(Labels, FieldsSetByNameStay) {
    qvkt::Label l = qvkt::fittedLabel("lblWWW", 450, 395, "www");
    l.tooltip = "page";
    l.onClick = [] {};
    // These steps come after the assignments by name, so the checks below show that they leave
    // tooltip and onClick in place.
    l.inColour(rgb(128, 0, 0)).centred();
    EXPECT_EQ(l.tooltip, "page");
    // The cast tests that the click handler is still set after the chained steps.
    EXPECT_TRUE(static_cast<bool>(l.onClick));
    EXPECT_EQ(l.textColour, rgb(128, 0, 0));
}

} // namespace
