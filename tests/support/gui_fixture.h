#pragma once
// A fixture for tests that build windows on Qt's offscreen platform. The
// error path is made harmless: the "Program Error" box is recorded instead
// of shown and the exit is recorded instead of ending the test, so a test
// that does not expect an error fails when one happens.

#include "platform/gui/error_guard.h"
#include "platform/gui/gui.h"
#include "platform/gui/standard_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qvkt_test {

struct Box {
    platform::BoxIcon icon;
    std::string text;
    std::string title;
};

// Counts the paint events of a window and of its direct children while it
// lives, for tests that must show that something repainted nothing.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : window_(window) {
        window_->installEventFilter(this);
        for (QObject* child : window_->children()) child->installEventFilter(this);
    }
    ~PaintCounter() override {
        window_->removeEventFilter(this);
        for (QObject* child : window_->children()) child->removeEventFilter(this);
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    QWidget* window_;
    int count_ = 0;
};

class GuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "gui_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives for the whole test program
        }
    }

    void SetUp() override {
        boxes.clear();
        exits.clear();
        platform::setStandardBoxHook([this](platform::BoxIcon icon, const std::string& text,
                                            const std::string& title) {
            boxes.push_back({icon, text, title});
        });
        platform::setExitFunction([this](int code) { exits.push_back(code); });
        logPath = QDir::tempPath().toStdString() + "/qvkt_gui_test_" +
                  std::to_string(QCoreApplication::applicationPid()) + ".htm";
        std::remove(logPath.c_str());
        platform::setErrorLogPath(logPath);
        platform::setErrorLog(true);
        platform::setDetailedReport(true);
    }

    void TearDown() override {
        platform::releaseAllWindowsQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setButtonPainter(nullptr);
        platform::setStandardBoxHook(nullptr);
        platform::setExitFunction(nullptr);
        std::remove(logPath.c_str());
        EXPECT_TRUE(boxes.empty()) << "unexpected box: " << (boxes.empty() ? "" : boxes[0].text);
    }

    // A 620 x 410 main window in the main window's grey and font, for the
    // control tests.
    static void defineMainWindow(const std::string& name = "WinMain") {
        platform::WindowSpec w;
        w.name = name;
        w.kind = platform::WindowKind::Main;
        w.width = 620;
        w.height = 410;
        w.background = platform::rgb(200, 200, 200);
        w.font = platform::FontSpec{"Arial", 10};
        platform::defineWindow(w);
    }

    static void pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    static void key(QWidget* to, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(to, nullptr);
        QKeyEvent press(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(to, &press);
    }

    static void mouse(QWidget* to, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::NoButton) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
        QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }

    std::vector<Box> boxes;
    std::vector<int> exits;
    std::string logPath;
};

} // namespace qvkt_test
