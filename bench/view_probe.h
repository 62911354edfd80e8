// What the view probes share (views_probe, year_view_probe): a probe is one
// sample of a view benchmark in a fresh process (bench/view_bench.h starts
// them), so that a warm process does not hide what a fresh one pays.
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
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace qvkt::bench {

using Clock = std::chrono::steady_clock;

inline long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The chart settings and the 620 x 410 main window, shown and painted. As
// in the program, whose main window is all text and whose handlers run
// guarded, the font database and the error guard are ready by the time a
// button opens a view: a label of text in the window's font, and one
// guarded call.
inline void showMainWindow() {
    setChartSettings();
    platform::WindowSpec main;
    main.name = "WinMain";
    main.kind = platform::WindowKind::Main;
    main.width = 620;
    main.height = 410;
    main.title = "Quorvel-KT";
    main.background = platform::rgb(200, 200, 200);
    platform::defineWindow(main);
    platform::addLabel("WinMain",
                       fixedLabel("lblDate", 10, 10, 200, 15, platform::cp1251("Дата расчета")));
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

// A label as the window shows it: its place, text (Windows-1251), Qt font
// (QFont::toString), text colour and ground (none: transparent).
struct PictureLabel {
    int x = 0, y = 0, w = 0, h = 0;
    std::string text;
    std::string font;
    platform::Colour colour = 0;
    bool filled = false;
    platform::Colour ground = 0;
};

// What a view window shows, as plain data: its size and colour, its
// recorded drawings, and its labels in creation order.
struct ViewPicture {
    int width = 0, height = 0;
    platform::Colour background = 0;
    platform::DrawList drawings;
    std::vector<PictureLabel> labels;
};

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

// The file: one line per drawing and per label, numbers as decimal, the
// label's font and text (as hex bytes) after a tab each.
inline void save(const ViewPicture& v, const std::string& path) {
    std::ofstream out(path);
    out << "window " << v.width << ' ' << v.height << ' ' << v.background << '\n';
    auto fill = [](const std::optional<platform::Colour>& f) {
        return f ? std::to_string(*f) : std::string("-");
    };
    struct Writer {
        std::ofstream& out;
        const decltype(fill)& f;
        void operator()(const platform::LineOp& o) const {
            out << "line " << o.x1 << ' ' << o.y1 << ' ' << o.x2 << ' ' << o.y2 << ' ' << o.colour
                << ' ' << o.width << '\n';
        }
        void operator()(const platform::RectOp& o) const {
            out << "rect " << o.x1 << ' ' << o.y1 << ' ' << o.x2 << ' ' << o.y2 << ' ' << o.pen
                << ' ' << o.penWidth << ' ' << f(o.fill) << '\n';
        }
        void operator()(const platform::EllipseOp& o) const {
            out << "ellipse " << o.x1 << ' ' << o.y1 << ' ' << o.x2 << ' ' << o.y2 << ' ' << o.pen
                << ' ' << o.penWidth << ' ' << f(o.fill) << '\n';
        }
        void operator()(const platform::GradientOp& o) const {
            out << "gradient " << o.x1 << ' ' << o.y1 << ' ' << o.x2 << ' ' << o.y2 << ' ' << o.from
                << ' ' << o.to << ' ' << o.vertical << '\n';
        }
        void operator()(const platform::PolygonOp& o) const {
            out << "polygon " << o.pen << ' ' << o.penWidth << ' ' << f(o.fill) << ' '
                << o.points.size();
            for (const QPoint& p : o.points) out << ' ' << p.x() << ' ' << p.y();
            out << '\n';
        }
    };
    for (const platform::DrawOp& op : v.drawings.ops()) std::visit(Writer{out, fill}, op);
    for (const PictureLabel& l : v.labels) {
        out << "label " << l.x << ' ' << l.y << ' ' << l.w << ' ' << l.h << ' ' << l.colour << ' '
            << (l.filled ? std::to_string(l.ground) : "-") << '\t' << l.font << '\t';
        for (unsigned char c : l.text) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            out << hex;
        }
        out << '\n';
    }
}

inline ViewPicture load(const std::string& path) {
    ViewPicture v;
    std::ifstream in(path);
    std::string line;
    auto fill = [](const std::string& f) {
        return f == "-" ? std::optional<platform::Colour>() : platform::Colour(std::stoul(f));
    };
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind, f;
        s >> kind;
        if (kind == "window") {
            s >> v.width >> v.height >> v.background;
        } else if (kind == "line") {
            platform::LineOp o{};
            s >> o.x1 >> o.y1 >> o.x2 >> o.y2 >> o.colour >> o.width;
            v.drawings.add(o);
        } else if (kind == "rect" || kind == "ellipse") {
            int x1, y1, x2, y2, width;
            platform::Colour pen;
            s >> x1 >> y1 >> x2 >> y2 >> pen >> width >> f;
            if (kind == "rect") v.drawings.add(platform::RectOp{x1, y1, x2, y2, pen, width, fill(f)});
            else v.drawings.add(platform::EllipseOp{x1, y1, x2, y2, pen, width, fill(f)});
        } else if (kind == "gradient") {
            platform::GradientOp o{};
            s >> o.x1 >> o.y1 >> o.x2 >> o.y2 >> o.from >> o.to >> o.vertical;
            v.drawings.add(o);
        } else if (kind == "polygon") {
            platform::PolygonOp o{};
            size_t n = 0;
            s >> o.pen >> o.penWidth >> f >> n;
            o.fill = fill(f);
            for (size_t i = 0; i < n; ++i) {
                int x, y;
                s >> x >> y;
                o.points.emplace_back(x, y);
            }
            v.drawings.add(std::move(o));
        } else if (kind == "label") {
            PictureLabel l;
            s >> l.x >> l.y >> l.w >> l.h >> l.colour >> f;
            if (f != "-") {
                l.filled = true;
                l.ground = platform::Colour(std::stoul(f));
            }
            const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
            l.font = line.substr(tab1 + 1, tab2 - tab1 - 1);
            const std::string hex = line.substr(tab2 + 1);
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                l.text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            v.labels.push_back(std::move(l));
        }
    }
    return v;
}

// A picture's labels, ready for QPainter: made before the clock starts.
struct ReadyLabel {
    QRect rect;
    QString text;
    QFont font;
    QColor colour;
    bool filled;
    QColor ground;
};

inline std::vector<ReadyLabel> readyLabels(const ViewPicture& v) {
    std::vector<ReadyLabel> out;
    for (const PictureLabel& l : v.labels) {
        QFont font;
        font.fromString(QString::fromStdString(l.font));
        QString text = platform::toQt(l.text);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        out.push_back({QRect(l.x, l.y, l.w, l.h), text, font, platform::toQColor(l.colour),
                       l.filled, platform::toQColor(l.ground)});
    }
    return out;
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
// returns only when it is released. Returns the process's exit code.
inline int runProbe(int argc, char** argv, const char* form, const std::function<void()>& open) {
    const std::string mode = argc > 1 ? argv[1] : "view";
    const std::string file = argc > 2 ? argv[2] : "";
    QApplication app(argc, argv);
    showMainWindow();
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
