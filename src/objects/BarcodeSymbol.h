#pragma once
// TBarcodeSymbol: a real barcode symbol drawn through our canvas. It is not a widget: it
// takes a symbology, a text and options, encodes lazily through the barcode library and
// keeps the vector result (rectangles, hexagons, circles) until an option changes, so
// screen, print and PDF draw the same sharp symbol at any scale and a repaint never
// encodes again. When the text cannot be encoded it draws nothing and keeps the
// library's message for the caller.
#include "platform/Colors.h"

#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

class TCanvas;

// Which code table a symbology code belongs to: the 1D barcode kinds' or the 2D kinds'.
enum class TBarcodeDimension { Linear, Matrix };

struct TBarcodeOptions {
  TBarcodeDimension Dimension = TBarcodeDimension::Matrix;
  // The kinds' own symbology code (1D: 0 to 22, 2D: 0 to 18).
  int Code = 0;
  QString Text;
  // 1D: add the symbology's check character where it is optional.
  bool Checksum = false;
  // 2D: surround the symbol with its quiet zone.
  bool QuietZone = false;
  // Degrees: 0, 90, 180 or 270 (anything else counts as 0).
  int Rotation = 0;
  TColor BarColor = clBlack;
  TColor SpaceColor = clWhite;
  bool operator==(const TBarcodeOptions&) const = default;
};

// The size query and draw operation the module search needs; the barcode wrapper is one,
// tests use a fake.
class TBarcodeSizer {
public:
  virtual ~TBarcodeSizer() = default;
  // Width and height in pixels at Module pixels per module (empty when it cannot be drawn).
  virtual QSize SizeAt(int Module) const = 0;
};

class TBarcodeSymbol : public TBarcodeSizer {
public:
  TBarcodeSymbol();
  ~TBarcodeSymbol() override;
  TBarcodeSymbol(const TBarcodeSymbol&) = delete;
  TBarcodeSymbol& operator=(const TBarcodeSymbol&) = delete;

  // Takes new options; the symbol is encoded again (on next use) only when they differ.
  void SetOptions(const TBarcodeOptions& Options);
  const TBarcodeOptions& Options() const { return FOptions; }

  // Whether a code names a symbology that has an encoder (false for codes out of range
  // and for symbologies no library encodes).
  static bool HasEncoder(TBarcodeDimension Dimension, int Code);
  // A short note for the dialogs about how a code is encoded ("drawn as ECC 200", how a
  // composite's text is split, "no encoder"); empty when there is nothing to say.
  static QString EncodingNote(TBarcodeDimension Dimension, int Code);

  // True when the text encodes (encoding on first use).
  bool IsValid() const;
  // Why the symbol cannot be drawn (the library's message, or that the code has no
  // encoder, or that the text is empty); empty when it is valid.
  QString ErrorText() const;
  // The library's error code (a positive number) when the text cannot be encoded, 0 when
  // it is valid.
  int ErrorCode() const;
  // The symbol's size in modules (X-dimensions), rotation applied, quiet zone included
  // when asked for; empty when invalid.
  QSizeF SizeInModules() const;
  // The size in whole pixels the symbol takes at Module pixels per module; empty when
  // invalid.
  QSize SizeAt(int Module) const override;
  // Draws the symbol with its top-left corner at (Left, Top), Module pixels per module
  // (a fraction is allowed: the drawing is vector). Draws nothing when invalid.
  void Draw(TCanvas& Canvas, double Left, double Top, double Module) const;
  // Draws the symbol stretched to fill (Left, Top, Width, Height): linear symbols fill
  // the box, bars as tall as the box; matrix symbols keep square modules, fitted and
  // placed at the top-left corner. Draws nothing when invalid.
  void DrawInto(TCanvas& Canvas, double Left, double Top, double Width, double Height) const;
  // How many times the symbol has been encoded since it was made.
  int EncodeCount() const;

private:
  struct TCache;
  TBarcodeOptions FOptions;
  std::unique_ptr<TCache> FCache;
};

// The largest whole module size whose symbol is strictly smaller than Width x Height in
// both directions; 1 when even module size 1 reaches or exceeds the box. The search ends
// for a symbol that cannot be drawn or whose size stops growing.
int FitModuleSize(const TBarcodeSizer& Sizer, int Width, int Height);

// The 2D barcode adapter of the printing path: draws Data as the 2D symbology
// BarcodeType with its top-left corner at (Left, Top), at the largest module size that
// fits Width x Height, rotated by Angle degrees. HDPI and VDPI are accepted for the
// caller's sake and otherwise unused (0: the canvas's own). Returns 0 when drawn, -1 when
// the code names no symbology, and a positive library error code when the text cannot
// be encoded; callers may ignore it.
class TPDFBarcode2D {
public:
  int drawBarcode(TCanvas& ACanvas, int barcodeType, const QString& data, int left, int top, int width, int height,
                  int angle, TColor BarColor, TColor SpaceColor, bool ShowQuietZone, int HDPI, int VDPI);
};
