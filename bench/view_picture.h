// What a view window shows, as plain data that a file holds (ViewPicture):
// what the view probes record (bench/view_probe.h) and what the baselines
// draw, the fresh QImage of the probes and the plain-Qt window of
// plain_view.cpp; no window of the program's toolkit.
#pragma once

#include "platform/base/colour.h"
#include "platform/draw/draw_list.h"
#include "platform/qt/qcolour.h"
#include "platform/qt/qtext.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace qvkt::bench {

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

} // namespace qvkt::bench
