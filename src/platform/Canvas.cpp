/*
 * Wraps a QPainter behind a pen, brush and font kept as plain values, and draws rectangles,
 * shapes, lines, fills, images and SVG with them. The requested state is pushed to the painter
 * lazily: ApplyPen, ApplyBrush and ApplyMode compare it with what was last applied and change the
 * painter only on a difference. Positions pass through three transforms: the painter's transform
 * at construction, an origin translation set by SetOrigin, and a world transform set by
 * SetWorldTransform, composed as world, then origin, then initial. Integer shapes take corners
 * that are swapped into order as needed, and spans too small for a shape fall back to Rectangle.
 */
#include "platform/Canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Any value not listed falls back to a solid pattern.
Qt::BrushStyle QtBrushStyle(TBrushStyle s)
{
  switch (s) {
  case bsSolid: return Qt::SolidPattern;
  case bsClear: return Qt::NoBrush;
  case bsHorizontal: return Qt::HorPattern;
  case bsVertical: return Qt::VerPattern;
  case bsFDiagonal: return Qt::FDiagPattern;
  case bsBDiagonal: return Qt::BDiagPattern;
  case bsCross: return Qt::CrossPattern;
  case bsDiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

} // namespace

// The construction-time transform is kept so later origins and world transforms compose on top of
// it instead of replacing it. Font DPI is taken only from a positive logicalDpiY of the reference
// device, or the painter's own when none is given.
TCanvas::TCanvas(QPainter* Painter, QPaintDevice* ReferenceDevice)
  : FPainter(Painter)
{
  FInitial = FPainter->worldTransform();
  FBase = FInitial;
  FMetricsDevice = ReferenceDevice ? ReferenceDevice : FPainter->device();
  if (FMetricsDevice && FMetricsDevice->logicalDpiY() > 0)
    FFontDpi = FMetricsDevice->logicalDpiY();
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setBackgroundMode(Qt::TransparentMode);
}

TCanvas::~TCanvas() = default;

void TCanvas::ApplyMode()
{
  if (FAppliedMode == FPen.Mode)
    return;
  // pmNotXor selects the NotSourceXorDestination raster operation; every other mode paints
  // normally.
  FPainter->setCompositionMode(FPen.Mode == pmNotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                     : QPainter::CompositionMode_SourceOver);
  FAppliedMode = FPen.Mode;
}

void TCanvas::ApplyPen()
{
  ApplyMode();
  if (FAppliedPen == FPen)
    return;
  if (FPen.Style == psClear) {
    FPainter->setPen(Qt::NoPen);
  } else {
    QPen pen(ColorToQColor(FPen.Color));
    const int w = std::max(FPen.Width, 0);
    // Qt treats width 0 as a one-pixel cosmetic pen, so widths 0 and 1 draw alike and negative
    // widths become 0.
    pen.setWidth(w <= 1 ? 0 : w);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(w <= 1 ? Qt::FlatCap : Qt::RoundCap);
    // Dashed styles exist only for thin pens; wider pens draw solid lines.
    if (w <= 1) {
      switch (FPen.Style) {
      case psDash: pen.setDashPattern({18, 6}); break;
      case psDot: pen.setDashPattern({3, 3}); break;
      case psDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
      case psDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      default: break;
      }
    }
    FPainter->setPen(pen);
  }
  FAppliedPen = FPen;
}

void TCanvas::ApplyBrush()
{
  if (FAppliedBrush == FBrush)
    return;
  // A bitmap brush wins over the colour unless the style is clear.
  if (!FBrush.Bitmap.isNull() && FBrush.Style != bsClear) {
    FPainter->setBrush(QBrush(FBrush.Bitmap));
    FPainter->setBrushOrigin(0, 0);
  } else {
    FPainter->setBrush(QBrush(ColorToQColor(FBrush.Color), QtBrushStyle(FBrush.Style)));
  }
  FAppliedBrush = FBrush;
}

void TCanvas::SetOrigin(const QPoint& Origin)
{
  // With an identity initial transform and Origin (100, 50), a point at (0, 0) lands at (100, 50).
  FBase = QTransform::fromTranslate(Origin.x(), Origin.y()) * FInitial;
  FPainter->setWorldTransform(FWorld * FBase);
}

// The applied-state caches are left as they are, so the next Apply call compares against them and
// pushes only what differs.
void TCanvas::ResetState()
{
  FPen = TPen();
  FBrush = TBrush();
  FFont = TFont();
  FJustifyExtra = FJustifyCount = 0;
}

void TCanvas::SetWorldTransform(const QTransform& t)
{
  FWorld = t;
  FPainter->setWorldTransform(t * FBase);
}

namespace {

// Corners beyond the pixel range stop at its end, where nothing can show any more; the
// spans between them then fit an int, in our arithmetic and in Qt's.
void ClampCorners(int& x1, int& y1, int& x2, int& y2)
{
  x1 = ClampToPixels(x1);
  y1 = ClampToPixels(y1);
  x2 = ClampToPixels(x2);
  y2 = ClampToPixels(y2);
}

} // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
  ClampCorners(x1, y1, x2, y2);
  // Corners may come in either order: Rectangle(10, 10, 0, 0) draws the same as Rectangle(0, 0,
  // 10, 10).
  if (x2 < x1)
    std::swap(x1, x2);
  if (y2 < y1)
    std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1)
    return;
  ApplyPen();
  ApplyBrush();
  // The right and bottom corner are excluded: (0, 0, 10, 10) gives QRect(0, 0, 9, 9), whose
  // outline covers pixels 0 to 9.
  QRect r(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  // An inside-frame pen wider than one pixel shrinks the rectangle so the stroke stays within the
  // corners; width 3 gives h = 1 and moves each side in by one.
  if (FPen.Style == psInsideFrame && FPen.Width > 1) {
    const int h = FPen.Width / 2;
    r.adjust(h, h, -(FPen.Width - 1 - h), -(FPen.Width - 1 - h));
  }
  // A span of one pixel, such as (0, 0, 1, 10), gives width 0 here.
  if (r.width() == 0 || r.height() == 0) {
    // A rectangle one pixel thin: paint it as a filled strip in the pen (or brush).
    if (PenVisible())
      FPainter->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), FPainter->pen().color());
    else if (BrushVisible())
      FPainter->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), FPainter->brush());
    return;
  }
  FPainter->drawRect(r);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2)
{
  ClampCorners(x1, y1, x2, y2);
  // Nothing is filled when the brush is invisible or the corners enclose no pixel.
  if (x2 <= x1 || y2 <= y1 || !BrushVisible())
    return;
  ApplyMode();
  ApplyBrush();
  FPainter->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), FPainter->brush());
}

// Spans are measured in 64 bits so extreme corners cannot overflow; below two pixels the shape is
// drawn as a rectangle and false tells the caller to stop.
bool TCanvas::ShapeCorners(int& x1, int& y1, int& x2, int& y2)
{
  if (x2 < x1)
    std::swap(x1, x2);
  if (y2 < y1)
    std::swap(y1, y2);
  if ((long long)x2 - x1 < 2 || (long long)y2 - y1 < 2) {
    Rectangle(x1, y1, x2, y2);
    return false;
  }
  return true;
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry)
{
  if (!ShapeCorners(x1, y1, x2, y2))
    return;
  ApplyPen();
  ApplyBrush();
  // rx and ry are halved before reaching drawRoundedRect.
  FPainter->drawRoundedRect(QRectF(x1, y1, double(x2) - x1 - 1, double(y2) - y1 - 1), rx / 2.0, ry / 2.0);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  if (!ShapeCorners(x1, y1, x2, y2))
    return;
  ApplyPen();
  ApplyBrush();
  // QRect built from two points is inclusive, so x2 - 2 gives a width of x2 - x1 - 1, as for
  // rectangles.
  FPainter->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  if (!PenVisible())
    return;
  ApplyPen();
  // Angles run counter-clockwise from three o'clock in 0 to 360 degrees; y is negated because
  // screen y grows downward, and Qt takes sixteenths of a degree.
  const double cx = (double(x1) + x2) / 2.0, cy = (double(y1) + y2) / 2.0;
  auto angle = [&](int x, int y) {
    double a = std::atan2(-(y - cy), x - cx) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
  };
  const double start = angle(x3, y3);
  double span = angle(x4, y4) - start;
  // Equal start and end points give a full circle. A start at the right and an end at the top give
  // a 90-degree span.
  if (span <= 0)
    span += 360.0;
  FPainter->drawArc(QRectF(x1, y1, double(x2) - x1 - 1, double(y2) - y1 - 1), int(std::lround(start * 16)),
                    int(std::lround(span * 16)));
}

void TCanvas::Polygon(const std::vector<QPoint>& Points)
{
  if (Points.size() < 2)
    return;
  ApplyPen();
  ApplyBrush();
  FPainter->drawPolygon(Points.data(), int(Points.size()));
  // The rasteriser of thin lines may stop one pixel short of a sharp corner; an outline
  // reaches every corner it is given.
  if (PenVisible() && FPen.Width <= 1 && FPen.Style == psSolid)
    FPainter->drawPoints(Points.data(), int(Points.size()));
}

void TCanvas::Polyline(const std::vector<QPoint>& Points)
{
  // A polyline has no fill, so an invisible pen draws nothing.
  if (Points.size() < 2 || !PenVisible())
    return;
  ApplyPen();
  FPainter->drawPolyline(Points.data(), int(Points.size()));
}

void TCanvas::FillRectF(const QRectF& r)
{
  // The negated comparisons also reject NaN sizes.
  if (!(r.width() > 0) || !(r.height() > 0) || !BrushVisible())
    return;
  ApplyMode();
  ApplyBrush();
  FPainter->fillRect(r, FPainter->brush());
}

void TCanvas::FillPolygonF(const std::vector<QPointF>& Points)
{
  if (Points.size() < 3 || !BrushVisible())
    return;
  ApplyMode();
  ApplyBrush();
  // The painter's state is saved around NoPen so the pen the canvas last applied is still in force
  // afterwards.
  FPainter->save();
  FPainter->setPen(Qt::NoPen);
  FPainter->drawPolygon(Points.data(), int(Points.size()));
  FPainter->restore();
}

void TCanvas::FillEllipseF(const QRectF& Outer, const QRectF& Inner)
{
  if (!(Outer.width() > 0) || !(Outer.height() > 0) || !BrushVisible())
    return;
  ApplyMode();
  ApplyBrush();
  QPainterPath path;
  // With odd-even filling, a non-empty Inner ellipse becomes a hole, leaving a ring.
  path.setFillRule(Qt::OddEvenFill);
  path.addEllipse(Outer);
  if (Inner.width() > 0 && Inner.height() > 0)
    path.addEllipse(Inner);
  FPainter->fillPath(path, FPainter->brush());
}

void TCanvas::LineTo(int x, int y)
{
  // The pen position moves even when nothing is drawn, so the next LineTo starts from this point.
  const QPoint from = FPenPos;
  FPenPos = QPoint(x, y);
  if (!PenVisible() || from == FPenPos)
    return;
  ApplyPen();
  // A thin pen has flat caps, which leave the end point unpainted.
  FPainter->drawLine(from, FPenPos);
}

void TCanvas::Draw(int x, int y, const QImage& Image)
{
  if (Image.isNull())
    return;
  ApplyMode();
  FPainter->drawImage(QPoint(x, y), Image);
}

void TCanvas::StretchDraw(const TRect& r, const QImage& Image)
{
  if (Image.isNull() || r.Width() == 0 || r.Height() == 0)
    return;
  ApplyMode();
  FPainter->drawImage(r.ToNormalizedQRect(), Image);
}

void TCanvas::StretchDraw(const TRect& r, QSvgRenderer& Renderer)
{
  if (!Renderer.isValid() || r.Width() == 0 || r.Height() == 0)
    return;
  ApplyMode();
  const QRect target = r.ToNormalizedQRect();
  // The renderer changes pen, brush and font as it goes; the painter's state is put back
  // afterwards, so what the canvas last applied stays in force.
  FPainter->save();
  // The clip is intersected with any existing clip so the SVG paints only within the target
  // rectangle.
  FPainter->setClipRect(target, Qt::IntersectClip);
  FPainter->setRenderHint(QPainter::Antialiasing, true);
  Renderer.render(FPainter, QRectF(target));
  FPainter->restore();
}
