#include "platform/gui/internal/window.h"
#include "platform/qt/qcolour.h"

#include "platform/gui/internal/accessible.h"
#include "platform/gui/control.h"
#include "platform/base/page_map.h"
#include "platform/draw/device_raster.h"
#include "platform/draw/draw_item.h"
#include "platform/gui/error_guard.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/gui/internal/hot_keys.h"
#include "platform/qt/qtext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Qt::WindowFlags flagsFor(WindowKind kind, bool captionBar) {
    // Captionless and without border; the main window keeps its task-bar
    // button with a system menu and can be minimised from there.
    if (kind == WindowKind::Main)
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinimizeButtonHint;
    // A modal window with a caption bar: the title only, no system menu and
    // no buttons on the bar.
    if (captionBar) return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    return Qt::Dialog | Qt::FramelessWindowHint;
}

FontSpec windowFont(const std::optional<FontSpec>& own) {
    // The platform's default font, as defaultFont() makes it.
    const FontSpec platformDefault{"Arial", 8};
    return resolveFont(platformDefault, own);
}

const PropertyTable<Window>& windowProperties() {
    static const PropertyTable<Window> table = {
        {"Name", [](Window& w) { return Value(w.name()); }, nullptr},
        {"Title", [](Window& w) { return Value(fromQt(w.windowTitle())); },
         [](Window& w, const Value& v) { w.setWindowTitle(toQt(stringValue(v, "Title"))); }},
        {"Row", [](Window& w) { return Value(w.pos().y()); },
         [](Window& w, const Value& v) { w.move(w.pos().x(), intValue(v, "Row")); }},
        {"Col", [](Window& w) { return Value(w.pos().x()); },
         [](Window& w, const Value& v) { w.move(intValue(v, "Col"), w.pos().y()); }},
        {"Width", [](Window& w) { return Value(w.width()); },
         [](Window& w, const Value& v) { w.setFixedSize(intValue(v, "Width"), w.height()); }},
        {"Height", [](Window& w) { return Value(w.height()); },
         [](Window& w, const Value& v) { w.setFixedSize(w.width(), intValue(v, "Height")); }},
        {"OuterHeight", [](Window& w) { return Value(w.outerHeight()); },
         [](Window& w, const Value& v) { w.setOuterHeight(intValue(v, "OuterHeight")); }},
        {"BackColor", [](Window& w) { return Value(w.background()); },
         [](Window& w, const Value& v) { w.setBackground(colourValue(v, "BackColor")); }},
        {"Visible", [](Window& w) { return Value(w.isVisible()); }, nullptr},
        {"AccessibleName", [](Window& w) { return Value(fromQt(w.accessibleName())); },
         [](Window& w, const Value& v) { w.setAccessibleName(toQt(stringValue(v, "AccessibleName"))); }},
    };
    return table;
}

} // namespace

Window::Window(const WindowSpec& spec)
    : QWidget(nullptr, flagsFor(spec.kind, spec.captionBar)),
      name_(spec.name),
      key_(foldName(spec.name)),
      kind_(spec.kind),
      font_(windowFont(spec.font)),
      background_(spec.background.value_or(kButtonFace)),
      onInit_(spec.onInit),
      onRelease_(spec.onRelease) {
    installHotKeyFilter();
    installAccessibleFactory();
    // The window paints every pixel itself: background, then drawings.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(toQt(spec.title));
    if (!spec.icon.empty()) {
        const QImage icon = loadPicture(spec.icon);
        if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    setFont(toQFont(font_));
    keepLookWhenDisabled();
    // Moved explicitly, the window is placed where the program says, also
    // partly off the screen; nothing centres or clamps it.
    move(spec.x, spec.y);
    setFixedSize(spec.width, spec.height);
}

// A window is disabled while a modal window of the program is open; its
// controls then take no input but keep their look, as the program's windows
// do, instead of Qt's greyed-out one. The controls inherit this palette and
// colour it further for all groups at once.
void Window::keepLookWhenDisabled() {
    QPalette p = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
    }
    setPalette(p);
}

Window::~Window() {
    if (!released_) unregisterWindow(this);
    if (modal_ && modal_->loop) modal_->loop->exit(0);
}

void Window::setBackground(Colour colour) {
    background_ = colour;
    update();
}

void Window::setOuterHeight(int height) {
    outerHeight_ = height;
    fitOuterHeight();
}

void Window::fitOuterHeight() {
    if (!outerHeight_) return;
    const int client = *outerHeight_ - (frameGeometry().height() - QWidget::height());
    if (client != QWidget::height()) setFixedSize(width(), client);
}

// The window manager places its frame around the window: the client area
// moves, and the frame's height is known from then on.
void Window::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterHeight();
}

// Every window has a fixed size: a full screen or a maximised state that a
// window manager or a task bar grants it anyway is given back at once, and
// the window keeps its size and place.
void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    constexpr Qt::WindowStates kSized = Qt::WindowFullScreen | Qt::WindowMaximized;
    if (event->type() == QEvent::WindowStateChange && (windowState() & kSized))
        setWindowState(windowState() & ~kSized);
}

void Window::addControl(Control* control) {
    controls_.push_back(control);
    byKey_.emplace(control->key(), control);
}

Control* Window::findControl(std::string_view name) const {
    const auto it = byKey_.find(foldName(name));
    return it == byKey_.end() ? nullptr : it->second;
}

Control& Window::control(std::string_view name, std::string_view operation) const {
    if (Control* c = findControl(name)) return *c;
    raiseGuiError(kErrControlUndefined,
                  "Control " + std::string(name) + " of window " + name_ + " is not defined",
                  operation);
}

void Window::removeControl(Control* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (const auto it = byKey_.find(control->key()); it != byKey_.end() && it->second == control)
        byKey_.erase(it);
}

Control* Window::controlOf(QWidget* w) const {
    if (!w) return nullptr;
    for (Control* c : controls_)
        if (c->widget() == w || c->widget()->isAncestorOf(w)) return c;
    return nullptr;
}

void Window::giveFocus(QWidget* w) {
    if (isVisible()) w->setFocus(Qt::OtherFocusReason);
    else pendingFocus_ = w;
}

void Window::addDrawing(DrawOp op) {
    drawings_.add(std::move(op));
    update();
}

void Window::addHotKey(int key, unsigned modifiers, Handler handler) {
    for (HotKey& h : hotKeys_)
        if (h.key == key && h.modifiers == modifiers) {
            h.handler = std::move(handler);
            return;
        }
    hotKeys_.push_back({key, modifiers, std::move(handler)});
}

bool Window::runHotKey(int key, unsigned modifiers) {
    for (const HotKey& h : hotKeys_)
        if (h.key == key && h.modifiers == modifiers) {
            const Handler handler = h.handler;  // the handler may replace the table
            guardedRun(handler, "hot key");
            return true;
        }
    return false;
}

void Window::guardedRun(const Handler& h, const char* event) {
    if (h) guarded(h, std::string(event) + " of " + name_);
}

void Window::showAndInit() {
    if (!isVisible()) {
        show();
        raise();
        activateWindow();
        // The focus: where the program put it before the show, else the
        // first Tab stop in creation order.
        QWidget* focus = pendingFocus_.data();
        pendingFocus_ = nullptr;
        if (!focus)
            for (Control* c : controls_)
                if (c->tabStop() && c->enabledFlag() && c->shown()) {
                    focus = c->widget();
                    break;
                }
        if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (!initDone_) {
        initDone_ = true;
        guardedRun(onInit_, "init");
    }
}

ModalResult Window::exec() {
    if (kind_ != WindowKind::Modal)
        raiseGuiError(kErrNotModal, "Window " + name_ + " is not modal", "exec");
    if (modal_ || released_)
        raiseGuiError(kErrModalActive, "Window " + name_ + " is already active", "exec");
    ModalState state;
    modal_ = &state;

    // Where the focus is now, to give it back when the loop ends.
    previousWindow_ = QApplication::activeWindow();
    previousFocus_ = QApplication::focusWidget();
    if (!previousWindow_)
        for (auto it = allWindows().rbegin(); it != allWindows().rend(); ++it)
            if (*it != this && (*it)->isVisible() && (*it)->isEnabled()) {
                previousWindow_ = *it;
                break;
            }
    if (!previousFocus_ && previousWindow_) previousFocus_ = previousWindow_->focusWidget();

    for (Window* w : allWindows())
        if (w != this && w->isEnabled()) {
            disabled_.emplace_back(w);
            w->setEnabled(false);
        }
    // The window manager learns that the window is modal (Qt marks it so)
    // and whose it is: a click on a disabled window then leaves the
    // keyboard with this one instead of activating the disabled one.
    setWindowModality(Qt::ApplicationModal);
    if (previousWindow_ && previousWindow_->windowHandle()) {
        winId();  // creates the native window, to tell the window manager whose box it is
        if (windowHandle()) windowHandle()->setTransientParent(previousWindow_->windowHandle());
    }

    QPointer<Window> self(this);
    showAndInit();
    if (!state.finished) {
        QEventLoop loop;
        state.loop = &loop;
        loop.exec();
        state.loop = nullptr;
    }
    const ModalResult result = state.result;
    if (self) {
        // The loop ended without a release (Qt was told to quit): release now.
        if (!self->released_) self->finish(true);
        self->modal_ = nullptr;
        delete self.data();
    }
    return result;
}

void Window::done(ModalCode code) {
    if (modal_) modal_->result = {true, code};
    release();
}

void Window::release() {
    if (released_ || releasing_) return;
    if (kind_ == WindowKind::Main) {
        endRun(true);
        return;
    }
    releasing_ = true;
    runReleaseHandler();
    releasing_ = false;
    if (!released_) finish(true);
}

void Window::runReleaseHandler() {
    Handler h = std::move(onRelease_);  // runs once
    onRelease_ = nullptr;
    guardedRun(h, "release");
}

void Window::finish(bool restoreFocus) {
    if (released_) return;
    released_ = true;
    unregisterWindow(this);
    for (const auto& w : disabled_)
        if (w) w->setEnabled(true);
    disabled_.clear();
    hide();
    if (restoreFocus) {
        if (previousWindow_ && previousWindow_->isVisible()) previousWindow_->activateWindow();
        if (previousFocus_ && previousFocus_->window()->isVisible())
            previousFocus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (modal_) {
        modal_->finished = true;
        if (modal_->loop) modal_->loop->exit(0);
    } else {
        deleteLater();
    }
}

Value Window::property(std::string_view name) {
    const Property<Window>* p = findProperty(windowProperties(), name);
    if (!p)
        raiseGuiError(kErrPropertyUnknown,
                      "Window " + name_ + " has no property " + std::string(name), "property");
    return p->get(*this);
}

void Window::setProperty(std::string_view name, const Value& value) {
    const Property<Window>* p = findProperty(windowProperties(), name);
    if (!p)
        raiseGuiError(kErrPropertyUnknown,
                      "Window " + name_ + " has no property " + std::string(name), "property");
    if (!p->set)
        raiseGuiError(kErrPropertyReadOnly, "Property " + std::string(name) + " is read only",
                      "property");
    p->set(*this, value);
}

namespace {

// A fresh paint surface (the window's backing store, new whenever the
// window grows) would take a page fault per page at its first paint: the
// year window's 6 MB cost about 20 ms that way on a virtual machine. Its
// pages are mapped in one call before the first paint instead.
void mapSurfaceAtOnce(QPainter& painter, const void*& mapped) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    if (!image->constBits() || image->constBits() == mapped) return;
    mapped = image->constBits();
    // constBits: bits() could copy the image; the call changes no byte.
    mapPagesNow(const_cast<uchar*>(image->constBits()),
                static_cast<std::size_t>(image->sizeInBytes()));
}

// The image the painter draws on, where the window's pixel (x, y) is the
// image's (x, y) + `offset` and each pixel takes 32 bits, so that the
// drawings can be replayed straight onto it; null otherwise (a scaled
// screen, a pixmap, another pixel format).
QImage* imageInPlace(QPainter& painter, QPoint& offset) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return image;
}

} // namespace

// The drawings are replayed at every repaint, over the background, onto the
// rectangles of the region to repaint only. On a window's own paint surface
// (or an image a capture renders into) they are replayed in place: a view
// of each rectangle's pixels is filled and drawn on, with no image between.
// Elsewhere they are replayed a band of rows at a time into one small image
// that all windows share, and the painter copies each band, clipped to the
// region: a full-size image of its own would cost a big window's first
// paint as much again as the surface it is painted on, that memory being
// fresh from the system. On a scaled screen the bands have the device's
// pixels, rasterised at its resolution (device_raster.h), each blitted one
// to one onto the device pixels of the logical area it covers.
void Window::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) return;
    const QRect area = event->rect() & rect();
    if (area.isEmpty()) return;
    QPainter painter(this);
    mapSurfaceAtOnce(painter, mappedSurface_);
    const QColor fill = toQColor(background_);
    QPoint offset;
    if (QImage* image = imageInPlace(painter, offset)) {
        // The painter's engine made the image its own when it began on it,
        // so its pixels are not shared: constBits spares a needless check.
        auto* const bits = const_cast<uchar*>(image->constBits());
        const qsizetype stride = image->bytesPerLine();
        guarded(
            [&] {
                for (const QRect& r : event->region() & rect()) {
                    const QRect at = r.translated(offset) & image->rect();
                    if (at.isEmpty()) continue;
                    QImage view(bits + at.top() * stride + at.left() * 4, at.width(),
                                at.height(), stride, image->format());
                    view.fill(fill);
                    drawings_.replay(view, -at.topLeft() + offset);
                }
            },
            "repaint of " + name_);
        return;
    }
    // Device pixels per logical one: the screen's scale, or 1 for a capture.
    const qreal scale = painter.deviceTransform().m11();
    const QRect device = scale == 1 ? area : deviceRect(area, scale);
    constexpr int kBandRows = 32;
    static QImage band;  // reused by every window's repaints
    if (band.width() < device.width() || band.height() < kBandRows)
        band = QImage(std::max(band.width(), device.width()), kBandRows, QImage::Format_RGB32);
    // The band's first columns, as wide as the area.
    QImage view(band.bits(), device.width(), kBandRows, band.bytesPerLine(), QImage::Format_RGB32);
    guarded(
        [&] {
            for (int top = device.top(); top <= device.bottom(); top += kBandRows) {
                view.fill(fill);
                const int rows = std::min(kBandRows, device.bottom() + 1 - top);
                if (scale == 1) {
                    drawings_.replay(view, QPoint(-area.left(), -top));
                    painter.drawImage(QPoint(area.left(), top), view, QRect(0, 0, area.width(), rows));
                } else {
                    replayScaled(drawings_, view, QPoint(-device.left(), -top), scale);
                    painter.drawImage(QRectF(device.left() / scale, top / scale,
                                             device.width() / scale, rows / scale),
                                      view, QRectF(0, 0, device.width(), rows));
                }
            }
        },
        "repaint of " + name_);
}

void Window::closeEvent(QCloseEvent* event) {
    // The platform's close command (Alt+F4, the task-bar menu) is a release.
    event->ignore();
    guarded([this] { release(); }, "close of " + name_);
}

bool Window::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab walk the Tab stops in creation order, round the end.
    const int n = static_cast<int>(controls_.size());
    if (n == 0) return false;
    Control* current = controlOf(focusWidget());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (controls_[i] == current) at = i;
    for (int step = 1; step <= n; ++step) {
        int i = next ? at + step : at - step;
        if (at < 0) i = next ? step - 1 : n - step;
        i = ((i % n) + n) % n;
        Control* c = controls_[i];
        if (c->tabStop() && c->enabledFlag() && c->shown()) {
            c->widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

} // namespace platform
