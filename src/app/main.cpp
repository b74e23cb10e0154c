// Program entry of the designer.
#include "app/AboutDialog.h"
#include "app/CommandLine.h"
#include "app/DesignPage.h"
#include "format/DesignHeader.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
  // Exports, the help and the version never open a window: they run on the offscreen
  // platform, with or without a display, and measure at its fixed 96 dpi.
  if (IsCommandLineExport(argc, argv)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's remarks about the environment (no runtime folder for a service or for root
    // without a session) are no part of a successful run's output.
    HoldQtMessages();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZENTAF_VERSION));
    QApplication::setWindowIcon(DesignerIcon());
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zentaf-designer"));
    QTextStream out(stdout), err(stderr);
    const int status = RunCommandLine(QApplication::arguments().mid(1), out, err);
    // A failure to read or write may have a cause Qt knows of.
    if (status == 1)
      WriteHeldQtMessages(err);
    return status;
  }
  // Without a display Qt would abort with a cryptic message; say plainly what is missing.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr, "zentaf-designer: no display. Set DISPLAY (an X server or Xvfb) or WAYLAND_DISPLAY.\n"
                         "Layouts can be exported without one: zentaf-designer --help\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Zentaf"));
  QApplication::setApplicationName(QStringLiteral("Zentaf Page Designer"));
  // No display name is set: the platform would append it to every window's title, and
  // the title bar reads exactly the designer's caption. The About box shows the
  // application name, which the display name falls back to.
  QApplication::setApplicationVersion(QStringLiteral(ZENTAF_VERSION));

  TfDesignPage window;
  // The header exists before a file named on the command line is opened (on showing).
  TDesignHeader header;
  window.SetDesignHeader(&header);
  window.show();
  return app.exec();
}
