/*
 * Turns an owner-drawn button's draw record into drawing calls. OWNBUTTONPAINT checks the record
 * and picks a style row through the button's Cargo. It gathers size, font metrics and state into a
 * LayoutInput, and buttonLayout turns that into background parts, a frame, one glyph and text
 * passes. The painter carries these out in order: background, frame, picture, caption. Geometry
 * stays in doubles, with centring rounded by roundWhole, and is cut to int only when handed to a
 * drawing call; paints that are not pressed also store the font colour and picture that a pressed
 * paint reuses.
 */
#include "app/button_painter.h"

#include "values/number.h"
#include "values/text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qvkt {

namespace {

// round(x) to a whole number, halves away from zero, by the number rules.
double roundWhole(double x) { return rounded(Number::fractional(x, 2), 0).value(); }

// Hand-over of a coordinate to a drawing operation: cut toward zero.
int cut(double x) { return static_cast<int>(std::trunc(x)); }

platform::Rect cutRect(double l, double t, double r, double b) {
    return {cut(l), cut(t), cut(r), cut(b)};
}

} // namespace

// The index skips the LF of each matched pair, so "a\r\nb\r\n" gives 2 and "\r\r\n" gives 1; the
// bound i + 1 < size keeps text[i + 1] in range, and empty or one-character text gives 0.
int COUNTIT(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            ++count;
            ++i;
        }
    }
    return count;
}

ButtonMisc ABUTMISC(std::string_view cargo) {
    if (isEmptyText(cargo)) return {1, ""};
    // Fields are numbered from 1: a Cargo of "2, over.bmp" gives code 2 and, after trimming, the
    // hover picture "over.bmp".
    return {toNumber(token(cargo, ",", 1)).value(), trim(token(cargo, ",", 2))};
}

const ButtonStyle* findButtonStyle(const std::vector<ButtonStyle>& table, std::string_view cargo) {
    if (table.empty()) return nullptr;
    if (isEmptyText(cargo)) return &table.front();
    // The parsed code stays a double and is compared with the row's integer code, so a Cargo of
    // "2.5" matches no row and falls through to the first.
    const double code = ABUTMISC(cargo).code;
    for (const auto& row : table)
        if (static_cast<int>(row.code) == code) return &row;
    return &table.front();  // no row of that code: the default look
}

namespace {

// The Twice kinds split at the integer midpoint and reverse the second half: w = 110 gives columns
// 0..55 and 55..110, which meet in colour B.
std::vector<FillPart> backgroundParts(const LayoutInput& in) {
    const int w = in.w, h = in.h;
    using M = FillPart::Mode;
    switch (in.backgroundKind) {
    case BackgroundKind::VerticalGradient: return {{M::Vertical, {0, 0, w, h}, false}};
    case BackgroundKind::VerticalGradientTwice:
        return {{M::Vertical, {0, 0, w, h / 2}, false}, {M::Vertical, {0, h / 2, w, h}, true}};
    case BackgroundKind::HorizontalGradient: return {{M::Horizontal, {0, 0, w, h}, false}};
    case BackgroundKind::HorizontalGradientTwice:
        return {{M::Horizontal, {0, 0, w / 2, h}, false}, {M::Horizontal, {w / 2, 0, w, h}, true}};
    default:
        // Solid or a negative kind fills only when the button has a background colour, so the
        // painter can rely on that colour being set; kinds above 4 fall through to no background.
        if (static_cast<int>(in.backgroundKind) <= 0 && in.backgroundColour)
            return {{M::Solid, {0, 0, w, h}, false}};
        return {};
    }
}

// Places the picture and caption side by side, with the caption's text rectangle centred
// vertically on its lines.
void horizontalLayout(const LayoutInput& in, ButtonLayout& out) {
    const double w = in.w, h = in.h, pw = in.pw, ph = in.ph, n = in.lines;
    const bool adjusted = in.switches & platform::kAdjusted;

    if (adjusted) {  // an adjusted button has no caption
        if (in.picture) {
            if (in.disabled) out.glyph = GlyphPass{3, 3, in.w - 6, in.h - 6, true, true};
            else out.glyph = GlyphPass{0, 0, in.w, in.h, false, true};
        }
        return;
    }

    double x = 0, y = 0, textLeft = 2, textRight = w - 2;
    // A lone picture is centred: w = 32 and pw = 16 give x = roundWhole(8) = 8.
    if (in.picture && !in.caption) {
        x = roundWhole(w / 2 - pw / 2);
        y = roundWhole(h / 2 - ph / 2);
        textLeft = 0;
    } else if (in.picture) {
        y = roundWhole(h / 2 - ph / 2);
        // A roomy button, wider than 109 and with more than 16 pixels of height beyond the
        // picture, pulls the picture toward the middle by shift; a picture wider than 24 is pulled
        // 8 pixels less.
        const bool roomy = in.w > 109 && in.h - in.ph > 16;
        const double shift = in.pw > 24 ? pw / 2 - 8 : pw / 2;
        textLeft = 0;
        // With kTextLeft the picture sits 5 pixels from the right edge, and the caption's right
        // edge stops short of it on roomy buttons.
        if (in.switches & platform::kTextLeft) {
            x = w - pw - 5 - (roomy ? shift : 0);
            textRight = w - pw - (roomy ? pw / 2 + 5 : 0);
        } else {
            x = 5 + (roomy ? shift : 0);
        }
    }
    // Example: h = 23, one line, fh = 16 gives 11.5 - 8 - 1 = 2.5, cut to 2 later. The floor of 1
    // keeps a tall caption inside the top edge, and each line adds fh + fd to the bottom.
    const double textTop = std::max(h / 2 - n * in.fh / 2 - 1, 1.0);
    const double textBottom = textTop + (in.fh + in.fd) * n;

    auto glyphAt = [&](double gx, double gy, bool greyed) {
        if (in.picture) out.glyph = GlyphPass{cut(gx), cut(gy), in.pw, in.ph, greyed, false};
    };
    auto textIn = [&](double l, double t, double r, double b, TextPass::Ink ink) {
        if (in.caption) out.text.push_back({cutRect(l, t, r, b), ink});
    };

    // A disabled caption is drawn twice, first in highlight one pixel down and right, then in
    // shadow at the plain place over it; a pressed one moves the glyph 1 right and down and the
    // text 2 right and 1 down.
    if (in.disabled) {
        glyphAt(x, y, true);
        textIn(textLeft + 1, textTop + 1, textRight + 1, textBottom + 1, TextPass::Highlight);
        textIn(textLeft, textTop, textRight, textBottom, TextPass::Shadow);
    } else if (in.pressed) {
        glyphAt(x + 1, y + 1, false);
        textIn(textLeft + 2, textTop + 1, textRight, textBottom, TextPass::FontColour);
    } else {
        glyphAt(x, y, false);
        textIn(textLeft, textTop, textRight, textBottom, TextPass::FontColour);
    }
}

// Stacks the picture and caption vertically, centred horizontally, with gap g above, between and
// below them.
void verticalLayout(const LayoutInput& in, ButtonLayout& out) {
    const double w = in.w, h = in.h, pw = in.pw, ph = in.ph, n = in.lines;

    if (in.switches & platform::kAdjusted) {  // no caption; inset by 3, by 4 when pressed or disabled
        if (in.picture) {
            const int at = (in.pressed || in.disabled) ? 4 : 3;
            out.glyph = GlyphPass{at, at, in.w - 6, in.h - 6, in.disabled, true};
        }
        return;
    }

    const double x = roundWhole(w / 2 - pw / 2);
    const double textRight = w - 2;
    // Example: h = 80, fa = 13, ph = 32 and one line give (76 - 45) / 3 = 10.33, rounded to 10. A
    // single line counts only its ascent, several lines count n * fh.
    const double g = in.lines == 1 ? roundWhole(((h - 4) - (in.fa + ph)) / 3)
                                   : roundWhole(((h - 4) - (n * in.fh + ph)) / 3);
    double pictureY = 0, textY = 0, bottom = h;
    if (in.caption && in.picture) {
        // Only the first item's offset is raised to at least 5; the second sits at g + size + g
        // from the top. With the text above, its rectangle ends where the picture begins.
        if (in.switches & platform::kTextAbove) {
            textY = std::max(g, 5.0);
            pictureY = g + n * in.fh + g;
            bottom = pictureY;
        } else {
            pictureY = std::max(g, 5.0);
            textY = g + ph + g;
        }
    } else if (in.caption) {
        textY = roundWhole((h - n * in.fh) / 2);
    } else if (in.picture) {
        pictureY = roundWhole(h / 2 - ph / 2);
    }

    auto glyphAt = [&](double gx, double gy, bool greyed) {
        if (in.picture) out.glyph = GlyphPass{cut(gx), cut(gy), in.pw, in.ph, greyed, false};
    };
    auto textIn = [&](double l, double t, double r, double b, TextPass::Ink ink) {
        if (in.caption) out.text.push_back({cutRect(l, t, r, b), ink});
    };

    if (in.disabled) {
        glyphAt(x, pictureY, true);
        textIn(2, textY + 1, textRight, bottom + 1, TextPass::Highlight);
        textIn(0, textY, textRight, bottom, TextPass::Shadow);
    } else if (in.pressed) {
        glyphAt(x + 1, pictureY + 1, false);
        textIn(2, textY - 1, textRight, bottom, TextPass::FontColour);
    } else {
        glyphAt(x, pictureY, false);
        textIn(0, textY - 1, textRight, bottom, TextPass::FontColour);
    }
}

} // namespace

ButtonLayout buttonLayout(const LayoutInput& in) {
    ButtonLayout out;
    if (!in.pressed) {  // a pressed paint keeps what the previous paint drew
        out.background = backgroundParts(in);
        // Only Rect and Rounded give a frame, and its rectangle reaches one pixel beyond every
        // side of the client area.
        if (in.frameKind == FrameKind::Rect || in.frameKind == FrameKind::Rounded) {
            out.frameKind = in.frameKind;
            out.frame = {-1, -1, in.w + 1, in.h + 1};
        }
    }
    if (in.switches & platform::kVertical) verticalLayout(in, out);
    else horizontalLayout(in, out);
    return out;
}

int OWNBUTTONPAINT(platform::DrawItem& item) {
    // Ignored records return 1 just as painted ones do.
    if (item.dc == nullptr || item.controlType != 4 ||
        (item.action & (platform::kDrawEntire | platform::kDrawSelect | platform::kDrawFocus)) == 0 ||
        item.button == nullptr)
        return 1;
    platform::ButtonProps& button = *item.button;
    platform::DeviceContext& dc = *item.dc;

    const int w = item.item.right - item.item.left;
    const int h = item.item.bottom - item.item.top;
    const int lines = COUNTIT(button.caption) + 1;
    const bool disabled = item.state & platform::kStateDisabled;
    const bool pressed = item.state & platform::kStateSelected;

    std::optional<platform::Colour> transparent;  // none: the picture's top-left pixel
    if (button.switches & platform::kNotTransparent)
        transparent = button.background.value_or(platform::kButtonFace);

    // The font is selected before the metrics are read, so fh, fa and fd describe the caption's
    // own font.
    dc.selectFont(button.font);
    const platform::TextMetric tm = dc.textMetrics();
    dc.setTransparentBackground(true);

    // Without any row (the table not filled yet) the button is painted plain.
    static const ButtonStyle kPlain{};
    const ButtonMisc misc = ABUTMISC(button.cargo);
    const ButtonStyle* found = findButtonStyle(ABUTSTYLES, button.cargo);
    const ButtonStyle& style = found ? *found : kPlain;

    // Only a hover value of exactly 1 counts as hot.
    const bool hot = button.hover == 1;
    const platform::Colour a = hot ? style.colourAHot : style.colourA;
    const platform::Colour b = hot ? style.colourBHot : style.colourB;
    const platform::Colour frameColour = hot ? style.frameColourHot : style.frameColour;

    // Without a hover picture in the Cargo the current picture is left untouched.
    if (!pressed) {
        button.fontColour = hot ? style.textColourHot : style.textColour;
        if (!isEmptyText(misc.hoverPicture)) {
            // The own picture keeps its name, so a normal paint can load it again.
            button.picture = platform::loadPicture(hot ? misc.hoverPicture : button.pictureName);
        }
    }

    LayoutInput in;
    in.w = w;
    in.h = h;
    in.lines = lines;
    in.caption = !button.caption.empty();
    in.picture = !button.picture.isNull();
    // Sizes are zero without a picture, so the layout never reads a null picture's size.
    in.pw = in.picture ? button.picture.width() : 0;
    in.ph = in.picture ? button.picture.height() : 0;
    in.fh = tm.height;
    in.fa = tm.ascent;
    in.fd = tm.descent;
    in.switches = button.switches;
    in.pressed = pressed;
    in.disabled = disabled;
    in.backgroundKind = style.backgroundKind;
    in.backgroundColour = button.background.has_value();
    in.frameKind = style.frameKind;
    const ButtonLayout layout = buttonLayout(in);

    for (const FillPart& part : layout.background) {
        const platform::Rect& r = part.rect;
        switch (part.mode) {
        // The dereference holds because backgroundParts yields Solid only when backgroundColour,
        // that is button.background, is set.
        case FillPart::Solid: dc.fillSolid(r, *button.background); break;
        case FillPart::Horizontal:
        case FillPart::Vertical:
            // reversed swaps the two colours, so the second half of a Twice kind runs from B back
            // to A.
            dc.fillGradient(r.top, r.left, r.bottom, r.right, part.mode == FillPart::Vertical,
                            part.reversed ? b : a, part.reversed ? a : b);
            break;
        }
    }
    if (layout.frameKind == FrameKind::Rect) dc.frameRect(layout.frame, frameColour);
    else if (layout.frameKind == FrameKind::Rounded) dc.drawRoundRect(layout.frame, frameColour, 8, 8);

    if (layout.glyph) {
        const GlyphPass& g = *layout.glyph;
        // A greyed glyph gets no transparent colour and so falls back to its top-left pixel.
        dc.drawGlyph(g.x, g.y, g.width, g.height, button.picture,
                     g.greyed ? std::nullopt : transparent, g.greyed, g.stretched);
    }
    // Passes are drawn in layout order, so a disabled caption's shadow lands over its highlight.
    for (const TextPass& pass : layout.text) {
        switch (pass.ink) {
        case TextPass::FontColour: dc.setTextColour(button.fontColour); break;
        case TextPass::Highlight: dc.setTextColour(platform::kButtonHighlight); break;
        case TextPass::Shadow: dc.setTextColour(platform::kButtonShadow); break;
        }
        dc.drawText(button.caption, pass.rect, 1);
    }
    return 1;
}

} // namespace qvkt
