#pragma once
// The small types of the canvas that objects and windows name without drawing: pen and
// brush styles, font style bits, the text output flags and the canvas rectangle. Kept
// apart from the canvas itself so that including them brings no fonts, images or
// transforms along.
#include "platform/Rounding.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <climits>

enum TPenStyle : int { psSolid = 0, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : int {
  bsSolid = 0,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
enum TPenMode : int { pmCopy = 0, pmNotXor };

// Font style bits: bold, italic, underline, strike-out.
enum TFontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Text output flags of DrawText.
namespace DT {
constexpr unsigned LEFT = 0x0;
constexpr unsigned CENTER = 0x1;
constexpr unsigned RIGHT = 0x2;
constexpr unsigned VCENTER = 0x4;
constexpr unsigned BOTTOM = 0x8;
constexpr unsigned WORDBREAK = 0x10;
constexpr unsigned SINGLELINE = 0x20;
constexpr unsigned EXPANDTABS = 0x40;
constexpr unsigned NOCLIP = 0x100;
constexpr unsigned CALCRECT = 0x400;
constexpr unsigned NOPREFIX = 0x800;
constexpr unsigned END_ELLIPSIS = 0x8000;
// With CALCRECT: only the height is wanted, so line widths are not measured.
constexpr unsigned HEIGHTONLY = 0x40000000;
} // namespace DT

// A rectangle as the canvas takes it: right and bottom edges exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Saturating at the ends of the range, for rectangles made from absurd values.
  int Width() const { return ClampToInt((long long)Right - Left); }
  int Height() const { return ClampToInt((long long)Bottom - Top); }
  // The same rectangle as a QRect, whose right and bottom edges are inclusive. The edges
  // are worked out in 64 bits, so rectangles reaching the ends of the range convert too.
  QRect ToQRect() const { return QRect(QPoint(Left, Top), QPoint(ClampToInt(Right - 1LL), ClampToInt(Bottom - 1LL))); }
  // The area the rectangle covers whichever way round its corners are given (what
  // ToQRect().normalized() covers), with a width and height that fit an int: Qt works
  // out a QRect's width as right - left + 1 in an int.
  QRect ToNormalizedQRect() const
  {
    const long long l = std::min(Left, Right), t = std::min(Top, Bottom);
    const long long r = std::max(Left, Right) - 1LL, b = std::max(Top, Bottom) - 1LL;
    return QRect(QPoint(int(l), int(t)), QPoint(int(std::min(r, l + INT_MAX - 1)), int(std::min(b, t + INT_MAX - 1))));
  }
  static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
  bool operator==(const TRect&) const = default;
};
