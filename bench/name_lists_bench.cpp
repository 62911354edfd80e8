// What a user with a big persons list waits for in the running program,
// beside a plain Qt program that does the same on a shared model
// (plain_name_lists):
//
//   BM_DropDownFirstOpen/N    the press on the drop-down button of the first
//                             name list to the first complete paint of the
//                             dropped list
//   BM_DropDownAfterDelete/N  the same after the list was dropped once, its
//                             second entry picked and deleted
//   BM_AddPerson/N            "Занести", then the click on "Да" to the last
//                             repaint: the main window painted again where
//                             the box was
//   BM_DeletePerson/N         the second entry picked in the first name list
//                             (Down in the closed list), "Удалить", then the
//                             click on "Да" to the last repaint: where the box
//                             was, the first row's name and, when it changes,
//                             its birth date
//   BM_Close/N                the program alone: the click on its close
//                             button to the main window gone from the screen
//                             (close_ms), and to the end of the process,
//                             which writes the list first (ended_ms)
//
// N persons in the list file, the benchmarks' sample persons. Every sample
// is a fresh process on one private 1024 x 768 X server without a window
// manager, with its own HOME and XDG folders and no session bus, driven
// through XTEST (bench/fake_input.h). Before each timed click the pointer
// rests on its place until the screen is quiet (the hover's repaint); the
// clock runs from the press to the DAMAGE reports that cover what the user
// waits to see (bench/damage_watch.h). Each iteration runs both programs,
// in turn the program first and last; the counters hold the medians of the
// times (program_ms, plain_ms) and the smallest and the median ratio of
// the program's sample to the plain one of the same iteration
// (ratio_min, ratio_median).

#include "app/message_box_layout.h"
#include "bench/damage_watch.h"
#include "bench/fake_input.h"
#include "bench/sample_persons.h"
#include "platform/base/cp1251.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using qvkt::bench::DamageWatch;
using Clock = DamageWatch::Clock;
using Area = DamageWatch::Area;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kMainW = 620, kMainH = 410;
constexpr xcb_keysym_t kDown = 0xff54, kReturn = 0xff0d, kEscape = 0xff1b;
constexpr auto kQuiet = std::chrono::milliseconds(150);

struct Env {
    DamageWatch display{"1024x768x24"};
    qvkt::bench::PrivateFolders folders{"qvkt-name-lists-bench"};
    qvkt::bench::FakeInput input{display.connection(), display.root()};
};

Env& env() {
    static Env e;
    return e;
}

Clock::time_point in(int seconds) { return Clock::now() + std::chrono::seconds(seconds); }

// One program of a comparison: its argv and working folder.
struct Program {
    std::vector<std::string> argv;
    fs::path work;
};

// A program started and showing its main window, painted, the screen quiet.
class Running {
public:
    explicit Running(const Program& p) : name_(fs::path(p.argv[0]).filename()) {
        Env& e = env();
        std::vector<char*> argv;
        for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(p.work.c_str()) != 0) _exit(126);
            qvkt::bench::silenceStderr();
            qvkt::bench::useFolders(e.display.name(), e.folders);
            // A session bus where none listens: as on a desktop, whose bus
            // is there, nothing starts one. Qt would otherwise fork to start
            // one, after the list was read, and each page of the list
            // written after that fork would fault once.
            setenv("DBUS_SESSION_BUS_ADDRESS",
                   ("unix:path=" + (e.folders / "run" / "no-bus").string()).c_str(), 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (!e.display.waitForPaint({kMainW, kMainH}, pid_, in(300)))
            fail(p.argv[0] + " painted no main window");
        main_ = e.display.painted();
        e.display.settle(kQuiet, in(30));
    }
    ~Running() { end(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    [[noreturn]] void fail(const std::string& what) {
        std::string why = what + " (" + name_;
        siginfo_t info{};
        if (pid_ > 0 &&
            waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid_)
            why += info.si_code == CLD_EXITED
                       ? " ended with status " + std::to_string(info.si_status)
                       : " ended by signal " + std::to_string(info.si_status);
        end();
        throw std::runtime_error(why + ")");
    }

    // Ends the process, once: killed unless it ended by itself.
    qvkt::bench::Ended end() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            ended_ = qvkt::bench::reap(pid_);
            pid_ = -1;
            env().display.waitForNoWindows(in(10));
        }
        return ended_;
    }
    // Waits for the process to end by itself.
    qvkt::bench::Ended waitForEnd() {
        if (pid_ > 0) {
            ended_ = qvkt::bench::reap(pid_);
            pid_ = -1;
            env().display.waitForNoWindows(in(10));
        }
        return ended_;
    }

    pid_t pid() const { return pid_; }
    // A point or a rectangle of the main window on the screen.
    int x(int inWindow) const { return main_.x + inWindow; }
    int y(int inWindow) const { return main_.y + inWindow; }
    Area area(int x, int y, int width, int height) const {
        return {main_.x + x, main_.y + y, width, height};
    }
    Area mainArea() const { return main_; }

    // The pointer to (x, y) of the screen, resting until the screen is quiet.
    void pointAt(int x, int y) {
        env().input.move(x, y);
        env().display.settle(kQuiet, in(30));
    }
    void click(int x, int y) {
        pointAt(x, y);
        env().input.press();
        env().input.release();
    }
    void key(xcb_keysym_t keysym) {
        env().input.key(keysym);
        env().display.settle(kQuiet, in(30));
    }

    // The window that the last input opened, painted whole.
    Area opened(const char* what) {
        if (!env().display.waitForPaint({.fresh = true}, pid_, in(300)))
            fail(std::string(what) + " was not shown");
        const Area a = env().display.painted();
        env().display.settle(kQuiet, in(30));
        return a;
    }
    void waitGone(const Area& a, const char* what) {
        if (!env().display.waitForUnmap({a.width, a.height, a.x, a.y}, in(300)))
            fail(std::string(what) + " did not close");
        env().display.settle(kQuiet, in(30));
    }
    void waitPainted(const std::vector<Area>& areas, const char* what) {
        if (!env().display.waitForAreas(areas, pid_, in(300)))
            fail(std::string(what) + " was not repainted");
    }

private:
    std::string name_;
    pid_t pid_ = -1;
    Area main_;
    qvkt::bench::Ended ended_;
};

// The places of the main window's controls that the benchmarks use.
constexpr int kListX = 240, kListY = 65, kListW = 250, kRowStep = 25;
int listTop(int row) { return kListY + kRowStep * (row - 1); }
constexpr int kAddX = 235 + 55, kDelX = 355 + 55, kButtonsY = 130 + 11;

// The pointer on row `row`'s drop-down button.
void pointAtDropDown(Running& r, int row) {
    r.pointAt(r.x(kListX + kListW - 8), r.y(listTop(row) + 11));
}

// The "Да" of the box open at `box`, asking `question` (Windows-1251).
void pointAtYes(Running& r, const Area& box, const std::string& question) {
    const qvkt::MsgLayout m = qvkt::msgLayout(question, 2, qvkt::MsgStyle::FrameOnly, kScreenW, kScreenH);
    r.pointAt(box.x + m.button1X + 60, box.y + m.buttonRow + 11);
}

// The click on "Да", timed to the repaint of `areas` and of where the box was.
double yesTimed(Running& r, const Area& box, std::vector<Area> areas, const char* what) {
    areas.push_back(box);
    env().display.mark();
    const auto t0 = Clock::now();
    env().input.press();
    env().input.release();
    r.waitPainted(areas, what);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Row 1's drop-down, opened and closed with its second entry picked.
void pickSecondInDropDown(Running& r) {
    pointAtDropDown(r, 1);
    env().input.press();
    const Area list = r.opened("the drop-down list");
    env().input.release();
    r.key(kDown);
    env().input.key(kReturn);
    r.waitGone(list, "the drop-down list");
}

// Deletes the entry selected in row 1 ("Удалить", "Да"), `name` asked for.
void deleteSelected(Running& r, const std::string& name) {
    r.click(r.x(kDelX), r.y(kButtonsY));
    const Area box = r.opened("the box");
    pointAtYes(r, box, platform::cp1251("Удалить из списка ") + name);
    yesTimed(r, box, {}, "the main window");
    r.waitGone(box, "the box");
}

// Per sample: one fresh process of `p`, the time of what `body` measures.
using Body = std::function<double(Running&)>;

struct Comparison {
    std::vector<double> program, plain, ratio;
};

void compare(benchmark::State& state, const Program& program, const Program& plain,
             const Body& body) {
    Comparison c;
    qvkt::bench::reportingErrors(state, [&] {
        bool programFirst = true;
        for (auto _ : state) {
            double p = 0, q = 0;
            auto sample = [&](const Program& which) {
                Running r(which);
                return body(r);
            };
            if (programFirst) p = sample(program);
            q = sample(plain);
            if (!programFirst) p = sample(program);
            programFirst = !programFirst;
            c.program.push_back(p * 1e3);
            c.plain.push_back(q * 1e3);
            c.ratio.push_back(p / q);
            state.SetIterationTime(p);
        }
    });
    if (c.ratio.empty()) return;
    state.counters["program_ms"] = qvkt::bench::median(c.program);
    state.counters["plain_ms"] = qvkt::bench::median(c.plain);
    state.counters["ratio_min"] = *std::min_element(c.ratio.begin(), c.ratio.end());
    state.counters["ratio_median"] = qvkt::bench::median(c.ratio);
}

// The list file of N sample persons in a working folder of each program.
struct Lists {
    std::vector<qvkt::PersonEntry> persons;
    Program program, plain;
};

const Lists& lists(std::int64_t n) {
    static std::map<std::int64_t, Lists> made;
    Lists& l = made[n];
    if (!l.persons.empty()) return l;
    l.persons = qvkt::bench::samplePersons(n);
    const std::string bytes =
        qvkt::SX_STRCOMPRESS(qvkt::listText(qvkt::bench::samplePeriods(), l.persons));
    for (const char* name : {"program", "plain"}) {
        const fs::path work = env().folders / "work" / (name + std::to_string(n));
        fs::remove_all(work);
        fs::create_directories(work);
        std::ofstream(work / qvkt::kListFileName, std::ios::binary) << bytes;
    }
    const fs::path work = env().folders / "work";
    l.program = {{QVKT_PROGRAM}, work / ("program" + std::to_string(n))};
    l.plain = {{QVKT_PLAIN_NAME_LISTS,
                (work / ("plain" + std::to_string(n)) / qvkt::kListFileName).string()},
               work / ("plain" + std::to_string(n))};
    return l;
}

// The press on row 1's drop-down button, timed to the dropped list's first
// complete paint; the button is let go after it.
double openTimed(Running& r) {
    pointAtDropDown(r, 1);
    const auto t0 = Clock::now();
    env().input.press();
    const bool shown = env().display.waitForPaint({.fresh = true}, r.pid(), in(300));
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!shown) r.fail("the drop-down list was not shown");
    env().input.release();
    return s;
}

void BM_DropDownFirstOpen(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const Lists& l = lists(state.range(0));
        compare(state, l.program, l.plain, openTimed);
    });
}

void BM_DropDownAfterDelete(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const Lists& l = lists(state.range(0));
        const std::string second = l.persons[1].name;
        compare(state, l.program, l.plain, [&](Running& r) {
            pickSecondInDropDown(r);
            deleteSelected(r, second);
            return openTimed(r);
        });
    });
}

void BM_AddPerson(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const Lists& l = lists(state.range(0));
        const std::string first = l.persons[0].name;
        compare(state, l.program, l.plain, [&](Running& r) {
            r.click(r.x(kAddX), r.y(kButtonsY));
            const Area box = r.opened("the box");
            pointAtYes(r, box, platform::cp1251("Занести в список ") + first);
            return yesTimed(r, box, {}, "the main window");
        });
    });
}

void BM_DeletePerson(benchmark::State& state) {
    qvkt::bench::reportingErrors(state, [&] {
        const Lists& l = lists(state.range(0));
        const qvkt::PersonEntry& first = l.persons[0];
        const qvkt::PersonEntry& second = l.persons[1];
        compare(state, l.program, l.plain, [&](Running& r) {
            r.click(r.x(kListX + 100), r.y(listTop(1) + 11));  // into row 1's name field
            r.key(kDown);                                      // its second entry
            r.click(r.x(kDelX), r.y(kButtonsY));
            const Area box = r.opened("the box");
            pointAtYes(r, box, platform::cp1251("Удалить из списка ") + second.name);
            // Row 1 shows the first person again.
            std::vector<Area> changed;
            if (first.name != second.name)
                changed.push_back(r.area(kListX + 5, listTop(1) + 4, 150, 14));
            if (first.birth != second.birth) changed.push_back(r.area(498, listTop(1) + 5, 60, 14));
            return yesTimed(r, box, changed, "the main window");
        });
    });
}

void BM_Close(benchmark::State& state) {
    std::vector<double> closed, ended;
    qvkt::bench::reportingErrors(state, [&] {
        const Lists& l = lists(state.range(0));
        for (auto _ : state) {
            Running r(l.program);
            const Area main = r.mainArea();
            r.pointAt(r.x(kMainW - 35 + 16), r.y(5 + 8));
            const auto t0 = Clock::now();
            env().input.press();
            env().input.release();
            if (!env().display.waitForUnmap({main.width, main.height, main.x, main.y}, in(300)))
                r.fail("the main window did not close");
            const auto t1 = Clock::now();
            const qvkt::bench::Ended end = r.waitForEnd();
            const auto t2 = Clock::now();
            if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0)
                throw std::runtime_error("the program did not end with status 0");
            closed.push_back(std::chrono::duration<double>(t1 - t0).count() * 1e3);
            ended.push_back(std::chrono::duration<double>(t2 - t0).count() * 1e3);
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }
    });
    if (closed.empty()) return;
    state.counters["close_ms"] = qvkt::bench::median(closed);
    state.counters["close_ms_max"] = *std::max_element(closed.begin(), closed.end());
    state.counters["ended_ms"] = qvkt::bench::median(ended);
}

BENCHMARK(BM_DropDownFirstOpen)
    ->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_DropDownAfterDelete)
    ->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_AddPerson)
    ->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_DeletePerson)
    ->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_Close)
    ->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
