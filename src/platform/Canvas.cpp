#include "platform/Canvas.h"

#include "platform/LongTextIndex.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

namespace {

// The largest font pixel size the canvas asks for; larger requests are capped so that a
// stored size of 10,000 points cannot exhaust memory in the glyph cache.
constexpr int kMaxFontPixels = 2000;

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

// Where a text is cut, never between the halves of a surrogate pair: an end (exclusive)
// moves back before the pair; a start on its second half moves by Step (-1 to take the
// whole pair, +1 to leave it).
// Characters below U+0100 that map one to one onto glyphs set left to right, each with an
// advance of its own: printable Latin letters, digits and punctuation, but no controls,
// tabs or soft hyphens.
bool IsSimpleChar(char16_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xAD && c < 0x100; }

qsizetype EndOffPair(QStringView s, qsizetype End)
{
  return End > 0 && End < s.size() && s.at(End - 1).isHighSurrogate() ? End - 1 : End;
}
qsizetype StartOffPair(QStringView s, qsizetype Start, int Step)
{
  return Start > 0 && Start < s.size() && s.at(Start).isLowSurrogate() ? Start + Step : Start;
}

} // namespace

QFont MakeQFont(const TFont& f, int Dpi)
{
  QFont font(f.Name.isEmpty() ? QStringLiteral("Arial") : f.Name);
  const int points = f.Size > 0 ? f.Size : 8;
  const long long px = (static_cast<long long>(points) * Dpi + 36) / 72;
  font.setPixelSize(int(std::clamp<long long>(px, 1, kMaxFontPixels)));
  font.setBold(f.Style & fsBold);
  font.setItalic(f.Style & fsItalic);
  font.setUnderline(f.Style & fsUnderline);
  font.setStrikeOut(f.Style & fsStrikeOut);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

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
  if (!FBrush.Bitmap.isNull() && FBrush.Style != bsClear) {
    FPainter->setBrush(QBrush(FBrush.Bitmap));
    FPainter->setBrushOrigin(0, 0);
  } else {
    FPainter->setBrush(QBrush(ColorToQColor(FBrush.Color), QtBrushStyle(FBrush.Style)));
  }
  FAppliedBrush = FBrush;
}

// What a model font at a resolution needs for measuring and drawing, made once and shared
// by every canvas: objects switch fonts all the time, and making the QFont, its metrics
// and its key again at every switch costs more than drawing a short text.
struct TCanvas::TFontEntry {
  QFont Font;
  QFontMetrics Metrics;
  QHash<QString, int>* Widths = nullptr;
  // Advances of the characters below U+0100 (-1 until measured).
  std::array<int, 256> Advances;
  // How far a glyph's ink may reach left of its origin, with a pixel of hinting either way
  // (-1 until measured).
  int Overhang = -1;
  // The rows the ink of those characters covers, from the baseline (INT_MIN until
  // measured; an empty glyph has top INT_MAX and bottom INT_MIN).
  std::array<int, 256> InkTop, InkBottom;
  // Shaped lines of text by their characters: made at a line's second drawing.
  struct Shaped {
    QList<QGlyphRun> Runs;
    qreal Ascent = 0;
    bool Made = false;
  };
  QHash<QString, Shaped> Runs;
  TFontEntry(const QFont& f, QPaintDevice* Device)
    : Font(f)
    , Metrics(f, Device)
  {
    Advances.fill(-1);
    InkTop.fill(INT_MIN);
    InkBottom.fill(INT_MIN);
  }
};

void TCanvas::ApplyFont()
{
  if (FAppliedFont && FAppliedFont->Name == FFont.Name && FAppliedFont->Size == FFont.Size &&
      FAppliedFont->Style == FFont.Style) {
    FAppliedFont = FFont;
    return;
  }
  struct Key {
    QString Name;
    int Size, Style, Dpi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return qHashMulti(0, k.Name, k.Size, k.Style, k.Dpi); }
  };
  static std::unordered_map<Key, std::shared_ptr<TFontEntry>, KeyHash> entries;
  Key key{FFont.Name, FFont.Size, FFont.Style, FFontDpi};
  auto it = entries.find(key);
  if (it == entries.end()) {
    // A bound on the fonts remembered; canvases keep the entries they use alive.
    if (entries.size() >= 512)
      entries.clear();
    auto entry = std::make_shared<TFontEntry>(MakeQFont(FFont, FFontDpi), FMetricsDevice);
    // Node-based, so the pointer to one font's widths stays valid as fonts are added.
    static std::unordered_map<QString, QHash<QString, int>> widthsByFont;
    entry->Widths = &widthsByFont[entry->Font.key() + u'/' + QString::number(FFontDpi)];
    it = entries.emplace(std::move(key), std::move(entry)).first;
  }
  FFontEntry = it->second;
  FQFont = FFontEntry->Font;
  FMetrics = &FFontEntry->Metrics;
  FWidths = FFontEntry->Widths;
  FPainter->setFont(FQFont);
  FAppliedFont = FFont;
}

QFont TCanvas::CurrentQFont()
{
  ApplyFont();
  return FQFont;
}

QFontMetrics& TCanvas::Metrics()
{
  ApplyFont();
  return *FMetrics;
}

void TCanvas::SetOrigin(const QPoint& Origin)
{
  FBase = QTransform::fromTranslate(Origin.x(), Origin.y()) * FInitial;
  FPainter->setWorldTransform(FWorld * FBase);
}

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
  if (x2 < x1)
    std::swap(x1, x2);
  if (y2 < y1)
    std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1)
    return;
  ApplyPen();
  ApplyBrush();
  QRect r(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  if (FPen.Style == psInsideFrame && FPen.Width > 1) {
    const int h = FPen.Width / 2;
    r.adjust(h, h, -(FPen.Width - 1 - h), -(FPen.Width - 1 - h));
  }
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
  if (x2 <= x1 || y2 <= y1 || !BrushVisible())
    return;
  ApplyMode();
  ApplyBrush();
  FPainter->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), FPainter->brush());
}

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
  FPainter->drawRoundedRect(QRectF(x1, y1, double(x2) - x1 - 1, double(y2) - y1 - 1), rx / 2.0, ry / 2.0);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  if (!ShapeCorners(x1, y1, x2, y2))
    return;
  ApplyPen();
  ApplyBrush();
  FPainter->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  if (!PenVisible())
    return;
  ApplyPen();
  const double cx = (double(x1) + x2) / 2.0, cy = (double(y1) + y2) / 2.0;
  auto angle = [&](int x, int y) {
    double a = std::atan2(-(y - cy), x - cx) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
  };
  const double start = angle(x3, y3);
  double span = angle(x4, y4) - start;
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
  if (Points.size() < 2 || !PenVisible())
    return;
  ApplyPen();
  FPainter->drawPolyline(Points.data(), int(Points.size()));
}

void TCanvas::FillRectF(const QRectF& r)
{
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
  path.setFillRule(Qt::OddEvenFill);
  path.addEllipse(Outer);
  if (Inner.width() > 0 && Inner.height() > 0)
    path.addEllipse(Inner);
  FPainter->fillPath(path, FPainter->brush());
}

void TCanvas::LineTo(int x, int y)
{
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
  FPainter->setClipRect(target, Qt::IntersectClip);
  FPainter->setRenderHint(QPainter::Antialiasing, true);
  Renderer.render(FPainter, QRectF(target));
  FPainter->restore();
}

int TCanvas::TextWidth(const QString& Text)
{
  ApplyFont();
  return Advance(Text);
}

int TCanvas::TextHeight(const QString&) { return Metrics().ascent() + Metrics().descent(); }

int TCanvas::TextAscent() { return Metrics().ascent(); }

int TCanvas::AverageCharWidth() { return std::max(1, Metrics().averageCharWidth()); }

void TCanvas::SetTextJustification(int Extra, int Count)
{
  FJustifyExtra = Count > 0 ? Extra : 0;
  FJustifyCount = Count > 0 ? Count : 0;
}

void TCanvas::TextOut(int x, int y, const QString& Text)
{
  ApplyFont();
  ApplyMode();
  FPainter->setPen(ColorToQColor(FFont.Color));
  FAppliedPen.reset();
  const bool rotated = FFont.Orientation % 3600 != 0;
  if (rotated) {
    FPainter->save();
    FPainter->translate(x, y);
    // Negated as a real: the orientation may be INT_MIN.
    FPainter->rotate(FFont.Orientation / -10.0);
    x = 0;
    y = 0;
  }
  // The baseline, kept within the range for a text set at its very bottom.
  const int baseline = ClampToInt((long long)y + FMetrics->ascent());
  // Of a long text only what lies before the edge of the painted area can show.
  const int right = Text.size() > kLongText ? VisibleRight(x) : INT_MAX;
  if (FJustifyCount > 0 && FJustifyExtra != 0) {
    // Spread the extra pixels over the spaces, the remainder going to the first ones.
    const int each = FJustifyExtra / FJustifyCount;
    int remainder = FJustifyExtra - each * FJustifyCount;
    // In 64 bits: a line may run past the end of the range.
    long long pos = x;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= Text.size() && pos < right; ++i) {
      if (i == Text.size() || Text.at(i) == u' ') {
        QStringView run = QStringView(Text).mid(start, i - start);
        const int room = ClampToInt(right - pos);
        if (right != INT_MAX)
          run = run.left(VisibleLength(run, room, 0));
        if (!run.isEmpty())
          FPainter->drawText(QPoint(ClampToInt(pos), baseline), run.toString());
        pos += CappedWidth(run, 0, right == INT_MAX ? INT_MAX : room);
        if (i < Text.size()) {
          pos += (long long)FMetrics->horizontalAdvance(u' ') + each;
          if (remainder > 0) {
            ++pos;
            --remainder;
          } else if (remainder < 0) {
            --pos;
            ++remainder;
          }
        }
        start = i + 1;
      }
    }
  } else if (right != INT_MAX) {
    const QStringView shown = QStringView(Text).left(VisibleLength(Text, ClampToInt((long long)right - x), 0));
    FPainter->drawText(QPoint(x, baseline), shown.toString());
  } else {
    FPainter->drawText(QPoint(x, baseline), Text);
  }
  if (rotated)
    FPainter->restore();
  FJustifyExtra = FJustifyCount = 0;
}

int TCanvas::Advance(QStringView s)
{
  // Widths are remembered per font: repainting a design measures the same texts again
  // and again, and shaping them is the dearest part of drawing text.
  if (s.size() > 256)
    return Measure(s.toString());
  const QString key = s.toString();
  auto it = FWidths->constFind(key);
  if (it != FWidths->constEnd())
    return *it;
  if (FWidths->size() > 20000)
    FWidths->clear();
  const int w = Measure(key);
  FWidths->insert(key, w);
  return w;
}

namespace {
qsizetype gAllMeasured = 0;
}

qsizetype TCanvas::AllMeasuredChars() { return gAllMeasured; }

int TCanvas::Measure(const QString& s)
{
  FMeasured += s.size();
  gAllMeasured += s.size();
  return FMetrics->horizontalAdvance(s);
}

int TCanvas::LineWidth(QStringView s, unsigned Flags)
{
  if (!(Flags & DT::EXPANDTABS) || !s.contains(u'\t'))
    return Advance(s);
  const int tab = 8 * AverageCharWidth();
  long long x = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s.at(i) == u'\t') {
      x += Advance(s.mid(start, i - start));
      if (i < s.size())
        x = (x / tab + 1) * tab;
      start = i + 1;
    }
  }
  return ClampToInt(x);
}

int TCanvas::CappedWidth(QStringView s, unsigned Flags, int Cap, qsizetype* Reached)
{
  ApplyFont();
  if (s.size() <= kLongText) {
    if (Reached)
      *Reached = s.size();
    return LineWidth(s, Flags);
  }
  // Piece by piece from the start, each piece ending before a tab (whose stop depends on
  // the width so far) and never inside a surrogate pair.
  const bool tabs = Flags & DT::EXPANDTABS;
  const int tab = tabs ? 8 * AverageCharWidth() : 0;
  long long x = 0;
  qsizetype pos = 0;
  const qsizetype n = s.size();
  while (pos < n) {
    qsizetype end = EndOffPair(s, std::min(n, pos + kPiece));
    const qsizetype t = tabs ? s.mid(pos, end - pos).indexOf(u'\t') : -1;
    if (t >= 0)
      end = pos + t;
    x += Measure(s.mid(pos, end - pos).toString());
    pos = end;
    if (t >= 0) {
      x = (x / tab + 1) * tab;
      ++pos;
    }
    if (x > Cap)
      break;
  }
  if (Reached)
    *Reached = pos;
  return int(std::min<long long>(x, INT_MAX));
}

qsizetype TCanvas::TailStart(QStringView s, int Room)
{
  if (s.size() <= kLongText)
    return 0;
  long long x = 0;
  qsizetype pos = s.size();
  while (pos > 0 && x <= Room) {
    const qsizetype start = StartOffPair(s, std::max<qsizetype>(0, pos - kPiece), -1);
    // Tab stops within the end are counted from the start of the line: measured whole.
    if (s.mid(start, pos - start).contains(u'\t'))
      return 0;
    x += Measure(s.mid(start, pos - start).toString());
    pos = start;
  }
  // One piece more, so that the shaping of the first visible characters sees what
  // precedes them.
  return StartOffPair(s, std::max<qsizetype>(0, pos - kPiece), -1);
}

qsizetype TCanvas::VisibleLength(QStringView s, int Room, unsigned Flags)
{
  if (s.size() <= kLongText)
    return s.size();
  if (Room < 0)
    return 0;
  qsizetype reached = 0;
  CappedWidth(s, Flags, Room, &reached);
  return EndOffPair(s, std::min(s.size(), reached + kPiece));
}

int TCanvas::VisibleRight(int x)
{
  // What the painter can still paint: its clip, or else its device, in the coordinates
  // text is drawn in. Text drawn from x cannot show beyond the returned x.
  QRectF area;
  if (FPainter->hasClipping())
    area = FPainter->clipBoundingRect();
  else if (QPaintDevice* d = FPainter->device(); d && d->devType() != QInternal::Picture && d->width() > 0)
    area = FPainter->deviceTransform().inverted().mapRect(QRectF(0, 0, d->width(), d->height()));
  else
    return INT_MAX;
  if (area.isEmpty())
    return x;
  return int(std::clamp<double>(std::ceil(area.right()) + 1, INT_MIN, INT_MAX));
}

qsizetype TCanvas::ShownLength(QStringView s, int Room)
{
  // Only text whose characters map one to one onto glyphs set left to right, each with an
  // advance of its own, is cut: Latin letters, digits and punctuation below U+0100 (none
  // of them right-to-left, so a painter that takes its direction from the text sets them
  // left to right), on a painter that is not right-to-left. A glyph whose origin lies
  // beyond Room by more than the font's largest overhang to the left cannot show, nor can
  // any after it; a few characters more are kept so that shaping sees the same neighbours
  // as for the whole text.
  // Vector output (PDF, printers, recordings) keeps the whole text, as it always has.
  constexpr qsizetype kContext = 4;
  if (s.size() <= kContext || FPainter->layoutDirection() == Qt::RightToLeft || !FPainter->paintEngine() ||
      FPainter->paintEngine()->type() != QPaintEngine::Raster)
    return s.size();
  TFontEntry& e = *FFontEntry;
  if (e.Overhang < 0)
    e.Overhang = std::max(0, -e.Metrics.minLeftBearing()) + 2;
  const long long limit = (long long)Room + e.Overhang;
  long long x = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s.at(i).unicode();
    if (!IsSimpleChar(c))
      return s.size();
    if (x > limit)
      return std::min(s.size(), i + kContext);
    int& a = e.Advances[c];
    if (a < 0)
      a = FMetrics->horizontalAdvance(QChar(c));
    if (a <= 0)
      return s.size();
    x += a;
  }
  return s.size();
}

bool TCanvas::InkMisses(QStringView s, int Baseline, int ClipTop, int ClipBottom)
{
  if (ClipTop == INT_MIN || (FFont.Style & (fsUnderline | fsStrikeOut)) || !FPainter->paintEngine() ||
      FPainter->paintEngine()->type() != QPaintEngine::Raster)
    return false;
  // Whole pixels one to one with the device, so a glyph's rows are those it reports.
  const QTransform t = FPainter->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dy() != std::floor(t.dy()))
    return false;
  TFontEntry& e = *FFontEntry;
  int top = INT_MAX, bottom = INT_MIN;
  for (const QChar ch : s) {
    const char16_t c = ch.unicode();
    if (!IsSimpleChar(c))
      return false;
    if (e.InkTop[c] == INT_MIN) {
      const QRect r = FMetrics->boundingRect(ch);
      e.InkTop[c] = r.isEmpty() ? INT_MAX : r.top();
      e.InkBottom[c] = r.isEmpty() ? INT_MIN : r.bottom();
    }
    top = std::min(top, e.InkTop[c]);
    bottom = std::max(bottom, e.InkBottom[c]);
  }
  if (top > bottom)
    return true;
  // A pixel either way for the rounding of the glyphs' bitmaps.
  return (long long)Baseline + bottom + 1 < ClipTop || (long long)Baseline + top - 1 >= ClipBottom;
}

void TCanvas::DrawShapedLine(const QPoint& Baseline, QStringView s)
{
  // Glyph runs are kept only for texts of the simple characters on pixel output without
  // lines through or under the text; everything else goes to the painter as text.
  bool simple = s.size() <= 256 && (FFont.Style & (fsUnderline | fsStrikeOut)) == 0 &&
                FPainter->layoutDirection() != Qt::RightToLeft && FPainter->paintEngine() &&
                FPainter->paintEngine()->type() == QPaintEngine::Raster;
  for (qsizetype i = 0; simple && i < s.size(); ++i)
    simple = IsSimpleChar(s.at(i).unicode());
  if (!simple) {
    FPainter->drawText(Baseline, s.toString());
    return;
  }
  // A text seen once is drawn as text; from its second drawing on its glyph runs, shaped
  // once, are drawn instead (the same glyphs at the same places).
  TFontEntry& e = *FFontEntry;
  const QString key = s.toString();
  auto it = e.Runs.find(key);
  if (it == e.Runs.end()) {
    if (e.Runs.size() >= 8192)
      e.Runs.clear();
    e.Runs.insert(key, TFontEntry::Shaped());
    FPainter->drawText(Baseline, key);
    return;
  }
  if (!it->Made) {
    QTextLayout layout(key, e.Font, FPainter->device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    it->Runs = layout.glyphRuns();
    it->Ascent = line.ascent();
    it->Made = true;
  }
  const QPointF origin(Baseline.x(), Baseline.y() - it->Ascent);
  for (const QGlyphRun& run : std::as_const(it->Runs))
    FPainter->drawGlyphRun(origin, run);
}

void TCanvas::DrawLineText(int x, int y, QStringView s, unsigned Flags, int VisibleWidth, int ClipTop, int ClipBottom)
{
  // The baseline, kept within the range for a line set at its very bottom.
  const int baseline = ClampToInt((long long)y + FMetrics->ascent());
  // Of a very long line starting at the left edge only the characters up to the right
  // edge can show.
  if (VisibleWidth >= 0)
    s = s.left(s.size() > kLongText ? VisibleLength(s, VisibleWidth, Flags) : ShownLength(s, VisibleWidth));
  // A line in a box lower than a line may show nothing at all.
  if (s.size() <= kLongText && InkMisses(s, baseline, ClipTop, ClipBottom))
    return;
  if (!(Flags & DT::EXPANDTABS) || !s.contains(u'\t')) {
    DrawShapedLine(QPoint(x, baseline), s);
    return;
  }
  const int tab = 8 * AverageCharWidth();
  long long pos = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s.at(i) == u'\t') {
      const QString run = s.mid(start, i - start).toString();
      if (!run.isEmpty())
        FPainter->drawText(QPoint(ClampToInt(x + pos), baseline), run);
      pos += Measure(run);
      if (i < s.size())
        pos = (pos / tab + 1) * tab;
      start = i + 1;
    }
  }
}

namespace {

// The end of the line that starts at Pos: the next CR or LF, or the end of the text.
qsizetype LineEnd(QStringView Text, qsizetype Pos, const TLongTextIndex* Index)
{
  if (Index)
    return Index->Next(Pos, TLongTextIndex::ckCR | TLongTextIndex::ckLF);
  return FirstOf(Text, Pos, Text.size(), u"\r\n");
}

} // namespace

std::vector<TCanvas::Line> TCanvas::LayoutLines(const QString& Text, int Width, unsigned Flags, size_t MaxLines)
{
  std::vector<Line> lines;
  const bool wrap = Flags & DT::WORDBREAK;
  const bool single = Flags & DT::SINGLELINE;
  // A single line with line breaks draws them as spaces, from a copy of its own.
  QString joined;
  if (single && (Text.contains(u'\r') || Text.contains(u'\n'))) {
    joined = Text;
    joined.replace(u'\r', u' ').replace(u'\n', u' ');
  }
  const QStringView all = joined.isNull() ? QStringView(Text) : QStringView(joined);
  const TLongTextIndex* index = joined.isNull() && !single ? TLongTextIndex::For(Text) : nullptr;
  // A line's width is measured only when something needs it: the ellipsis here, the
  // alignment and the measured extent later (an unknown width is -1). A long line is
  // measured only as far as the width it has to fit, and is then Wide.
  auto addLine = [&](qsizetype Start, qsizetype Length, int KnownWidth = -1, bool Wide = false) {
    Line l;
    l.Start = Start;
    l.Length = Length;
    l.Width = KnownWidth;
    l.Wide = Wide;
    const QStringView s = all.mid(Start, Length);
    if (!joined.isNull()) {
      l.Owned = s.toString();
      l.HasOwned = true;
    }
    if ((Flags & DT::END_ELLIPSIS) && l.Width < 0 && !l.Wide) {
      l.Width = CappedWidth(s, Flags, Width);
      l.Wide = s.size() > kLongText && l.Width > Width;
    }
    if ((Flags & DT::END_ELLIPSIS) && (l.Wide || l.Width > Width)) {
      // Cut the line so that it ends with "..." inside the width: the longest prefix
      // that fits, found by halving (widths grow with the prefix) among the characters
      // that can come into question.
      const QString dots = QStringLiteral("...");
      const int dotsWidth = FMetrics->horizontalAdvance(dots);
      qsizetype lo = 0, hi = VisibleLength(s, Width, Flags) - 1;
      while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if ((long long)LineWidth(s.left(mid), Flags) + dotsWidth <= Width)
          lo = mid;
        else
          hi = mid - 1;
      }
      l.Owned = s.left(lo).toString() + dots;
      l.HasOwned = true;
      l.Width = LineWidth(l.Owned, Flags);
      l.Wide = false;
    }
    lines.push_back(std::move(l));
  };

  qsizetype pos = 0;
  const qsizetype n = all.size();
  while (lines.size() < MaxLines) {
    // One paragraph: up to the next line break (or the whole text on a single line).
    const qsizetype end = single ? n : LineEnd(all, pos, index);
    const QStringView para = all.mid(pos, end - pos);
    // A long paragraph is wrapped word by word straight away rather than measured whole.
    const bool longPara = para.size() > kLongText;
    const int paraWidth = wrap && !single && !longPara ? LineWidth(para, Flags) : -1;
    if (!wrap || single || (!longPara && paraWidth <= Width)) {
      addLine(pos, para.size(), paraWidth);
    } else {
      // Greedy breaking at spaces; the spaces at a break are dropped, and a word wider
      // than the line stands on a line of its own.
      const qsizetype m = para.size();
      auto wordEnd = [&](qsizetype k) {
        while (k < m && para.at(k) == u' ')
          ++k;
        if (index)
          return std::min(m, index->Next(pos + k, TLongTextIndex::ckSpace) - pos);
        const qsizetype space = para.indexOf(u' ', k);
        return space < 0 ? m : space;
      };
      // Widths are summed word by word, so long paragraphs are laid out in linear time.
      // (A paragraph of millions of characters is looked at line by line.)
      const bool tabsOn = Flags & DT::EXPANDTABS;
      const bool tabbedPara = tabsOn && !index && para.contains(u'\t');
      // The next tab at or after the last place asked about (asked in increasing order).
      qsizetype tabAt = -1;
      auto hasTab = [&](qsizetype a, qsizetype e) {
        if (!index || !tabsOn)
          return false;
        if (tabAt < pos + a)
          tabAt = index->Next(pos + a, TLongTextIndex::ckTab);
        return tabAt < pos + e;
      };
      qsizetype i = 0;
      while (i < m && lines.size() < MaxLines) {
        const qsizetype lineStart = i;
        qsizetype j = wordEnd(i);
        int lineWidth = CappedWidth(para.mid(lineStart, j - lineStart), Flags, Width);
        bool wide = j - lineStart > kLongText && lineWidth > Width;
        bool tabbed = tabbedPara || hasTab(lineStart, j);
        while (j < m && !wide) {
          const qsizetype k = wordEnd(j);
          tabbed = tabbed || hasTab(j, k);
          // Tab stops depend on the position in the line, so lines with tabs are
          // measured whole.
          const long long next = tabbed ? CappedWidth(para.mid(lineStart, k - lineStart), Flags, Width)
                                        : (long long)lineWidth + CappedWidth(para.mid(j, k - j), Flags, Width);
          if (next > Width)
            break;
          lineWidth = int(next);
          j = k;
        }
        addLine(pos + lineStart, j - lineStart, wide ? -1 : lineWidth, wide);
        i = j;
        while (i < m && para.at(i) == u' ')
          ++i;
      }
    }
    if (end >= n)
      break;
    // Step over CR, LF or CR LF.
    qsizetype next = end;
    if (all.at(next) == u'\r' && next + 1 < n && all.at(next + 1) == u'\n')
      next += 2;
    else
      next += 1;
    pos = next;
  }
  return lines;
}

int TCanvas::DrawText(const QString& Text, TRect& R, unsigned Flags) { return DrawText(Text, R, Flags, nullptr); }

int TCanvas::DrawText(const QString& Text, TRect& R, unsigned Flags, TTextLayoutCache* Cache)
{
  ApplyFont();
  if (Text.isEmpty()) {
    if (Flags & DT::CALCRECT) {
      R.Bottom = R.Top;
      R.Right = R.Left;
    }
    return 0;
  }
  const int width = R.Width();
  const int lineHeight = FMetrics->ascent() + FMetrics->descent();
  // Drawing clipped to R needs only the lines that can show; measuring needs them all.
  size_t maxLines = SIZE_MAX;
  if (!(Flags & (DT::CALCRECT | DT::NOCLIP | DT::SINGLELINE)) && lineHeight > 0)
    maxLines = size_t(std::max(0, R.Height())) / size_t(lineHeight) + 2;
  if (Flags & DT::CALCRECT)
    Cache = nullptr;
  // The cached lines serve when nothing the layout depends on has changed; the same
  // shared text is known equal without comparing its characters.
  const bool cached =
      Cache && Cache->Width == width && Cache->Height == R.Height() && Cache->Flags == Flags &&
      Cache->FontSize == FFont.Size && Cache->FontStyle == FFont.Style && Cache->Dpi == FFontDpi &&
      Cache->FontName == FFont.Name &&
      ((Cache->Text.constData() == Text.constData() && Cache->Text.size() == Text.size()) || Cache->Text == Text);
  std::vector<Line> own;
  std::vector<Line>& lines = Cache ? Cache->Lines : own;
  if (!cached)
    lines = LayoutLines(Text, width, Flags, maxLines);
  auto lineText = [&](const Line& l) {
    return l.HasOwned ? QStringView(l.Owned) : QStringView(Text).mid(l.Start, l.Length);
  };
  // The exact width of a line (the extent asked for, or centring): a long line measured
  // whole.
  auto fullWidth = [&](Line& l) {
    if (l.Width < 0 || l.Wide) {
      l.Width = LineWidth(lineText(l), Flags);
      l.Wide = false;
    }
  };
  const bool calc = Flags & DT::CALCRECT;
  // A very long centred line wider than R shows only a slice around its middle: it is
  // measured only as far as R's width, and placed in the drawing loop.
  const bool centreSlices = !calc && (Flags & DT::CENTER) && !(Flags & DT::NOCLIP);
  if (!cached && ((calc && !(Flags & DT::HEIGHTONLY)) || (!calc && (Flags & DT::CENTER))))
    for (Line& l : lines) {
      if (centreSlices && lineText(l).size() > kExactLayout) {
        if (l.Width < 0 && !l.Wide) {
          l.Width = CappedWidth(lineText(l), Flags, width);
          l.Wide = l.Width > width;
        }
        if (l.Wide)
          continue;
      }
      fullWidth(l);
    }
  // Positions are worked out in 64 bits: rectangles and texts may be absurdly large.
  const int height = ClampToInt((long long)lines.size() * lineHeight);
  if (calc) {
    int widest = 0;
    for (const Line& l : lines)
      widest = std::max(widest, l.Width);
    R.Bottom = ClampToInt((long long)R.Top + height);
    if (Flags & DT::WORDBREAK)
      R.Right = std::max(R.Right, ClampToInt((long long)R.Left + widest));
    else
      R.Right = ClampToInt((long long)R.Left + widest);
    return height;
  }
  ApplyMode();
  // Clipping costs a save and restore of the painter; text that lies wholly inside R
  // needs none.
  bool clip = cached ? Cache->Clip : !(Flags & DT::NOCLIP);
  if (!cached && clip && height <= R.Height() && !(Flags & (DT::CENTER | DT::RIGHT))) {
    bool inside = true;
    for (Line& l : lines) {
      if (l.Width < 0 && !l.Wide) {
        l.Width = CappedWidth(lineText(l), Flags, width);
        l.Wide = l.Length > kLongText && l.Width > width;
      }
      if (l.Wide || l.Width > width) {
        inside = false;
        break;
      }
    }
    if (inside)
      clip = false;
  }
  if (Cache && !cached) {
    Cache->Text = Text;
    Cache->FontName = FFont.Name;
    Cache->FontSize = FFont.Size;
    Cache->FontStyle = FFont.Style;
    Cache->Dpi = FFontDpi;
    Cache->Width = width;
    Cache->Height = R.Height();
    Cache->Flags = Flags;
    Cache->Clip = clip;
  }
  if (clip) {
    FPainter->save();
    FPainter->setClipRect(R.ToNormalizedQRect(), Qt::IntersectClip);
  }
  FPainter->setPen(ColorToQColor(FFont.Color));
  FAppliedPen.reset();
  int y = R.Top;
  if (Flags & DT::SINGLELINE) {
    if (Flags & DT::BOTTOM)
      y = ClampToInt((long long)R.Bottom - height);
    else if (Flags & DT::VCENTER)
      y = ClampToInt(R.Top + ((long long)R.Height() - height) / 2);
  }
  for (Line& l : lines) {
    QStringView s = lineText(l);
    int x = R.Left;
    if ((Flags & DT::CENTER) && l.Wide) {
      s = s.mid(CentredStart(s, width, R.Left, x));
    } else if (Flags & DT::CENTER) {
      x = ClampToInt(R.Left + ((long long)width - l.Width) / 2);
    } else if (Flags & DT::RIGHT) {
      // Of a long line that ends at the right edge only its end can show.
      const qsizetype tail = clip ? TailStart(s, width) : 0;
      s = s.mid(tail);
      if (tail > 0 || l.Width < 0 || l.Wide)
        l.Width = LineWidth(s, Flags);
      x = ClampToInt((long long)R.Right - l.Width);
    }
    if (!s.isEmpty())
      DrawLineText(x, y, s, Flags, clip && (!(Flags & DT::CENTER) || l.Wide) ? ClampToInt((long long)R.Right - x) : -1,
                   clip ? std::min(R.Top, R.Bottom) : INT_MIN, clip ? std::max(R.Top, R.Bottom) : INT_MAX);
    if ((long long)y + lineHeight > INT_MAX)
      break;
    y += lineHeight;
    if (clip && y > R.Bottom && y - lineHeight > R.Bottom)
      break;
  }
  if (clip) {
    FPainter->restore();
    // restore() brings back the painter's own pen, brush and font; ours are re-applied.
    FAppliedPen.reset();
    FAppliedBrush.reset();
    FAppliedMode.reset();
    FPainter->setFont(FQFont);
  }
  return height;
}

qsizetype TCanvas::CentredStart(QStringView s, int Width, int Left, int& X)
{
  // The average advance of samples spread evenly over the line stands for the whole
  // line's: measuring it all would cost what the whole line costs.
  constexpr int kSamples = 16;
  constexpr qsizetype kSample = 1024;
  const qsizetype n = s.size();
  long long sampled = 0;
  qsizetype chars = 0;
  for (int k = 0; k < kSamples; ++k) {
    const qsizetype a = StartOffPair(s, std::max<qsizetype>(0, (n - kSample) / (kSamples - 1) * k), +1);
    const qsizetype e = EndOffPair(s, std::min(n, a + kSample));
    if (e <= a)
      continue;
    sampled += Measure(s.mid(a, e - a).toString());
    chars += e - a;
  }
  const double advance = chars > 0 ? double(sampled) / double(chars) : 0.0;
  if (advance <= 0) {
    X = Left;
    return 0;
  }
  // Where the line would start, and its first character at R's left edge.
  const double start = Left + (Width - advance * double(n)) / 2;
  const qsizetype first =
      StartOffPair(s, std::clamp<qsizetype>(qsizetype((Left - start) / advance) - kPiece, 0, n), -1);
  X = int(std::clamp<double>(std::floor(start + double(first) * advance + 0.5), INT_MIN, INT_MAX));
  return first;
}

void TCanvas::AlignVertically(const QString& Text, TRect& R, unsigned Flags, bool Bottom, QString& Part)
{
  ApplyFont();
  Part = QString();
  // In 64 bits: a text taller than the range, or a rectangle turned inside out by
  // absurd margins, puts the top beyond the ends of the range, where it stops.
  auto place = [&](int Height) {
    if (Bottom)
      R.Top = ClampToInt((long long)R.Bottom - Height);
    else
      R.Top = ClampToInt(R.Top + ((long long)R.Bottom - R.Top - Height) / 2);
  };
  const unsigned calcFlags = Flags | DT::CALCRECT | DT::HEIGHTONLY;
  const int lineHeight = FMetrics->ascent() + FMetrics->descent();
  if (Text.size() <= kExactLayout || lineHeight <= 0) {
    TRect M{R.Left, 0, R.Right, 0};
    DrawText(Text, M, calcFlags);
    place(M.Bottom);
    return;
  }
  // The lines R can show, and one more: if the text ends within them, they are all.
  const size_t boxLines = size_t(std::max(0, R.Height())) / size_t(lineHeight) + 2;
  const std::vector<Line> lines = LayoutLines(Text, R.Width(), calcFlags, boxLines + 1);
  const qsizetype n = Text.size();
  const qsizetype laidOut = lines.empty() ? n : lines.back().Start + lines.back().Length;
  if (lines.size() <= boxLines || laidOut >= n) {
    place(ClampToInt((long long)lines.size() * lineHeight));
    return;
  }
  // Too many lines to lay out in time: a part of the text about twice as long as what
  // filled R is laid out instead, at the end of the text or around its middle, beginning
  // at the start of a line (or with word wrap, of a word) where there is one near.
  const qsizetype span = std::clamp<qsizetype>(laidOut, 1, 4 * kExactLayout);
  qsizetype from = std::max<qsizetype>(0, Bottom ? n - 2 * span : n / 2 - span);
  const bool wrap = (Flags & DT::WORDBREAK) && !(Flags & DT::SINGLELINE);
  const qsizetype lookTo = std::min(n, from + span);
  qsizetype at = lookTo;
  if (const TLongTextIndex* index = TLongTextIndex::For(Text))
    at = std::min(
        lookTo, index->Next(from, TLongTextIndex::ckCR | TLongTextIndex::ckLF | (wrap ? TLongTextIndex::ckSpace : 0u)));
  else
    at = FirstOf(Text, from, lookTo, wrap ? QStringView(u"\r\n ") : QStringView(u"\r\n"));
  if (at < lookTo) {
    from = at + 1;
    if (Text.at(at) == u'\r' && from < n && Text.at(from) == u'\n')
      ++from;
  }
  from = StartOffPair(Text, from, +1);
  const qsizetype to = EndOffPair(Text, std::min(n, from + 2 * span));
  Part = Text.mid(from, to - from);
  TRect M{R.Left, 0, R.Right, 0};
  DrawText(Part, M, calcFlags);
  place(M.Bottom);
}

qsizetype TCanvas::CentredSlice(QStringView s, int Reach, int& Offset, qsizetype& Count)
{
  ApplyFont();
  const qsizetype first = CentredStart(s, ClampToInt(2LL * Reach), -Reach, Offset);
  Count = VisibleLength(s.mid(first), ClampToInt((long long)Reach - Offset), 0);
  return first;
}
