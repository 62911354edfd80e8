// The single-instance lock between real processes: holders are forked
// children, so every check sees the lock exactly as a second copy of the
// program would. Lock names are machine-wide, so every key carries this
// test process's id: test runs side by side do not meet.

#include "platform/os/single_instance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test gets a fresh private runtime folder, inherited by its children.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/qvkt-si-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        runtime_ = tmpl;
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime_);
    }

    // A child that takes `key` and holds it until release() or kill9().
    struct Holder {
        pid_t pid = -1;
        bool acquired = false;
    };
    static Holder hold(const std::string& key) {
        int up[2];
        EXPECT_EQ(pipe(up), 0);
        Holder h;
        h.pid = fork();
        if (h.pid == 0) {
            close(up[0]);
            signal(SIGUSR1, [](int) { _exit(0); });
            const char ok = platform::acquireSingleInstance(key) ? '1' : '0';
            (void)!write(up[1], &ok, 1);
            for (;;) pause();
        }
        close(up[1]);
        char ok = '0';
        EXPECT_EQ(read(up[0], &ok, 1), 1);
        close(up[0]);
        h.acquired = ok == '1';
        return h;
    }
    static void end(Holder& h, int sig) {
        kill(h.pid, sig);
        waitpid(h.pid, nullptr, 0);
    }
    static void release(Holder& h) { end(h, SIGUSR1); }  // the holder exits normally
    static void kill9(Holder& h) { end(h, SIGKILL); }

    // Whether a fresh process gets `key`.
    static bool probe(const std::string& key) {
        const pid_t pid = fork();
        if (pid == 0) _exit(platform::acquireSingleInstance(key) ? 1 : 0);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }

    // A key of this test process alone.
    static std::string key(const std::string& base) {
        return base + "_" + std::to_string(getpid());
    }

    std::string runtime_;
};

TEST_F(SingleInstance, SecondProcessIsRefusedUntilTheHolderEnds) {
    struct Case {
        const char* name;
        void (*end)(Holder&);
    };
    const Case cases[] = {{"normal exit", release}, {"killed", kill9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = SingleInstance::key(std::string("_opt_q_") + c.name);
        Holder h = hold(key);
        ASSERT_TRUE(h.acquired);
        EXPECT_FALSE(probe(key));
        EXPECT_FALSE(probe(key)) << "a refused probe must not disturb the holder";
        c.end(h);
        EXPECT_TRUE(probe(key));
    }
}

TEST_F(SingleInstance, DifferentPathsDoNotClash) {
    Holder a = hold(key("_usr_bin_quorvel"));
    ASSERT_TRUE(a.acquired);
    EXPECT_TRUE(probe(key("_home_anna_bin_quorvel")));
    // Keys too long for a file name stay distinct by their whole text.
    const std::string longA = key("_" + std::string(400, 'x') + "_a");
    const std::string longB = key("_" + std::string(400, 'x') + "_b");
    Holder b = hold(longA);
    ASSERT_TRUE(b.acquired);
    EXPECT_FALSE(probe(longA));
    EXPECT_TRUE(probe(longB));
    release(a);
    release(b);
}

TEST_F(SingleInstance, SameProcessHoldsTheLockOnce) {
    const std::string twice = key("_q_twice");
    const pid_t pid = fork();
    if (pid == 0) {
        const bool first = platform::acquireSingleInstance(twice);
        const bool second = platform::acquireSingleInstance(twice);
        _exit(first && !second ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// A program the holder starts (a help viewer, a browser) lives on after it;
// it must not keep the lock.
TEST_F(SingleInstance, ProgramsStartedByTheHolderDoNotInheritTheLock) {
    const std::string exec = key("_q_exec");
    int up[2];
    ASSERT_EQ(pipe(up), 0);
    // Closed by the exec: its end of file tells that the viewer is the
    // program it started, no longer the holder's copy.
    int execd[2];
    ASSERT_EQ(pipe2(execd, O_CLOEXEC), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(up[0]);
        close(execd[0]);
        if (!platform::acquireSingleInstance(exec)) _exit(2);
        const pid_t viewer = fork();
        if (viewer == 0) {
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        (void)!write(up[1], &viewer, sizeof viewer);
        _exit(0);
    }
    close(up[1]);
    close(execd[1]);
    pid_t viewer = -1;
    ASSERT_EQ(read(up[0], &viewer, sizeof viewer), static_cast<ssize_t>(sizeof viewer));
    close(up[0]);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    char byte = 0;
    ASSERT_EQ(read(execd[0], &byte, 1), 0);  // the holder gone, the viewer past its exec
    close(execd[0]);
    EXPECT_EQ(kill(viewer, 0), 0) << "the started program still runs";
    EXPECT_TRUE(probe(exec));
    kill(viewer, SIGKILL);
}

TEST(SingleInstanceKey, IsTheExecutablePathWithSlashesReplaced) {
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string expected = exe;
    for (char& c : expected)
        if (c == '/') c = '_';
    EXPECT_EQ(platform::singleInstanceKey(), expected);
    EXPECT_EQ(platform::singleInstanceKey().find('/'), std::string::npos);
}

// A copy started from a desktop session and one started by su, cron or a
// launcher see different environments; the lock must not depend on them.
TEST_F(SingleInstance, TheEnvironmentDoesNotSplitTheLock) {
    const std::string k = key("_q_env");
    Holder h = hold(k);  // with the fixture's $XDG_RUNTIME_DIR
    ASSERT_TRUE(h.acquired);
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(probe(k)) << "without $XDG_RUNTIME_DIR";
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    EXPECT_FALSE(probe(k)) << "with a runtime folder that does not exist";
    setenv("TMPDIR", runtime_.c_str(), 1);
    setenv("HOME", runtime_.c_str(), 1);
    EXPECT_FALSE(probe(k)) << "with another home and temporary folder";
    unsetenv("TMPDIR");
    setenv("HOME", home.c_str(), 1);
    release(h);
    EXPECT_TRUE(probe(k));
    EXPECT_TRUE(fs::is_empty(runtime_)) << "the lock leaves no file behind";
}

} // namespace
