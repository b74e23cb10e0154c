/*
 * Drives the program on an X server through xdotool, each helper starting its own xdotool process
 * with DISPLAY set to the given display and waiting up to 10 s for it. StartXServer comes first:
 * it launches Xvfb and gives the display name that every other helper takes as Server.
 * WaitForWindow polls xdotool's window search until a matching window appears, and Type focuses a
 * window and sends keys to it one at a time. DesignerEnvironment builds the environment for a
 * program started on that display.
 */
#include "XDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

QString Xdotool(const QString& Server, const QStringList& Args)
{
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", Server);
  p.setProcessEnvironment(env);
  p.start(QStandardPaths::findExecutable("xdotool"), Args);
  // A run that does not finish within 10 s gives an empty string, the same as a run with no
  // output.
  if (!p.waitForFinished(10000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString WaitForWindow(const QString& Server, const QString& Pattern, int TimeoutMs)
{
  QString id;
  const bool found = QTest::qWaitFor(
      [&] {
        // The anchors make the name match the whole of Pattern, which xdotool reads as a regular
        // expression. Only the first id of the output is kept.
        id = Xdotool(Server, {"search", "--onlyvisible", "--name", "^" + Pattern + "$"}).section('\n', 0, 0);
        return !id.isEmpty();
      },
      TimeoutMs);
  return found ? id : QString();
}

void Type(const QString& Server, const QString& Window, const QStringList& Keys)
{
  Xdotool(Server, {"windowfocus", "--sync", Window});
  for (const QString& k : Keys) {
    Xdotool(Server, {"key", "--clearmodifiers", k});
    // The 200 ms pause lets the program handle each key before the next one comes.
    QTest::qWait(200);
  }
}

QString StartXServer(QProcess& Server, int Base)
{
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  if (xvfb.isEmpty())
    return {};
  // The display number is Base plus the process id modulo 250. For example, Base 100 and pid 12345
  // give 12345 % 250 = 95, so the display is ":195".
  const QString display = QStringLiteral(":%1").arg(Base + QCoreApplication::applicationPid() % 250);
  // No reset when the last client goes: a killed designer may be the last one, and a
  // server in its reset refuses the next.
  Server.start(xvfb, {display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"});
  if (!Server.waitForStarted(10000))
    return {};
  // getmouselocation prints something only once the server answers, so polling it waits until the
  // display is usable.
  if (!QTest::qWaitFor([&] { return !Xdotool(display, {"getmouselocation"}).isEmpty(); }, 10000))
    return {};
  return display;
}

QProcessEnvironment DesignerEnvironment(const QString& Server, const QString& Home)
{
  const QDir home(Home);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", Server);
  env.insert("QT_QPA_PLATFORM", "xcb");
  // The XDG directories under Home keep the program's settings, data and state apart from those of
  // the user running the tests.
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("XDG_STATE_HOME", home.filePath("state"));
  return env;
}
