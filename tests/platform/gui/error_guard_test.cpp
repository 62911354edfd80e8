// The run-time error path: an error in a handler is logged, shown in the
// "Program Error" box, every window goes without its release handler, and
// the process ends with exit code 0; nothing after the error runs.

#include "tests/support/gui_fixture.h"

#include "platform/base/runtime_error.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A main window whose release handler must not run, with a button whose
// click runs `fn`.
void defineWindowWithButton(bool& saved, std::function<void()> fn) {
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

    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(windowNames().empty());
    EXPECT_EQ(exits, std::vector<int>{0});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, BoxIcon::Stop);
    EXPECT_EQ(boxes[0].title, "Program Error");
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
    setDetailedReport(false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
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
    EXPECT_EQ(count(log, "<html>"), 1u);
    EXPECT_EQ(count(log, "<b>Error:</b>"), rows.size());
    EXPECT_EQ(count(log, "<b>Details:</b>"), 0u);
    boxes.clear();
}

TEST_F(GuiTest, WithTheLogOffNothingIsWrittenButTheBoxShows) {
    setErrorLog(false);
    guarded([] { throw RuntimeError("GUI", 2, 0, "Control X of window Y is not defined", ""); });
    EXPECT_FALSE(std::ifstream(logPath).good());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(exits, std::vector<int>{0});
    boxes.clear();
}

TEST_F(GuiTest, TheDescriptionIsHtmlEscapedInTheLog) {
    setDetailedReport(false);
    guarded([] { throw RuntimeError("", 0, 0, "a <b> & \"c\"", ""); });
    EXPECT_NE(fileText(logPath).find("a &lt;b&gt; &amp; &quot;c&quot;"), std::string::npos);
    boxes.clear();
}

TEST_F(GuiTest, WithoutAnExitFunctionTheProcessEndsAtOnceWithCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setExitFunction(nullptr);
            setErrorLog(false);  // the child leaves no file behind
            guarded([] { throw RuntimeError("GUI", 1, 0, "Window X is not defined", ""); });
            std::_Exit(3);  // only reached when the guard returned
        },
        ::testing::ExitedWithCode(0), "");
}

// Memory runs out and stays out: every block the handler could get is held
// when it throws, so only what the guard keeps back can build the report.
// In a child process under an address-space limit; the child's exit code
// and the box it shows come back through a pipe.
TEST_F(GuiTest, AnOutOfMemoryErrorStillShowsTheBoxLogsAndExitsWithZero) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's own allocator and shadow memory do not run under an
    // address-space cap; the normal build runs this test.
    GTEST_SKIP() << "needs the plain allocator";
#endif
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        static int out;
        out = pipeFds[1];
        setDetailedReport(true);
        setStandardBoxHook([](BoxIcon, const std::string& text, const std::string& title) {
            const std::string line = title + "|" + text + "\n";
            if (::write(out, line.data(), line.size()) < 0) std::_Exit(5);
        });
        setExitFunction([](int code) { std::_Exit(code == 0 ? 42 : 6); });
        guarded([] {});  // the guard takes its reserve at its first run
        [[maybe_unused]] static void* held[1 << 20];
        std::size_t count = 0;
        long pages = 0;
        {
            std::ifstream statm("/proc/self/statm");
            statm >> pages;
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (64u << 20);
        const rlimit cap{limit, limit};
        if (::setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(7);
        guarded(
            [&] {
                for (std::size_t size : {std::size_t(1) << 20, std::size_t(4096), std::size_t(64)})
                    while (count < (1u << 20)) {
                        void* p = std::malloc(size);
                        if (!p) break;
                        std::memset(p, 1, size);
                        held[count++] = p;
                    }
                throw std::bad_alloc();
            },
            "click of WinMain.ButAdd");
        std::_Exit(8);  // only reached when the guard returned
    }
    ::close(pipeFds[1]);
    std::string reported;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) reported.append(buf, n);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 42);
    EXPECT_EQ(reported.rfind("Program Error|Error  Out of memory", 0), 0u) << reported;
    const std::string log = fileText(logPath);
    EXPECT_NE(log.find("<b>Error:</b> Error  Out of memory"), std::string::npos) << log;
    EXPECT_NE(log.find("Handler: click of WinMain.ButAdd"), std::string::npos);
}
