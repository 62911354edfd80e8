/*
 * Turns Qt key presses into the program's key numbers and modifier bits, and routes them to the
 * hot keys of the window they happen in. One filter, installed on the application once, sees each
 * key press before its receiver. It finds the receiving widget's top-level Window and asks it to
 * run a matching hot key; a match consumes the press. A key is numbered from Qt's key code first,
 * else from its physical place, so letter hot keys survive non-Latin layouts.
 */
#include "platform/gui/internal/hot_keys.h"

#include "platform/gui/gui_types.h"
#include "platform/gui/internal/window.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform {
namespace {

class HotKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the press, so the focused control never sees it. A disabled window,
    // as during a modal loop, lets its keys pass on untouched.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget) return false;
        auto* window = dynamic_cast<Window*>(widget->window());
        if (!window || !window->isEnabled()) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const int number = keyNumber(key);
        // A number of 0 has no hot key, so the window's table is not searched.
        return number != 0 && window->runHotKey(number, keyModifiers(key));
    }
};

int qtKeyNumber(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // Qt numbers them as ASCII capitals
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
    // Function keys run on from 112: F1 gives 112, F12 gives 123.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return kKeyBackspace;
    // Shift+Tab arrives as Backtab and shares Tab's number; the Shift shows in the modifiers
    // instead.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// Letters and digits by the key code of their place on the PC keyboard.
int keyAtPlace(unsigned keyCode) {
    static constexpr char kDigits[] = "1234567890";  // key codes 10 .. 19
    static constexpr char kTop[] = "QWERTYUIOP";     // 24 .. 33
    static constexpr char kMiddle[] = "ASDFGHJKL";   // 38 .. 46
    static constexpr char kBottom[] = "ZXCVBNM";     // 52 .. 58
    // The index is the code's offset within its row: key code 25 gives kTop[1], 'W'.
    if (keyCode >= 10 && keyCode <= 19) return kDigits[keyCode - 10];
    if (keyCode >= 24 && keyCode <= 33) return kTop[keyCode - 24];
    if (keyCode >= 38 && keyCode <= 46) return kMiddle[keyCode - 38];
    if (keyCode >= 52 && keyCode <= 58) return kBottom[keyCode - 52];
    return 0;
}

int latinKey(unsigned virtualKey) {
    // Lower-case letters lose 32 to become upper case: 's' (115) gives 'S' (83).
    if (virtualKey >= 'a' && virtualKey <= 'z') return static_cast<int>(virtualKey) - 32;
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return static_cast<int>(virtualKey);
    return 0;
}

} // namespace

int keyNumber(const QKeyEvent& event) {
    return keyNumberOf(event.key(), event.nativeScanCode(), event.nativeVirtualKey());
}

int keyNumberOf(int qtKey, unsigned nativeScanCode, unsigned nativeVirtualKey) {
    // A key Qt already numbers wins over any native code.
    if (const int n = qtKeyNumber(qtKey)) return n;
    // Only a key that types a character of another script (or one Qt has no
    // code for): a key that types Latin punctuation is no letter, wherever
    // it lies, and the function and cursor keys have numbers of their own.
    if ((qtKey > 0 && qtKey <= 0x7F) || qtKey >= Qt::Key_Escape) return 0;
    // The place on the keyboard comes before the virtual key, which is asked only when the scan
    // code lies outside the four rows.
    if (const int n = keyAtPlace(nativeScanCode)) return n;
    return latinKey(nativeVirtualKey);
}

unsigned keyModifiers(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    unsigned out = kModNone;
    if (m & Qt::AltModifier) out |= kModAlt;
    if (m & Qt::ControlModifier) out |= kModControl;
    if (m & Qt::ShiftModifier) out |= kModShift;
    return out;
}

void installHotKeyFilter() {
    static HotKeyFilter* filter = nullptr;
    // Later calls do nothing. Without a QApplication nothing is installed and filter stays null,
    // so a later call still installs it.
    if (filter || !qApp) return;
    // Parented to qApp, the filter is deleted with the application.
    filter = new HotKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace platform
