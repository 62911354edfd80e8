#pragma once
// Input for the benchmarks that drive a program on their private X server,
// sent from the benchmark's own connection through the XTEST extension, as
// a user's mouse and keyboard would give it: no process is started between
// the benchmark's clock and the input.
//
//   FakeInput(connection, root)
//   move(x, y)          the pointer to a point of the screen
//   press() / release() the first mouse button
//   key(keysym)         a key pressed and released (X keysyms: 0xff54 Down,
//                       0xff1b Escape)
//
// Each call is flushed to the server before it returns. Needs xcb-xtest
// (libxcb-xtest0-dev).

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <stdexcept>

namespace qvkt::bench {

class FakeInput {
public:
    FakeInput(xcb_connection_t* connection, xcb_window_t root) : conn_(connection), root_(root) {
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(conn_, &xcb_test_id);
        if (!test || !test->present) throw std::runtime_error("no XTEST extension");
    }

    void move(int x, int y) {
        xcb_test_fake_input(conn_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
        xcb_flush(conn_);
    }
    void press() { send(XCB_BUTTON_PRESS, 1); }
    void release() { send(XCB_BUTTON_RELEASE, 1); }

    void key(xcb_keysym_t keysym) {
        const xcb_keycode_t code = keycodeOf(keysym);
        send(XCB_KEY_PRESS, code);
        send(XCB_KEY_RELEASE, code);
    }

private:
    void send(uint8_t type, uint8_t detail) {
        xcb_test_fake_input(conn_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(conn_);
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        const int first = setup->min_keycode, count = setup->max_keycode - first + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            conn_, xcb_get_keyboard_mapping(conn_, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr);
        if (!map) throw std::runtime_error("no keyboard mapping");
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int per = map->keysyms_per_keycode;
        xcb_keycode_t code = 0;
        for (int k = 0; k < count && !code; ++k)
            for (int i = 0; i < per; ++i)
                if (syms[k * per + i] == keysym) {
                    code = static_cast<xcb_keycode_t>(first + k);
                    break;
                }
        std::free(map);
        if (!code) throw std::runtime_error("no key for a keysym");
        return code;
    }

    xcb_connection_t* conn_;
    xcb_window_t root_;
};

} // namespace qvkt::bench
