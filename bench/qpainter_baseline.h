#pragma once
// The baseline of the drawing benchmarks: the same recorded primitives drawn
// straight into an image with QPainter (anti-aliasing off by the caller),
// each as close as QPainter allows to what the replay draws.

#include "platform/base/colour.h"
#include "platform/qt/qcolour.h"
#include "platform/draw/draw_list.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRect>

namespace qvkt_bench {

struct DirectPainter {
    QPainter& p;
    void operator()(const platform::LineOp& op) const {
        p.setPen(QPen(platform::toQColor(op.colour), op.width));
        p.drawLine(op.x1, op.y1, op.x2, op.y2);
    }
    void operator()(const platform::RectOp& op) const {
        p.setPen(QPen(platform::toQColor(op.pen), op.penWidth));
        p.setBrush(op.fill ? QBrush(platform::toQColor(*op.fill)) : QBrush());
        p.drawRect(QRect(QPoint(op.x1, op.y1), QPoint(op.x2 - 1, op.y2 - 1)));
    }
    void operator()(const platform::GradientOp& op) const {
        const QRect r = QRect(QPoint(op.x1, op.y1), QPoint(op.x2, op.y2)).normalized();
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0, platform::toQColor(op.from));
        g.setColorAt(1, platform::toQColor(op.to));
        p.fillRect(r, g);
    }
    void operator()(const platform::PolygonOp& op) const {
        p.setPen(QPen(platform::toQColor(op.pen), op.penWidth));
        p.setBrush(op.fill ? QBrush(platform::toQColor(*op.fill)) : QBrush());
        p.drawPolygon(op.points.data(), static_cast<int>(op.points.size()));
    }
    void operator()(const platform::EllipseOp& op) const {
        p.setPen(QPen(platform::toQColor(op.pen), op.penWidth));
        p.setBrush(op.fill ? QBrush(platform::toQColor(*op.fill)) : QBrush());
        p.drawEllipse(QRect(QPoint(op.x1, op.y1), QPoint(op.x2 - 1, op.y2 - 1)));
    }
};

} // namespace qvkt_bench
