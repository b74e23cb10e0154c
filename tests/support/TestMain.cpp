// Test entry: every test runs inside one QApplication on the offscreen platform,
// at the offscreen screen's 96 pixels per inch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // The designer's remembered settings, recent files and recovery copies go to folders
  // of this run, never to the user's own, and every run starts without any.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zentaf-test-XXXXXX"));
  if (!home.isValid())
    return 2;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
  qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
  // A runtime folder of the run's own (owner only, as Qt wants it), so that a run without
  // a login session says nothing about the one it lacks.
  const QString runtime = home.filePath(QStringLiteral("runtime"));
  if (QDir().mkpath(runtime))
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zentaf");
  QApplication::setApplicationName("Zentaf Page Designer");
  return RUN_ALL_TESTS();
}
