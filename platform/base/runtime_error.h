#pragma once
// The run-time error of the program: anything that is not a plain zero
// divisor ends up here. The platform's error guard catches it, logs it when
// the error log is on, shows the "Program Error" box and ends the process.

#include <stdexcept>
#include <string>

namespace platform {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(std::string subsystem, int code, int subcode,
                 std::string description, std::string operation);

    const std::string& subsystem() const { return subsystem_; }
    int code() const { return code_; }
    int subcode() const { return subcode_; }
    const std::string& description() const { return description_; }
    const std::string& operation() const { return operation_; }

private:
    std::string subsystem_;
    int code_;
    int subcode_;
    std::string description_;
    std::string operation_;
};

} // namespace platform
