// Reading EMF+ objects from their records, and the table that keeps them.
#include "player/present/metafile_plus_objects.h"

#include <cmath>
#include <cstring>

#include "player/platform/codepage.h"
#include "player/present/metafile_plus_image.h"

namespace pictorun {
namespace {

constexpr uint32_t kRleTypes = 0x1000;

enum BrushType : uint32_t { kSolidBrush = 0, kHatchBrush = 1, kTextureBrush = 2, kPathBrush = 3, kLinearBrush = 4 };
enum BrushFlags : uint32_t {
  kBrushPath = 0x01, kBrushTransform = 0x02, kBrushPresets = 0x04, kBrushBlendH = 0x08, kBrushBlendV = 0x10,
  kBrushFocusScales = 0x40,
};
// The bits ascend in the order their fields are stored, and ReadPen tests them in that order.
// Swapping two tests would give one field the other's bytes.
enum PenFlags : uint32_t {
  kPenTransform = 0x01, kPenStartCap = 0x02, kPenEndCap = 0x04, kPenJoin = 0x08, kPenMiterLimit = 0x10,
  kPenLineStyle = 0x20, kPenDashCap = 0x40, kPenDashOffset = 0x80, kPenDashes = 0x100, kPenAlignment = 0x200,
  kPenCompound = 0x400, kPenCustomStartCap = 0x800, kPenCustomEndCap = 0x1000,
};
enum LineStyle : int32_t { kSolidLine = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4, kCustomDashes = 5 };
// Entries of colour and blend lists read at most: more cannot change a picture.
constexpr uint32_t kMaxBlendEntries = 4096;
// Region nodes nest at most this deep.
constexpr int kMaxRegionDepth = 64;
// Bitmap pixels all objects together may keep.
constexpr int64_t kMaxHeldPixels = 4 * kMaxPlusImagePixels;
// A face name of at most 32 UTF-16 units, as logical fonts keep.
constexpr uint32_t kMaxFamilyLength = 32;

// One coordinate of a packed point: 7 bits in one byte, or 15 bits in two
// when the first byte's top bit is set; both signed.
int32_t PackedCoordinate(CPlusCursor& c) {
  const uint8_t first = c.U8();
  // One byte covers -64 to 63: 0x05 is 5, and 0x7F has the sign bit 0x40 set, so it becomes 127 -
  // 128 = -1.
  if ((first & 0x80) == 0) return (first & 0x40) != 0 ? int32_t(first) - 0x80 : int32_t(first);
  const int32_t value = (int32_t(first & 0x7F) << 8) | c.U8();
  // The two-byte form covers -16384 to 16383, high bits first: 0x81 0x00 gives 256, and 0xFF 0xFF
  // gives 0x7FFF, which becomes -1.
  return (value & 0x4000) != 0 ? value - 0x8000 : value;
}

// A count, that many positions, then as many values: blend colours or factors.
template <typename V, typename ReadValue>
std::optional<std::vector<std::pair<double, V>>> ReadBlend(CPlusCursor& c, ReadValue read) {
  const uint32_t count = c.U32();
  // An entry takes eight bytes, four for its position and four for its value, so a count the
  // remaining data cannot hold is refused before the vectors grow. With 40 bytes left, 5 entries
  // pass and 6 do not.
  if (!c.Ok() || count > c.Left() / 8) return std::nullopt;
  std::vector<double> positions;
  for (uint32_t i = 0; i < count; ++i) positions.push_back(c.F32());
  std::vector<std::pair<double, V>> blend;
  for (uint32_t i = 0; i < count; ++i) {
    const V value = read(c);
    // Entries past the cap are still read, so that the cursor ends behind the whole list.
    if (i < kMaxBlendEntries) blend.emplace_back(positions[i], value);
  }
  return blend;
}

// Fills a linear gradient in stored order. The braced list for the rectangle matters: its calls
// run left to right, which function arguments would not promise.
bool ReadLinear(CPlusCursor& c, CPlusBrush& b) {
  const uint32_t flags = c.U32();
  b.wrap = c.U32();
  b.rect = {c.F32(), c.F32(), c.F32(), c.F32()};
  b.colour = c.U32();
  b.second = c.U32();
  c.Skip(8);
  if ((flags & kBrushTransform) != 0) b.transform = ReadPlusTransform(c);
  // Presets win over a blend when both bits are set, the same choice CPlusPaint::Gradient makes.
  // An empty preset list is accepted and leaves the gradient to its two colours.
  if ((flags & kBrushPresets) != 0) {
    auto presets = ReadBlend<uint32_t>(c, [](CPlusCursor& d) { return d.U32(); });
    if (!presets) return false;
    b.presets = std::move(*presets);
  } else if ((flags & kBrushBlendH) != 0) {
    auto blend = ReadBlend<double>(c, [](CPlusCursor& d) { return d.F32(); });
    if (!blend) return false;
    b.blend = std::move(*blend);
  }
  return c.Ok();
}

// The boundary comes either as a whole path with its size in front or as a bare list of float
// points. It must hold at least one point, since CPlusPaint::PathGradient builds its fan from
// them.
bool ReadPathGradient(const CEmfRecord& data, CPlusCursor& c, CPlusBrush& b) {
  const uint32_t flags = c.U32();
  b.wrap = c.U32();
  b.colour = c.U32();
  b.centre = {c.F32(), c.F32()};
  const uint32_t colours = c.U32();
  if (!c.Ok() || colours > c.Left() / 4) return false;
  for (uint32_t i = 0; i < colours; ++i) {
    const uint32_t colour = c.U32();
    if (i < kMaxBlendEntries) b.surround.push_back(colour);
  }
  if ((flags & kBrushPath) != 0) {
    const uint32_t size = c.U32();
    const size_t at = c.At();
    // The cursor passes over the path by its stated size, and ReadPlusPath reads the same bytes on
    // its own. What follows is found even if the path leaves some of them unused.
    if (!c.Skip(size)) return false;
    const std::optional<CPlusPath> path = ReadPlusPath(data, at, size);
    if (!path) return false;
    b.boundary = path->points;
  } else {
    const uint32_t count = c.U32();
    if (!c.Ok() || count > c.Left() / 8) return false;
    for (uint32_t i = 0; i < count; ++i) b.boundary.push_back({c.F32(), c.F32()});
  }
  if ((flags & kBrushTransform) != 0) b.transform = ReadPlusTransform(c);
  return c.Ok() && !b.boundary.empty();
}

PlusCap Cap(int32_t value) {
  switch (value) {
    case 1: return PlusCap::kSquare;
    case 2: return PlusCap::kRound;
    case 3: return PlusCap::kTriangle;
    case 0x11: return PlusCap::kSquareAnchor;
    case 0x12: return PlusCap::kRoundAnchor;
    case 0x13: return PlusCap::kDiamondAnchor;
    case 0x14: return PlusCap::kArrowAnchor;
    default: return PlusCap::kFlat;  // flat, no anchor, and caps of the picture's own making
  }
}

// The brush comes last in a pen's data, at whatever offset the optional fields end. Fields the pen
// has no use for, such as the alignment, must still be skipped, or ReadPlusBrush would start in
// the middle of them.
std::optional<CPlusPen> ReadPen(const CEmfRecord& data, CPlusCursor& c, const CPlusSpend& spend) {
  CPlusPen pen;
  c.Skip(4);  // the pen's type: only one there is
  const uint32_t flags = c.U32();
  pen.unit = c.U32();
  pen.width = c.F32();
  if ((flags & kPenTransform) != 0) c.Skip(24);  // pen shapes are drawn round whatever their transform
  if ((flags & kPenStartCap) != 0) pen.startCap = Cap(c.I32());
  if ((flags & kPenEndCap) != 0) pen.endCap = Cap(c.I32());
  if ((flags & kPenJoin) != 0) {
    const uint32_t join = c.U32();
    pen.join = join == 1 ? PlusJoin::kBevel : join == 2 ? PlusJoin::kRound : PlusJoin::kMiter;
  }
  if ((flags & kPenMiterLimit) != 0) pen.miterLimit = c.F32();
  int32_t style = kSolidLine;
  if ((flags & kPenLineStyle) != 0) style = c.I32();
  if ((flags & kPenDashCap) != 0) pen.dashCap = Cap(c.I32());
  if ((flags & kPenDashOffset) != 0) pen.dashOffset = c.F32();
  if ((flags & kPenDashes) != 0) {
    const uint32_t count = c.U32();
    if (!c.Ok() || count > c.Left() / 4) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
      const double length = c.F32();
      if (i < kMaxBlendEntries) pen.dashes.push_back(length);
    }
  }
  if ((flags & kPenAlignment) != 0) c.Skip(4);
  if ((flags & kPenCompound) != 0) {
    const uint32_t count = c.U32();
    // Widening comes before the multiplication: a count of 0x40000000 times 4 would wrap to 0 in
    // 32 bits and skip nothing.
    c.Skip(uint64_t(count) * 4);
  }
  if ((flags & kPenCustomStartCap) != 0) c.Skip(c.U32());
  if ((flags & kPenCustomEndCap) != 0) c.Skip(c.U32());
  // Decided after the dash list has been read, because the style chooses between that list and a
  // fixed one. kDash gives three widths on and one off; kCustomDashes keeps the list as read, and
  // a solid or unknown style empties it.
  switch (style) {
    case kDash: pen.dashes = {3, 1}; break;
    case kDot: pen.dashes = {1, 1}; break;
    case kDashDot: pen.dashes = {3, 1, 1, 1}; break;
    case kDashDotDot: pen.dashes = {3, 1, 1, 1, 1, 1}; break;
    case kCustomDashes: break;
    default: pen.dashes.clear(); break;
  }
  if (!c.Ok()) return std::nullopt;
  std::optional<CPlusBrush> brush = ReadPlusBrush(data, c.At(), spend);
  if (!brush) return std::nullopt;
  pen.brush = std::move(*brush);
  return pen;
}

// Adds one node, then for a combining kind its left and right subtrees, and returns the node's
// index. A union of (A and B) with C becomes 0 union, 1 and, 2 A, 3 B, 4 C, so the root has left 1
// and right 4.
std::optional<size_t> ReadRegionNode(const CEmfRecord& data, CPlusCursor& c, CPlusRegion& region, int depth) {
  // The data decides how deep the recursion goes, so this limit is what bounds the call stack. The
  // root has depth 0.
  if (depth > kMaxRegionDepth) return std::nullopt;
  // The node is addressed by index, because the recursive calls append to the same vector and may
  // move its elements; a reference taken here would dangle.
  const size_t index = region.nodes.size();
  region.nodes.emplace_back();
  const uint32_t kind = c.U32();
  switch (kind) {
    case CPlusRegion::kAnd: case CPlusRegion::kUnion: case CPlusRegion::kXor: case CPlusRegion::kExclude:
    case CPlusRegion::kComplement: {
      const std::optional<size_t> left = ReadRegionNode(data, c, region, depth + 1);
      const std::optional<size_t> right = left ? ReadRegionNode(data, c, region, depth + 1) : std::nullopt;
      if (!right) return std::nullopt;
      region.nodes[index].left = *left;
      region.nodes[index].right = *right;
      break;
    }
    case CPlusRegion::kRect: region.nodes[index].rect = {c.F32(), c.F32(), c.F32(), c.F32()}; break;
    case CPlusRegion::kPath: {
      const uint32_t size = c.U32();
      const size_t at = c.At();
      if (!c.Skip(size)) return std::nullopt;
      std::optional<CPlusPath> path = ReadPlusPath(data, at, size);
      if (!path) return std::nullopt;
      region.nodes[index].path = std::move(*path);
      break;
    }
    case CPlusRegion::kEmpty: case CPlusRegion::kInfinite: break;
    default: return std::nullopt;
  }
  region.nodes[index].kind = kind;
  return c.Ok() ? std::optional<size_t>(index) : std::nullopt;
}

std::optional<CPlusRegion> ReadRegion(const CEmfRecord& data, CPlusCursor& c) {
  c.Skip(4);  // the node count, which the tree itself gives
  CPlusRegion region;
  if (!ReadRegionNode(data, c, region, 0)) return std::nullopt;
  return region;
}

std::optional<CPlusFont> ReadFont(CPlusCursor& c) {
  CPlusFont font;
  font.emSize = c.F32();
  font.unit = c.U32();
  font.style = c.U32();
  c.Skip(4);
  const uint32_t length = c.U32();
  // The length counts 16-bit units, so it is checked against half the bytes left. Units past
  // kMaxFamilyLength can stay unread because the name is the last field used.
  if (!c.Ok() || length > c.Left() / 2) return std::nullopt;
  std::u16string family;
  for (uint32_t i = 0; i < length && i < kMaxFamilyLength; ++i) family += char16_t(uint16_t(c.I16()));
  if (!std::isfinite(font.emSize)) return std::nullopt;
  font.family = Utf16ToCp1252(family);
  return font;
}

CPlusStringFormat ReadStringFormat(CPlusCursor& c) {
  CPlusStringFormat format;
  format.flags = c.U32();
  c.Skip(4);  // language
  format.align = c.U32();
  format.lineAlign = c.U32();
  return format;
}

}  // namespace

CXform ReadPlusTransform(CPlusCursor& c) {
  CXform x;
  x.m11 = c.F32(), x.m12 = c.F32(), x.m21 = c.F32(), x.m22 = c.F32(), x.dx = c.F32(), x.dy = c.F32();
  return x;
}

std::optional<std::vector<CPointD>> ReadPlusPoints(CPlusCursor& c, uint32_t count, uint32_t flags) {
  // The fewest bytes a point can take in its format. It bounds count before reserve allocates for
  // it: 100 bytes left allow at most 50 packed, 25 short or 12 float points.
  const size_t smallest = (flags & kPlusRelativePoints) != 0 ? 2 : (flags & kPlusShortPoints) != 0 ? 4 : 8;
  if (count > c.Left() / smallest) return std::nullopt;
  std::vector<CPointD> points;
  points.reserve(count);
  CPointD last;
  for (uint32_t i = 0; i < count; ++i) {
    if ((flags & kPlusRelativePoints) != 0) {
      const int32_t dx = PackedCoordinate(c), dy = PackedCoordinate(c);
      last = {last.x + dx, last.y + dy};
      points.push_back(last);
    } else if ((flags & kPlusShortPoints) != 0) {
      const double x = c.I16(), y = c.I16();
      points.push_back({x, y});
    } else {
      const double x = c.F32(), y = c.F32();
      points.push_back({x, y});
    }
  }
  if (!c.Ok()) return std::nullopt;
  return points;
}

// Gives a path with as many types as points, or nothing. The bytes are read through a record cut
// to `size`, so a wrong count runs out at the path's own end rather than reading on into the
// object around it.
std::optional<CPlusPath> ReadPlusPath(const CEmfRecord& data, size_t at, size_t size) {
  if (!data.Fits(at, size, 1)) return std::nullopt;
  const CEmfRecord path(0, data.Bytes().subspan(at, size));
  CPlusCursor c(path);
  c.Skip(4);  // version
  const uint32_t count = c.U32(), flags = c.U32();
  std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, count, flags);
  if (!points) return std::nullopt;
  CPlusPath result;
  result.points = std::move(*points);
  result.types.reserve(count);
  while (result.types.size() < count && c.Ok()) {
    if ((flags & kRleTypes) != 0) {
      // A run: its length in the low six bits, then the type it repeats.
      const uint32_t run = c.U8() & 0x3F;
      const uint8_t type = c.U8();
      // The second bound cuts a run that overshoots: with count 5, runs of 3 and 4 give 3 and then
      // 2 types.
      for (uint32_t i = 0; i < run && result.types.size() < count; ++i) result.types.push_back(type);
      if (run == 0) return std::nullopt;
    } else {
      result.types.push_back(c.U8());
    }
  }
  if (!c.Ok()) return std::nullopt;
  return result;
}

std::optional<CPlusBrush> ReadPlusBrush(const CEmfRecord& data, size_t at, const CPlusSpend& spend) {
  CPlusCursor c(data, at);
  c.Skip(4);  // version
  const uint32_t type = c.U32();
  CPlusBrush b;
  switch (type) {
    case kSolidBrush: b.colour = c.U32(); break;
    case kHatchBrush:
      b.kind = CPlusBrush::Kind::kHatch;
      b.hatch = c.U32();
      b.colour = c.U32();
      b.second = c.U32();
      break;
    case kLinearBrush:
      b.kind = CPlusBrush::Kind::kLinear;
      if (!ReadLinear(c, b)) return std::nullopt;
      break;
    case kPathBrush:
      b.kind = CPlusBrush::Kind::kPathGradient;
      if (!ReadPathGradient(data, c, b)) return std::nullopt;
      break;
    case kTextureBrush: {
      b.kind = CPlusBrush::Kind::kTexture;
      const uint32_t flags = c.U32();
      b.wrap = c.U32();
      if ((flags & kBrushTransform) != 0) b.transform = ReadPlusTransform(c);
      if (!c.Ok()) return std::nullopt;
      const std::optional<CPlusImage> image = ReadPlusImage(data, c.At(), spend);
      if (!image || !image->bitmap) return std::nullopt;
      b.image = image->bitmap;
      break;
    }
    default: return std::nullopt;
  }
  if (!c.Ok()) return std::nullopt;
  return b;
}

// The brush and path readers step over the leading version word themselves and so start at offset
// 0; for pens, regions, fonts and string formats it is skipped here.
std::optional<CPlusObject> ReadPlusObject(uint32_t type, const CEmfRecord& data, const CPlusSpend& spend) {
  CPlusCursor c(data);
  switch (type) {
    case kPlusBrushObject: {
      std::optional<CPlusBrush> brush = ReadPlusBrush(data, 0, spend);
      if (!brush) return std::nullopt;
      return CPlusObject(std::move(*brush));
    }
    case kPlusPenObject: {
      c.Skip(4);
      std::optional<CPlusPen> pen = ReadPen(data, c, spend);
      if (!pen) return std::nullopt;
      return CPlusObject(std::move(*pen));
    }
    case kPlusPathObject: {
      std::optional<CPlusPath> path = ReadPlusPath(data, 0, data.Size());
      if (!path) return std::nullopt;
      return CPlusObject(std::move(*path));
    }
    case kPlusRegionObject: {
      c.Skip(4);
      std::optional<CPlusRegion> region = ReadRegion(data, c);
      if (!region) return std::nullopt;
      return CPlusObject(std::move(*region));
    }
    case kPlusImageObject: {
      std::optional<CPlusImage> image = ReadPlusImage(data, 0, spend);
      if (!image) return std::nullopt;
      return CPlusObject(std::move(*image));
    }
    case kPlusFontObject: {
      c.Skip(4);
      std::optional<CPlusFont> font = ReadFont(c);
      if (!font) return std::nullopt;
      return CPlusObject(std::move(*font));
    }
    case kPlusStringFormatObject: {
      c.Skip(4);
      const CPlusStringFormat format = ReadStringFormat(c);
      if (!c.Ok()) return std::nullopt;
      return CPlusObject(format);
    }
    case kPlusImageAttributesObject:
    case kPlusCustomLineCapObject:
      return CPlusObject(std::monostate());
    default: return std::nullopt;
  }
}

// Stores a complete object at once or collects a piece, returning true for an accepted piece that
// leaves the object incomplete. For a 10-byte object, a first record with the flag set may bring
// the total and 6 bytes, and a last one without it the other 4.
bool CPlusObjectTable::Define(const CEmfPlusRecord& r, const CPlusSpend& spend) {
  const uint32_t id = r.ObjectId(), type = (r.flags >> 8) & 0x7F;
  if (id >= kPlusObjectSlots) return false;
  const bool continues = (r.flags & kPlusObjectContinues) != 0;
  // The pieces of an object that another object interrupts are dropped.
  if (assembling_ && (id != pendingId_ || type != pendingType_)) assembling_ = false;
  // Also taken after an interruption: the record that broke in is handled as a fresh start.
  if (!assembling_) {
    pending_.clear();
    if (!continues) return Store(id, type, r.data, spend);
    assembling_ = true;
    pendingId_ = id, pendingType_ = type, pendingTotal_ = r.data.U32(0);
  }
  // Each piece but perhaps the last starts with the whole object's size.
  const std::span<const uint8_t> piece = r.data.Bytes().subspan(std::min<size_t>(continues ? 4 : 0, r.data.Size()));
  // The sizes are tested before the bytes are appended, so pending_ stays within both the
  // announced total and maxObjectBytes_.
  if (pendingTotal_ > maxObjectBytes_ || pending_.size() + piece.size() > pendingTotal_) {
    assembling_ = false;
    return false;
  }
  pending_.insert(pending_.end(), piece.begin(), piece.end());
  // More pieces are awaited only while bytes are missing and the flag is set. A piece without the
  // flag ends the object even if it came up short, and the readers then find out whether the data
  // suffices.
  if (pending_.size() < pendingTotal_ && continues) return true;
  assembling_ = false;
  // The record built below refers to these bytes, so they live in a local that outlasts the Store
  // call. Clearing pending_ afterwards gives the moved-from vector a known state.
  const std::vector<uint8_t> whole = std::move(pending_);
  pending_.clear();
  return Store(id, type, CEmfRecord(0, whole), spend);
}

bool CPlusObjectTable::Store(uint32_t id, uint32_t type, const CEmfRecord& data, const CPlusSpend& spend) {
  // A definition that cannot be read still replaces what the index held.
  objects_[id] = CPlusObject();
  std::optional<CPlusObject> object = ReadPlusObject(type, data, spend);
  if (!object) return false;
  // The slot being filled was emptied above, so the sum covers the new object and the other slots
  // but not the object being replaced.
  int64_t held = PlusObjectPixels(*object);
  for (const CPlusObject& kept : objects_) held += PlusObjectPixels(kept);
  // Over the limit the new object is dropped and the slot stays empty. The limit is 4 * 2^22 =
  // 16777216 pixels.
  if (held > kMaxHeldPixels) return false;
  objects_[id] = std::move(*object);
  return true;
}

}  // namespace pictorun
