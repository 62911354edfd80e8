#include "persons/persons.h"

#include <algorithm>

#include "values/text.h"
#include "platform/base/cp1251.h"

namespace qvkt {

namespace {
CyclePeriods periods;
} // namespace

std::vector<PersonEntry> ANAMEDATE;
Number& NPERPSY = periods[Cycle::Emotional];
Number& NPERINT = periods[Cycle::Intellectual];
Number& NPERPHY = periods[Cycle::Physical];
std::string NAMEN = "1";
bool LSAVEP = false;

CyclePeriods& currentPeriods() { return periods; }

void resetPersonsState() {
    ANAMEDATE.clear();
    NAMEN = std::string("1");  // moved in whole: GCC 12 warns falsely of overlap on a literal
    LSAVEP = false;
}

int activeRow() { return NAMEN == "2" ? 2 : 1; }

std::string storableName(std::string_view typed) {
    std::string name = trim(typed);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '^' || c == '\r' || c == '\n'; }, ' ');
    return trim(name);
}

void ADDNAME(PersonRows& rows) {
    const int row = activeRow();
    const std::string name = storableName(rows.editText(row));
    if (name.empty()) return;
    if (rows.ask(platform::cp1251("Занести в список ") + name) != PersonRows::kYes) return;
    rows.appendName(name);
    ANAMEDATE.push_back({name, rows.pickerDate(row)});
    rows.setEntryNumber(row, static_cast<int>(ANAMEDATE.size()));
}

void DELNAME(PersonRows& rows) {
    const int k = rows.entryNumber(activeRow());
    // The lists hold exactly the entries of ANAMEDATE, so k is 0 or an entry.
    if (k < 1 || static_cast<std::size_t>(k) > ANAMEDATE.size()) return;
    if (rows.ask(platform::cp1251("Удалить из списка ") + ANAMEDATE[k - 1].name) !=
        PersonRows::kYes)
        return;
    ANAMEDATE.erase(ANAMEDATE.begin() + (k - 1));
    rows.removeName(k);
    if (ANAMEDATE.empty()) return;  // both rows stay empty, the pickers keep their dates
    rows.setEntryNumber(1, 1);
    rows.setEntryNumber(2, 1);
    rows.setPickerDate(1, ANAMEDATE.front().birth);
    rows.setPickerDate(2, ANAMEDATE.front().birth);
}

namespace {

// Fewer than 366 whole days from the birth date to the calculation date. The
// difference is taken directly: adding 365 days to a birth date late in
// year 9999 would leave the calendar and give the empty date.
bool tooYoung(const Date& birth, const Date& on) {
    return on.dayNumber() - birth.dayNumber() <= 365;
}

} // namespace

bool VALIDNAME12(const std::string& CNAME1, const std::string& CNAME2, const Date& BDATE1,
                 const Date& BDATE2, const Date& DATEBIO, const TellHook& tell) {
    const std::string mismatch = platform::cp1251("Несоответствие даты рождения у ");
    if (!isEmptyText(CNAME1) && tooYoung(BDATE1, DATEBIO)) {
        tell(mismatch + CNAME1);
        return false;
    }
    if (!isEmptyText(CNAME2) && tooYoung(BDATE2, DATEBIO)) {
        tell(mismatch + CNAME2);
        return false;
    }
    if (isEmptyText(CNAME1) && isEmptyText(CNAME2)) {
        tell(platform::cp1251("Отсутствует имя"));
        return false;
    }
    return true;
}

} // namespace qvkt
