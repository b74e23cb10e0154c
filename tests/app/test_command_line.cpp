#include "app/CommandLine.h"
#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/Barcodes.h"
#include "objects/ObjectKinds.h"

#include "support/Support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

// The reader reports its text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QStringList Examples = {QStringLiteral("shipping-label"), QStringLiteral("invoice"),
                              QStringLiteral("product-sheet")};

QString Example(const QString& Name) { return QStringLiteral(ZENTAF_EXAMPLES "/%1.qzpage").arg(Name); }

// One run of the command line, with what it wrote.
struct TRun {
  int Status = -1;
  QString Out, Err;
};

TRun RunCli(const QStringList& Arguments)
{
  TRun r;
  QTextStream out(&r.Out), err(&r.Err);
  r.Status = RunCommandLine(Arguments, out, err);
  return r;
}

QByteArray Head(const QString& FileName, int Bytes)
{
  QFile f(FileName);
  return f.open(QIODevice::ReadOnly) ? f.read(Bytes) : QByteArray();
}

void WriteFile(const QString& FileName, const QByteArray& Bytes)
{
  QFile f(FileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Bytes);
}

std::string Decode(const QImage& Image, ZXing::BarcodeFormat Format)
{
  const QImage grey = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(Format);
  hints.setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? result.text() : std::string("<not decoded>");
}

} // namespace

TEST(CommandLine, ExportsOneLayoutToPdf)
{
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("label.pdf"));
  const TRun r = RunCli({QStringLiteral("--export-pdf"), out, Example(QStringLiteral("shipping-label"))});
  EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
  EXPECT_EQ(Head(out, 5), QByteArray("%PDF-"));
  EXPECT_TRUE(r.Err.contains(out)) << "a progress line names the output";
}

TEST(CommandLine, PngSizeFollowsDpi)
{
  // The label's paper is 100 x 150 mm.
  for (int dpi : {50, 150}) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("label.png"));
    const TRun r = RunCli({QStringLiteral("--export-png"), out, QStringLiteral("--dpi"), QString::number(dpi),
                           Example(QStringLiteral("shipping-label"))});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    const QImage img(out);
    ASSERT_FALSE(img.isNull()) << dpi;
    EXPECT_NEAR(img.width(), 100 / 25.4 * dpi, 1.0) << dpi;
    EXPECT_NEAR(img.height(), 150 / 25.4 * dpi, 1.0) << dpi;
  }
}

TEST(CommandLine, SeveralLayoutsGoIntoAFolderNamedAfterThem)
{
  QTemporaryDir dir;
  QStringList layouts;
  for (const QString& e : Examples)
    layouts << Example(e);
  // A new folder given with a trailing separator, and an existing one without.
  for (const QString& target : {dir.filePath(QStringLiteral("new/sub/")), dir.path()}) {
    const TRun r = RunCli(QStringList{QStringLiteral("--export-pdf"), target} + layouts);
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    for (const QString& e : Examples) {
      const QString out = QDir(target).filePath(e + QStringLiteral(".pdf"));
      EXPECT_EQ(Head(out, 5), QByteArray("%PDF-")) << out.toStdString();
      EXPECT_TRUE(r.Err.contains(out)) << r.Err.toStdString();
    }
    EXPECT_EQ(r.Err.count(u'\n'), 3) << "one progress line per file:\n" << r.Err.toStdString();
  }
}

TEST(CommandLine, UnreadableLayoutsFailByNameAndLeaveNoOutput)
{
  QTemporaryDir dir;
  WriteFile(dir.filePath(QStringLiteral("broken.qzpage")), "<PageDesign10><DesignContainer>");
  WriteFile(dir.filePath(QStringLiteral("other.qzpage")), "<?xml version=\"1.0\"?><SomethingElse/>");
  const QString out = dir.filePath(QStringLiteral("out/"));
  for (const QString& name : {QStringLiteral("broken"), QStringLiteral("other"), QStringLiteral("missing")}) {
    const QString layout = dir.filePath(name + QStringLiteral(".qzpage"));
    const TRun r = RunCli({QStringLiteral("--export-pdf"), out, layout, Example(QStringLiteral("invoice"))});
    EXPECT_EQ(r.Status, 1) << name.toStdString();
    EXPECT_TRUE(r.Err.contains(layout)) << r.Err.toStdString();
    EXPECT_FALSE(QFile::exists(out + name + QStringLiteral(".pdf"))) << name.toStdString();
    // The good layout named after the broken one is still exported.
    EXPECT_EQ(Head(out + QStringLiteral("invoice.pdf"), 5), QByteArray("%PDF-")) << name.toStdString();
  }
  // A single broken layout leaves no file under the requested name either.
  const QString single = dir.filePath(QStringLiteral("single.png"));
  const TRun r = RunCli({QStringLiteral("--export-png"), single, dir.filePath(QStringLiteral("broken.qzpage"))});
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(QFile::exists(single));
}

TEST(CommandLine, AnOutputThatCannotBeWrittenFails)
{
  QTemporaryDir dir;
  WriteFile(dir.filePath(QStringLiteral("plain-file")), "x");
  // A folder below an ordinary file cannot exist.
  const QString out = dir.filePath(QStringLiteral("plain-file/label.pdf"));
  const TRun r = RunCli({QStringLiteral("--export-pdf"), out, Example(QStringLiteral("shipping-label"))});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.Err.contains(out)) << r.Err.toStdString();
}

TEST(CommandLine, UsageErrorsExitWithTwoAndWriteNothing)
{
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("o.pdf")), png = dir.filePath(QStringLiteral("o.png"));
  const QString a = Example(QStringLiteral("invoice")), b = Example(QStringLiteral("shipping-label"));
  const QString ep = QStringLiteral("--export-pdf"), eg = QStringLiteral("--export-png"), dpi = QStringLiteral("--dpi");
  const QList<QStringList> cases = {
      {},                                        // nothing asked
      {ep},                                      // no output named
      {ep, pdf},                                 // no layout
      {QStringLiteral("--bogus"), ep, pdf, a},   // unknown option
      {eg, png, dpi, QStringLiteral("abc"), a},  // bad --dpi
      {eg, png, dpi, QStringLiteral("0"), a},    //
      {eg, png, dpi, QStringLiteral("-5"), a},   //
      {eg, png, dpi, QStringLiteral("2401"), a}, //
      {eg, png, dpi, a},                         // --dpi without its value takes the layout
      {ep, pdf, dpi, QStringLiteral("100"), a},  // --dpi for a PDF
      {ep, pdf, eg, png, a},                     // two kinds of output
      {ep, pdf, a, b},                           // several layouts into one file
      {QStringLiteral("--show-barcodes"), a},    // nothing to export
  };
  for (const QStringList& c : cases) {
    const TRun r = RunCli(c);
    EXPECT_EQ(r.Status, 2) << c.join(u' ').toStdString();
    EXPECT_TRUE(r.Err.contains(QStringLiteral("--help"))) << r.Err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf) || QFile::exists(png)) << c.join(u' ').toStdString();
  }
}

TEST(CommandLine, HelpAndVersion)
{
  const TRun help = RunCli({QStringLiteral("--help")});
  EXPECT_EQ(help.Status, 0);
  for (const char* option : {"--export-pdf", "--export-png", "--dpi", "--show-barcodes", "--version"})
    EXPECT_TRUE(help.Out.contains(QLatin1String(option))) << option;
  const TRun version = RunCli({QStringLiteral("--version")});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, QStringLiteral("zentaf-designer " ZENTAF_VERSION "\n"));
}

TEST(CommandLine, OnlyOwnOptionsMakeACommandLineRun)
{
  struct Case {
    std::vector<const char*> Args;
    bool Expected;
  };
  const Case cases[] = {
      {{"zentaf-designer"}, false},
      {{"zentaf-designer", "layout.qzpage"}, false},
      {{"zentaf-designer", "-platform", "xcb", "layout.qzpage"}, false},
      {{"zentaf-designer", "--export-pdf", "o.pdf", "a.qzpage"}, true},
      {{"zentaf-designer", "--export-png=o.png", "a.qzpage"}, true},
      {{"zentaf-designer", "a.qzpage", "--help"}, true},
      {{"zentaf-designer", "--version"}, true},
      {{"zentaf-designer", "--export-pdf-and-more"}, false},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.Args)
      argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(IsCommandLineExport(int(argv.size()), argv.data()), c.Expected) << c.Args.back();
  }
}

TEST(CommandLine, ShowBarcodesExportsRealSymbols)
{
  const bool before = ShowBarcodeSymbols();
  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("plain.png")), real = dir.filePath(QStringLiteral("real.png"));
  const QString label = Example(QStringLiteral("shipping-label"));
  ASSERT_EQ(RunCli({QStringLiteral("--export-png"), plain, label}).Status, 0);
  ASSERT_EQ(RunCli({QStringLiteral("--export-png"), real, QStringLiteral("--show-barcodes"), label}).Status, 0);
  EXPECT_EQ(ShowBarcodeSymbols(), before) << "the setting is given back after the run";
  EXPECT_EQ(Decode(QImage(plain), ZXing::BarcodeFormat::EAN13), "<not decoded>");
  // The label's twelve digits and their check digit.
  EXPECT_EQ(Decode(QImage(real), ZXing::BarcodeFormat::EAN13), "0123456789050");
}

TEST(CommandLine, ExamplesSaveBackByteForByte)
{
  for (const QString& e : Examples) {
    QFile f(Example(e));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.toStdString();
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << e.toStdString();
    TDesignContainer design;
    TDesignHeader header;
    TLayoutReadResult result;
    design.FromXMLBytes(&header, bytes.mid(3), &result);
    EXPECT_EQ(result.Status, TLayoutReadResult::Ok) << e.toStdString();
    EXPECT_TRUE(result.Warnings.isEmpty()) << e.toStdString();
    EXPECT_EQ(design.ToXMLBytes(&header), bytes.mid(3)) << e.toStdString();
  }
  TDesignContainer label;
  TDesignHeader header;
  QFile f(Example(QStringLiteral("shipping-label")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  label.FromXMLBytes(&header, f.readAll().mid(3));
  EXPECT_EQ(label.PageLayout()->PaperSize(), QStringLiteral("100X150"));
  EXPECT_EQ(label.PageLayout()->PaperWidthMM(), 100);
  EXPECT_EQ(label.PageLayout()->PaperHeightMM(), 150);
}

TEST(CommandLine, TheProgramExportsWithoutADisplay)
{
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(v));
  const QString out = dir.filePath(QStringLiteral("invoice.pdf"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(ZENTAF_DESIGNER_EXE),
              {QStringLiteral("--export-pdf"), out, Example(QStringLiteral("invoice"))});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  EXPECT_EQ(Head(out, 5), QByteArray("%PDF-"));

  // A usage error and a start of the window still say what is wrong.
  QProcess usage;
  usage.setProcessEnvironment(env);
  usage.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {QStringLiteral("--export-pdf")});
  ASSERT_TRUE(usage.waitForFinished(60000));
  EXPECT_EQ(usage.exitCode(), 2);
  QProcess window;
  window.setProcessEnvironment(env);
  window.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {Example(QStringLiteral("invoice"))});
  ASSERT_TRUE(window.waitForFinished(60000));
  EXPECT_EQ(window.exitCode(), 2);
  EXPECT_TRUE(window.readAllStandardError().contains("no display"));
}

namespace {

// The shipping label with a dynamic image whose text is Text, written as FileName.
void WriteLabelWithDynamicImage(const QString& FileName, const QString& Text)
{
  QFile f(Example(QStringLiteral("shipping-label")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TDesignContainer design;
  TDesignHeader header;
  design.FromXMLBytes(&header, f.readAll().mid(3));
  ASSERT_NE(design.Surface(), nullptr);
  TDesignObject* image = DesignObjectFromClassName(QStringLiteral("TDesignImagePath"));
  ASSERT_NE(image, nullptr);
  design.Surface()->AddControlAt(image, QRect(20, 20, 100, 60));
  image->SetText(Text);
  WriteFile(FileName, "\xEF\xBB\xBF" + design.ToXMLBytes(&header));
}

} // namespace

// A named pipe given as the layout, or as a dynamic image's path inside one, ends the run
// with status 1 at once, naming it, and writes nothing. The designer runs as a child that
// is stopped after a generous time, so that a regression fails instead of hanging.
TEST(CommandLine, APipeAsLayoutOrPictureFailsWithoutWaiting)
{
  QTemporaryDir dir;
  TFifo layoutPipe(QStringLiteral("pipe-layout.qzpage"), 60);
  TFifo picturePipe(QStringLiteral("pipe-photo.png"), 60);
  ASSERT_FALSE(layoutPipe.Path().isEmpty());
  ASSERT_FALSE(picturePipe.Path().isEmpty());
  const QString withPipe = dir.filePath(QStringLiteral("photo-from-pipe.qzpage"));
  WriteLabelWithDynamicImage(withPipe, picturePipe.Path());
  const struct {
    QString Layout;
    QString Reason;
  } cases[] = {
      {layoutPipe.Path(), QStringLiteral("It is not a regular file")},
      {withPipe, picturePipe.Path() + QStringLiteral(": Could not load image It is not a regular file")},
  };
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const auto& c : cases) {
    for (const char* option : {"--export-pdf", "--export-png"}) {
      const QString out = dir.filePath(QStringLiteral("out.") + QString::fromLatin1(option + 9));
      QProcess child;
      child.setProcessEnvironment(env);
      child.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {QString::fromLatin1(option), out, c.Layout});
      const bool finished = child.waitForFinished(30000);
      if (!finished) {
        child.kill();
        child.waitForFinished();
      }
      const QString err = QString::fromLocal8Bit(child.readAllStandardError());
      EXPECT_TRUE(finished) << c.Layout.toStdString() << " " << option << ": the run waited";
      EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
      EXPECT_EQ(child.exitCode(), 1) << err.toStdString();
      EXPECT_TRUE(err.contains(c.Layout)) << err.toStdString();
      EXPECT_TRUE(err.contains(c.Reason)) << err.toStdString();
      EXPECT_FALSE(QFile::exists(out)) << option;
    }
  }
  EXPECT_FALSE(layoutPipe.Release()) << "a run waited for a writer of the layout";
  EXPECT_FALSE(picturePipe.Release()) << "a run waited for a writer of the picture";
}

// A dynamic image whose path names no file here is content for the generator (or a path
// of another computer): the layout exports as it is.
TEST(CommandLine, ADynamicImageWhosePathIsNotHereStillExports)
{
  QTemporaryDir dir;
  for (const QString& text : {QStringLiteral("[Photo]"), QStringLiteral("D:\\Photos\\customer.jpg")}) {
    const QString layout = dir.filePath(QStringLiteral("content.qzpage"));
    WriteLabelWithDynamicImage(layout, text);
    const QString out = dir.filePath(QStringLiteral("content.pdf"));
    const TRun r = RunCli({QStringLiteral("--export-pdf"), out, layout});
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_EQ(Head(out, 5), QByteArray("%PDF-")) << text.toStdString();
  }
}
