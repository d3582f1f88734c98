// Text helpers of the sharing server. Every text it compares or reports is UTF-8: bytes from the
// network are repaired first (each invalid sequence becomes U+FFFD), identifiants are compared
// after Unicode lower-casing, and times are written in the front end's ISO 8601 form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vontar::sharing {

// Replaces every invalid UTF-8 sequence by U+FFFD, one per maximal invalid subpart.
std::string repair_utf8(std::string_view bytes);

// Decodes a form value: "+" becomes a space, "%" and two hexadecimal digits become that byte,
// any other "%" stays; the bytes are then read as UTF-8 with invalid sequences replaced.
std::string decode_form_value(std::string_view raw);

// Removes leading and trailing Unicode white space. REQUIRES: text is valid UTF-8.
std::string_view trim(std::string_view text);
// Removes leading and trailing ASCII white space only (header names and values).
std::string_view trim_ascii(std::string_view text);

// Unicode lower-casing of a UTF-8 text (invalid sequences are repaired first).
std::string lower_case(std::string_view text);
std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);

// Milliseconds since the epoch as "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC).
std::string iso_utc_ms(std::int64_t epoch_ms);

// The first `count` characters (code points) of a valid UTF-8 text.
std::string first_characters(std::string_view text, std::size_t count);

}  // namespace vontar::sharing
