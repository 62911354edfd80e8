#pragma once
// A view request as the main window builds it at start-up values, for the
// view tests and the view benchmarks: the default periods, the program's
// texts and cycle colours, and a tell hook that records what it was told.

#include "platform/base/cp1251.h"
#include "views/view_request.h"

#include <string>
#include <vector>

namespace qvkt_test {

inline qvkt::ViewTexts sampleTexts() {
    using platform::cp1251;
    using platform::rgb;
    qvkt::ViewTexts t;
    t.CNAMEAPP = "Quorvel-KT";
    t.CVER = "5.3";
    t.CHINT = cp1251("Alt+S - Сохранить    ESC - Закрыть");
    const char* months[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                              "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    for (int k = 0; k < 12; ++k) t.AMS[k] = cp1251(months[k]);
    const char* days[7] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                           "Четверг",     "Пятница",     "Суббота"};
    for (int k = 0; k < 7; ++k) t.ADAY[k] = cp1251(days[k]);
    t.darkColours = {rgb(0, 128, 0), rgb(0, 0, 196), rgb(128, 0, 0)};
    t.lightColours = {rgb(0, 255, 0), rgb(128, 128, 255), rgb(255, 128, 128)};
    t.PATHBIO = "/tmp/";
    t.AMIMETYPE = {"image/bmp"};
    t.AMIMEITEM = {"bmp"};
    return t;
}

inline qvkt::CyclePeriods defaultFieldPeriods() {
    return {qvkt::Number::fractional(28.4261250, 8, 3), qvkt::Number::fractional(33.1638120, 8, 3),
            qvkt::Number::fractional(23.6884370, 8, 3)};
}

inline qvkt::Date ymd(int y, int m, int d) { return qvkt::Date::fromYmd(y, m, d); }

inline qvkt::ViewRequest sampleRequest(std::vector<std::string>* told = nullptr) {
    qvkt::ViewRequest r;
    r.CNAME1 = "Anna";
    r.BDATE1 = ymd(1990, 3, 5);
    r.CNAME2 = "Ivan";
    r.BDATE2 = ymd(1985, 11, 17);
    r.DATEBIO = ymd(2024, 2, 10);
    r.periods = defaultFieldPeriods();
    r.mainX = 200;
    r.mainY = 180;
    r.texts = sampleTexts();
    r.tell = [told](const std::string& m) {
        if (told) told->push_back(m);
    };
    return r;
}

} // namespace qvkt_test
