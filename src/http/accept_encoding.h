// Accept-Encoding as a client sends it: a comma-separated list of codings ("gzip", "br", "*" for
// any coding not named), each with an optional weight ";q=" from 0 to 1 with at most three
// decimals, where q=0 means "not acceptable". Names are case-insensitive; "x-gzip" is gzip.
#pragma once

#include <string>
#include <string_view>

#include "http/request_reader.h"

namespace vontar::http {

// Whether a request whose Accept-Encoding is `value` takes a gzip-coded answer. An empty value (no
// header, or an empty one) does not, nor does a gzip entry whose weight cannot be read: the plain
// bytes are always a safe answer.
bool accepts_gzip(std::string_view value);

// Every header named `lower_name` in `request`, joined by ", ", as a list header may be split
// over several lines.
std::string joined_header(const Request& request, std::string_view lower_name);

}  // namespace vontar::http
