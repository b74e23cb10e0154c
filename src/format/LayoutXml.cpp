// The layout document: the declaration, the root named by the header, the header, the
// page layout and the bands with their surfaces' settings and objects.
#include "editing/Container.h"
#include "editing/Undo.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <cstring>

// --- Header ------------------------------------------------------------------------------

void TDesignHeader::ToXML(TXmlWriter& W)
{
  // FromXML reads this element's children by position, so the header text must stay first and the
  // version second; whatever AddXML writes follows them.
  W.Begin(u"DesignHeader");
  W.Element(u"HEADER", FHeader);
  W.ElementInt(u"VERSION", FVersion);
  AddXML(W);
  W.End();
}

void TDesignHeader::FromXML(const TXmlElement& Node)
{
  // A header with fewer than two children throws EDesignReadError, which ContainerFromXMLBytes
  // turns into a Failed status.
  if (Node.ChildCount() < 2)
    throw EDesignReadError(QStringLiteral("The \"DesignHeader\" element needs two children, a header text and a "
                                          "version; it has %1.")
                               .arg(Node.ChildCount()));
  FHeader = Node.Child(0).Text();
  FVersion = XmlInt(Node.Child(1).TextUtf8());
  GetXML(Node);
}

namespace LayoutXml {

// --- Bands ---------------------------------------------------------------------------------

void BandToXML(TDesignBand& B, TXmlWriter& W, bool WithControls)
{
  // No element of its own is opened here; ContainerToXML wraps these siblings in "DesignBand".
  // BandFromXML skips TYPE, as it skips every name it does not know.
  TDesignSurface* surface = B.Surface();
  W.Element(u"TYPE", u"TDesignBand");
  W.ElementAscii(u"TOPRULER", XmlBoolText(B.ShowTopRuler()));
  W.ElementAscii(u"LEFTRULER", XmlBoolText(B.ShowLeftRuler()));
  W.ElementInt(u"WIDTH", surface->StoreWidth());
  W.ElementInt(u"HEIGHT", surface->StoreHeight());
  W.ElementInt(u"LEFTMARGIN", surface->StoreLeftMargin());
  W.ElementInt(u"RIGHTMARGIN", surface->StoreRightMargin());
  W.ElementInt(u"TOPMARGIN", surface->StoreTopMargin());
  W.ElementInt(u"BOTTOMMARGIN", surface->StoreBottomMargin());
  W.ElementAscii(u"DRAWMARGIN", XmlBoolText(surface->DrawMargin()));
  W.ElementAscii(u"SNAP", XmlBoolText(surface->SnapToGrid()));
  W.Element(u"GRID", XmlRealText(surface->GridSize()));
  // The extra properties are written only when there are some; on reading, a band without them
  // keeps the PropList it had.
  if (B.PropList().Count() > 0)
    WritePropListXML(W, B.PropList());
  // WithControls false saves only the settings. When true, every object goes in, not just the
  // selected ones.
  if (WithControls)
    surface->ControlsToXML(W, false);
}

void BandFromXML(TDesignBand& B, const TXmlElement& Node, bool WithControls)
{
  TDesignSurface* surface = B.Surface();
  // Children are matched by name in any order, and unknown names are skipped; a repeated name is
  // applied again, so the last value wins. WIDTH and HEIGHT go through the band, which also
  // resizes its rulers and layout, while the margins go straight to the surface.
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    const char* name = c.NameUtf8();
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    const QByteArrayView raw = c.TextUtf8();
    if (is("TOPRULER"))
      B.SetShowTopRuler(XmlBool(raw));
    else if (is("LEFTRULER"))
      B.SetShowLeftRuler(XmlBool(raw));
    else if (is("WIDTH"))
      B.SetStoreWidth(XmlInt(raw));
    else if (is("HEIGHT"))
      B.SetStoreHeight(XmlInt(raw));
    else if (is("LEFTMARGIN"))
      surface->SetStoreLeftMargin(XmlInt(raw));
    else if (is("RIGHTMARGIN"))
      surface->SetStoreRightMargin(XmlInt(raw));
    else if (is("TOPMARGIN"))
      surface->SetStoreTopMargin(XmlInt(raw));
    else if (is("BOTTOMMARGIN"))
      surface->SetStoreBottomMargin(XmlInt(raw));
    else if (is("DRAWMARGIN"))
      surface->SetDrawMargin(XmlBool(raw));
    else if (is("SNAP"))
      surface->SetSnapToGrid(XmlBool(raw));
    else if (is("GRID"))
      surface->SetGridSize(XmlReal(c.Text()));
    else if (is("AdditionalProperties"))
      ReadPropListXML(c, B.PropList(), QString());
    else if (is("DesignObjects") && WithControls)
      surface->ControlsFromXML(c, false);
  }
  // The rulers are placed once, for the final surface size and ruler visibility.
  B.ArrangeRulers();
}

// --- The container and the document -------------------------------------------------------

void ContainerToXML(TDesignContainer& C, TXmlWriter& W)
{
  W.Begin(u"DesignContainer");
  W.Begin(u"DesignLayout");
  C.PageLayout()->ToXML(W);
  W.End();
  W.Begin(u"DesignBands");
  for (int i = 0; i < C.Bands(); ++i) {
    TDesignBand* band = C.Band(i);
    W.Begin(u"DesignBand");
    band->ToXML(W, true);
    W.End();
  }
  W.End();
  W.End();
}

void ContainerFromXML(TDesignContainer& C, const TXmlElement& Node)
{
  // Children with other names are ignored. The page layout must come before DesignBands for new
  // bands to get its units.
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.NameIs("DesignLayout")) {
      // A file without a background picture (or any other setting) starts from the
      // defaults, not from what the previous design had.
      C.PageLayout()->SetDefault();
      C.PageLayout()->FromXML(c);
    } else if (c.NameIs("DesignBands")) {
      // Every child except CDATA becomes a new band appended after the existing ones, whatever its
      // element name.
      for (TXmlElement b = c.FirstChild(); !b.IsNull(); b = b.NextSibling()) {
        if (b.IsCData())
          continue;
        TDesignBand* band = C.AppendBand();
        // The units are set before reading, so that rulers created while reading take them through
        // SetShowTopRuler and SetShowLeftRuler.
        band->SetImperial(C.PageLayout()->WantImperial());
        band->FromXML(b, true);
      }
      // Bands are laid out once, after all of them are read.
      C.LayoutBands();
    }
  }
}

// The root element is named by the header and holds the header and then the container.
QByteArray ContainerToXMLBytes(TDesignContainer& C, TDesignHeader* Header)
{
  TXmlWriter w;
  w.Declaration();
  w.Begin(Header->RootName());
  Header->ToXML(w);
  C.ToXML(w);
  w.End();
  return w.TakeBytes();
}

void ContainerToXMLString(TDesignContainer& C, TDesignHeader* Header, QString& Value)
{
  // The text is made from the UTF-8 bytes, so it is the same document ContainerToXMLBytes writes.
  Value = QString::fromUtf8(C.ToXMLBytes(Header));
}

bool ContainerFromXMLString(TDesignContainer& C, TDesignHeader* Header, const QString& Value, TLayoutReadResult* Result)
{
  return C.FromXMLBytes(Header, Value.toUtf8(), Result);
}

// Returns false only when the bytes are not well-formed XML; otherwise it returns true, and
// r.Status tells WrongRoot or Failed. With a null Result a local one is filled and dropped. r is
// reset first, so no field of an earlier read survives.
bool ContainerFromXMLBytes(TDesignContainer& C, TDesignHeader* Header, QByteArray Utf8, TLayoutReadResult* Result)
{
  TLayoutReadResult local;
  TLayoutReadResult& r = Result ? *Result : local;
  r = TLayoutReadResult();
  TXmlDocument doc;
  const TXmlParseResult parsed = doc.ParseUtf8(Utf8);
  Utf8 = QByteArray(); // the document holds a copy of its own
  if (!parsed.Ok) {
    r.Status = TLayoutReadResult::NotXml;
    r.Message = parsed.Description;
    r.Line = parsed.Line;
    return false;
  }
  const TXmlElement root = doc.Root();
  r.Root = root.Name();
  // With a wrong root, r.Root holds the name found, and neither the design nor the header is
  // touched.
  if (r.Root != Header->RootName()) {
    r.Status = TLayoutReadResult::WrongRoot;
    return true;
  }
  TReadReport report;
  try {
    // Children are read in document order. The header is read outside the block, and a block lives
    // for one pass of the loop.
    for (TXmlElement c = root.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      if (c.NameIs("DesignHeader"))
        Header->FromXML(c);
      // Nothing read is recorded as an undoable change; the block is lifted whatever
      // happens while reading.
      const TUndoBlock block(C.UndoManager());
      if (c.NameIs("DesignContainer")) {
        C.ClearBands();
        // The actions in the history hold pointers to the surfaces of the bands just removed.
        C.UndoManager()->ClearAll();
        // Set before reading, so the caller knows the old design is gone even when reading then
        // fails.
        r.ReplacedDesign = true;
        C.FromXML(c);
      }
    }
  } catch (const EDesignReadError& e) {
    // Reading stops at the first EDesignReadError, and whatever was read until then stays in the
    // design. Exceptions of other types are not caught here.
    r.Status = TLayoutReadResult::Failed;
    r.Message = e.Message();
  }
  // The warnings are copied both after a failure and after success.
  r.Warnings = report.Warnings;
  return true;
}

} // namespace LayoutXml

// The band's and the container's members forward here; these functions use only their
// public operations.
void TDesignBand::ToXML(TXmlWriter& W, bool WithControls) { LayoutXml::BandToXML(*this, W, WithControls); }
void TDesignBand::FromXML(const TXmlElement& Node, bool WithControls)
{
  LayoutXml::BandFromXML(*this, Node, WithControls);
}
void TDesignContainer::ToXML(TXmlWriter& W) { LayoutXml::ContainerToXML(*this, W); }
void TDesignContainer::FromXML(const TXmlElement& Node) { LayoutXml::ContainerFromXML(*this, Node); }
QByteArray TDesignContainer::ToXMLBytes(TDesignHeader* Header) { return LayoutXml::ContainerToXMLBytes(*this, Header); }
void TDesignContainer::ToXMLString(TDesignHeader* Header, QString& Value)
{
  LayoutXml::ContainerToXMLString(*this, Header, Value);
}
bool TDesignContainer::FromXMLString(TDesignHeader* Header, const QString& Value, TLayoutReadResult* Result)
{
  return LayoutXml::ContainerFromXMLString(*this, Header, Value, Result);
}
bool TDesignContainer::FromXMLBytes(TDesignHeader* Header, QByteArray Utf8, TLayoutReadResult* Result)
{
  // The bytes are moved, so that ContainerFromXMLBytes can drop them as soon as they are parsed.
  return LayoutXml::ContainerFromXMLBytes(*this, Header, std::move(Utf8), Result);
}
