#pragma once
// What the benchmarks that wait for a window's first paint share: a private
// X server without a window manager, watched from the benchmark's side of
// the fork. The server's DAMAGE reports on the root window take in every
// pixel drawn into any window on it; a window's first complete paint is
// the moment the reports since it was mapped at its wanted size have
// covered every pixel of it that the screen shows (the server's own moves
// of its pixels left out).
//
//   DamageWatch(screen)   starts the Xvfb ("WxHxD") and connects to it
//   waitForPaint(...)     blocks until a top-level window of a given size
//                         (and place, when given) is mapped and painted
//                         whole; false when the child ended or time ran out
//   waitForNoWindows()    after a child was ended: until its windows are
//                         gone, so that the screen's repaint under them is
//                         not taken for the next child's paint
//
// Needs xcb and xcb-damage (libxcb-damage0-dev).

#include "bench/probe_support.h"

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qvkt::bench {

class DamageWatch {
public:
    using Clock = std::chrono::steady_clock;

    // The window waited for: its size, and its top-left corner on the screen
    // when that matters.
    struct Wanted {
        int width = 0, height = 0;
        std::optional<int> x, y;
    };

    explicit DamageWatch(const char* screen) : server_(screen) {
        conn_ = xcb_connect(server_.name().c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) throw std::runtime_error("no X connection");
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
        root_ = s->root;
        screenW_ = s->width_in_pixels;
        screenH_ = s->height_in_pixels;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
        if (!damage || !damage->present) throw std::runtime_error("no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_damage_create(conn_, xcb_generate_id(conn_), root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(conn_);
    }
    ~DamageWatch() { xcb_disconnect(conn_); }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    const std::string& name() const { return server_.name(); }

    bool waitForPaint(const Wanted& wanted, pid_t child, Clock::time_point deadline) {
        wanted_ = wanted;
        target_ = 0;
        left_ = -1;
        while (left_ != 0) {
            xcb_generic_event_t* e = next(std::min(deadline, Clock::now() + std::chrono::milliseconds(100)));
            if (!e) {
                if (ended(child) || Clock::now() >= deadline) return false;
                continue;
            }
            handle(e);
            free(e);
        }
        return true;
    }

    void waitForNoWindows(Clock::time_point deadline) {
        wanted_ = {};
        target_ = 0;
        while (!windows_.empty() && Clock::now() < deadline)
            if (xcb_generic_event_t* e = next(deadline)) {
                handle(e);
                free(e);
            }
        free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
            handle(e);
            free(e);
        }
    }

private:
    struct Window {
        int x = 0, y = 0, w = 0, h = 0;
        bool mapped = false;
    };

    static bool ended(pid_t child) {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == child;
    }

    xcb_generic_event_t* next(Clock::time_point until) {
        for (;;) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) return e;
            if (xcb_connection_has_error(conn_)) throw std::runtime_error("X connection lost");
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (ms <= 0) return nullptr;
            pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(ms));
        }
    }

    bool matches(const Window& w) const {
        return wanted_.width > 0 && w.mapped && w.w == wanted_.width && w.h == wanted_.height &&
               (!wanted_.x || w.x == *wanted_.x) && (!wanted_.y || w.y == *wanted_.y);
    }

    // The window watched, once one matches: the part of it on the screen,
    // none of it drawn yet. The server itself reports damage when it moves
    // a window's pixels with the window; that damage is generated before
    // the server answers a request sent now, and is not counted. A window
    // that matches as it is mapped (`mappedAt`, its map event's sequence)
    // has no pixels of its own to move yet, and every report that comes
    // after the map event counts: a small window may be painted whole
    // before the server reaches a request sent now.
    void retarget(xcb_window_t id, std::optional<uint16_t> mappedAt = std::nullopt) {
        const Window& w = windows_[id];
        if (target_ == id && !matches(w)) target_ = 0;
        if (target_ || !matches(w)) return;
        target_ = id;
        if (mappedAt) {
            since_ = *mappedAt;
        } else {
            const unsigned sync = xcb_get_input_focus(conn_).sequence;
            xcb_discard_reply(conn_, sync);
            xcb_flush(conn_);
            since_ = static_cast<uint16_t>(sync);
        }
        x0_ = std::max(0, w.x);
        y0_ = std::max(0, w.y);
        x1_ = std::min(screenW_, w.x + w.w);
        y1_ = std::min(screenH_, w.y + w.h);
        covered_.assign(static_cast<size_t>(std::max(0, x1_ - x0_)) * std::max(0, y1_ - y0_), false);
        left_ = static_cast<long>(covered_.size());
    }

    void handle(xcb_generic_event_t* e) {
        const int type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (c->parent == root_) windows_[c->window] = {c->x, c->y, c->width, c->height, false};
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            if (auto it = windows_.find(c->window); it != windows_.end()) {
                Window& w = it->second;
                const bool moved = w.x != c->x || w.y != c->y || w.w != c->width || w.h != c->height;
                w = {c->x, c->y, c->width, c->height, w.mapped};
                if (moved && target_ == c->window) target_ = 0;  // watched again at its new place
                retarget(c->window);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t id = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            if (auto it = windows_.find(id); it != windows_.end()) {
                it->second.mapped = true;
                retarget(id, e->sequence);
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const xcb_window_t id = reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window;
            if (auto it = windows_.find(id); it != windows_.end()) {
                it->second.mapped = false;
                retarget(id);
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const xcb_window_t id = reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window;
            windows_.erase(id);
            if (target_ == id) target_ = 0;
        } else if (type == damageEvent_ && target_ && left_ > 0 &&
                   static_cast<int16_t>(e->sequence - since_) >= 0) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            const int ax = std::max(x0_, int(d->area.x)), ay = std::max(y0_, int(d->area.y));
            const int bx = std::min(x1_, d->area.x + d->area.width);
            const int by = std::min(y1_, d->area.y + d->area.height);
            const int stride = x1_ - x0_;
            for (int y = ay; y < by; ++y)
                for (int x = ax; x < bx; ++x) {
                    auto pixel = covered_[static_cast<size_t>(y - y0_) * stride + (x - x0_)];
                    if (!pixel) {
                        pixel = true;
                        --left_;
                    }
                }
        }
    }

    Xvfb server_;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    int screenW_ = 0, screenH_ = 0;
    int damageEvent_ = -1;
    std::map<xcb_window_t, Window> windows_;  // the top-level windows
    Wanted wanted_;
    xcb_window_t target_ = 0;
    uint16_t since_ = 0;  // damage reported before the server reached this request is not counted
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // its part on the screen
    std::vector<bool> covered_;
    long left_ = -1;  // its pixels not drawn yet; -1 before a window matches
};

} // namespace qvkt::bench
