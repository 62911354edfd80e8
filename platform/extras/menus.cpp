#include "platform/extras/menus.h"
#include "platform/qt/qcolour.h"

#include "platform/gui/gui.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <array>

namespace platform {

namespace {

// The table the platform starts with: light menus, dark text, blue
// selection.
std::vector<Colour>& table() {
    static std::vector<Colour> t = {
        rgb(240, 240, 240), rgb(240, 240, 240), rgb(0, 0, 0),       rgb(255, 255, 255),
        rgb(164, 164, 164), rgb(10, 36, 106),   rgb(10, 36, 106),   rgb(0, 0, 0),
        rgb(255, 255, 255), rgb(164, 164, 164), rgb(255, 255, 255), rgb(255, 255, 255),
        rgb(10, 36, 106),   rgb(10, 36, 106),   rgb(255, 255, 255), rgb(255, 255, 255),
        rgb(220, 220, 220), rgb(220, 220, 220), rgb(168, 169, 163), rgb(255, 255, 255),
        rgb(10, 36, 106),   rgb(10, 36, 106),   rgb(10, 36, 106),   rgb(10, 36, 106),
        rgb(0, 0, 0),       rgb(255, 255, 255), rgb(0, 0, 0),       rgb(164, 164, 164)};
    return t;
}

PopupHook& popupHook() {
    static PopupHook hook;
    return hook;
}

QString css(Colour c) { return toQColor(c).name(); }

// The table's colours reach the menus through a style sheet of each menu
// and menu bar of its own, never through the application's: that one stays
// the caller's, and every other widget keeps its look. A widget's sheet is
// the theme's rules followed by its own (a bar background, a sheet the
// caller gave it), which win where both speak.
const char* const kThemePart = "qvkt_menuTheme";  // the theme's part of the widget's sheet

// The theme's rules; empty until the table is first set.
QString& themeSheet() {
    static QString sheet;
    return sheet;
}

bool isMenu(const QObject* o) {
    return qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o);
}

QString ownPart(const QWidget* w) {
    const QString theme = w->property(kThemePart).toString();
    const QString sheet = w->styleSheet();
    return sheet.startsWith(theme) ? sheet.mid(theme.size()) : sheet;
}

void setSheet(QWidget* w, const QString& own) {
    w->setProperty(kThemePart, themeSheet());
    const QString sheet = themeSheet() + own;
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// Themes every menu and bar as it is polished, before it first shows.
class MenuTheme : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish && isMenu(o)) {
            auto* w = static_cast<QWidget*>(o);
            setSheet(w, ownPart(w));
        }
        return false;
    }
};

// A horizontal gradient from one entry to the next, plain when both agree.
QString fill(const std::vector<Colour>& t, int first) {
    const Colour a = t[first - 1], b = t[first];
    if (a == b) return css(a);
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)")
        .arg(css(a), css(b));
}

// Every menu that the actions open, and the menus under those; a popup is
// a window of its own, so a style sheet does not reach it through its bar.
void styleSubmenus(const QList<QAction*>& actions, const QString& sheet) {
    for (QAction* a : actions) {
        if (QMenu* m = a->menu()) {
            setSheet(m, sheet);
            styleSubmenus(m->actions(), sheet);
        }
    }
}

} // namespace

std::vector<Colour> getMenuColours() { return table(); }

QString menuStyleSheet(const std::vector<Colour>& t) {
    if (t.size() < kMenuColourCount) return {};
    auto e = [&](int n) { return css(t[n - 1]); };
    QString s;
    s += QStringLiteral("QMenuBar { background: %1; color: %2; }\n").arg(fill(t, 1), e(3));
    s += QStringLiteral("QMenuBar::item:selected { background: %1; color: %2;"
                        " border-top: 1px solid %3; border-left: 1px solid %3;"
                        " border-right: 1px solid %4; border-bottom: 1px solid %4; }\n")
             .arg(fill(t, 6), e(4), e(22), e(24));
    s += QStringLiteral("QMenuBar::item:disabled { color: %1; }\n").arg(e(5));
    s += QStringLiteral("QMenu { background: %1; color: %2; }\n").arg(fill(t, 11), e(8));
    s += QStringLiteral("QMenu::item:selected { background: %1; color: %2;"
                        " border: 1px solid %3; }\n")
             .arg(fill(t, 13), e(9), e(21));
    s += QStringLiteral("QMenu::item:disabled { background: %1; color: %2; }\n")
             .arg(fill(t, 15), e(10));
    s += QStringLiteral("QMenu::icon { background: %1; }\n").arg(fill(t, 17));
    s += QStringLiteral("QMenu::separator { height: 2px; background: %1;"
                        " border-top: 1px solid %2; border-bottom: 1px solid %3; }\n")
             .arg(fill(t, 11), e(19), e(20));
    s += QStringLiteral("QMenu::indicator { background: %1; border: 1px solid %2; }\n")
             .arg(e(26), e(27));
    return s;
}

void setMenuColours(const std::vector<Colour>& t) {
    if (t.size() < kMenuColourCount) return;
    table().assign(t.begin(), t.begin() + kMenuColourCount);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    themeSheet() = menuStyleSheet(table());
    static QPointer<MenuTheme> filter;
    if (!filter) {
        filter = new MenuTheme(app);
        app->installEventFilter(filter);
    }
    for (QWidget* w : QApplication::allWidgets())
        if (isMenu(w)) setSheet(w, ownPart(w));
}

void setPopupHook(PopupHook hook) { popupHook() = std::move(hook); }

void trackPopupMenu(std::string_view window, QMenu* menu, QPoint screenPoint) {
    QWidget* w = windowWidget(window);  // an undefined window is the toolkit's error
    if (!menu) return;
    w->raise();
    w->activateWindow();
    if (popupHook()) {
        popupHook()(menu, screenPoint);
        return;
    }
    menu->exec(screenPoint);
}

void setMenuBarBackground(std::string_view window, Colour colour, bool submenus) {
    QWidget* w = windowWidget(window);
    for (QMenuBar* bar : w->findChildren<QMenuBar*>()) {
        setSheet(bar, QStringLiteral("QMenuBar { background: %1; }").arg(css(colour)));
        if (submenus)
            styleSubmenus(bar->actions(),
                          QStringLiteral("QMenu { background: %1; }").arg(css(colour)));
        bar->update();
    }
}

void setWindowCrossCursor(std::string_view window) {
    windowWidget(window)->setCursor(Qt::CrossCursor);
}

} // namespace platform
