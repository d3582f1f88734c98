// Turns a name chosen by the page into a safe single folder or file name:
//   1. every character other than an ASCII letter or digit, " ", "_", "-" or "." becomes "_"
//      (one "_" per character: "É" is one character; each byte of invalid UTF-8 is one);
//   2. surrounding white space is trimmed;
//   3. every leading and trailing "." is removed;
//   4. an empty result, or one holding "..", gives `fallback`.
// The result never holds a path separator, so it cannot leave the folder it is joined to.
#pragma once

#include <string>
#include <string_view>

namespace vontar::host {

std::string clean_name(std::string_view name, std::string_view fallback);

}  // namespace vontar::host
