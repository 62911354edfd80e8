/*
 * Holds the program-wide values and the routines that put them back to their starting values. Each
 * global is first set during static initialisation from the private helpers and constants in the
 * anonymous namespace, and each setter reapplies those same helpers, so the start-up leaves every
 * item as the program began. The six CLR references are bound once to entries of the two cycle
 * arrays. setCycleColours assigns whole arrays element by element, so the references keep pointing
 * at the same storage and read the new colours.
 */
#include "app/state.h"

#include "app/button_style.h"
#include "persons/persons.h"
#include "platform/base/cp1251.h"

namespace qvkt {

namespace {

std::array<std::string, 12> monthNames() {
    return {platform::cp1251("Январь"),  platform::cp1251("Февраль"), platform::cp1251("Март"),
            platform::cp1251("Апрель"),  platform::cp1251("Май"),     platform::cp1251("Июнь"),
            platform::cp1251("Июль"),    platform::cp1251("Август"),  platform::cp1251("Сентябрь"),
            platform::cp1251("Октябрь"), platform::cp1251("Ноябрь"),  platform::cp1251("Декабрь")};
}

std::array<std::string, 7> weekdayNames() {
    return {platform::cp1251("Воскресенье"), platform::cp1251("Понедельник"),
            platform::cp1251("Вторник"),     platform::cp1251("Среда"),
            platform::cp1251("Четверг"),     platform::cp1251("Пятница"),
            platform::cp1251("Суббота")};
}

constexpr const char* kNameApp = "Quorvel-KT";
constexpr const char* kVersion = "5.3";
// The maker's page: a reserved example domain, so that it names nobody.
constexpr const char* kWebPage = "www.quorvel-kt.example";
// Four blanks between the two parts.
std::string keyHint() { return platform::cp1251("Alt+S - Сохранить    ESC - Закрыть"); }

constexpr platform::Colour kPanelGrey = platform::rgb(147, 147, 147);

// Takes each cycle's dark entry from kCycleTable; lightColours below does the same with the light
// entry.
constexpr CycleArray<platform::Colour> darkColours() {
    CycleArray<platform::Colour> out{};
    for (Cycle c : kAllCycles) out[c] = kCycleTable[c].dark;
    return out;
}

constexpr CycleArray<platform::Colour> lightColours() {
    CycleArray<platform::Colour> out{};
    for (Cycle c : kAllCycles) out[c] = kCycleTable[c].light;
    return out;
}

} // namespace

platform::Colour ACLRFON = kPanelGrey;
std::string CNAMEAPP = kNameApp;
std::string CVER = kVersion;
std::string CWWW = kWebPage;
std::string CHINT = keyHint();
std::array<std::string, 12> AMS = monthNames();
std::array<std::string, 7> ADAY = weekdayNames();
CycleArray<platform::Colour> darkCycleColours = darkColours();
CycleArray<platform::Colour> lightCycleColours = lightColours();
// Bound during static initialisation, after the arrays defined above in this file, so each aliases
// one array element and never needs rebinding.
platform::Colour& CLRPSY1 = darkCycleColours[Cycle::Emotional];
platform::Colour& CLRINT1 = darkCycleColours[Cycle::Intellectual];
platform::Colour& CLRPHY1 = darkCycleColours[Cycle::Physical];
platform::Colour& CLRPSY2 = lightCycleColours[Cycle::Emotional];
platform::Colour& CLRINT2 = lightCycleColours[Cycle::Intellectual];
platform::Colour& CLRPHY2 = lightCycleColours[Cycle::Physical];
std::string PATHAPP;
std::string PATHBIO;
std::vector<std::string> AMIMETYPE;
// Starts as {"bmp"}, the same list formatWords gives for no MIME types, until the start-up fills
// it.
std::vector<std::string> AMIMEITEM = {"bmp"};

void setGreysAndChartSettings() {
    setGreys();
    setChartSettings();
    ACLRFON = kPanelGrey;
    initButtonStyles();
}

void setTextsAndLists() {
    CNAMEAPP = kNameApp;
    CVER = kVersion;
    CWWW = kWebPage;
    AMS = monthNames();
    ADAY = weekdayNames();
    resetPersonsState();
    CHINT = keyHint();
}

void setCycleColours() {
    lightCycleColours = lightColours();
    darkCycleColours = darkColours();
}

} // namespace qvkt
