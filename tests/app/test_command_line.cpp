/*
 * Checks the designer's command-line export from end to end. RunCli passes arguments to
 * RunCommandLine with two string-backed streams, so each test sees the exit status (0 done, 1 a
 * layout or output failed, 2 a usage error) and every line written. Example resolves the shipped
 * sample layouts under ZENTAF_EXAMPLES, and the helpers read file heads, write fixtures and decode
 * barcodes from exported PNGs with ZXing. Other tests call the pieces directly: ParseCommandLine
 * for options, IsLayoutFile for content detection, and LargestExportDpi with ExportImageSize for
 * the pixel limit. Some start the built program as a child process, without a display or with a
 * stripped environment, to check what a real run prints and returns.
 */
#include "app/CommandLine.h"
#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/Barcodes.h"
#include "objects/ObjectKinds.h"
#include "printing/PageOutput.h"

#include "support/Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The three sample layouts; several tests loop over all of them, and in folder mode their base
// names become the output names.
const QStringList Examples = {QStringLiteral("shipping-label"), QStringLiteral("invoice"),
                              QStringLiteral("product-sheet")};

// Path of the sample named Name, for example "invoice" gives ZENTAF_EXAMPLES/invoice.qzpage.
QString Example(const QString& Name) { return QStringLiteral(ZENTAF_EXAMPLES "/%1.qzpage").arg(Name); }

// One run of the command line, with what it wrote.
struct TRun {
  // Stays -1 until RunCommandLine's return value is stored.
  int Status = -1;
  // Out collects what the run writes to its output stream, such as help and version text; Err
  // collects progress lines and messages.
  QString Out, Err;
};

TRun RunCli(const QStringList& Arguments)
{
  TRun r;
  // Both streams write into the TRun's own strings, so nothing reaches the console and tests can
  // search the text.
  QTextStream out(&r.Out), err(&r.Err);
  r.Status = RunCommandLine(Arguments, out, err);
  return r;
}

QByteArray Head(const QString& FileName, int Bytes)
{
  QFile f(FileName);
  // A missing or unreadable file gives an empty array, which never equals "%PDF-", so a missing
  // output fails the comparison instead of stopping the test.
  return f.open(QIODevice::ReadOnly) ? f.read(Bytes) : QByteArray();
}

void WriteFile(const QString& FileName, const QByteArray& Bytes)
{
  QFile f(FileName);
  // ASSERT inside a void helper only returns from the helper; the calling test goes on, with the
  // failure recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Bytes);
}

std::string Decode(const QImage& Image, ZXing::BarcodeFormat Format)
{
  // ZXing is handed raw luminance bytes, so the image is first converted to one byte per pixel;
  // bytesPerLine passes the row stride, which may include padding.
  const QImage grey = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  // The search is limited to the one format under test, with try-harder for a slower, more
  // thorough scan.
  hints.setFormats(Format);
  hints.setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  // A failed read returns a fixed marker instead of empty text, so a failed assertion shows
  // plainly that nothing was decoded.
  return result.isValid() ? result.text() : std::string("<not decoded>");
}

} // namespace

TEST(CommandLine, ExportsOneLayoutToPdf)
{
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("label.pdf"));
  const TRun r = RunCli({QStringLiteral("--export-pdf"), out, Example(QStringLiteral("shipping-label"))});
  EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
  // Only the first five bytes are checked, because every PDF begins with the %PDF- header.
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
    // At 50 dpi this is 100 / 25.4 * 50 ≈ 196.9 px wide and 150 / 25.4 * 50 ≈ 295.3 px high; at
    // 150 dpi it is three times that. The tolerance of one pixel allows for rounding.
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
    // With several layouts the output argument is a folder, and each file is named after its
    // layout's base name, so invoice.qzpage becomes invoice.pdf.
    const TRun r = RunCli(QStringList{QStringLiteral("--export-pdf"), target} + layouts);
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    for (const QString& e : Examples) {
      // QDir::filePath joins with one separator whether or not target ends in one, so both forms
      // give the same expected paths.
      const QString out = QDir(target).filePath(e + QStringLiteral(".pdf"));
      EXPECT_EQ(Head(out, 5), QByteArray("%PDF-")) << out.toStdString();
      EXPECT_TRUE(r.Err.contains(out)) << r.Err.toStdString();
    }
    // Three layouts give three newline-terminated progress lines; any extra message would raise
    // the count.
    EXPECT_EQ(r.Err.count(u'\n'), 3) << "one progress line per file:\n" << r.Err.toStdString();
  }
}

TEST(CommandLine, UnreadableLayoutsFailByNameAndLeaveNoOutput)
{
  QTemporaryDir dir;
  // The root is opened but never closed, so this is a layout cut short.
  WriteFile(dir.filePath(QStringLiteral("broken.qzpage")), "<PageDesign10><DesignContainer>");
  // Well-formed XML, but its root is not a layout's.
  WriteFile(dir.filePath(QStringLiteral("other.qzpage")), "<?xml version=\"1.0\"?><SomethingElse/>");
  const QString out = dir.filePath(QStringLiteral("out/"));
  // Three ways to fail: truncated XML, a wrong root, and a file that does not exist.
  for (const QString& name : {QStringLiteral("broken"), QStringLiteral("other"), QStringLiteral("missing")}) {
    const QString layout = dir.filePath(name + QStringLiteral(".qzpage"));
    const TRun r = RunCli({QStringLiteral("--export-pdf"), out, layout, Example(QStringLiteral("invoice"))});
    EXPECT_EQ(r.Status, 1) << name.toStdString();
    EXPECT_TRUE(r.Err.contains(layout)) << r.Err.toStdString();
    // out already ends in a separator, so plain concatenation gives the folder path, for example
    // .../out/broken.pdf.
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
  // The error names the path that could not be written.
  EXPECT_TRUE(r.Err.contains(out)) << r.Err.toStdString();
}

TEST(CommandLine, UsageErrorsExitWithTwoAndWriteNothing)
{
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("o.pdf")), png = dir.filePath(QStringLiteral("o.png"));
  const QString a = Example(QStringLiteral("invoice")), b = Example(QStringLiteral("shipping-label"));
  const QString ep = QStringLiteral("--export-pdf"), eg = QStringLiteral("--export-png"), dpi = QStringLiteral("--dpi");
  // Each case is a usage error: the run must exit with 2 and point to --help before it touches any
  // file.
  const QList<QStringList> cases = {
      {},                                        // nothing asked
      {ep},                                      // no output named
      {ep, pdf},                                 // no layout
      {QStringLiteral("--bogus"), ep, pdf, a},   // unknown option
      {eg, png, dpi, QStringLiteral("abc"), a},  // bad --dpi
      {eg, png, dpi, QStringLiteral("0"), a},    //
      {eg, png, dpi, QStringLiteral("-5"), a},   //
      {eg, png, dpi, QStringLiteral("1201"), a}, // above the one range the export takes
      {eg, png, dpi, QStringLiteral("2400"), a}, //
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
    // Neither output may exist afterwards, which shows usage errors are caught before any export
    // starts.
    EXPECT_FALSE(QFile::exists(pdf) || QFile::exists(png)) << c.join(u' ').toStdString();
  }
}

TEST(CommandLine, HelpAndVersion)
{
  const TRun help = RunCli({QStringLiteral("--help")});
  EXPECT_EQ(help.Status, 0);
  // The help text must mention every option the program accepts.
  for (const char* option : {"--export-pdf", "--export-png", "--dpi", "--show-barcodes", "--version"})
    EXPECT_TRUE(help.Out.contains(QLatin1String(option))) << option;
  // The --dpi range stated in the help must match the one parsing enforces, and 2400 must not be
  // advertised.
  EXPECT_TRUE(help.Out.contains(QStringLiteral("1 to 1200"))) << help.Out.toStdString();
  EXPECT_FALSE(help.Out.contains(QStringLiteral("2400"))) << help.Out.toStdString();
  const TRun version = RunCli({QStringLiteral("--version")});
  EXPECT_EQ(version.Status, 0);
  // The version line is exactly the program name, the build's ZENTAF_VERSION and a newline,
  // written to the output stream.
  EXPECT_EQ(version.Out, QStringLiteral("zentaf-designer " ZENTAF_VERSION "\n"));
}

TEST(CommandLine, OnlyOwnOptionsMakeACommandLineRun)
{
  struct Case {
    std::vector<const char*> Args;
    bool Expected;
  };
  // IsCommandLineExport decides from the raw argv whether this is a command-line run. A layout
  // alone, or Qt's own -platform option, is not. Any of the program's options is, even after a
  // layout or in --option=value form. Options are matched whole, so --export-pdf-and-more does not
  // count as --export-pdf.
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
    // The failure message shows the last argument to identify the case.
    EXPECT_EQ(IsCommandLineExport(int(argv.size()), argv.data()), c.Expected) << c.Args.back();
  }
}

TEST(CommandLine, ShowBarcodesExportsRealSymbols)
{
  // ShowBarcodeSymbols is a process-wide setting; its value is recorded so the run can be checked
  // to restore it.
  const bool before = ShowBarcodeSymbols();
  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("plain.png")), real = dir.filePath(QStringLiteral("real.png"));
  const QString label = Example(QStringLiteral("shipping-label"));
  // The same label is exported twice, once plain and once with --show-barcodes, so the switch is
  // the only difference.
  ASSERT_EQ(RunCli({QStringLiteral("--export-png"), plain, label}).Status, 0);
  ASSERT_EQ(RunCli({QStringLiteral("--export-png"), real, QStringLiteral("--show-barcodes"), label}).Status, 0);
  EXPECT_EQ(ShowBarcodeSymbols(), before) << "the setting is given back after the run";
  // Without the switch the export holds no readable EAN-13 symbol.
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
    // Each sample starts with the three-byte UTF-8 byte order mark. It is stripped before parsing
    // and ToXMLBytes does not write it, which is why the comparison uses mid(3).
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << e.toStdString();
    TDesignContainer design;
    TDesignHeader header;
    TLayoutReadResult result;
    // The result carries a status and warnings, and both must be clean for a sample.
    design.FromXMLBytes(&header, bytes.mid(3), &result);
    EXPECT_EQ(result.Status, TLayoutReadResult::Ok) << e.toStdString();
    EXPECT_TRUE(result.Warnings.isEmpty()) << e.toStdString();
    // Writing the parsed design back must reproduce the file exactly, so the reader must not drop
    // or reorder any of the samples' data.
    EXPECT_EQ(design.ToXMLBytes(&header), bytes.mid(3)) << e.toStdString();
  }
  TDesignContainer label;
  TDesignHeader header;
  QFile f(Example(QStringLiteral("shipping-label")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Read here without a result argument; only the paper fields are checked.
  label.FromXMLBytes(&header, f.readAll().mid(3));
  // The paper text is width X height in millimetres and matches the separate width and height
  // fields; LabelOnPaper relies on this exact text.
  EXPECT_EQ(label.PageLayout()->PaperSize(), QStringLiteral("100X150"));
  EXPECT_EQ(label.PageLayout()->PaperWidthMM(), 100);
  EXPECT_EQ(label.PageLayout()->PaperHeightMM(), 150);
}

TEST(CommandLine, TheProgramExportsWithoutADisplay)
{
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no display variables and no forced platform, the child must still export, so the export
  // path needs no windowing system.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(v));
  const QString out = dir.filePath(QStringLiteral("invoice.pdf"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(ZENTAF_DESIGNER_EXE),
              {QStringLiteral("--export-pdf"), out, Example(QStringLiteral("invoice"))});
  // Waits at most 60 seconds, so a hang fails the assertion instead of blocking the suite.
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  EXPECT_EQ(Head(out, 5), QByteArray("%PDF-"));

  // A usage error and a start of the window still say what is wrong.
  QProcess usage;
  usage.setProcessEnvironment(env);
  // --export-pdf with nothing after it is a usage error and must exit with 2.
  usage.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {QStringLiteral("--export-pdf")});
  ASSERT_TRUE(usage.waitForFinished(60000));
  EXPECT_EQ(usage.exitCode(), 2);
  QProcess window;
  window.setProcessEnvironment(env);
  // A layout alone starts the window; with no display the program exits with 2 and says so on
  // stderr.
  window.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {Example(QStringLiteral("invoice"))});
  ASSERT_TRUE(window.waitForFinished(60000));
  EXPECT_EQ(window.exitCode(), 2);
  EXPECT_TRUE(window.readAllStandardError().contains("no display"));
}

// Parsing reads the arguments only: the options come back complete, or a usage error,
// and no file is read or written.
TEST(CommandLine, ParsingGivesTheOptionsOrAUsageError)
{
  QTemporaryDir dir;
  // The trailing separator means folder output; ParseCommandLine must work out the output paths
  // from it without creating the folder.
  const QString out = dir.filePath(QStringLiteral("out/"));
  {
    const TCommandLineParse p = ParseCommandLine({QStringLiteral("--export-png"), out, QStringLiteral("--dpi"),
                                                  QStringLiteral("150"), QStringLiteral("--show-barcodes"),
                                                  QStringLiteral("a.qzpage"), QStringLiteral("sub/b.qzpage")});
    ASSERT_TRUE(p.Ok()) << p.UsageError.toStdString();
    const TCommandLineOptions& o = p.Options;
    EXPECT_EQ(o.Action, TCommandLineOptions::TAction::Export);
    EXPECT_EQ(o.Format, TCommandLineOptions::TFormat::Png);
    EXPECT_TRUE(o.IntoFolder);
    EXPECT_EQ(o.Dpi, 150);
    EXPECT_TRUE(o.ShowBarcodes);
    EXPECT_EQ(o.Layouts, (QStringList{QStringLiteral("a.qzpage"), QStringLiteral("sub/b.qzpage")}));
    // Each output is the layout's base name with the format's extension inside the folder, so
    // sub/b.qzpage becomes out/b.png and the layout's own subfolder is dropped.
    EXPECT_EQ(o.Outputs, (QStringList{QDir(out).filePath(QStringLiteral("a.png")), QDir(out).filePath("b.png")}));
    EXPECT_FALSE(QFileInfo::exists(out)) << "parsing makes no folder";
  }
  {
    const TCommandLineParse p =
        ParseCommandLine({QStringLiteral("--export-pdf"), QStringLiteral("o.pdf"), QStringLiteral("a.qzpage")});
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.Options.Format, TCommandLineOptions::TFormat::Pdf);
    EXPECT_FALSE(p.Options.IntoFolder);
    // 300 is the resolution used when --dpi is not given.
    EXPECT_EQ(p.Options.Dpi, 300);
    // A single output that does not end in a separator is taken as given.
    EXPECT_EQ(p.Options.Outputs, QStringList{QStringLiteral("o.pdf")});
  }
  EXPECT_EQ(ParseCommandLine({QStringLiteral("--help")}).Options.Action, TCommandLineOptions::TAction::Help);
  EXPECT_EQ(ParseCommandLine({QStringLiteral("--version")}).Options.Action, TCommandLineOptions::TAction::Version);
  const TCommandLineParse bad =
      ParseCommandLine({QStringLiteral("--export-png"), QStringLiteral("o.png"), QStringLiteral("--dpi"),
                        QStringLiteral("1201"), QStringLiteral("a.qzpage")});
  EXPECT_FALSE(bad.Ok());
  // The exact text is checked, so the message keeps naming the allowed range and quoting the
  // rejected value.
  EXPECT_EQ(bad.UsageError, QStringLiteral("--dpi needs a whole number from 1 to 1200, not \"1201\""));
}

namespace {

// Returns the whole contents, or an empty array if the file cannot be opened.
QByteArray Bytes(const QString& FileName)
{
  QFile f(FileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of an example in Dir, under Name.
QString CopyExample(const QTemporaryDir& Dir, const QString& Example_, const QString& Name)
{
  const QString to = Dir.filePath(Name);
  // QFile::copy does not overwrite, so any earlier file of that name is removed first.
  QFile::remove(to);
  EXPECT_TRUE(QFile::copy(Example(Example_), to));
  // Gives the owner read and write access whatever permissions the source has, so later runs can
  // overwrite or remove the copy.
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
  return to;
}

} // namespace

// Two arguments swapped, or a layout named twice, would have turned a layout into a PDF:
// an export never writes over one of its layouts, nor over any file that holds a layout,
// whatever its name; nothing at all is written then.
TEST(CommandLine, AnExportNeverWritesOverALayout)
{
  QTemporaryDir dir;
  const QString invoice = CopyExample(dir, QStringLiteral("invoice"), QStringLiteral("invoice.qzpage"));
  const QString label = CopyExample(dir, QStringLiteral("shipping-label"), QStringLiteral("label.qzpage"));
  // A layout under a name that says nothing of it, and a link to the invoice.
  const QString disguised = CopyExample(dir, QStringLiteral("product-sheet"), QStringLiteral("sheet.pdf"));
  const QString link = dir.filePath(QStringLiteral("link.png"));
  ASSERT_TRUE(QFile::link(invoice, link));
  const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
  const QString ep = QStringLiteral("--export-pdf"), eg = QStringLiteral("--export-png");
  const QList<QStringList> cases = {
      {ep, invoice, label}, // output and layout swapped
      {ep, label, label},   // a layout onto itself
      {ep, QStringLiteral("%1/../%2/label.qzpage").arg(dir.path(), QFileInfo(dir.path()).fileName()), label},
      {eg, link, label},                        // a link to a layout
      {ep, disguised, label},                   // a layout named .pdf
      {ep, dir.path() + "/", label, disguised}, // into a folder, onto sheet.pdf
  };
  // Snapshots taken before any case; each case must leave all three files byte-identical.
  const QByteArray invoiceBytes = Bytes(invoice), labelBytes = Bytes(label), sheetBytes = Bytes(disguised);
  for (const QStringList& c : cases) {
    const TRun r = RunCli(c);
    EXPECT_EQ(r.Status, 2) << c.join(u' ').toStdString();
    // Refusals are usage errors with status 2 and a message that names the rule.
    EXPECT_TRUE(r.Err.contains(QStringLiteral("never writes over a layout"))) << r.Err.toStdString();
    EXPECT_EQ(Bytes(invoice), invoiceBytes);
    EXPECT_EQ(Bytes(label), labelBytes);
    EXPECT_EQ(Bytes(disguised), sheetBytes);
    // label.pdf is the output the folder case would write first; its absence shows the check
    // happens before any export.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("label.pdf")))) << "nothing at all is written";
  }
  // A file that is no layout is replaced as before, whatever its name.
  const QString notALayout = dir.filePath(QStringLiteral("notes.qzpage"));
  {
    QFile f(notALayout);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The layout root's name appears only as text inside another root, so this is not a layout and
    // may be replaced.
    f.write("<?xml version=\"1.0\"?><Notes>PageDesign10</Notes>");
  }
  EXPECT_EQ(RunCli({ep, notALayout, label}).Status, 0);
  EXPECT_EQ(Bytes(notALayout).left(5), QByteArray("%PDF-"));
  // A path that does not exist yet is written normally.
  EXPECT_EQ(RunCli({ep, fresh, label}).Status, 0);
  EXPECT_EQ(Bytes(fresh).left(5), QByteArray("%PDF-"));
}

TEST(CommandLine, ALayoutIsKnownByItsContent)
{
  QTemporaryDir dir;
  // A root element named PageDesign10 makes a layout, with or without a declaration, byte order
  // mark or comment before it, and even when the file ends just after that root starts. Another
  // root, non-XML text that merely contains the name, and an empty file are not layouts.
  const struct {
    const char* name;
    QByteArray text;
    bool layout;
  } cases[] = {
      {"example", Bytes(Example(QStringLiteral("invoice"))), true},
      {"no declaration", "<PageDesign10><DesignHeader/></PageDesign10>", true},
      {"cut short", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- a note -->\r\n<PageDesign10>\r\n<Desig", true},
      {"another root", "<?xml version=\"1.0\"?><PageDesign9/>", false},
      {"not xml", "%PDF-1.4 PageDesign10", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    const QString file = dir.filePath(QString::fromLatin1(c.name));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    f.close();
    EXPECT_EQ(IsLayoutFile(file), c.layout) << c.name;
  }
  // A folder and a missing path both give false instead of an error.
  EXPECT_FALSE(IsLayoutFile(dir.path())) << "a folder";
  EXPECT_FALSE(IsLayoutFile(dir.filePath(QStringLiteral("missing"))));
}

namespace {

// The shipping label on a paper of its own.
QString LabelOnPaper(const QTemporaryDir& Dir, const QString& Paper)
{
  QByteArray text = Bytes(Example(QStringLiteral("shipping-label")));
  // Swaps the paper element's text; if the sample's paper text ever changed, the replace would
  // match nothing and every copy would stay 100X150.
  text.replace("<PAPER>100X150</PAPER>", "<PAPER>" + Paper.toUtf8() + "</PAPER>");
  // Named after the paper, for example 2000X2000.qzpage, so the cases do not collide.
  const QString file = Dir.filePath(Paper + QStringLiteral(".qzpage"));
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return file;
}

} // namespace

// A PNG's memory grows with the page's area: an image of more than MaxExportPixels is
// refused with the largest resolution that fits, and nothing is written.
TEST(CommandLine, APngTooLargeIsRefusedWithTheResolutionThatFits)
{
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("big.png"));
  for (const QString& paper : {QStringLiteral("2000X2000"), QStringLiteral("5000X5000")}) {
    const QString layout = LabelOnPaper(dir, paper);
    TDesignContainer design;
    TDesignHeader header;
    design.FromXMLBytes(&header, Bytes(layout).mid(3));
    // At the default 300 dpi a 2000 mm side is about 2000 / 25.4 * 300 ≈ 23,622 px, so both papers
    // can only fit below 300 dpi.
    const int fits = LargestExportDpi(design);
    ASSERT_GT(fits, 0) << paper.toStdString();
    ASSERT_LT(fits, 300) << paper.toStdString();
    // fits is the largest resolution: at fits the pixel count is within MaxExportPixels and at
    // fits + 1 it is over. The long long casts keep the product from overflowing int.
    const QSize at = ExportImageSize(design, fits), above = ExportImageSize(design, fits + 1);
    EXPECT_LE((long long)at.width() * at.height(), MaxExportPixels);
    EXPECT_GT((long long)above.width() * above.height(), MaxExportPixels);

    // No --dpi is given, so the default 300 applies and is refused, and the message must name
    // fits.
    const TRun r = RunCli({QStringLiteral("--export-png"), out, layout});
    EXPECT_EQ(r.Status, 1) << paper.toStdString();
    EXPECT_TRUE(r.Err.contains(QStringLiteral("The largest resolution that fits is %1 dots per inch.").arg(fits)))
        << r.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
  }
  // The label itself fits at the highest resolution.
  TDesignContainer label;
  TDesignHeader header;
  label.FromXMLBytes(&header, Bytes(Example(QStringLiteral("shipping-label"))).mid(3));
  // The 100 x 150 mm label is capped by MaxExportDpi, not by the pixel limit.
  EXPECT_EQ(LargestExportDpi(label), MaxExportDpi);
}

// A PDF page's side is from 3 to 14,400 points: a page outside that is refused instead
// of written.
TEST(CommandLine, APdfPageOutsideTheFormatsSizesIsRefused)
{
  QTemporaryDir dir;
  const struct {
    const char* paper;
    bool written;
  } cases[] = {
      {"5000X100", true},  // 14,173 points
      {"5081X100", false}, // 14,402 points
      {"100X5100", false}, //
      {"2X100", true},     // 5.7 points
      {"1X100", false},    // 2.8 points
  };
  for (const auto& c : cases) {
    const QString layout = LabelOnPaper(dir, QString::fromLatin1(c.paper));
    // The output is named after the paper, so each case has its own file.
    const QString out = dir.filePath(QString::fromLatin1(c.paper) + QStringLiteral(".pdf"));
    const TRun r = RunCli({QStringLiteral("--export-pdf"), out, layout});
    // A case either ends with status 0 and a file, or with status 1 and no file.
    EXPECT_EQ(r.Status, c.written ? 0 : 1) << c.paper << ": " << r.Err.toStdString();
    EXPECT_EQ(QFileInfo::exists(out), c.written) << c.paper;
    if (!c.written) {
      EXPECT_TRUE(r.Err.contains(QStringLiteral("cannot be a PDF page"))) << r.Err.toStdString();
    }
  }
}

// Run as a service, or by root without a session, Qt has no runtime folder; what it says
// about that is no part of a successful export's output.
TEST(CommandLine, AServiceSeesOnlyTheProgressLines)
{
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With XDG_RUNTIME_DIR removed Qt has no runtime folder, and whatever it says about that must
  // stay off stderr.
  for (const char* v : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(v));
  const QString layout = Example(QStringLiteral("invoice"));
  const QString out = dir.filePath(QStringLiteral("invoice.pdf"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {QStringLiteral("--export-pdf"), out, layout});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0);
  // Stderr must hold exactly one progress line, the program name followed by layout -> output, and
  // nothing else.
  EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardError()),
            QStringLiteral("zentaf-designer: %1 -> %2\n").arg(layout, out));
  EXPECT_EQ(Head(out, 5), QByteArray("%PDF-"));
}

namespace {

// The shipping label with a dynamic image whose text is Text, written as FileName.
void WriteLabelWithDynamicImage(const QString& FileName, const QString& Text)
{
  QFile f(Example(QStringLiteral("shipping-label")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TDesignContainer design;
  TDesignHeader header;
  // Skips the byte order mark, as the other readers in this file do.
  design.FromXMLBytes(&header, f.readAll().mid(3));
  ASSERT_NE(design.Surface(), nullptr);
  // A dynamic image object created by its class name, as a layout file would create it.
  TDesignObject* image = DesignObjectFromClassName(QStringLiteral("TDesignImagePath"));
  ASSERT_NE(image, nullptr);
  // Placed at 20,20 with a size of 100 x 60 on the label's surface.
  design.Surface()->AddControlAt(image, QRect(20, 20, 100, 60));
  // The object's text is the image's path; the cases below vary it between a pipe and text that
  // names no file.
  image->SetText(Text);
  // The byte order mark is prepended because ToXMLBytes does not write it and the samples carry
  // it.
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
  // An empty path means the pipe could not be made, so the test stops instead of running without
  // it.
  ASSERT_FALSE(layoutPipe.Path().isEmpty());
  ASSERT_FALSE(picturePipe.Path().isEmpty());
  const QString withPipe = dir.filePath(QStringLiteral("photo-from-pipe.qzpage"));
  // A valid layout whose only problem is its image path, which names the pipe.
  WriteLabelWithDynamicImage(withPipe, picturePipe.Path());
  const struct {
    QString Layout;
    QString Reason;
  } cases[] = {
      {layoutPipe.Path(), QStringLiteral("It is not a regular file")},
      {withPipe, picturePipe.Path() + QStringLiteral(": Could not load image It is not a regular file")},
  };
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child uses Qt's offscreen platform, so a missing display is not what stops it.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const auto& c : cases) {
    for (const char* option : {"--export-pdf", "--export-png"}) {
      // "--export-" is nine characters, so option + 9 is "pdf" or "png", giving out.pdf or
      // out.png.
      const QString out = dir.filePath(QStringLiteral("out.") + QString::fromLatin1(option + 9));
      QProcess child;
      child.setProcessEnvironment(env);
      child.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {QString::fromLatin1(option), out, c.Layout});
      // Waits 30 seconds; a run still blocked after that is killed and reaped, then reported as
      // having waited.
      const bool finished = child.waitForFinished(30000);
      if (!finished) {
        child.kill();
        child.waitForFinished();
      }
      const QString err = QString::fromLocal8Bit(child.readAllStandardError());
      EXPECT_TRUE(finished) << c.Layout.toStdString() << " " << option << ": the run waited";
      EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
      EXPECT_EQ(child.exitCode(), 1) << err.toStdString();
      // The message names the path at fault: the layout file itself, or for the image case the
      // layout, with the pipe's path in Reason.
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
  // A bracketed field name and a Windows path; neither exists as a file here.
  for (const QString& text : {QStringLiteral("[Photo]"), QStringLiteral("D:\\Photos\\customer.jpg")}) {
    const QString layout = dir.filePath(QStringLiteral("content.qzpage"));
    WriteLabelWithDynamicImage(layout, text);
    const QString out = dir.filePath(QStringLiteral("content.pdf"));
    // Status 0 and a PDF are expected: an image path that names no file is not an error, unlike a
    // pipe.
    const TRun r = RunCli({QStringLiteral("--export-pdf"), out, layout});
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_EQ(Head(out, 5), QByteArray("%PDF-")) << text.toStdString();
  }
}
