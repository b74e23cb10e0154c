#include "XDisplay.h"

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
  if (!p.waitForFinished(10000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString WaitForWindow(const QString& Server, const QString& Pattern, int TimeoutMs)
{
  QString id;
  const bool found = QTest::qWaitFor(
      [&] {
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
    QTest::qWait(200);
  }
}
