#include "views/year_view.h"

#include "chart/chart_settings.h"
#include "chart/graph.h"
#include "export/html_table.h"
#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen.h"
#include "views/year_data.h"

#include <optional>

namespace qvkt {
namespace {

constexpr const char* kWindow = "FormBioY";
constexpr const char* kSlider = "sldWin";

// The view's state while FormBioY is open: the request it was opened with,
// the screen width read when the button was pressed, and the year's values.
struct YearView {
    const ViewRequest& request;
    int NSCRWIDTH;
    YearData data;
};

platform::FontSpec fontOf(const char* face, int size, bool bold = false, bool underline = false) {
    platform::FontSpec f;
    f.face = face;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

platform::LabelSpec fittedLabel(const char* name, int x, int y, std::string text) {
    platform::LabelSpec l;
    l.name = name;
    l.x = x;
    l.y = y;
    l.text = std::move(text);
    l.fitted = true;
    l.background = ACLR[0];
    return l;
}

void addNameLabel(const char* name, int y, const std::string& person, const Date& birth) {
    platform::LabelSpec l;
    l.name = name;
    l.x = 100;
    l.y = y;
    l.width = 300;
    l.height = 15;
    l.text = nameCaption(person, birth);
    platform::FontSpec bold;
    bold.bold = true;  // in the window's default face and size
    l.font = bold;
    l.background = ACLR[0];
    platform::addLabel(kWindow, l);
}

void addLegendLabel(const char* name, int y, const char* meaning, platform::Colour colour) {
    platform::LabelSpec l = fittedLabel(name, 50, y, platform::cp1251("––– ") + platform::cp1251(meaning));
    l.font = fontOf("Arial", 8, true);
    l.textColour = colour;
    platform::addLabel(kWindow, l);
}

// The controls and hot keys defined with the window.
void defineControls(YearView& view) {
    const ViewRequest& r = view.request;

    platform::LabelSpec title = fittedLabel("LblTit", 400, 4, yearTitle(r.texts.CNAMEAPP, r.DATEBIO));
    title.font = fontOf("Times", 12, true, true);
    title.background.reset();
    title.transparent = true;
    platform::addLabel(kWindow, title);

    if (!r.CNAME1.empty()) addNameLabel("lblName1", 20, r.CNAME1, r.BDATE1);
    if (!r.CNAME2.empty()) addNameLabel("lblName2", 250, r.CNAME2, r.BDATE2);

    addLegendLabel("lblPsy", 480, "Эмоциональный", r.texts.CLRPSY1);
    addLegendLabel("lblInt", 495, "Интеллектуальный", r.texts.CLRINT1);
    addLegendLabel("lblPhy", 510, "Физический", r.texts.CLRPHY1);

    platform::LabelSpec hint = fittedLabel("lblHint", 200, 510, r.texts.CHINT);
    hint.font = fontOf("Arial", 9);
    platform::addLabel(kWindow, hint);

    // On a screen wider than 2990 pixels there is nothing to scroll by: the
    // window stays at x 0 without a slider.
    if (const std::optional<YearSlider> s = yearSlider(view.NSCRWIDTH)) {
        platform::SliderSpec slider;
        slider.name = kSlider;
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
            const int v = platform::getInt(kWindow, kSlider, "Value");
            const YearScroll at = yearScroll(view.NSCRWIDTH, v);
            platform::setProperty(kWindow, "Col", at.windowX);
            platform::setProperty(kWindow, kSlider, "Col", at.sliderX);
        };
        platform::addSlider(kWindow, slider);
        platform::setProperty(kWindow, kSlider, "AccessibleName", platform::cp1251("Прокрутка года"));
    }

    platform::addHotKey(kWindow, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(kWindow); });
    platform::addHotKey(kWindow, 83, platform::kModAlt, [&view] {
        const ViewRequest& req = view.request;
        YearTableInputs in;
        in.CNAME1 = req.CNAME1;
        in.CNAME2 = req.CNAME2;
        in.BDATE1 = req.BDATE1;
        in.BDATE2 = req.BDATE2;
        in.DATEBIO = req.DATEBIO;
        in.AYEAR = view.data.AYEAR;
        in.APSY1 = view.data.APSY1;
        in.AINT1 = view.data.AINT1;
        in.APHY1 = view.data.APHY1;
        in.APSY2 = view.data.APSY2;
        in.AINT2 = view.data.AINT2;
        in.APHY2 = view.data.APHY2;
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
    const std::array<platform::Colour, 3> dark = {t.CLRPSY1, t.CLRINT1, t.CLRPHY1};
    NPENBIO = 2;
    PREFLBL = "1";
    GRAPHSHOW(yearChartArgs(1, view.data, dark));
    PREFLBL = "2";
    GRAPHSHOW(yearChartArgs(2, view.data, dark));
    const std::array<int, 12> columns = monthLabelColumns();
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "Lblm_" + std::to_string(n);
        platform::addLabel(kWindow, fittedLabel(name.c_str(), columns[n - 1], 460, t.AMS[n - 1]));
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
    NPERPSY = request.periods[0];
    NPERINT = request.periods[1];
    NPERPHY = request.periods[2];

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
    if (platform::controlExists(kWindow, kSlider)) platform::setFocus(kWindow, kSlider);
    platform::execModal(kWindow);
}

} // namespace qvkt
