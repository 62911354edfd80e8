// The plain-Qt yardstick of the view and save benchmarks: what the program
// does between a click and a painted view, and between Alt+S and a painted
// notice, done with Qt's own widgets and nothing of the program around them.
//
//   plain_view PICTURE MAIN_X MAIN_Y VIEW_X VIEW_Y [FORMAT FILE]
//
// A captionless 620 x 410 main window at (MAIN_X, MAIN_Y) with a label and
// a QPushButton where the probes have their view button (kViewButton). Its
// click opens a captionless modal window at (VIEW_X, VIEW_Y) of the size,
// colour and content of the recorded view PICTURE (bench/view_picture.h):
// its drawings painted with QPainter in the window's paint event, its labels
// as QLabels of the same place, font and colours. With FORMAT and FILE,
// Alt+S in that window grabs it, writes the grab with QImageWriter in
// FORMAT with quality 50 into FILE and shows a QMessageBox naming the file.

#include "bench/qpainter_baseline.h"
#include "bench/view_picture.h"
#include "bench/view_places.h"

#include <QApplication>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <cstdlib>

namespace {

using qvkt::bench::kViewButton;

// The picture's window: made at the click from the picture and its labels,
// which were read and converted before.
class PictureWindow : public QWidget {
public:
    PictureWindow(const qvkt::bench::ViewPicture& picture,
                  const std::vector<qvkt::bench::ReadyLabel>& labels)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture_(picture) {
        resize(picture.width, picture.height);
        QPalette p = palette();
        p.setColor(QPalette::Window, platform::toQColor(picture.background));
        setPalette(p);
        setAutoFillBackground(true);
        for (const qvkt::bench::ReadyLabel& l : labels) {
            auto* label = new QLabel(l.text, this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(l.rect);
            label->setFont(l.font);
            QPalette lp = label->palette();
            lp.setColor(QPalette::WindowText, l.colour);
            if (l.filled) {
                lp.setColor(QPalette::Window, l.ground);
                label->setAutoFillBackground(true);
            }
            label->setPalette(lp);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const qvkt_bench::DirectPainter draw{p};
        for (const platform::DrawOp& op : picture_.drawings.ops()) std::visit(draw, op);
    }

private:
    const qvkt::bench::ViewPicture& picture_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 8) return 2;
    QApplication app(argc, argv);
    const QPoint mainAt(std::atoi(argv[2]), std::atoi(argv[3]));
    const QPoint viewAt(std::atoi(argv[4]), std::atoi(argv[5]));
    const QByteArray format = argc == 8 ? QByteArray(argv[6]) : QByteArray();
    const QString file = argc == 8 ? QString::fromLocal8Bit(argv[7]) : QString();
    const qvkt::bench::ViewPicture picture = qvkt::bench::load(argv[1]);
    const std::vector<qvkt::bench::ReadyLabel> labels = qvkt::bench::readyLabels(picture);

    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setGeometry(QRect(mainAt, QSize(qvkt::bench::kMainWidth, qvkt::bench::kMainHeight)));
    auto* date = new QLabel(QStringLiteral("Дата расчета"), &main);
    date->setGeometry(10, 10, 200, 15);
    auto* button = new QPushButton(QStringLiteral("На месяц"), &main);
    button->setGeometry(kViewButton.x, kViewButton.y, kViewButton.width, kViewButton.height);
    QObject::connect(button, &QPushButton::clicked, [&] {
        auto* view = new PictureWindow(picture, labels);
        view->move(viewAt);
        view->setWindowModality(Qt::ApplicationModal);
        if (!format.isEmpty()) {
            auto* save = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), view);
            QObject::connect(save, &QShortcut::activated, [view, format, file] {
                const QImage image = view->grab().toImage();
                QImageWriter writer(file, format);
                writer.setQuality(50);
                writer.write(image);
                QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvel-KT"),
                                QStringLiteral("Сохранено в файле\n") + file, QMessageBox::Ok, view);
                box.exec();
            });
        }
        view->show();
        view->activateWindow();
    });
    main.show();
    return app.exec();
}
