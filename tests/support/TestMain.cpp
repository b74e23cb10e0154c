// Test entry: every test runs inside one QApplication on the offscreen platform,
// at the offscreen screen's 96 pixels per inch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // The designer's remembered view settings go to a folder of this run, never to the
  // user's own configuration, and every run starts without any.
  qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/zentaf-test-config-" + QByteArray::number(QCoreApplication::applicationPid()));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zentaf");
  QApplication::setApplicationName("Zentaf Page Designer");
  return RUN_ALL_TESTS();
}
