/*
 * Turns the program's face names and point sizes into Qt fonts. mappedFamily picks an installed
 * family, pointsToPixels converts points at 96 dpi, and makeFont puts both into a QFont with
 * smoothing and hinting turned off, so glyphs land on exact pixels.
 */
#include "platform/qt/fonts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {
namespace {

// The cast to unsigned char keeps bytes above 127 valid input for tolower.
std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

int pointsToPixels(int points) {
    // Multiplying in 64 bits keeps large sizes from overflowing. Adding 36, half of 72, rounds to
    // nearest with halves away from zero: 8 pt gives (768 + 36) / 72 = 11, and -8 pt gives -11.
    const long long num = static_cast<long long>(points) * 96;
    return static_cast<int>(num >= 0 ? (num + 36) / 72 : -((-num + 36) / 72));
}

QString mappedFamily(std::string_view face) {
    const std::string f = lowered(face);
    // These are prefix matches, so "Times New Roman" and "Courier New" map as well; "lucida
    // console" must match whole.
    if (f.rfind("times", 0) == 0) return QStringLiteral("Liberation Serif");
    if (f.rfind("courier", 0) == 0) return QStringLiteral("Liberation Mono");
    if (f == "lucida console") return QStringLiteral("DejaVu Sans Mono");
    return QStringLiteral("Liberation Sans");
}

QFont makeFont(std::string_view face, int points, bool bold, bool italic, bool underline) {
    QFont font(mappedFamily(face));
    // A size of 0 pt or below would give no usable pixel size, so 1 px is the least.
    font.setPixelSize(std::max(1, pointsToPixels(points)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Exact pixels: no smoothing. Hinting stays off: with it, the monochrome
    // glyphs of Liberation Sans at small sizes overlap their neighbours.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// 8 pt Arial becomes Liberation Sans at 11 px.
QFont defaultFont() { return makeFont("Arial", 8); }

} // namespace platform
