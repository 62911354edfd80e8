#pragma once
// The main window WinMain: the left panel with the title and version, the
// two person rows with their buttons, the calculation date with the buttons
// of the day, month and year charts, the three period fields with the image
// format list, and the help and close buttons. Every input of the views
// lives in its controls; the window keeps no data of its own.
//
// Its name and its controls' names: app/main_window_names.h.
//
// The start-up defines it hidden at (0, 0) (defineMainWindow), fills its
// name lists (fillNameLists), and at its end centres, shows and runs it
// (showMainWindow). Releasing it ends the run; its release handler writes
// the list file.

#include "values/number.h"
#include "persons/list_file.h"
#include "persons/persons.h"
#include "views/view_request.h"

#include <string>

namespace qvkt {

inline constexpr int kMainWidth = 620;
inline constexpr int kMainHeight = 410;

// Defines WinMain and its 41 controls in Tab order; the period fields take
// NPERPSY, NPERINT, NPERPHY and cboMime the words of AMIMEITEM. Needs the
// button painter and the built-in pictures installed.
void defineMainWindow();

// Fills both name lists with the names of ANAMEDATE, selects the first in
// cboName1 and then cboName2, and puts the first person's birth date into
// both pickers; with an empty list both rows stay empty and the pickers
// keep today's date.
void fillNameLists();

// Centres WinMain on the screen, shows it and runs the message loop until it
// is released. Returns 0.
int showMainWindow();

// Where the list of the current working folder is kept: Quorvel.lst there
// by the folder's absolute path, and its copy in the user's data folder.
ListPlaces listPlaces();

// The start-up's read of the list (LOADNAMES) from listPlaces(), which the
// run keeps for its end: a working folder removed or renamed meanwhile
// still leaves the list in that folder's copy, and the end says so.
ListLoad loadList();

// The list written as the release handler writes it, for an end of the run
// that does not pass through the release (the system or the desktop ended
// the program): once, and not after the release handler has written it;
// what the release handler would show goes to the standard error instead,
// as no message box can be waited for then.
void saveListAtOutsideEnd();
// The same at every request of the session manager to save; the run goes on.
void saveListForSession();

// A period as its field shows it: three places before the point and eight
// decimals (" 28.42612500").
std::string periodFieldText(const Number& period);
// The three period fields' values, each with 8 decimals.
CyclePeriods periodFields();

// What a view reads when its button is pressed: the two rows (names
// trimmed), the calculation date, the period fields, WinMain's position,
// cboMime's entry and the program's texts; `tell` is the message box with
// the title CNAMEAPP, style 2 and one "Ok" button.
ViewRequest viewRequest();

// The persons operations' view of the two rows, on WinMain's controls.
class MainWindowRows : public PersonRows {
public:
    std::string editText(int row) override;
    int entryNumber(int row) override;
    void setEntryNumber(int row, int k) override;
    Date pickerDate(int row) override;
    void setPickerDate(int row, const Date& date) override;
    void appendName(const std::string& name) override;
    void removeName(int k) override;
    int ask(const std::string& text) override;
};

} // namespace qvkt
