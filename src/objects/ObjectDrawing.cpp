// How a design object draws itself: fill and border shape, picture fitting, the text
// with alignment, wrapping, ellipsis, margins, rotation, full justification and
// mini-HTML, the selection frame, the handles and the lock mark.
#include "objects/DesignObject.h"

#include "objects/DesignImage.h"
#include "objects/MiniHTML.h"
#include "platform/Canvas.h"
#include "platform/LongTextIndex.h"
#include "platform/Rounding.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

bool IsQuarterTurn(int Rotation) { return Rotation == 90 || Rotation == 180 || Rotation == 270; }

// The largest object area rendered through the offscreen rotation bitmap; larger
// objects (absurd sizes from a file) draw their rotated text without it.
constexpr long long kMaxOffscreenPixels = 64LL * 1024 * 1024;
// The most pixels a zoomed view spends on one turned text.
constexpr long long kMaxZoomedPixels = 16LL * 1024 * 1024;

bool FillSelectionFrame(TCanvas& Canvas, int W, int H)
{
  // The wide pen's stroke is the costly part of painting thousands of selected objects.
  // Where pixels map one to one (no zoom, no device scaling, aliased, plain copying), its
  // band is filled directly: one pixel on each side of the rectangle's outline, the same
  // pixels the stroke covers. Anywhere else the pen strokes it.
  QPainter* p = Canvas.Painter();
  if (!p || W < 2 || H < 2 || Canvas.Pen().Mode != pmCopy || Canvas.Pen().Width != 2 || Canvas.Pen().Style != psSolid)
    return false;
  const QTransform t = p->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
      p->testRenderHint(QPainter::Antialiasing) || p->compositionMode() != QPainter::CompositionMode_SourceOver ||
      !p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster)
    return false;
  const QColor colour = ColorToQColor(Canvas.Pen().Color);
  p->fillRect(QRect(-1, -1, W + 1, 2), colour);
  p->fillRect(QRect(-1, H - 2, W + 1, 2), colour);
  p->fillRect(QRect(-1, -1, 2, H + 1), colour);
  p->fillRect(QRect(W - 2, -1, 2, H + 1), colour);
  return true;
}

// R moved in by the text margin and border width on every side (and down by OffSetY);
// absurd margins from a file leave the edges at the ends of the pixel range.
void InsetText(TRect& R, long long Margin, long long BorderWidth, long long OffSetY = 0)
{
  const long long inset = Margin + BorderWidth;
  R.Left = ClampToPixels(R.Left + inset);
  R.Top = ClampToPixels(R.Top + inset + OffSetY);
  R.Right = ClampToPixels(R.Right - inset);
  R.Bottom = ClampToPixels(R.Bottom - inset);
}

} // namespace

// --- Screen painting -------------------------------------------------------------------

void TDesignObject::Paint(TCanvas& Canvas)
{
  if (FSelectMode != smNone) {
    DrawSelectionFrame(Canvas);
    if (!FIsMoving)
      DrawObjectImageOn(Canvas, false);
    DrawHandles(Canvas);
    if (!FIsMoving)
      DrawObjectText(Canvas, false, 0, false);
  } else {
    DrawObjectBordersOn(Canvas, false);
    DrawObjectImageOn(Canvas, false);
    DrawObjectText(Canvas, false, 0, false);
  }
}

void TDesignObject::DrawSelectionFrame(TCanvas& Canvas)
{
  const int W = Width(), H = Height();
  const long long BW = FBorderWidth;
  Canvas.Brush().Style = bsClear;
  Canvas.Pen().Width = 2;
  Canvas.Pen().Style = psSolid;
  Canvas.Pen().Color = FLocked ? clRed : clGray;
  switch (FBorderShape) {
  case bshHLine:
    Canvas.MoveTo(0, ClampToInt((H - BW) / 2));
    Canvas.LineTo(W, ClampToInt((H - BW) / 2));
    break;
  case bshVLine:
    Canvas.MoveTo(ClampToInt((W - BW) / 2), 0);
    Canvas.LineTo(ClampToInt((W - BW) / 2), H);
    break;
  default:
    if (!FillSelectionFrame(Canvas, W, H))
      Canvas.Rectangle(0, 0, W, H);
    break;
  }
}

void TDesignObject::DrawLockMark(TCanvas& Canvas)
{
  Canvas.Brush().Style = bsClear;
  Canvas.Pen().Width = 1;
  Canvas.Pen().Style = psSolid;
  Canvas.Pen().Color = 1;
  // The shackle, then the body of the padlock.
  Canvas.Arc(0, 0, 10, 10, 10, 10, 0, 10);
  Canvas.Brush().Style = bsSolid;
  Canvas.Brush().Color = clYellow;
  Canvas.Rectangle(0, 5, 10, 15);
}

void TDesignObject::DrawHandles(TCanvas& Canvas)
{
  if (FLocked) {
    DrawLockMark(Canvas);
    return;
  }
  if (FSelectMode == smNone)
    return;
  Canvas.Brush().Style = bsSolid;
  Canvas.Brush().Color = FSelectMode == smFirst ? clWhite : clBlack;
  Canvas.Pen().Color = clBlack;
  Canvas.Pen().Style = psSolid;
  Canvas.Pen().Width = 1;
  const int W = Width(), H = Height(), my = H / 2, mx = W / 2;
  switch (FBorderShape) {
  case bshHLine:
    Canvas.Rectangle(0, my - 2, 4, my + 2);
    Canvas.Rectangle(W - 4, my - 2, W, my + 2);
    break;
  case bshVLine:
    Canvas.Rectangle(mx - 2, 0, mx + 2, 4);
    Canvas.Rectangle(mx - 2, H - 4, mx + 2, H);
    break;
  default:
    Canvas.Rectangle(0, 0, 4, 4);
    Canvas.Rectangle(0, my - 2, 4, my + 2);
    Canvas.Rectangle(0, H - 4, 4, H);
    Canvas.Rectangle(mx - 2, 0, mx + 2, 4);
    Canvas.Rectangle(mx - 2, H - 4, mx + 2, H);
    Canvas.Rectangle(W - 4, 0, W, 4);
    Canvas.Rectangle(W - 4, my - 2, W, my + 2);
    Canvas.Rectangle(W - 4, H - 4, W, H);
    break;
  }
}

// --- Output onto any canvas --------------------------------------------------------------

void TDesignObject::DrawOn(TCanvas& Canvas, bool WithOffset)
{
  DrawObjectBordersOn(Canvas, WithOffset);
  DrawObjectImageOn(Canvas, WithOffset);
  DrawObjectTextOn(Canvas, WithOffset);
}

void TDesignObject::DrawBackgroundOn(TCanvas& Canvas, bool WithOffset)
{
  DrawObjectBordersOn(Canvas, WithOffset);
  DrawObjectImageOn(Canvas, WithOffset);
}

void TDesignObject::DrawTextOn(TCanvas& Canvas, bool WithOffset) { DrawObjectTextOn(Canvas, WithOffset); }

void TDesignObject::DrawTextAt(TCanvas& Canvas, int OffSetY) { DrawObjectTextAt(Canvas, OffSetY); }

void TDesignObject::DrawObjectTextOn(TCanvas& Canvas, bool WithOffset) { DrawObjectText(Canvas, WithOffset, 0, true); }

void TDesignObject::DrawObjectTextAt(TCanvas& Canvas, int OffSetY) { DrawObjectText(Canvas, true, OffSetY, true); }

void TDesignObject::UseBorderAndFill(TCanvas& Canvas) const
{
  Canvas.Pen().Color = FBorderColour;
  Canvas.Pen().Style = FBorderStyle;
  Canvas.Pen().Width = FBorderWidth;
  Canvas.Brush().Color = FFillColour;
  Canvas.Brush().Style = FFillStyle;
}

void TDesignObject::DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset)
{
  UseBorderAndFill(Canvas);
  const int W = Width(), H = Height();
  const long long BW = FBorderWidth;
  const int x0 = WithOffset ? Left() : 0, y0 = WithOffset ? Top() : 0;
  switch (FBorderShape) {
  case bshNone: Canvas.FillRect(x0, y0, x0 + W, y0 + H); break;
  case bshRect:
    if (BW >= 1 && FBorderStyle != psClear)
      Canvas.Rectangle(x0, y0, x0 + W, y0 + H);
    else
      Canvas.FillRect(x0, y0, x0 + W, y0 + H);
    break;
  case bshRoundRect: Canvas.RoundRect(x0, y0, x0 + W, y0 + H, 10, 10); break;
  case bshEllipse: Canvas.Ellipse(x0, y0, x0 + W, y0 + H); break;
  case bshCircle: {
    const int s = std::min(W, H);
    const int cx = x0 + (W - s) / 2, cy = y0 + (H - s) / 2;
    Canvas.Ellipse(cx, cy, cx + s, cy + s);
    break;
  }
  case bshHLine: {
    // "Bind to section top" keeps the line on the top edge; every other sizing rule
    // centres it in the box.
    const int y = FAutoSize == 4 ? y0 : ClampToInt(y0 + (H - BW) / 2);
    Canvas.MoveTo(x0, y);
    Canvas.LineTo(x0 + W, y);
    break;
  }
  case bshVLine: {
    const int x = ClampToInt(x0 + (W - BW) / 2);
    Canvas.MoveTo(x, y0);
    Canvas.LineTo(x, y0 + H);
    break;
  }
  case bshLine: break;
  }
}

void TDesignObject::DrawObjectImageOn(TCanvas& Canvas, bool WithOffset)
{
  if (FHasImage && FImage)
    DrawPictureOn(Canvas, WithOffset, *FImage);
}

void TDesignObject::DrawPictureOn(TCanvas& Canvas, bool WithOffset, const TDesignImage& Image) const
{
  if (FEditing)
    return;
  const int x0 = WithOffset ? Left() : 0, y0 = WithOffset ? Top() : 0;
  const int W = Width(), H = Height();
  // In place of a picture that cannot be shown, its mark fills the object.
  if (Image.DrawsMark()) {
    Image.StretchDraw(Canvas, TRect{x0, y0, x0 + W, y0 + H});
    return;
  }
  switch (FImageMode) {
  case imNone: Image.Draw(Canvas, x0, y0); break;
  case imStretch: Image.StretchDraw(Canvas, TRect{x0, y0, x0 + W, y0 + H}); break;
  case imScale: {
    const int w = Image.PictureWidth(), h = Image.PictureHeight();
    switch (FHAlign) {
    case daLeft: Image.Draw(Canvas, x0, y0); break;
    case daRight: Image.Draw(Canvas, ClampToInt((long long)x0 + W - w), y0); break;
    case daCenter:
      Image.Draw(Canvas, ClampToInt(x0 + ((long long)W - w) / 2), ClampToInt(y0 + ((long long)H - h) / 2));
      break;
    case daFull: break;
    }
    break;
  }
  }
}

// --- Text ----------------------------------------------------------------------------------

TRect TDesignObject::TextRect(bool WithOffset) const
{
  if (WithOffset)
    return TRect{Left(), Top(), Left() + Width() - 1, Top() + Height() - 1};
  return TRect{0, 0, Width(), Height()};
}

unsigned TDesignObject::TextFlags() const
{
  unsigned f = DT::NOPREFIX;
  if (FHAlign == daCenter)
    f |= DT::CENTER;
  else if (FHAlign == daRight)
    f |= DT::RIGHT;
  if (FVAlign == vaBottom)
    f |= DT::BOTTOM;
  if (FWordWrap)
    f |= DT::WORDBREAK;
  if (FExpandTabs)
    f |= DT::EXPANDTABS;
  if (FEllipsis)
    f |= DT::END_ELLIPSIS;
  return f;
}

void TDesignObject::DrawPlainText(TCanvas& Target, TRect R, unsigned Flags)
{
  // Of a text of many lines only the part that can show may be laid out.
  QString part;
  if (FVAlign != vaTop)
    Target.AlignVertically(FText, R, Flags, FVAlign == vaBottom, part);
  if (!FTextLayout)
    FTextLayout = std::make_unique<TTextLayoutCache>();
  Target.DrawText(part.isNull() ? FText : part, R, Flags, FTextLayout.get());
}

void TDesignObject::DrawObjectText(TCanvas& Canvas, bool WithOffset, int OffSetY, bool AllowHTML)
{
  if (FText.isEmpty() || FEditing)
    return;
  const int W = Width(), H = Height();
  const bool offscreen = IsQuarterTurn(FTextRotation) && W > 0 && H > 0 && (long long)W * H <= kMaxOffscreenPixels;
  const bool freeAngle = !offscreen && FTextRotation > 0;
  const int Lw = FTextRotation == 180 ? W : H;
  const int Lh = FTextRotation == 180 ? H : W;

  // The offscreen route lays the text out unrotated in a recording, then plays it
  // turned onto a white bitmap of the object's size.
  std::optional<QPicture> recording;
  std::unique_ptr<QPainter> recorder;
  std::unique_ptr<TCanvas> recordCanvas;
  if (offscreen) {
    recording.emplace();
    recorder = std::make_unique<QPainter>(&*recording);
    recordCanvas = std::make_unique<TCanvas>(recorder.get(), Canvas.Painter()->device());
    // Only the laid-out rectangle ends up in the bitmap: the clip tells the text so, and
    // a very long one is laid out only as far as it can show.
    recorder->setClipRect(QRect(0, 0, Lw, Lh));
  }
  TCanvas& target = offscreen ? *recordCanvas : Canvas;
  target.Font().Name = FFontName;
  target.Font().Size = FFontSize;
  target.Font().Color = FFontColour;
  target.Font().Style = FFontStyle;

  TRect R = offscreen ? TRect{0, 0, Lw, Lh} : TextRect(WithOffset);
  InsetText(R, FTextMargin, FBorderWidth, OffSetY);
  const unsigned flags = TextFlags();

  if (AllowHTML && FWantHTML) {
    TRenderMiniHTML renderer;
    int nx = 0, ny = 0;
    renderer.drawHTML(&target, false, R.Left, R.Top, R.Right, R.Bottom, FText, nx, ny);
  } else if (FHAlign == daFull) {
    DrawJustifiedText(FText, target, R);
  } else if (freeAngle) {
    // Any angle turns as its remainder of a whole turn (so no product overflows).
    const int angle = FTextRotation % 360;
    Canvas.Font().Orientation = angle * 10;
    DrawRotatedText(Canvas, R, angle, FText);
    Canvas.Font().Orientation = 0;
  } else {
    DrawPlainText(target, R, flags);
  }

  if (offscreen) {
    recordCanvas.reset();
    recorder->end();
    recorder.reset();
    // On screen the bitmap has the resolution the page is shown at, so turned text is
    // drawn like upright text when the page is zoomed in or out.
    double scale = 1.0;
    if (!WithOffset) {
      const QTransform shown = Canvas.Painter()->worldTransform();
      scale = std::hypot(shown.m11(), shown.m12()) * Canvas.Painter()->device()->devicePixelRatioF();
      // Enlarged no further than kMaxZoomedPixels allow, and never below the object's size
      // for that reason.
      scale = std::min(scale, std::max(1.0, std::sqrt(double(kMaxZoomedPixels) / (double(W) * H))));
      scale = std::abs(scale - 1.0) < 1e-6 ? 1.0 : std::clamp(scale, 0.25, 8.0);
    }
    QImage bitmap(std::max(1, int(std::ceil(W * scale))), std::max(1, int(std::ceil(H * scale))), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
      QPainter bp(&bitmap);
      bp.setRenderHint(QPainter::Antialiasing, false);
      // The text's centre turns about the box's centre, both in whole pixels.
      const int lx = Lw / 2, ly = Lh / 2, cx = W / 2, cy = H / 2;
      const QTransform t =
          QTransform::fromTranslate(-lx, -ly) * QTransform().rotate(FTextRotation) * QTransform::fromTranslate(cx, cy);
      bp.setWorldTransform(scale == 1.0 ? t : t * QTransform::fromScale(scale, scale));
      bp.drawPicture(0, 0, *recording);
    }
    const int x0 = WithOffset ? Left() : 0, y0 = WithOffset ? Top() : 0;
    if (scale == 1.0)
      Canvas.Draw(x0, y0, bitmap);
    else
      Canvas.StretchDraw(TRect{x0, y0, x0 + W, y0 + H}, bitmap);
  }
}

void TDesignObject::GetTextHeight(TCanvas& Canvas, int& Size)
{
  Size = 0;
  if (FText.isEmpty())
    return;
  Canvas.Font().Name = FFontName;
  Canvas.Font().Size = FFontSize;
  Canvas.Font().Color = FFontColour;
  Canvas.Font().Style = FFontStyle;
  TRect R{Left(), Top(), Left() + Width() - 1, Top() + Height() - 1};
  InsetText(R, FTextMargin, FBorderWidth);
  if (FWantHTML) {
    TRenderMiniHTML renderer;
    int nx = 0, ny = 0;
    renderer.drawHTML(&Canvas, true, R.Left, R.Top, R.Right, R.Bottom, FText, nx, ny);
    Size = ClampToInt((long long)ny - R.Top);
    return;
  }
  TRect M{R.Left, 0, R.Right, 0};
  Canvas.DrawText(FText, M, TextFlags() | DT::CALCRECT | DT::HEIGHTONLY);
  Size = M.Bottom - M.Top;
}

void TDesignObject::GetTextArea(int& ZWidth, int& ZHeight)
{
  const long long inset = (long long)FTextMargin + FBorderWidth;
  ZWidth = ClampToInt(Width() - 2 * inset);
  ZHeight = ClampToInt(Height() - 2 * inset);
}

// --- Shared text helpers ------------------------------------------------------------------

void DrawJustifiedText(const QString& Text, TCanvas& Canvas, const TRect& R)
{
  // Widths and the line position in 64 bits: the rectangle may span the whole range, and
  // the lines run on past its bottom.
  const long long available = (long long)R.Right - R.Left;
  const int advance = std::max(1, Canvas.TextHeight(QStringLiteral("A")));
  QString line;
  long long lineWidth = 0;
  int breaks = 0;
  long long y = R.Top;
  qsizetype pos = 0;
  const qsizetype n = Text.size();

  auto output = [&] {
    Canvas.SetTextJustification(ClampToInt(available - lineWidth), breaks);
    // Lines are output only while y has not passed R.Bottom, so y is an int here.
    Canvas.TextOut(R.Left, int(y), line);
    Canvas.SetTextJustification(0, 0);
    line.clear();
    lineWidth = 0;
    breaks = 0;
    y += advance;
  };

  bool first = true;
  while (first || (pos < n && y <= R.Bottom)) {
    first = false;
    // One token: the run of spaces before it, then a word, a CR or an LF.
    const qsizetype spaceStart = pos;
    while (pos < n && Text.at(pos) == u' ')
      ++pos;
    const QString spaces = Text.mid(spaceStart, pos - spaceStart);
    QString word;
    if (pos < n) {
      const QChar c = Text.at(pos);
      if (c == u'\r' || c == u'\n') {
        word = c;
        ++pos;
      } else {
        const qsizetype wordStart = pos;
        const TLongTextIndex* index = TLongTextIndex::For(Text);
        pos = index ? index->Next(pos, TLongTextIndex::ckSpace | TLongTextIndex::ckCR | TLongTextIndex::ckLF)
                    : FirstOf(Text, pos, n, u" \r\n");
        QStringView v = QStringView(Text).mid(wordStart, pos - wordStart);
        if (v.size() > TCanvas::kLongText) {
          // Such a word stands at the left edge of its line: only its start can show.
          const int room = int(std::clamp<qint64>(qint64(Canvas.VisibleRight(R.Left)) - R.Left,
                                                  std::min<qint64>(available, INT_MAX), INT_MAX));
          qsizetype reached = 0;
          Canvas.CappedWidth(v, 0, room, &reached);
          v = v.left(std::min(v.size(), reached + 256));
        }
        word = v.toString();
      }
    }
    if (word == u"\r") {
      output();
    } else if (word == u"\n") {
      // Line feeds are dropped with the spaces before them.
    } else {
      const int s = spaces.isEmpty() ? 0 : Canvas.TextWidth(spaces);
      // A word that cannot fit is measured only as far as it has to be.
      const int w = word.isEmpty() ? 0 : Canvas.CappedWidth(word, 0, ClampToInt(available));
      if (lineWidth + s + w < available) {
        line += spaces;
        breaks += int(spaces.size());
        lineWidth += s;
      } else {
        output();
      }
      line += word;
      lineWidth += w;
    }
  }
  if (y < R.Bottom)
    output();
}

void DrawRotatedText(TCanvas& Canvas, const TRect& R, int Angle, const QString& Text)
{
  const int saved = Canvas.Font().Orientation;
  Angle %= 360;
  Canvas.Font().Orientation = Angle * 10;
  // Half of a span of the int range fits an int; the sums below are worked out in 64 bits.
  const long long cx = ((long long)R.Right - R.Left) / 2;
  const long long cy = ((long long)R.Bottom - R.Top) / 2;
  // Of a very long line, which turns about its middle, only a slice around the middle can
  // show: the slice is drawn where it lies in the whole line.
  QString shown = Text;
  int half = 0;
  const int reach =
      ClampToInt((long long)std::ceil(std::hypot(double(R.Right) - R.Left, double(R.Bottom) - R.Top) / 2) + 1);
  if (Text.size() > TCanvas::kExactLayout && Canvas.CappedWidth(Text, 0, ClampToInt(2LL * reach)) > 2LL * reach) {
    int offset = 0;
    qsizetype count = 0;
    const qsizetype first = Canvas.CentredSlice(Text, reach, offset, count);
    shown = Text.mid(first, count);
    half = -offset;
  } else {
    half = Canvas.TextWidth(Text) / 2;
  }
  const int h = Canvas.TextHeight(Text);
  const int halfH = h / 2; // whole pixels
  double b = Angle * std::numbers::pi / 180.0 + std::numbers::pi;
  long long x = cx + RoundEven(half * std::cos(b));
  long long y = cy - RoundEven(half * std::sin(b));
  b += std::numbers::pi / 2;
  x -= RoundEven(halfH * std::cos(b));
  y += RoundEven(halfH * std::sin(b));
  Canvas.TextOut(ClampToInt(R.Left + x), ClampToInt(R.Top + y), shown);
  Canvas.Font().Orientation = saved;
}
