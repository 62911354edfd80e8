#include "platform/gui/outside_end.h"

#include "tests/support/gui_fixture.h"

#include <QTimer>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using qvkt_test::GuiTest;

// The watch of this test process; the exits are recorded by the fixture.
class OutsideEndTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::watchOutsideEnd();
        platform::setOutsideEndHandlers([this] { ++ends; }, [this] { ++saves; });
    }
    void TearDown() override {
        platform::setOutsideEndHandlers(nullptr, nullptr);
        platform::stopWatchingOutsideEnd();
        GuiTest::TearDown();
    }
    int ends = 0, saves = 0;
};

TEST_F(OutsideEndTest, EachSignalEndsTheRunOnceWithExitCode0) {
    for (int signo : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signo);
        ends = 0;
        exits.clear();
        ASSERT_EQ(std::raise(signo), 0);  // the process lives: the handler only notes it
        EXPECT_EQ(ends, 0);               // nothing runs inside the signal handler
        pump();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(exits, std::vector<int>{0});
    }
    EXPECT_EQ(saves, 0);
}

TEST_F(OutsideEndTest, ASignalWhileARunTimeErrorIsReportedWritesNothing) {
    platform::setStandardBoxHook([this](platform::BoxIcon, const std::string& text,
                                        const std::string& title) {
        boxes.push_back({platform::BoxIcon::Stop, text, title});
        std::raise(SIGTERM);  // the user logs out while the error box is open
        pump();
    });
    platform::guarded([] { throw std::runtime_error("broken"); }, "test");
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));  // the signal's end, then the error path's
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Program Error");
    boxes.clear();
}

// The session manager's "die" quits the message loop, which first closes
// the windows: the main window's release ends the run, its handler writing
// the list. A loop ended without any close (an exit of the loop from
// anywhere) is an end from outside.
TEST_F(OutsideEndTest, AMessageLoopEndedWithoutTheReleaseIsAnEndFromOutside) {
    int released = 0;
    platform::WindowSpec main;
    main.name = "WinMain";
    main.kind = platform::WindowKind::Main;
    main.width = 100;
    main.height = 100;
    main.onRelease = [&] { ++released; };
    platform::defineWindow(main);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    EXPECT_EQ(platform::runMainWindow("WinMain"), 0);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(exits.empty());

    platform::defineWindow(main);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(platform::runMainWindow("WinMain"), 0);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(exits, std::vector<int>{0});
}

// Qt's warning just before it ends a run whose X connection broke.
TEST_F(OutsideEndTest, TheXConnectionBreakingEndsTheRun) {
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(exits, std::vector<int>{0});
    qWarning("Some other warning");
    EXPECT_EQ(ends, 1);
}

// The X library reports a broken connection in the thread that used it and
// ends the process once the report returns: the end is made on the main
// thread meanwhile, where the list lives.
TEST_F(OutsideEndTest, TheXConnectionBreakingInAnotherThreadIsEndedByTheMainThread) {
    std::atomic<bool> reported{false};
    std::thread reporter([&] {
        qWarning("The X11 connection broke: I/O error (code 1)");
        reported = true;
    });
    for (int i = 0; i < 500 && ends == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reporter.join();
    EXPECT_TRUE(reported);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(exits, std::vector<int>{0});
}

// A write to a peer that has closed the connection (an X server gone before
// its end of file was read) fails with EPIPE; the process lives on to make
// its end. A forked child shows it without risking this test process.
TEST_F(OutsideEndTest, AWriteToAClosedConnectionDoesNotEndTheProcess) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ::close(pair[1]);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char byte = 0;
        const bool failed = ::write(pair[0], &byte, 1) < 0 && errno == EPIPE;
        ::_exit(failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pair[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : "");
}

TEST_F(OutsideEndTest, ASignalIgnoredAtTheStartStaysIgnored) {
    platform::stopWatchingOutsideEnd();
    auto* previous = std::signal(SIGHUP, SIG_IGN);  // started under nohup
    platform::watchOutsideEnd();
    std::raise(SIGHUP);
    pump();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(exits.empty());
    platform::stopWatchingOutsideEnd();
    std::signal(SIGHUP, previous);
}

TEST_F(OutsideEndTest, AfterTheNormalEndTheSignalsTakeTheirDefaultAgain) {
    platform::stopWatchingOutsideEnd();
    struct sigaction action {};
    for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) {
        ASSERT_EQ(::sigaction(signo, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signo;
    }
}

} // namespace
