#include "views/year_view.h"

#include "chart/chart_settings.h"
#include "ui/greys.h"
#include "chart/graph.h"
#include "export/html_table.h"
#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen.h"
#include "ui/labels.h"
#include "views/view_names.h"
#include "views/year_data.h"

#include <optional>

namespace qvkt {
namespace {

using namespace year_names;

// The view's state while FormBioY is open: the request it was opened with,
// the screen width read when the button was pressed, and the year's values.
struct YearView {
    const ViewRequest& request;
    int NSCRWIDTH;
    YearData data;
};

// The window's labels stand on its grey.
Label onGrey(Label l) { return l.onBackground(ACLR[0]); }

void addNameLabel(std::string_view name, int y, const std::string& person, const Date& birth) {
    Label l = onGrey(fixedLabel(name, 100, y, 300, 15, nameCaption(person, birth)))
                  .inFont(boldWindowFont());
    platform::addLabel(kWindow, l);
}

void addLegendLabel(std::string_view name, int y, std::string_view meaning,
                    platform::Colour colour) {
    Label l = onGrey(fittedLabel(name, 50, y, platform::cp1251("––– ") + platform::cp1251(meaning)))
                  .inFont(font("Arial", 8, true))
                  .inColour(colour);
    l.spokenName = platform::cp1251(meaning);  // the words, not the line drawn before them
    platform::addLabel(kWindow, l);
}

// The controls and hot keys defined with the window.
void defineControls(YearView& view) {
    const ViewRequest& r = view.request;

    platform::addLabel(kWindow, transparent(fittedLabel(kLblTit, 400, 4,
                                                        yearTitle(r.texts.CNAMEAPP, r.DATEBIO)),
                                            font("Times", 12, true, true)));

    if (!r.CNAME1.empty()) addNameLabel(kLblName1, 20, r.CNAME1, r.BDATE1);
    if (!r.CNAME2.empty()) addNameLabel(kLblName2, 250, r.CNAME2, r.BDATE2);

    for (Cycle c : kAllCycles)
        addLegendLabel(kLegendLabels[c], 480 + 15 * cycleIndex(c),
                       kCycleTable[c].name, r.texts.darkColours[c]);

    Label hint = onGrey(fittedLabel(kLblHint, 200, 510, r.texts.CHINT)).inFont(font("Arial", 9));
    platform::addLabel(kWindow, hint);

    // On a screen wider than 2990 pixels there is nothing to scroll by: the
    // window stays at x 0 without a slider.
    if (const std::optional<YearSlider> s = yearSlider(view.NSCRWIDTH)) {
        platform::SliderSpec slider;
        slider.name = kSldWin;
        slider.x = s->x;
        slider.y = s->y;
        slider.width = s->width;
        slider.height = s->height;
        slider.rangeMin = s->rangeMin;
        slider.rangeMax = s->rangeMax;
        slider.value = 1;
        slider.background = ACLR[0];
        // MOVEBIOY: the window moves 10 pixels left per step while the
        // slider keeps its screen x.
        slider.onEndMove = [&view] {
            const int v = platform::getInt(kWindow, kSldWin, "Value");
            const YearScroll at = yearScroll(view.NSCRWIDTH, v);
            platform::setProperty(kWindow, "Col", at.windowX);
            platform::setProperty(kWindow, kSldWin, "Col", at.sliderX);
        };
        platform::addSlider(kWindow, slider);
        platform::setProperty(kWindow, kSldWin, "AccessibleName", platform::cp1251("Прокрутка года"));
    }

    platform::addHotKey(kWindow, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(kWindow); });
    platform::addHotKey(kWindow, kSaveKey, platform::kModAlt, [&view] {
        const ViewRequest& req = view.request;
        YearTableInputs in;
        in.CNAME1 = req.CNAME1;
        in.CNAME2 = req.CNAME2;
        in.BDATE1 = req.BDATE1;
        in.BDATE2 = req.BDATE2;
        in.DATEBIO = req.DATEBIO;
        in.AYEAR = view.data.AYEAR;
        in.series = view.data.series;
        in.periods = req.periods;
        in.PATHBIO = req.texts.PATHBIO;
        in.CNAMEAPP = req.texts.CNAMEAPP;
        in.CVER = req.texts.CVER;
        in.today = today();
        in.tell = req.tell;
        BIOY2HTML(in);
    });
}

// DRAWBIOY: both charts, the month names, then the final height and y.
void drawYear(const YearView& view) {
    const ViewTexts& t = view.request.texts;
    // The program keeps the last prefix after the view: a day or month view
    // charts with it.
    for (YearChart chart : {YearChart::Upper, YearChart::Lower}) {
        const GraphArgs args = yearChartArgs(chart, view.data, t.darkColours);
        PREFLBL = args.labelPrefix;
        GRAPHSHOW(args);
    }
    const std::array<int, 12> columns = monthLabelColumns();
    for (int n = 1; n <= 12; ++n) {
        const std::string name = std::string(kLblmStem) + std::to_string(n);
        platform::addLabel(kWindow, onGrey(fittedLabel(name, columns[n - 1], 460, t.AMS[n - 1])));
    }
    platform::setProperty(kWindow, "Height", 530);
    platform::setProperty(kWindow, "Row", 50);
}

} // namespace

void BIOY(const ViewRequest& request) { BIOY(request, platform::screenWidth()); }

void BIOY(const ViewRequest& request, int NSCRWIDTH) {
    if (!VALIDNAME12(request.CNAME1, request.CNAME2, request.BDATE1, request.BDATE2,
                     request.DATEBIO, request.tell))
        return;
    // The period fields become the current periods, stored or not.
    currentPeriods() = request.periods;

    YearView view{request, NSCRWIDTH,
                  yearData(request.CNAME1, request.CNAME2, request.BDATE1, request.BDATE2,
                           request.DATEBIO, request.periods)};

    platform::WindowSpec w;
    w.name = kWindow;
    w.kind = platform::WindowKind::Modal;
    // Placed before it is shown, so that the window manager keeps the
    // position, also when the window later moves to a negative x.
    w.x = 0;
    w.y = 0;
    w.width = kYearWindowWidth;
    w.height = 1;
    w.title = request.texts.CNAMEAPP + platform::cp1251(" - Биоритмы на год");
    w.background = ACLR[0];
    w.onInit = [&view] { drawYear(view); };
    platform::defineWindow(w);
    defineControls(view);
    if (platform::controlExists(kWindow, kSldWin)) platform::setFocus(kWindow, kSldWin);
    platform::execModal(kWindow);
}

} // namespace qvkt
