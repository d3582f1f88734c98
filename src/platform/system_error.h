// The operating system's own description of an error number, as host error texts append it.
#pragma once

#include <string>

namespace vontar::platform {

std::string describe_system_error(int error_number);

}  // namespace vontar::platform
