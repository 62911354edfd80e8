#pragma once
// A window of the toolkit: of fixed size and captionless unless a modal
// window asks for the window manager's title bar, with a background colour,
// its controls in creation order (which is also the Tab order), the
// drawings recorded with it, its hot keys, and the init and release
// handlers. Windows are found by name through window_registry.h.
//
// A modal window runs exec(): one nested loop that done(code) or any
// release ends. The window is deleted by exec() once its loop has returned,
// so no handler of it is still running; other windows go with deleteLater.

#include "platform/draw/draw_list.h"
#include "platform/gui/gui_types.h"
#include "platform/gui/properties.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QEventLoop;

namespace platform {

class Control;

class Window : public QWidget {
public:
    explicit Window(const WindowSpec& spec);
    ~Window() override;

    const std::string& name() const { return name_; }
    const std::string& key() const { return key_; }  // the folded name
    WindowKind kind() const { return kind_; }
    const FontSpec& fontSpec() const { return font_; }
    Colour background() const { return background_; }
    void setBackground(Colour colour);

    // The height of the window with its frame (caption bar and border).
    // Setting it gives the client area that height less the frame's, which
    // the window manager makes known only once it has framed the window:
    // until then the client area takes the whole height.
    int outerHeight() const { return frameGeometry().height(); }
    void setOuterHeight(int height);

    // Controls, in creation order.
    void addControl(Control* control);
    Control* findControl(std::string_view name) const;
    Control& control(std::string_view name, std::string_view operation) const;
    void removeControl(Control* control);
    const std::vector<Control*>& controls() const { return controls_; }
    // The control whose widget is `w` or holds it; null when none.
    Control* controlOf(QWidget* w) const;

    // The focus: given now when shown, else when the window is shown.
    void giveFocus(QWidget* w);

    void addDrawing(DrawOp op);
    const DrawList& drawList() const { return drawings_; }

    void addHotKey(int key, unsigned modifiers, Handler handler);
    // Runs the hot key's handler; false when the window has none for it.
    bool runHotKey(int key, unsigned modifiers);

    // Shows and activates the window, gives the focus, and runs the init
    // handler the first time.
    void showAndInit();
    ModalResult exec();
    void done(ModalCode code);
    // Releases this window alone: its release handler, then finish().
    void release();
    void runReleaseHandler();
    // Takes the window out of the registry, hides it, ends its loop and
    // enables the windows its loop disabled; with `restoreFocus` the focus
    // goes back where it was before the loop.
    void finish(bool restoreFocus);
    bool released() const { return released_; }

    Value property(std::string_view name);
    void setProperty(std::string_view name, const Value& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void keepLookWhenDisabled();
    void fitOuterHeight();
    struct HotKey {
        int key;
        unsigned modifiers;
        Handler handler;
    };
    struct ModalState {
        QEventLoop* loop = nullptr;
        bool finished = false;
        ModalResult result;
    };

    void guardedRun(const Handler& h, const char* event);

    std::string name_;
    std::string key_;
    WindowKind kind_;
    FontSpec font_;
    Colour background_;
    Handler onInit_;
    Handler onRelease_;
    std::optional<int> outerHeight_;  // set: the frame's height to keep
    bool initDone_ = false;
    bool released_ = false;
    bool releasing_ = false;

    std::vector<Control*> controls_;  // owned by Qt as child widgets
    std::unordered_map<std::string, Control*> byKey_;  // the controls by folded name
    std::vector<HotKey> hotKeys_;
    DrawList drawings_;  // replayed at every repaint, under the controls
    const void* mappedSurface_ = nullptr;  // the paint surface mapped in whole (window.cpp)

    QPointer<QWidget> pendingFocus_;
    ModalState* modal_ = nullptr;         // set while exec() runs
    std::vector<QPointer<QWidget>> disabled_;  // the windows exec() disabled
    QPointer<QWidget> previousFocus_;
    QPointer<QWidget> previousWindow_;
};

} // namespace platform
