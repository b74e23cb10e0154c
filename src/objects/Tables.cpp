/*
 * Holds the column list of a table and its range-checked column setters, turns store sizes into
 * pixel sizes, draws the design-time grid and moves the table's settings to and from XML. The
 * table owns its columns through unique pointers; AddCol, InsCol and DelCol are the only ways
 * shown to change the list, and DelCol hands ownership back to the caller. Drawing and measuring
 * both call RefreshPixelSizes first, so pixel widths always follow the stored values. XML carries
 * only store values: RowHeight, AutosizeRows and each column's InternalWidth, never the pixel
 * sizes or the sample Text.
 */
#include "objects/Tables.h"

#include "platform/Canvas.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <algorithm>

// --- Columns -----------------------------------------------------------------------------

void TDesignColObject::SetHALignInt(int Value)
{
  // Any int between the two enumerators is cast and kept, so the check relies on the values in
  // between being valid alignments.
  if (Value >= daLeft && Value <= daFull)
    FHAlign = TAlignments(Value);
}

void TDesignColObject::SetVAlignInt(int Value)
{
  if (Value >= vaTop && Value <= vaCenter)
    FVAlign = TVerticalAlignment(Value);
}

// --- The table ---------------------------------------------------------------------------

TDesignTableObject::TDesignTableObject() { FAutoSize = 1; }

// CopyParts gives the copy its own columns, so changing a column of one table leaves the other
// alone; the pixel row height is copied too but is recomputed before any drawing.
TDesignTableObject::TDesignTableObject(const TDesignTableObject& Other)
  : TDesignSeriesObject(Other)
  , FCols(CopyParts(Other.FCols))
  , FRowCount(Other.FRowCount)
  , FAutoSizeRows(Other.FAutoSizeRows)
  , FRowHeightInternal(Other.FRowHeightInternal)
  , FRowHeight(Other.FRowHeight)
{}

// Each pop_back destroys the column its unique pointer owns.
TDesignTableObject::~TDesignTableObject()
{
  // The columns go from the last to the first.
  while (!FCols.empty())
    FCols.pop_back();
}

// A null column is refused before it can reach the list.
int TDesignTableObject::AddCol(std::unique_ptr<TDesignColObject> Col)
{
  if (!Col)
    return -1;
  FCols.push_back(std::move(Col));
  // The new column is last: with three columns already present it gets index 3.
  return Count() - 1;
}

void TDesignTableObject::InsCol(int Index, std::unique_ptr<TDesignColObject> Col)
{
  if (!Col)
    return;
  // Index -5 becomes 0 and Index 10 with three columns becomes 3, an append.
  const int at = std::clamp(Index, 0, Count());
  FCols.insert(FCols.begin() + at, std::move(Col));
}

std::unique_ptr<TDesignColObject> TDesignTableObject::DelCol(int Index)
{
  if (Index < 0 || Index >= Count())
    return nullptr;
  // The column is moved out first so that erase removes only an empty slot and does not destroy
  // it.
  std::unique_ptr<TDesignColObject> col = std::move(FCols[size_t(Index)]);
  FCols.erase(FCols.begin() + Index);
  return col;
}

TDesignColObject* TDesignTableObject::getCol(int Index) const
{
  return Index >= 0 && Index < Count() ? FCols[size_t(Index)].get() : nullptr;
}

QString TDesignTableObject::getContent(int Col) const
{
  const TDesignColObject* col = getCol(Col);
  return col ? col->Content() : QString();
}

// Called from DrawObjectText and GetTextHeight; changing a store value between calls is picked up
// at the next draw or measure.
void TDesignTableObject::RefreshPixelSizes()
{
  // Without units the store values count as pixels, as they do for the object's own
  // bounds, so the columns keep their proportion to the table.
  FRowHeight = FUnits ? RoundEven(FUnits->StoreToPixelsY(FRowHeightInternal)) : FRowHeightInternal;
  // Without units a column with InternalWidth 200 gets Width 200.
  for (const auto& col : FCols)
    col->SetWidth(FUnits ? RoundEven(FUnits->StoreToPixelsX(col->InternalWidth())) : col->InternalWidth());
}

void TDesignTableObject::DrawObjectBordersOn(TCanvas&, bool) {}

// OffSetY and AllowHTML play no part; only the grid is drawn, never cell text.
void TDesignTableObject::DrawObjectText(TCanvas& Canvas, bool WithOffset, int, bool)
{
  RefreshPixelSizes();
  const int ox = WithOffset ? Left() : 0, oy = WithOffset ? Top() : 0;
  const int W = Width(), H = Height(), B = FBorderWidth;
  Canvas.Pen().Style = psSolid;
  Canvas.Pen().Width = B;
  Canvas.Pen().Color = FBorderColour;
  // Worked out in 64 bits: border and column widths from a file may be absurd.
  long long x = (long long)ox + B;
  const int bottom = oy + H;
  // A separator after every column but the last.
  for (int i = 0; i + 1 < Count(); ++i) {
    x += FCols[size_t(i)]->Width();
    Canvas.MoveTo(ClampToInt(x), oy);
    // Each separator stops one pixel above bottom.
    Canvas.LineTo(ClampToInt(x), bottom - 1);
  }
  // A clear brush keeps the outline from painting over the separators; the brush is left solid
  // afterwards, whatever it was before.
  Canvas.Brush().Style = bsClear;
  // The positioned outline reaches one pixel further right and down than the own one.
  if (WithOffset)
    Canvas.Rectangle(ox, oy, ox + W + 1, bottom + 1);
  else
    Canvas.Rectangle(0, 0, W, bottom);
  Canvas.Brush().Style = bsSolid;
}

// Refreshing here keeps RowHeight and column widths current for callers that measure before
// drawing.
void TDesignTableObject::GetTextHeight(TCanvas&, int& Size)
{
  RefreshPixelSizes();
  Size = Height();
}

void TDesignTableObject::GetPropertyList(TNameValueList&, bool) {}

void TDesignTableObject::SetExtPropertyByName(const QString&, const QString&) {}

// Only store units are written, so reading back gives the same sizes whatever the screen
// resolution.
void TDesignTableObject::PropertiesToXML(TXmlWriter& W)
{
  TDesignContentObject::PropertiesToXML(W);
  W.ElementInt(u"RowHeight", FRowHeightInternal);
  W.ElementAscii(u"AutosizeRows", XmlBoolText(FAutoSizeRows));
  // With no columns the "Columns" element is left out, and reading such a file appends nothing.
  if (FCols.empty())
    return;
  W.Begin(u"Columns");
  for (const auto& col : FCols) {
    W.Begin(u"Column");
    W.Element(u"Content", col->Content());
    W.Element(u"Caption", col->Caption());
    W.Element(u"Format", col->Format());
    W.ElementInt(u"DataType", col->DataType());
    W.ElementInt(u"Width", col->InternalWidth());
    W.ElementInt(u"Color", col->ForeColor());
    W.ElementInt(u"BackColor", col->BackColor());
    W.ElementInt(u"HAlign", col->HAlign());
    W.ElementInt(u"VAlign", col->VAlign());
    W.Element(u"Font", col->FontName());
    W.End();
  }
  W.End();
}

namespace {

// A column from the children of one element of "Columns".
std::unique_ptr<TDesignColObject> ColumnFromXML(const TXmlElement& Node)
{
  // Elements absent from the file leave the column defaults, such as width 200 and a white
  // background.
  auto col = std::make_unique<TDesignColObject>();
  static const TXmlNames names{"Content", "Caption",   "Format", "DataType", "Width",
                               "Color",   "BackColor", "HAlign", "VAlign",   "Font"};
  // Unknown names are skipped, and a name given twice takes its last value.
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    switch (names.IndexOf(c)) {
    case 0: col->SetContent(c.Text()); break;
    case 1: col->SetCaption(c.Text()); break;
    case 2: col->SetFormat(c.Text()); break;
    case 3: col->SetDataType(XmlInt(c.TextUtf8())); break;
    case 4: col->SetInternalWidth(XmlInt(c.TextUtf8())); break;
    case 5: col->SetForeColor(XmlInt(c.TextUtf8())); break;
    case 6: col->SetBackColor(XmlInt(c.TextUtf8())); break;
    // The alignments go through the Int setters so out-of-range numbers from a file change
    // nothing.
    case 7: col->SetHALignInt(XmlInt(c.TextUtf8())); break;
    case 8: col->SetVAlignInt(XmlInt(c.TextUtf8())); break;
    case 9: col->SetFontName(c.Text()); break;
    default: break;
    }
  }
  return col;
}

} // namespace

void TDesignTableObject::PropertiesFromXML(const TXmlElement& Child)
{
  // Content elements are tried first; only names the content does not take reach the table's own.
  if (ContentFromXML(Child))
    return;
  static const TXmlNames names{"RowHeight", "AutosizeRows", "Columns"};
  const int index = names.IndexOf(Child);
  if (index == 0) {
    // The value is taken as read, with no range check.
    FRowHeightInternal = XmlInt(Child.TextUtf8());
  } else if (index == 1) {
    FAutoSizeRows = XmlBool(Child.TextUtf8());
  } else if (index == 2) {
    // Every element inside, whatever its name, is one more column.
    for (TXmlElement c = Child.FirstChild(); !c.IsNull(); c = c.NextSibling())
      if (!c.IsCData())
        AddCol(ColumnFromXML(c));
  }
}
