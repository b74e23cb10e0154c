#pragma once
// Barcode objects: places on the page reserved for a linear (1D) or a matrix or stacked
// (2D) symbol, each static (the value is the object's own text) or bound to data (the
// value comes from its content reference). The objects keep the symbol's settings, list
// them, store them and, in the designer, draw a placeholder frame with the symbology's
// short name in place of their border and fill.
//
// The settings of each dimension live in one small struct that both the static and the
// bound kind hold, with the property-list, XML and placeholder steps the two share.
#include "objects/ContentObjects.h"

#include <memory>
#include <span>

class TBarcodeSymbol;
class TNameValueList;
class TXmlElement;
class TXmlWriter;

// One symbology: its code as objects store it, the name the barcode dialog lists at that
// index and the short name the placeholder shows.
struct TBarcodeSymbology {
  int Code;
  const char* Label;
  const char* Caption;
};

// The 1D symbologies, codes 0 to 22 in order (the barcode dialog's list).
std::span<const TBarcodeSymbology> BarcodeSymbologies();
// The 2D symbologies, codes 0 to 18 in order (the 2D barcode dialog's list).
std::span<const TBarcodeSymbology> Barcode2DSymbologies();
// The placeholder caption of a 1D code, chosen by its low eight bits; "Code 39" outside
// the table.
QString BarcodeCaption(int Encoding);
// The placeholder caption of a 2D code; "QR Code" outside the table.
QString Barcode2DCaption(int Encoding);

// Whether barcode objects show their real symbols while designing (and in every output)
// instead of their placeholders. A view setting of the designer, off until the user asks.
bool ShowBarcodeSymbols();
void SetShowBarcodeSymbols(bool Value);

// The property-list line adder of the design objects (append, or narrow when merging).
using TAddPropertyFn = void (*)(TNameValueList& List, bool Merging, const QString& Name, const QString& Value);

// How a 1D symbol is to be made.
struct TBarcodeSettings {
  // Symbology code (BarcodeSymbologies); 1 is Industrial 2 of 5.
  int Encoding = 1;
  // Adds the symbology's check character.
  bool CheckSum = false;
  // Human-readable text: 0 none, 1 the value, 2 the symbology name, 3 both.
  int ShowText = 0;
  // Where that text goes: 0 top left, 1 top right, 2 top centre, 3 bottom left,
  // 4 bottom right, 5 bottom centre.
  int TextPos = 0;
  // Rotation in degrees (0, 90, 180 or 270).
  int BarRotate = 0;
  // Renders the symbol as a bitmap rather than as drawn bars.
  bool DrawBMP = false;

  // BCENCODING, BCCHECKSUM, BCSHOW, BCPOSITION, BCROTATE, BCDRAWBMP, through Add.
  void GetPropertyList(TNameValueList& List, bool Merging, TAddPropertyFn Add) const;
  // Takes one of those six names (exact case); false for any other name.
  bool SetPropertyByName(const QString& Name, const QString& Value);
  // The six elements, in the order of the property list.
  void ToXML(TXmlWriter& Writer) const;
  // Takes one of the six elements; false for any other.
  bool FromXML(const TXmlElement& Child);
  // The placeholder over the object's box (at its position with WithOffset, else at the
  // origin): a thick frame in the canvas's brush, ten bars and the grey caption. The pen
  // and font are left as they were; SolidPen also makes the frame's pen solid.
  void DrawPlaceholder(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset, bool SolidPen) const;
  // The real symbol of Text over the object's box, with the human-readable text where
  // ShowText and TextPos put it and the whole turned by BarRotate; false (drawing
  // nothing) when symbols are not shown, the text is empty or cannot be encoded.
  bool DrawSymbol(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset, const QString& Text) const;
  // Why Text cannot be shown as a symbol while symbols are shown; empty otherwise.
  QString SymbolError(const QString& Text) const;
  // Whether DrawSymbol draws a real symbol for Text.
  bool ShowsSymbol(const QString& Text) const;

  // The symbol last drawn, kept so that repaints do not encode again.
  mutable std::shared_ptr<TBarcodeSymbol> Symbol;
};

// How a 2D symbol is to be made.
struct TBarcode2DSettings {
  // Symbology code (Barcode2DSymbologies); 0 is QR Code.
  int Encoding = 0;
  // Surrounds the symbol with its quiet zone.
  bool Quiet = false;
  // Rotation in degrees (0, 90, 180 or 270).
  int BarRotate = 0;

  // BCENCODING, BCROTATE, BCQUIET, through Add.
  void GetPropertyList(TNameValueList& List, bool Merging, TAddPropertyFn Add) const;
  // Takes one of those three names (exact case); false for any other name.
  bool SetPropertyByName(const QString& Name, const QString& Value);
  // The three elements, in the order of the property list.
  void ToXML(TXmlWriter& Writer) const;
  // Takes one of the three elements; false for any other.
  bool FromXML(const TXmlElement& Child);
  // The placeholder: a thick frame with four corner squares and the grey caption; pen and
  // font are left as they were.
  void DrawPlaceholder(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset, bool SolidPen) const;
  // The real symbol of Text at the largest whole module size that fits the object's box,
  // anchored at its top-left corner; false (drawing nothing) when symbols are not shown,
  // the text is empty or cannot be encoded.
  bool DrawSymbol(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset, const QString& Text) const;
  QString SymbolError(const QString& Text) const;
  bool ShowsSymbol(const QString& Text) const;

  mutable std::shared_ptr<TBarcodeSymbol> Symbol;
};

// The overridden steps every barcode kind shares, over its base (the object base for a
// static kind, the content object for a bound one) and its settings (1D or 2D): the
// placeholder or real symbol in place of border and fill, the object's text over the
// placeholder on screen but not in output, and the settings listed, set and stored after
// the base's own. A bound kind hands a name or element to the content object first.
template <typename TBase, typename TSettings> class TBarcodeKind : public TBase {
public:
  TSettings& Settings() { return FBarcode; }
  const TSettings& Settings() const { return FBarcode; }

  // The placeholder in place of border and fill, or the real symbol when symbols are shown.
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
  // On screen the text shows over the placeholder, not over a real symbol.
  void DrawObjectText(TCanvas& Canvas, bool WithOffset, int OffSetY, bool AllowHTML) override;
  QString ToolTipText() const override { return FBarcode.SymbolError(this->FText); }
  // Output carries no text; on screen the text is drawn over the placeholder.
  void DrawObjectTextOn(TCanvas&, bool) override {}
  void DrawObjectTextAt(TCanvas&, int) override {}
  void GetPropertyList(TNameValueList& List, bool Merging) override;
  // A static kind takes only its settings' names and ignores every other.
  void SetExtPropertyByName(const QString& Name, const QString& Value) override;
  void PropertiesToXML(TXmlWriter& Writer) override;
  void PropertiesFromXML(const TXmlElement& Child) override;

protected:
  TSettings FBarcode;
};

// The four kinds are made in Barcodes.cpp.
extern template class TBarcodeKind<TDesignObject, TBarcodeSettings>;
extern template class TBarcodeKind<TDesignContentObject, TBarcodeSettings>;
extern template class TBarcodeKind<TDesignObject, TBarcode2DSettings>;
extern template class TBarcodeKind<TDesignContentObject, TBarcode2DSettings>;

// A static 1D barcode: the value is the object's own text.
class TDesignBarcode : public TBarcodeKind<TDesignObject, TBarcodeSettings> {
public:
  QString ClassName() const override { return QStringLiteral("TDesignBarcode"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
};

// A 1D barcode bound to data: the content settings, then the barcode settings.
class TDesignBarcodeField : public TBarcodeKind<TDesignContentObject, TBarcodeSettings> {
public:
  QString ClassName() const override { return QStringLiteral("TDesignBarcodeField"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
};

// A static 2D barcode: the value is the object's own text; output shows only the
// placeholder.
class TDesignBarcode2D : public TBarcodeKind<TDesignObject, TBarcode2DSettings> {
public:
  QString ClassName() const override { return QStringLiteral("TDesignBarcode2D"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
};

// A 2D barcode bound to data: the content settings, then the 2D barcode settings.
class TDesignBarcode2DField : public TBarcodeKind<TDesignContentObject, TBarcode2DSettings> {
public:
  QString ClassName() const override { return QStringLiteral("TDesignBarcode2DField"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  // Output: the symbol of the text over the placeholder.
  void DrawObjectTextOn(TCanvas& Canvas, bool WithOffset) override;
};
