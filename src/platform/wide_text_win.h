// UTF-8 (the host's text everywhere) to and from UTF-16 (the Windows API's), for the Windows
// implementation files only: conversion happens at the boundary, nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace vontar::platform {

// Invalid UTF-8 sequences become U+FFFD rather than failing.
std::wstring to_wide(std::string_view utf8);
std::string to_utf8(std::wstring_view wide);

}  // namespace vontar::platform
