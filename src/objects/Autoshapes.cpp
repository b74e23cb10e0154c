/*
 * Draws the autoshape kinds as filled polygons, draws the outline object's chosen edge and divider
 * lines, frames band backgrounds, and registers the shape kinds with their tools. Most polygon
 * shapes are constant tables of corners, and DrawShape resolves each corner against the object's
 * current width and height through Resolve. The five-pointed star computes its corners with
 * trigonometry instead. Every DrawObjectBordersOn first sets the pen and brush and picks the
 * origin. The outline and the band border also write and read their settings as XML elements.
 */
#include "objects/Autoshapes.h"

#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

namespace {

// One coordinate of a shape's corner, relative to the box: an edge plus a fraction of the
// box's size, (Num · size) div Den with the division truncating. The low edge is the
// origin's left or top, the high edge the last pixel column or row, the far edge one
// pixel beyond it.
enum TEdge : uint8_t { eLow, eHigh, eFar };

// Edge picks the base coordinate, and Num/Den is the signed fraction of the size added to it.
struct TCoord {
  TEdge Edge;
  int8_t Num;
  int8_t Den;
};

struct TShapePoint {
  TCoord X, Y;
};

constexpr TCoord Low(int8_t Num = 0, int8_t Den = 1) { return {eLow, Num, Den}; }
constexpr TCoord High(int8_t Num = 0, int8_t Den = 1) { return {eHigh, Num, Den}; }
constexpr TCoord Far(int8_t Num = 0, int8_t Den = 1) { return {eFar, Num, Den}; }

// Clamps a 64-bit result into the int range, so very large boxes or offsets give the extreme int
// value instead of wrapping around.
int ClampToInt(int64_t v)
{
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Example with origin 100 and size 30: Low(1,3) gives 110, High() gives 129, High(-1,3) gives 119
// and Far() gives 130. The product is taken in 64 bits and division truncates toward zero, so size
// 31 with High(-1,3) subtracts 10, not 11.
int Resolve(const TCoord& c, int Origin, int Size)
{
  int64_t base = Origin;
  if (c.Edge == eHigh)
    base += int64_t(Size) - 1;
  else if (c.Edge == eFar)
    base += Size;
  return ClampToInt(base + int64_t(c.Num) * Size / c.Den);
}

// The corners of each polygon, in drawing order; the canvas closes the polygon back to
// the first corner.
constexpr TShapePoint kRightArrow[] = {
    {Low(), Low(1, 3)},  {Low(1, 2), Low(1, 3)}, {Low(1, 2), Low()}, {High(), Low(1, 2)},
    {Low(1, 2), High()}, {Low(1, 2), Low(2, 3)}, {Low(), Low(2, 3)},
};
// The mirror of the right arrow: the tip is at the middle of the left side, and the shaft runs
// from a third of the height down to a third above the last row.
constexpr TShapePoint kLeftArrow[] = {
    {Low(), Low(1, 2)},    {Low(1, 2), Low()},       {Low(1, 2), Low(1, 3)}, {High(), Low(1, 3)},
    {High(), High(-1, 3)}, {Low(1, 2), High(-1, 3)}, {Low(1, 2), High()},
};
// The tip is at the top middle and the head fills the top half; the shaft runs from a third of the
// width to a third short of the last column.
constexpr TShapePoint kUpArrow[] = {
    {Low(1, 3), High()}, {Low(1, 3), Low(1, 2)},   {Low(), Low(1, 2)},    {Low(1, 2), Low()},
    {High(), Low(1, 2)}, {High(-1, 3), Low(1, 2)}, {High(-1, 3), High()},
};
// The tip is at the bottom middle; the shaft fills the top half and the head spans the full width
// at half height.
constexpr TShapePoint kDownArrow[] = {
    {Low(), Low(1, 2)},       {Low(1, 3), Low(1, 2)}, {Low(1, 3), Low()},  {High(-1, 3), Low()},
    {High(-1, 3), Low(1, 2)}, {High(), Low(1, 2)},    {Low(1, 2), High()},
};
// The midpoints of the four sides.
constexpr TShapePoint kDiamond[] = {
    {Low(), Low(1, 2)},
    {Low(1, 2), Low()},
    {High(), Low(1, 2)},
    {Low(1, 2), High()},
};
// Each triangle points the way its name says: the apex sits at the middle of that side and the
// base lies along the opposite side.
constexpr TShapePoint kLeftTriangle[] = {{High(), Low()}, {High(), High()}, {Low(), Low(1, 2)}};
constexpr TShapePoint kRightTriangle[] = {{Low(), Low()}, {High(), Low(1, 2)}, {Low(), High()}};
constexpr TShapePoint kUpTriangle[] = {{Low(), High()}, {Low(1, 2), Low()}, {High(), High()}};
constexpr TShapePoint kDownTriangle[] = {{Low(), Low()}, {High(), Low()}, {Low(1, 2), High()}};
// The tail leaves the body between a third and a half of the width and points down to a
// quarter of the width on the last row.
constexpr TShapePoint kCallout[] = {
    {Low(), Low()},      {High(), Low()},          {High(), High(-1, 4)}, {Low(1, 2), High(-1, 4)},
    {Low(1, 4), High()}, {Low(1, 3), High(-1, 4)}, {Low(), High(-1, 4)},
};
// PLRight's top edge starts a third of the width in and its bottom edge ends a quarter short of
// the right; PLLeft's top edge ends a quarter short and its bottom edge starts a quarter in.
constexpr TShapePoint kPLRight[] = {{Low(), High()}, {Low(1, 3), Low()}, {High(), Low()}, {High(-1, 4), High()}};
constexpr TShapePoint kPLLeft[] = {{Low(), Low()}, {High(-1, 4), Low()}, {High(), High()}, {Low(1, 4), High()}};
// The star's right and bottom tips sit on the far edges, one pixel beyond the box.
constexpr TShapePoint kStar4[] = {
    {Low(), Low(1, 2)}, {Low(1, 3), Low(1, 3)},   {Low(1, 2), Low()}, {Far(-1, 3), Low(1, 3)},
    {Far(), Low(1, 2)}, {Far(-1, 3), Far(-1, 3)}, {Low(1, 2), Far()}, {Low(1, 3), Far(-1, 3)},
};

} // namespace

// --- Autoshapes ---------------------------------------------------------------------------

TDesignAutoshape::TDesignAutoshape() { FIsOutline = true; }

// Adds the yellow control point on top of the selection handles that the base class draws.
void TDesignAutoshape::DrawHandles(TCanvas& Canvas)
{
  TDesignObject::DrawHandles(Canvas);
  DrawControlPoint(Canvas);
}

void TDesignAutoshape::DrawControlPoint(TCanvas& Canvas)
{
  // The brush colour is saved and restored so the yellow does not carry over into later drawing.
  // The marker is a diamond reaching 5 pixels from FControlPoint in each direction.
  const TColor kept = Canvas.Brush().Color;
  Canvas.Brush().Color = clYellow;
  const int cx = FControlPoint.x(), cy = FControlPoint.y();
  Canvas.Polygon({{cx, cy - 5}, {cx - 5, cy}, {cx, cy + 5}, {cx + 5, cy}});
  Canvas.Brush().Color = kept;
}

// With WithOffset true the shape sits at its surface position; with false it is drawn at (0,0),
// relative to the object.
QPoint TDesignAutoshape::PreparePolygon(TCanvas& Canvas, bool WithOffset)
{
  UseBorderAndFill(Canvas);
  return WithOffset ? QPoint(Left(), Top()) : QPoint(0, 0);
}

namespace {

// Makes one canvas point per table entry, with X resolved against the width and Y against the
// height, both measured from Origin.
void DrawShape(TCanvas& Canvas, QPoint Origin, int W, int H, std::span<const TShapePoint> Shape)
{
  std::vector<QPoint> points;
  points.reserve(Shape.size());
  for (const TShapePoint& p : Shape)
    points.emplace_back(Resolve(p.X, Origin.x(), W), Resolve(p.Y, Origin.y(), H));
  Canvas.Polygon(points);
}

} // namespace

// Stamps out the same DrawObjectBordersOn body for each table-driven kind; only the table passed
// differs.
#define ZENTAF_SHAPE_DRAWING(Kind, Table)                                                                              \
  void Kind::DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset)                                                     \
  {                                                                                                                    \
    const QPoint origin = PreparePolygon(Canvas, WithOffset);                                                          \
    DrawShape(Canvas, origin, Width(), Height(), Table);                                                               \
  }

ZENTAF_SHAPE_DRAWING(TDesignRightArrow, kRightArrow)
ZENTAF_SHAPE_DRAWING(TDesignLeftArrow, kLeftArrow)
ZENTAF_SHAPE_DRAWING(TDesignUpArrow, kUpArrow)
ZENTAF_SHAPE_DRAWING(TDesignDownArrow, kDownArrow)
ZENTAF_SHAPE_DRAWING(TDesignDiamond, kDiamond)
ZENTAF_SHAPE_DRAWING(TDesignLeftTriangle, kLeftTriangle)
ZENTAF_SHAPE_DRAWING(TDesignRightTriangle, kRightTriangle)
ZENTAF_SHAPE_DRAWING(TDesignUpTriangle, kUpTriangle)
ZENTAF_SHAPE_DRAWING(TDesignDownTriangle, kDownTriangle)
ZENTAF_SHAPE_DRAWING(TDesignCallout, kCallout)
ZENTAF_SHAPE_DRAWING(TDesignStar4, kStar4)
ZENTAF_SHAPE_DRAWING(TDesignPLRight, kPLRight)
ZENTAF_SHAPE_DRAWING(TDesignPLLeft, kPLLeft)

#undef ZENTAF_SHAPE_DRAWING

void TDesignStar5::DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset)
{
  const QPoint origin = PreparePolygon(Canvas, WithOffset);
  const int W = Width(), H = Height();
  // Outer and inner radius; the inner points lie where the lines between the outer tips cross.
  const double ro = std::min(W, H) / 2.0;
  // ri is a fixed fraction of ro, so the star keeps its proportions at any size, centred and
  // fitted to the smaller side.
  const double ri = ro * std::sin(0.3141592653589793) / std::sin(0.9424777960769379);
  const int cx = W / 2, cy = H / 2;
  std::vector<QPoint> points;
  points.reserve(10);
  // From the top tip counter-clockwise (on screen), alternating outer and inner points.
  for (int i = 0; i < 10; ++i) {
    // Angles step by 36 degrees from 90, so even i give the five tips and odd i the notches.
    // Example: W=100 and H=60 give ro=30 and centre (50,30); i=0 lands on (50,0), and i=2 at 162
    // degrees lands on 50-28.53 and 30-9.27, which round to (21,21). Y subtracts the sine because
    // screen y grows downward.
    const double a = (90 + 36 * i) * std::numbers::pi / 180;
    const double r = i % 2 == 0 ? ro : ri;
    points.emplace_back(ClampToInt(int64_t(origin.x()) + RoundEven(cx + r * std::cos(a))),
                        ClampToInt(int64_t(origin.y()) + RoundEven(cy - r * std::sin(a))));
  }
  Canvas.Polygon(points);
}

// --- Outline ------------------------------------------------------------------------------

TDesignOutline::TDesignOutline() { FIsOutline = true; }

// Each setter redraws straight away; SetExtPropertyByName goes through these setters, while
// PropertiesFromXML assigns the fields without redrawing.
void TDesignOutline::SetLeftBorder(bool v)
{
  FLeftBorder = v;
  Redraw();
}

void TDesignOutline::SetTopBorder(bool v)
{
  FTopBorder = v;
  Redraw();
}

void TDesignOutline::SetRightBorder(bool v)
{
  FRightBorder = v;
  Redraw();
}

void TDesignOutline::SetBottomBorder(bool v)
{
  FBottomBorder = v;
  Redraw();
}

void TDesignOutline::SetVertical(bool v)
{
  FVertical = v;
  Redraw();
}

void TDesignOutline::SetHorizontal(bool v)
{
  FHorizontal = v;
  Redraw();
}

void TDesignOutline::SetCornerRadius(int v)
{
  FCornerRadius = v;
  Redraw();
}

void TDesignOutline::DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset)
{
  UseBorderAndFill(Canvas);
  // Example: x0 0, W 100 and a pen width of 2 give right 98.
  const int x0 = WithOffset ? Left() : 0, y0 = WithOffset ? Top() : 0;
  const int W = Width(), H = Height();
  // The width is widened to 64 bits so the sums below cannot overflow before ClampToInt.
  const long long BW = FBorderWidth;
  // The far sides sit one pen width inside the box, so wide pens stay within it.
  const int right = ClampToInt(x0 + W - BW), bottom = ClampToInt(y0 + H - BW);
  auto line = [&Canvas](int x1, int y1, int x2, int y2) {
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
  };
  if (FTopBorder)
    line(x0, y0, right, y0);
  if (FBottomBorder)
    line(x0, bottom, right, bottom);
  if (FLeftBorder)
    line(x0, y0, x0, bottom);
  if (FRightBorder)
    line(right, y0, right, bottom);
  if (FHorizontal)
    line(x0, ClampToInt(y0 + H / 2 - BW), right, ClampToInt(y0 + H / 2 - BW));
  if (FVertical)
    line(x0 + W / 2, y0, x0 + W / 2, bottom);
}

void TDesignOutline::GetPropertyList(TNameValueList& List, bool Merging)
{
  TDesignObject::GetPropertyList(List, Merging);
  // Booleans go into the property list as digits and the corner radius as decimal text;
  // SetExtPropertyByName reads the same names back.
  AddProperty(List, Merging, QStringLiteral("LEFTBORDER"), BoolToDigit(FLeftBorder));
  AddProperty(List, Merging, QStringLiteral("TOPBORDER"), BoolToDigit(FTopBorder));
  AddProperty(List, Merging, QStringLiteral("RIGHTBORDER"), BoolToDigit(FRightBorder));
  AddProperty(List, Merging, QStringLiteral("BOTTOMBORDER"), BoolToDigit(FBottomBorder));
  AddProperty(List, Merging, QStringLiteral("VERTICAL"), BoolToDigit(FVertical));
  AddProperty(List, Merging, QStringLiteral("HORIZONTAL"), BoolToDigit(FHorizontal));
  AddProperty(List, Merging, QStringLiteral("CORNER"), QString::number(FCornerRadius));
}

void TDesignOutline::SetExtPropertyByName(const QString& Name, const QString& Value)
{
  // Names must match exactly; unknown names are ignored, and CORNER is read through
  // StrToIntLenient.
  if (Name == u"LEFTBORDER")
    SetLeftBorder(StrToBoolean(Value));
  else if (Name == u"RIGHTBORDER")
    SetRightBorder(StrToBoolean(Value));
  else if (Name == u"TOPBORDER")
    SetTopBorder(StrToBoolean(Value));
  else if (Name == u"BOTTOMBORDER")
    SetBottomBorder(StrToBoolean(Value));
  else if (Name == u"VERTICAL")
    SetVertical(StrToBoolean(Value));
  else if (Name == u"HORIZONTAL")
    SetHorizontal(StrToBoolean(Value));
  else if (Name == u"CORNER")
    SetCornerRadius(StrToIntLenient(Value));
}

void TDesignOutline::PropertiesToXML(TXmlWriter& W)
{
  W.ElementAscii(u"LEFTBORDER", XmlBoolText(FLeftBorder));
  W.ElementAscii(u"RIGHTBORDER", XmlBoolText(FRightBorder));
  W.ElementAscii(u"TOPBORDER", XmlBoolText(FTopBorder));
  W.ElementAscii(u"BOTTOMBORDER", XmlBoolText(FBottomBorder));
  W.ElementAscii(u"VERTICAL", XmlBoolText(FVertical));
  W.ElementAscii(u"HORIZONTAL", XmlBoolText(FHorizontal));
  W.ElementInt(u"CORNER", FCornerRadius);
}

void TDesignOutline::PropertiesFromXML(const TXmlElement& Child)
{
  // Called once per child element; only exact name matches are applied.
  const QByteArrayView raw = Child.TextUtf8();
  if (Child.NameIs("LEFTBORDER"))
    FLeftBorder = XmlBool(raw);
  else if (Child.NameIs("RIGHTBORDER"))
    FRightBorder = XmlBool(raw);
  else if (Child.NameIs("TOPBORDER"))
    FTopBorder = XmlBool(raw);
  else if (Child.NameIs("BOTTOMBORDER"))
    FBottomBorder = XmlBool(raw);
  else if (Child.NameIs("VERTICAL"))
    FVertical = XmlBool(raw);
  else if (Child.NameIs("HORIZONTAL"))
    FHorizontal = XmlBool(raw);
  else if (Child.NameIs("CORNER"))
    FCornerRadius = XmlInt(raw);
}

// --- Band border --------------------------------------------------------------------------

void TDesignBorder::DrawOn(TCanvas& Canvas, const TRect& Rect) const
{
  // A width of 0 or less draws no frame. Otherwise the pen is solid, in the border colour and
  // width, and dcsRound uses FCornerSize for both corner axes.
  if (FBorderWidth <= 0)
    return;
  Canvas.Pen().Style = psSolid;
  Canvas.Pen().Color = FBorderColour;
  Canvas.Pen().Width = FBorderWidth;
  if (FCornerStyle == dcsRound)
    Canvas.RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, FCornerSize, FCornerSize);
  else
    Canvas.Rectangle(Rect);
}

void TDesignBorder::ToXML(TXmlWriter& W) const
{
  W.ElementInt(u"Width", FBorderWidth);
  W.ElementInt(u"Color", FBorderColour);
  W.ElementInt(u"Style", FCornerStyle);
  W.ElementInt(u"CornerSize", FCornerSize);
}

void TDesignBorder::FromXML(const TXmlElement& Node)
{
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    const QByteArrayView raw = c.TextUtf8();
    // Style takes effect only when its value equals dcsRound; any other value leaves FCornerStyle
    // as it was.
    if (c.NameIs("Width"))
      FBorderWidth = XmlInt(raw);
    else if (c.NameIs("Color"))
      FBorderColour = XmlInt(raw);
    else if (c.NameIs("CornerSize"))
      FCornerSize = XmlInt(raw);
    else if (c.NameIs("Style") && XmlInt(raw) == dcsRound)
      FCornerStyle = dcsRound;
  }
}

// --- Kind table rows ----------------------------------------------------------------------

void RegisterAutoshapeKinds()
{
  // Every autoshape kind registers with the Text dialog kind, and the tool list ties the kind to
  // its tool buttons.
  auto shape = [](const char* Name, TDesignObjectCreator Create, std::vector<int> Tools) {
    RegisterDesignKind({QString::fromLatin1(Name), Create, std::move(Tools), TKindDialog::Text});
  };
  shape("TDesignLeftArrow", []() -> TDesignObject* { return new TDesignLeftArrow; }, {ttArrowLeft});
  shape("TDesignRightArrow", []() -> TDesignObject* { return new TDesignRightArrow; }, {ttArrowRight});
  shape("TDesignUpArrow", []() -> TDesignObject* { return new TDesignUpArrow; }, {ttArrowUp});
  shape("TDesignDownArrow", []() -> TDesignObject* { return new TDesignDownArrow; }, {ttArrowDown});
  shape("TDesignStar5", []() -> TDesignObject* { return new TDesignStar5; }, {ttStar});
  shape("TDesignCallout", []() -> TDesignObject* { return new TDesignCallout; }, {ttCallout});
  shape("TDesignLeftTriangle", []() -> TDesignObject* { return new TDesignLeftTriangle; }, {ttTriangleLeft});
  shape("TDesignRightTriangle", []() -> TDesignObject* { return new TDesignRightTriangle; }, {ttTriangleRight});
  shape("TDesignUpTriangle", []() -> TDesignObject* { return new TDesignUpTriangle; }, {ttTriangleUp});
  shape("TDesignDownTriangle", []() -> TDesignObject* { return new TDesignDownTriangle; }, {ttTriangleDown});
  shape("TDesignPLLeft", []() -> TDesignObject* { return new TDesignPLLeft; }, {ttParallelLeft});
  shape("TDesignPLRight", []() -> TDesignObject* { return new TDesignPLRight; }, {ttParallelRight});
  // These two arrive only from layout files and the clipboard.
  shape("TDesignDiamond", []() -> TDesignObject* { return new TDesignDiamond; }, {});
  shape("TDesignStar4", []() -> TDesignObject* { return new TDesignStar4; }, {});

  std::vector<int> outlineTools;
  // The outline answers to every tool from ttOutlineFirst through ttOutlineLast, both ends
  // included.
  for (int tool = ttOutlineFirst; tool <= ttOutlineLast; ++tool)
    outlineTools.push_back(tool);
  shape(
      "TDesignOutline", []() -> TDesignObject* { return new TDesignOutline; }, std::move(outlineTools));
}
