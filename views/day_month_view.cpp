#include "views/day_month_view.h"

#include "chart/chart_settings.h"
#include "chart/graph.h"
#include "export/image_save.h"
#include "persons/persons.h"
#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "views/day_month_data.h"
#include "views/label_frame.h"

namespace qvkt {
namespace {

using platform::cp1251;

const char* const W = kFormBio;

platform::LabelSpec label(const std::string& name, int x, int y, const std::string& text,
                          const platform::FontSpec& font) {
    platform::LabelSpec l;
    l.name = name;
    l.x = x;
    l.y = y;
    l.text = text;
    l.font = font;
    l.fitted = true;
    l.wordWrap = false;
    l.transparent = true;
    return l;
}

platform::LabelSpec fixedLabel(const std::string& name, int x, int y, int width, int height,
                               const std::string& text, const platform::FontSpec& font) {
    platform::LabelSpec l = label(name, x, y, text, font);
    l.fitted = false;
    l.wordWrap = true;
    l.width = width;
    l.height = height;
    return l;
}

platform::FontSpec font(const char* face, int size, bool bold = false, bool underline = false) {
    return platform::FontSpec{face, size, bold, false, underline};
}

} // namespace

ImageSaveInputs imageSaveInputs(const ViewRequest& r) {
    ImageSaveInputs in;
    in.CNAME1 = r.CNAME1;
    in.CNAME2 = r.CNAME2;
    in.BDATE1 = r.BDATE1;
    in.BDATE2 = r.BDATE2;
    in.PATHBIO = r.texts.PATHBIO;
    in.CHINT = r.texts.CHINT;
    in.CNAMEAPP = r.texts.CNAMEAPP;
    in.AMIMETYPE = r.texts.AMIMETYPE;
    in.AMIMEITEM = r.texts.AMIMEITEM;
    in.mimeIndex = r.mimeIndex;
    in.tell = r.tell;
    return in;
}

void BIO(int mode, const ViewRequest& r) {
    if (!VALIDNAME12(r.CNAME1, r.CNAME2, r.BDATE1, r.BDATE2, r.DATEBIO, r.tell)) return;
    const ViewTexts& t = r.texts;

    platform::WindowSpec w;
    w.name = W;
    w.kind = platform::WindowKind::Modal;
    w.x = r.mainX - 50;
    w.y = r.mainY - 50;
    w.width = 800;
    w.height = 1;  // DRAWBIO gives the final height
    w.title = t.CNAMEAPP;
    w.background = ACLR[0];  // the light grey
    w.onInit = [mode, &r] { DRAWBIO(W, mode, r); };
    platform::defineWindow(w);

    platform::addLabel(W, label("LblTop1", 10, 4, t.CNAMEAPP + dayMonthTitle(mode, r.DATEBIO, t.AMS),
                                font("Times", 12, true, true)));
    platform::addLabel(W, fixedLabel("lbl1", 20, 445, 70, 40, cp1251("Периоды биоритмов"),
                                     font("Arial", 10)));
    const std::array<std::string, 3> periods = periodCaptions(r.periods);
    const platform::Colour periodColours[3] = {t.CLRPSY1, t.CLRINT1, t.CLRPHY1};
    for (int k = 0; k < 3; ++k) {
        platform::LabelSpec p = fixedLabel("lbl" + std::to_string(k + 2), 100, 445 + 15 * k, 300,
                                           15, periods[k], font("Courier", 9));
        p.textColour = periodColours[k];
        platform::addLabel(W, p);
    }
    const std::array<std::string, 2> starts = nameCaptionStarts(mode);
    const bool month = mode == kMonthMode;
    platform::addLabel(W, label("lblName1", month ? 380 : 170, month ? 440 : 35, starts[0],
                                font("Times", 10, true)));
    platform::addLabel(W, label("lblName2", month ? 380 : 500, month ? 460 : 35, starts[1],
                                font("Times", 10, true)));
    platform::addLabel(W, label("lblHint", 600, 475, t.CHINT, font("Arial", 9)));

    LBLBOX(W, "lblW", 0, 0, 499, 799, 1, {ACLR[2], ACLR[2]});

    platform::addHotKey(W, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(W); });
    platform::addHotKey(W, 'S', platform::kModAlt,
                        [mode, &r] { FORM2FILE(mode == kMonthMode ? 0 : 1, imageSaveInputs(r)); });

    platform::execModal(W);
}

void DRAWBIO(const std::string& window, int mode, const ViewRequest& r) {
    NPENBIO = 3;
    NPERPSY = r.periods[0];
    NPERINT = r.periods[1];
    NPERPHY = r.periods[2];

    DayMonthDrawing d = dayMonthDrawing(mode, r);
    d.graph.window = window;
    platform::setProperty(window, "lblName1", "Text", d.nameCaptions[0]);
    platform::setProperty(window, "lblName2", "Text", d.nameCaptions[1]);
    for (const ValueLabel& v : d.valueLabels) {
        platform::LabelSpec l = label(v.name, v.x, kValueLabelY, v.text, font("Arial", 11, true));
        l.textColour = v.colour;
        platform::addLabel(window, l);
    }
    GRAPHSHOW(d.graph);
    platform::setProperty(window, "Height", 500);
}

} // namespace qvkt
