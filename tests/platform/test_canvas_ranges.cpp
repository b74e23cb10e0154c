// The canvas at the ends of the int range: rectangles and text rectangles whose corners,
// spans and text positions lie near INT_MIN and INT_MAX (absurd margins and sizes from a
// file) are worked out without overflow, and what lies beyond the range stops at its end.
#include "platform/Canvas.h"

#include "support/Support.h"

#include <QPainter>

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kRed = 0xFF0000;

// How many pixels of the image are not Rgb.
int PixelsOtherThan(const QImage& Image, unsigned Rgb)
{
  int count = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if (PixelRgb(Image, x, y) != Rgb)
        ++count;
  return count;
}

QImage WhiteImage()
{
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void UseTextFont(TCanvas& Canvas)
{
  Canvas.Font().Name = QStringLiteral("Arial");
  Canvas.Font().Size = 12;
  Canvas.Font().Color = clBlack;
}

// The rectangle and what is asked of it, for the trace of a failure.
std::string Describe(const TRect& R, unsigned Flags, const char* What = "")
{
  return QStringLiteral("%1 %2 %3 %4 %5 flags %6")
      .arg(R.Left)
      .arg(R.Top)
      .arg(R.Right)
      .arg(R.Bottom)
      .arg(QLatin1String(What))
      .arg(Flags)
      .toStdString();
}

constexpr int kMin = INT_MIN, kMax = INT_MAX, kPix = kMaxPixelCoord;

} // namespace

TEST(CanvasRanges, RectanglesConvertToQtWhateverTheirCorners)
{
  // Ordinary rectangles convert exactly as Qt's own arithmetic has them.
  const TRect ordinary[] = {{10, 20, 110, 220}, {110, 220, 10, 20}, {5, 5, 5, 5}, {-30, 8, 2, -4}, {0, 0, 1, 1}};
  for (const TRect& r : ordinary) {
    SCOPED_TRACE(Describe(r, 0));
    const QRect q(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    EXPECT_EQ(r.ToQRect(), q);
    EXPECT_EQ(r.ToNormalizedQRect(), q.normalized());
  }
  // At the ends of the range the area keeps its corners in order and a width and height
  // that an int holds.
  const struct {
    TRect R;
    QPoint TopLeft;
  } extreme[] = {
      {{kMin, kMin, kMax, kMax}, {kMin, kMin}},     {{kMax, kMax, kMin, kMin}, {kMin, kMin}},
      {{kMin, 0, kMin + 10, 10}, {kMin, 0}},        {{kMax - 10, kMax, kMax, kMax - 3}, {kMax - 10, kMax - 3}},
      {{kPix, kPix, -kPix, -kPix}, {-kPix, -kPix}},
  };
  for (const auto& k : extreme) {
    const TRect& r = k.R;
    SCOPED_TRACE(Describe(r, 0));
    const QRect q = r.ToNormalizedQRect();
    EXPECT_EQ(q.topLeft(), k.TopLeft);
    const long long w = (long long)q.right() - q.left() + 1, h = (long long)q.bottom() - q.top() + 1;
    EXPECT_EQ(w, std::min<long long>(std::abs((long long)r.Right - r.Left), INT_MAX));
    EXPECT_EQ(h, std::min<long long>(std::abs((long long)r.Bottom - r.Top), INT_MAX));
    const QRect plain = r.ToQRect();
    EXPECT_EQ(plain.topLeft(), QPoint(r.Left, r.Top));
    EXPECT_EQ((long long)plain.right(), std::max<long long>((long long)r.Right - 1, INT_MIN));
  }
}

TEST(CanvasRanges, ShapesReachingTheEndsOfTheRangeCoverTheImage)
{
  // Beyond: every edge of the box lies beyond the image.
  const struct {
    int x1, y1, x2, y2;
    bool Beyond;
  } boxes[] = {
      {kMin, kMin, kMax, kMax, true},
      {kMax, kMax, kMin, kMin, true},
      {kMin, kMin, kMax, 60, false},
      {-kPix - 5, 0, kPix + 5, kMax, false},
      {-kPix - 5, -kPix - 5, kPix + 5, kPix + 5, true},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(b.x1).arg(b.y1).arg(b.x2).arg(b.y2).toStdString());
    for (int shape = 0; shape < 2; ++shape) {
      QImage image = WhiteImage();
      {
        QPainter p(&image);
        TCanvas c(&p);
        c.Pen().Style = psClear;
        c.Brush().Color = clRed;
        if (shape == 0)
          c.Rectangle(b.x1, b.y1, b.x2, b.y2);
        else
          c.FillRect(b.x1, b.y1, b.x2, b.y2);
      }
      // FillRect paints nothing when its corners are the wrong way round.
      const bool reversed = b.x2 < b.x1;
      if (shape == 1 && reversed) {
        EXPECT_EQ(PixelsOtherThan(image, kWhite), 0) << "FillRect";
      } else {
        EXPECT_EQ(PixelsOtherThan(image, kRed), 0) << (shape == 0 ? "Rectangle" : "FillRect");
      }
    }
    // The curved shapes and a wide pen inside the frame take the same corners without
    // overflow; the rectangle's outline lies beyond the image, its inside covers it.
    QImage image = WhiteImage();
    {
      QPainter p(&image);
      TCanvas c(&p);
      c.Brush().Color = clRed;
      c.Pen().Width = 0;
      c.Ellipse(b.x1, b.y1, b.x2, b.y2);
      c.RoundRect(b.x1, b.y1, b.x2, b.y2, 10, 10);
      c.Arc(b.x1, b.y1, b.x2, b.y2, b.x2, b.y2, b.x1, b.y2);
      c.Pen().Style = psInsideFrame;
      c.Pen().Width = kMax;
      c.Rectangle(b.x1, b.y1, b.x2, b.y2);
      c.Pen().Width = 1;
      c.Pen().Style = psSolid;
      c.Rectangle(b.x1, b.y1, b.x2, b.y2);
    }
    if (b.Beyond) {
      EXPECT_EQ(PixelsOtherThan(image, kRed), 0) << "a box beyond the image paints only its inside on it";
    }
  }
}

// Vertical alignment places the first line at the bottom or halfway, worked out in 64
// bits and stopping at the ends of the range: a rectangle that absurd margins turned
// inside out places the text as far from its top as the arithmetic says.
TEST(CanvasRanges, VerticalAlignmentAtTheEndsOfTheRange)
{
  const QString text = QStringLiteral("A text with no room");
  const struct {
    TRect R;
    bool Bottom;
  } cases[] = {
      {{10, 20, 110, 220}, true},
      {{10, 20, 110, 220}, false},
      // A margin of INT_MAX inside an object 60 x 40 pixels, as its drawing insets it.
      {{kPix, kPix, -kPix, -kPix}, false},
      {{kPix, kPix, -kPix, -kPix}, true},
      {{0, kMin, 100, kMin + 3}, true},
      {{0, kMin, 100, kMin + 3}, false},
      {{0, kMax, 100, kMin}, false},
      {{0, kMin, 100, kMax}, false},
      {{0, kMax - 5, 100, kMax}, true},
      {{kMin, 0, kMax, 100}, true},
      {{kMax, kMax, kMin, kMin}, false},
  };
  for (const unsigned flags : {DT::NOPREFIX, DT::NOPREFIX | DT::WORDBREAK | DT::CENTER | DT::END_ELLIPSIS}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(Describe(k.R, flags, k.Bottom ? "bottom" : "centre"));
      QImage image = WhiteImage();
      QPainter p(&image);
      TCanvas c(&p);
      UseTextFont(c);
      TRect measured{k.R.Left, 0, k.R.Right, 0};
      c.DrawText(text, measured, flags | DT::CALCRECT);
      const long long h = measured.Bottom;
      ASSERT_GT(h, 0);
      const long long top = k.Bottom ? (long long)k.R.Bottom - h : k.R.Top + ((long long)k.R.Bottom - k.R.Top - h) / 2;
      TRect r = k.R;
      QString part;
      c.AlignVertically(text, r, flags, k.Bottom, part);
      EXPECT_EQ(r.Top, std::clamp<long long>(top, INT_MIN, INT_MAX));
      EXPECT_TRUE(part.isNull());
      EXPECT_EQ(r.Bottom, k.R.Bottom);
      c.DrawText(text, r, flags);
    }
  }
}

// Text set far from the image, at the ends of the range, draws nothing on it and its
// positions do not overflow: lines, tabs, justification and a turned font.
TEST(CanvasRanges, TextAtTheEndsOfTheRangeDrawsNothingOnTheImage)
{
  const QString text = QStringLiteral("Tabs\tand  spaces\r\nand a second line that is long enough to wrap");
  const TRect rects[] = {
      {kMax - 2, kMax - 2, kMax, kMax}, {kMin, kMin, kMin + 3, kMin + 3}, {kMax, kMax, kMin, kMin},
      {kMin, kMax - 1, kMax, kMax},     {kMax - 20, 0, kMax, 40},         {0, kMax - 20, 60, kMax},
      {kMax - 1, kMin, kMax, kMax},
  };
  const unsigned flagSets[] = {
      DT::NOPREFIX,
      DT::NOPREFIX | DT::EXPANDTABS | DT::WORDBREAK,
      DT::NOPREFIX | DT::CENTER | DT::END_ELLIPSIS,
      DT::NOPREFIX | DT::RIGHT | DT::EXPANDTABS,
      DT::NOPREFIX | DT::SINGLELINE | DT::VCENTER | DT::CENTER,
      DT::NOPREFIX | DT::SINGLELINE | DT::BOTTOM | DT::RIGHT,
      DT::NOPREFIX | DT::NOCLIP | DT::EXPANDTABS,
  };
  for (const TRect& rect : rects) {
    for (const unsigned flags : flagSets) {
      SCOPED_TRACE(Describe(rect, flags));
      QImage image = WhiteImage();
      {
        QPainter p(&image);
        TCanvas c(&p);
        UseTextFont(c);
        TRect r = rect;
        c.DrawText(text, r, flags);
        TRect m = rect;
        c.DrawText(text, m, flags | DT::CALCRECT);
        EXPECT_LE((long long)m.Top, (long long)m.Bottom) << "the measured extent grows downward and stops at the end";
      }
      EXPECT_EQ(PixelsOtherThan(image, kWhite), 0);
    }
  }
  // Single lines at the very end of the range, justified and turned.
  const QPoint points[] = {{kMax, kMax}, {kMax - 3, kMax - 3}, {kMin, kMin}, {kMin, kMax}};
  for (const QPoint& at : points) {
    for (const int orientation : {0, kMin, kMax, 900}) {
      QImage image = WhiteImage();
      {
        QPainter p(&image);
        TCanvas c(&p);
        UseTextFont(c);
        c.Font().Orientation = orientation;
        c.TextOut(at.x(), at.y(), text);
        c.SetTextJustification(kMax, 2);
        c.TextOut(at.x(), at.y(), QStringLiteral("a b c"));
        c.SetTextJustification(kMin, 2);
        c.TextOut(at.x(), at.y(), QStringLiteral("a b c"));
      }
      EXPECT_EQ(PixelsOtherThan(image, kWhite), 0) << at.x() << "," << at.y() << " turned " << orientation;
    }
  }
}
