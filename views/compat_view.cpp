#include "views/compat_view.h"

#include "chart/chart_settings.h"
#include "export/image_save.h"
#include "platform/base/cp1251.h"
#include "platform/gui/gui.h"
#include "values/text.h"
#include "views/compat_data.h"
#include "views/day_month_view.h"
#include "views/label_frame.h"

namespace qvkt {
namespace {

const char* const W = kFormBio;

constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);
constexpr platform::Colour kGrey = platform::rgb(128, 128, 128);

platform::FontSpec font(const char* face, int size, bool bold = false, bool underline = false) {
    return platform::FontSpec{face, size, bold, false, underline};
}

void fitted(const char* name, int x, int y, const std::string& text, const platform::FontSpec& f,
            std::optional<platform::Colour> colour = std::nullopt) {
    platform::LabelSpec l;
    l.name = name;
    l.x = x;
    l.y = y;
    l.text = text;
    l.font = f;
    l.fitted = true;
    l.wordWrap = false;
    l.transparent = true;
    l.textColour = colour;
    platform::addLabel(W, l);
}

void strip(const char* name, int y, int width, int height, platform::Colour colour) {
    platform::LabelSpec l;
    l.name = name;
    l.x = 300;
    l.y = y;
    l.width = width;
    l.height = height;
    l.background = colour;
    platform::addLabel(W, l);
}

} // namespace

void SOVMESTIM(const ViewRequest& r) {
    const ViewTexts& t = r.texts;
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
    w.title = t.CNAMEAPP;
    w.background = kWhite;
    platform::defineWindow(w);

    fitted("LblTop1", 10, 4, d.title, font("Times", 12, true, true));
    fitted("lblName11", 100, 40, d.personLines[0], font("Times", 12, true));
    fitted("lblName12", 100, 60, d.dateLines[0], font("Times", 11));
    fitted("lblName21", 100, 80, d.personLines[1], font("Times", 12, true));
    fitted("lblName22", 100, 100, d.dateLines[1], font("Times", 11));

    LBLBOX(W, "lblB1", 130, 30, 320, 570, 1, {kGrey, kGrey});

    fitted("lbl1", 50, 152, platform::cp1251("Эмоциональная совместимость "),
           font("Arial", 10, true), t.CLRPSY1);
    fitted("lbl2", 50, 187, platform::cp1251("Интеллектуальная совместимость"),
           font("Arial", 10, true), t.CLRINT1);
    fitted("lbl3", 50, 222, platform::cp1251("Физическая совместимость"), font("Arial", 10, true),
           t.CLRPHY1);
    fitted("lbl4", 50, 272, platform::cp1251("Общая совместимость"), font("Arial", 12, true),
           kGrey);

    for (const CompatBar& b : d.bars) {
        strip(b.back, b.y, 250, 30, b.light);
        strip(b.fill, b.y + 2, b.fillWidth, 26, b.dark);
        platform::LabelSpec l;
        l.name = b.label;
        l.x = 300;
        l.y = b.y + 5;
        l.width = 250;
        l.height = 26;
        l.text = b.text;
        l.font = font("Arial", 12, true);
        l.textColour = kWhite;
        l.transparent = true;
        l.align = platform::Align::Centre;
        platform::addLabel(W, l);
    }

    fitted("lblHint", 50, 325, t.CHINT, font("Arial", 9));

    const int height = platform::getInt(W, "Height");
    const int width = platform::getInt(W, "Width");
    LBLBOX(W, "lblW", 0, 0, height - 1, width - 1, 1, {ACLR[2], ACLR[2]});

    platform::addHotKey(W, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(W); });
    platform::addHotKey(W, 'S', platform::kModAlt, [&r] { FORM2FILE(2, imageSaveInputs(r)); });

    platform::execModal(W);
}

} // namespace qvkt
