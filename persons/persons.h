#pragma once
// The persons list and the three cycle periods: the program-wide state
// behind the main window's two person rows and period fields, and the three
// operations on it, adding the active row's person, deleting the active
// row's selected person and checking both rows before a chart view opens.
//
// The operations reach the main window's controls and the message box only
// through PersonRows, so they run without any window: the main window
// implements it with its real controls, the tests with a recording fake.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "values/cycle.h"
#include "values/date.h"
#include "values/number.h"

namespace qvkt {

struct PersonEntry {
    std::string name;  // Windows-1251; trimmed when added, as stored when read from the list file
    Date birth;        // the empty date only when a damaged list-file line held no valid date

    friend bool operator==(const PersonEntry&, const PersonEntry&) = default;
};

// Program-wide state, alive for the whole run.
extern std::vector<PersonEntry> ANAMEDATE;  // the persons list; item k of both name lists is entry k
extern std::string NAMEN;                   // the active person row, "1" or "2"
extern bool LSAVEP;                         // set once by the periods' "Занести"; the list file
                                            // then receives the period fields

// The current periods: from the list file or the defaults, then copied from
// the period fields by the day, month and year views. NPERPSY, NPERINT and
// NPERPHY are its three entries.
CyclePeriods& currentPeriods();
extern Number& NPERPSY;
extern Number& NPERINT;
extern Number& NPERPHY;

// The start-up values: an empty list, NAMEN "1", LSAVEP false (the periods
// come from the list file).
void resetPersonsState();

// The active row as a number: 2 when NAMEN is "2", else 1.
int activeRow();

// What the persons operations need of the main window. Rows are 1 and 2
// (cboName1/DateDR1 and cboName2/DateDR2); list items count from 1.
class PersonRows {
public:
    virtual ~PersonRows() = default;

    // The display text of the row's name list (typed, or the picked name).
    virtual std::string editText(int row) = 0;
    // The selected item of the row's name list, 0 when none is selected.
    virtual int entryNumber(int row) = 0;
    // Selects item k of the row's name list. A change of the selection runs
    // the list's selection-changed handler, which puts entry k's birth date
    // into the row's picker; selecting the current item does nothing.
    virtual void setEntryNumber(int row, int k) = 0;
    virtual Date pickerDate(int row) = 0;
    // A picker cannot show the empty date: it then keeps its date.
    virtual void setPickerDate(int row, const Date& date) = 0;
    // Appends the name as the last item of cboName1 and of cboName2; runs
    // no selection-changed handler.
    virtual void appendName(const std::string& name) = 0;
    // Removes item k from both name lists, which also clears both lists'
    // selection and text, as emptying and filling them again would; runs no
    // selection-changed handler.
    virtual void removeName(int k) = 0;

    // The message box (title CNAMEAPP, style 2) with "Да" and "Нет": kYes
    // for "Да", 2 for "Нет" or any other way of closing it.
    virtual int ask(const std::string& text) = 0;
    static constexpr int kYes = 1;
};

// The single-button ("Ok") message box, as VALIDNAME12 shows its notices.
using TellHook = std::function<void(const std::string& text)>;

// A typed name as the persons list stores it: trimmed, every "^", CR and
// LF replaced by a blank, and trimmed again. The list file separates the
// name from the date by "^" and the persons by CR LF and has no escape for
// either, so a name holding them would read back as different persons.
// Empty when the name holds nothing else.
std::string storableName(std::string_view typed);

// Adds the active row's person: its name list's text as storableName gives
// it, after the question "Занести в список " + name; both name lists get the
// name, ANAMEDATE the name with the row's picker date, and the active row's
// list selects it. An empty name, or any answer but kYes, changes nothing.
void ADDNAME(PersonRows& rows);

// Deletes the person selected in the active row's name list, after the
// question "Удалить из списка " + the stored name; then both name lists lose
// that item and both rows show entry 1 with its birth date. No selection, or
// any answer but kYes, changes nothing.
void DELNAME(PersonRows& rows);

// Checks the view inputs before a day, month or year view opens: a named
// row (CNAME not empty) needs DATEBIO at least 366 days after its birth
// date, and at least one row must be named. Tells the first failure,
// "Несоответствие даты рождения у " + name or "Отсутствует имя", and returns
// false; true when the view may open.
bool VALIDNAME12(const std::string& CNAME1, const std::string& CNAME2, const Date& BDATE1,
                 const Date& BDATE2, const Date& DATEBIO, const TellHook& tell);

} // namespace qvkt
