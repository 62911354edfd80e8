#pragma once
// The window toolkit as the program uses it: windows addressed by name and
// controls by window and control name, matched without regard to case.
// Every operation on a name that is not defined raises the toolkit's
// run-time error (platform::RuntimeError), which ends in the error guard.
//
// Lifecycle of a window:
//   defineWindow (hidden, at its position) -> addLabel / addButton / ...
//   -> runMainWindow (main window: show, activate, message loop)
//      or execModal (modal window: show, disable the others, nested loop)
//   -> releaseWindow. Releasing the main window releases every window and
//   ends the message loop, the program's end of the run.
//
// Properties are read and set by name through one registry (see
// properties.h for the names each kind of control answers to).

#include "platform/draw/bitmap.h"
#include "platform/draw/draw_item.h"
#include "platform/draw/draw_list.h"
#include "platform/gui/gui_types.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace platform {

// ---- Windows -------------------------------------------------------------

void defineWindow(const WindowSpec& spec);
bool windowExists(std::string_view window);
std::vector<std::string> windowNames();  // in definition order
std::string mainWindowName();            // empty when none is defined

// Centres the window: x on the screen's width, y on the height of the work
// area, each (available - size) / 2 cut toward zero. The size is kept.
void centreWindow(std::string_view window);

// Shows and activates a main window without entering the message loop (its
// init handler runs once). The focus goes to the control given setFocus()
// before, else to the first Tab stop.
void showWindow(std::string_view window);

// Shows the main window and runs the message loop until the main window is
// released. Returns the run's exit code, 0. A loop that ends without the
// release is an end from outside (outside_end.h).
int runMainWindow(std::string_view window);

// Shows a modal window and runs its nested loop until it is released: every
// other window is disabled meanwhile, and afterwards enabled again with the
// focus back on the control that had it. The init handler runs once, after
// the window is shown. Not re-entrant for one window.
ModalResult execModal(std::string_view window);

// Ends a modal window's loop with a result code and releases the window.
void done(std::string_view window, ModalCode code);

// Releases one window: its release handler runs first. Releasing the main
// window releases every window (releaseAllWindows).
void releaseWindow(std::string_view window);

// The end of the run: the release handlers of all shown windows run while
// every window still exists, then every window goes and the loops end.
void releaseAllWindows();

// Every window goes at once, without any release handler (the error path).
void releaseAllWindowsQuietly();

// Window properties: "Name", "Title", "Row", "Col", "Width", "Height",
// "OuterHeight", "BackColor", "Visible", "AccessibleName". Row, Col and
// Height change only that value. Height is the client area's; OuterHeight
// counts the frame (caption bar and border) that the window manager gives a
// window with a caption bar, and setting it sizes the client area to fit
// once that frame is known.
Value getProperty(std::string_view window, std::string_view property);
void setProperty(std::string_view window, std::string_view property, const Value& value);

// The name of the active window of the program, or empty.
std::string activeWindowName();

// Starts moving the window with the mouse, as if by a caption bar; for a
// click handler that runs while the mouse button is held down.
void startWindowMove(std::string_view window);

// Hot keys of a window: a key number (gui_types.h) with exact modifiers.
void addHotKey(std::string_view window, int key, unsigned modifiers, Handler handler);

// The window's widget, for the window capture.
QWidget* windowWidget(std::string_view window);

// What the window's client area shows, as the window capture takes it
// (grabClientArea, platform/draw/capture.h), with the label `blankLabel`,
// when the window has a control of that name, painted as it would be with
// no text. Nothing on the screen changes: the label keeps its text and
// size, and nothing is repainted.
Bitmap captureWindow(std::string_view window, std::string_view blankLabel);

// A control's widget (an owner-drawn button's covers the ring around it).
QWidget* controlWidget(std::string_view window, std::string_view control);

// ---- Controls ------------------------------------------------------------

void addLabel(std::string_view window, const LabelSpec& spec);
void addButton(std::string_view window, const ButtonSpec& spec);

// Drop-down lists (combo.h). Property "Value" is the entry number (1 for the
// first entry, 0 for none; setting another value runs the selection-changed
// handler), "DisplayValue" and "Text" the display text, "ItemCount" and
// "ListHeight"; "BackColor" colours the field.
void addComboBox(std::string_view window, const ComboSpec& spec);
void addComboItem(std::string_view window, std::string_view control, const std::string& text);
// Removes entry `number` (1 for the first; nothing when no entry has it).
// The selection and the field of every list showing the entries are
// cleared, as setComboItems clears them; no handler runs.
void removeComboItem(std::string_view window, std::string_view control, int number);
void removeAllComboItems(std::string_view window, std::string_view control);
// Replaces every entry by `items` in one step, as removeAllComboItems and
// then addComboItem of each would: the selection and the field are cleared.
void setComboItems(std::string_view window, std::string_view control,
                   std::vector<std::string> items);
// The same with the `count` texts item(0) ... item(count - 1), copied
// straight into the list: a long list is not held twice meanwhile.
void setComboItems(std::string_view window, std::string_view control, std::size_t count,
                   const std::function<const std::string&(std::size_t)>& item);
std::vector<std::string> comboItems(std::string_view window, std::string_view control);

// Date pickers (date_picker.h). Property "Date" is year * 10000 + month *
// 100 + day; "Text" the date as shown.
void addDatePicker(std::string_view window, const DatePickerSpec& spec);
CalendarDate getDate(std::string_view window, std::string_view control);
// A date the picker cannot hold (no date, an impossible day, before 1601)
// leaves it unchanged and gives false.
bool setDate(std::string_view window, std::string_view control, const CalendarDate& date);

// Number fields (number_field.h): "Text" is the field's text as shown, and a
// text set is placed through the mask; "Places" is the text shown without
// the mask's fixed characters ("1,234.50" in "9,999.99" gives "1234.50").
void addNumberField(std::string_view window, const NumberFieldSpec& spec);

// Horizontal sliders (slider.h): "Value" is the position, "RangeMin" and
// "RangeMax" the range.
void addSlider(std::string_view window, const SliderSpec& spec);

// Picture controls (picture.h): "Picture" is the picture's name.
void addPicture(std::string_view window, const PictureSpec& spec);
void setPicture(std::string_view window, std::string_view control, const QImage& image);

bool controlExists(std::string_view window, std::string_view control);
std::vector<std::string> controlNames(std::string_view window);  // creation order
void releaseControl(std::string_view window, std::string_view control);

Value getProperty(std::string_view window, std::string_view control, std::string_view property);
void setProperty(std::string_view window, std::string_view control, std::string_view property,
                 const Value& value);

// Typed shorthands of getProperty; a value of another type is a run-time error.
std::string getString(std::string_view window, std::string_view control, std::string_view property);
int getInt(std::string_view window, std::string_view control, std::string_view property);
bool getBool(std::string_view window, std::string_view control, std::string_view property);
int getInt(std::string_view window, std::string_view property);

// Gives the control the keyboard focus; on a window not shown yet, the
// control gets it when the window is shown.
void setFocus(std::string_view window, std::string_view control);
// The name of the control holding the window's focus, or empty.
std::string focusedControl(std::string_view window);
// Runs `handler` every time the control receives the focus.
void setGotFocusHandler(std::string_view window, std::string_view control, Handler handler);

// Paints the control at once rather than at the next repaint.
void repaintControl(std::string_view window, std::string_view control);

// ---- Recorded drawings ---------------------------------------------------
// Each is recorded with its window, in call order, and drawn again at every
// repaint under the controls. They take (row, column) as the program does.

void drawLine(std::string_view window, int row1, int col1, int row2, int col2,
              Colour colour = rgb(0, 0, 0), int penWidth = 1);
void drawRect(std::string_view window, int row1, int col1, int row2, int col2,
              Colour pen = rgb(0, 0, 0), int penWidth = 1,
              std::optional<Colour> fill = std::nullopt);
void drawPolygon(std::string_view window, const std::vector<std::pair<int, int>>& rowColPoints,
                 Colour pen = rgb(0, 0, 0), int penWidth = 1,
                 std::optional<Colour> fill = std::nullopt);
void drawEllipse(std::string_view window, int row1, int col1, int row2, int col2,
                 Colour pen = rgb(0, 0, 0), int penWidth = 1,
                 std::optional<Colour> fill = std::nullopt);
// Fills the rectangle between the two corners, whichever is higher; `from`
// at the left column (vertical: the top row), `to` at the far edge. The
// system only ever passes no border, so the border kind is accepted and
// has no effect.
void drawGradient(std::string_view window, int row1, int col1, int row2, int col2,
                  Colour from, Colour to, bool vertical = false, int borderKind = 0);

const DrawList& drawings(std::string_view window);

// ---- Owner-drawn buttons and pictures ------------------------------------

// The one painter of every owner-drawn button, installed at start-up.
void setButtonPainter(ButtonPainter painter);

// Built-in pictures by name (matched without regard to case), for
// loadPicture (draw_item.h).
void registerPicture(std::string_view name, const QImage& image);

// ---- The error text of the toolkit ---------------------------------------

// Raises the toolkit's fatal run-time error with a text of the program's
// (Windows-1251); the error guard reports it as it stands.
[[noreturn]] void guiError(std::string text);

} // namespace platform
