#pragma once
// The one QApplication every fuzz target runs in, on the offscreen platform at 96 dpi.
#include <QApplication>

#include <cstdint>
#include <cstdlib>

inline void EnsureFuzzApp(const char* Name)
{
  static QApplication* app = [Name] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(Name), nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}
