/*
 * Paints an owner-drawn button onto its surface in logical coordinates, with each client
 * coordinate shifted by origin_ and, for the raster paths, turned into device pixels by dev().
 * Fills, gradients and pictures draw through clientView, an image over just the button's pixels,
 * so they cannot leave the button. The two outlines draw on a canvas over the whole surface, so
 * they can reach the surrounding ring. Text goes through a QPainter on the surface, clipped to the
 * box and the client area. Every font stored in font_ has smoothing switched off first, both in
 * the constructor and in selectFont.
 */
#include "platform/draw/device_context.h"
#include "platform/qt/qcolour.h"

#include "platform/qt/fonts.h"
#include "platform/qt/qtext.h"
#include "platform/draw/device_raster.h"
#include "platform/draw/raster.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Adds the two no-antialias flags to whatever strategy the font already had, so the font's other
// strategy bits are kept.
QFont withoutSmoothing(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias |
                                               QFont::NoSubpixelAntialias));
    return font;
}

// The lines of a text: every CR LF, lone CR and lone LF ends one.
std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // A CR directly followed by LF is one break, so "a\r\nb" gives "a", "b", while "a\n\nb"
        // gives "a", "", "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The remainder is always pushed, so empty text yields one empty line and a text ending in a
    // break yields a trailing empty line.
    lines.push_back(text.substr(start));
    return lines;
}

// The button's pixels of the surface as an image of their own that shares
// the surface's memory, so that what is drawn through it stays inside the
// button. Null when the button has no pixels. (Surfaces have whole bytes
// per pixel.)
QImage clientView(QImage& surface, const QRect& client) {
    // Bytes per pixel is taken as depth / 8, so formats below 8 bits are refused rather than
    // addressed wrongly.
    if (client.isEmpty() || surface.depth() < 8) return QImage();
    uchar* first = surface.bits() + client.y() * surface.bytesPerLine() +
                   client.x() * (surface.depth() / 8);
    // The view borrows the surface's bytes and keeps its stride, so each view row lies on a
    // surface row and the surface must outlive the view.
    return QImage(first, client.width(), client.height(), surface.bytesPerLine(), surface.format());
}

} // namespace

DeviceContext::DeviceContext(QImage& surface, QPoint origin)
    : surface_(surface),
      origin_(origin),
      scale_(surface.devicePixelRatio()),
      font_(withoutSmoothing(defaultFont())) {}

QRect DeviceContext::logicalClient() const {
    // The surface's device size is divided by the scale and rounded, then the ring is removed from
    // both sides; e.g. 125x50 device pixels at 1.25 give 100x40, which with origin (1, 1) gives
    // QRect(1, 1, 98, 38).
    const int width = static_cast<int>(std::lround(surface_.width() / scale_));
    const int height = static_cast<int>(std::lround(surface_.height() / scale_));
    return QRect(origin_.x(), origin_.y(), std::max(0, width - 2 * origin_.x()),
                 std::max(0, height - 2 * origin_.y()));
}

QRect DeviceContext::client() const {
    const QRect logical = logicalClient();
    // An empty client becomes a zero-size rectangle, which makes clientView return null, so the
    // fills and the glyph draw nothing.
    return logical.isEmpty() ? QRect(dev(origin_.x()), dev(origin_.y()), 0, 0)
                             : deviceRect(logical, scale_);
}

int DeviceContext::dev(int surfaceX) const { return devicePixel(surfaceX, scale_); }

raster::Canvas DeviceContext::clientCanvas(QImage& view) const {
    // Shifting by the client's device corner lets callers pass surface device coordinates: that
    // corner lands on view pixel (0, 0).
    return raster::Canvas(view, -client().topLeft());
}

void DeviceContext::selectFont(const QFont& font) { font_ = withoutSmoothing(font); }

TextMetric DeviceContext::textMetrics() const {
    const QFontMetrics fm(font_);
    TextMetric tm;
    tm.ascent = fm.ascent();
    tm.descent = fm.descent();
    tm.height = tm.ascent + tm.descent;
    tm.aveCharWidth = fm.averageCharWidth();
    tm.maxCharWidth = fm.maxWidth();
    // Clamped at 0 because the engine's ascent plus descent may come out smaller than the font's
    // pixel size.
    tm.internalLeading = std::max(0, tm.height - QFontInfo(font_).pixelSize());
    tm.externalLeading = std::max(0, fm.leading());
    return tm;
}

// The fills and outlines go through the raster rules in the surface's device
// pixels: a client coordinate v lies at device pixel X(origin + v).
void DeviceContext::fillGradient(int top, int left, int bottom, int right, bool vertical, Colour a,
                                 Colour b) {
    QImage view = clientView(surface_, client());
    if (view.isNull()) return;
    raster::Canvas canvas = clientCanvas(view);
    raster::gradient(canvas, dev(left + origin_.x()), dev(top + origin_.y()),
                     dev(right + origin_.x()), dev(bottom + origin_.y()), a, b, vertical);
}

void DeviceContext::fillSolid(const Rect& r, Colour colour) {
    QImage view = clientView(surface_, client());
    if (view.isNull()) return;
    raster::Canvas canvas = clientCanvas(view);
    raster::rectangle(canvas, dev(r.left + origin_.x()), dev(r.top + origin_.y()),
                      dev(r.right + origin_.x()), dev(r.bottom + origin_.y()), colour, 1, colour);
}

void DeviceContext::frameRect(const Rect& r, Colour colour) {
    // A canvas over the whole surface, not the client view, so an outline at -1 can land on the
    // ring.
    raster::Canvas canvas(surface_);
    raster::rectangle(canvas, dev(r.left + origin_.x()), dev(r.top + origin_.y()),
                      dev(r.right + origin_.x()), dev(r.bottom + origin_.y()), colour,
                      deviceWidth(1, scale_), std::nullopt);
}

void DeviceContext::drawRoundRect(const Rect& r, Colour colour, int ellipseW, int ellipseH) {
    raster::Canvas canvas(surface_);
    raster::roundRect(canvas, dev(r.left + origin_.x()), dev(r.top + origin_.y()),
                      dev(r.right + origin_.x()), dev(r.bottom + origin_.y()),
                      deviceWidth(ellipseW, scale_), deviceWidth(ellipseH, scale_), colour,
                      deviceWidth(1, scale_), std::nullopt);
}

void DeviceContext::drawGlyph(int x, int y, int width, int height, const QImage& picture,
                              std::optional<Colour> transparent, bool greyed, bool stretched) {
    if (picture.isNull()) return;
    // The key is read from the unconverted, unscaled picture's top-left pixel.
    const Colour key = transparent.value_or(fromQColor(picture.pixelColor(0, 0)));
    QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    int w = src.width(), h = src.height();
    if (stretched) {
        if (width <= 0 || height <= 0) return;
        if (width != w || height != h)
            src = src.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        w = width;
        h = height;
    } else {
        if (width > 0) w = std::min(w, width);
        if (height > 0) h = std::min(h, height);
    }
    // Pixels are tested after the conversion and any scaling, so a scaled pixel is kept or dropped
    // by its own colour.
    auto shown = [&](QRgb p) { return qAlpha(p) >= 128 && rgb(qRed(p), qGreen(p), qBlue(p)) != key; };

    QImage view = clientView(surface_, client());
    if (view.isNull()) return;
    raster::Canvas canvas = clientCanvas(view);
    // Picture pixel (i, j) at client pixel (cx, cy) fills that pixel's
    // device pixels.
    auto put = [&](int cx, int cy, Colour colour) {
        // At scale 1.5, logical pixel 1 covers device column 2 only, while logical pixel 2 covers
        // columns 3 .. 4, so picture pixels come out 1 or 2 device pixels wide.
        const QRect d = deviceRect(QRect(cx + origin_.x(), cy + origin_.y(), 1, 1), scale_);
        for (int dy = d.top(); dy <= d.bottom(); ++dy) canvas.span(dy, d.left(), d.right(), colour);
    };
    if (greyed) {
        // The highlight pass runs first, so the shadow pass overwrites it wherever the two
        // overlap.
        for (int pass = 0; pass < 2; ++pass) {
            const int shift = pass == 0 ? 1 : 0;
            const Colour ink = pass == 0 ? kButtonHighlight : kButtonShadow;
            for (int j = 0; j < h; ++j) {
                const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(j));
                for (int i = 0; i < w; ++i)
                    if (shown(row[i])) put(x + i + shift, y + j + shift, ink);
            }
        }
        return;
    }
    for (int j = 0; j < h; ++j) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(j));
        for (int i = 0; i < w; ++i)
            if (shown(row[i])) put(x + i, y + j, rgb(qRed(row[i]), qGreen(row[i]), qBlue(row[i])));
    }
}

void DeviceContext::drawText(std::string_view text, const Rect& r, unsigned flags) {
    const int boxW = r.right - r.left, boxH = r.bottom - r.top;
    if (boxW <= 0 || boxH <= 0) return;
    const QFontMetrics fm(font_);
    // The line pitch leaves out the font's leading.
    const int lineHeight = fm.ascent() + fm.descent();

    QPainter painter(&surface_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Clip rectangle in logical surface pixels: the text box, offset by the origin, intersected
    // with the button.
    painter.setClipRect(QRect(r.left + origin_.x(), r.top + origin_.y(), boxW, boxH) & logicalClient());
    painter.setFont(font_);
    painter.setPen(toQColor(textColour_));

    int top = r.top;
    for (std::string_view line : textLines(text)) {
        // A line starting at or below the bottom is dropped; a partly visible one is cut by the
        // clip.
        if (top >= r.bottom) break;
        const QString q = toQt(line);
        const int lineW = fm.horizontalAdvance(q);
        int left = r.left;
        // E.g. boxW 50 and lineW 61 give (50 - 61) / 2 = -5, so the line starts 5 pixels left of
        // the box.
        if (flags & kDrawTextCenter) left += (boxW - lineW) / 2;  // cut toward zero
        else if (flags & kDrawTextRight) left = r.right - lineW;
        if (!transparentBackground_)
            painter.fillRect(QRect(left + origin_.x(), top + origin_.y(), lineW, lineHeight),
                             toQColor(backgroundColour_));
        // Qt places text by its baseline, hence the ascent added to the line's top.
        painter.drawText(QPoint(left + origin_.x(), top + origin_.y() + fm.ascent()), q);
        top += lineHeight;
    }
}

} // namespace platform
