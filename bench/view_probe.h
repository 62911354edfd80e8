// What the view probes share (views_probe, year_view_probe, save_probe): a
// probe is one sample of a view benchmark in a fresh process
// (bench/view_bench.h starts them), so that a warm process does not hide
// what a fresh one pays.
//
//   probe MODE [FILE], MODE one of
//     view            shows the main window, then on the next turn of the
//                     event loop prints "t0 NS" (the steady clock) and opens
//                     the view, which stays open until the benchmark, having
//                     seen its first complete paint at the X server, ends it
//     record FILE     opens the view and writes what its window shows, as
//                     plain data (ViewPicture), into FILE
//     qpainter FILE   shows the main window, reads FILE, then times drawing
//                     that picture into a fresh QImage with QPainter alone
//     replay FILE     the same with the drawings rasterised by the
//                     program's own rules (DrawList::replay) and the label
//                     texts by QPainter
//     main            the main window alone, shown and painted
//     empty - WxH+X+Y as view, with an empty modal window of that size and
//                     place, over the main window, in place of the view:
//                     the part of a view's wait that is the window itself
//     click           shows the main window with a button (kViewButton),
//                     whose click opens the view: the benchmark clicks it
//                     on the X server once the main window is painted
//   The timed modes print "ns NS". Both baselines start as cold as the
//   view: nothing has been drawn or measured in their process before.
#pragma once

#include "chart/chart_settings.h"
#include "platform/base/cp1251.h"
#include "platform/draw/draw_list.h"
#include "platform/gui/error_guard.h"
#include "platform/gui/gui.h"
#include "platform/qt/qcolour.h"
#include "platform/qt/qtext.h"
#include "tests/support/view_request_sample.h"
#include "ui/labels.h"
#include "views/view_request.h"

#include "bench/qpainter_baseline.h"
#include "bench/view_picture.h"
#include "bench/view_places.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace qvkt::bench {

using Clock = std::chrono::steady_clock;

inline long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The chart settings and the 620 x 410 main window at (x, y), shown and
// painted; with a handler, the button kViewButton that runs it when
// clicked. As in the program, whose main window is all text and whose
// handlers run guarded, the font database and the error guard are ready by
// the time a button opens a view: a label of text in the window's font, and
// one guarded call.
inline void showMainWindow(int x = 0, int y = 0, platform::Handler onButton = {}) {
    setChartSettings();
    platform::WindowSpec main;
    main.name = "WinMain";
    main.kind = platform::WindowKind::Main;
    main.x = x;
    main.y = y;
    main.width = kMainWidth;
    main.height = kMainHeight;
    main.title = "Quorvel-KT";
    main.background = platform::rgb(200, 200, 200);
    platform::defineWindow(main);
    platform::addLabel("WinMain",
                       fixedLabel("lblDate", 10, 10, 200, 15, platform::cp1251("Дата расчета")));
    if (onButton) {
        platform::ButtonSpec b;
        b.name = "ButView";
        b.x = kViewButton.x;
        b.y = kViewButton.y;
        b.width = kViewButton.width;
        b.height = kViewButton.height;
        b.caption = platform::cp1251("На месяц");
        b.onClick = std::move(onButton);
        platform::addButton("WinMain", b);
    }
    platform::showWindow("WinMain");
    platform::guarded([] {}, "start");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// The request both probes open their views with: Анна (15.03.1980) and
// Ivan (10.06.1990) on 01.03.2024, the usual periods, the month names and
// person 1's colours.
inline ViewRequest sampleRequest() {
    ViewRequest r;
    r.CNAME1 = platform::cp1251("Анна");
    r.CNAME2 = "Ivan";
    r.BDATE1 = Date::fromYmd(1980, 3, 15);
    r.BDATE2 = Date::fromYmd(1990, 6, 10);
    r.DATEBIO = Date::fromYmd(2024, 3, 1);
    r.periods = {Number::fractional(28.426125, 8), Number::fractional(33.163812, 8),
                 Number::fractional(23.688437, 8)};
    r.texts = qvkt_test::sampleTexts();
    r.tell = [](const std::string&) {};
    return r;
}

// The month and compatibility views' request: the shared one, with the
// main window's position and what those views read besides, the day names
// and person 2's colours.
inline ViewRequest dayMonthRequest() {
    ViewRequest r = sampleRequest();
    r.mainX = 300;
    r.mainY = 300;
    const char* days[] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                          "Четверг",     "Пятница",     "Суббота"};
    for (int d = 0; d < 7; ++d) r.texts.ADAY[d] = platform::cp1251(days[d]);
    r.texts.lightColours = {platform::rgb(0, 255, 0), platform::rgb(128, 128, 255),
                            platform::rgb(255, 128, 128)};
    return r;
}

// What the view window `form` shows now.
inline ViewPicture capture(const char* form) {
    ViewPicture v;
    v.width = platform::getInt(form, "Width");
    v.height = platform::getInt(form, "Height");
    v.background = std::get<platform::Colour>(platform::getProperty(form, "BackColor"));
    v.drawings = platform::drawings(form);
    for (const std::string& name : platform::controlNames(form)) {
        if (platform::getString(form, name, "Type") != "LABEL") continue;
        PictureLabel l;
        l.x = platform::getInt(form, name, "Col");
        l.y = platform::getInt(form, name, "Row");
        l.w = platform::getInt(form, name, "Width");
        l.h = platform::getInt(form, name, "Height");
        l.text = platform::getString(form, name, "Text");
        l.font = platform::controlWidget(form, name)->font().toString().toStdString();
        l.colour = std::get<platform::Colour>(platform::getProperty(form, name, "FontColor"));
        if (!platform::getBool(form, name, "Transparent")) {
            l.filled = true;
            const platform::Value ground = platform::getProperty(form, name, "BackColor");
            l.ground = std::holds_alternative<platform::Colour>(ground)
                           ? std::get<platform::Colour>(ground)
                           : v.background;
        }
        v.labels.push_back(std::move(l));
    }
    return v;
}

// Draws the picture into a fresh image, the drawings with QPainter alone
// or by the program's replay, every label's text with QPainter; returns
// the nanoseconds it took.
inline long long paintFresh(const ViewPicture& v, bool replay) {
    const std::vector<ReadyLabel> labels = readyLabels(v);
    const long long t0 = nowNs();
    QImage image(v.width, v.height, QImage::Format_RGB32);
    image.fill(platform::toQColor(v.background));
    if (replay) v.drawings.replay(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    if (!replay) {
        const qvkt_bench::DirectPainter draw{p};
        for (const platform::DrawOp& op : v.drawings.ops()) std::visit(draw, op);
    }
    for (const ReadyLabel& l : labels) {
        if (l.filled) p.fillRect(l.rect, l.ground);
        p.setFont(l.font);
        p.setPen(l.colour);
        p.drawText(l.rect, Qt::AlignLeft | Qt::AlignTop, l.text);
    }
    p.end();
    const long long t1 = nowNs();
    volatile QRgb keep = image.pixel(v.width / 2, v.height / 2);
    (void)keep;
    return t1 - t0;
}

// The yardstick of a view: an empty modal window of the view's final size
// and place ("WxH+X+Y"), opened as a view opens its own.
inline void openEmptyWindow(const std::string& geometry) {
    platform::WindowSpec w;
    w.name = "FormEmpty";
    w.kind = platform::WindowKind::Modal;
    if (std::sscanf(geometry.c_str(), "%dx%d%d%d", &w.width, &w.height, &w.x, &w.y) != 4)
        return;
    w.title = "Quorvel-KT";
    w.background = platform::rgb(200, 200, 200);
    platform::defineWindow(w);
    platform::execModal("FormEmpty");
}

// The whole probe: `form` is the view's window, `open` opens the view and
// returns only when it is released; the main window stands at (mainX,
// mainY). Returns the process's exit code.
inline int runProbe(int argc, char** argv, const char* form, const std::function<void()>& open,
                    int mainX = 0, int mainY = 0) {
    const std::string mode = argc > 1 ? argv[1] : "view";
    const std::string file = argc > 2 ? argv[2] : "";
    QApplication app(argc, argv);
    if (mode == "click") {
        showMainWindow(mainX, mainY, [&] {
            open();
            QApplication::quit();
        });
        app.exec();
        return 1;  // the view ended before the benchmark ended it
    }
    showMainWindow(mainX, mainY);
    if (mode == "main") return 0;
    if (mode == "qpainter" || mode == "replay") {
        const ViewPicture picture = load(file);
        long long ns = -1;
        QTimer::singleShot(0, [&] { ns = paintFresh(picture, mode == "replay"); });
        for (int i = 0; i < 5 && ns < 0; ++i) QApplication::processEvents();
        std::printf("ns %lld\n", ns);
        return ns < 0;
    }
    if (mode == "record") {
        // Runs in the view's own loop, once its window is initialised.
        QTimer::singleShot(0, [&] {
            save(capture(form), file);
            std::fflush(nullptr);
            std::_Exit(0);
        });
        open();
        return 1;  // the view did not open
    }
    QTimer::singleShot(0, [&] {
        std::printf("t0 %lld\n", nowNs());
        std::fflush(stdout);
        if (mode == "empty") openEmptyWindow(argc > 3 ? argv[3] : "");
        else open();
        QApplication::quit();
    });
    app.exec();
    return 1;  // the view did not open, or ended before the benchmark ended it
}

} // namespace qvkt::bench
