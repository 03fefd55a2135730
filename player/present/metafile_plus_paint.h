#pragma once
// What EMF+ brushes and images paint at each device pixel, and the blending
// of covered pixels onto the context through its clip.

#include <cstdint>
#include <memory>
#include <span>

#include "player/draw/dc.h"
#include "player/present/metafile_plus_objects.h"

namespace pictorun {

class CPlusPaint {
 public:
  explicit CPlusPaint(uint32_t argb) : colour_(argb) {}
  // A brush drawn through the transform from world units to device pixels.
  CPlusPaint(const CPlusBrush& brush, const CXform& worldToDevice);
  // A bitmap's pixels placed through the transform from its pixels to device
  // pixels, the area outside `source` left alone.
  static CPlusPaint Image(std::shared_ptr<const CPlusBitmap> bitmap, const CXform& imageToDevice, const CRectD& source);

  // False when the paint's placement cannot be undone (a flat transform): it paints nothing then.
  bool Valid() const { return valid_; }
  // The colour at the centre of a device pixel, 0xAARRGGBB.
  uint32_t At(int32_t x, int32_t y) const;
  // How much painting a pixel costs beside a plain colour, for the playback's budget.
  int64_t CostPerPixel() const;

 private:
  CPlusPaint() = default;
  uint32_t Gradient(CPointD p) const;
  uint32_t PathGradient(CPointD p) const;
  uint32_t Texture(CPointD p) const;

  CPlusBrush::Kind kind_ = CPlusBrush::Kind::kSolid;
  uint32_t colour_ = kPlusOpaqueBlack;
  const CPlusBrush* brush_ = nullptr;
  std::shared_ptr<const CPlusBitmap> image_;
  CXform fromDevice_;  // device pixels to brush or image space
  CRectD source_;
  bool clamp_ = false, valid_ = true;
};

// Blends one row of coverage painted with the paint onto the context.
// Returns the pixels painted.
int64_t PaintRow(CDC& dc, int32_t y, int32_t left, std::span<const float> cover, const CPlusPaint& paint);

// The inverse of a transform, or none when it is flat or not finite.
std::optional<CXform> Inverse(const CXform& x);

}  // namespace pictorun
