/*
 * Shows the compatibility window. SOVMESTIM first checks both names, then has compatDrawing
 * compute every text and bar. It defines a modal window and adds, in order, the title, person and
 * date lines, a framing box, the bar captions, the bars, the hint and an outer border sized from
 * the window's own dimensions. Hot keys are registered last, and execModal blocks until the window
 * is released. The file-local helpers fitted and strip add text labels and coloured strips to the
 * single window named W.
 */
#include "views/compat_view.h"

#include "ui/greys.h"
#include "export/image_save.h"
#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "values/text.h"
#include "views/compat_data.h"
#include "views/day_month_view.h"
#include "ui/label_frame.h"
#include "ui/labels.h"
#include "views/view_names.h"

namespace qvkt {
namespace {

using namespace compat_names;

constexpr std::string_view W = kWindow;

constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);
constexpr platform::Colour kGrey = platform::rgb(128, 128, 128);

// Adds a label sized to its text on a transparent background; with no colour given, the label's
// text colour is left unset.
void fitted(std::string_view name, int x, int y, const std::string& text,
            const platform::FontSpec& f, std::optional<platform::Colour> colour = std::nullopt) {
    Label l = transparent(fittedLabel(name, x, y, text), f);
    l.textColour = colour;
    platform::addLabel(W, l);
}

void strip(std::string_view name, int y, int width, int height, platform::Colour colour) {
    // Every strip starts at x 300 and has no text; the back and fill strips differ only in y, size
    // and colour.
    Label l = fixedLabel(name, 300, y, width, height, "").onBackground(colour);
    platform::addLabel(W, l);
}

} // namespace

void SOVMESTIM(const ViewRequest& r) {
    const ViewTexts& t = r.texts;
    // isEmptyText treats a name made only of blanks, TAB, LF or CR as missing; nothing is built
    // then, and the message is given only when tell is set.
    if (isEmptyText(r.CNAME1) || isEmptyText(r.CNAME2)) {
        if (r.tell) r.tell(compatMissingNameText());
        return;
    }
    const CompatDrawing d = compatDrawing(r, today());

    platform::WindowSpec w;
    w.name = W;
    w.kind = platform::WindowKind::Modal;
    w.x = r.mainX + 12;
    w.y = r.mainY + 10;
    w.width = 600;
    w.height = 350;
    w.title = t.CNAMEAPP + platform::cp1251(" - Расчет совместимости");
    w.background = kWhite;
    platform::defineWindow(w);

    fitted(kLblTop1, 10, 4, d.title, font("Times", 12, true, true));
    for (int k = 0; k < 2; ++k) {
        fitted(kPersonLines[k], 100, 40 + 40 * k, d.personLines[k], font("Times", 12, true));
        fitted(kDateLines[k], 100, 60 + 40 * k, d.dateLines[k], font("Times", 11));
    }

    LBLBOX(W, std::string(kLblB1), 130, 30, 320, 570, 1, {kGrey, kGrey});

    for (Cycle c : kAllCycles) {
        const int k = cycleIndex(c);
        fitted(kBarCaptions[k], 50, 152 + 35 * k, d.captions[k], font("Arial", 10, true),
               t.darkColours[c]);
    }
    // Like the cycle captions, which sit at 152 + 35k just below bars at 150 + 35k, the overall
    // caption at 272 sits 2 pixels below its bar at 270.
    fitted(kBarCaptions[3], 50, 272, d.captions[3], font("Arial", 12, true), kGrey);

    for (const CompatBar& b : d.bars) {
        strip(b.back, b.y, 250, 30, b.light);
        // The fill is added after its back strip and is inset 2 pixels from its top; its width
        // comes from fillWidth, so a 100 rating spans the whole 250 pixels.
        strip(b.fill, b.y + 2, b.fillWidth, 26, b.dark);
        Label l = transparent(fixedLabel(b.label, 300, b.y + 5, 250, 26, b.text),
                              font("Arial", 12, true))
                      .inColour(kWhite)
                      .centred();
        l.spokenName = b.spoken;
        platform::addLabel(W, l);
    }

    fitted(kLblHint, 50, 325, t.CHINT, font("Arial", 9));

    // The border is sized from the Height and Width read back from the window, not from the 600 x
    // 350 that was requested.
    const int height = platform::getInt(W, "Height");
    const int width = platform::getInt(W, "Width");
    LBLBOX(W, std::string(kLblW), 0, 0, height - 1, width - 1, 1, {ACLR[2], ACLR[2]});

    platform::addHotKey(W, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(W); });
    // r is captured by reference, so the request must outlive every run of this hot key.
    platform::addHotKey(W, kSaveKey, platform::kModAlt, [&r] {
        FORM2FILE(SavedView::Compatibility, W, kLblHint, imageSaveInputs(r));
    });

    platform::execModal(W);
}

} // namespace qvkt
