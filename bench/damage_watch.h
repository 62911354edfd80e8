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
//   painted()             the place and size of the window last waited for
//   settle(quiet)         until the screen has taken no paint for `quiet`
//   mark(), waitForAreas  the damage reported after the mark has covered
//                         every pixel of some screen rectangles: a repaint
//                         of known places, as after a box closed
//   waitForUnmap(wanted)  until a window of that size (and place) has left
//                         the screen
//   connection(), root()  for input sent to the server (bench/fake_input.h)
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
    // when that matters; or, `fresh`, any window mapped after the wait began
    // (a drop-down list, a box), whatever its size.
    struct Wanted {
        int width = 0, height = 0;
        std::optional<int> x, y;
        bool fresh = false;
    };

    // A rectangle on the screen.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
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
    xcb_connection_t* connection() const { return conn_; }
    xcb_window_t root() const { return root_; }

    bool waitForPaint(const Wanted& wanted, pid_t child, Clock::time_point deadline) {
        wanted_ = wanted;
        target_ = 0;
        left_ = -1;
        freshAfter_ = maps_;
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

    // The window that waitForPaint last saw painted whole.
    Area painted() const {
        const auto it = windows_.find(painted_);
        if (it == windows_.end()) return {};
        return {it->second.x, it->second.y, it->second.w, it->second.h};
    }

    // Until no damage has been reported for `quiet`, or the deadline.
    void settle(Clock::duration quiet, Clock::time_point deadline) {
        Clock::time_point last = Clock::now();
        while (Clock::now() - last < quiet && Clock::now() < deadline) {
            xcb_generic_event_t* e = next(std::min(deadline, last + quiet));
            if (!e) continue;
            if ((e->response_type & 0x7f) == damageEvent_) last = Clock::now();
            handle(e);
            free(e);
        }
    }

    // Damage reported after this call counts for waitForAreas.
    void mark() {
        const unsigned sync = xcb_get_input_focus(conn_).sequence;
        xcb_discard_reply(conn_, sync);
        xcb_flush(conn_);
        areaSince_ = static_cast<uint16_t>(sync);
        marked_.clear();
        marking_ = true;
    }

    // Until the damage reported since mark() has covered every pixel of each
    // area (as far as it lies on the screen); false when the child ended or
    // time ran out. Damage of the areas reported between mark() and this call
    // counts.
    bool waitForAreas(const std::vector<Area>& areas, pid_t child, Clock::time_point deadline) {
        covers_.clear();
        for (const Area& a : areas) {
            Cover c;
            c.x0 = std::max(0, a.x);
            c.y0 = std::max(0, a.y);
            c.x1 = std::min(screenW_, a.x + a.width);
            c.y1 = std::min(screenH_, a.y + a.height);
            c.covered.assign(
                static_cast<size_t>(std::max(0, c.x1 - c.x0)) * std::max(0, c.y1 - c.y0), false);
            c.left = static_cast<long>(c.covered.size());
            for (const Area& d : marked_) cover(c, d);
            covers_.push_back(std::move(c));
        }
        marking_ = false;
        marked_.clear();
        auto left = [&] {
            long n = 0;
            for (const Cover& c : covers_) n += c.left;
            return n;
        };
        while (left() != 0) {
            xcb_generic_event_t* e =
                next(std::min(deadline, Clock::now() + std::chrono::milliseconds(100)));
            if (!e) {
                if (ended(child) || Clock::now() >= deadline) {
                    covers_.clear();
                    return false;
                }
                continue;
            }
            handle(e);
            free(e);
        }
        covers_.clear();
        return true;
    }

    // Until the mapped window that matches `wanted` now is unmapped or gone;
    // true at once when none is mapped.
    bool waitForUnmap(const Wanted& wanted, Clock::time_point deadline) {
        wanted_ = wanted;
        target_ = 0;
        xcb_window_t id = 0;
        for (const auto& [window, w] : windows_)
            if (matches(window, w)) id = window;
        wanted_ = {};
        for (;;) {
            const auto it = windows_.find(id);
            if (it == windows_.end() || !it->second.mapped) return true;
            xcb_generic_event_t* e = next(deadline);
            if (!e) return false;
            handle(e);
            free(e);
        }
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
        unsigned long mappedAt = 0;  // the count of maps seen when it was last mapped
    };

    // An area of waitForAreas: the pixels of it not covered yet.
    struct Cover {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::vector<bool> covered;
        long left = 0;
    };

    static void cover(Cover& c, const Area& d) {
        const int ax = std::max(c.x0, d.x), ay = std::max(c.y0, d.y);
        const int bx = std::min(c.x1, d.x + d.width), by = std::min(c.y1, d.y + d.height);
        const int stride = c.x1 - c.x0;
        for (int y = ay; y < by; ++y)
            for (int x = ax; x < bx; ++x) {
                auto pixel = c.covered[static_cast<size_t>(y - c.y0) * stride + (x - c.x0)];
                if (!pixel) {
                    pixel = true;
                    --c.left;
                }
            }
    }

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

    bool matches(xcb_window_t, const Window& w) const {
        if (wanted_.fresh) return w.mapped && w.mappedAt > freshAfter_;
        return wanted_.width > 0 && w.mapped && w.w == wanted_.width && w.h == wanted_.height &&
               (!wanted_.x || w.x == *wanted_.x) && (!wanted_.y || w.y == *wanted_.y);
    }

    // The window watched, once one matches: the part of it on the screen,
    // none of it drawn yet. The server itself reports damage when it moves
    // a window's pixels with the window; that damage is generated before
    // the server answers a request sent now, and is not counted. A window
    // that matches as it is mapped (`mapSequence`, its map event's sequence)
    // has no pixels of its own to move yet, and every report that comes
    // after the map event counts: a small window may be painted whole
    // before the server reaches a request sent now.
    void retarget(xcb_window_t id, std::optional<uint16_t> mapSequence = std::nullopt) {
        const Window& w = windows_[id];
        if (target_ == id && !matches(id, w)) target_ = 0;
        if (target_ || !matches(id, w)) return;
        target_ = id;
        painted_ = id;
        if (mapSequence) {
            since_ = *mapSequence;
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
                it->second.mappedAt = ++maps_;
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
        } else if (type == damageEvent_) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            const Area area{d->area.x, d->area.y, d->area.width, d->area.height};
            if ((marking_ || !covers_.empty()) &&
                static_cast<int16_t>(e->sequence - areaSince_) >= 0) {
                if (marking_) marked_.push_back(area);
                for (Cover& c : covers_) cover(c, area);
            }
            if (target_ && left_ > 0 && static_cast<int16_t>(e->sequence - since_) >= 0) {
                const int ax = std::max(x0_, area.x), ay = std::max(y0_, area.y);
                const int bx = std::min(x1_, area.x + area.width);
                const int by = std::min(y1_, area.y + area.height);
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
    xcb_window_t painted_ = 0;     // the window waitForPaint last watched
    unsigned long maps_ = 0;       // the maps seen so far
    unsigned long freshAfter_ = 0; // a fresh window is one mapped after this count
    uint16_t areaSince_ = 0;       // the mark of waitForAreas
    bool marking_ = false;         // between mark() and waitForAreas
    std::vector<Area> marked_;     // the damage reported meanwhile
    std::vector<Cover> covers_;    // the areas waited for
};

} // namespace qvkt::bench
