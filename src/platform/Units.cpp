/*
 * Sets the pixels per inch that the conversions use, read from a device or the primary screen when
 * constructed, and later replaced only by positive values.
 */
#include "platform/Units.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

TDesignUnits::TDesignUnits(const QPaintDevice* Device)
{
  if (Device) {
    FPPIX = Device->logicalDpiX();
    FPPIY = Device->logicalDpiY();
  } else if (QGuiApplication::primaryScreen()) {
    FPPIX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    FPPIY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  }
  // A reported resolution of zero or less falls back to 96, so conversions do not divide by zero.
  if (FPPIX <= 0)
    FPPIX = 96;
  if (FPPIY <= 0)
    FPPIY = 96;
}

void TDesignUnits::SetResolution(int Value) { SetResolution(double(Value), double(Value)); }

void TDesignUnits::SetResolution(double X, double Y)
{
  if (X > 0)
    FPPIX = X;
  if (Y > 0)
    FPPIY = Y;
}
