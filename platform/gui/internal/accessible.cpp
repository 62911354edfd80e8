#include "platform/gui/internal/accessible.h"

#include "platform/gui/control.h"
#include "platform/gui/internal/window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

// Qt asks for each class of the object's, its own first; the toolkit's
// widgets declare no class of their own to Qt, so each is described when
// asked for by its own class (QWidget, QComboBox...) and left to Qt's
// description of it otherwise.
QAccessibleInterface* describe(const QString& className, QObject* object) {
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (auto* control = dynamic_cast<Control*>(object)) return control->makeAccessible();
    if (auto* window = dynamic_cast<Window*>(object))
        return new QAccessibleWidget(
            window, window->kind() == WindowKind::Modal ? QAccessible::Dialog : QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(describe);
}

} // namespace platform
