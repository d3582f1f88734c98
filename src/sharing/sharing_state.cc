// The applied operation list.
#include "sharing/sharing_state.h"

namespace vontar::sharing {

void AppliedOperations::append(const std::string& op_uuid) {
  order_.push_back(op_uuid);
  ++counts_[op_uuid];
}

void AppliedOperations::keep_newest(std::size_t limit) {
  while (order_.size() > limit) {
    auto it = counts_.find(order_.front());
    // Each dropped entry lowers its count, and the key goes only when its last copy leaves, so
    // contains stays true while any copy of that op_uuid remains.
    if (it != counts_.end() && --it->second == 0) counts_.erase(it);
    order_.pop_front();
  }
}

void AppliedOperations::clear() {
  order_.clear();
  counts_.clear();
}

}  // namespace vontar::sharing
