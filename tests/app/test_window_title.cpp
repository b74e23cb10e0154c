// The title a window manager shows for the designer's main window, read from a real X
// server: the platform adds nothing of its own to the designer's caption.
#include "app/AboutDialog.h"
#include "app/DesignPage.h"

#include "support/Support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The names of every window on the X display, as xwininfo lists them.
QString WindowNames(const QString& Display)
{
  QProcess info;
  info.start(QStringLiteral("xwininfo"),
             {QStringLiteral("-display"), Display, QStringLiteral("-root"), QStringLiteral("-tree")});
  if (!info.waitForFinished(10000))
    return {};
  return QString::fromUtf8(info.readAllStandardOutput());
}

} // namespace

TEST(WindowTitle, TheTitleBarReadsExactlyTheDesignersCaption)
{
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
  ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is installed by scripts/deps.sh";
  ASSERT_FALSE(xwininfo.isEmpty()) << "xwininfo (x11-utils) is installed by scripts/deps.sh";

  // A display number of this process's own, so that parallel runs do not meet.
  const QString display = QStringLiteral(":%1").arg(200 + QCoreApplication::applicationPid() % 500);
  // Settings, data and state of this run only.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcess server;
  // No reset when the last client goes: a server in its reset refuses the designer.
  server.start(xvfb, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
  ASSERT_TRUE(server.waitForStarted(10000));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
    env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
  QProcess designer;
  designer.setProcessEnvironment(env);

  QString names;
  QElapsedTimer clock;
  clock.start();
  bool started = false;
  while (clock.elapsed() < 30000) {
    if (!started && !WindowNames(display).isEmpty()) {
      designer.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {});
      started = designer.waitForStarted(10000);
    }
    if (started) {
      names = WindowNames(display);
      if (names.contains(QStringLiteral("Page Designer")))
        break;
    }
    QThread::msleep(200);
  }
  designer.kill();
  designer.waitForFinished(5000);
  server.kill();
  server.waitForFinished(5000);

  ASSERT_TRUE(started) << "the designer starts on the X server";
  EXPECT_TRUE(names.contains(QStringLiteral("\"Page Designer - New Document\": ("))) << names.toStdString();
  EXPECT_FALSE(names.contains(QStringLiteral("Page Designer - New Document \u2014"))) << names.toStdString();
}

// The window and the About box show the designer's own icon, drawn sharp at every size.
TEST(WindowTitle, TheWindowAndTheAboutBoxShowTheDesignersIcon)
{
  TfDesignPage w;
  const QIcon icon = w.windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {24, 32, 64, 256}) {
    const QImage image = icon.pixmap(size, size).toImage();
    ASSERT_EQ(image.width(), size);
    // The page's dark outline crosses the middle row; the corners stay transparent.
    bool outline = false;
    for (int x = 0; x < size / 2; ++x)
      outline = outline || (qAlpha(image.pixel(x, size / 2)) > 128 && qGray(image.pixel(x, size / 2)) < 170);
    EXPECT_TRUE(outline) << size;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
  }
  TfAbout about;
  const QImage picture = about.Picture()->pixmap().toImage();
  const QImage expected = DesignerIcon().pixmap(64, 64).toImage();
  EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}
