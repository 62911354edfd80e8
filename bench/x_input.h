#pragma once
// Real input on a benchmark's private X server, from the benchmark's side of
// the fork: the pointer moved, a button clicked and keys pressed through the
// XTEST extension, as a user's mouse and keyboard give them; and the
// top-level windows the server shows, for finding a window whose size a
// benchmark cannot know beforehand (a message box, sized to its text).
//
//   XInput(display)        connects to the server (":N")
//   moveTo(x, y)           the pointer to a point of the screen
//   click(x, y)            the pointer there, the left button down and up
//   chord({keysym, ...})   the keys down in order and up in reverse order
//                          (XK_Alt_L then XK_s: Alt+S)
//   shown()                the mapped top-level windows, bottom first
//
// Every request is flushed before the call returns; the server has the
// input from then on. Needs xcb and xcb-xtest (libxcb-xtest0-dev).

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvkt::bench {

inline constexpr std::uint32_t kKeyAltL = 0xffe9;  // XK_Alt_L
inline constexpr std::uint32_t kKeyS = 0x73;       // XK_s

class XInput {
public:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };

    explicit XInput(const std::string& display) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) throw std::runtime_error("no X connection");
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(conn_, &xcb_test_id);
        if (!xtest || !xtest->present) throw std::runtime_error("no XTEST extension");
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        readKeyboardMapping(setup);
    }
    ~XInput() { xcb_disconnect(conn_); }
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    void moveTo(int x, int y) {
        fake(XCB_MOTION_NOTIFY, 0, x, y);
        sync();
    }

    void click(int x, int y) {
        fake(XCB_MOTION_NOTIFY, 0, x, y);
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1);
        sync();
    }

    void chord(std::initializer_list<std::uint32_t> keysyms) {
        std::vector<xcb_keycode_t> codes;
        for (const std::uint32_t keysym : keysyms) codes.push_back(keycodeOf(keysym));
        for (const xcb_keycode_t code : codes) fake(XCB_KEY_PRESS, code);
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) fake(XCB_KEY_RELEASE, *it);
        sync();
    }

    std::vector<Geometry> shown() {
        std::vector<Geometry> out;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr);
        if (!tree) return out;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0, n = xcb_query_tree_children_length(tree); i < n; ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                conn_, xcb_get_window_attributes(conn_, children[i]), nullptr);
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, children[i]), nullptr);
            if (attributes && g && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                out.push_back({g->x, g->y, g->width, g->height});
            std::free(attributes);
            std::free(g);
        }
        std::free(tree);
        return out;
    }

private:
    void fake(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0) {
        const xcb_window_t on = type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE;
        xcb_test_fake_input(conn_, type, detail, XCB_CURRENT_TIME, on, static_cast<std::int16_t>(x),
                            static_cast<std::int16_t>(y), 0);
    }

    // The server has taken every request sent so far.
    void sync() {
        std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
    }

    void readKeyboardMapping(const xcb_setup_t* setup) {
        first_ = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const xcb_get_keyboard_mapping_cookie_t asked =
            xcb_get_keyboard_mapping(conn_, first_, static_cast<std::uint8_t>(count));
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(conn_, asked, nullptr);
        if (!map) throw std::runtime_error("no keyboard mapping");
        perCode_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        std::free(map);
    }

    xcb_keycode_t keycodeOf(std::uint32_t keysym) const {
        for (std::size_t i = 0; i < keysyms_.size(); ++i)
            if (keysyms_[i] == keysym) return static_cast<xcb_keycode_t>(first_ + i / perCode_);
        throw std::runtime_error("no key gives keysym " + std::to_string(keysym));
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_keycode_t first_ = 0;
    int perCode_ = 1;
    std::vector<xcb_keysym_t> keysyms_;
};

} // namespace qvkt::bench
