// The start-up's pieces that need no window: the command-line switch, the
// program-wide state as the start-up sets it, the format words and the
// output folder.

#include "app/startup.h"

#include "app/button_style.h"
#include "app/state.h"
#include "persons/persons.h"
#include "platform/base/cp1251.h"

#include <gtest/gtest.h>

using platform::cp1251;
using platform::rgb;

namespace {

TEST(StartupTest, TheSwitchIsAFirstArgumentBeginningWithD) {
    struct Case {
        const char* name;
        std::optional<std::string> arg;
        bool on;
    };
    const Case cases[] = {
        {"none", std::nullopt, false},
        {"d", "d", true},
        {"D", "D", true},
        {"blanks around", "  d  ", true},
        {"Debug", "Debug", true},
        {"Dx", "Dx", true},
        {"xd", "xd", false},
        {"empty", "", false},
        {"all blanks", "   ", false},
        {"tab before", "\td", true},  // leading tabs are trimmed as well
        {"other letter", "e", false},
        {"Cyrillic de", cp1251("д"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qvkt::errorLogSwitch(c.arg), c.on);
    }
    EXPECT_EQ(qvkt::errorLogNotice(), cp1251("Ведется запись журнала ошибок \"ErrorLog.htm\""));
    // An installed program's log, in the data folder, by its path.
    EXPECT_EQ(qvkt::errorLogNotice("/home/u/.local/share/quorvel-kt/ErrorLog.htm"),
              cp1251("Ведется запись журнала ошибок \"/home/u/.local/share/quorvel-kt/ErrorLog.htm\""));
}

TEST(StartupTest, TheStateTakesItsStartValues) {
    using namespace qvkt;
    // Whatever a previous run of the steps left, they set the table anew.
    ACLR = {0, 0, 0};
    ACLRFON = 0;
    PREFLBL = "2";
    NWBIOY = 1;
    ABUTSTYLES.clear();
    CNAMEAPP = CVER = CWWW = CHINT = "";
    AMS = {};
    ADAY = {};
    ANAMEDATE = {{"x", Date()}};
    NAMEN = "2";
    LSAVEP = true;
    CLRPSY1 = CLRINT1 = CLRPHY1 = CLRPSY2 = CLRINT2 = CLRPHY2 = 0;

    setGreysAndChartSettings();
    setTextsAndLists();
    setCycleColours();

    // The start values, written out here rather than taken from the program.
    const platform::Colour white = rgb(255, 255, 255), black = rgb(0, 0, 0);
    EXPECT_EQ(ACLR, (std::array<platform::Colour, 3>{rgb(230, 230, 230), rgb(200, 200, 200),
                                                      rgb(140, 140, 140)}));
    EXPECT_EQ(ACLRFON, rgb(147, 147, 147));
    EXPECT_EQ(PREFLBL, "1");
    EXPECT_EQ(NWBIOY, 3000);
    // The button styles column by column: code, background kind, colours A,
    // B, A hot, B hot, text, text hot, frame kind, frame colour, frame hot.
    using Columns = std::array<platform::Colour, 11>;
    const Columns styles[2] = {
        {0, 4, rgb(200, 200, 200), white, rgb(198, 231, 248), white, black, black, 2,
         rgb(140, 140, 140), rgb(64, 96, 196)},
        {2, 4, white, white, rgb(198, 231, 248), white, black, black, 1, rgb(200, 200, 200),
         rgb(64, 96, 196)},
    };
    ASSERT_EQ(ABUTSTYLES.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const ButtonStyle& b = ABUTSTYLES[k];
        const Columns got = {static_cast<platform::Colour>(b.code),
                             static_cast<platform::Colour>(b.backgroundKind),
                             b.colourA, b.colourB, b.colourAHot, b.colourBHot, b.textColour,
                             b.textColourHot, static_cast<platform::Colour>(b.frameKind),
                             b.frameColour, b.frameColourHot};
        EXPECT_EQ(got, styles[k]) << "style row " << k + 1;
    }
    EXPECT_EQ(CNAMEAPP, "Quorvel-KT");
    EXPECT_EQ(CVER, "5.3");
    EXPECT_FALSE(CWWW.empty());
    EXPECT_EQ(CHINT, cp1251("Alt+S - Сохранить    ESC - Закрыть"));
    const char* months[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                              "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(AMS[k], cp1251(months[k])) << k;
    const char* weekdays[7] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                               "Четверг",     "Пятница",     "Суббота"};
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(ADAY[k], cp1251(weekdays[k])) << k;
    EXPECT_TRUE(ANAMEDATE.empty());
    EXPECT_EQ(NAMEN, "1");
    EXPECT_FALSE(LSAVEP);
    EXPECT_EQ(CLRPSY1, rgb(0, 128, 0));
    EXPECT_EQ(CLRINT1, rgb(0, 0, 196));
    EXPECT_EQ(CLRPHY1, rgb(128, 0, 0));
    EXPECT_EQ(CLRPSY2, rgb(0, 255, 0));
    EXPECT_EQ(CLRINT2, rgb(128, 128, 255));
    EXPECT_EQ(CLRPHY2, rgb(255, 128, 128));
}

TEST(StartupTest, FormatWordsAndTheOutputFolder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(qvkt::formatWords({}), V{"bmp"});
    EXPECT_EQ(qvkt::formatWords({"image/png", "image/svg+xml", "tiff", "a/b/c"}),
              (V{"png", "svg+xml", "tiff", "b/c"}));
    EXPECT_EQ(qvkt::outputFolder("/opt/quorvel"), "/opt/quorvel/BIO/");
    EXPECT_EQ(qvkt::outputFolder(""), "/BIO/");  // the program in the root folder
}

} // namespace
