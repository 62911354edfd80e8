#include "platform/gui/outside_end.h"

#include "tests/support/gui_fixture.h"

#include <QTimer>

#include <csignal>
#include <stdexcept>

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
    for (int signo : {SIGTERM, SIGHUP, SIGINT}) {
        ASSERT_EQ(::sigaction(signo, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signo;
    }
}

} // namespace
