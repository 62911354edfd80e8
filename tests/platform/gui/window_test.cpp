// Windows of the toolkit: name look-up, geometry, the modal loop, focus,
// hot keys, Tab order and the end of the run.

#include "tests/support/gui_fixture.h"

#include "platform/base/cp1251.h"
#include "platform/base/runtime_error.h"
#include "platform/gui/internal/window_registry.h"
#include "platform/gui/screen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QTimer>
#include <functional>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// Builds a main window spec, 620 by 410, with the name defaulting to WinMain; a second main window
// raises error 10.
WindowSpec mainSpec(const std::string& name = "WinMain") {
    WindowSpec s;
    s.name = name;
    s.kind = WindowKind::Main;
    s.width = 620;
    s.height = 410;
    s.title = "Quorvel-KT";
    return s;
}

// Builds a modal window spec at (10, 20), 350 by 90. Its onInit, if one is given, runs once
// execModal has shown the window.
WindowSpec modalSpec(const std::string& name, Handler onInit = {}) {
    WindowSpec s;
    s.name = name;
    s.kind = WindowKind::Modal;
    s.x = 10;
    s.y = 20;
    s.width = 350;
    s.height = 90;
    s.onInit = std::move(onInit);
    return s;
}

// Every button sits on row 10 and is 110 by 23. Its x is the column that the Col property reads
// back, and its caption repeats its name.
ButtonSpec buttonSpec(const std::string& name, int x, Handler onClick = {}) {
    ButtonSpec b;
    b.name = name;
    b.x = x;
    b.y = 10;
    b.width = 110;
    b.height = 23;
    b.caption = name;
    b.onClick = std::move(onClick);
    return b;
}

LabelSpec labelSpec(const std::string& name, int x) {
    LabelSpec l;
    l.name = name;
    l.x = x;
    l.y = 50;
    l.width = 40;
    l.height = 20;
    l.text = name;
    return l;
}

// Queues fn with a zero timeout, so it runs only once an event loop such as execModal's or
// runMainWindow's is turning.
void later(std::function<void()> fn) { QTimer::singleShot(0, qApp, std::move(fn)); }

// Runs fn and returns the code of the RuntimeError it throws, after checking that the error
// belongs to the GUI subsystem; -1 means nothing was thrown.
int errorCode(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.subsystem(), "GUI");
        return e.code();
    }
    return -1;
}

} // namespace

TEST_F(GuiTest, NamesMatchWithoutRegardToCase) {
    defineWindow(mainSpec("WinMain"));
    addButton("WinMain", buttonSpec("cboName1", 240));
    // The window name is Cyrillic text in cp1251, so case folding has to cover those bytes as well
    // as ASCII.
    const std::string cyrillic = cp1251("Окно");
    defineWindow(modalSpec(cyrillic));
    struct Row {
        const char* window;
        const char* control;
        const char* property;
    };
    for (const Row& r : {Row{"WinMain", "cboName1", "Col"}, Row{"winmain", "CBONAME1", "col"},
                         Row{"WINMAIN", "CboName1", "COL"}}) {
        SCOPED_TRACE(std::string(r.window) + "." + r.control);
        EXPECT_TRUE(controlExists(r.window, r.control));
        EXPECT_EQ(getInt(r.window, r.control, r.property), 240);
    }
    EXPECT_TRUE(windowExists(cp1251("ОКНО")));
    EXPECT_EQ(getProperty(cp1251("окно"), "Name"), Value(cyrillic));
}

// A look-up folds the name asked for, not the name of every control the
// window holds; adding controls one by one costs each the same.
TEST_F(GuiTest, LookingAControlUpFoldsTheNameAskedForAlone) {
    defineWindow(mainSpec());
    // foldedNameCount counts name foldings, so the differences between readings measure the work
    // done by additions and look-ups.
    const std::size_t start = foldedNameCount();
    for (int i = 0; i < 300; ++i) addLabel("WinMain", labelSpec("Lbl" + std::to_string(i), i));
    // Each added label costs at most four foldings, however many labels the window already holds.
    EXPECT_LE(foldedNameCount() - start, 4u * 300);
    const std::size_t before = foldedNameCount();
    EXPECT_EQ(getInt("WinMain", "LBL299", "Col"), 299);
    EXPECT_FALSE(controlExists("WinMain", "Lbl300"));
    // Two look-ups among 300 labels, one hit and one miss, stay within four foldings in all.
    EXPECT_LE(foldedNameCount() - before, 4u);
    // A released name is free again, and finds the new control.
    releaseControl("WinMain", "lbl7");
    EXPECT_FALSE(controlExists("WinMain", "Lbl7"));
    addLabel("WinMain", labelSpec("LBL7", 700));
    EXPECT_EQ(getInt("WinMain", "lbl7", "Col"), 700);
}

TEST_F(GuiTest, UndefinedNamesRaiseTheToolkitsError) {
    defineWindow(mainSpec());
    addButton("WinMain", buttonSpec("ButAdd", 235));
    struct Row {
        const char* what;
        std::function<void()> call;
        int code;
    };
    // Codes by case: 1 is an unknown window (drawing too), 2 an unknown control, 3 and 4 a window
    // or control name already taken regardless of case, 5 an unknown property, 6 a value of the
    // wrong type, 7 a read-only property, 8 a modal loop on the main window, and 10 a second main
    // window.
    const std::vector<Row> rows = {
        {"window", [] { getProperty("FormBio", "Row"); }, 1},
        {"control", [] { getProperty("WinMain", "ButNone", "Row"); }, 2},
        {"drawing on a window", [] { drawLine("FormBio", 0, 0, 1, 1); }, 1},
        {"window twice", [] { defineWindow(modalSpec("winmain")); }, 3},
        {"control twice", [] { addButton("WinMain", buttonSpec("BUTADD", 0)); }, 4},
        {"property", [] { getProperty("WinMain", "ButAdd", "Colour"); }, 5},
        {"property type", [] { setProperty("WinMain", "ButAdd", "Row", std::string("1")); }, 6},
        {"read-only property", [] { setProperty("WinMain", "ButAdd", "Hover", 1); }, 7},
        {"modal loop on the main window", [] { execModal("WinMain"); }, 8},
        {"second main window", [] { defineWindow(mainSpec("WinOther")); }, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(errorCode(r.call), r.code);
    }
}

TEST_F(GuiTest, WindowPropertiesChangeOneValueAndPositionsAreNotClamped) {
    defineWindow(modalSpec("FormBioY"));
    // Before it is shown, the window is placed at (0, 0) and sized 3000 by 1. Each later change of
    // one property leaves the other three as they were.
    setProperty("FormBioY", "Col", 0);
    setProperty("FormBioY", "Row", 0);
    setProperty("FormBioY", "Width", 3000);
    setProperty("FormBioY", "Height", 1);
    std::vector<QRect> steps;
    QWidget* w = windowWidget("FormBioY");
    // This runs once execModal's loop has shown the window. pump after each change lets the
    // geometry settle before it is read, and releasing the window ends the loop.
    later([&] {  // shown, as the views change them
        for (auto [property, value] : {std::pair{"Height", 530}, {"Row", 50}, {"Col", -1080}}) {
            setProperty("FormBioY", property, value);
            pump();
            steps.push_back(QRect(w->pos(), w->size()));
        }
        releaseWindow("FormBioY");
    });
    execModal("FormBioY");
    // Col -1080 is kept as given rather than clamped.
    EXPECT_EQ(steps, (std::vector<QRect>{QRect(0, 0, 3000, 530), QRect(0, 50, 3000, 530),
                                         QRect(-1080, 50, 3000, 530)}));
}

TEST_F(GuiTest, CentringCutsTowardZeroOnScreenWidthAndWorkAreaHeight) {
    WindowSpec s = mainSpec();
    s.width = 621;
    s.height = 411;
    defineWindow(s);
    centreWindow("WinMain");
    // 621 and 411 are odd, so the halving must cut toward zero. The column uses the full screen
    // width, and the row uses the work area's height.
    EXPECT_EQ(getInt("WinMain", "Col"), (screenWidth() - 621) / 2);
    EXPECT_EQ(getInt("WinMain", "Row"), (workAreaHeight() - 411) / 2);
    EXPECT_EQ(getInt("WinMain", "Width"), 621);
    EXPECT_EQ(getInt("WinMain", "Height"), 411);
}

TEST_F(GuiTest, MainWindowIsCaptionlessFixedAndNamedInTheTaskBar) {
    defineWindow(mainSpec());
    QWidget* w = windowWidget("WinMain");
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorvel-KT"));
    EXPECT_FALSE(w->isVisible());  // defined hidden
}

TEST_F(GuiTest, ModalLoopReturnsAfterReleaseWithTheFocusBack) {
    defineWindow(mainSpec());
    addButton("WinMain", buttonSpec("But1", 10));
    addButton("WinMain", buttonSpec("But2", 130));
    int focusEntries = 0;
    setGotFocusHandler("WinMain", "But2", [&] { ++focusEntries; });
    showWindow("WinMain");
    setFocus("WinMain", "But2");
    pump();
    ASSERT_EQ(focusedControl("WinMain"), "But2");
    // The count is taken after the first focus, so a later rise shows the handler ran again when
    // the focus came back.
    const int entriesBefore = focusEntries;

    bool mainDisabledInside = false, shownAtInit = false, modalForTheSystem = false;
    int inits = 0;
    // While the modal loop runs, the init handler records that the box is already shown, that the
    // main window is disabled, and that the box is the application-modal window with the main
    // window as its transient parent.
    defineWindow(modalSpec("WinMsg", [&] {
        ++inits;
        shownAtInit = windowWidget("WinMsg")->isVisible();
        mainDisabledInside = !windowWidget("WinMain")->isEnabled();
        // The window manager is told: a modal window, the main window's.
        const QWindow* box = windowWidget("WinMsg")->windowHandle();
        modalForTheSystem = box && box->modality() == Qt::ApplicationModal &&
                            box->transientParent() == windowWidget("WinMain")->windowHandle() &&
                            QGuiApplication::modalWindow() == box;
        // Releasing from a queued call ends the loop without done, so no code is set.
        later([] { releaseWindow("WinMsg"); });
    }));
    const ModalResult r = execModal("WinMsg");
    EXPECT_FALSE(r.done);
    // With no code set, codeOr hands back the default it is given.
    EXPECT_EQ(r.codeOr(ModalCode::SecondButton), ModalCode::SecondButton);
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(shownAtInit);
    EXPECT_TRUE(mainDisabledInside);
    EXPECT_TRUE(modalForTheSystem);
    EXPECT_TRUE(windowWidget("WinMain")->isEnabled());
    // After the loop the main window is enabled again, no modal window remains, and the released
    // box's name is gone.
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_FALSE(windowExists("WinMsg"));
    pump();
    EXPECT_EQ(focusedControl("WinMain"), "But2");
    EXPECT_GT(focusEntries, entriesBefore);  // the got-focus handler runs again
}

TEST_F(GuiTest, DoneEndsTheLoopWithItsCodeAndTheNameCanBeDefinedAgain) {
    // Redefining WinMsg in the second pass would throw error 3 had the first done left the name
    // taken.
    for (ModalCode code : {ModalCode::FirstButton, ModalCode::SecondButton}) {
        defineWindow(modalSpec("WinMsg", [code] { later([code] { done("WinMsg", code); }); }));
        const ModalResult r = execModal("WinMsg");
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.code, code);
    }
}

TEST_F(GuiTest, ThePlatformsCloseCommandReleasesTheWindow) {
    int released = 0;
    WindowSpec s = modalSpec("WinMsg", [] {
        later([] {
            // The close event releases the window and runs onRelease once, and the loop reports no
            // code.
            QCloseEvent close;
            QApplication::sendEvent(windowWidget("WinMsg"), &close);
        });
    });
    s.onRelease = [&] { ++released; };
    defineWindow(s);
    EXPECT_EQ(execModal("WinMsg").codeOr(ModalCode::SecondButton), ModalCode::SecondButton);
    EXPECT_EQ(released, 1);
}

TEST_F(GuiTest, ReleaseInsideTheInitHandlerNeedsNoLoop) {
    int released = 0;
    // The window is released inside its own init handler; execModal must still return, not done,
    // with onRelease run once.
    WindowSpec s = modalSpec("WinMsg", [] { releaseWindow("WinMsg"); });
    s.onRelease = [&] { ++released; };
    defineWindow(s);
    EXPECT_FALSE(execModal("WinMsg").done);
    EXPECT_EQ(released, 1);
}

TEST_F(GuiTest, ModalLoopIsNotReentrant) {
    // The nested execModal in the init handler is refused. The fixture's boxes and exits catch one
    // message box saying the loop is already active and one exit with code 0.
    defineWindow(modalSpec("WinMsg", [] { execModal("WinMsg"); }));
    execModal("WinMsg");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("already active"), std::string::npos);
    EXPECT_EQ(exits, std::vector<int>{0});
    boxes.clear();
}

TEST_F(GuiTest, ControlsAddedAfterShowAreShown) {
    defineWindow(modalSpec("FormBio", [] {
        LabelSpec l = labelSpec("LblPsy1", 120);
        l.fitted = true;
        addLabel("FormBio", l);
        later([] { releaseWindow("FormBio"); });
    }));
    bool visible = false;
    // The check runs from a queued call, after the init handler has added the label to the window
    // that is already shown.
    later([&] { visible = controlWidget("FormBio", "LblPsy1")->isVisible(); });
    execModal("FormBio");
    EXPECT_TRUE(visible);
}

TEST_F(GuiTest, HotKeysNeedTheirExactModifiers) {
    int saves = 0;
    defineWindow(modalSpec("FormBio", [&] {
        later([&] {
            QWidget* w = windowWidget("FormBio");
            key(w, Qt::Key_S);                       // S alone: nothing
            key(w, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S: nothing
            key(w, Qt::Key_S, Qt::AltModifier);      // Alt+S: saves
            EXPECT_TRUE(windowExists("FormBio"));
            key(w, Qt::Key_Escape);                  // Esc: releases
        });
    }));
    addButton("FormBio", buttonSpec("ButX", 10));
    // Escape with no modifier releases the window, and Alt+S counts a save; the queued keys check
    // that S alone and Ctrl+S match neither.
    addHotKey("FormBio", kKeyEscape, kModNone, [] { releaseWindow("FormBio"); });
    addHotKey("FormBio", 'S', kModAlt, [&] { ++saves; });
    execModal("FormBio");
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(windowExists("FormBio"));
}

TEST_F(GuiTest, TabWalksTheTabStopsInCreationOrder) {
    defineWindow(mainSpec());
    addButton("WinMain", buttonSpec("BTNHELP", 10));
    addLabel("WinMain", labelSpec("LblVL", 10));
    ButtonSpec noStop = buttonSpec("ButNoStop", 130);
    // ButNoStop is not a Tab stop, so Tab skips it, and the label before it is skipped too.
    noStop.tabStop = false;
    addButton("WinMain", noStop);
    addButton("WinMain", buttonSpec("ButAdd", 250));
    addButton("WinMain", buttonSpec("ButDel", 370));
    showWindow("WinMain");
    pump();
    EXPECT_EQ(focusedControl("WinMain"), "BTNHELP");  // the first Tab stop

    // Sends the key to whatever holds the focus and returns the control focused afterwards.
    auto press = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        key(windowWidget("WinMain")->focusWidget(), k, m);
        return focusedControl("WinMain");
    };
    EXPECT_EQ(press(Qt::Key_Tab), "ButAdd");
    EXPECT_EQ(press(Qt::Key_Tab), "ButDel");
    EXPECT_EQ(press(Qt::Key_Tab), "BTNHELP");  // round the end
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), "ButDel");
    setFocus("WinMain", "LblVL");  // a label holds the focus only when given it
    pump();
    // From a label that was given the focus, Tab goes on in creation order to the next stop,
    // ButAdd.
    EXPECT_EQ(press(Qt::Key_Tab), "ButAdd");
}

TEST_F(GuiTest, EnterAndSpacePressTheFocusedButton) {
    int clicks = 0;
    defineWindow(mainSpec());
    addButton("WinMain", buttonSpec("ButAdd", 10, [&] { ++clicks; }));
    showWindow("WinMain");
    pump();
    // ButAdd, the window's only control, has the focus once the window is shown.
    key(windowWidget("WinMain")->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    key(windowWidget("WinMain")->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    // Ctrl+Space does not click, because the modifier must be absent.
    key(windowWidget("WinMain")->focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
}

TEST_F(GuiTest, ReleasingTheMainWindowRunsEveryReleaseHandlerThenEndsTheRun) {
    std::vector<std::string> log;
    WindowSpec m = mainSpec();
    // Each release handler records whether the other window still exists, which shows that every
    // handler runs before any window is removed.
    m.onRelease = [&] {
        log.push_back(std::string("main sees modal: ") + (windowExists("FormBio") ? "yes" : "no"));
    };
    defineWindow(m);
    // Once FormBio's loop runs, a queued call releases the main window from inside it.
    WindowSpec v = modalSpec("FormBio", [] { later([] { releaseWindow("WinMain"); }); });
    v.onRelease = [&] {
        log.push_back(std::string("modal sees main: ") + (windowExists("WinMain") ? "yes" : "no"));
    };
    WindowSpec hidden = modalSpec("Hidden");
    hidden.onRelease = [&] { log.push_back("hidden"); };  // never shown: no handler
    defineWindow(hidden);
    // This is queued so that FormBio is defined and its loop entered only after runMainWindow's
    // loop starts. That inner loop returns after the main window's release, so its line is logged
    // last.
    later([&] {
        defineWindow(v);
        execModal("FormBio");
        log.push_back("after the modal loop");
    });
    // runMainWindow returns 0 once the run ends, and no window names remain.
    EXPECT_EQ(runMainWindow("WinMain"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"main sees modal: yes", "modal sees main: yes",
                                              "after the modal loop"}));
    EXPECT_TRUE(windowNames().empty());
}

// The windows leave the screen before the release handlers run, which may
// take long (the main window's writes the persons list); the handlers still
// reach every window and control, and a box a handler shows is on the
// screen.
TEST_F(GuiTest, ReleasingTheMainWindowHidesEveryWindowBeforeTheHandlersRun) {
    std::vector<std::string> log;
    auto shown = [](const char* window) {
        return std::string(window) + (windowWidget(window)->isVisible() ? " shown" : " hidden");
    };
    WindowSpec m = mainSpec();
    // The main window's handler reads a label of its already hidden window, then opens a new modal
    // box, which must still show while every other window is hidden.
    m.onRelease = [&] {
        log.push_back(shown("WinMain") + ", " + getString("WinMain", "lbl1", "Text"));
        defineWindow(modalSpec("WinMsg", [&] {
            log.push_back(shown("WinMsg"));
            releaseWindow("WinMsg");
        }));
        execModal("WinMsg");
    };
    defineWindow(m);
    addLabel("WinMain", labelSpec("lbl1", 10));
    WindowSpec v = modalSpec("FormBio", [] { later([] { releaseWindow("WinMain"); }); });
    v.onRelease = [&] { log.push_back(shown("FormBio") + ", " + shown("WinMain")); };
    later([&] {
        defineWindow(v);
        execModal("FormBio");
    });
    EXPECT_EQ(runMainWindow("WinMain"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"WinMain hidden, lbl1", "WinMsg shown",
                                              "FormBio hidden, WinMain hidden"}));
    EXPECT_TRUE(windowNames().empty());
}
