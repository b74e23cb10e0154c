#pragma once
// The designer's command line without a window: exporting layouts to PDF or PNG, the
// help and the version. Parsing turns the arguments into options (or a usage error)
// without touching any file; running carries the options out.
#include <QString>
#include <QStringList>

class QTextStream;

// What a command line asks for.
struct TCommandLineOptions {
  enum class TAction { Help, Version, Export };
  enum class TFormat { Pdf, Png };
  TAction Action = TAction::Export;
  TFormat Format = TFormat::Pdf;
  // The output as named, and whether it is a folder that takes one file per layout.
  QString Target;
  bool IntoFolder = false;
  // The layouts, each with the file it is exported to (the same index).
  QStringList Layouts;
  QStringList Outputs;
  int Dpi = 300;
  bool ShowBarcodes = false;
};

// The result of parsing: the options, or the usage error that stops the run.
struct TCommandLineParse {
  TCommandLineOptions Options;
  QString UsageError;
  bool Ok() const { return UsageError.isEmpty(); }
};

// True when the arguments (argv[0] is the program) ask for work without a window: an
// export, the help or the version. Checked before any application object exists, so
// that such a run can go to the offscreen platform and needs no display.
bool IsCommandLineExport(int argc, char** argv);

// Parses Arguments (without the program name). Reads nothing but whether the output
// names an existing folder.
TCommandLineParse ParseCommandLine(const QStringList& Arguments);

// Carries out parsed options; needs a QApplication. Help and version go to Out, progress
// and every failure to Err. Before anything is written, an export that would write
// over one of its layouts, or over any existing file that holds a layout, is refused
// (status 2). The exit status: 0 when every output was written, 1 when a layout could
// not be read or an output could not be written, 2 for a usage error.
int RunCommandLine(const TCommandLineOptions& Options, QTextStream& Out, QTextStream& Err);

// Parses Arguments and runs them; a usage error is told on Err with status 2.
int RunCommandLine(const QStringList& Arguments, QTextStream& Out, QTextStream& Err);

// From now on, Qt's own messages (such as a warning about the environment of a service
// or of root without a session) are kept instead of written to standard error, so that
// a successful export writes only its progress lines there. Fatal messages still end
// the program with their text.
void HoldQtMessages();
// Writes the messages kept since HoldQtMessages to Err (after a failed run) and forgets
// them.
void WriteHeldQtMessages(QTextStream& Err);

// True when FileName is an existing regular file whose content is a layout document
// (its document element is the layout's), whatever its name.
bool IsLayoutFile(const QString& FileName);
