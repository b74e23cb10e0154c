// The canvas's fonts, the measuring of text and its output on a single line: the steps
// that the multi-line layout (TextLayout.cpp) and every caller of TextOut build on.
#include "platform/Canvas.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

// The largest font pixel size the canvas asks for; larger requests are capped so that a
// stored size of 10,000 points cannot exhaust memory in the glyph cache.
constexpr int kMaxFontPixels = 2000;

// Characters below U+0100 that map one to one onto glyphs set left to right, each with an
// advance of its own: printable Latin letters, digits and punctuation, but no controls,
// tabs or soft hyphens.
bool IsSimpleChar(char16_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xAD && c < 0x100; }

} // namespace

qsizetype TCanvas::EndOffPair(QStringView s, qsizetype End)
{
  return End > 0 && End < s.size() && s.at(End - 1).isHighSurrogate() ? End - 1 : End;
}

qsizetype TCanvas::StartOffPair(QStringView s, qsizetype Start, int Step)
{
  return Start > 0 && Start < s.size() && s.at(Start).isLowSurrogate() ? Start + Step : Start;
}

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
