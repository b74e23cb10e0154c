#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/LongTextIndex.h"
#include "platform/NameValueList.h"
#include "platform/Rounding.h"

#include "support/Support.h"

#include <QPainter>
#include <QPicture>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kBackdrop = 0xCCDDEE; // what the object does not paint stays this colour

// Paints the object as the screen does, on a W x H image.
QImage Paint(TDesignObject& o, int W, int H, unsigned Backdrop = kBackdrop)
{
  o.SetBounds(0, 0, W, H);
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(Backdrop));
  QPainter p(&img);
  TCanvas c(&p);
  o.Paint(c);
  return img;
}

bool IsDark(unsigned rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 110; }

// The bounding box of the dark (text) pixels inside Area.
QRect InkBox(const QImage& img, QRect Area = QRect())
{
  if (Area.isNull())
    Area = img.rect();
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x)
      if (IsDark(PixelRgb(img, x, y))) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
      }
  return l == INT_MAX ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// A text object with a clear fill and no border, so only the text is dark.
void TextOnly(TDesignObject& o, const QString& Text)
{
  o.SetText(Text);
  o.SetFillStyle(bsClear);
  o.SetBorderShape(bshNone);
  o.SetBorderWidth(0);
  o.SetFontName("Arial");
  o.SetFontSize(12);
}

} // namespace

TEST(ObjectDrawing, ShapesFillAndBorder)
{
  TDesignObject circle;
  circle.SetBorderShape(bshCircle);
  circle.SetFillColour(clYellow);
  QImage img = Paint(circle, 100, 40);
  EXPECT_EQ(PixelRgb(img, 30, 20), 0u) << "the circle's left edge";
  EXPECT_EQ(PixelRgb(img, 69, 20), 0u) << "its right edge (70 exclusive)";
  EXPECT_EQ(PixelRgb(img, 29, 20), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 70, 20), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 50, 20), 0xFFFF00u);

  TDesignObject rect;
  rect.SetBorderShape(bshRect);
  rect.SetBorderColour(clRed);
  rect.SetFillColour(clLime);
  img = Paint(rect, 30, 20);
  EXPECT_EQ(PixelRgb(img, 0, 0), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 29, 19), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 15, 10), 0x00FF00u);
  rect.SetBorderWidth(0);
  img = Paint(rect, 30, 20);
  EXPECT_EQ(PixelRgb(img, 0, 0), 0x00FF00u) << "no outline at width 0, the box is filled";
  EXPECT_EQ(PixelRgb(img, 29, 19), 0x00FF00u);
  rect.SetFillStyle(bsClear);
  EXPECT_EQ(PixelRgb(Paint(rect, 30, 20), 15, 10), kBackdrop);

  TDesignObject line;
  line.SetBorderShape(bshLine);
  img = Paint(line, 30, 20);
  EXPECT_EQ(InkBox(img), QRect()) << "a line object draws nothing";
  for (int y = 0; y < 20; ++y)
    EXPECT_EQ(PixelRgb(img, 10, y), kBackdrop);

  TDesignObject hline;
  hline.SetBorderShape(bshHLine);
  hline.SetBorderWidth(1);
  img = Paint(hline, 40, 11);
  EXPECT_EQ(PixelRgb(img, 20, 5), 0u) << "centred: (11 - 1) / 2";
  EXPECT_EQ(PixelRgb(img, 20, 4), kBackdrop) << "a line has no fill";
  hline.SetAutosize(4);
  EXPECT_EQ(PixelRgb(Paint(hline, 40, 11), 20, 0), 0u) << "bound to the section top: on the top edge";

  TDesignObject vline;
  vline.SetBorderShape(bshVLine);
  img = Paint(vline, 11, 40);
  EXPECT_EQ(PixelRgb(img, 5, 20), 0u);
}

TEST(ObjectDrawing, SelectionShowsFrameAndHandlesInsteadOfFill)
{
  TDesignObject o;
  o.SetBorderShape(bshRect);
  o.SetFillColour(clLime);
  o.SetSelectMode(smFirst);
  QImage img = Paint(o, 40, 30);
  EXPECT_EQ(PixelRgb(img, 20, 15), kBackdrop) << "no fill while selected";
  EXPECT_EQ(PixelRgb(img, 10, 0), 0x808080u) << "grey selection frame";
  EXPECT_EQ(PixelRgb(img, 1, 1), 0xFFFFFFu) << "white handle for the primary selection";
  EXPECT_EQ(PixelRgb(img, 0, 3), 0u) << "handle outline";
  EXPECT_EQ(PixelRgb(img, 38, 28), 0xFFFFFFu) << "bottom-right handle";
  EXPECT_EQ(PixelRgb(img, 20, 1), 0xFFFFFFu) << "top-middle handle (mx - 2 .. mx + 2)";
  EXPECT_EQ(PixelRgb(img, 21, 1), 0u);

  o.SetSelectMode(smAny);
  img = Paint(o, 40, 30);
  EXPECT_EQ(PixelRgb(img, 1, 1), 0u) << "black handles for group members";

  o.SetLocked(true);
  img = Paint(o, 40, 30);
  EXPECT_EQ(PixelRgb(img, 20, 0), 0xFF0000u) << "red frame when locked, no handle over it";
  EXPECT_EQ(PixelRgb(img, 5, 10), 0xFFFF00u) << "the padlock's yellow body";
  EXPECT_EQ(PixelRgb(img, 38, 28), 0xFF0000u) << "no handles, only the frame";
}

TEST(ObjectDrawing, SelectionFrameIsTheWidePensStrokeAtEverySize)
{
  // On a screen painter the frame's band is filled directly; recorded in a picture it is
  // stroked with the 2-pixel pen. Replayed, the picture must give the very same pixels.
  for (const QSize size : {QSize(2, 2), QSize(3, 5), QSize(9, 17), QSize(40, 30), QSize(123, 7), QSize(300, 201)}) {
    for (const bool locked : {false, true}) {
      TDesignObject o;
      o.SetBorderShape(bshRect);
      o.SetSelectMode(smAny);
      o.SetLocked(locked);
      const QImage direct = Paint(o, size.width(), size.height());
      QPicture picture;
      {
        QPainter p(&picture);
        TCanvas c(&p);
        o.Paint(c);
      }
      QImage replayed(size, QImage::Format_RGB32);
      replayed.fill(QColor::fromRgb(kBackdrop));
      {
        QPainter p(&replayed);
        p.drawPicture(0, 0, picture);
      }
      EXPECT_EQ(direct, replayed) << size.width() << " x " << size.height() << (locked ? ", locked" : "");
      if (size.width() >= 40) { // clear of the handles and the padlock
        EXPECT_EQ(PixelRgb(direct, size.width() / 2 + 5, 0), locked ? 0xFF0000u : 0x808080u);
      }
    }
  }
}

TEST(ObjectDrawing, MovingObjectsPaintOnlyFrameAndHandles)
{
  TDesignObject o;
  TextOnly(o, "Hello world");
  o.SetSelectMode(smAny);
  const QRect inner(6, 6, 188, 28);
  EXPECT_FALSE(InkBox(Paint(o, 200, 40), inner).isNull());
  o.SetIsMoving(true);
  EXPECT_TRUE(InkBox(Paint(o, 200, 40), inner).isNull()) << "no text while moving";
}

TEST(ObjectDrawing, HorizontalAndVerticalAlignment)
{
  TDesignObject o;
  TextOnly(o, "Wide");
  const int W = 200, H = 100;
  o.SetHAlign(daLeft);
  const QRect left = InkBox(Paint(o, W, H));
  o.SetHAlign(daRight);
  const QRect right = InkBox(Paint(o, W, H));
  o.SetHAlign(daCenter);
  const QRect centre = InkBox(Paint(o, W, H));
  ASSERT_FALSE(left.isNull());
  EXPECT_LE(left.left(), 2);
  EXPECT_GE(right.right(), W - 3);
  EXPECT_NEAR(centre.center().x(), W / 2.0, 3);
  EXPECT_EQ(left.width(), right.width());
  EXPECT_LE(left.top(), 5);

  o.SetVAlign(vaBottom);
  const QRect bottom = InkBox(Paint(o, W, H));
  EXPECT_GE(bottom.bottom(), H - 6);
  o.SetVAlign(vaCenter);
  const QRect middle = InkBox(Paint(o, W, H));
  EXPECT_NEAR(middle.center().y(), H / 2.0, 4);

  // Margins and the border width inset the text.
  o.SetHAlign(daLeft);
  o.SetVAlign(vaTop);
  o.SetTextMargin(20);
  o.SetBorderWidth(5);
  const QRect inset = InkBox(Paint(o, W, H));
  EXPECT_GE(inset.left(), 25);
  EXPECT_LE(inset.left(), 27);
}

TEST(ObjectDrawing, WordWrapAndEllipsis)
{
  TDesignObject o;
  TextOnly(o, "alpha beta gamma delta epsilon");
  const QRect oneLine = InkBox(Paint(o, 120, 100));
  o.SetWordWrap(true);
  const QRect wrapped = InkBox(Paint(o, 120, 100));
  EXPECT_GT(wrapped.height(), 2 * oneLine.height()) << "several lines";
  EXPECT_LT(wrapped.right(), 120);

  // Without room the line is cut so that it ends with "..." inside the width: it looks
  // exactly like the cut text with the dots typed out.
  const QString word = "Supercalifragilistic";
  TDesignObject e;
  TextOnly(e, word);
  e.SetEllipsis(true);
  const QImage cut = Paint(e, 80, 30);
  EXPECT_LT(InkBox(cut).right(), 80);
  bool matched = false;
  for (int n = 1; n < word.size() && !matched; ++n) {
    TDesignObject typed;
    TextOnly(typed, word.left(n) + "...");
    matched = Paint(typed, 80, 30) == cut;
  }
  EXPECT_TRUE(matched);
  e.SetEllipsis(false);
  EXPECT_NE(Paint(e, 80, 30), cut);
}

TEST(ObjectDrawing, TallCentredTextStartsAboveTheBox)
{
  TDesignObject o;
  TextOnly(o, "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix");
  o.SetVAlign(vaCenter);
  // Drawn onto a taller image at an offset, so what lies above the object shows.
  o.SetBounds(0, 50, 100, 40);
  QImage img(100, 140, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  TCanvas c(&p);
  o.DrawObjectText(c, true, 0, false);
  p.end();
  // The text is clipped to its (moved-up) rectangle and so begins above the object.
  const QRect ink = InkBox(img);
  EXPECT_LT(ink.top(), 50);
  EXPECT_GT(ink.bottom(), 60);
}

TEST(ObjectDrawing, PrintedTextRectangleIsOnePixelSmaller)
{
  TDesignObject o;
  TextOnly(o, "Right");
  o.SetHAlign(daRight);
  o.SetBounds(10, 10, 100, 30);
  QImage screen = Paint(o, 100, 30);
  o.SetBounds(10, 10, 100, 30);
  QImage page(200, 100, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter p(&page);
  TCanvas c(&p);
  o.DrawOn(c, true);
  p.end();
  const QRect onScreen = InkBox(screen);
  const QRect printed = InkBox(page);
  EXPECT_EQ(printed.right() - 10, onScreen.right() - 1);
}

TEST(ObjectDrawing, RotatedText)
{
  // 90 degrees on a tall object: laid out 200 x 40, reading top to bottom, all inside.
  TDesignObject o;
  TextOnly(o, "Rotated text");
  o.SetTextRotation(90);
  QImage img = Paint(o, 40, 200, 0xFFFFFF);
  SaveShot(img, "rotated-90");
  QRect ink = InkBox(img);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GT(ink.height(), 2 * ink.width()) << "the text runs down the object";
  EXPECT_GE(ink.top(), 0);
  EXPECT_LT(ink.bottom(), 200);

  // The offscreen route copies a white bitmap over the object's area.
  o.SetFillStyle(bsSolid);
  o.SetFillColour(clLime);
  img = Paint(o, 40, 200);
  EXPECT_EQ(PixelRgb(img, 2, 2), 0xFFFFFFu);

  // A free angle draws once, centred, whatever the alignment.
  TDesignObject f;
  TextOnly(f, "Tilted");
  f.SetTextRotation(45);
  f.SetHAlign(daRight);
  ink = InkBox(Paint(f, 200, 200));
  EXPECT_NEAR(ink.center().x(), 100, 6);
  EXPECT_NEAR(ink.center().y(), 100, 6);
  EXPECT_GT(ink.height(), 15) << "turned, not flat";

  f.SetTextRotation(360);
  ink = InkBox(Paint(f, 200, 200));
  EXPECT_NEAR(ink.center().x(), 100, 6) << "360 looks unrotated but centred";
  EXPECT_LT(ink.height(), 20);

  f.SetTextRotation(-90);
  ink = InkBox(Paint(f, 200, 200));
  EXPECT_GE(ink.right(), 196) << "negative angles draw unrotated with normal alignment";
  EXPECT_LE(ink.top(), 5);
}

TEST(ObjectDrawing, HugeRotationsTurnByTheirRemainderOfAWholeTurn)
{
  // 2147483647 = 5965232 whole turns and 127 degrees; -2147483648 stays unrotated.
  struct Case {
    int Huge, Same;
  } cases[] = {{2147483647, 127}, {2147483647 - 127 + 90, 90}, {360 * 1000000 + 45, 45}, {-2147483647 - 1, 0}};
  for (const Case& k : cases) {
    TDesignObject a, b;
    TextOnly(a, "Turned text");
    TextOnly(b, "Turned text");
    a.SetTextRotation(k.Huge);
    b.SetTextRotation(k.Same);
    const QImage huge = Paint(a, 160, 160), same = Paint(b, 160, 160);
    ASSERT_FALSE(InkBox(same).isNull());
    if (k.Same == 90) // a free angle, not the quarter-turn route: centred, turned like 90
      EXPECT_GT(InkBox(huge).height(), 2 * InkBox(huge).width()) << k.Huge;
    else
      EXPECT_EQ(huge, same) << k.Huge;
  }
}

// Settings at the ends of their range, as a property list or a file may give them (each
// case found by fuzzing the property lists): every kind draws them on screen and on a page
// without overflowing (the sanitized test run halts on any overflow), keeps the values as
// they were given, and keeps its pixel rectangle within the pixel range.
TEST(ObjectDrawing, SettingsAtTheEndsOfTheirRangeDrawEveryKind)
{
  const char* cases[] = {
      "WIDTH=2147483647\nHEIGHT=2147483647\nLEFT=-2147483648\nTOP=-2147483648",
      "WIDTH=-2147483648\nHEIGHT=-2147483648\nLEFT=2147483647\nTOP=2147483647",
      "LEFT=-2147483639\nWIDTH=-10",
      "MARGIN=-2147483648\nBORDERWIDTH=2147483647\nHALIGN=3\nWIDTH=2147483647",
      "MARGIN=-2147483648\nBORDERWIDTH=2147483647\nROTATION=45\nWIDTH=2147483647",
      "MARGIN=2147483647\nWANTHTML=1\nTEXT=<b>a</b> b<br>c",
      "MARGIN=2147483647\nVALIGN=0\nWORDWRAP=1",
      "MARGIN=2147483647\nVALIGN=1\nHALIGN=2",
      "MARGIN=2147483647\nVALIGN=2\nHALIGN=1\nELLIPSIS=1",
      "MARGIN=-2147483648\nVALIGN=1\nBORDERWIDTH=-2147483648",
      "MARGIN=-2147483647\nHALIGN=1\nLEFT=-2147483648",
      "MARGIN=-2147483647\nHALIGN=2\nVALIGN=2\nHEIGHT=-2147483648",
      "BORDERWIDTH=-2147483648\nBORDERSHAPE=5",
      "BORDERWIDTH=-2147483648\nBORDERSHAPE=6",
      "BORDERWIDTH=2147483647\nBORDERSHAPE=1\nLEFTBORDER=1\nHORIZONTAL=1\nVERTICAL=1",
  };
  for (const TDesignKind& kind : DesignKinds()) {
    for (const char* text : cases) {
      SCOPED_TRACE(kind.ClassName.toStdString() + ": " + text);
      std::unique_ptr<TDesignObject> o(kind.Create());
      TextOnly(*o, "Text at the ends");
      o->SetBounds(10, 10, 60, 40);
      TNameValueList lines;
      lines.SetText(QString::fromLatin1(text));
      o->SetPropertyList(lines);
      const QRect r = o->BoundsRect();
      EXPECT_LE(std::abs((long long)r.left()), kMaxPixelCoord);
      EXPECT_LE(std::abs((long long)r.top()), kMaxPixelCoord);
      EXPECT_LE(std::abs((long long)o->Width()), kMaxPixelCoord);
      EXPECT_LE(std::abs((long long)o->Height()), kMaxPixelCoord);
      EXPECT_EQ((long long)r.right(), (long long)r.left() + o->Width() - 1);

      QImage page(80, 60, QImage::Format_RGB32);
      page.fill(Qt::white);
      {
        QPainter p(&page);
        TCanvas c(&p);
        o->DrawOn(c, true);
        o->Paint(c);
        int height = 0;
        o->GetTextHeight(c, height);
      }
      // The settings themselves are kept as given, so a file keeps them.
      TNameValueList own;
      o->GetPropertyList(own, false);
      for (int i = 0; i < lines.Count(); ++i) {
        const QString name = lines.Names(i);
        const bool kept = name == u"MARGIN" || name == u"BORDERWIDTH" || name == u"ROTATION";
        if (kept && own.IndexOfName(name) >= 0) {
          EXPECT_EQ(own.Values(name), lines.ValueFromIndex(i)) << name.toStdString();
        }
      }
    }
  }
}

// A margin from a file larger than the object turns its text rectangle inside out; the
// vertical placement of the text in it is worked out without overflow, and the text, which
// has no room, shows nowhere.
TEST(ObjectDrawing, AMarginLargerThanTheObjectLeavesNoRoomForItsText)
{
  for (const TVerticalAlignment valign : {vaTop, vaBottom, vaCenter}) {
    for (const TAlignments halign : {daLeft, daRight, daCenter, daFull}) {
      for (const bool wrap : {false, true}) {
        SCOPED_TRACE(testing::Message() << "valign " << valign << " halign " << halign << " wrap " << wrap);
        TDesignObject o;
        TextOnly(o, "A text with no room left by its margin");
        o.SetTextMargin(2147483647);
        o.SetVAlign(valign);
        o.SetHAlign(halign);
        o.SetWordWrap(wrap);
        o.SetEllipsis(wrap);
        EXPECT_TRUE(InkBox(Paint(o, 60, 40)).isNull()) << "on screen";
        o.SetBounds(10, 10, 60, 40);
        QImage page(80, 60, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
          QPainter p(&page);
          TCanvas c(&p);
          o.DrawOn(c, true);
          o.DrawTextAt(c, 2147483647);
          int height = -1;
          o.GetTextHeight(c, height);
          EXPECT_GE(height, 0);
        }
        EXPECT_TRUE(InkBox(page).isNull()) << "in output";
      }
    }
  }
}

TEST(ObjectDrawing, AbsurdSizesStopAtTheEndOfThePixelRange)
{
  TDesignObject o;
  o.SetBounds(-2147483647 - 1, 5, 2147483647, -2147483647 - 1);
  EXPECT_EQ(o.Left(), -kMaxPixelCoord);
  EXPECT_EQ(o.Top(), 5);
  EXPECT_EQ(o.Width(), kMaxPixelCoord);
  EXPECT_EQ(o.Height(), -kMaxPixelCoord);
  o.SetBounds(3, 4, 50, 60);
  EXPECT_EQ(o.BoundsRect(), QRect(3, 4, 50, 60)) << "ordinary rectangles are kept exactly";
}

TEST(ObjectDrawing, FullJustificationStretchesEveryLine)
{
  TDesignObject o;
  TextOnly(o, "a b c\rd e\nf");
  o.SetHAlign(daFull);
  const QImage img = Paint(o, 200, 80, 0xFFFFFF);
  const int lh = 15; // a 12-point line is about 15 pixels high
  const QRect first = InkBox(img, QRect(0, 0, 200, lh));
  const QRect second = InkBox(img, QRect(0, lh + 2, 200, lh));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull()) << "the carriage return ended the first line";
  EXPECT_GE(first.right(), 190) << "the line is stretched to the full width";
  EXPECT_GE(second.right(), 190) << "so is the last line, which holds d e f (the LF is ignored)";
  EXPECT_TRUE(InkBox(img, QRect(0, 2 * lh + 4, 200, 30)).isNull()) << "only two lines";
}

TEST(ObjectDrawing, PicturesByImageMode)
{
  QImage pic(20, 10, QImage::Format_RGB32);
  pic.fill(Qt::red);
  const QString file = TestTempDir() + "/obj-pic.png";
  ASSERT_TRUE(pic.save(file));
  TDesignObject o;
  o.SetFillStyle(bsClear);
  o.SetImagePath(file);
  ASSERT_TRUE(o.HasImage());
  o.SetImageMode(imScale);
  o.SetHAlign(daCenter);
  QImage img = Paint(o, 100, 50);
  EXPECT_EQ(PixelRgb(img, 40, 20), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 59, 29), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 39, 20), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 60, 29), kBackdrop);
  o.SetHAlign(daLeft);
  img = Paint(o, 100, 50);
  EXPECT_EQ(PixelRgb(img, 0, 0), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 20, 0), kBackdrop);
  o.SetHAlign(daRight);
  EXPECT_EQ(PixelRgb(Paint(o, 100, 50), 99, 0), 0xFF0000u);
  o.SetImageMode(imStretch);
  EXPECT_EQ(PixelRgb(Paint(o, 100, 50), 99, 49), 0xFF0000u);
  o.SetSelectMode(smFirst);
  EXPECT_EQ(PixelRgb(Paint(o, 100, 50), 50, 25), 0xFF0000u) << "a selected object shows its picture";
}

TEST(ObjectDrawing, MarkupShowsOnScreen)
{
  TDesignObject o;
  TextOnly(o, "<b>x</b>");
  o.SetWantHTML(true);
  const QRect screen = InkBox(Paint(o, 200, 40, 0xFFFFFF));
  TDesignObject plain;
  TextOnly(plain, "<b>x</b>");
  EXPECT_EQ(screen, InkBox(Paint(plain, 200, 40, 0xFFFFFF))) << "the markup is drawn as plain text";
}

TEST(ObjectDrawing, TextMeasuring)
{
  TDesignObject o;
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  int size = -1;
  o.GetTextHeight(c, size);
  EXPECT_EQ(size, 0) << "empty text";

  TextOnly(o, "one two three four five six seven");
  o.SetWordWrap(true);
  o.SetBounds(0, 0, 100, 200);
  o.GetTextHeight(c, size);
  const int wrapped = size;
  o.SetTextMargin(5);
  o.SetBorderWidth(1);
  o.GetTextHeight(c, size);
  EXPECT_GE(size, wrapped) << "a narrower measuring width (W - 1 - 12) needs at least as many lines";
  int zw = 0, zh = 0;
  o.GetTextArea(zw, zh);
  EXPECT_EQ(zw, 100 - 12);
  EXPECT_EQ(zh, 200 - 12);
}

// The height a marked-up text needs is the height its layout reaches: a list item stays on
// one line however narrow the object, a run moved to a new line counts in full, and a break
// after the text ran out of room still adds its line.
TEST(ObjectDrawing, MarkedUpTextHeightFollowsTheLayout)
{
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  TFont font;
  font.Name = "Arial";
  font.Size = 12;
  c.Font() = font;
  const int h = c.TextHeight("Ag");
  const int wAaa = c.TextWidth("aaa ");
  const struct {
    const char* Markup;
    int Width, Height; // the object's size; its text rectangle is one pixel smaller
    int Lines;
  } cases[] = {
      {"<ul><li>aaa bbb ccc ddd eee</li></ul>", wAaa + 11, 400, 2},
      {"aaa bbb", wAaa + 11, h + h / 2 + 1, 2},
      {"one<br>two<br>three</div>", 200, 2 * h + 4, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Markup);
    TDesignObject o;
    TextOnly(o, k.Markup);
    o.SetWantHTML(true);
    o.SetBounds(0, 0, k.Width, k.Height);
    int size = -1;
    o.GetTextHeight(c, size);
    EXPECT_EQ(size, k.Lines * h);
  }
}

TEST(ObjectDrawing, DegenerateObjectsDoNotCrash)
{
  const QString longText(100000, u'x');
  const struct {
    int w, h, fontSize, rotation;
    const char* font;
    bool longText;
  } cases[] = {
      {0, 0, 9, 0, "Arial", false},
      {-20, 30, 9, 0, "Arial", false},
      {30, -20, 9, 90, "Arial", false},
      {50, 30, 0, 0, "Arial", false},
      {50, 30, 10000, 0, "Arial", false},
      {50, 30, 9, 0, "", false},
      {200, 100, 9, 0, "Arial", true},
      {200, 100, 9, 90, "Arial", true},
      {40, 40, 9, 123456, "Arial", false},
      {40, 40, 9, -2147483647, "Arial", false},
      {40, 40, 9, 2147483647, "Arial", false},
      {1, 1, 9, 270, "Arial", false},
  };
  for (const auto& k : cases) {
    for (TBorderShape shape : {bshNone, bshRect, bshRoundRect, bshEllipse, bshCircle, bshHLine, bshVLine}) {
      TDesignObject o;
      o.SetBorderShape(shape);
      o.SetText(k.longText ? longText : QStringLiteral("Some text"));
      o.SetFontSize(k.fontSize);
      o.SetFontName(QString::fromLatin1(k.font));
      o.SetTextRotation(k.rotation);
      o.SetWordWrap(true);
      o.SetEllipsis(true);
      o.SetBounds(5, 5, k.w, k.h);
      QImage img(300, 300, QImage::Format_RGB32);
      QPainter p(&img);
      TCanvas c(&p);
      o.Paint(c);
      o.DrawOn(c, true);
      int size = 0;
      o.GetTextHeight(c, size);
      o.SetSelectMode(smFirst);
      o.Paint(c);
    }
  }
  SUCCEED() << "no object shape, size, font or angle crashed the drawing";
}

// A line far longer than an object can show is measured and drawn only as far as it can
// show: it looks exactly like the part of it that fits, whatever the settings.
TEST(ObjectDrawing, AVeryLongLineLooksLikeItsVisiblePart)
{
  const QString tail = QStringLiteral(" and after it");
  const struct {
    const char* Name;
    QString Long, Short;
    bool Wrap, Ellipsis;
    TAlignments Align;
  } cases[] = {
      {"one word, no wrap", QString(20000, u'x'), QString(300, u'x'), false, false, daLeft},
      {"one word, wrapped", QString(20000, u'x') + tail, QString(300, u'x') + tail, true, false, daLeft},
      {"one word, ellipsis", QString(20000, u'x'), QString(300, u'x'), false, true, daLeft},
      {"words, no wrap", QStringLiteral("ab cd ").repeated(4000), QStringLiteral("ab cd ").repeated(50), false, false,
       daLeft},
      {"right-aligned", QString(20000, u'y') + u'z', QString(300, u'y') + u'z', false, false, daRight},
      // Texts of millions of characters, whose line ends and word ends are looked up.
      {"a huge word, then a line", QString(2000000, u'x') + "\r\nsecond", QString(300, u'x') + "\r\nsecond", false,
       false, daLeft},
      {"a huge word wrapped, then a line", QString(2000000, u'x') + " word\r\nsecond",
       QString(300, u'x') + " word\r\nsecond", true, false, daLeft},
      {"fully justified", QString(2000000, u'x') + " word two\rthree", QString(300, u'x') + " word two\rthree", true,
       false, daFull},
      {"huge wrapped words", QStringLiteral("ab cd ").repeated(200000), QStringLiteral("ab cd ").repeated(500), true,
       false, daLeft},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    QImage shown[2];
    for (int i = 0; i < 2; ++i) {
      TDesignObject o;
      TextOnly(o, i == 0 ? k.Long : k.Short);
      o.SetWordWrap(k.Wrap);
      o.SetEllipsis(k.Ellipsis);
      o.SetHAlign(k.Align);
      shown[i] = Paint(o, 200, 60);
    }
    EXPECT_EQ(shown[0], shown[1]);
  }
}

// How much of a long text is measured depends on the width asked about, not on the length.
TEST(ObjectDrawing, ALongTextIsMeasuredOnlyAsFarAsTheWidthAskedAbout)
{
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  c.Font().Name = "Arial";
  qsizetype reached[2] = {0, 0};
  int width[2] = {0, 0};
  const qsizetype sizes[2] = {1000000, 4000000};
  for (int i = 0; i < 2; ++i)
    width[i] = c.CappedWidth(QString(sizes[i], u'x'), 0, 500, &reached[i]);
  EXPECT_EQ(reached[0], reached[1]);
  EXPECT_LT(reached[0], 2000);
  EXPECT_GT(width[0], 500);
  EXPECT_EQ(width[0], width[1]);
  // A short text is measured whole, as before.
  qsizetype whole = 0;
  EXPECT_EQ(c.CappedWidth(QString(100, u'x'), 0, 5, &whole), c.TextWidth(QString(100, u'x')));
  EXPECT_EQ(whole, 100);
}

namespace {

// Numbers from 0 on, each followed by Separator, up to about Size characters: words that
// are all different, so none is measured only once for many.
QString Numbers(qsizetype Size, const QString& Separator)
{
  QString s;
  s.reserve(Size + 16);
  for (int k = 0; s.size() < Size; ++k)
    s += QString::number(k) + Separator;
  return s;
}

} // namespace

// A centred or bottom-aligned text far longer than its object can show is measured only
// around what shows: as many characters for a text four times as long.
TEST(ObjectDrawing, AlignedHugeTextsAreMeasuredOnlyAroundWhatShows)
{
  const struct {
    const char* Name;
    QString (*Make)(qsizetype);
    bool Wrap;
    TAlignments HAlign;
    TVerticalAlignment VAlign;
    int Rotation = 0;
  } cases[] = {
      {"one word, centred both ways", [](qsizetype n) { return QString(n, u'x'); }, false, daCenter, vaCenter},
      {"one word wrapped, centred both ways", [](qsizetype n) { return QString(n, u'x'); }, true, daCenter, vaCenter},
      {"words wrapped, centred both ways", [](qsizetype n) { return Numbers(n, " "); }, true, daCenter, vaCenter},
      {"words wrapped, at the bottom", [](qsizetype n) { return Numbers(n, " "); }, true, daLeft, vaBottom},
      {"lines, centred both ways", [](qsizetype n) { return Numbers(n, "\r\n"); }, false, daCenter, vaCenter},
      {"lines, at the bottom", [](qsizetype n) { return Numbers(n, "\n"); }, false, daRight, vaBottom},
      {"one word turned by 30 degrees", [](qsizetype n) { return QString(n, u'x'); }, false, daLeft, vaTop, 30},
      {"words turned by 200 degrees", [](qsizetype n) { return Numbers(n, " "); }, false, daLeft, vaTop, 200},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    qsizetype measured[2] = {0, 0};
    const qsizetype sizes[2] = {1000000, 4000000};
    for (int i = 0; i < 2; ++i) {
      TDesignObject o;
      TextOnly(o, k.Make(sizes[i]));
      o.SetWordWrap(k.Wrap);
      o.SetHAlign(k.HAlign);
      o.SetVAlign(k.VAlign);
      o.SetTextRotation(k.Rotation);
      o.SetBounds(0, 0, 200, 120);
      QImage img(200, 120, QImage::Format_RGB32);
      img.fill(QColor::fromRgb(kBackdrop));
      QPainter p(&img);
      TCanvas c(&p);
      o.Paint(c);
      measured[i] = c.MeasuredChars();
      EXPECT_TRUE(InkBox(img).isValid()) << "something shows";
    }
    EXPECT_GT(measured[0], 0);
    EXPECT_LT(measured[1], 100000);
    EXPECT_LE(measured[1], measured[0] * 3 / 2);
  }
}

// Turned by a quarter, a text is laid out in a recording of the object's size: the
// recording's clip keeps a very long line, plain or marked up, to what can show.
TEST(ObjectDrawing, QuarterTurnedHugeTextsAreMeasuredOnlyAsFarAsTheyShow)
{
  for (const bool html : {false, true}) {
    for (const int rotation : {90, 180, 270}) {
      SCOPED_TRACE(testing::Message() << (html ? "marked up, " : "plain, ") << rotation);
      qsizetype measured[2] = {0, 0};
      const qsizetype sizes[2] = {1000000, 4000000};
      for (int i = 0; i < 2; ++i) {
        TDesignObject o;
        TextOnly(o, Numbers(sizes[i], " "));
        o.SetWantHTML(html);
        o.SetWordWrap(false);
        o.SetTextRotation(rotation);
        o.SetBounds(0, 0, 200, 120);
        QImage img(200, 120, QImage::Format_RGB32);
        img.fill(QColor::fromRgb(kBackdrop));
        QPainter p(&img);
        TCanvas c(&p);
        const qsizetype before = TCanvas::AllMeasuredChars();
        o.Paint(c);
        measured[i] = TCanvas::AllMeasuredChars() - before;
        EXPECT_TRUE(InkBox(img).isValid()) << "something shows";
      }
      EXPECT_GT(measured[0], 0);
      EXPECT_LT(measured[1], 100000);
      EXPECT_LE(measured[1], measured[0] * 3 / 2);
    }
  }
}

// The end of a bottom-aligned text of many lines shows exactly as the same lines alone.
TEST(ObjectDrawing, TheEndOfAHugeBottomAlignedTextShowsAsItsLastLines)
{
  const QString all = Numbers(2000000, "\r\n");
  const qsizetype tail = all.lastIndexOf(u'\n', all.size() - 400) + 1;
  for (const bool wrap : {false, true}) {
    QImage shown[2];
    for (int i = 0; i < 2; ++i) {
      TDesignObject o;
      TextOnly(o, i == 0 ? all : all.mid(tail));
      o.SetWordWrap(wrap);
      o.SetVAlign(vaBottom);
      shown[i] = Paint(o, 200, 120);
    }
    EXPECT_EQ(shown[0], shown[1]) << "wrap " << wrap;
  }
}

// The index of a long text finds the same characters a plain search finds.
TEST(ObjectDrawing, TheIndexOfALongTextFindsWhatASearchFinds)
{
  QString text(3 * TLongTextIndex::kIndexed, u'a');
  const qsizetype n = text.size();
  const qsizetype spaceAt = TLongTextIndex::kBlock * 5 + 7, crAt = n - 3, lessAt = TLongTextIndex::kBlock * 20;
  text[spaceAt] = u' ';
  text[crAt] = u'\r';
  text[crAt + 1] = u'\n';
  text[lessAt] = u'<';
  text[10] = u'\n';
  const TLongTextIndex* index = TLongTextIndex::For(text);
  ASSERT_NE(index, nullptr);
  using I = TLongTextIndex;
  const struct {
    qsizetype From;
    unsigned Mask;
    qsizetype Expected;
  } cases[] = {
      {0, I::ckSpace, spaceAt},
      {spaceAt, I::ckSpace, spaceAt},
      {spaceAt + 1, I::ckSpace, n},
      {0, I::ckCR | I::ckLF, 10},
      {11, I::ckCR | I::ckLF, crAt},
      {crAt + 1, I::ckCR, n},
      {crAt + 1, I::ckLF, crAt + 1},
      {11, I::ckLess | I::ckSpace, spaceAt},
      {spaceAt + 1, I::ckLess | I::ckTab, lessAt},
      {n, I::ckSpace, n},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.From);
    EXPECT_EQ(index->Next(k.From, k.Mask), k.Expected);
  }
  EXPECT_EQ(index->LineEnds(0, n), 3);
  EXPECT_EQ(index->LineEnds(11, n), 2);
  EXPECT_EQ(index->LineEnds(11, crAt + 1), 1);
  EXPECT_EQ(index->LineEnds(0, 10), 0);
  EXPECT_EQ(TLongTextIndex::For(text), index) << "kept while the text is unchanged";
  EXPECT_EQ(TLongTextIndex::For(QStringLiteral("short")), nullptr);
}

// An object painted once and then changed paints as an object made with that change
// does: nothing kept from the first paint outlives a change of what the text looks like.
TEST(ObjectDrawing, APaintAfterAChangeLooksLikeAFreshObjectsPaint)
{
  const QString words = QStringLiteral("Several words\tthat wrap over lines\r\nand a second paragraph");
  auto make = [&](TDesignObject& o) {
    TextOnly(o, words);
    o.SetWordWrap(true);
  };
  // Paints at a zoom (through the painter's scale) or a resolution other than the screen's.
  auto paint = [](TDesignObject& o, int W, int H, double Zoom, int Dpi) {
    o.SetBounds(0, 0, W, H);
    QImage img(int(W * Zoom), int(H * Zoom), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
    img.fill(QColor::fromRgb(kBackdrop));
    QPainter p(&img);
    p.scale(Zoom, Zoom);
    TCanvas c(&p);
    o.Paint(c);
    return img;
  };
  using Change = std::function<void(TDesignObject&)>;
  const struct {
    const char* Name;
    Change Apply;
    int W = 120, H = 60;
    double Zoom = 1.0;
    int Dpi = 96;
  } cases[] = {
      {"text", [](TDesignObject& o) { o.SetText(QStringLiteral("Another text, quite different")); }},
      {"text of the same length", [&](TDesignObject& o) { o.SetText(QString(words).replace(u'a', u'o')); }},
      {"font name", [](TDesignObject& o) { o.SetFontName(QStringLiteral("Courier New")); }},
      {"font size", [](TDesignObject& o) { o.SetFontSize(16); }},
      {"bold", [](TDesignObject& o) { o.SetFontBold(true); }},
      {"italic", [](TDesignObject& o) { o.SetFontItalic(true); }},
      {"underline", [](TDesignObject& o) { o.SetFontStyle(fsUnderline); }},
      {"colour", [](TDesignObject& o) { o.SetFontColour(clRed); }},
      {"no word wrap", [](TDesignObject& o) { o.SetWordWrap(false); }},
      {"ellipsis", [](TDesignObject& o) { o.SetWordWrap(false), o.SetEllipsis(true); }},
      {"centred", [](TDesignObject& o) { o.SetHAlign(daCenter); }},
      {"right-aligned", [](TDesignObject& o) { o.SetHAlign(daRight); }},
      {"at the bottom", [](TDesignObject& o) { o.SetVAlign(vaBottom); }},
      {"margin", [](TDesignObject& o) { o.SetTextMargin(6); }},
      {"border width", [](TDesignObject& o) { o.SetBorderWidth(4); }},
      {"tabs not expanded", [](TDesignObject& o) { o.SetExpandTabs(false); }},
      {"narrower", nullptr, 70, 60},
      {"lower", nullptr, 120, 14},
      {"zoomed", nullptr, 120, 60, 2.0},
      {"another resolution", nullptr, 120, 60, 1.0, 300},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    TDesignObject o;
    make(o);
    const QImage first = paint(o, 120, 60, 1.0, 96);
    if (k.Apply)
      k.Apply(o);
    const QImage after = paint(o, k.W, k.H, k.Zoom, k.Dpi);
    TDesignObject fresh;
    make(fresh);
    if (k.Apply)
      k.Apply(fresh);
    EXPECT_EQ(after, paint(fresh, k.W, k.H, k.Zoom, k.Dpi));
    EXPECT_NE(after, first) << "the change shows";
    EXPECT_EQ(paint(o, 120, 60, 1.0, 96), paint(fresh, 120, 60, 1.0, 96)) << "and back at the first size";
  }
}

namespace {

// Texts of characters that a line cut at the box's edge, or left out when its box shows
// none of its rows, handles itself, and one that it leaves to the painter.
const QString kCutTexts[] = {
    QStringLiteral("Object 1234 with some text & symbols"),
    QStringLiteral("office affluent fjord ffi ffl fi fl"),
    QStringLiteral("WAVE To Ty Yo AV LT \"quoted\" ...!"),
    QStringLiteral("jjjj ffff //// ||| ]]] @@@ WWWW mmmm"),
    QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC \xC3\x80\xC3\x89\xC3\x8E \xC3\xB1\xC3\xA7\xC3\xBF 1234567890 "
                      "\xC2\xA0\xC2\xB1\xC2\xBF"),
    QStringLiteral("     leading spaces, then words and words"),
    // Not cut (a character outside the simple range): drawn whole, the same either way.
    QString::fromUtf8("Mixed \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D text with a right-to-left word"),
};
const char* const kCutFonts[] = {"Arial", "Tahoma", "Courier New"};
const int kCutStyles[] = {0, fsBold | fsItalic, fsUnderline | fsStrikeOut, fsItalic};

// Text drawn clipped to R by the canvas, and the whole text drawn under the same clip.
void ExpectCutLooksWhole(const QString& Text, const char* Font, int Style, int Size, TRect R, unsigned Flags)
{
  QImage shown[2];
  for (int whole = 0; whole < 2; ++whole) {
    shown[whole] = QImage(80, 60, QImage::Format_RGB32);
    shown[whole].fill(QColor::fromRgb(kBackdrop));
    QPainter p(&shown[whole]);
    TCanvas c(&p);
    c.Font().Name = QString::fromLatin1(Font);
    c.Font().Size = Size;
    c.Font().Style = Style;
    TRect r = R;
    if (whole)
      p.setClipRect(R.ToQRect());
    c.DrawText(Text, r, Flags | (whole ? DT::NOCLIP : 0u));
  }
  ASSERT_EQ(shown[0], shown[1]);
}

} // namespace

// A line running past the right edge of its box is drawn only as far as it can show, and
// shows exactly as the whole line drawn under the same clip.
TEST(ObjectDrawing, ALineCutAtTheBoxEdgeLooksLikeTheWholeLine)
{
  for (const QString& text : kCutTexts)
    for (const char* font : kCutFonts)
      for (int style : kCutStyles)
        for (int size : {8, 20})
          for (int w : {0, 1, 6, 15, 40}) {
            SCOPED_TRACE(QStringLiteral("%1 / %2 / style %3 / %4 pt / %5 px")
                             .arg(text, font)
                             .arg(style)
                             .arg(size)
                             .arg(w)
                             .toStdString());
            ExpectCutLooksWhole(text, font, style, size, TRect{20, 3, 20 + w, 36}, DT::NOPREFIX);
          }
}

// A box lower than its line shows the rows of the line it covers, exactly as the whole
// line drawn under the same clip, whichever rows those are.
TEST(ObjectDrawing, ALowBoxShowsTheRowsOfTheLineItCovers)
{
  for (const QString& text : kCutTexts)
    for (const char* font : kCutFonts)
      for (int style : kCutStyles)
        for (int size : {6, 9, 12, 20})
          for (int h = 0; h <= 2 * size; ++h)
            for (unsigned place : {0u, DT::SINGLELINE | DT::BOTTOM}) {
              SCOPED_TRACE(QStringLiteral("%1 / %2 / style %3 / %4 pt / %5 px high / at the %6")
                               .arg(text, font)
                               .arg(style)
                               .arg(size)
                               .arg(h)
                               .arg(place ? "bottom" : "top")
                               .toStdString());
              ExpectCutLooksWhole(text, font, style, size, TRect{4, 20, 60, 20 + h}, DT::NOPREFIX | place);
            }
}

// A line drawn again (from the glyphs shaped when it was drawn before) looks exactly as
// it did the first time, at any zoom.
TEST(ObjectDrawing, ALineDrawnAgainLooksAsTheFirstTime)
{
  int serial = 0;
  for (const QString& text : kCutTexts)
    for (const char* font : kCutFonts)
      for (int style : kCutStyles)
        for (int size : {7, 9, 20})
          for (double zoom : {1.0, 0.5, 1.5, 2.0}) {
            // A line no earlier drawing has shown.
            const QString line = text.left(24) + QStringLiteral(" again %1").arg(++serial);
            SCOPED_TRACE(QStringLiteral("%1 / %2 / style %3 / %4 pt / zoom %5")
                             .arg(line, font)
                             .arg(style)
                             .arg(size)
                             .arg(zoom)
                             .toStdString());
            QImage shown[3];
            for (QImage& img : shown) {
              img = QImage(400, 90, QImage::Format_RGB32);
              img.fill(QColor::fromRgb(kBackdrop));
              QPainter p(&img);
              p.scale(zoom, zoom);
              TCanvas c(&p);
              c.Font().Name = QString::fromLatin1(font);
              c.Font().Size = size;
              c.Font().Style = style;
              c.Font().Color = clBlue;
              TRect R{3, 5, 390, 80};
              c.DrawText(line, R, DT::NOPREFIX);
            }
            ASSERT_EQ(shown[1], shown[0]);
            ASSERT_EQ(shown[2], shown[0]);
          }
}
