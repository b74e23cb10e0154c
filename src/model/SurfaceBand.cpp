/*
 * Converts the band's height to pixels, paints the band and carries it to and from XML. SetHeight
 * keeps the millimetre height and its pixel form together, using the converter given to SetUnits
 * or one it makes itself. DrawOn paints with that pixel height. ToXMLBytes and FromXMLString wrap
 * ToXML and FromXML in a standalone document with one "DesignBand" element.
 */
#include "model/SurfaceBand.h"

#include "model/PageLayout.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <cstring>

TDesignSurfaceBand::TDesignSurfaceBand()
  : FBorder(std::make_unique<TDesignBorder>())
{}

TDesignSurfaceBand::~TDesignSurfaceBand()
{
  // Popping from the back destroys the controls in the reverse of the order they were attached,
  // before any other member goes.
  while (!FRuntimeControls.empty())
    FRuntimeControls.pop_back();
}

void TDesignSurfaceBand::SetHeight(int V)
{
  // With no converter yet, the band makes one and owns it; a later SetUnits with a different
  // pointer frees it.
  if (!FUnits) {
    FOwnedUnits = std::make_unique<TDesignUnits>();
    FUnits = FOwnedUnits.get();
  }
  FHeight = V;
  // Fractional pixel values round to the nearest whole pixel, and halves go to the even one: 37.5
  // becomes 38 and 38.5 becomes 38.
  FInternalHeight = RoundEven(FUnits->PixelsFromMMY(V));
}

void TDesignSurfaceBand::SetUnits(TDesignUnits* U)
{
  if (U == FUnits)
    return;
  FOwnedUnits.reset();
  FUnits = U;
}

void TDesignSurfaceBand::DrawOn(TCanvas& Canvas, int OffSetX, int OffsetY, int Width, int OverrideHeight, bool)
{
  const int h = OverrideHeight > 0 ? OverrideHeight : FInternalHeight;
  const TRect r{OffSetX, OffsetY, OffSetX + Width, OffsetY + h};
  Canvas.Brush().Style = bsSolid;
  Canvas.Brush().Color = FBackColor;
  Canvas.FillRect(r);
  FBorder->DrawOn(Canvas, r);
}

void TDesignSurfaceBand::ToXML(TXmlWriter& W) const
{
  W.ElementInt(u"Height", FHeight);
  W.Element(u"Caption", FCaption);
  W.ElementInt(u"BackColor", FBackColor);
  // Booleans are written as the text from XmlBoolText, and FromXML reads that same text back
  // through XmlBool.
  W.ElementAscii(u"CanGrow", XmlBoolText(FCanGrow));
  W.ElementAscii(u"HideEmpty", XmlBoolText(FHideEmpty));
  W.ElementAscii(u"StartPage", XmlBoolText(FStartPage));
  W.Element(u"Expression", FExpression);
  W.Element(u"Assoc", FAssoc);
  W.ElementInt(u"Anchor", FAnchor);
  W.Begin(u"Border");
  FBorder->ToXML(W);
  W.End();
  W.ElementAscii(u"ResetSheet", XmlBoolText(FResetSheet));
  W.ElementAscii(u"PageRepeat", XmlBoolText(fPageRepeat));
}

void TDesignSurfaceBand::FromXML(const TXmlElement& Node)
{
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    const char* name = c.NameUtf8();
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    const QByteArrayView raw = c.TextUtf8();
    // Height goes through SetHeight so that the pixel height follows the loaded value; every other
    // field is assigned directly.
    if (is("Height"))
      SetHeight(XmlInt(raw));
    else if (is("Caption"))
      FCaption = c.Text();
    else if (is("BackColor"))
      FBackColor = XmlInt(raw);
    else if (is("CanGrow"))
      FCanGrow = XmlBool(raw);
    else if (is("HideEmpty"))
      FHideEmpty = XmlBool(raw);
    else if (is("StartPage"))
      FStartPage = XmlBool(raw);
    else if (is("Expression"))
      FExpression = c.Text();
    else if (is("Assoc"))
      FAssoc = c.Text();
    else if (is("Anchor"))
      FAnchor = XmlInt(raw);
    else if (is("Border"))
      FBorder->FromXML(c);
    else if (is("ResetSheet"))
      FResetSheet = XmlBool(raw);
    else if (is("PageRepeat"))
      fPageRepeat = XmlBool(raw);
  }
}

QByteArray TDesignSurfaceBand::ToXMLBytes() const
{
  TXmlWriter w;
  w.Declaration();
  w.Begin(u"DesignBand");
  ToXML(w);
  w.End();
  return w.TakeBytes();
}

void TDesignSurfaceBand::ToXMLString(QString& Value) const { Value = QString::fromUtf8(ToXMLBytes()); }

bool TDesignSurfaceBand::FromXMLString(const QString& Value)
{
  TXmlDocument doc;
  // A parse failure returns before FromXML runs, so no field changes.
  if (!doc.Parse(Value).Ok)
    return false;
  FromXML(doc.Root());
  return true;
}
