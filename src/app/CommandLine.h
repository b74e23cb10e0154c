#pragma once
// The designer's command line without a window: exporting layouts to PDF or PNG, the
// help and the version.
#include <QtContainerFwd>

class QTextStream;

// True when the arguments (argv[0] is the program) ask for work without a window: an
// export, the help or the version. Checked before any application object exists, so
// that such a run can go to the offscreen platform and needs no display.
bool IsCommandLineExport(int argc, char** argv);

// Runs the command line given by Arguments (without the program name); needs a
// QApplication. Help and version go to Out, progress and every failure to Err. The
// exit status: 0 when every output was written, 1 when a layout could not be read or an
// output could not be written, 2 for a usage error.
int RunCommandLine(const QStringList& Arguments, QTextStream& Out, QTextStream& Err);
