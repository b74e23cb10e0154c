/*
 * Checks the page layout model: a TDesignPage's defaults, the paper dimensions it derives from a
 * size name and orientation, and its background picture. It also checks the paper-size list, the
 * font-size ladder and the millimetre, inch and pixel conversions of TDesignUnits. Each test
 * builds its own objects. Pictures are first written to the test temp directory because
 * SetImagePath loads from a file path.
 */
#include "model/PageLayout.h"
#include "objects/DesignImage.h"

#include "support/Support.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

TEST(PageLayout, DefaultsAndPaperSizesByOrientation)
{
  TDesignPage page;
  EXPECT_EQ(page.PaperSize(), "A4");
  EXPECT_EQ(page.Orientation(), poPortrait);
  EXPECT_EQ(page.LeftMarginMM(), 15);
  EXPECT_EQ(page.BaseMarginMM(), 15);
  EXPECT_FALSE(page.WantImperial());
  EXPECT_FALSE(page.HasImage());
  EXPECT_EQ(page.PaperWidthMM(), 210);
  EXPECT_EQ(page.PaperHeightMM(), 297);

  // Switching to "LETTER" in portrait gives 216 by 279 mm; landscape then swaps width and height
  // instead of using another size.
  page.SetPaperSize("LETTER");
  EXPECT_EQ(page.PaperWidthMM(), 216);
  EXPECT_EQ(page.PaperHeightMM(), 279);
  page.SetOrientation(poLandscape);
  EXPECT_EQ(page.PaperWidthMM(), 279);
  EXPECT_EQ(page.PaperHeightMM(), 216);
}

TEST(PageLayout, NamesWithoutASizeReportA4)
{
  TDesignPage page;
  // Names compare with case, so "Letter" falls back where "LETTER" works; B5 and B4 are listed
  // names that still report the A4 size.
  for (const char* name : {"B5", "B4", "", "Letter", "XX"}) {
    page.SetPaperSize(QString::fromLatin1(name));
    EXPECT_EQ(page.PaperWidthMM(), 210) << name;
    EXPECT_EQ(page.PaperHeightMM(), 297) << name;
  }
  // A "WxH" name is read one dimension at a time: 120 is taken as the width, while the zero height
  // falls back to the A4 297.
  page.SetPaperSize("120X0"); // a usable width and no usable height
  EXPECT_EQ(page.PaperWidthMM(), 120);
  EXPECT_EQ(page.PaperHeightMM(), 297);
}

TEST(PageLayout, PaperSizeAndFontLadders)
{
  TDesignPageSize sizes;
  EXPECT_EQ(sizes.Count(), 30);
  EXPECT_EQ(sizes.GetSize(0), "A4");
  EXPECT_EQ(sizes.GetSize(1), "LETTER");
  EXPECT_EQ(sizes.GetSize(29), "98X112");
  // Indices outside 0..29 yield an empty name rather than failing.
  EXPECT_EQ(sizes.GetSize(30), "");
  EXPECT_EQ(sizes.GetSize(-1), "");

  TDesignFontSize fonts;
  EXPECT_EQ(fonts.Count(), 18);
  const struct {
    int size, next, prev;
  } cases[] = {{7, 8, 6}, {13, 14, 12}, {72, 72, 48}, {1000, 72, 72}, {14, 16, 12}, {6, 7, 6}, {1, 6, 6}, {48, 72, 36}};
  for (const auto& c : cases) {
    EXPECT_EQ(fonts.Next(c.size), c.next) << c.size;
    EXPECT_EQ(fonts.Prev(c.size), c.prev) << c.size;
  }
}

TEST(PageLayout, UnitsConvertWithoutRounding)
{
  TDesignUnits units;
  units.SetResolution(96);
  // 254 mm is 10 inches, so at 96 pixels per inch it is exactly 960 pixels, with no rounding to
  // whole pixels.
  EXPECT_DOUBLE_EQ(units.PixelsFromMMX(254), 960.0);
  EXPECT_DOUBLE_EQ(units.PixelsToMMX(96), 25.4);
  EXPECT_DOUBLE_EQ(units.PixelsFromInchesY(2), 192.0);
  EXPECT_DOUBLE_EQ(units.PixelsToInchesY(48), 0.5);
  // Two arguments set separate X and Y resolutions, so the same 25.4 mm (one inch) maps to 300
  // pixels across and 600 down.
  units.SetResolution(300, 600);
  EXPECT_DOUBLE_EQ(units.PixelsFromMMX(25.4), 300.0);
  EXPECT_DOUBLE_EQ(units.PixelsFromMMY(25.4), 600.0);
  // The screen converter of the offscreen test platform.
  EXPECT_DOUBLE_EQ(TDesignUnits().PPIX(), 96.0);
}

TEST(PageLayout, BackgroundPictureFromFile)
{
  const QString file = TestTempDir() + "/page-bg.png";
  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(file));

  TDesignPage page;
  page.SetImagePath(file);
  ASSERT_TRUE(page.HasImage());
  EXPECT_EQ(page.ImageType(), ditPNG);
  EXPECT_EQ(page.ImagePath(), file);
  // The loaded picture keeps the pixel size it was saved with.
  EXPECT_EQ(page.Image()->PictureWidth(), 30);
  EXPECT_EQ(page.Image()->PictureHeight(), 20);

  // An empty path turns the background off but keeps the path text.
  page.SetImagePath(QString());
  EXPECT_FALSE(page.HasImage());
  EXPECT_EQ(page.ImagePath(), file);

  // SetDefault drops the picture object itself, not just the flag, so Image() becomes null.
  page.SetDefault();
  EXPECT_FALSE(page.HasImage());
  EXPECT_EQ(page.Image(), nullptr);
}

TEST(PageLayout, MissingOrUndecodablePictureGivesNoPicture)
{
  const QString junk = TestTempDir() + "/junk.png";
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a picture");
  }
  for (const QString& file : {TestTempDir() + "/missing.png", junk}) {
    TDesignPage page;
    QString error;
    // SetImagePath reports failure through its return value and fills the optional error text; a
    // missing file and a file that does not decode fail the same way.
    EXPECT_FALSE(page.SetImagePath(file, &error)) << file.toStdString();
    EXPECT_TRUE(error.startsWith("Could not load image ")) << error.toStdString();
    EXPECT_FALSE(page.HasImage()) << file.toStdString();
    EXPECT_EQ(page.Image(), nullptr);
  }
}

TEST(PageLayout, AFailedLoadKeepsThePictureThePageHad)
{
  const QString file = TestTempDir() + "/page-kept.png";
  QImage img(12, 8, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(file, "PNG"));
  TDesignPage page;
  ASSERT_TRUE(page.SetImagePath(file));
  const auto image = page.Image();
  const TDesignImageType type = page.ImageType();

  // A failed load leaves the picture, path and type exactly as they were, so a bad path does not
  // erase a working background.
  EXPECT_FALSE(page.SetImagePath(TestTempDir() + "/nowhere/missing.jpg"));
  EXPECT_TRUE(page.HasImage());
  EXPECT_EQ(page.Image(), image);
  EXPECT_EQ(page.ImagePath(), file);
  EXPECT_EQ(page.ImageType(), type);
}
