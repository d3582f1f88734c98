// strerror_r in its GNU form: the description in the process locale, thread-safe.
#include <string.h>

#include "platform/system_error.h"

namespace vontar::platform {

std::string describe_system_error(int error_number) {
  char buffer[256];
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return text != nullptr ? std::string(text) : std::to_string(error_number);
}

}  // namespace vontar::platform
