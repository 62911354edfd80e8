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
constexpr platform::Colour kPsyDark = platform::rgb(0, 128, 0);
constexpr platform::Colour kIntDark = platform::rgb(0, 0, 196);
constexpr platform::Colour kPhyDark = platform::rgb(128, 0, 0);
constexpr platform::Colour kPsyLight = platform::rgb(0, 255, 0);
constexpr platform::Colour kIntLight = platform::rgb(128, 128, 255);
constexpr platform::Colour kPhyLight = platform::rgb(255, 128, 128);

} // namespace

platform::Colour ACLRFON = kPanelGrey;
std::string CNAMEAPP = kNameApp;
std::string CVER = kVersion;
std::string CWWW = kWebPage;
std::string CHINT = keyHint();
std::array<std::string, 12> AMS = monthNames();
std::array<std::string, 7> ADAY = weekdayNames();
platform::Colour CLRPSY1 = kPsyDark, CLRINT1 = kIntDark, CLRPHY1 = kPhyDark;
platform::Colour CLRPSY2 = kPsyLight, CLRINT2 = kIntLight, CLRPHY2 = kPhyLight;
std::string PATHAPP;
std::string PATHBIO;
std::vector<std::string> AMIMETYPE;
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
    CLRPSY2 = kPsyLight;
    CLRINT2 = kIntLight;
    CLRPHY2 = kPhyLight;
    CLRPSY1 = kPsyDark;
    CLRINT1 = kIntDark;
    CLRPHY1 = kPhyDark;
}

} // namespace qvkt
