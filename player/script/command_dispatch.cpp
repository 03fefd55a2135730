#include "player/script/command_dispatch.h"

#include <algorithm>

namespace pictorun {

namespace {

bool IsEmptyRect(const CRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

}  // namespace

void GrowDirtyRect(CRect& dirty, const CRect& changed) {
  if (IsEmptyRect(changed)) return;
  if (IsEmptyRect(dirty)) {
    dirty = changed;
    return;
  }
  dirty.left = std::min(dirty.left, changed.left);
  dirty.top = std::min(dirty.top, changed.top);
  dirty.right = std::max(dirty.right, changed.right);
  dirty.bottom = std::max(dirty.bottom, changed.bottom);
}

bool CCommandDispatch::Register(int32_t opcode, CommandHandler handler) {
  const CommandRow* row = CommandByOpcode(opcode);
  if (!row || row->inert) return false;
  handlers_[size_t(opcode)] = std::move(handler);
  return true;
}

CommandOutcome CCommandDispatch::Dispatch(CommandContext& context) const {
  int32_t opcode = context.line.opcode;
  if (opcode < 0 || opcode >= kOpcodeIndexSize || !handlers_[size_t(opcode)]) return CommandOutcome::kContinue;
  return handlers_[size_t(opcode)](context);
}

}  // namespace pictorun
