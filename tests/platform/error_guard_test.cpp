// The run-time error path: an error in a handler is logged, shown in the
// "Program Error" box, every window goes without its release handler, and
// the process ends with exit code 0; nothing after the error runs.

#include "gui_fixture.h"

#include "platform/runtime_error.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts overlapping occurrences too, since each search resumes one character past the last hit.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A main window whose release handler must not run, with a button whose
// click runs `fn`.
void defineWindowWithButton(bool& saved, std::function<void()> fn) {
    // The flag is captured by reference, so the caller's variable must stay alive as long as the
    // window can run its release handler.
    WindowSpec w;
    w.name = "WinMain";
    w.kind = WindowKind::Main;
    w.width = 300;
    w.height = 100;
    w.onRelease = [&saved] { saved = true; };
    defineWindow(w);
    ButtonSpec b;
    b.name = "ButAdd";
    b.x = 10;
    b.y = 10;
    b.width = 110;
    b.height = 23;
    b.onClick = std::move(fn);
    addButton("WinMain", b);
    showWindow("WinMain");
}

} // namespace

// A press and a release at (5, 5), inside the 110 x 23 button, make the click that runs the
// handler.
TEST_F(GuiTest, AnErrorInAClickHandlerEndsTheRunWithoutReleaseHandlers) {
    bool saved = false;
    int reached = 0;
    defineWindowWithButton(saved, [&] {
        reached = 1;
        throw RuntimeError("BASE", 1003, 0, "Variable does not exist", "NAMEN");
        reached = 2;
    });
    QWidget* button = controlWidget("WinMain", "ButAdd");
    mouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);

    // reached stays 1: the throw ends the handler, and nothing after it runs.
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(windowNames().empty());
    // The fixture records exit codes rather than ending the process; the last test removes the
    // exit function to see the real end.
    EXPECT_EQ(exits, std::vector<int>{0});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, BoxIcon::Stop);
    EXPECT_EQ(boxes[0].title, "Program Error");
    // rfind with a start position of 0 tests that the text begins with the given line.
    EXPECT_EQ(boxes[0].text.rfind("Error BASE/1003  Variable does not exist\n\n", 0), 0u);
    EXPECT_NE(boxes[0].text.find("Operation: NAMEN"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("Handler: click of WinMain.ButAdd"), std::string::npos);

    const std::string log = fileText(logPath);
    EXPECT_EQ(log.rfind("<html>", 0), 0u);
    EXPECT_NE(log.find("<b>Error:</b> Error BASE/1003  Variable does not exist"), std::string::npos);
    EXPECT_NE(log.find("<b>Time from start:</b>"), std::string::npos);
    EXPECT_NE(log.find("<b>Application:</b> /"), std::string::npos);
    EXPECT_NE(log.find("Window WinMain (main, shown)"), std::string::npos);  // the details
    boxes.clear();
}

// Return on the focused button activates it from the keyboard, so the guard is checked on that
// path as well as on mouse clicks.
TEST_F(GuiTest, EveryKindOfExceptionTakesTheErrorPath) {
    struct Row {
        const char* name;
        std::function<void()> fn;
        const char* description;
    };
    const std::vector<Row> rows = {
        {"undefined window", [] { getProperty("FormBio", "Row"); },
         "Error GUI/1  Window FormBio is not defined"},
        {"fatal text", [] { guiError("DRAW GRAPH: size mismatch. Program terminated"); },
         "DRAW GRAPH: size mismatch. Program terminated"},
        {"std::exception", [] { throw std::out_of_range("index 3"); }, "Error  index 3"},
        {"anything else", [] { throw 42; }, "Error  Unknown exception"},
    };
    // Without the detailed report the box shows the description alone, and the log gets no Details
    // section.
    setDetailedReport(false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Boxes and exits are cleared for each row, so the checks below see only that row's error.
        boxes.clear();
        exits.clear();
        bool saved = false;
        defineWindowWithButton(saved, r.fn);
        QWidget* button = controlWidget("WinMain", "ButAdd");
        button->setFocus();
        key(button, Qt::Key_Return);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, r.description);  // no call stack without the detailed report
        EXPECT_FALSE(saved);
        EXPECT_EQ(exits, std::vector<int>{0});
        EXPECT_TRUE(windowNames().empty());
    }
    // Every entry goes into one file under one header.
    const std::string log = fileText(logPath);
    // Four errors in a row append to one log under a single header, each with its own Error entry.
    EXPECT_EQ(count(log, "<html>"), 1u);
    EXPECT_EQ(count(log, "<b>Error:</b>"), rows.size());
    EXPECT_EQ(count(log, "<b>Details:</b>"), 0u);
    boxes.clear();
}

TEST_F(GuiTest, WithTheLogOffNothingIsWrittenButTheBoxShows) {
    setErrorLog(false);
    guarded([] { throw RuntimeError("GUI", 2, 0, "Control X of window Y is not defined", ""); });
    // With the log off, not even an empty file is created.
    EXPECT_FALSE(std::ifstream(logPath).good());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(exits, std::vector<int>{0});
    boxes.clear();
}

TEST_F(GuiTest, TheDescriptionIsHtmlEscapedInTheLog) {
    setDetailedReport(false);
    // The description holds each of <, >, & and a double quote, so each escape is checked once.
    guarded([] { throw RuntimeError("", 0, 0, "a <b> & \"c\"", ""); });
    EXPECT_NE(fileText(logPath).find("a &lt;b&gt; &amp; &quot;c&quot;"), std::string::npos);
    boxes.clear();
}

TEST_F(GuiTest, WithoutAnExitFunctionTheProcessEndsAtOnceWithCodeZero) {
    // The threadsafe style runs the test again in the child process, so the block starts from a
    // fresh fixture there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 can come only from the error path, because a guard that returned would reach
    // _Exit(3).
    EXPECT_EXIT(
        {
            setExitFunction(nullptr);
            setErrorLog(false);  // the child leaves no file behind
            guarded([] { throw RuntimeError("GUI", 1, 0, "Window X is not defined", ""); });
            std::_Exit(3);  // only reached when the guard returned
        },
        ::testing::ExitedWithCode(0), "");
}
