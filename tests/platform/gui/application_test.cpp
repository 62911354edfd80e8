// The line said when the toolkit cannot start, from the messages Qt 6 gives
// as it tries its platforms.

#include "platform/gui/application.h"

#include <gtest/gtest.h>

namespace {

// Qt's fatal text, which ends with the list of available platforms. When this list is present, the
// expected lines end with "choose one with QT_QPA_PLATFORM from" and the list.
const char* const kFatal =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: minimal, offscreen, xcb.\n";
// Expected when a display connection failed, even if other platforms are reported missing later,
// and when nothing was said before.
const char* const kNoDisplay =
    "quorvel: no display found: set DISPLAY to an X server, or choose a Qt platform with "
    "QT_QPA_PLATFORM (for example wayland)";

// Each case gives the messages held from Qt's attempts and the fatal text. Platforms named as not
// found or not loaded are listed in the order reported, with "platform" or "platforms" chosen by
// their count.
TEST(ApplicationTest, TheLineSaysWhyTheToolkitCouldNotStart) {
    struct Case {
        const char* name;
        std::vector<std::string> held;
        const char* fatal;
        std::string line;
    };
    const Case cases[] = {
        {"no X server",
         {"could not connect to display :99",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         kFatal, kNoDisplay},
        {"a platform that does not exist",
         {"Could not find the Qt platform plugin \"bogus\" in \"\""}, kFatal,
         "quorvel: the Qt platform \"bogus\" could not be loaded; choose one with QT_QPA_PLATFORM "
         "from minimal, offscreen, xcb"},
        {"the Wayland fallback without X server or Wayland",
         {"could not connect to display",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
          "Could not find the Qt platform plugin \"wayland\" in \"\""},
         kFatal, kNoDisplay},
        {"a platform found that failed otherwise, and one missing",
         {"Could not load the Qt platform plugin \"eglfs\" in \"\" even though it was found.",
          "Could not find the Qt platform plugin \"nope\" in \"\""},
         kFatal,
         "quorvel: the Qt platforms \"eglfs\", \"nope\" could not be loaded; choose one with "
         "QT_QPA_PLATFORM from minimal, offscreen, xcb"},
        {"no list of platforms", {"Could not find the Qt platform plugin \"bogus\" in \"\""},
         "no Qt platform plugin could be initialized.",
         "quorvel: the Qt platform \"bogus\" could not be loaded"},
        {"nothing said before", {}, kFatal, kNoDisplay},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::startFailureLine("quorvel", c.held, c.fatal), c.line);
    }
}

} // namespace
