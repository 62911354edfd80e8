// The yardstick of the name-list benchmarks: a plain Qt program with the
// main window's person rows at the same places, and nothing of the program
// around them.
//
//   plain_name_lists LIST
//
// A captionless 620 x 410 window, centred as the main window is, holds two
// editable QComboBox at the name lists' places and sizes, in the program's
// font, both showing the persons' names from one shared QStringListModel,
// whose views have uniform item sizes and the name lists' number of
// visible rows; two date fields at the birth-date pickers' places; and
// "Занести" and "Удалить" at their buttons' places. The two buttons ask in a
// captionless box of the message box's size and place, with "Да" and "Нет"
// where it has them, and then do what the program does with the model's
// own calls: "Занести" inserts one row at the end (insertRows, setData) and
// selects it in the active row; "Удалить" removes the active row's entry
// (removeRows) and selects the first entry in both rows. The row whose
// list or date field last had the focus is the active one, the first at
// the start. The list file is read with the program's own reader, the part
// that plain Qt cannot do for it.

#include "app/message_box_layout.h"
#include "persons/list_file.h"
#include "platform/base/cp1251.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qtext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QWidget>

#include <array>
#include <vector>

namespace {

QString utf(const char* text) { return QString::fromUtf8(text); }

// The question in a box as the program's message box places it (style 2,
// the frame only): true for "Да".
bool ask(const QString& text) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const qvkt::MsgLayout m = qvkt::msgLayout(platform::fromQt(text), 2, qvkt::MsgStyle::FrameOnly,
                                              screen.width(), work.height());
    QDialog box(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    box.setFont(platform::makeFont("Arial", 10));
    box.setFixedSize(m.width, m.height);
    box.move((screen.width() - m.width) / 2, (work.height() - m.height) / 2);
    auto* label = new QLabel(platform::toQt(m.text), &box);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, m.textTop, m.width, m.textHeight);
    auto* yes = new QPushButton(utf("Да"), &box);
    yes->setGeometry(m.button1X, m.buttonRow, 120, 23);
    auto* no = new QPushButton(utf("Нет"), &box);
    no->setGeometry(m.button2X, m.buttonRow, 120, 23);
    QObject::connect(yes, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &box, &QDialog::reject);
    label->setFocus();
    return box.exec() == QDialog::Accepted;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The names and birth dates appended one by one, so that both have the
    // room to grow that appending leaves; the model takes the names' only
    // copy, so that its first change copies none of them.
    std::vector<QDate> births;
    auto* model = new QStringListModel(&app);
    if (argc > 1) {
        QStringList names;
        {
            const qvkt::ListContents contents = qvkt::readListFile(argv[1]);
            for (const qvkt::PersonEntry& p : contents.persons) {
                names.append(platform::toQt(p.name));
                births.push_back(QDate(p.birth.year(), p.birth.month(), p.birth.day()));
            }
        }
        model->setStringList(names);
    }

    QWidget window(nullptr, Qt::FramelessWindowHint);
    const QFont font = platform::makeFont("Arial", 10);
    window.setFont(font);
    window.setFixedSize(620, 410);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    window.move((screen.width() - 620) / 2, (work.height() - 410) / 2);
    const QFontMetrics metrics(font);

    int active = 0;
    std::array<QComboBox*, 2> lists{};
    std::array<QDateEdit*, 2> dates{};
    for (int row = 0; row < 2; ++row) {
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        list->setModel(model);
        static_cast<QListView*>(list->view())->setUniformItemSizes(true);
        list->setMaxVisibleItems(std::max(1, 150 / (metrics.height() + 2)));
        list->setGeometry(240, 65 + 25 * row, 250, metrics.height() + 8);
        list->setCurrentIndex(births.empty() ? -1 : 0);
        lists[row] = list;
        auto* date = new QDateEdit(&window);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setGeometry(495, 65 + 25 * row, 90, 24);
        if (!births.empty()) date->setDate(births.front());
        dates[row] = date;
        QObject::connect(list, &QComboBox::currentIndexChanged, [&births, date](int index) {
            if (index >= 0 && static_cast<size_t>(index) < births.size())
                date->setDate(births[index]);
        });
    }
    QObject::connect(&app, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        for (int row = 0; row < 2; ++row)
            if (now && (lists[row]->isAncestorOf(now) || lists[row] == now ||
                        dates[row]->isAncestorOf(now) || dates[row] == now))
                active = row;
    });

    auto* add = new QPushButton(utf("Занести"), &window);
    add->setGeometry(235, 130, 110, 23);
    QObject::connect(add, &QPushButton::clicked, [&] {
        const QString name = lists[active]->currentText().trimmed();
        if (name.isEmpty() || !ask(utf("Занести в список ") + name)) return;
        const int row = model->rowCount();
        model->insertRows(row, 1);
        model->setData(model->index(row), name);
        births.push_back(dates[active]->date());
        lists[active]->setCurrentIndex(row);
    });
    auto* remove = new QPushButton(utf("Удалить"), &window);
    remove->setGeometry(355, 130, 110, 23);
    QObject::connect(remove, &QPushButton::clicked, [&] {
        const int row = lists[active]->currentIndex();
        if (row < 0 || !ask(utf("Удалить из списка ") + model->index(row).data().toString()))
            return;
        model->removeRows(row, 1);
        births.erase(births.begin() + row);
        for (int r = 0; r < 2; ++r) {
            lists[r]->setCurrentIndex(births.empty() ? -1 : 0);
            if (!births.empty()) dates[r]->setDate(births.front());
        }
    });

    window.show();
    add->setFocus();
    return app.exec();
}
