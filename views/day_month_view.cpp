/*
 * Opens the day or month chart window. BIO checks the two person rows, then defines a modal window
 * 800 pixels wide but only 1 high, adds the title, period, name-caption and hint labels, the
 * outline and the Esc and Alt+S keys, and runs it modally. The window's initialisation handler
 * DRAWBIO then fills in what depends on the chart: the name captions, the day chart's value labels
 * and the chart itself, and only after that the height of 500. imageSaveInputs copies the
 * request's persons, folder, formats and message box for the save key.
 */
#include "views/day_month_view.h"

#include "chart/chart_settings.h"
#include "ui/greys.h"
#include "chart/graph.h"
#include "export/image_save.h"
#include "persons/persons.h"
#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "views/day_month_data.h"
#include "ui/label_frame.h"
#include "ui/labels.h"
#include "views/view_names.h"

namespace qvkt {
namespace {

using namespace day_month_names;
using platform::cp1251;

constexpr std::string_view W = kWindow;

} // namespace

ImageSaveInputs imageSaveInputs(const ViewRequest& r) {
    ImageSaveInputs in;
    in.CNAME1 = r.CNAME1;
    in.CNAME2 = r.CNAME2;
    in.BDATE1 = r.BDATE1;
    in.BDATE2 = r.BDATE2;
    in.PATHBIO = r.texts.PATHBIO;
    in.CNAMEAPP = r.texts.CNAMEAPP;
    in.AMIMETYPE = r.texts.AMIMETYPE;
    in.AMIMEITEM = r.texts.AMIMEITEM;
    in.mimeIndex = r.mimeIndex;
    in.tell = r.tell;
    return in;
}

void BIO(DayMonthMode mode, const ViewRequest& r) {
    // A refusal returns before any window is defined, so nothing is opened and no state changes.
    if (!VALIDNAME12(r.CNAME1, r.CNAME2, r.BDATE1, r.BDATE2, r.DATEBIO, r.tell)) return;
    const ViewTexts& t = r.texts;

    platform::WindowSpec w;
    w.name = W;
    w.kind = platform::WindowKind::Modal;
    w.x = r.mainX - 50;
    w.y = r.mainY - 50;
    w.width = 800;
    w.height = 1;  // DRAWBIO gives the final height
    w.title = t.CNAMEAPP + cp1251(mode == DayMonthMode::Month ? " - Биоритмы на месяц"
                                                              : " - Биоритмы на день");
    w.background = ACLR[0];  // the light grey
    // The handlers capture r by reference, which holds because execModal below returns only once
    // the window is released, while r is still alive.
    w.onInit = [mode, &r] { DRAWBIO(W, mode, r); };
    platform::defineWindow(w);

    platform::addLabel(W, transparent(fittedLabel(kLblTop1, 10, 4,
                                                  t.CNAMEAPP + dayMonthTitle(mode, r.DATEBIO, t.AMS)),
                                      font("Times", 12, true, true)));
    platform::addLabel(W, transparent(fixedLabel(kLbl1, 20, 445, 70, 40, cp1251("Периоды биоритмов")),
                                      font("Arial", 10)));
    const CycleArray<std::string> periods = periodCaptions(r.periods);
    for (Cycle c : kAllCycles) {
        // One row per cycle, 15 pixels apart from y 445, so index 0 sits at 445 and index 2 at
        // 475.
        const int y = 445 + 15 * cycleIndex(c);
        Label p = transparent(fixedLabel(kPeriodLabels[c], 100, y, 300, 15, periods[c]),
                              font("Courier", 9))
                      .inColour(t.darkColours[c]);
        platform::addLabel(W, p);
    }
    const std::array<std::string, 2> starts = nameCaptionStarts(mode);
    const bool month = mode == DayMonthMode::Month;
    // The month chart stacks both captions at x 380 (y 440 and 460); the day chart puts them side
    // by side on row 35, at x 170 and 500.
    platform::addLabel(W, transparent(fittedLabel(kLblName1, month ? 380 : 170, month ? 440 : 35,
                                                  starts[0]),
                                      font("Times", 10, true)));
    platform::addLabel(W, transparent(fittedLabel(kLblName2, month ? 380 : 500, month ? 460 : 35,
                                                  starts[1]),
                                      font("Times", 10, true)));
    platform::addLabel(W, transparent(fittedLabel(kLblHint, 600, 475, t.CHINT), font("Arial", 9)));

    LBLBOX(W, std::string(kLblW), 0, 0, 499, 799, 1, {ACLR[2], ACLR[2]});

    platform::addHotKey(W, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(W); });
    platform::addHotKey(W, kSaveKey, platform::kModAlt, [mode, &r] {
        FORM2FILE(mode == DayMonthMode::Month ? SavedView::Month : SavedView::Day, W, kLblHint,
                  imageSaveInputs(r));
    });

    platform::execModal(W);
}

void DRAWBIO(std::string_view window, DayMonthMode mode, const ViewRequest& r) {
    currentPeriods() = r.periods;

    DayMonthDrawing d = dayMonthDrawing(mode, r);
    // dayMonthDrawing leaves the window and the label prefix for the view to set.
    d.graph.window = window;
    d.graph.labelPrefix = PREFLBL;  // as the last year view left it
    platform::setProperty(window, kLblName1, "Text", d.nameCaptions[0]);
    platform::setProperty(window, kLblName2, "Text", d.nameCaptions[1]);
    for (const ValueLabel& v : d.valueLabels) {
        Label l =
            transparent(fittedLabel(v.name, v.x, kValueLabelY, v.text), font("Arial", 11, true))
                .inColour(v.colour);
        l.spokenName = v.spoken;
        platform::addLabel(window, l);
    }
    GRAPHSHOW(d.graph);
    // The height is set last, so the window stays a 1-pixel strip until the chart and labels are
    // placed.
    platform::setProperty(window, "Height", 500);
}

} // namespace qvkt
