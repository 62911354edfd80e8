#include "app/message_box.h"

#include "app/message_box_layout.h"
#include "app/message_box_names.h"
#include "platform/gui/gui.h"
#include "platform/gui/screen.h"
#include "ui/label_frame.h"
#include "ui/labels.h"

namespace qvkt {
namespace {

using namespace box_names;

constexpr std::string_view kBox = kWindow;

// The program's greys: light (the buttons), medium (the box), dark
// (title bar, separator and frame).
constexpr platform::Colour kLightGrey = platform::rgb(230, 230, 230);
constexpr platform::Colour kMediumGrey = platform::rgb(200, 200, 200);
constexpr platform::Colour kDarkGrey = platform::rgb(140, 140, 140);

constexpr int kF4 = 115;  // the key number of F4

void addBoxButton(std::string_view name, int x, int y, const std::string& caption,
                  platform::Handler onClick) {
    platform::ButtonSpec b;  // flat, hot tracking, a Tab stop, no Cargo
    b.name = name;
    b.x = x;
    b.y = y;
    b.width = 120;
    b.height = 23;
    b.caption = caption;
    b.background = kLightGrey;
    b.onClick = std::move(onClick);
    platform::addButton(kBox, b);
}

} // namespace

MsgResult MSGMY(const std::string& title, const std::string& message, const MsgButtons& buttons,
                MsgStyle style, [[maybe_unused]] bool flag) {
    if (!knownMsgStyle(style)) return MsgResult::OtherEnd;
    const int captions = buttons ? static_cast<int>(buttons->size()) : -1;
    // A message too long for the screen is wrapped and shortened; the
    // caller's text itself (a person's name) is not touched.
    const MsgLayout m =
        msgLayout(message, captions, style, platform::screenWidth(), platform::workAreaHeight());

    platform::WindowSpec w;
    w.name = kBox;
    w.kind = platform::WindowKind::Modal;
    w.width = m.width;
    w.height = 40;  // the height follows once the controls stand
    if (style == MsgStyle::CaptionBar) {
        w.captionBar = true;
        w.title = "   " + title;
    } else {
        w.title = title;  // for the task switcher; a captionless box shows it nowhere
    }
    w.background = kMediumGrey;
    w.font = font("Arial", 10);
    platform::defineWindow(w);
    // A screen reader names the box by its title, shown or not.
    platform::setProperty(kBox, "AccessibleName", title);

    if (m.titleBar) {
        Label t = fixedLabel(kLblTit, 0, 2, m.width, 20, title)
                      .centred()
                      .colours(platform::rgb(255, 255, 255), kDarkGrey);
        t.onClick = [] { MOVEACTIVEWINDOW(); };
        platform::addLabel(kBox, t);

        Label line = fixedLabel(kLine1, 0, 23, m.width, 1, "").onBackground(kDarkGrey);
        platform::addLabel(kBox, line);
    }

    Label text = fixedLabel(kLblMess, 0, m.textTop, m.width, m.textHeight, m.text)
                     .centred()
                     .seeThrough();
    platform::addLabel(kBox, text);

    if (m.buttonCount == 1) {
        addBoxButton(kBut1, m.button1X, m.buttonRow, "Ok", [] { platform::releaseWindow(kBox); });
    } else if (m.buttonCount == 2) {
        addBoxButton(kBut1, m.button1X, m.buttonRow, (*buttons)[0],
                     [] { platform::done(kBox, platform::ModalCode::FirstButton); });
        addBoxButton(kBut2, m.button2X, m.buttonRow, (*buttons)[1],
                     [] { platform::done(kBox, platform::ModalCode::SecondButton); });
    }

    platform::setProperty(kBox, "Height", m.height);

    if (m.frame) {
        const int height = platform::getInt(kBox, "Height");
        const int width = platform::getInt(kBox, "Width");
        LBLBOX(kBox, std::string(kLblW), 0, 0, height - 2, width - 2, 2, {kDarkGrey, kDarkGrey});
    }

    // The close command of a box: Alt+F4 also where no window manager gives
    // it, and Esc. Either leaves the result at OtherEnd, the refusal.
    platform::addHotKey(kBox, platform::kKeyEscape, platform::kModNone,
                        [] { platform::releaseWindow(kBox); });
    platform::addHotKey(kBox, kF4, platform::kModAlt, [] { platform::releaseWindow(kBox); });

    platform::centreWindow(kBox);
    platform::setFocus(kBox, kLblMess);  // no button holds the focus at first
    const platform::ModalCode code =
        platform::execModal(kBox).codeOr(platform::ModalCode::SecondButton);
    return code == platform::ModalCode::FirstButton ? MsgResult::FirstButton : MsgResult::OtherEnd;
}

} // namespace qvkt
