#include "player/present/metafile_text_frame.h"

#include <cmath>
#include <numbers>

namespace pictorun {
namespace {

// The baseline and the way up of a text turned counter-clockwise by
// `angle` radians, in logical units whose y runs downwards.
CPointD Baseline(double angle) { return {std::cos(angle), -std::sin(angle)}; }
CPointD Upwards(double angle) { return {-std::sin(angle), -std::cos(angle)}; }

}  // namespace

CTextFrame TextFrame(const CXform& world, const CXform& page, int32_t escapement, int32_t orientation, bool advanced) {
  // The page without its flip: the flip turns the angles instead.
  const bool flip = page.m11 * page.m22 < 0;
  const CXform unflipped{std::abs(page.m11), 0, 0, std::abs(page.m22), 0, 0};
  const auto radians = [&](int32_t tenths) { return (flip ? -double(tenths) : double(tenths)) * std::numbers::pi / 1800; };
  const double turn = radians(escapement), glyphTurn = advanced ? radians(orientation) : turn;
  const CXform shape = world.Then(unflipped);
  CTextFrame frame;
  if (advanced) {
    frame.base = shape.ApplyVector(Baseline(turn));
    frame.up = shape.ApplyVector(Upwards(turn));
    frame.glyphBase = shape.ApplyVector(Baseline(glyphTurn));
    frame.glyphUp = shape.ApplyVector(Upwards(glyphTurn));
  } else {
    // Compatible text turns on the device by the angle and is stretched only
    // as far as the mapping stretches its baseline and its height.
    frame.base = Baseline(turn) * Length(shape.ApplyVector(Baseline(turn)));
    frame.up = Upwards(turn) * Length(shape.ApplyVector(Upwards(turn)));
    frame.glyphBase = frame.base;
    frame.glyphUp = frame.up;
  }
  const CPointD logicalBase = world.Then(page).ApplyVector(Baseline(escapement * std::numbers::pi / 1800));
  frame.mirrored = Dot(frame.base, logicalBase) < 0;
  return frame;
}

}  // namespace pictorun
