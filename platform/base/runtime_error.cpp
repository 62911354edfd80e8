/*
 * Holds the five parts of a run-time error and a what() text built from them.
 */
#include "platform/base/runtime_error.h"

#include <utility>

namespace platform {

// The base class is built before the members, so it reads subsystem and description before they
// are moved; "io", 5, 0, "Denied", "save" gives "io/5/0 Denied (save)".
RuntimeError::RuntimeError(std::string subsystem, int code, int subcode,
                           std::string description, std::string operation)
    : std::runtime_error(subsystem + "/" + std::to_string(code) + "/" + std::to_string(subcode) +
                         " " + description + " (" + operation + ")"),
      subsystem_(std::move(subsystem)),
      code_(code),
      subcode_(subcode),
      description_(std::move(description)),
      operation_(std::move(operation)) {}

} // namespace platform
