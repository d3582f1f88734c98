// The script the window runs first in each of its pages: it gives the page the command bridge
// under its two names, window.vontarHote.core.invoke (public form) and
// window.__VONTAR_PONT__.invoke (internal form). invoke(name, args) returns a promise of the
// command's value, rejected with the French error text (a string).
#pragma once

#include <string>

namespace vontar::host {

std::string window_bridge_script();

}  // namespace vontar::host
