// How the host obtains the sharing runtime: the sharing library (target vontar_sharing)
// defines this factory; the host calls it once at start-up when that library is built in.
// `assets` is the embedded front end, which the sharing server serves to collaborators.
#pragma once

#include <memory>

#include "host/asset_table.h"
#include "host/sharing_runtime.h"

namespace vontar::sharing {

std::unique_ptr<host::SharingRuntime> make_sharing_runtime(const host::AssetLookup& assets);

}  // namespace vontar::sharing
