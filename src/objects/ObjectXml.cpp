// The XML form of design objects: one "DesignObject" element per object, in layout
// files, on the clipboard and in the undo history.
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/LongTextIndex.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <cstring>

void TDesignObject::ToXML(TXmlWriter& W)
{
  W.Element(u"TYPE", ClassName());
  W.ElementInt(u"LEFT", FStoreLeft);
  W.ElementInt(u"TOP", FStoreTop);
  W.ElementInt(u"WIDTH", FStoreWidth);
  W.ElementInt(u"HEIGHT", FStoreHeight);
  W.ElementInt(u"BORDERSHAPE", FBorderShape);
  W.ElementInt(u"BORDERWIDTH", FBorderWidth);
  W.ElementInt(u"BORDERCOLOUR", FBorderColour);
  W.ElementInt(u"BORDERSTYLE", FBorderStyle);
  W.ElementInt(u"FILLCOLOUR", FFillColour);
  W.ElementInt(u"FILLSTYLE", FFillStyle);
  W.Element(u"TEXT", FText);
  W.Element(u"FONTNAME", FFontName);
  W.ElementInt(u"FONTSIZE", FFontSize);
  W.ElementAscii(u"FONTBOLD", XmlBoolText(FFontStyle & fsBold));
  W.ElementAscii(u"FONTITALIC", XmlBoolText(FFontStyle & fsItalic));
  W.ElementAscii(u"FONTUNDERLINE", XmlBoolText(FFontStyle & fsUnderline));
  W.ElementInt(u"FONTCOLOUR", FFontColour);
  W.ElementAscii(u"ELLIPSIS", XmlBoolText(FEllipsis));
  W.ElementAscii(u"WORDWRAP", XmlBoolText(FWordWrap));
  W.ElementInt(u"MARGIN", FTextMargin);
  W.ElementInt(u"ROTATION", FTextRotation);
  W.ElementInt(u"HALIGN", FHAlign);
  W.ElementInt(u"VALIGN", FVAlign);
  if (FHasImage && FImage) {
    W.ElementInt(u"IMAGETYPE", FImageType);
    W.Element(u"IMAGEPATH", FImagePath);
    // Kept text that could not be decoded may hold any characters: it is escaped, so
    // that it reads back as the same text.
    if (FImage->CannotBeShown())
      W.Element(u"IMAGE", XmlUtf8ToString(FImage->GetEncodedImage()));
    else
      W.ElementAscii(u"IMAGE", FImage->GetEncodedImage());
  }
  W.ElementInt(u"IMAGEMODE", FImageMode);
  if (FPropList.Count() > 0)
    WritePropListXML(W, FPropList);
  W.ElementAscii(u"WANTHTML", XmlBoolText(FWantHTML));
  W.ElementAscii(u"EMBEDHTML", XmlBoolText(FEmbedHTML));
  W.ElementInt(u"Autosize", FAutoSize);
  PropertiesToXML(W);
}

void TDesignObject::PropertiesToXML(TXmlWriter&) {}

void TDesignObject::PropertiesFromXML(const TXmlElement&) {}

namespace {

enum TObjectElement {
  eOther,
  eLEFT,
  eTOP,
  eWIDTH,
  eHEIGHT,
  eTEXT,
  eBORDERSHAPE,
  eBORDERWIDTH,
  eBORDERCOLOUR,
  eBORDERSTYLE,
  eFILLCOLOUR,
  eFILLSTYLE,
  eFONTNAME,
  eFONTSIZE,
  eFONTCOLOUR,
  eELLIPSIS,
  eWORDWRAP,
  eEXPANDTABS,
  eHALIGN,
  eVALIGN,
  eMARGIN,
  eROTATION,
  eFONTBOLD,
  eFONTITALIC,
  eFONTUNDERLINE,
  eIMAGETYPE,
  eIMAGEPATH,
  eIMAGE,
  eIMAGEMODE,
  eWANTHTML,
  eEMBEDHTML,
  eAdditionalProperties,
  eAutosize,
};

// The common element an object element's name stands for (exact comparison). Names are
// told apart by their length first, so each costs one or two short comparisons.
TObjectElement ObjectElementOf(const char* Name)
{
  const size_t length = std::strlen(Name);
  // Of the length just found, so the comparison is made inline.
  auto is = [Name]<size_t N>(const char(&Candidate)[N]) { return std::memcmp(Name, Candidate, N - 1) == 0; };
  switch (length) {
  case 3:
    if (is("TOP"))
      return eTOP;
    break;
  case 4:
    if (is("LEFT"))
      return eLEFT;
    if (is("TEXT"))
      return eTEXT;
    break;
  case 5:
    if (is("WIDTH"))
      return eWIDTH;
    if (is("IMAGE"))
      return eIMAGE;
    break;
  case 6:
    if (is("HEIGHT"))
      return eHEIGHT;
    if (is("HALIGN"))
      return eHALIGN;
    if (is("VALIGN"))
      return eVALIGN;
    if (is("MARGIN"))
      return eMARGIN;
    break;
  case 8:
    if (is("FONTNAME"))
      return eFONTNAME;
    if (is("FONTSIZE"))
      return eFONTSIZE;
    if (is("ELLIPSIS"))
      return eELLIPSIS;
    if (is("WORDWRAP"))
      return eWORDWRAP;
    if (is("ROTATION"))
      return eROTATION;
    if (is("FONTBOLD"))
      return eFONTBOLD;
    if (is("WANTHTML"))
      return eWANTHTML;
    if (is("Autosize"))
      return eAutosize;
    break;
  case 9:
    if (is("FILLSTYLE"))
      return eFILLSTYLE;
    if (is("IMAGETYPE"))
      return eIMAGETYPE;
    if (is("IMAGEPATH"))
      return eIMAGEPATH;
    if (is("IMAGEMODE"))
      return eIMAGEMODE;
    if (is("EMBEDHTML"))
      return eEMBEDHTML;
    break;
  case 10:
    if (is("FILLCOLOUR"))
      return eFILLCOLOUR;
    if (is("FONTCOLOUR"))
      return eFONTCOLOUR;
    if (is("EXPANDTABS"))
      return eEXPANDTABS;
    if (is("FONTITALIC"))
      return eFONTITALIC;
    break;
  case 11:
    if (is("BORDERSHAPE"))
      return eBORDERSHAPE;
    if (is("BORDERWIDTH"))
      return eBORDERWIDTH;
    if (is("BORDERSTYLE"))
      return eBORDERSTYLE;
    break;
  case 12:
    if (is("BORDERCOLOUR"))
      return eBORDERCOLOUR;
    break;
  case 13:
    if (is("FONTUNDERLINE"))
      return eFONTUNDERLINE;
    break;
  case 20:
    if (is("AdditionalProperties"))
      return eAdditionalProperties;
    break;
  default: break;
  }
  return eOther;
}

// True when Raw is ASCII text equal to Name, with no blank at either end: setting it
// would change nothing.
bool IsPlainName(QByteArrayView Raw, const QString& Name)
{
  if (Raw.isEmpty() || Raw.size() != Name.size() || Raw.front() <= ' ' || Raw.back() <= ' ')
    return false;
  for (char ch : Raw)
    if (static_cast<unsigned char>(ch) >= 0x80)
      return false;
  return Name == QLatin1StringView(Raw);
}

int SetBit(int Style, int Bit, bool On) { return On ? (Style | Bit) : (Style & ~Bit); }

} // namespace

void TDesignObject::FromXML(const TXmlElement& Node)
{
  Loading = true;
  // Position and size are gathered and applied once at the end, in the order read.
  bool storeSet[4] = {false, false, false, false};
  int store[4] = {FStoreLeft, FStoreTop, FStoreWidth, FStoreHeight};
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.IsCData())
      continue;
    const TObjectElement e = ObjectElementOf(c.NameUtf8());
    const char* const raw = c.TextCStr();
    // The common settings that no kind reads itself.
    switch (e) {
    case eLEFT: store[0] = XmlInt(raw), storeSet[0] = true; continue;
    case eTOP: store[1] = XmlInt(raw), storeSet[1] = true; continue;
    case eWIDTH: store[2] = XmlInt(raw), storeSet[2] = true; continue;
    case eHEIGHT: store[3] = XmlInt(raw), storeSet[3] = true; continue;
    case eTEXT:
      FText = c.Text();
      TLongTextIndex::For(FText); // a very long text is indexed on reading, not at its first paint
      continue;
    case eBORDERSHAPE: ObjectRanges::BorderShape.Take(XmlInt(raw), FBorderShape); continue;
    case eBORDERWIDTH: FBorderWidth = XmlInt(raw); continue;
    case eBORDERCOLOUR: FBorderColour = XmlInt(raw); continue;
    case eBORDERSTYLE: ObjectRanges::BorderStyle.Take(XmlInt(raw), FBorderStyle); continue;
    case eFILLCOLOUR: FFillColour = XmlInt(raw); continue;
    case eFILLSTYLE: ObjectRanges::FillStyle.Take(XmlInt(raw), FFillStyle); continue;
    case eFONTNAME:
      // Most objects keep the name they have (the default, shared by all of them).
      if (!IsPlainName(QByteArrayView(raw), FFontName))
        SetFontName(c.Text());
      continue;
    case eFONTSIZE: FFontSize = XmlInt(raw); continue;
    case eFONTCOLOUR: FFontColour = XmlInt(raw); continue;
    case eELLIPSIS: FEllipsis = XmlBool(raw); continue;
    case eWORDWRAP: FWordWrap = XmlBool(raw); continue;
    case eEXPANDTABS: FExpandTabs = XmlBool(raw); continue;
    case eHALIGN: ObjectRanges::HAlign.Take(XmlInt(raw), FHAlign); continue;
    case eVALIGN: ObjectRanges::VAlign.Take(XmlInt(raw), FVAlign); continue;
    case eMARGIN: FTextMargin = XmlInt(raw); continue;
    case eROTATION: FTextRotation = XmlInt(raw); continue;
    default: break;
    }
    // Settings that kinds may also read: applied here, then offered to the kind.
    switch (e) {
    case eFONTBOLD: FFontStyle = SetBit(FFontStyle, fsBold, XmlBool(raw)); break;
    case eFONTITALIC: FFontStyle = SetBit(FFontStyle, fsItalic, XmlBool(raw)); break;
    case eFONTUNDERLINE: FFontStyle = SetBit(FFontStyle, fsUnderline, XmlBool(raw)); break;
    case eIMAGETYPE: FImageType = TDesignImageType(XmlInt(raw)); break;
    case eIMAGEPATH: {
      const QString path = c.Text();
      if (!path.isEmpty())
        FImagePath = path;
      break;
    }
    case eIMAGE: {
      const QByteArrayView text = QByteArrayView(raw).trimmed();
      if (!text.isEmpty()) {
        try {
          LoadEncodedImage(text);
        } catch (const EDesignImageError& err) {
          // One broken picture does not end the reading of everything else, and it is
          // not lost: its text is kept exactly as read (with its type) and written back
          // unchanged, while the object shows that its picture cannot be shown.
          TReadReport::Warn(err.Message());
          if (!FImage)
            FImage = std::make_unique<TDesignImage>();
          FImage->SetImageType(FImageType);
          FImage->KeepStoredText(QByteArray(raw));
          FHasImage = true;
        }
      }
      break;
    }
    case eIMAGEMODE: ObjectRanges::ImageMode.Take(XmlInt(raw), FImageMode); break;
    case eWANTHTML: FWantHTML = XmlBool(raw); break;
    case eEMBEDHTML: FEmbedHTML = XmlBool(raw); break;
    case eAdditionalProperties: ReadPropListXML(c, FPropList, ClassName()); break;
    case eAutosize: FAutoSize = XmlInt(raw); break;
    default: break;
    }
    PropertiesFromXML(c);
  }
  if (storeSet[0] || storeSet[1] || storeSet[2] || storeSet[3])
    SetStoreBounds(store[0], store[1], store[2], store[3]);
  Loading = false;
  RefreshObject();
}

QByteArray TDesignObject::ToXMLBytes2()
{
  // Undo records take one of these per object, by the thousand: one writer's buffer
  // serves them all, and each text keeps only the memory it needs. A kind that writes
  // another object's text while writing its own gets a writer of its own.
  thread_local TXmlWriter shared;
  thread_local bool inUse = false;
  const bool reuse = !inUse;
  TXmlWriter local;
  TXmlWriter& w = reuse ? shared : local;
  inUse = true;
  struct TRelease {
    bool Reuse;
    bool& InUse;
    ~TRelease()
    {
      if (Reuse)
        InUse = false;
    }
  } release{reuse, inUse};
  if (reuse)
    w.TakeBytesKeepingBuffer(); // whatever an exception left behind
  w.Declaration();
  w.Begin(u"DesignObject");
  ToXML(w);
  w.End();
  return w.TakeBytesKeepingBuffer();
}

QString TDesignObject::ToXMLString2() { return QString::fromUtf8(ToXMLBytes2()); }

bool TDesignObject::FromXMLString2(const QString& Value)
{
  TXmlDocument doc;
  if (!doc.Parse(Value).Ok)
    return false;
  FromXML(doc.Root());
  return true;
}
