#include "platform/gui/standard_box.h"

#include "platform/qt/qtext.h"

#include <QMessageBox>

namespace platform {
namespace {

BoxHook& hook() {
    static BoxHook h;
    return h;
}

} // namespace

void setStandardBoxHook(BoxHook h) { hook() = std::move(h); }

void standardBox(BoxIcon icon, std::string_view text, std::string_view title, bool /*systemModal*/) {
    if (hook()) {
        hook()(icon, std::string(text), std::string(title));
        return;
    }
    QMessageBox box(icon == BoxIcon::Stop ? QMessageBox::Critical : QMessageBox::Information,
                    toQt(title), toQt(text), QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Without an owner the box blocks every window of the program and stays
    // on top; a system-modal box has nothing stronger on this platform.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace platform
