/*
 * Tests the four barcode design kinds without encoding symbols: their defaults, kind-table rows,
 * symbology tables and captions, the placeholder drawn on screen and in print, setting values by
 * name and by list, property-list output and XML round trips. Paint draws an object at the origin
 * the way the screen does. Print draws it at its own position through DrawOn, the path the tests
 * treat as printing. Both first fill the image with kBackdrop, so the pixel checks can tell what
 * the object drew from what it left alone. SettingsOf reaches the settings of either the static or
 * the bound class of one dimension.
 */
#include "objects/Barcodes.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Paint and Print fill with this first, so a pixel still equal to it afterwards was never touched;
// the print test relies on this five pixels outside the frame.
constexpr unsigned kBackdrop = 0xCCDDEE; // what the object does not paint stays this colour
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;

// The four kinds in static, bound, static 2D, bound 2D order; tests that must hold for every kind
// loop over this.
const char* const kKinds[] = {"TDesignBarcode", "TDesignBarcodeField", "TDesignBarcode2D", "TDesignBarcode2DField"};

std::unique_ptr<TDesignObject> Make(const char* ClassName)
{
  // The test owns the created object; the unique_ptr deletes it at scope end.
  return std::unique_ptr<TDesignObject>(DesignObjectFromClassName(QString::fromLatin1(ClassName)));
}

// Paints the object as the screen does, on a W x H image.
QImage Paint(TDesignObject& o, int W, int H)
{
  // Moving the object to (0, 0) lets image coordinates equal object coordinates, but it overwrites
  // any earlier position, so a test must print before it paints.
  o.SetBounds(0, 0, W, H);
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&img);
  TCanvas c(&p);
  o.Paint(c);
  return img;
}

// Prints the object at its position on a shared Size canvas.
QImage Print(TDesignObject& o, QSize Size)
{
  QImage img(Size, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&img);
  TCanvas c(&p);
  // Unlike Paint this keeps the bounds, so an object at (50, 40) lands at (50, 40) on the shared
  // canvas.
  o.DrawOn(c, true);
  return img;
}

// A pixel of the grey caption: red, green and blue alike, between black and white.
bool IsGrey(unsigned rgb)
{
  const unsigned r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
  // Equal channels in 100..234 exclude the black frame and bars (0), white (255) and the backdrop
  // 0xCCDDEE (unequal channels); the caption's 0x808080 (128) passes.
  return r == g && g == b && r >= 100 && r < 235;
}

// The box of the pixels in Area for which Test holds; null when there are none.
template <typename TTest> QRect PixelBox(const QImage& img, QRect Area, TTest Test)
{
  // A default QRect is null and uniting a null rect with a pixel gives that pixel, so the box
  // grows only from matches and stays null when none match; the loops include bottom() and right()
  // because those are the last pixels inside Area.
  QRect box;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x)
      if (Test(PixelRgb(img, x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

// The settings of a 1D or 2D kind, bound or static; null for other objects.
template <typename TSettings, typename TStatic, typename TBound> const TSettings* SettingsOf(TDesignObject& o)
{
  // The static class is tried first, then the bound one; the returned pointer points into the
  // object and lives only as long as it does.
  if (auto* s = dynamic_cast<TStatic*>(&o))
    return &s->Settings();
  if (auto* b = dynamic_cast<TBound*>(&o))
    return &b->Settings();
  return nullptr;
}

// Red above 160 with green and blue below 120 catches the clRed text, including its smoothed
// edges, while the grey caption and the backdrop (green 0xDD) fail.
bool IsRedText(unsigned rgb) { return (rgb >> 16 & 0xFF) > 160 && (rgb >> 8 & 0xFF) < 120 && (rgb & 0xFF) < 120; }

} // namespace

TEST(Barcodes, NewObjectsHaveTheirDefaults)
{
  for (const char* name : {"TDesignBarcode", "TDesignBarcodeField"}) {
    SCOPED_TRACE(name);
    auto o = Make(name);
    ASSERT_EQ(o->ClassName(), name);
    const auto* p = SettingsOf<TBarcodeSettings, TDesignBarcode, TDesignBarcodeField>(*o);
    ASSERT_NE(p, nullptr);
    const TBarcodeSettings& s = *p;
    EXPECT_EQ(s.Encoding, 1);
    EXPECT_FALSE(s.CheckSum);
    EXPECT_EQ(s.ShowText, 0);
    EXPECT_EQ(s.TextPos, 0);
    EXPECT_EQ(s.BarRotate, 0);
    EXPECT_FALSE(s.DrawBMP);
  }
  for (const char* name : {"TDesignBarcode2D", "TDesignBarcode2DField"}) {
    SCOPED_TRACE(name);
    auto o = Make(name);
    ASSERT_EQ(o->ClassName(), name);
    const auto* p = SettingsOf<TBarcode2DSettings, TDesignBarcode2D, TDesignBarcode2DField>(*o);
    ASSERT_NE(p, nullptr);
    const TBarcode2DSettings& s = *p;
    EXPECT_EQ(s.Encoding, 0);
    EXPECT_FALSE(s.Quiet);
    EXPECT_EQ(s.BarRotate, 0);
  }
  // Only the bound kind wants the popup.
  EXPECT_TRUE(Make("TDesignBarcodeField")->WantPopup()) << "the bound kinds are content objects";
  EXPECT_FALSE(Make("TDesignBarcode")->WantPopup());
}

TEST(Barcodes, KindTableRows)
{
  EXPECT_EQ(DesignKindOfTool(ttBarcode).ClassName, "TDesignBarcode");
  EXPECT_EQ(DesignKindOfTool(ttBarcode2D).ClassName, "TDesignBarcode2D");
  EXPECT_EQ(FindDesignKind("TDesignBarcode")->Dialog, TKindDialog::Barcode);
  EXPECT_EQ(FindDesignKind("TDesignBarcode2D")->Dialog, TKindDialog::Barcode2D);
  // Properties on a bound barcode opens the text dialog.
  EXPECT_EQ(FindDesignKind("TDesignBarcodeField")->Dialog, TKindDialog::Text);
  EXPECT_EQ(FindDesignKind("TDesignBarcode2DField")->Dialog, TKindDialog::Text);
  EXPECT_TRUE(FindDesignKind("TDesignBarcodeField")->Tools.empty());
  EXPECT_TRUE(FindDesignKind("TDesignBarcode2DField")->Tools.empty());
}

TEST(Barcodes, SymbologyTablesAndCaptions)
{
  const auto one = BarcodeSymbologies();
  // Each row's Code equals its index, so code n is row n for 0..22.
  ASSERT_EQ(one.size(), 23u);
  for (size_t i = 0; i < one.size(); ++i)
    EXPECT_EQ(one[i].Code, int(i));
  EXPECT_STREQ(one[17].Label, "UPC E1");
  // The caption of code 17 is spelled as its label is not; the tests pin both strings as they
  // stand.
  EXPECT_EQ(BarcodeCaption(17), "IPC E1");
  EXPECT_STREQ(one[0].Label, "2of5 Interleaved");
  EXPECT_STREQ(one[22].Label, "EAN 128 C");

  const auto two = Barcode2DSymbologies();
  ASSERT_EQ(two.size(), 19u);
  for (size_t i = 0; i < two.size(); ++i)
    EXPECT_EQ(two[i].Code, int(i));
  EXPECT_STREQ(two[9].Label, "Data Matric ECC 2000");
  EXPECT_EQ(Barcode2DCaption(9), "ECC 2000");

  const struct {
    int code;
    const char* caption;
  } oneD[] = {{0, "2 of 5"},    {11, "PostNet"},      {22, "EAN 128C"},        {23, "Code 39"},
              {255, "Code 39"}, {256 + 17, "IPC E1"}, {-256 + 5, "code 128A"}, {-1, "Code 39"}},
    twoD[] = {{0, "QR Code"}, {7, "Compact"}, {18, "RSS Expanded"}, {19, "QR Code"}, {-1, "QR Code"}, {256, "QR Code"}};
  // Only the low eight bits choose: 256 + 17 gives 17, "IPC E1"; -256 + 5 has low byte 5, "code
  // 128A"; -1 has low byte 255, which like 23 is past the table and falls back to "Code 39".
  for (const auto& c : oneD)
    EXPECT_EQ(BarcodeCaption(c.code), c.caption) << c.code << ": the low eight bits choose";
  // Codes outside 0..18, as 19, -1 and 256 are, give "QR Code".
  for (const auto& c : twoD)
    EXPECT_EQ(Barcode2DCaption(c.code), c.caption) << c.code;
}

TEST(Barcodes, BarsOfThePlaceholder)
{
  for (const char* name : {"TDesignBarcode", "TDesignBarcodeField"}) {
    SCOPED_TRACE(name);
    auto o = Make(name);
    // At width 205 the step is 205 div 10 = 20, so bars stand at x = 20, 40, ..., 180 for k =
    // 1..9.
    const QImage img = Paint(*o, 205, 60);
    const int y = 8; // above the caption
    for (int k = 1; k < 10; ++k) {
      const int x = k * 20; // 205 div 10
      SCOPED_TRACE(k);
      EXPECT_EQ(PixelRgb(img, x, y), kBlack);
      if (k % 2 == 0) {
        EXPECT_EQ(PixelRgb(img, x - 1, y), kBlack) << "even bars are three pixels wide";
        EXPECT_EQ(PixelRgb(img, x + 1, y), kBlack);
        EXPECT_EQ(PixelRgb(img, x - 2, y), kWhite);
        EXPECT_EQ(PixelRgb(img, x + 2, y), kWhite);
      } else {
        EXPECT_EQ(PixelRgb(img, x - 1, y), kWhite) << "odd bars are one pixel wide";
        EXPECT_EQ(PixelRgb(img, x + 1, y), kWhite);
      }
    }
    EXPECT_EQ(PixelRgb(img, 195, y), kWhite) << "no bar at k = 10";
    // x = 10 lies half a step in, between the frame and the first bar, so it must be white.
    EXPECT_EQ(PixelRgb(img, 10, y), kWhite) << "bars step by W div 10";
    // The frame, three pixels wide, in the canvas's brush (white).
    EXPECT_EQ(PixelRgb(img, 0, 30), kBlack);
    EXPECT_EQ(PixelRgb(img, 204, 30), kBlack);
    EXPECT_EQ(PixelRgb(img, 30, 0), kBlack);
    EXPECT_EQ(PixelRgb(img, 30, 59), kBlack);
  }
}

TEST(Barcodes, NarrowObjectHasAllBarsOnItsLeftEdge)
{
  TDesignBarcode o;
  // Width 9 gives a step of 9 div 10 = 0, so every bar lands at x = 0; a three-pixel even bar
  // centred there also blackens x = 1, while 3..5 stay clear.
  const QImage img = Paint(o, 9, 60);
  for (int y : {8, 50}) {
    EXPECT_EQ(PixelRgb(img, 0, y), kBlack);
    EXPECT_EQ(PixelRgb(img, 1, y), kBlack);
    for (int x = 3; x <= 5; ++x)
      EXPECT_NE(PixelRgb(img, x, y), kBlack) << x << "," << y << ": no bar inside";
  }
}

TEST(Barcodes, CornerSquaresOf2DPlaceholder)
{
  const struct {
    int W, H, sw, sh;
  } cases[] = {{100, 60, 20, 15}, {200, 200, 20, 20}, {40, 32, 10, 8}};
  for (const char* name : {"TDesignBarcode2D", "TDesignBarcode2DField"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << name << " " << c.W << "x" << c.H);
      auto o = Make(name);
      const QImage img = Paint(*o, c.W, c.H);
      // The inner edges of each square (x2 and y2 exclusive, so the edge runs on the last
      // pixel inside), with white just beyond.
      const int left = c.sw - 1, right = c.W - c.sw, top = c.sh - 1, bottom = c.H - c.sh;
      // Half a square plus one is a point along each square's inner edge; for 100 x 60 the left
      // edge is x = 19 at y = 8, with white checked at x = 22.
      const int midSquareX = c.sw / 2 + 1, midSquareY = c.sh / 2 + 1;
      EXPECT_EQ(PixelRgb(img, left, midSquareY), kBlack);
      EXPECT_EQ(PixelRgb(img, left + 3, midSquareY), kWhite);
      EXPECT_EQ(PixelRgb(img, midSquareX, top), kBlack);
      EXPECT_EQ(PixelRgb(img, midSquareX, top + 3), kWhite);
      // The bottom-right square is mirrored: for 100 x 60 its inner edge is x = 80 at y = 52,
      // white at x = 77.
      EXPECT_EQ(PixelRgb(img, right, c.H - midSquareY), kBlack);
      EXPECT_EQ(PixelRgb(img, right - 3, c.H - midSquareY), kWhite);
      EXPECT_EQ(PixelRgb(img, c.W - midSquareX, bottom), kBlack);
      EXPECT_EQ(PixelRgb(img, c.W - midSquareX, bottom - 3), kWhite);
      EXPECT_EQ(PixelRgb(img, right, midSquareY), kBlack) << "top right";
      EXPECT_EQ(PixelRgb(img, left, c.H - midSquareY), kBlack) << "bottom left";
      // The frame's edges between the squares.
      EXPECT_EQ(PixelRgb(img, c.W / 2, 0), kBlack);
      EXPECT_EQ(PixelRgb(img, 0, c.H / 2), kBlack);
    }
  }
}

TEST(Barcodes, GreyCaptionInTheMiddle)
{
  for (const char* name : kKinds) {
    SCOPED_TRACE(name);
    auto o = Make(name);
    const QImage img = Paint(*o, 200, 100);
    // The box around every grey pixel stands for the caption; its centre must lie within 6 pixels
    // of (100, 50).
    const QRect grey = PixelBox(img, img.rect(), IsGrey);
    ASSERT_FALSE(grey.isNull()) << "a grey caption";
    EXPECT_NEAR(grey.center().x(), 100, 6);
    EXPECT_NEAR(grey.center().y(), 50, 6);
    EXPECT_LT(grey.height(), 20) << "on one line";
    EXPECT_GT(grey.width(), 20);
    // Smoothed glyph edges take mixed greys, so only some pixels inside the caption box carry the
    // exact font colour.
    const QRect solid = PixelBox(img, grey, [](unsigned rgb) { return rgb == 0x808080; });
    EXPECT_FALSE(solid.isNull()) << "the font colour is (128, 128, 128)";
  }
  // The caption follows the code: "IPC E1" is wider than "MSI".
  TDesignBarcode wide, narrow;
  wide.SetPropertyByName("BCENCODING", "17");
  narrow.SetPropertyByName("BCENCODING", "10");
  const QImage a = Paint(wide, 200, 100), b = Paint(narrow, 200, 100);
  // Code 17 captions "IPC E1" and code 10 "MSI", so the wider grey box shows the caption is chosen
  // from the encoding.
  EXPECT_GT(PixelBox(a, a.rect(), IsGrey).width(), PixelBox(b, b.rect(), IsGrey).width());
}

TEST(Barcodes, PenAndFontComeBackAfterThePlaceholder)
{
  TDesignBarcode2DField o;
  o.SetBounds(0, 0, 100, 60);
  QImage img(100, 60, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  c.Pen().Color = clRed;
  c.Pen().Width = 2;
  c.Pen().Style = psDash;
  c.Font().Color = clBlue;
  // Copies taken before drawing; equality afterwards shows the placeholder puts back the caller's
  // dashed red pen and blue font.
  const TPen pen = c.Pen();
  const TFont font = c.Font();
  o.DrawObjectBordersOn(c, false);
  EXPECT_EQ(c.Pen(), pen);
  EXPECT_EQ(c.Font(), font);
}

TEST(Barcodes, PrintingDrawsAtThePositionWithoutText)
{
  for (const char* name : kKinds) {
    SCOPED_TRACE(name);
    auto o = Make(name);
    o->SetText("WWWWWWWW");
    o->SetFontColour(clRed);
    o->SetFontSize(14);
    // With bounds (50, 40, 100, 60) the frame spans x 50..149 and y 40..99, so the checks at 45,
    // 155, 35 and 105 fall five pixels outside it.
    o->SetBounds(50, 40, 100, 60);

    const QImage printed = Print(*o, QSize(300, 200));
    EXPECT_EQ(PixelRgb(printed, 50, 70), kBlack) << "the frame's left edge";
    EXPECT_EQ(PixelRgb(printed, 100, 40), kBlack) << "the frame's top edge";
    EXPECT_EQ(PixelRgb(printed, 45, 70), kBackdrop);
    EXPECT_EQ(PixelRgb(printed, 100, 35), kBackdrop);
    EXPECT_EQ(PixelRgb(printed, 155, 70), kBackdrop);
    EXPECT_EQ(PixelRgb(printed, 100, 105), kBackdrop);
    // Red text must be absent from the whole print while the grey caption still shows inside the
    // bounds.
    EXPECT_TRUE(PixelBox(printed, printed.rect(), IsRedText).isNull()) << "no text on output";
    EXPECT_FALSE(PixelBox(printed, QRect(50, 40, 100, 60), IsGrey).isNull()) << "the caption";

    // Drawing the text at an offset draws nothing either.
    QImage at(300, 200, QImage::Format_RGB32);
    at.fill(QColor::fromRgb(kBackdrop));
    {
      QPainter p(&at);
      TCanvas c(&p);
      o->DrawTextAt(c, 0);
    }
    EXPECT_TRUE(PixelBox(at, at.rect(), [](unsigned rgb) { return rgb != kBackdrop; }).isNull());

    // On screen the text shows over the placeholder.
    const QImage screen = Paint(*o, 100, 60);
    EXPECT_FALSE(PixelBox(screen, screen.rect(), IsRedText).isNull());
  }
}

TEST(Barcodes, SettingByName)
{
  TDesignBarcode bar;
  bar.SetPropertyByName("BCROTATE", "90");
  EXPECT_EQ(bar.Settings().BarRotate, 90);
  bar.SetPropertyByName("bcrotate", "180");
  // The lower-case name changes nothing, so 90 remains.
  EXPECT_EQ(bar.Settings().BarRotate, 90) << "names are exact";

  const struct {
    const char* value;
    bool on;
  } flags[] = {{"Yes", true}, {"T", true}, {"1", true}, {"0", false}, {"No", false}, {"", false}};
  for (const auto& f : flags) {
    // Setting the opposite value first makes a value that was ignored fail the check instead of
    // passing by chance.
    bar.SetPropertyByName("BCCHECKSUM", f.on ? "0" : "1");
    bar.SetPropertyByName("BCCHECKSUM", f.value);
    EXPECT_EQ(bar.Settings().CheckSum, f.on) << '"' << f.value << '"';
  }

  TDesignBarcodeField field;
  TNameValueList lines;
  // One CRLF-separated list mixes the bound field's names (Content, Summary) with the barcode
  // names, and both are applied.
  lines.SetText("Content=Orders.Code\r\nBCENCODING=14\r\nBCSHOW=3\r\nBCPOSITION=5\r\nBCDRAWBMP=Yes\r\nSummary=2");
  field.SetPropertyList(lines);
  EXPECT_EQ(field.Content(), "Orders.Code");
  EXPECT_EQ(field.Summary(), 2);
  EXPECT_EQ(field.Settings().Encoding, 14);
  EXPECT_EQ(field.Settings().ShowText, 3);
  EXPECT_EQ(field.Settings().TextPos, 5);
  EXPECT_TRUE(field.Settings().DrawBMP);

  TDesignBarcode2DField two;
  lines.SetText("BCENCODING=9\r\nBCROTATE=270\r\nBCQUIET=TRUE\r\nDataType=3\r\nBCCHECKSUM=1");
  two.SetPropertyList(lines);
  EXPECT_EQ(two.Settings().Encoding, 9);
  EXPECT_EQ(two.Settings().BarRotate, 270);
  // "TRUE" is taken as on, like "Yes", "T" and "1" above.
  EXPECT_TRUE(two.Settings().Quiet);
  EXPECT_EQ(two.DataType(), 3);

  // The static kinds take only their own names.
  TDesignBarcode2D plain;
  plain.SetPropertyByName("Content", "x");
  plain.SetPropertyByName("BCQUIET", "1");
  // The static kind ignores Content, so it stays empty while its own BCQUIET is still read.
  EXPECT_EQ(plain.Content(), "");
  EXPECT_TRUE(plain.Settings().Quiet);
}

TEST(Barcodes, PropertyListsAddTheBarcodeLinesAfterTheirBase)
{
  // The expected tails are the default values in writing order: encoding 1 for 1D kinds and 0 for
  // 2D kinds.
  const QStringList oneD = {"BCENCODING=1", "BCCHECKSUM=0", "BCSHOW=0", "BCPOSITION=0", "BCROTATE=0", "BCDRAWBMP=0"};
  const QStringList twoD = {"BCENCODING=0", "BCROTATE=0", "BCQUIET=0"};
  const struct {
    const char* name;
    bool content;
    QStringList tail;
  } cases[] = {{"TDesignBarcode", false, oneD},
               {"TDesignBarcodeField", true, oneD},
               {"TDesignBarcode2D", false, twoD},
               {"TDesignBarcode2DField", true, twoD}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Make(c.name);
    o->SetContent("Orders.Code");
    TNameValueList base;
    if (c.content) {
      TDesignField field;
      field.SetContent("Orders.Code");
      field.GetPropertyList(base, false);
      // The bound kinds' base is a plain field with the same content, whose Content line sits five
      // from the end of its list.
      ASSERT_EQ(base.Strings(base.Count() - 5), "Content=Orders.Code");
    } else {
      TDesignObject plain;
      plain.GetPropertyList(base, false);
    }
    TNameValueList list;
    // A stale line is added first; the count check then shows a non-merging call drops it before
    // writing.
    list.Add("stale=1");
    o->GetPropertyList(list, false);
    ASSERT_EQ(list.Count(), base.Count() + int(c.tail.size()));
    for (int i = 0; i < base.Count(); ++i)
      EXPECT_EQ(list.Strings(i), base.Strings(i));
    for (int i = 0; i < int(c.tail.size()); ++i)
      EXPECT_EQ(list.Strings(base.Count() + i), c.tail[i]);
  }

  // Merging drops the barcode lines that differ and keeps the shared ones.
  TDesignBarcode a, b;
  b.SetPropertyByName("BCROTATE", "90");
  b.SetPropertyByName("BCCHECKSUM", "1");
  TNameValueList merged;
  a.GetPropertyList(merged, false);
  // Merging with true removes the names whose values differ between a and b (rotation, checksum)
  // and keeps equal ones such as encoding 1.
  b.GetPropertyList(merged, true);
  EXPECT_EQ(merged.IndexOfName("BCROTATE"), -1);
  EXPECT_EQ(merged.IndexOfName("BCCHECKSUM"), -1);
  EXPECT_EQ(merged.Values("BCENCODING"), "1");
}

TEST(Barcodes, XmlWritesTheSettingsAfterTheCommonAndContentElements)
{
  TDesignBarcodeField field;
  field.SetText("12345");
  field.SetContent("Orders.Code");
  field.SetFormat("0000");
  field.SetSummary(1);
  field.SetDataType(2);
  TNameValueList lines;
  lines.SetText("BCENCODING=17\r\nBCCHECKSUM=1\r\nBCSHOW=3\r\nBCPOSITION=5\r\nBCROTATE=270\r\nBCDRAWBMP=1");
  field.SetPropertyList(lines);
  const QString xml = field.ToXMLString2();
  // The settings follow DataType as the last elements before the closing tag, with each on flag
  // written as -1.
  EXPECT_TRUE(xml.contains("<Content>Orders.Code</Content>\r\n  <Format>0000</Format>\r\n  <Summary>1</Summary>\r\n"
                           "  <DataType>2</DataType>\r\n  <BCENCODING>17</BCENCODING>\r\n"
                           "  <BCCHECKSUM>-1</BCCHECKSUM>\r\n  <BCSHOW>3</BCSHOW>\r\n  <BCPOSITION>5</BCPOSITION>\r\n"
                           "  <BCROTATE>270</BCROTATE>\r\n  <BCDRAWBMP>-1</BCDRAWBMP>\r\n</DesignObject>"))
      << xml.toStdString();

  TDesignBarcode2D two;
  lines.SetText("BCENCODING=9\r\nBCROTATE=90\r\nBCQUIET=1");
  two.SetPropertyList(lines);
  const QString xml2 = two.ToXMLString2();
  // The static 2D kind has no content elements, so its settings follow Autosize directly.
  EXPECT_TRUE(xml2.contains("<Autosize>0</Autosize>\r\n  <BCENCODING>9</BCENCODING>\r\n  <BCROTATE>90</BCROTATE>\r\n"
                            "  <BCQUIET>-1</BCQUIET>\r\n</DesignObject>"))
      << xml2.toStdString();
}

TEST(Barcodes, XmlRoundTripOfEachKind)
{
  const struct {
    const char* name;
    const char* settings;
  } cases[] = {
      {"TDesignBarcode", "BCENCODING=13\r\nBCCHECKSUM=1\r\nBCSHOW=2\r\nBCPOSITION=4\r\nBCROTATE=180\r\nBCDRAWBMP=1"},
      {"TDesignBarcodeField", "Content=A.B\r\nFormat=#\r\nSummary=3\r\nDataType=1\r\nBCENCODING=22\r\nBCCHECKSUM=1\r\n"
                              "BCSHOW=1\r\nBCPOSITION=3\r\nBCROTATE=90\r\nBCDRAWBMP=0"},
      {"TDesignBarcode2D", "BCENCODING=15\r\nBCROTATE=270\r\nBCQUIET=1"},
      {"TDesignBarcode2DField", "Content=C.D\r\nFormat=x&y\r\nSummary=1\r\nDataType=4\r\nBCENCODING=18\r\n"
                                "BCROTATE=90\r\nBCQUIET=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Make(c.name);
    o->SetBounds(10, 20, 150, 80);
    o->UpdateStoreAll();
    o->SetText("0123456789");
    TNameValueList lines;
    lines.SetText(QString::fromLatin1(c.settings));
    o->SetPropertyList(lines);
    const QByteArray first = o->ToXMLBytes2();
    EXPECT_TRUE(first.contains("<TYPE>" + QByteArray(c.name) + "</TYPE>"));

    auto back = Make(c.name);
    // Reading the written XML must succeed, and writing the read object again must give the same
    // bytes.
    ASSERT_TRUE(back->FromXMLString2(QString::fromUtf8(first)));
    EXPECT_EQ(back->ToXMLBytes2(), first);
    TNameValueList a, b;
    o->GetPropertyList(a, false);
    back->GetPropertyList(b, false);
    EXPECT_EQ(a.Values("BCENCODING"), b.Values("BCENCODING"));
    // The rotations set (180, 90, 270, 90) all differ from the default 0, so this fails if the
    // reader skipped the element.
    EXPECT_EQ(b.Values("BCROTATE"), lines.Values("BCROTATE")) << "the settings were read, not kept from defaults";
  }
}
