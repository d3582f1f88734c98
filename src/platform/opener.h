// Hands a file path or a link to the desktop's default application (browser, PDF viewer,
// WhatsApp). The target travels as one argument of a directly started program, never through
// a shell or a command interpreter, so "&", "|", quotes or "$(...)" in it run nothing.
// The started program is not awaited.
#pragma once

#include <optional>
#include <string>

namespace vontar::platform {

// nullopt when the opener program was started; otherwise the system's description of why it
// could not be (e.g. no such program).
std::optional<std::string> open_with_default_application(const std::string& target);

}  // namespace vontar::platform
