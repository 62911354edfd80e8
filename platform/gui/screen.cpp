/*
 * Measures the primary screen through Qt, asking for it on each call; with no primary screen the
 * sizes are 0 and the work area an empty rectangle.
 */
#include "platform/gui/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

QScreen* primary() { return QGuiApplication::primaryScreen(); }

} // namespace

int screenWidth() { return primary() ? primary()->geometry().width() : 0; }
int screenHeight() { return primary() ? primary()->geometry().height() : 0; }
QRect workArea() { return primary() ? primary()->availableGeometry() : QRect(); }
int workAreaHeight() { return workArea().height(); }

} // namespace platform
