#include "app/CommandLine.h"

#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "objects/Barcodes.h"
#include "objects/Pictures.h"
#include "platform/TextHelpers.h"
#include "printing/PageOutput.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstring>

namespace {

const char* const Program = "zentaf-designer";

// The options that make a run work without a window (unknown options are usage errors
// of that run only once one of these is present).
bool IsOwnOption(const char* Arg)
{
  static const char* const Names[] = {"--export-pdf", "--export-png", "--dpi",    "--show-barcodes",
                                      "--help",       "-h",           "--version"};
  const char* eq = std::strchr(Arg, '=');
  const size_t len = eq ? size_t(eq - Arg) : std::strlen(Arg);
  for (const char* name : Names)
    if (std::strlen(name) == len && std::strncmp(Arg, name, len) == 0)
      return true;
  return false;
}

void PrintUsage(QTextStream& S)
{
  S << "Usage: " << Program << " [LAYOUT.qzpage]\n"
    << "       " << Program << " --export-pdf OUT.pdf [--show-barcodes] LAYOUT.qzpage\n"
    << "       " << Program << " --export-png OUT.png [--dpi N] [--show-barcodes] LAYOUT.qzpage\n"
    << "       " << Program << " --export-pdf DIR/ LAYOUT.qzpage...  (one OUT per layout, named after it)\n"
    << "\n"
    << "Without an export option the designer opens its window (with the layout, if one is named).\n"
    << "Exports need no display.\n"
    << "\n"
    << "  --export-pdf OUT   write each layout's page as a PDF at its paper size\n"
    << "  --export-png OUT   write each layout's page as a PNG\n"
    << "  --dpi N            resolution of --export-png, 1 to 2400 (default 300)\n"
    << "  --show-barcodes    draw barcodes as their real symbols\n"
    << "  --help             show this help\n"
    << "  --version          show the version\n"
    << "\n"
    << "Exit status: 0 when every file was written, 1 when a layout could not be read or an\n"
    << "output not written, 2 for a usage error.\n";
}

int UsageError(QTextStream& Err, const QString& Message)
{
  Err << Program << ": " << Message << "\n"
      << "Try '" << Program << " --help'.\n";
  Err.flush();
  return 2;
}

// Reads a layout the way the window's Open command does; false with the reason.
bool ReadLayout(TDesignContainer& Design, TDesignHeader& Header, const QString& FileName, QString& Error,
                QStringList& Warnings)
{
  QByteArray text;
  if (!ReadTextFileUtf8(FileName, text, Error))
    return false;
  TLayoutReadResult result;
  Design.FromXMLBytes(&Header, std::move(text), &result);
  switch (result.Status) {
  case TLayoutReadResult::Ok: break;
  case TLayoutReadResult::NotXml:
    Error = QStringLiteral("not a layout: %1 (line %2)").arg(result.Message).arg(result.Line);
    return false;
  case TLayoutReadResult::WrongRoot:
    Error = QStringLiteral("not a layout of this version: its root element is \"%1\", where \"%2\" was expected")
                .arg(result.Root, Header.RootName());
    return false;
  case TLayoutReadResult::Failed:
    Error = QStringLiteral("could not be read to its end: %1").arg(result.Message);
    return false;
  }
  if (!Design.Surface()) {
    Error = QStringLiteral("the layout has no page");
    return false;
  }
  Warnings = result.Warnings;
  // A dynamic image whose path names a file here that cannot be read (a pipe, a folder,
  // a file that is no picture) fails the layout as an unreadable layout does; a path
  // that names no file here is content for the generator.
  const QStringList pictures = LoadDynamicImages(Design.Surface()->Controls());
  if (!pictures.isEmpty()) {
    Error = QStringLiteral("a picture cannot be read: %1").arg(pictures.join(QStringLiteral("; ")));
    return false;
  }
  return true;
}

// Turns the barcode symbols on for the life of the object when asked, and restores the
// previous setting.
struct TBarcodeSymbols {
  bool Previous;
  explicit TBarcodeSymbols(bool On)
    : Previous(ShowBarcodeSymbols())
  {
    if (On)
      SetShowBarcodeSymbols(true);
  }
  ~TBarcodeSymbols() { SetShowBarcodeSymbols(Previous); }
};

} // namespace

bool IsCommandLineExport(int argc, char** argv)
{
  for (int i = 1; i < argc; ++i)
    if (argv[i] && IsOwnOption(argv[i]))
      return true;
  return false;
}

int RunCommandLine(const QStringList& Arguments, QTextStream& Out, QTextStream& Err)
{
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption pdfOption(QStringLiteral("export-pdf"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption pngOption(QStringLiteral("export-png"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption dpiOption(QStringLiteral("dpi"), QString(), QStringLiteral("N"));
  const QCommandLineOption barcodeOption(QStringLiteral("show-barcodes"));
  const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption versionOption(QStringLiteral("version"));
  parser.addOptions({pdfOption, pngOption, dpiOption, barcodeOption, helpOption, versionOption});
  parser.addPositionalArgument(QStringLiteral("layouts"), QString());
  if (!parser.parse(QStringList{QString::fromLatin1(Program)} + Arguments))
    return UsageError(Err, parser.errorText());

  if (parser.isSet(helpOption)) {
    PrintUsage(Out);
    Out.flush();
    return 0;
  }
  if (parser.isSet(versionOption)) {
    Out << Program << " " << ZENTAF_VERSION << "\n";
    Out.flush();
    return 0;
  }

  const bool pdf = parser.isSet(pdfOption), png = parser.isSet(pngOption);
  if (pdf == png)
    return UsageError(Err, pdf ? QStringLiteral("give either --export-pdf or --export-png, not both")
                               : QStringLiteral("nothing to export: give --export-pdf OUT or --export-png OUT"));
  const QStringList targets = parser.values(pdf ? pdfOption : pngOption);
  if (targets.size() > 1)
    return UsageError(Err, QStringLiteral("only one output may be named"));
  const QString& target = targets.first();
  if (target.isEmpty())
    return UsageError(Err, QStringLiteral("the output name is empty"));

  int dpi = 300;
  if (parser.isSet(dpiOption)) {
    if (pdf)
      return UsageError(Err, QStringLiteral("--dpi applies to --export-png only"));
    bool ok = false;
    const QStringList values = parser.values(dpiOption);
    dpi = values.last().toInt(&ok);
    if (!ok || dpi < 1 || dpi > 2400)
      return UsageError(Err,
                        QStringLiteral("--dpi needs a whole number from 1 to 2400, not \"%1\"").arg(values.last()));
  }

  const QStringList layouts = parser.positionalArguments();
  if (layouts.isEmpty())
    return UsageError(Err, QStringLiteral("no layout to export"));

  // A target ending in a separator or naming a folder receives one file per layout,
  // named after it.
  const QString extension = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
  const bool intoFolder = target.endsWith(u'/') || QFileInfo(target).isDir();
  if (!intoFolder && layouts.size() > 1)
    return UsageError(Err, QStringLiteral("several layouts need a folder as output (a name ending in \"/\")"));
  QStringList outputs;
  for (const QString& layout : layouts) {
    const QString out = intoFolder ? QDir(target).filePath(QFileInfo(layout).completeBaseName() + extension) : target;
    if (outputs.contains(out))
      return UsageError(Err, QStringLiteral("two layouts would both be written to %1").arg(out));
    outputs << out;
  }
  if (intoFolder && !QDir().mkpath(target)) {
    Err << Program << ": " << target << ": cannot create the folder\n";
    Err.flush();
    return 1;
  }

  TBarcodeSymbols symbols(parser.isSet(barcodeOption));
  int status = 0;
  for (int i = 0; i < layouts.size(); ++i) {
    const QString& layout = layouts[i];
    const QString& out = outputs[i];
    TDesignContainer design;
    TDesignHeader header;
    QString error;
    QStringList warnings;
    if (!ReadLayout(design, header, layout, error, warnings)) {
      Err << Program << ": " << layout << ": " << error << "\n";
      Err.flush();
      status = 1;
      continue;
    }
    for (const QString& w : warnings)
      Err << Program << ": " << layout << ": warning: " << w << "\n";
    const bool written = pdf ? ExportDesignPdf(design, out, &error) : ExportDesignPng(design, out, dpi, &error);
    if (!written) {
      Err << Program << ": " << out << ": cannot be written: " << error << "\n";
      status = 1;
    } else {
      Err << Program << ": " << layout << " -> " << out << "\n";
    }
    Err.flush();
  }
  return status;
}
