#pragma once
// The objects EMF+ drawing records use: brushes, pens, paths, regions,
// images, fonts and string formats, read from their object records. Points
// and sizes stay in the units the metafile gives until they are drawn.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "player/present/metafile_geometry.h"
#include "player/present/metafile_plus_reader.h"
#include "player/present/metafile_plus_records.h"

namespace pictorun {

// Charges work before it is done; false when the playback's budget is spent.
using CPlusSpend = std::function<bool(int64_t cost)>;

// Colours are 0xAARRGGBB words.
inline constexpr uint32_t kPlusOpaqueBlack = 0xFF000000;

struct CRectD {
  double x = 0, y = 0, width = 0, height = 0;
};

// Points of a path with their kinds: a figure starts at kStart, goes on by
// lines or by cubic Bezier curves (three points each), and the close flag
// on its last point closes it.
struct CPlusPath {
  enum PointType : uint8_t { kStart = 0, kLine = 1, kBezier = 3, kKindMask = 7, kClose = 0x80 };
  std::vector<CPointD> points;
  std::vector<uint8_t> types;
};

// Pixels as 0xAARRGGBB, rows from the top; alpha is not premultiplied.
struct CPlusBitmap {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t Pixel(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

struct CPlusBrush {
  enum class Kind { kSolid, kHatch, kLinear, kPathGradient, kTexture };
  Kind kind = Kind::kSolid;
  uint32_t colour = kPlusOpaqueBlack;  // solid colour, hatch foreground, gradient start or centre
  uint32_t second = 0;                 // hatch background, gradient end
  uint32_t hatch = 0;
  uint32_t wrap = 0;
  CXform transform;  // brush space to world space
  CRectD rect;       // linear gradient: across its width
  std::vector<std::pair<double, uint32_t>> presets;  // linear: colours at positions 0 to 1
  std::vector<std::pair<double, double>> blend;      // linear: share of the end colour at positions
  CPointD centre;                  // path gradient, with the boundary's points and colours
  std::vector<CPointD> boundary;
  std::vector<uint32_t> surround;
  std::shared_ptr<const CPlusBitmap> image;  // texture
};

enum class PlusCap { kFlat, kSquare, kRound, kTriangle, kSquareAnchor, kRoundAnchor, kDiamondAnchor, kArrowAnchor };
enum class PlusJoin { kMiter, kBevel, kRound };

struct CPlusPen {
  double width = 1;
  uint32_t unit = kPlusUnitWorld;
  PlusCap startCap = PlusCap::kFlat, endCap = PlusCap::kFlat, dashCap = PlusCap::kFlat;
  PlusJoin join = PlusJoin::kMiter;
  double miterLimit = 10;
  std::vector<double> dashes;  // on and off lengths in pen widths; none: solid
  double dashOffset = 0;
  CPlusBrush brush;
};

// A region as its tree of combined nodes; node 0 is the root.
struct CPlusRegion {
  enum Kind : uint32_t {
    kAnd = 1, kUnion = 2, kXor = 3, kExclude = 4, kComplement = 5,
    kRect = 0x10000000, kPath = 0x10000001, kEmpty = 0x10000002, kInfinite = 0x10000003,
  };
  struct Node {
    uint32_t kind = kEmpty;
    CRectD rect;
    CPlusPath path;
    size_t left = 0, right = 0;  // the combined nodes
  };
  std::vector<Node> nodes;
};

// A picture: a bitmap, an enhanced metafile, or neither when it is of a kind
// that is not drawn.
struct CPlusImage {
  std::shared_ptr<const CPlusBitmap> bitmap;
  std::shared_ptr<const std::vector<uint8_t>> metafile;
};

struct CPlusFont {
  enum Style : uint32_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
  double emSize = 0;
  uint32_t unit = kPlusUnitWorld;
  uint32_t style = 0;
  std::string family;  // code page 1252
};

struct CPlusStringFormat {
  enum Flags : uint32_t { kNoWrap = 0x1000, kNoClip = 0x4000 };
  uint32_t flags = 0;
  uint32_t align = 0, lineAlign = 0;  // 0 near, 1 centre, 2 far
};

// Objects that change nothing drawn (image attributes, custom line caps) are kept as monostate.
using CPlusObject =
    std::variant<std::monostate, CPlusBrush, CPlusPen, CPlusPath, CPlusRegion, CPlusImage, CPlusFont, CPlusStringFormat>;

// The object of the type the data defines; nothing when the data cannot be read.
std::optional<CPlusObject> ReadPlusObject(uint32_t type, const CEmfRecord& data, const CPlusSpend& spend);

// A transform's six numbers.
CXform ReadPlusTransform(CPlusCursor& c);

// `count` points as the record or path flags store them: floats, 16-bit
// integers, or packed offsets from the point before.
std::optional<std::vector<CPointD>> ReadPlusPoints(CPlusCursor& c, uint32_t count, uint32_t flags);

// Paths and brushes inside other records and objects.
std::optional<CPlusPath> ReadPlusPath(const CEmfRecord& data, size_t at, size_t size);
std::optional<CPlusBrush> ReadPlusBrush(const CEmfRecord& data, size_t at, const CPlusSpend& spend);

// The objects of one playback, by index. Object records whose data goes on
// in the next records are put together first, up to a size limit.
class CPlusObjectTable {
 public:
  explicit CPlusObjectTable(size_t maxObjectBytes) : maxObjectBytes_(maxObjectBytes) {}
  // False when the record defines nothing usable.
  bool Define(const CEmfPlusRecord& record, const CPlusSpend& spend);
  template <typename T>
  const T* Get(uint32_t id) const {
    return id < objects_.size() ? std::get_if<T>(&objects_[id]) : nullptr;
  }

 private:
  bool Store(uint32_t id, uint32_t type, const CEmfRecord& data, const CPlusSpend& spend);

  std::array<CPlusObject, kPlusObjectSlots> objects_;
  size_t maxObjectBytes_;
  // An object arriving in pieces.
  std::vector<uint8_t> pending_;
  bool assembling_ = false;
  uint32_t pendingId_ = 0, pendingType_ = 0;
  uint64_t pendingTotal_ = 0;
};

}  // namespace pictorun
