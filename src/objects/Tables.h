#pragma once
// Tables: a block of rows that the document generator fills with data. On the page the
// designer shows only the column grid; each column records the data it shows, its
// caption, its width in store units and its colours, alignment and typeface.
#include "objects/ContentObjects.h"

#include <memory>
#include <vector>

// One column of a table.
class TDesignColObject {
public:
  // Width in store units (tenths of a millimetre); the stored value.
  int InternalWidth() const { return FInternalWidth; }
  void SetInternalWidth(int v) { FInternalWidth = v; }
  // Width in pixels, refreshed from InternalWidth before every drawing and measuring.
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& v) { FCaption = v; }
  QString Content() const { return FContent; }
  void SetContent(const QString& v) { FContent = v; }
  QString Format() const { return FFormat; }
  void SetFormat(const QString& v) { FFormat = v; }
  int DataType() const { return FDataType; }
  void SetDataType(int v) { FDataType = v; }
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor v) { FBackColor = v; }
  // The cell text colour.
  TColor ForeColor() const { return FForeColor; }
  void SetForeColor(TColor v) { FForeColor = v; }
  TAlignments HAlign() const { return FHAlign; }
  void SetHAlign(TAlignments v) { FHAlign = v; }
  TVerticalAlignment VAlign() const { return FVAlign; }
  void SetVAlign(TVerticalAlignment v) { FVAlign = v; }
  // 0 to 3 as daLeft, daRight, daCenter, daFull; other values change nothing.
  void SetHALignInt(int Value);
  // 0 to 2 as top, bottom, centre; other values change nothing.
  void SetVAlignInt(int Value);
  QString FontName() const { return FFontName; }
  void SetFontName(const QString& v) { FFontName = v; }
  // Sample values, one per row, separated by U+00FD; never stored.
  QString Text() const { return FText; }
  void SetText(const QString& v) { FText = v; }

private:
  int FInternalWidth = 200;
  int FWidth = 10;
  QString FCaption;
  QString FContent;
  QString FFormat;
  int FDataType = 0;
  TColor FBackColor = clWhite;
  TColor FForeColor = clBlack;
  TAlignments FHAlign = daLeft;
  TVerticalAlignment FVAlign = vaTop;
  QString FFontName = QStringLiteral("Arial");
  QString FText;
};

// A table: owns its columns, left to right. It has no border shape or fill of its own
// and takes no part in property lists.
class TDesignTableObject : public TDesignSeriesObject {
public:
  TDesignTableObject();
  // A copy of the settings (CopySettings): every column is copied too.
  TDesignTableObject(const TDesignTableObject& Other);
  // Takes the settings of another table, its columns included (RestoreSettings); this
  // one keeps its name and its place.
  TDesignTableObject& operator=(TDesignTableObject&& Other) = default;
  ~TDesignTableObject() override;
  QString ClassName() const override { return QStringLiteral("TDesignTableObject"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }

  // Appends the column, which the table now owns; returns its index (-1 for no column).
  int AddCol(std::unique_ptr<TDesignColObject> Col);
  // Inserts the column before position Index (at the end when Index is past it, at the
  // start when negative); the table owns it. No column, no change.
  void InsCol(int Index, std::unique_ptr<TDesignColObject> Col);
  // Takes the column at Index out of the list and hands it to the caller; null when
  // there is no such column.
  std::unique_ptr<TDesignColObject> DelCol(int Index);
  // The column at Index, or null outside the list.
  TDesignColObject* getCol(int Index) const;
  // The number of columns.
  int Count() const { return int(FCols.size()); }

  int getSeriesCount() const override { return Count(); }
  // The content of column Col; empty outside the list.
  QString getContent(int Col) const override;

  // Row height in store units; the stored value.
  int RowHeightInternal() const { return FRowHeightInternal; }
  void SetRowHeightInternal(int v) { FRowHeightInternal = v; }
  // Row height in pixels, refreshed from RowHeightInternal before drawing and measuring.
  int RowHeight() const { return FRowHeight; }
  bool AutosizeRows() const { return FAutoSizeRows; }
  void SetAutosizeRows(bool v) { FAutoSizeRows = v; }
  int RowCount() const { return FRowCount; }
  void SetRowCount(int v) { FRowCount = v; }

  // Brings RowHeight and every column's Width up to date with the store values.
  void RefreshPixelSizes();

  // A table has no fill or border shape of its own: draws nothing.
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
  // The design-time grid: the column separators and the outline.
  void DrawObjectText(TCanvas& Canvas, bool WithOffset, int OffSetY, bool AllowHTML) override;
  // The table's current height: auto-sizing never changes a table's height here.
  void GetTextHeight(TCanvas& Canvas, int& Size) override;
  // A table reports nothing, not even the base lines, and leaves List as it is.
  void GetPropertyList(TNameValueList& List, bool Merging) override;
  // A table takes no names of its own.
  void SetExtPropertyByName(const QString& Name, const QString& Value) override;
  // The content elements, "RowHeight", "AutosizeRows", then "Columns" when there are any.
  void PropertiesToXML(TXmlWriter& Writer) override;
  // Columns read from "Columns" are appended to those the table already has.
  void PropertiesFromXML(const TXmlElement& Child) override;

private:
  std::vector<std::unique_ptr<TDesignColObject>> FCols;
  int FRowCount = 0;
  bool FAutoSizeRows = false;
  int FRowHeightInternal = 80;
  int FRowHeight = 8;
};
