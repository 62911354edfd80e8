// Key numbers of the hot keys: Qt's key where it is a Latin letter, digit
// or named key, else the key's place on the keyboard, so that Alt+S fires
// whichever layout is active.

#include "tests/support/gui_fixture.h"

#include "platform/gui/internal/hot_keys.h"

using namespace platform;
using qvkt_test::GuiTest;

// Each row gives keyNumberOf Qt's key, the native scan code and the native virtual key, and the
// number the hot keys compare against, where 0 means no hot key letter. Qt's own Latin and named
// keys keep their number (Esc 27, F1 112). A key typing another script takes the letter or digit
// at its scan code's place. With scan code 0 it takes the virtual key. A place that holds no
// letter or digit, or no native code at all, gives 0.
TEST(KeyNumbers, FollowTheLatinLayoutAndThePlaceOfKeysOfOtherScripts) {
    struct Row {
        const char* name;
        int qtKey;
        unsigned scanCode, virtualKey;
        int number;
    };
    const std::vector<Row> rows = {
        {"S on a Latin layout", Qt::Key_S, 39, 's', 'S'},
        {"Esc", Qt::Key_Escape, 9, 0xff1b, 27},
        {"F1", Qt::Key_F1, 67, 0xffbe, 112},
        {"the S key typing Cyrillic yeru", 0x042B, 39, 0x6f9, 'S'},
        {"the Q key typing Cyrillic short i", 0x0419, 24, 0x6ea, 'Q'},
        {"the P key typing Cyrillic ze", 0x0417, 33, 0x6fa, 'P'},
        {"the M key typing Cyrillic soft sign", 0x042C, 58, 0x6f8, 'M'},
        {"the 1 key typing a non-Latin character", 0x00E9, 10, 0xe9, '1'},
        {"the 0 key", 0x00E0, 19, 0xe0, '0'},
        {"a key Qt has no code for, at the S place", 0, 39, 0, 'S'},
        {"Cyrillic without a scan code: the virtual key", 0x042B, 0, 's', 'S'},
        {"Cyrillic zhe at the semicolon place: no letter", 0x0416, 47, 0x6d6, 0},
        {"a comma at the M place of another layout: no letter", Qt::Key_Comma, 58, ',', 0},
        {"Cyrillic without any native code", 0x042B, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(keyNumberOf(r.qtKey, r.scanCode, r.virtualKey), r.number);
    }
}

// Alt+S is registered by letter, but the press carries Qt's Cyrillic key 0x042B and scan code 39,
// so it can fire only through the key's place. The same press without Alt must leave saves at 1.
TEST_F(GuiTest, AltSFiresWhileACyrillicLayoutIsActive) {
    WindowSpec w;
    w.name = "FormBioY";
    w.kind = WindowKind::Main;
    w.width = 300;
    w.height = 100;
    defineWindow(w);
    int saves = 0;
    addHotKey("FormBioY", 'S', kModAlt, [&] { ++saves; });
    QKeyEvent yeru(QEvent::KeyPress, 0x042B, Qt::AltModifier, 39, 0x6f9, 0x8,
                   QStringLiteral("\u044b"));
    QApplication::sendEvent(windowWidget("FormBioY"), &yeru);
    EXPECT_EQ(saves, 1);
    QKeyEvent plain(QEvent::KeyPress, 0x042B, Qt::NoModifier, 39, 0x6f9, 0,
                    QStringLiteral("\u044b"));
    QApplication::sendEvent(windowWidget("FormBioY"), &plain);
    EXPECT_EQ(saves, 1);
}
