#pragma once
// Rounding helpers shared by every conversion of the design model.
#include <cmath>
#include <cstdint>
#include <limits>

// The integer nearest to x, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Values outside the 32-bit range saturate; NaN gives 0.
inline int32_t RoundEven(double x)
{
  if (std::isnan(x))
    return 0;
  double r = std::floor(x);
  const double diff = x - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0))
    r += 1.0;
  if (r >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}

// The largest integer not above x, saturating to the 32-bit range; NaN gives 0.
inline int32_t FloorToInt(double x)
{
  if (std::isnan(x))
    return 0;
  const double r = std::floor(x);
  if (r >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}

// v limited to the 32-bit range, the range every length of a layout file holds.
inline int32_t ClampToInt(long long v)
{
  if (v > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

// The multiple of ten nearest to v (halves to the even multiple): whole millimetres in
// store units. Near the ends of the range it is the nearest multiple the range holds.
inline int32_t RoundToTens(int32_t v)
{
  long long r = (long long)RoundEven(v / 10.0) * 10;
  if (r > std::numeric_limits<int32_t>::max())
    r -= 10;
  if (r < std::numeric_limits<int32_t>::min())
    r += 10;
  return int32_t(r);
}

// The largest distance from the origin of an object's pixel coordinates. Positions and
// sizes of objects stay within it, so the sum or difference of two still fits 32 bits.
inline constexpr int32_t kMaxPixelCoord = (1 << 30) - 1;

// v limited to plus or minus kMaxPixelCoord.
inline int32_t ClampToPixels(long long v)
{
  return v > kMaxPixelCoord ? kMaxPixelCoord : v < -kMaxPixelCoord ? -kMaxPixelCoord : int32_t(v);
}
