// Getting a page out: PDF and PNG export, printing (a PDF printer stands in for a real
// one) and the print preview, measured from outside the program with poppler-utils.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "editing/Container.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/Barcodes.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "printing/PageOutput.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QInputDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>

// Defined before the ZXing header so that Result::text() gives a UTF-8 std::string, which DecodeQr
// returns.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString RunTool(const QString& Program, const QStringList& Arguments)
{
  QProcess p;
  p.start(Program, Arguments);
  // Waits at most a minute and returns only standard output; this is empty when the tool is
  // missing or fails, so callers then see an empty size, zero pages or a null image.
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's "Page size: 595.276 x 841.89 pts (A4)".
QSizeF PdfPageSize(const QString& File)
{
  for (const QString& line : RunTool("pdfinfo", {File}).split('\n')) {
    if (!line.startsWith("Page size:"))
      continue;
    // The first ten characters are "Page size:"; for "595.276 x 841.89 pts (A4)" the parts are
    // 595.276, x and 841.89, so the width is part 0 and the height part 2.
    const QStringList parts = line.mid(10).simplified().split(' ');
    if (parts.size() >= 3)
      return QSizeF(parts[0].toDouble(), parts[2].toDouble());
  }
  return QSizeF();
}

int PdfPages(const QString& File)
{
  // The same parse for the "Pages:" line, whose label is six characters; 0 when pdfinfo printed no
  // such line.
  for (const QString& line : RunTool("pdfinfo", {File}).split('\n'))
    if (line.startsWith("Pages:"))
      return line.mid(6).trimmed().toInt();
  return 0;
}

QImage RenderPdf(const QString& File, int Dpi)
{
  const QString base = File + QStringLiteral(".r%1").arg(Dpi);
  // With -singlefile, pdftoppm writes one greyscale page to base plus ".png", for example
  // "block.pdf.r600.png" for block.pdf at 600 dpi.
  RunTool("pdftoppm", {"-r", QString::number(Dpi), "-gray", "-png", "-singlefile", File, base});
  return QImage(base + ".png");
}

// The first and last dark pixel of row Y (or column X when Vertical), -1 when none.
std::pair<int, int> DarkRun(const QImage& Image, int At, bool Vertical = false)
{
  int first = -1, last = -1;
  const int n = Vertical ? Image.height() : Image.width();
  for (int i = 0; i < n; ++i) {
    const QRgb c = Vertical ? Image.pixel(At, i) : Image.pixel(i, At);
    // Dark means a grey value below 128 of 255; the run's length in pixels is last + 1 - first.
    if (qGray(c) < 128) {
      if (first < 0)
        first = i;
      last = i;
    }
  }
  return {first, last};
}

std::string DecodeQr(const QImage& Image)
{
  // Lum takes one byte per pixel; bytesPerLine is passed as the row stride because QImage pads
  // each row to four bytes.
  const QImage grey = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  // A placeholder text makes a failed decode show in the EXPECT_EQ message instead of an empty
  // string.
  return result.isValid() ? result.text() : std::string("<not decoded>");
}

// An object whose drawing fails, as a broken picture might.
class TFailingObject : public TDesignObject {
public:
  // Throws whenever it is drawn, so output fails part way through the page.
  void DrawOn(TCanvas&, bool) override { throw std::runtime_error("the picture is broken"); }
};

struct OutputFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  // Declared after prompts, which must exist when the page is built; d and s are then read from w
  // in that order.
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();
  QString dir = TestTempDir();

  OutputFixture()
  {
    s->SetSnapToGrid(false);
    // A4 at 600 dpi is larger than the default limit of a picture read.
    QImageReader::setAllocationLimit(1024);
  }

  TDesignObject* Add(int Left, int Top, int Width, int Height, TDesignObject* o = nullptr)
  {
    // With no object given, a plain TDesignObject is made; an object passed in, such as a barcode
    // field, goes to the surface as it is.
    if (!o)
      w.DoCreateObjectByName(s, "TDesignObject", o);
    s->AddControl(o);
    // Stored units are tenths of a millimetre: 200 is 20 mm and 1000 is 100 mm, as AddBlock's
    // sizes show.
    o->SetStoreLeft(Left);
    o->SetStoreTop(Top);
    o->SetStoreWidth(Width);
    o->SetStoreHeight(Height);
    return o;
  }
  // A black block: 100 mm wide, 20 mm high, 20 mm from the left and 30 mm from the top.
  void AddBlock()
  {
    TDesignObject* o = Add(200, 300, 1000, 200);
    o->SetText(QString());
    o->SetFillColour(clBlack);
    o->SetBorderColour(clBlack);
  }
  QString PrintToPdf(const QString& Name)
  {
    const QString file = dir + "/" + Name;
    w.Printer().setOutputFormat(QPrinter::PdfFormat);
    w.Printer().setOutputFileName(file);
    // The ribbon's Print button prints straight to the PDF file; the path is returned whether or
    // not a file was written.
    w.Ribbon()->btnPrint->click();
    return file;
  }
  QString ExportPdf(const QString& Name)
  {
    const QString file = dir + "/" + Name;
    QString error;
    // EXPECT keeps the test going and prints the export's error text; the path is returned either
    // way.
    EXPECT_TRUE(ExportDesignPdf(*d, file, &error)) << error.toStdString();
    return file;
  }
};

TEST_F(OutputFixture, TheSheetIsTheLayoutsPaperInItsOrientation)
{
  // Sizes are in points, 72 to the inch: A4's 210 by 297 mm is 595.3 by 841.9, and 120X80 is 120
  // mm = 340.2 wide by 80 mm = 226.8 high, swapped in landscape.
  const struct {
    const char* paper;
    TPrinterOrientation orientation;
    double w, h; // points
  } cases[] = {
      {"A4", poPortrait, 595.3, 841.9},  {"LETTER", poPortrait, 612, 792},  {"120X80", poPortrait, 340.2, 226.8},
      {"A4", poLandscape, 841.9, 595.3}, {"LETTER", poLandscape, 792, 612}, {"120X80", poLandscape, 226.8, 340.2},
  };
  int n = 0;
  for (const auto& c : cases) {
    d->PageLayout()->SetPaperSize(c.paper);
    d->PageLayout()->SetOrientation(c.orientation);
    const std::string what = std::string(c.paper) + (c.orientation == poLandscape ? " landscape" : " portrait");
    for (const QString& file : {ExportPdf(QString("export%1.pdf").arg(n)), PrintToPdf(QString("print%1.pdf").arg(n))}) {
      const QSizeF size = PdfPageSize(file);
      EXPECT_NEAR(size.width(), c.w, 0.1) << what << " " << file.toStdString();
      EXPECT_NEAR(size.height(), c.h, 0.1) << what << " " << file.toStdString();
      EXPECT_EQ(PdfPages(file), 1) << what;
    }
    ++n;
  }
  EXPECT_TRUE(prompts->Log.isEmpty()) << prompts->Log.join('\n').toStdString();
}

TEST_F(OutputFixture, PrintAndExportDrawAtTrueSizeFromTheSheetsCorner)
{
  AddBlock();
  for (const QString& file : {ExportPdf("block.pdf"), PrintToPdf("printed-block.pdf")}) {
    const QImage page = RenderPdf(file, 600);
    ASSERT_FALSE(page.isNull()) << file.toStdString();
    // One pixel at 600 dpi is 25.4 / 600 ≈ 0.042 mm, so the 0.2 mm tolerance is about five pixels.
    const double mm = 25.4 / 600;
    // The block spans 30 to 50 mm from the top, so the row at 40 mm, pixel 945, crosses its
    // middle.
    const auto [x1, x2] = DarkRun(page, qRound(40 / mm)); // a row through the middle of the block
    EXPECT_NEAR(x1 * mm, 20.0, 0.2) << file.toStdString();
    EXPECT_NEAR((x2 + 1 - x1) * mm, 100.0, 0.2) << file.toStdString();
    // The column at 70 mm lies midway across the block's 20 to 120 mm.
    const auto [y1, y2] = DarkRun(page, qRound(70 / mm), true);
    EXPECT_NEAR(y1 * mm, 30.0, 0.2) << file.toStdString();
    EXPECT_NEAR((y2 + 1 - y1) * mm, 20.0, 0.2) << file.toStdString();
  }
}

TEST_F(OutputFixture, TextsAreRealTextAndMarkupIsRendered)
{
  Add(200, 200, 1200, 100)->SetText("Plain words on the page");
  TDesignObject* html = Add(200, 400, 1200, 100);
  html->SetWantHTML(true);
  html->SetText("<b>Bold</b> and <i>slanted</i> words");
  // "-" sends pdftotext's output to standard output; simplified folds line breaks and runs of
  // spaces into single spaces.
  const QString text = RunTool("pdftotext", {ExportPdf("texts.pdf"), "-"}).simplified();
  EXPECT_TRUE(text.contains("Plain words on the page")) << text.toStdString();
  EXPECT_TRUE(text.contains("Bold and slanted words")) << text.toStdString();
  EXPECT_FALSE(text.contains("<b>")) << text.toStdString();
}

TEST_F(OutputFixture, PicturesKeepTheirOwnPixels)
{
  QImage picture(2000, 2000, QImage::Format_RGB32);
  // The colours come from each pixel's own coordinates, giving a picture with no flat areas.
  for (int y = 0; y < 2000; ++y)
    for (int x = 0; x < 2000; ++x)
      picture.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) & 0xFF));
  auto image = std::make_unique<TDesignImage>();
  image->SetImageType(ditPNG);
  image->SetPicture(picture);
  TDesignObject* o = Add(200, 200, 500, 500);
  o->SetImageMode(imStretch);
  o->SetImage(std::move(image));
  // Shown on screen first, so that a picture scaled down for the screen is at hand.
  QImage screen(800, 800, QImage::Format_RGB32);
  {
    QPainter p(&screen);
    TCanvas canvas(&p);
    // The export below must still embed all 2000 by 2000 pixels, not the copy made for this
    // drawing.
    o->DrawOn(canvas, true);
  }
  const QString list = RunTool("pdfimages", {"-list", ExportPdf("picture.pdf")});
  const QStringList lines = list.split('\n', Qt::SkipEmptyParts);
  // pdfimages -list prints two header lines and then one row per image, so lines[2] is the first
  // image.
  ASSERT_GE(lines.size(), 3) << list.toStdString();
  // page num type width height ...
  const QStringList row = lines[2].simplified().split(' ');
  // The columns are page, num, type, width and height; value gives an empty string when the row is
  // short.
  EXPECT_EQ(row.value(3), "2000") << list.toStdString();
  EXPECT_EQ(row.value(4), "2000") << list.toStdString();
}

TEST_F(OutputFixture, ABoundTwoDBarcodeDecodesToItsText)
{
  auto* field = new TDesignBarcode2DField;
  field->SetText(QStringLiteral("Printed page 42"));
  // 30 by 30 mm, which at 300 dpi is about 354 pixels square for the decoder.
  Add(300, 300, 300, 300, field);
  EXPECT_EQ(DecodeQr(RenderPdf(ExportPdf("barcode.pdf"), 300)), "Printed page 42");
  EXPECT_EQ(DecodeQr(RenderPdf(PrintToPdf("printed-barcode.pdf"), 300)), "Printed page 42");
}

TEST_F(OutputFixture, TheMenusPrintWithAndWithoutTheDialogAndExport)
{
  AddBlock();
  QStringList dialogs;
  int answer = QDialog::Rejected;
  // Stands in for every dialog the menus run: it records the dialog's class, sets 150 in any
  // QInputDialog and returns answer, which starts as Rejected.
  w.RunDialog = [&](QDialog& Dialog) {
    dialogs << Dialog.metaObject()->className();
    if (auto* input = qobject_cast<QInputDialog*>(&Dialog))
      input->setIntValue(150);
    return answer;
  };
  const QString printed = dir + "/menu-print.pdf";
  w.Printer().setOutputFormat(QPrinter::PdfFormat);
  w.Printer().setOutputFileName(printed);
  // Cancelling the print dialog prints nothing.
  w.Action("actFilePrint")->trigger();
  EXPECT_FALSE(QFile::exists(printed));
  answer = QDialog::Accepted;
  w.Action("actFilePrint")->trigger();
  EXPECT_EQ(PdfPageSize(printed).width(), PdfPageSize(ExportPdf("reference.pdf")).width());
  // The page set-up dialog serves only the system's printers: with a PDF printer the
  // user is told instead.
  w.Action("actFilePrintSetup")->trigger();
  ASSERT_FALSE(prompts->Log.isEmpty());
  EXPECT_TRUE(prompts->Log.last().startsWith("notice: No printer is installed")) << prompts->Log.last().toStdString();
  // Export PDF and Export Image ask for their files; the image at the chosen resolution.
  prompts->SaveFiles = {dir + "/menu-export", dir + "/menu-image.png"};
  w.Action("actFileExportPdf")->trigger();
  w.Action("actFileExportImage")->trigger();
  // Only the two print runs and the resolution question went through RunDialog; page set-up ended
  // in a notice, and Export PDF asked through the prompts.
  EXPECT_EQ(dialogs.join(u' ').toStdString(), "QPrintDialog QPrintDialog QInputDialog");
  EXPECT_EQ(PdfPages(dir + "/menu-export.pdf"), 1);
  const QImage png(dir + "/menu-image.png");
  ASSERT_FALSE(png.isNull());
  // 210 mm / 25.4 × 150 = 1240.2, giving 1240, and 297 mm gives 1753.9, giving 1754.
  EXPECT_EQ(png.size(), QSize(1240, 1754)); // A4 at 150 dpi
  EXPECT_EQ(qRound(png.dotsPerMeterX() * 0.0254), 150);
  // The row at 40 mm is pixel 236 at 150 dpi, through the middle of the block.
  const auto [x1, x2] = DarkRun(png, qRound(40 / 25.4 * 150));
  EXPECT_NEAR(x1 * 25.4 / 150, 20.0, 0.3);
  EXPECT_NEAR((x2 + 1 - x1) * 25.4 / 150, 100.0, 0.3);
  // Nothing but the written files is left beside them.
  EXPECT_EQ(QDir(dir).entryList({"menu-*"}, QDir::Files).size(), 3);
  EXPECT_TRUE(prompts->Log.filter("error").isEmpty()) << prompts->Log.join('\n').toStdString();
}

TEST_F(OutputFixture, AFailureWhileDrawingAbortsTheJobAndIsTold)
{
  AddBlock();
  Add(0, 0, 100, 100, new TFailingObject);
  const QString file = PrintToPdf("failed.pdf");
  // A PDF printer cannot abort its job; its half-drawn file is not left behind.
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_EQ(prompts->Log.size(), 1);
  EXPECT_TRUE(prompts->Log[0].startsWith("error: The design could not be printed.")) << prompts->Log[0].toStdString();
  EXPECT_TRUE(prompts->Log[0].contains("the picture is broken"));
  // An export that fails leaves no file behind, and an earlier file stays as it was.
  const QString pdf = dir + "/kept.pdf";
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier");
  old.close();
  QString error;
  // The same failing design is exported over a file that already exists.
  EXPECT_FALSE(ExportDesignPdf(*d, pdf, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(ExportDesignPng(*d, dir + "/failed.png", 100, &error));
  EXPECT_FALSE(QFile::exists(dir + "/failed.png"));
  QFile kept(pdf);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");
}

TEST_F(OutputFixture, ThePreviewDrawsWhatPrintPutsOnTheSheet)
{
  AddBlock();
  Add(200, 600, 1200, 100)->SetText("Shown in the preview");
  auto* field = new TDesignBarcode2DField;
  field->SetText(QStringLiteral("Previewed"));
  Add(200, 800, 300, 300, field);
  // The reference is rendered at the same 100 dpi as the preview's output, so the two images can
  // be compared pixel for pixel.
  const QImage exported = RenderPdf(ExportPdf("exported.pdf"), 100);
  QImage previewed;
  int pages = 0;
  w.RunDialog = [&](QDialog& Dialog) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(&Dialog);
    EXPECT_NE(preview, nullptr);
    if (!preview)
      return int(QDialog::Rejected);
    preview->resize(900, 760);
    preview->show();
    QApplication::processEvents();
    auto* widget = preview->findChild<QPrintPreviewWidget*>();
    EXPECT_NE(widget, nullptr);
    if (widget) {
      widget->fitInView();
      pages = widget->pageCount();
    }
    QApplication::processEvents();
    SaveShot(preview->grab().toImage(), "print-preview");
    // What the preview's pages are drawn by, sent to a PDF printer of its own.
    QPrinter other(QPrinter::HighResolution);
    other.setOutputFormat(QPrinter::PdfFormat);
    other.setOutputFileName(dir + "/previewed.pdf");
    // Full page with the preview printer's layout, so this sheet matches the export's sheet.
    other.setFullPage(true);
    other.setPageLayout(preview->printer()->pageLayout());
    Q_EMIT preview->paintRequested(&other);
    previewed = RenderPdf(dir + "/previewed.pdf", 100);
    return int(QDialog::Rejected);
  };
  w.Ribbon()->btnPrintPreview->click();
  EXPECT_EQ(pages, 1);
  ASSERT_FALSE(previewed.isNull());
  EXPECT_EQ(previewed, exported);
  // The print layout is A4 in whole points, 595.3 by 841.9 rounded.
  EXPECT_EQ(w.Printer().pageLayout().fullRectPoints().size(), QSize(595, 842));
  EXPECT_TRUE(prompts->Log.isEmpty());
}

} // namespace
