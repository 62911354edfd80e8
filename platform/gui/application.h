#pragma once
// The toolkit's application object of a program's run: made before any
// window, it lives until the run is over. Making it chooses the display
// platform and holds back the toolkit's messages meanwhile: where the
// toolkit cannot start (no display can be reached, or the platform that
// QT_QPA_PLATFORM names cannot be loaded), the program says in one line on
// stderr what is wrong and ends with status 1, instead of the toolkit's
// own abort after a few lines about its plugins.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QApplication;

namespace platform {

class Application {
public:
    // `program` is the program's name: the toolkit's argv[0], the desktop
    // entry that docks match its windows to ("quorvel" for
    // quorvel.desktop), and the prefix of the line said when the toolkit
    // cannot start. The toolkit sees no other argument: its own
    // (-platform, -style...) are not offered.
    explicit Application(std::string program);
    // The windows released at the end go before the application does.
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    std::string program_;
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> app_;
};

// The line said when the toolkit could not start, from the messages it gave
// while it tried (`held`) and its last one (`fatal`), without the newline:
// the platforms named that could not be loaded, or that no display was
// found.
std::string startFailureLine(std::string_view program, const std::vector<std::string>& held,
                             std::string_view fatal);

} // namespace platform
