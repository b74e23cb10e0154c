// The canvas's multi-line text: lines laid out from a text (line breaks, word wrap,
// ellipsis), measured for the extent and the alignment, and placed in a rectangle; and the
// vertical placement of a text that sits at the bottom or in the middle of one.
#include "platform/Canvas.h"

#include "platform/LongTextIndex.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The end of the line that starts at Pos: the next CR or LF, or the end of the text.
qsizetype LineEnd(QStringView Text, qsizetype Pos, const TLongTextIndex* Index)
{
  if (Index)
    return Index->Next(Pos, TLongTextIndex::ckCR | TLongTextIndex::ckLF);
  return FirstOf(Text, Pos, Text.size(), u"\r\n");
}

// How many lines drawing in R can need: clipped output only those that can show (and
// two more for the partly shown ones); measuring, single lines and unclipped output all.
size_t ShownLines(const TRect& R, unsigned Flags, int LineHeight)
{
  if (!(Flags & (DT::CALCRECT | DT::NOCLIP | DT::SINGLELINE)) && LineHeight > 0)
    return size_t(std::max(0, R.Height())) / size_t(LineHeight) + 2;
  return SIZE_MAX;
}

// The top of the first line: a single line may sit at R's bottom or in its middle; every
// other text starts at R's top.
int FirstLineTop(const TRect& R, unsigned Flags, int Height)
{
  if (Flags & DT::SINGLELINE) {
    if (Flags & DT::BOTTOM)
      return ClampToInt((long long)R.Bottom - Height);
    if (Flags & DT::VCENTER)
      return ClampToInt(R.Top + ((long long)R.Height() - Height) / 2);
  }
  return R.Top;
}

} // namespace

// --- Laying out lines --------------------------------------------------------------------

// One text being laid out: the characters the lines are cut from (a single line's copy
// with its line breaks made spaces, or the text itself), what the lines must fit, and the
// lines so far.
struct TCanvas::TLineLayout {
  QString Joined;
  QStringView All;
  const TLongTextIndex* Index = nullptr;
  int Width = 0;
  unsigned Flags = 0;
  size_t MaxLines = 0;
  std::vector<Line> Lines;
};

std::vector<TCanvas::Line> TCanvas::LayoutLines(const QString& Text, int Width, unsigned Flags, size_t MaxLines)
{
  TLineLayout L;
  L.Width = Width;
  L.Flags = Flags;
  L.MaxLines = MaxLines;
  const bool wrap = Flags & DT::WORDBREAK;
  const bool single = Flags & DT::SINGLELINE;
  // A single line with line breaks draws them as spaces, from a copy of its own.
  if (single && (Text.contains(u'\r') || Text.contains(u'\n'))) {
    L.Joined = Text;
    L.Joined.replace(u'\r', u' ').replace(u'\n', u' ');
  }
  L.All = L.Joined.isNull() ? QStringView(Text) : QStringView(L.Joined);
  L.Index = L.Joined.isNull() && !single ? TLongTextIndex::For(Text) : nullptr;

  qsizetype pos = 0;
  const qsizetype n = L.All.size();
  while (L.Lines.size() < MaxLines) {
    // One paragraph: up to the next line break (or the whole text on a single line).
    const qsizetype end = single ? n : LineEnd(L.All, pos, L.Index);
    const QStringView para = L.All.mid(pos, end - pos);
    // A long paragraph is wrapped word by word straight away rather than measured whole.
    const bool longPara = para.size() > kLongText;
    const int paraWidth = wrap && !single && !longPara ? LineWidth(para, Flags) : -1;
    if (!wrap || single || (!longPara && paraWidth <= Width))
      AddLine(L, pos, para.size(), paraWidth);
    else
      WrapParagraph(L, pos, para);
    if (end >= n)
      break;
    // Step over CR, LF or CR LF.
    qsizetype next = end;
    if (L.All.at(next) == u'\r' && next + 1 < n && L.All.at(next + 1) == u'\n')
      next += 2;
    else
      next += 1;
    pos = next;
  }
  return std::move(L.Lines);
}

void TCanvas::WrapParagraph(TLineLayout& L, qsizetype Pos, QStringView Para)
{
  // Greedy breaking at spaces; the spaces at a break are dropped, and a word wider than
  // the line stands on a line of its own.
  const TLongTextIndex* index = L.Index;
  const int width = L.Width;
  const unsigned flags = L.Flags;
  const qsizetype m = Para.size();
  auto wordEnd = [&](qsizetype k) {
    while (k < m && Para.at(k) == u' ')
      ++k;
    if (index)
      return std::min(m, index->Next(Pos + k, TLongTextIndex::ckSpace) - Pos);
    const qsizetype space = Para.indexOf(u' ', k);
    return space < 0 ? m : space;
  };
  // Widths are summed word by word, so long paragraphs are laid out in linear time.
  // (A paragraph of millions of characters is looked at line by line.)
  const bool tabsOn = flags & DT::EXPANDTABS;
  const bool tabbedPara = tabsOn && !index && Para.contains(u'\t');
  // The next tab at or after the last place asked about (asked in increasing order).
  qsizetype tabAt = -1;
  auto hasTab = [&](qsizetype a, qsizetype e) {
    if (!index || !tabsOn)
      return false;
    if (tabAt < Pos + a)
      tabAt = index->Next(Pos + a, TLongTextIndex::ckTab);
    return tabAt < Pos + e;
  };
  qsizetype i = 0;
  while (i < m && L.Lines.size() < L.MaxLines) {
    const qsizetype lineStart = i;
    qsizetype j = wordEnd(i);
    int lineWidth = CappedWidth(Para.mid(lineStart, j - lineStart), flags, width);
    bool wide = j - lineStart > kLongText && lineWidth > width;
    bool tabbed = tabbedPara || hasTab(lineStart, j);
    while (j < m && !wide) {
      const qsizetype k = wordEnd(j);
      tabbed = tabbed || hasTab(j, k);
      // Tab stops depend on the position in the line, so lines with tabs are measured
      // whole.
      const long long next = tabbed ? CappedWidth(Para.mid(lineStart, k - lineStart), flags, width)
                                    : (long long)lineWidth + CappedWidth(Para.mid(j, k - j), flags, width);
      if (next > width)
        break;
      lineWidth = int(next);
      j = k;
    }
    AddLine(L, Pos + lineStart, j - lineStart, wide ? -1 : lineWidth, wide);
    i = j;
    while (i < m && Para.at(i) == u' ')
      ++i;
  }
}

void TCanvas::AddLine(TLineLayout& L, qsizetype Start, qsizetype Length, int KnownWidth, bool Wide)
{
  Line l;
  l.Start = Start;
  l.Length = Length;
  l.Width = KnownWidth;
  l.Wide = Wide;
  const QStringView s = L.All.mid(Start, Length);
  if (!L.Joined.isNull()) {
    l.Owned = s.toString();
    l.HasOwned = true;
  }
  if (L.Flags & DT::END_ELLIPSIS)
    EndWithEllipsis(l, s, L.Width, L.Flags);
  L.Lines.push_back(std::move(l));
}

void TCanvas::EndWithEllipsis(Line& l, QStringView s, int Width, unsigned Flags)
{
  if (l.Width < 0 && !l.Wide) {
    l.Width = CappedWidth(s, Flags, Width);
    l.Wide = s.size() > kLongText && l.Width > Width;
  }
  if (!l.Wide && l.Width <= Width)
    return;
  // Cut the line so that it ends with "..." inside the width: the longest prefix that
  // fits, found by halving (widths grow with the prefix) among the characters that can
  // come into question.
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

// --- Drawing and measuring lines ----------------------------------------------------------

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
  const bool calc = Flags & DT::CALCRECT;
  if (calc)
    Cache = nullptr;
  const bool cached = Cache && LayoutCached(*Cache, Text, R, Flags);
  std::vector<Line> own;
  std::vector<Line>& lines = Cache ? Cache->Lines : own;
  if (!cached) {
    lines = LayoutLines(Text, width, Flags, ShownLines(R, Flags, lineHeight));
    MeasureLines(lines, Text, width, Flags);
  }
  // Positions are worked out in 64 bits: rectangles and texts may be absurdly large.
  const int height = ClampToInt((long long)lines.size() * lineHeight);
  if (calc) {
    SetExtent(lines, R, Flags, height);
    return height;
  }
  ApplyMode();
  const bool clip = cached ? Cache->Clip : NeedsClip(lines, Text, R, Flags, height);
  if (Cache && !cached)
    RememberLayout(*Cache, Text, R, Flags, clip);
  PlaceLines(lines, Text, R, Flags, height, clip);
  return height;
}

bool TCanvas::LayoutCached(const TTextLayoutCache& Cache, const QString& Text, const TRect& R, unsigned Flags) const
{
  // The same shared text is known equal without comparing its characters.
  return Cache.Width == R.Width() && Cache.Height == R.Height() && Cache.Flags == Flags &&
         Cache.FontSize == FFont.Size && Cache.FontStyle == FFont.Style && Cache.Dpi == FFontDpi &&
         Cache.FontName == FFont.Name &&
         ((Cache.Text.constData() == Text.constData() && Cache.Text.size() == Text.size()) || Cache.Text == Text);
}

void TCanvas::RememberLayout(TTextLayoutCache& Cache, const QString& Text, const TRect& R, unsigned Flags, bool Clip)
{
  Cache.Text = Text;
  Cache.FontName = FFont.Name;
  Cache.FontSize = FFont.Size;
  Cache.FontStyle = FFont.Style;
  Cache.Dpi = FFontDpi;
  Cache.Width = R.Width();
  Cache.Height = R.Height();
  Cache.Flags = Flags;
  Cache.Clip = Clip;
}

void TCanvas::MeasureLines(std::vector<Line>& Lines, const QString& Text, int Width, unsigned Flags)
{
  const bool calc = Flags & DT::CALCRECT;
  if (!((calc && !(Flags & DT::HEIGHTONLY)) || (!calc && (Flags & DT::CENTER))))
    return;
  // A very long centred line wider than R shows only a slice around its middle: it is
  // measured only as far as R's width, and placed when it is drawn.
  const bool centreSlices = !calc && (Flags & DT::CENTER) && !(Flags & DT::NOCLIP);
  for (Line& l : Lines) {
    const QStringView s = l.TextIn(Text);
    if (centreSlices && s.size() > kExactLayout) {
      if (l.Width < 0 && !l.Wide) {
        l.Width = CappedWidth(s, Flags, Width);
        l.Wide = l.Width > Width;
      }
      if (l.Wide)
        continue;
    }
    // The exact width: a long line measured whole.
    if (l.Width < 0 || l.Wide) {
      l.Width = LineWidth(s, Flags);
      l.Wide = false;
    }
  }
}

void TCanvas::SetExtent(const std::vector<Line>& Lines, TRect& R, unsigned Flags, int Height)
{
  int widest = 0;
  for (const Line& l : Lines)
    widest = std::max(widest, l.Width);
  R.Bottom = ClampToInt((long long)R.Top + Height);
  if (Flags & DT::WORDBREAK)
    R.Right = std::max(R.Right, ClampToInt((long long)R.Left + widest));
  else
    R.Right = ClampToInt((long long)R.Left + widest);
}

bool TCanvas::NeedsClip(std::vector<Line>& Lines, const QString& Text, const TRect& R, unsigned Flags, int Height)
{
  if (Flags & DT::NOCLIP)
    return false;
  // Clipping costs a save and restore of the painter; text that lies wholly inside R
  // needs none.
  if (Height > R.Height() || (Flags & (DT::CENTER | DT::RIGHT)))
    return true;
  const int width = R.Width();
  for (Line& l : Lines) {
    if (l.Width < 0 && !l.Wide) {
      l.Width = CappedWidth(l.TextIn(Text), Flags, width);
      l.Wide = l.Length > kLongText && l.Width > width;
    }
    if (l.Wide || l.Width > width)
      return true;
  }
  return false;
}

void TCanvas::PlaceLines(std::vector<Line>& Lines, const QString& Text, const TRect& R, unsigned Flags, int Height,
                         bool Clip)
{
  if (Clip) {
    FPainter->save();
    FPainter->setClipRect(R.ToNormalizedQRect(), Qt::IntersectClip);
  }
  FPainter->setPen(ColorToQColor(FFont.Color));
  FAppliedPen.reset();
  const int lineHeight = FMetrics->ascent() + FMetrics->descent();
  int y = FirstLineTop(R, Flags, Height);
  for (Line& l : Lines) {
    QStringView s = l.TextIn(Text);
    const int x = LineLeft(l, s, R, Flags, Clip);
    if (!s.isEmpty())
      DrawLineText(x, y, s, Flags, Clip && (!(Flags & DT::CENTER) || l.Wide) ? ClampToInt((long long)R.Right - x) : -1,
                   Clip ? std::min(R.Top, R.Bottom) : INT_MIN, Clip ? std::max(R.Top, R.Bottom) : INT_MAX);
    if ((long long)y + lineHeight > INT_MAX)
      break;
    y += lineHeight;
    if (Clip && y > R.Bottom && y - lineHeight > R.Bottom)
      break;
  }
  if (Clip) {
    FPainter->restore();
    // restore() brings back the painter's own pen, brush and font; ours are re-applied.
    FAppliedPen.reset();
    FAppliedBrush.reset();
    FAppliedMode.reset();
    FPainter->setFont(FQFont);
  }
}

int TCanvas::LineLeft(Line& l, QStringView& s, const TRect& R, unsigned Flags, bool Clip)
{
  const int width = R.Width();
  int x = R.Left;
  if ((Flags & DT::CENTER) && l.Wide) {
    s = s.mid(CentredStart(s, width, R.Left, x));
  } else if (Flags & DT::CENTER) {
    x = ClampToInt(R.Left + ((long long)width - l.Width) / 2);
  } else if (Flags & DT::RIGHT) {
    // Of a long line that ends at the right edge only its end can show.
    const qsizetype tail = Clip ? TailStart(s, width) : 0;
    s = s.mid(tail);
    if (tail > 0 || l.Width < 0 || l.Wide)
      l.Width = LineWidth(s, Flags);
    x = ClampToInt((long long)R.Right - l.Width);
  }
  return x;
}

// --- Placing a text vertically -------------------------------------------------------------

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
