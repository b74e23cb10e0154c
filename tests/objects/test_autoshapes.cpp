/*
 * Tests how the autoshapes and the outline object paint, serialise and map to tools. Paint sets
 * the object's bounds to W × H at the origin and draws into an image with spare rows and columns,
 * so pixels outside the box can be checked. CountPixels and InkBox scan every pixel for one
 * colour, giving a count or a bounding box. Most shapes come from Shape, which gives them a black
 * one-pixel outline and a lime fill, so a probe can tell outline, fill and untouched backdrop
 * apart.
 */
#include "objects/Autoshapes.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr unsigned kBackdrop = 0xCCDDEE; // what the shape does not paint stays this colour

// Paints the object as the screen does (W x H at the origin) on an image with room to
// spare on the right and at the bottom.
QImage Paint(TDesignObject& o, int W, int H, int Spare = 10)
{
  // The bounds are set before painting because Paint draws the box those bounds give.
  o.SetBounds(0, 0, W, H);
  QImage img(W + Spare, H + Spare, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&img);
  TCanvas c(&p);
  o.Paint(c);
  return img;
}

int CountPixels(const QImage& img, unsigned Rgb)
{
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      n += PixelRgb(img, x, y) == Rgb;
  return n;
}

// Black outline one pixel wide, lime fill.
template <class Kind> std::unique_ptr<Kind> Shape()
{
  auto o = std::make_unique<Kind>();
  o->SetBorderColour(clBlack);
  o->SetBorderWidth(1);
  o->SetFillColour(clLime);
  return o;
}

// The bounding box of the pixels of one colour.
QRect InkBox(const QImage& img, unsigned Rgb)
{
  // A default QRect is null, and OR-ing a null rectangle with a one-pixel rectangle gives that
  // pixel. The union therefore grows from the first match, and the result stays null if the colour
  // never occurs.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (PixelRgb(img, x, y) == Rgb)
        box |= QRect(x, y, 1, 1);
  return box;
}

} // namespace

TEST(Autoshapes, RightArrowCorners)
{
  auto arrow = Shape<TDesignRightArrow>();
  const QImage img = Paint(*arrow, 90, 60);
  // For 90 × 60 the shaft runs from y 20 to 40, a third and two thirds of the height. The head
  // starts at x 45, half the width, and its tip lies at (89, 30), the last column.
  for (QPoint p :
       {QPoint(0, 20), QPoint(45, 20), QPoint(45, 0), QPoint(89, 30), QPoint(45, 59), QPoint(45, 40), QPoint(0, 40)})
    EXPECT_EQ(PixelRgb(img, p.x(), p.y()), 0u) << "corner " << p.x() << "," << p.y();
  EXPECT_EQ(PixelRgb(img, 20, 30), 0x00FF00u) << "the shaft is filled";
  EXPECT_EQ(PixelRgb(img, 20, 10), kBackdrop) << "above the shaft";
  EXPECT_EQ(PixelRgb(img, 90, 30), kBackdrop) << "the tip stays on the last column";

  // Printing draws at the object's position.
  arrow->SetBounds(10, 5, 90, 60);
  QImage out(120, 80, QImage::Format_RGB32);
  out.fill(QColor::fromRgb(kBackdrop));
  {
    QPainter p(&out);
    TCanvas c(&p);
    arrow->DrawOn(c, true);
  }
  EXPECT_EQ(PixelRgb(out, 99, 35), 0u);
  EXPECT_EQ(PixelRgb(out, 10, 25), 0u);
  EXPECT_EQ(PixelRgb(out, 5, 35), kBackdrop);
}

TEST(Autoshapes, FourPointedStarReachesOnePixelFurther)
{
  auto star = Shape<TDesignStar4>();
  const QImage img = Paint(*star, 90, 60);
  // Unlike the arrow, whose tip stops at column 89, this star's tips reach x = W and y = H. This
  // is why Paint leaves spare pixels.
  EXPECT_EQ(PixelRgb(img, 90, 30), 0u) << "right tip at x = 90";
  EXPECT_EQ(PixelRgb(img, 45, 60), 0u) << "bottom tip at y = 60";
  EXPECT_EQ(PixelRgb(img, 0, 30), 0u);
  EXPECT_EQ(PixelRgb(img, 45, 0), 0u);
  EXPECT_EQ(PixelRgb(img, 45, 30), 0x00FF00u);
  EXPECT_EQ(PixelRgb(img, 91, 30), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 10, 10), kBackdrop) << "between the tips";
}

TEST(Autoshapes, FivePointedStarInTheSmallerSidesCircle)
{
  auto star = Shape<TDesignStar5>();
  const QImage img = Paint(*star, 100, 60);
  // Outer radius 30 about (50, 30): the tips at 90, 162, 234, 306 and 18 degrees, at
  // (50, 0), (21, 21), (32, 54), (68, 54) and (79, 21).
  for (QPoint p : {QPoint(50, 0), QPoint(21, 21), QPoint(32, 54), QPoint(68, 54), QPoint(79, 21)})
    EXPECT_EQ(PixelRgb(img, p.x(), p.y()), 0u) << "tip " << p.x() << "," << p.y();
  const QRect ink = InkBox(img, 0u);
  // The outline's ink spans x 21 to 79 and y 0 to 54, the extent of the five tips. The lowest tips
  // stop 6 pixels above the box's bottom at y 60.
  EXPECT_EQ(ink, QRect(QPoint(21, 0), QPoint(79, 54)));
  EXPECT_EQ(PixelRgb(img, 50, 30), 0x00FF00u);
  EXPECT_EQ(PixelRgb(img, 50, 50), kBackdrop) << "between the two lower tips (inner point at y 41)";
  EXPECT_EQ(PixelRgb(img, 15, 21), kBackdrop) << "nothing beyond the circle, though the box is wider";
  EXPECT_EQ(PixelRgb(img, 85, 21), kBackdrop);
}

TEST(Autoshapes, ClearFillOrClearBorder)
{
  auto diamond = Shape<TDesignDiamond>();
  // A clear fill style removes the fill, so no lime pixel appears anywhere.
  diamond->SetFillStyle(bsClear);
  QImage img = Paint(*diamond, 60, 40);
  EXPECT_EQ(PixelRgb(img, 30, 20), kBackdrop) << "a clear fill leaves the inside";
  EXPECT_EQ(PixelRgb(img, 30, 0), 0u);
  EXPECT_EQ(PixelRgb(img, 0, 20), 0u);
  EXPECT_EQ(CountPixels(img, 0x00FF00u), 0);

  diamond->SetFillStyle(bsSolid);
  // A clear border style removes the outline, so no black pixel appears.
  diamond->SetBorderStyle(psClear);
  img = Paint(*diamond, 60, 40);
  EXPECT_EQ(PixelRgb(img, 30, 20), 0x00FF00u) << "only the fill";
  EXPECT_EQ(CountPixels(img, 0u), 0);
}

TEST(Autoshapes, SelectedShowsFrameHandlesAndMarkerNotThePolygon)
{
  auto arrow = Shape<TDesignRightArrow>();
  // Once the shape is selected, the painted image shows the selection frame, the handles and the
  // marker, and the arrow itself is no longer painted.
  arrow->SetSelectMode(smFirst);
  QImage img = Paint(*arrow, 90, 60);
  EXPECT_EQ(PixelRgb(img, 20, 30), kBackdrop) << "no fill";
  EXPECT_EQ(PixelRgb(img, 60, 20), kBackdrop) << "no outline (the arrow head's upper edge)";
  EXPECT_EQ(PixelRgb(img, 20, 0), 0x808080u) << "grey frame";
  EXPECT_EQ(PixelRgb(img, 87, 57), 0xFFFFFFu) << "white bottom-right handle";
  EXPECT_EQ(PixelRgb(img, 1, 1), 0xFFFF00u) << "the yellow marker's quarter in the top-left corner";
  EXPECT_EQ(PixelRgb(img, 2, 1), 0xFFFF00u);
  EXPECT_EQ(PixelRgb(img, 1, 30), 0xFFFFFFu) << "the left middle handle is untouched by the marker";

  // Locking changes the frame to red and drops the handles, while the marker stays.
  arrow->SetLocked(true);
  img = Paint(*arrow, 90, 60);
  EXPECT_EQ(PixelRgb(img, 20, 0), 0xFF0000u) << "red frame when locked";
  EXPECT_EQ(PixelRgb(img, 88, 58), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 87, 57), kBackdrop) << "no handles";
  EXPECT_EQ(PixelRgb(img, 1, 1), 0xFFFF00u) << "the marker stays";
  EXPECT_EQ(PixelRgb(img, 5, 10), 0xFFFF00u) << "below the padlock's body";
}

TEST(Autoshapes, KindTableRows)
{
  // Each tool maps to a kind row that holds a class name. Both the first and the last outline
  // tools map to TDesignOutline.
  EXPECT_EQ(DesignKindOfTool(ttStar).ClassName, "TDesignStar5");
  EXPECT_EQ(DesignKindOfTool(ttTriangleLeft).ClassName, "TDesignLeftTriangle");
  EXPECT_EQ(DesignKindOfTool(ttParallelRight).ClassName, "TDesignPLRight");
  EXPECT_EQ(DesignKindOfTool(ttOutlineFirst).ClassName, "TDesignOutline");
  EXPECT_EQ(DesignKindOfTool(ttOutlineLast).ClassName, "TDesignOutline");
  for (const char* name : {"TDesignDiamond", "TDesignStar4", "TDesignCallout", "TDesignOutline"}) {
    // DesignObjectFromClassName returns a new object that the unique_ptr takes ownership of. Its
    // ClassName must match the name it was made from.
    std::unique_ptr<TDesignObject> o(DesignObjectFromClassName(name));
    EXPECT_EQ(o->ClassName(), name);
    EXPECT_TRUE(o->IsOutline()) << name << " gets no text from the tools";
  }
  // The diamond's kind row has no tools.
  EXPECT_TRUE(FindDesignKind("TDesignDiamond")->Tools.empty());
}

// --- Outline ------------------------------------------------------------------------------

TEST(Outline, EachFlagDrawsItsLine)
{
  // Probe points on each line of a 60 x 40 outline with a one-pixel pen.
  struct Case {
    const char* Name;
    void (TDesignOutline::*Set)(bool);
    QPoint Probe;
  };
  const Case cases[] = {
      {"top", &TDesignOutline::SetTopBorder, {15, 0}},          {"bottom", &TDesignOutline::SetBottomBorder, {15, 39}},
      {"left", &TDesignOutline::SetLeftBorder, {0, 10}},        {"right", &TDesignOutline::SetRightBorder, {59, 10}},
      {"horizontal", &TDesignOutline::SetHorizontal, {15, 19}}, {"vertical", &TDesignOutline::SetVertical, {30, 30}},
  };
  // Exactly one flag is set per pass. The probe on that flag's own line must be black, and every
  // other probe must stay the backdrop colour. The bottom and right probes lie on the last row
  // (39) and column (59), not on 40 and 60.
  for (const Case& on : cases) {
    TDesignOutline o;
    (o.*on.Set)(true);
    const QImage img = Paint(o, 60, 40);
    for (const Case& probe : cases)
      EXPECT_EQ(PixelRgb(img, probe.Probe.x(), probe.Probe.y()), &probe == &on ? 0u : kBackdrop)
          << on.Name << " set, probing " << probe.Name;
    EXPECT_EQ(PixelRgb(img, 45, 30), kBackdrop) << on.Name << ": nothing is filled";
  }

  // A wider pen keeps the far sides inside the box, one pen width from its edge.
  TDesignOutline wide;
  wide.SetBorderWidth(4);
  wide.SetRightBorder(true);
  const QImage img = Paint(wide, 60, 40);
  // A 4-pixel pen puts the right line at x 56, which is 60 - 4. Column 59 stays empty.
  EXPECT_EQ(PixelRgb(img, 56, 20), 0u);
  EXPECT_EQ(PixelRgb(img, 59, 20), kBackdrop);
}

TEST(Outline, NoFlagsDrawNothingAndTheCornerRadiusChangesNothing)
{
  TDesignOutline none;
  none.SetCornerRadius(12);
  // The whole 70 × 50 image, the 60 × 40 box plus 10 spare each way, keeps the backdrop colour.
  EXPECT_EQ(CountPixels(Paint(none, 60, 40), kBackdrop), 70 * 50);

  TDesignOutline square, round;
  for (TDesignOutline* o : {&square, &round}) {
    o->SetLeftBorder(true);
    o->SetTopBorder(true);
    o->SetRightBorder(true);
    o->SetBottomBorder(true);
  }
  round.SetCornerRadius(15);
  EXPECT_EQ(Paint(square, 60, 40), Paint(round, 60, 40));
}

TEST(Outline, PropertyListAndMerging)
{
  TDesignOutline a, b;
  a.SetLeftBorder(true);
  a.SetTopBorder(true);
  a.SetCornerRadius(5);
  b.SetLeftBorder(true);
  TNameValueList list;
  a.GetPropertyList(list, false);
  // The first 25 entries are shared object properties, and the outline appends its own 7 after
  // them.
  ASSERT_EQ(list.Count(), 25 + 7);
  const QStringList own = list.Lines().mid(25);
  EXPECT_EQ(own, QStringList({"LEFTBORDER=1", "TOPBORDER=1", "RIGHTBORDER=0", "BOTTOMBORDER=0", "VERTICAL=0",
                              "HORIZONTAL=0", "CORNER=5"}));

  // With true, the list is merged: an entry whose value differs from this object's value is
  // removed, and an equal one stays.
  b.GetPropertyList(list, true);
  EXPECT_EQ(list.Values("LEFTBORDER"), "1");
  EXPECT_EQ(list.IndexOfName("TOPBORDER"), -1) << "differs, so it is dropped";
  EXPECT_EQ(list.IndexOfName("CORNER"), -1);
  EXPECT_EQ(list.Values("VERTICAL"), "0");

  TNameValueList change;
  // A VERTICAL value of "yes" still sets the flag.
  change.Add("VERTICAL=yes");
  change.Add("LEFTBORDER=0");
  change.Add("CORNER=8");
  change.Add("leftborder=1"); // names are compared with case: ignored
  b.SetPropertyList(change);
  EXPECT_TRUE(b.Vertical());
  EXPECT_FALSE(b.LeftBorder());
  EXPECT_EQ(b.CornerRadius(), 8);
}

TEST(Outline, XmlElementsAndRoundTrip)
{
  TDesignOutline o;
  o.SetLeftBorder(true);
  o.SetBottomBorder(true);
  o.SetHorizontal(true);
  o.SetCornerRadius(-3);
  // In this XML the flags are written as -1 for true and 0 for false, and a negative corner radius
  // is written unchanged.
  const QByteArray xml = o.ToXMLBytes2();
  EXPECT_TRUE(xml.contains("  <TYPE>TDesignOutline</TYPE>\r\n"));
  EXPECT_TRUE(xml.endsWith("  <Autosize>0</Autosize>\r\n"
                           "  <LEFTBORDER>-1</LEFTBORDER>\r\n"
                           "  <RIGHTBORDER>0</RIGHTBORDER>\r\n"
                           "  <TOPBORDER>0</TOPBORDER>\r\n"
                           "  <BOTTOMBORDER>-1</BOTTOMBORDER>\r\n"
                           "  <VERTICAL>0</VERTICAL>\r\n"
                           "  <HORIZONTAL>-1</HORIZONTAL>\r\n"
                           "  <CORNER>-3</CORNER>\r\n"
                           "</DesignObject>\r\n"))
      << xml.constData();

  TDesignOutline back;
  // TopBorder is set before the read so the test can show that the XML's TOPBORDER of 0 clears it.
  back.SetTopBorder(true);
  ASSERT_TRUE(back.FromXMLString2(QString::fromUtf8(xml)));
  EXPECT_TRUE(back.LeftBorder());
  EXPECT_FALSE(back.TopBorder());
  EXPECT_FALSE(back.RightBorder());
  EXPECT_TRUE(back.BottomBorder());
  EXPECT_FALSE(back.Vertical());
  EXPECT_TRUE(back.Horizontal());
  EXPECT_EQ(back.CornerRadius(), -3);
  // Writing back the object read from the XML reproduces the same bytes.
  EXPECT_EQ(back.ToXMLBytes2(), xml);
}
