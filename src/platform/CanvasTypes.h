#pragma once
// The small types of the canvas that objects and windows name without drawing: pen and
// brush styles, font style bits, the text output flags and the canvas rectangle. Kept
// apart from the canvas itself so that including them brings no fonts, images or
// transforms along.
#include "platform/Rounding.h"

#include <QRect>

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
  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
  bool operator==(const TRect&) const = default;
};
