#include "objects/Tables.h"

#include "format/XmlValues.h"
#include "model/PageLayout.h"
#include "platform/Rounding.h"
#include "platform/XmlReader.h"
#include "platform/XmlWriter.h"

#include <algorithm>

// --- Columns -----------------------------------------------------------------------------

void TDesignColObject::SetHALignInt(int Value)
{
  if (Value >= daLeft && Value <= daFull)
    FHAlign = TAlignments(Value);
}

void TDesignColObject::SetVAlignInt(int Value)
{
  if (Value >= vaTop && Value <= vaCenter)
    FVAlign = TVerticalAlignment(Value);
}

// --- The table ---------------------------------------------------------------------------

TDesignTableObject::TDesignTableObject()
{
  FAutoSize = 1;
}

TDesignTableObject::~TDesignTableObject()
{
  // The columns go from the last to the first.
  while (!FCols.empty())
    FCols.pop_back();
}

int TDesignTableObject::AddCol(std::unique_ptr<TDesignColObject> Col)
{
  if (!Col)
    return -1;
  FCols.push_back(std::move(Col));
  return Count() - 1;
}

void TDesignTableObject::InsCol(int Index, std::unique_ptr<TDesignColObject> Col)
{
  if (!Col)
    return;
  const int at = std::clamp(Index, 0, Count());
  FCols.insert(FCols.begin() + at, std::move(Col));
}

std::unique_ptr<TDesignColObject> TDesignTableObject::DelCol(int Index)
{
  if (Index < 0 || Index >= Count())
    return nullptr;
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

void TDesignTableObject::RefreshPixelSizes()
{
  // Without units the store values count as pixels, as they do for the object's own
  // bounds, so the columns keep their proportion to the table.
  FRowHeight = FUnits ? RoundEven(FUnits->StoreToPixelsY(FRowHeightInternal)) : FRowHeightInternal;
  for (const auto& col : FCols)
    col->SetWidth(FUnits ? RoundEven(FUnits->StoreToPixelsX(col->InternalWidth())) : col->InternalWidth());
}

void TDesignTableObject::DrawObjectBordersOn(TCanvas&, bool) {}

void TDesignTableObject::DrawObjectText(TCanvas& Canvas, bool WithOffset, int, bool)
{
  RefreshPixelSizes();
  const int ox = WithOffset ? Left() : 0, oy = WithOffset ? Top() : 0;
  const int W = Width(), H = Height(), B = FBorderWidth;
  Canvas.Pen().Style = psSolid;
  Canvas.Pen().Width = B;
  Canvas.Pen().Color = FBorderColour;
  int x = ox + B;
  const int bottom = oy + H;
  // A separator after every column but the last.
  for (int i = 0; i + 1 < Count(); ++i) {
    x += FCols[size_t(i)]->Width();
    Canvas.MoveTo(x, oy);
    Canvas.LineTo(x, bottom - 1);
  }
  Canvas.Brush().Style = bsClear;
  // The positioned outline reaches one pixel further right and down than the own one.
  if (WithOffset)
    Canvas.Rectangle(ox, oy, ox + W + 1, bottom + 1);
  else
    Canvas.Rectangle(0, 0, W, bottom);
  Canvas.Brush().Style = bsSolid;
}

void TDesignTableObject::GetTextHeight(TCanvas&, int& Size)
{
  RefreshPixelSizes();
  Size = Height();
}

void TDesignTableObject::GetPropertyList(TNameValueList&, bool) {}

void TDesignTableObject::SetExtPropertyByName(const QString&, const QString&) {}

void TDesignTableObject::PropertiesToXML(TXmlWriter& W)
{
  TDesignContentObject::PropertiesToXML(W);
  W.ElementInt(u"RowHeight", FRowHeightInternal);
  W.ElementAscii(u"AutosizeRows", XmlBoolText(FAutoSizeRows));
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
  auto col = std::make_unique<TDesignColObject>();
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.IsCData())
      continue;
    if (c.NameIs("Content"))
      col->SetContent(c.Text());
    else if (c.NameIs("Caption"))
      col->SetCaption(c.Text());
    else if (c.NameIs("Format"))
      col->SetFormat(c.Text());
    else if (c.NameIs("DataType"))
      col->SetDataType(XmlInt(c.TextUtf8()));
    else if (c.NameIs("Width"))
      col->SetInternalWidth(XmlInt(c.TextUtf8()));
    else if (c.NameIs("Color"))
      col->SetForeColor(XmlInt(c.TextUtf8()));
    else if (c.NameIs("BackColor"))
      col->SetBackColor(XmlInt(c.TextUtf8()));
    else if (c.NameIs("HAlign"))
      col->SetHALignInt(XmlInt(c.TextUtf8()));
    else if (c.NameIs("VAlign"))
      col->SetVAlignInt(XmlInt(c.TextUtf8()));
    else if (c.NameIs("Font"))
      col->SetFontName(c.Text());
  }
  return col;
}

} // namespace

void TDesignTableObject::PropertiesFromXML(const TXmlElement& Child)
{
  if (ContentFromXML(Child))
    return;
  if (Child.NameIs("RowHeight")) {
    FRowHeightInternal = XmlInt(Child.TextUtf8());
  } else if (Child.NameIs("AutosizeRows")) {
    FAutoSizeRows = XmlBool(Child.TextUtf8());
  } else if (Child.NameIs("Columns")) {
    // Every element inside, whatever its name, is one more column.
    for (TXmlElement c = Child.FirstChild(); !c.IsNull(); c = c.NextSibling())
      if (!c.IsCData())
        AddCol(ColumnFromXML(c));
  }
}
