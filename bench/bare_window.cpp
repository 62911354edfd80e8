// A yardstick of the start-up benchmark: a plain Qt program that shows one
// captionless 620 x 410 window holding as many widgets as the main window,
// of the same kinds (10 buttons, 3 combo boxes, 3 date fields, 3 masked
// number fields, 1 picture, 21 labels), with none of the program around it.
//
//   bare_window [LIST]   with a list file, the two editable combo boxes show
//                        its persons' names from one shared QStringListModel,
//                        the first one selected, as the name lists do
//
// The list file is read with the program's own reader, the part of the
// start-up that plain Qt cannot do for it.

#include "persons/list_file.h"
#include "platform/qt/qtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStringListModel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringListModel* names = nullptr;
    if (argc > 1) {
        QStringList list;
        {
            const qvkt::ListContents contents = qvkt::readListFile(argv[1]);
            list.reserve(static_cast<qsizetype>(contents.persons.size()));
            for (const qvkt::PersonEntry& p : contents.persons) list.append(platform::toQt(p.name));
        }
        names = new QStringListModel(std::move(list), &app);
    }
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(620, 410);
    int slot = 0;
    auto place = [&](QWidget* w) {  // a 4-column grid, 100 x 24 cells
        w->setGeometry(210 + (slot % 4) * 100, 5 + (slot / 4) * 35, 95, 24);
        ++slot;
    };
    for (int i = 0; i < 10; ++i) place(new QPushButton(QStringLiteral("Button"), &window));
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(&window);
        combo->setEditable(i < 2);
        if (names && i < 2) {
            combo->setModel(names);
            combo->setCurrentIndex(0);
        } else {
            combo->addItems({QStringLiteral("bmp"), QStringLiteral("png")});
        }
        place(combo);
    }
    for (int i = 0; i < 3; ++i) place(new QDateEdit(QDate::currentDate(), &window));
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(&window);
        field->setInputMask(QStringLiteral("999.99999999"));
        place(field);
    }
    QImage picture(200, 180, QImage::Format_RGB888);
    picture.fill(QColor(147, 147, 147));
    auto* image = new QLabel(&window);
    image->setPixmap(QPixmap::fromImage(picture));
    image->setGeometry(5, 70, 200, 180);
    for (int i = 0; i < 21; ++i) place(new QLabel(QStringLiteral("Label"), &window));
    window.show();
    return app.exec();
}
