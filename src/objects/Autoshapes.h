#pragma once
// Purely graphical elements drawn with the object's pen and brush settings: the fourteen
// autoshapes (fixed polygons scaled to the object's box), the outline (any choice of
// four sides and two centre lines), and the border of a report band.
#include "objects/DesignObject.h"

#include <QPoint>

// A shape object. Its selection handles carry a yellow control-point marker as well.
// Autoshapes take no text from the creation tools; a text set later is drawn over the
// shape as on any object.
class TDesignAutoshape : public TDesignObject {
public:
  TDesignAutoshape();
  QString ClassName() const override { return QStringLiteral("TDesignAutoshape"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  // The base handles (or the lock mark), then the control-point marker.
  void DrawHandles(TCanvas& Canvas) override;
  QPoint ControlPoint() const { return FControlPoint; }

protected:
  // A small yellow diamond centred on the control point.
  void DrawControlPoint(TCanvas& Canvas);
  // Sets up the pen and brush and returns the origin: the object's position with an
  // offset, (0, 0) without.
  QPoint PreparePolygon(TCanvas& Canvas, bool WithOffset);

  // Object-local pixels; nothing moves it, so the marker sits on the top-left corner.
  QPoint FControlPoint;
};

class TDesignRightArrow : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignRightArrow"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignLeftArrow : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignLeftArrow"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignUpArrow : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignUpArrow"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignDownArrow : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignDownArrow"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignDiamond : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignDiamond"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignLeftTriangle : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignLeftTriangle"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignRightTriangle : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignRightTriangle"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignUpTriangle : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignUpTriangle"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

class TDesignDownTriangle : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignDownTriangle"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

// A speech bubble whose tail points down to the left of the middle.
class TDesignCallout : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignCallout"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

// A four-pointed star; its right and bottom tips reach one pixel beyond the box.
class TDesignStar4 : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignStar4"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

// A five-pointed star inscribed in the circle of the box's smaller side, tip up.
class TDesignStar5 : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignStar5"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

// A box slanted to the right (by a third of the width at the top, a quarter at the bottom).
class TDesignPLRight : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignPLRight"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

// A parallelogram slanted to the left by a quarter of the width.
class TDesignPLLeft : public TDesignAutoshape {
public:
  QString ClassName() const override { return QStringLiteral("TDesignPLLeft"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
};

// Lines along any of the box's four sides and through its centre, for ruled forms. Only
// the lines are drawn; nothing is filled.
class TDesignOutline : public TDesignObject {
public:
  TDesignOutline();
  QString ClassName() const override { return QStringLiteral("TDesignOutline"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }

  bool LeftBorder() const { return FLeftBorder; }
  void SetLeftBorder(bool v);
  bool TopBorder() const { return FTopBorder; }
  void SetTopBorder(bool v);
  bool RightBorder() const { return FRightBorder; }
  void SetRightBorder(bool v);
  bool BottomBorder() const { return FBottomBorder; }
  void SetBottomBorder(bool v);
  // The vertical centre line.
  bool Vertical() const { return FVertical; }
  void SetVertical(bool v);
  // The horizontal centre line.
  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool v);
  // Stored and listed for the document generator; the designer draws square corners.
  int CornerRadius() const { return FCornerRadius; }
  void SetCornerRadius(int v);

  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
  // The base lines, then LEFTBORDER, TOPBORDER, RIGHTBORDER, BOTTOMBORDER, VERTICAL,
  // HORIZONTAL and CORNER.
  void GetPropertyList(TNameValueList& List, bool Merging) override;
  void SetExtPropertyByName(const QString& Name, const QString& Value) override;
  // "LEFTBORDER", "RIGHTBORDER", "TOPBORDER", "BOTTOMBORDER", "VERTICAL", "HORIZONTAL", "CORNER".
  void PropertiesToXML(TXmlWriter& Writer) override;
  void PropertiesFromXML(const TXmlElement& Child) override;

private:
  bool FLeftBorder = false;
  bool FTopBorder = false;
  bool FRightBorder = false;
  bool FBottomBorder = false;
  bool FVertical = false;
  bool FHorizontal = false;
  int FCornerRadius = 0;
};

enum TDesignCornerStyle : int { dcsNone = 0, dcsRound = 1 };

// The frame of a report band: a solid rectangle, square or with rounded corners. Not an
// object on a surface; the band that owns it draws and stores it.
class TDesignBorder {
public:
  // Pen width in pixels; 0 or less draws nothing.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) { FBorderWidth = v; }
  TColor BorderColour() const { return FBorderColour; }
  void SetBorderColour(TColor v) { FBorderColour = v; }
  TDesignCornerStyle CornerStyle() const { return FCornerStyle; }
  void SetCornerStyle(TDesignCornerStyle v) { FCornerStyle = v; }
  // Width and height of the corner ellipse in pixels.
  int CornerSize() const { return FCornerSize; }
  void SetCornerSize(int v) { FCornerSize = v; }

  // Frames Rect (right and bottom exclusive) with a solid pen; the brush is left as the
  // caller set it.
  void DrawOn(TCanvas& Canvas, const TRect& Rect) const;
  // The children of a "Border" element: "Width", "Color", "Style", "CornerSize".
  void ToXML(TXmlWriter& Writer) const;
  // Reads those children; a "Style" of 1 turns round corners on, any other value
  // leaves the corner style as it was.
  void FromXML(const TXmlElement& Node);

private:
  int FBorderWidth = 0;
  TColor FBorderColour = clBlack;
  TDesignCornerStyle FCornerStyle = dcsNone;
  int FCornerSize = 0;
};
