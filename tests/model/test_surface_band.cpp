/*
 * Tests a design band's XML form, how its millimetre height becomes a pixel height, how it reads
 * border elements and how it paints its strip. The Draw helper paints one band on a backdrop image
 * at left 5, top 3 and width 50, so a test can probe pixels inside and just outside the strip.
 * Several tests depend on call order: the pixel height is worked out when SetHeight runs, using
 * whichever units converter the band holds at that moment.
 */
#include "model/PageLayout.h"
#include "model/SurfaceBand.h"
#include "platform/Canvas.h"

#include "support/Support.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Pixels that the band does not paint keep this colour, which lets the probes find the strip's
// edges.
constexpr unsigned kBackdrop = 0xCCDDEE;

QImage Draw(TDesignSurfaceBand& Band, int OverrideHeight, int W = 80, int H = 80)
{
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&img);
  TCanvas c(&p);
  Band.DrawOn(c, 5, 3, 50, OverrideHeight, false);
  return img;
}

} // namespace

TEST(SurfaceBand, NewBandXml)
{
  TDesignSurfaceBand band;
  // The default band has a stored height of 10 but, until something converts it, a pixel height of
  // 0. Lines end in CRLF, and empty text elements are written as self-closing tags.
  EXPECT_EQ(band.ToXMLBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                                          "<DesignBand>\r\n"
                                          "  <Height>10</Height>\r\n"
                                          "  <Caption>Unknown</Caption>\r\n"
                                          "  <BackColor>16777215</BackColor>\r\n"
                                          "  <CanGrow>0</CanGrow>\r\n"
                                          "  <HideEmpty>0</HideEmpty>\r\n"
                                          "  <StartPage>0</StartPage>\r\n"
                                          "  <Expression/>\r\n"
                                          "  <Assoc/>\r\n"
                                          "  <Anchor>0</Anchor>\r\n"
                                          "  <Border>\r\n"
                                          "    <Width>0</Width>\r\n"
                                          "    <Color>0</Color>\r\n"
                                          "    <Style>0</Style>\r\n"
                                          "    <CornerSize>0</CornerSize>\r\n"
                                          "  </Border>\r\n"
                                          "  <ResetSheet>0</ResetSheet>\r\n"
                                          "  <PageRepeat>0</PageRepeat>\r\n"
                                          "</DesignBand>\r\n"));
  EXPECT_EQ(band.InternalHeight(), 0) << "no pixel height until Height is set";
}

TEST(SurfaceBand, XmlRoundTrip)
{
  TDesignSurfaceBand band;
  band.SetName("detail");
  band.SetHeight(25);
  band.SetCaption("Détail <1>");
  band.SetBackColor(0x00C0FF);
  band.SetStartPage(true);
  band.SetExpression("a > b");
  band.SetAssociation("orders");
  band.SetAnchor(-2);
  band.Border().SetBorderWidth(2);
  band.Border().SetBorderColour(clRed);
  band.Border().SetCornerStyle(dcsRound);
  band.Border().SetCornerSize(8);
  band.SetPageRepeat(true);
  QString text;
  band.ToXMLString(text);

  TDesignSurfaceBand back;
  ASSERT_TRUE(back.FromXMLString(text));
  EXPECT_EQ(back.Height(), 25);
  // With 96 dpi, 25 mm gives 25 / 25.4 × 96 = 94.49, which truncates to 94, the same figure as in
  // HeightMakesItsOwnScreenConverter.
  EXPECT_EQ(back.InternalHeight(), 94) << "the pixel height follows the height read";
  EXPECT_EQ(back.Caption(), "Détail <1>");
  EXPECT_EQ(back.Name(), "") << "the name is not stored";
  EXPECT_EQ(back.Border().CornerStyle(), dcsRound);
  QString again;
  back.ToXMLString(again);
  // Writing the band out again gives the identical text, so every element written is also read
  // back, apart from the name.
  EXPECT_EQ(again, text);
  EXPECT_FALSE(back.FromXMLString("<DesignBand><Height>"));
  EXPECT_EQ(back.Height(), 25) << "a text that is not XML changes nothing";
}

TEST(SurfaceBand, HeightMakesItsOwnScreenConverter)
{
  TDesignSurfaceBand band;
  // A new band has no converter. The first SetHeight creates one at 96 dpi, and the band owns it.
  ASSERT_EQ(band.Units(), nullptr);
  band.SetHeight(25);
  ASSERT_NE(band.Units(), nullptr);
  EXPECT_TRUE(band.OwnUnits());
  EXPECT_EQ(band.InternalHeight(), 94) << "25 mm at 96 dpi is 94.49 pixels";

  // A converter given later is used but not owned, and the pixel height stays until the
  // height is set again.
  TDesignUnits printer;
  printer.SetResolution(300);
  band.SetUnits(&printer);
  EXPECT_FALSE(band.OwnUnits());
  EXPECT_EQ(band.InternalHeight(), 94);
  band.SetHeight(10);
  // 10 mm at 300 dpi is 10 / 25.4 × 300 = 118.11, which truncates to 118.
  EXPECT_EQ(band.InternalHeight(), 118) << "118.11 at 300 dpi";

  // Handing the band its own converter back keeps it alive.
  TDesignSurfaceBand self;
  self.SetHeight(1);
  // The band is handed the pointer it already owns. The next SetHeight still converts, 254 mm at
  // 96 dpi giving 960, so the converter was not freed.
  self.SetUnits(self.Units());
  self.SetHeight(254);
  EXPECT_EQ(self.InternalHeight(), 960);
}

TEST(SurfaceBand, BorderStyleZeroKeepsRoundCorners)
{
  TDesignSurfaceBand band;
  band.Border().SetCornerStyle(dcsRound);
  // Style 0 is read here, yet the round corner set before the read stays in place. The missing
  // Height element leaves the default of 10.
  ASSERT_TRUE(band.FromXMLString("<DesignBand><Border><Width>3</Width><Style>0</Style></Border></DesignBand>"));
  EXPECT_EQ(band.Border().CornerStyle(), dcsRound);
  EXPECT_EQ(band.Border().BorderWidth(), 3);
  EXPECT_EQ(band.Height(), 10) << "missing elements leave their values";
}

TEST(SurfaceBand, DrawOnFillsTheStripAndFramesIt)
{
  TDesignSurfaceBand band;
  band.SetHeight(10); // 38 pixels
  band.SetBackColor(clYellow);
  QImage img = Draw(band, 0);
  // With a 38-pixel height the strip covers columns 5 to 54 and rows 3 to 40. The following probes
  // sit one pixel beyond each edge.
  EXPECT_EQ(PixelRgb(img, 5, 3), 0xFFFF00u);
  EXPECT_EQ(PixelRgb(img, 54, 40), 0xFFFF00u) << "the pixel height, 38 rows";
  EXPECT_EQ(PixelRgb(img, 54, 41), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 55, 20), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 4, 20), kBackdrop);

  img = Draw(band, 40);
  // An override height of 40 replaces the 38 and covers rows 3 to 42.
  EXPECT_EQ(PixelRgb(img, 20, 42), 0xFFFF00u) << "an override height of 40";
  EXPECT_EQ(PixelRgb(img, 20, 43), kBackdrop);

  // A border of width 0 draws nothing, whatever its corners.
  band.Border().SetBorderColour(clRed);
  band.Border().SetCornerStyle(dcsRound);
  band.Border().SetCornerSize(10);
  // The image drawn with a red, round-cornered border of width 0 equals the image drawn with no
  // border at all. The same holds for width -1.
  EXPECT_EQ(Draw(band, 40), img);
  band.Border().SetBorderWidth(-1);
  EXPECT_EQ(Draw(band, 40), img);

  band.Border().SetBorderWidth(1);
  band.Border().SetCornerStyle(dcsNone);
  img = Draw(band, 40);
  EXPECT_EQ(PixelRgb(img, 5, 3), 0xFF0000u) << "square corner";
  EXPECT_EQ(PixelRgb(img, 30, 42), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 20, 20), 0xFFFF00u) << "filled with the background";
  band.Border().SetCornerStyle(dcsRound);
  img = Draw(band, 40);
  EXPECT_NE(PixelRgb(img, 5, 3), 0xFF0000u) << "rounded corner";
  EXPECT_EQ(PixelRgb(img, 30, 3), 0xFF0000u);
}
