/*
 * Runs the designer without a window: it tells from raw argv whether a run is windowless, parses
 * the arguments with QCommandLineParser into options or a usage error, and carries the options
 * out. An export first checks every output against the run's layouts and against existing layout
 * files, then creates the output folder if needed, and only then reads each layout the way the
 * Open command does and writes it as PDF or PNG. Each layout is reported on its own line of Err,
 * and one that fails does not stop the rest. Qt's messages can be collected in a mutex-guarded
 * list from HoldQtMessages on and written out later.
 */
#include "app/CommandLine.h"

#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "objects/Barcodes.h"
#include "objects/Pictures.h"
#include "platform/TextHelpers.h"
#include "printing/PageOutput.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Used as argv[0] for the parser and as the prefix of every message.
const char* const Program = "zentaf-designer";

// The options that make a run work without a window (unknown options are usage errors
// of that run only once one of these is present).
bool IsOwnOption(const char* Arg)
{
  // Only the part before any "=" is compared, and its length must match exactly: "--dpi=150" has
  // length 5 before the "=" and matches "--dpi", while "--dpix" matches nothing.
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
    << "  --dpi N            resolution of --export-png, " << MinExportDpi << " to " << MaxExportDpi
    << " (default 300)\n"
    << "  --show-barcodes    draw barcodes as their real symbols\n"
    << "  --help             show this help\n"
    << "  --version          show the version\n"
    << "\n"
    << "Exit status: 0 when every file was written, 1 when a layout could not be read or an\n"
    << "output not written, 2 for a usage error.\n";
}

// Returns the usage-error status, so callers can return it as the exit status.
int TellUsageError(QTextStream& Err, const QString& Message)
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
  // The bytes are moved into the reader, and the outcome comes back in result.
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
  // A read that succeeds but yields no surface still fails, because the export draws that surface.
  if (!Design.Surface()) {
    Error = QStringLiteral("the layout has no page");
    return false;
  }
  // Warnings are handed back only once the structural checks have passed.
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
  // Remembers the setting at construction. A false On leaves the current setting as it is, and the
  // destructor puts back Previous in either case, also when the export loop ends early.
  bool Previous;
  explicit TBarcodeSymbols(bool On)
    : Previous(ShowBarcodeSymbols())
  {
    if (On)
      SetShowBarcodeSymbols(true);
  }
  ~TBarcodeSymbols() { SetShowBarcodeSymbols(Previous); }
};

// How much of an existing file is read to tell whether it holds a layout: its document
// element comes after at most a declaration, comments and a document type.
constexpr qint64 LayoutSniffBytes = 1 << 20;

// Why writing Output would destroy a layout (empty when it would not): it is one of the
// layouts of this run, or an existing file that holds a layout.
QString OverwriteProblem(const QString& Output, const QStringList& Layouts)
{
  // An output that does not exist yet cannot destroy anything.
  const QFileInfo out(Output);
  if (!out.exists())
    return QString();
  // canonicalFilePath resolves "." and symbolic links, so "./a.qzpage" and a link to it compare
  // equal. It is empty for a missing file, which is why missing layouts are skipped below.
  const QString canonical = out.canonicalFilePath();
  for (const QString& layout : Layouts) {
    const QString input = QFileInfo(layout).canonicalFilePath();
    if (!input.isEmpty() && input == canonical)
      return QStringLiteral("%1: is one of the layouts to export; an export never writes over a layout "
                            "(are the output and the layout the wrong way round?)")
          .arg(Output);
  }
  // Decided by content, so a layout saved under a ".pdf" or ".png" name is refused as well.
  if (IsLayoutFile(Output))
    return QStringLiteral("%1: is a layout; an export never writes over a layout").arg(Output);
  return QString();
}

} // namespace

bool IsCommandLineExport(int argc, char** argv)
{
  // Starts at 1 to skip the program name, and skips null entries.
  for (int i = 1; i < argc; ++i)
    if (argv[i] && IsOwnOption(argv[i]))
      return true;
  return false;
}

namespace {
// The mutex is needed because Qt may call the message handler from any thread.
struct THeldMessages {
  std::mutex Mutex;
  QStringList Lines;
};
THeldMessages& HeldMessages()
{
  // A function-local static is built on first use and shared by every caller.
  static THeldMessages held;
  return held;
}
void HoldMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
  // A fatal message is written at once, because Qt ends the program after the handler returns and
  // a held line would never be shown.
  if (Type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", Message.toLocal8Bit().constData());
    std::fflush(stderr);
    return;
  }
  THeldMessages& held = HeldMessages();
  const std::lock_guard<std::mutex> guard(held.Mutex);
  held.Lines << Message;
}
} // namespace

void HoldQtMessages() { qInstallMessageHandler(HoldMessage); }

void WriteHeldQtMessages(QTextStream& Err)
{
  THeldMessages& held = HeldMessages();
  QStringList lines;
  {
    const std::lock_guard<std::mutex> guard(held.Mutex);
    // Swapping under the lock empties the shared list in one step. The writing below then runs
    // without the lock, and messages that arrive meanwhile stay for the next call.
    lines.swap(held.Lines);
  }
  for (const QString& line : lines)
    Err << Program << ": Qt: " << line << "\n";
  Err.flush();
}

bool IsLayoutFile(const QString& FileName)
{
  // Only a regular file is opened: reading a pipe or a device could wait for ever.
  const QFileInfo info(FileName);
  if (!info.isFile())
    return false;
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // Reads at most LayoutSniffBytes. XML that is malformed or cut off before the first element
  // makes atEnd true, and the result is false.
  QXmlStreamReader xml(file.read(LayoutSniffBytes));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement)
      return xml.name() == TDesignHeader().RootName();
  }
  return false;
}

TCommandLineParse ParseCommandLine(const QStringList& Arguments)
{
  using TAction = TCommandLineOptions::TAction;
  TCommandLineParse result;
  TCommandLineOptions& o = result.Options;
  // Stores the message and returns a copy of the whole result, so each check can return in one
  // line.
  const auto fail = [&result](const QString& Message) {
    result.UsageError = Message;
    return result;
  };
  QCommandLineParser parser;
  // A single-dash word such as "-export-pdf" is then read as the long option, not as separate
  // letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption pdfOption(QStringLiteral("export-pdf"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption pngOption(QStringLiteral("export-png"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption dpiOption(QStringLiteral("dpi"), QString(), QStringLiteral("N"));
  const QCommandLineOption barcodeOption(QStringLiteral("show-barcodes"));
  const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption versionOption(QStringLiteral("version"));
  parser.addOptions({pdfOption, pngOption, dpiOption, barcodeOption, helpOption, versionOption});
  parser.addPositionalArgument(QStringLiteral("layouts"), QString());
  // The parser expects the program name first, so Program is put in front. An unknown option or a
  // missing option value fails here with the parser's own text.
  if (!parser.parse(QStringList{QString::fromLatin1(Program)} + Arguments))
    return fail(parser.errorText());

  // Help is tested before version, and both come before any export check, so "--help --export-pdf"
  // with no layout still prints the help.
  if (parser.isSet(helpOption)) {
    o.Action = TAction::Help;
    return result;
  }
  if (parser.isSet(versionOption)) {
    o.Action = TAction::Version;
    return result;
  }

  const bool pdf = parser.isSet(pdfOption), png = parser.isSet(pngOption);
  // Equal flags mean both were given or neither was; the message tells which.
  if (pdf == png)
    return fail(pdf ? QStringLiteral("give either --export-pdf or --export-png, not both")
                    : QStringLiteral("nothing to export: give --export-pdf OUT or --export-png OUT"));
  o.Format = pdf ? TCommandLineOptions::TFormat::Pdf : TCommandLineOptions::TFormat::Png;
  const QStringList targets = parser.values(pdf ? pdfOption : pngOption);
  // Repeating the option gives several values; isSet guarantees at least one, so first() below is
  // safe.
  if (targets.size() > 1)
    return fail(QStringLiteral("only one output may be named"));
  o.Target = targets.first();
  if (o.Target.isEmpty())
    return fail(QStringLiteral("the output name is empty"));

  if (parser.isSet(dpiOption)) {
    if (pdf)
      return fail(QStringLiteral("--dpi applies to --export-png only"));
    bool ok = false;
    // When --dpi is repeated, the last value wins. toInt rejects anything that is not a whole
    // number, such as "300dpi".
    const QString value = parser.values(dpiOption).last();
    o.Dpi = value.toInt(&ok);
    if (!ok || o.Dpi < MinExportDpi || o.Dpi > MaxExportDpi)
      return fail(QStringLiteral("--dpi needs a whole number from %1 to %2, not \"%3\"")
                      .arg(MinExportDpi)
                      .arg(MaxExportDpi)
                      .arg(value));
  }
  o.ShowBarcodes = parser.isSet(barcodeOption);

  o.Layouts = parser.positionalArguments();
  if (o.Layouts.isEmpty())
    return fail(QStringLiteral("no layout to export"));

  // A target ending in a separator or naming a folder receives one file per layout,
  // named after it.
  const QString extension = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
  // Only "/" counts as a trailing separator; an existing folder counts whatever its spelling.
  o.IntoFolder = o.Target.endsWith(u'/') || QFileInfo(o.Target).isDir();
  if (!o.IntoFolder && o.Layouts.size() > 1)
    return fail(QStringLiteral("several layouts need a folder as output (a name ending in \"/\")"));
  for (const QString& layout : o.Layouts) {
    // In a folder, the name is everything before the layout's last dot, plus the format's
    // extension: "out/" with "labels/shelf.v2.qzpage" gives "out/shelf.v2.pdf".
    const QString out =
        o.IntoFolder ? QDir(o.Target).filePath(QFileInfo(layout).completeBaseName() + extension) : o.Target;
    // The comparison is exact on the built names: "a/x.qzpage" and "b/x.qzpage" would both go to
    // "out/x.pdf" and are refused here.
    if (o.Outputs.contains(out))
      return fail(QStringLiteral("two layouts would both be written to %1").arg(out));
    o.Outputs << out;
  }
  return result;
}

int RunCommandLine(const TCommandLineOptions& Options, QTextStream& Out, QTextStream& Err)
{
  using TAction = TCommandLineOptions::TAction;
  switch (Options.Action) {
  case TAction::Help:
    PrintUsage(Out);
    Out.flush();
    return 0;
  case TAction::Version:
    Out << Program << " " << ZENTAF_VERSION << "\n";
    Out.flush();
    return 0;
  case TAction::Export: break;
  }

  // Nothing is written while any output would replace a layout.
  for (const QString& out : Options.Outputs) {
    // Every output is checked before the folder is created or any layout is read, so one bad
    // output stops the whole run with status 2.
    const QString problem = OverwriteProblem(out, Options.Layouts);
    if (!problem.isEmpty()) {
      Err << Program << ": " << problem << "\n" << Program << ": nothing was written\n";
      Err.flush();
      return 2;
    }
  }
  // mkpath also succeeds when the folder already exists.
  if (Options.IntoFolder && !QDir().mkpath(Options.Target)) {
    Err << Program << ": " << Options.Target << ": cannot create the folder\n";
    Err.flush();
    return 1;
  }

  const bool pdf = Options.Format == TCommandLineOptions::TFormat::Pdf;
  TBarcodeSymbols symbols(Options.ShowBarcodes);
  int status = 0;
  for (int i = 0; i < Options.Layouts.size(); ++i) {
    const QString& layout = Options.Layouts[i];
    const QString& out = Options.Outputs[i];
    // A fresh container and header for each layout, so nothing from one layout carries into the
    // next.
    TDesignContainer design;
    TDesignHeader header;
    QString error;
    QStringList warnings;
    if (!ReadLayout(design, header, layout, error, warnings)) {
      Err << Program << ": " << layout << ": " << error << "\n";
      Err.flush();
      status = 1;
      // A layout that cannot be read sets status 1 but does not stop the export of the others.
      continue;
    }
    for (const QString& w : warnings)
      Err << Program << ": " << layout << ": warning: " << w << "\n";
    // Dpi is passed only to the PNG export.
    const bool written = pdf ? ExportDesignPdf(design, out, &error) : ExportDesignPng(design, out, Options.Dpi, &error);
    if (!written) {
      Err << Program << ": " << out << ": cannot be written: " << error << "\n";
      status = 1;
    } else {
      Err << Program << ": " << layout << " -> " << out << "\n";
    }
    Err.flush();
  }
  // 1 if any layout or output failed, otherwise 0.
  return status;
}

int RunCommandLine(const QStringList& Arguments, QTextStream& Out, QTextStream& Err)
{
  // Parsing failures never reach the run, so no file is touched by a usage error.
  const TCommandLineParse parsed = ParseCommandLine(Arguments);
  if (!parsed.Ok())
    return TellUsageError(Err, parsed.UsageError);
  return RunCommandLine(parsed.Options, Out, Err);
}
