/*
 * Fills the handler table and merges changed screen areas; both ways of binding go through Set,
 * which refuses whatever Claimable rejects.
 */
#include "player/script/command_dispatch.h"

#include <algorithm>

namespace pictorun {

namespace {

bool IsEmptyRect(const CRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

}  // namespace

void GrowDirtyRect(CRect& dirty, const CRect& changed) {
  if (IsEmptyRect(changed)) return;
  // An empty area is replaced, not merged, or its corner would stretch the result.
  if (IsEmptyRect(dirty)) {
    dirty = changed;
    return;
  }
  dirty.left = std::min(dirty.left, changed.left);
  dirty.top = std::min(dirty.top, changed.top);
  dirty.right = std::max(dirty.right, changed.right);
  dirty.bottom = std::max(dirty.bottom, changed.bottom);
}

bool CCommandDispatch::Claimable(int32_t opcode) {
  const CommandRow* row = CommandByOpcode(opcode);
  return row && !row->inert;
}

bool CCommandDispatch::Set(int32_t opcode, Function function, void* host) {
  if (!Claimable(opcode)) return false;
  bindings_[size_t(opcode)] = Binding{function, host};
  return true;
}

bool CCommandDispatch::Register(int32_t opcode, CommandHandler handler) {
  if (!Claimable(opcode)) return false;
  // List elements never move, so the address bound below stays valid as more handlers are added.
  CommandHandler& kept = registered_.emplace_back(std::move(handler));
  return Set(opcode, [](CommandContext& c, void* h) { return (*static_cast<CommandHandler*>(h))(c); }, &kept);
}

}  // namespace pictorun
