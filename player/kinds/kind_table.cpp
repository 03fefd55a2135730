#include "player/kinds/kind_table.h"

#include <algorithm>
#include <array>

#include "player/kinds/kinds.h"

namespace pictorun {
namespace {

// Objects whose code is no kind: kept, never drawn, never acted on.
class CNullKind final : public IObjectKind {
 public:
  bool TakesMouse(const CPageObject&) const override { return false; }
  bool Covers(const CPageObject&, CPoint) const override { return false; }
};

class CPlainKind final : public IObjectKind {};

constexpr size_t kTableSize = 32;

using Table = std::array<const IObjectKind*, kTableSize>;

Table& TheTable() {
  static Table table = [] {
    // Static because the table keeps its address after this initialiser returns.
    static const CNullKind null;
    Table t;
    t.fill(&null);
#define PICTORUN_OBJECT_KIND(name, code, called, support, facility, playedBy, note) \
  static_assert(code < kTableSize);                                                  \
  t[code] = &playedBy();
#include "player/project/object_kind_list.inc"
#undef PICTORUN_OBJECT_KIND
    return t;
  }();
  return table;
}

}  // namespace

const IObjectKind& PlainKind() { return TheKind<CPlainKind>(); }

const IObjectKind& KindFor(int32_t code) {
  const Table& table = TheTable();
  // Codes outside the table, such as -1 or 32, use slot 0.
  return *table[code >= 0 && size_t(code) < kTableSize ? size_t(code) : 0];
}

bool OfferTickToKinds(IKindHost& host, CPageManager& pages, int32_t id) {
  const Table table = TheTable();  // a kind's tick may run scripts, never change the table
  for (size_t code = 0; code < kTableSize; ++code) {
    const IObjectKind* kind = table[code];
    // Kinds that serve several codes are asked once.
    if (std::find(table.begin(), table.begin() + code, kind) != table.begin() + code) continue;
    if (kind->Tick(host, pages, id)) return true;
  }
  return false;
}

CKindStandIn::CKindStandIn(int32_t code, const IObjectKind& kind)
    : code_(code), before_(TheTable().at(size_t(code))) {
  TheTable()[size_t(code)] = &kind;
}

CKindStandIn::~CKindStandIn() { TheTable()[size_t(code_)] = before_; }

}  // namespace pictorun
