#pragma once
// The converter between pixels and physical lengths.
class QPaintDevice;

// Pixels <-> millimetres and inches, separately for X and Y, 25.4 mm to the inch.
// The converter does no rounding: callers round in their own way.
class TDesignUnits {
public:
  // The resolution of Device, or of the primary screen when Device is null (96 when
  // there is no screen).
  explicit TDesignUnits(const QPaintDevice* Device = nullptr);
  void SetResolution(int Value);
  void SetResolution(double X, double Y);
  double PPIX() const { return FPPIX; }
  double PPIY() const { return FPPIY; }

  double PixelsToMMX(double Value) const { return Value * 25.4 / FPPIX; }
  double PixelsToMMY(double Value) const { return Value * 25.4 / FPPIY; }
  double PixelsToInchesX(double Value) const { return Value / FPPIX; }
  double PixelsToInchesY(double Value) const { return Value / FPPIY; }
  double PixelsFromMMX(double Value) const { return Value * FPPIX / 25.4; }
  double PixelsFromMMY(double Value) const { return Value * FPPIY / 25.4; }
  double PixelsFromInchesX(double Value) const { return Value * FPPIX; }
  double PixelsFromInchesY(double Value) const { return Value * FPPIY; }
  // Store units (tenths of a millimetre) and pixels, computed in one step so that
  // values such as 24 pixels = 63.5 store units come out exact before rounding.
  double StoreToPixelsX(double Store) const { return Store * FPPIX / 254.0; }
  double StoreToPixelsY(double Store) const { return Store * FPPIY / 254.0; }
  double PixelsToStoreX(double Pixels) const { return Pixels * 254.0 / FPPIX; }
  double PixelsToStoreY(double Pixels) const { return Pixels * 254.0 / FPPIY; }

private:
  double FPPIX = 96;
  double FPPIY = 96;
};
