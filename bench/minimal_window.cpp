// The yardstick of the empty start: a plain Qt program that shows one empty
// 620 x 410 QWidget window with the main window's flags (captionless, with a
// system menu and a minimise button on its task-bar entry), and nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint);
    window.setFixedSize(620, 410);
    window.show();
    return app.exec();
}
