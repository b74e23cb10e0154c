#pragma once
// TDesignSurfaceBand: a horizontal report band of a page as a report generator repeats,
// grows, hides or anchors it: a strip of a given height with a caption, a background, a
// border, and the expression and association that bind it to data. It has its own XML
// form, a "DesignBand" element that is not the layout document's band.
#include "objects/Autoshapes.h"
#include "platform/Colors.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TCanvas;
class TDesignObject;
class TDesignUnits;
class TXmlElement;
class TXmlWriter;

class TDesignSurfaceBand {
public:
  TDesignSurfaceBand();
  // Frees the runtime controls from the last to the first, and the converter when the
  // band made it.
  ~TDesignSurfaceBand();
  TDesignSurfaceBand(const TDesignSurfaceBand&) = delete;
  TDesignSurfaceBand& operator=(const TDesignSurfaceBand&) = delete;

  QString Name() const { return fName; }
  void SetName(const QString& v) { fName = v; }
  // Height in millimetres.
  int Height() const { return FHeight; }
  // Sets the height and the pixel height (nearest pixel, halves to even); a band without
  // a converter first makes its own for the screen.
  void SetHeight(int V);
  // Height in pixels as of the last SetHeight; 0 before.
  int InternalHeight() const { return FInternalHeight; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& v) { FCaption = v; }
  TDesignUnits* Units() const { return FUnits; }
  // Uses U (not owned) from now on, freeing a converter the band made; the pixel height
  // is not recomputed.
  void SetUnits(TDesignUnits* U);
  bool OwnUnits() const { return FOwnedUnits != nullptr; }
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor v) { FBackColor = v; }
  TDesignBorder& Border() { return *FBorder; }
  const TDesignBorder& Border() const { return *FBorder; }
  bool CanGrow() const { return FCanGrow; }
  void SetCanGrow(bool v) { FCanGrow = v; }
  bool HideEmpty() const { return FHideEmpty; }
  void SetHideEmpty(bool v) { FHideEmpty = v; }
  bool StartPage() const { return FStartPage; }
  void SetStartPage(bool v) { FStartPage = v; }
  QString Expression() const { return FExpression; }
  void SetExpression(const QString& v) { FExpression = v; }
  QString Association() const { return FAssoc; }
  void SetAssociation(const QString& v) { FAssoc = v; }
  int Anchor() const { return FAnchor; }
  void SetAnchor(int v) { FAnchor = v; }
  bool ResetSheet() const { return FResetSheet; }
  void SetResetSheet(bool v) { FResetSheet = v; }
  // Objects attached while a report runs; the band owns them.
  std::vector<std::unique_ptr<TDesignObject>>& RuntimeControls() { return FRuntimeControls; }
  QString RuntimeExpression() const { return FRuntimeExpression; }
  void SetRuntimeExpression(const QString& v) { FRuntimeExpression = v; }
  bool PageRepeat() const { return fPageRepeat; }
  void SetPageRepeat(bool v) { fPageRepeat = v; }

  // Fills the strip from (OffSetX, OffsetY), Width wide and OverrideHeight high (the
  // pixel height when OverrideHeight is 0 or less) with the background colour, then lets
  // the border frame it. IsSelected changes nothing.
  void DrawOn(TCanvas& Canvas, int OffSetX, int OffsetY, int Width, int OverrideHeight, bool IsSelected);

  // Appends the band's elements to the open element (the name, pixel height, converter
  // and runtime fields are not written).
  void ToXML(TXmlWriter& Writer) const;
  // Applies the children of Node by exact name; unknown names are ignored.
  void FromXML(const TXmlElement& Node);
  // The declaration line and one "DesignBand" element.
  QByteArray ToXMLBytes() const;
  void ToXMLString(QString& Value) const;
  // Reads such a text; false when it is not well-formed XML (the band is then unchanged).
  bool FromXMLString(const QString& Value);

private:
  QString fName;
  int FHeight = 10;
  int FInternalHeight = 0;
  QString FCaption = QStringLiteral("Unknown");
  TDesignUnits* FUnits = nullptr;
  std::unique_ptr<TDesignUnits> FOwnedUnits; // set when FUnits was made by the band
  TColor FBackColor = clWhite;
  std::unique_ptr<TDesignBorder> FBorder;
  bool FCanGrow = false;
  bool FHideEmpty = false;
  bool FStartPage = false;
  QString FExpression;
  QString FAssoc;
  int FAnchor = 0;
  bool FResetSheet = false;
  std::vector<std::unique_ptr<TDesignObject>> FRuntimeControls;
  QString FRuntimeExpression;
  bool fPageRepeat = false;
};
