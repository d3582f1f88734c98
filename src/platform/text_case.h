// Lower-casing one Unicode code point by the system's Unicode tables, independent of the
// user's language (no Turkish dotless i), for comparing names without regard to case.
#pragma once

namespace vontar::platform {

// The code point itself when it has no lower-case form or the tables are unavailable.
char32_t lower_case_code_point(char32_t code_point);

}  // namespace vontar::platform
