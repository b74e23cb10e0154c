#include "model/PageLayout.h"

#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <cstring>
#include <iterator>

TDesignPage::TDesignPage() { SetDefault(); }

TDesignPage::~TDesignPage() = default;

void TDesignPage::SetDefault()
{
  FPaperSize = QStringLiteral("A4");
  FOrientation = poPortrait;
  FLeftMargin = FTopMargin = FRightMargin = FBaseMargin = 15;
  FWantImperial = false;
  FHasImage = false;
  FImage.reset();
  FImagePath.clear();
}

namespace {
void PaperSizeMM(const QString& Name, int& Width, int& Height)
{
  // Chosen fallback: a name that resolves to no size (B5, B4, a misspelt name) keeps
  // A4's size, so the page always has a defined size.
  Width = 210;
  Height = 297;
  LookupPaperSize(Name, Height, Width);
}
} // namespace

int TDesignPage::PaperWidthMM() const
{
  int w = 0, h = 0;
  PaperSizeMM(FPaperSize, w, h);
  return FOrientation == poLandscape ? h : w;
}

int TDesignPage::PaperHeightMM() const
{
  int w = 0, h = 0;
  PaperSizeMM(FPaperSize, w, h);
  return FOrientation == poLandscape ? w : h;
}

bool TDesignPage::SetImagePath(const QString& Value, QString* Error)
{
  if (Value.isEmpty()) {
    FHasImage = false;
    return true;
  }
  // Load into a fresh holder first, so a failed load never leaves a half-changed page,
  // nor takes away a picture the page already had (it may exist nowhere but in the
  // layout file); the holder is shared with the surfaces, which pick it up when the
  // design is built.
  auto image = std::make_shared<TDesignImage>();
  try {
    image->LoadFromFile(Value);
  } catch (const EDesignImageError& e) {
    if (Error)
      *Error = e.Message();
    return false;
  }
  FImagePath = Value;
  FImageType = image->ImageType(); // the content's kind, even for a misnamed file
  FImage = std::move(image);
  FHasImage = true;
  return true;
}

void TDesignPage::SetEncodedImage(QByteArrayView Text)
{
  if (Text.isEmpty()) {
    FHasImage = false;
    return;
  }
  auto image = std::make_shared<TDesignImage>();
  image->SetImageType(FImageType);
  image->DecodeImage(Text);
  FImage = std::move(image);
  FHasImage = true;
}

void TDesignPage::KeepUndecodedImage(QByteArray Text)
{
  auto image = std::make_shared<TDesignImage>();
  image->SetImageType(FImageType);
  image->KeepStoredText(std::move(Text));
  FImage = std::move(image);
  FHasImage = true;
}

namespace {
const char16_t* const kPaperNames[] = {
    u"A4",      u"LETTER",  u"A3",      u"A5",      u"A6",      u"C5",     u"LEGAL",  u"B5",
    u"B4",      u"4X4",     u"2X4",     u"4X2",     u"2X2",     u"2X1",    u"195X94", u"94X195",
    u"100X150", u"101X149", u"100X174", u"101X109", u"110X120", u"95X200", u"112X98", u"150X100",
    u"149X101", u"174X100", u"109X101", u"120X110", u"200X95",  u"98X112",
};
const int kFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
} // namespace

int TDesignPageSize::Count() const { return int(std::size(kPaperNames)); }

QString TDesignPageSize::GetSize(int Index) const
{
  if (Index < 0 || Index >= Count())
    return QString();
  return QString::fromUtf16(kPaperNames[Index]);
}

int TDesignFontSize::Count() const { return int(std::size(kFontSizes)); }

int TDesignFontSize::Size(int Index) const { return Index >= 0 && Index < Count() ? kFontSizes[Index] : 0; }

int TDesignFontSize::Next(int ASize) const
{
  for (int s : kFontSizes)
    if (s > ASize)
      return s;
  return kFontSizes[std::size(kFontSizes) - 1];
}

int TDesignFontSize::Prev(int ASize) const
{
  int result = kFontSizes[0];
  for (int s : kFontSizes)
    if (s < ASize)
      result = s;
  return result;
}

// --- The page layout's elements ------------------------------------------------------------

void TDesignPage::ToXML(TXmlWriter& W)
{
  W.Element(u"PAPER", FPaperSize);
  W.ElementAscii(u"ORIENTATION", FOrientation == poLandscape ? "LANDSCAPE" : "PORTRAIT");
  W.ElementInt(u"LEFTMARGIN", FLeftMargin);
  W.ElementInt(u"RIGHTMARGIN", FRightMargin);
  W.ElementInt(u"TOPMARGIN", FTopMargin);
  W.ElementInt(u"BASEMARGIN", FBaseMargin);
  W.ElementAscii(u"IMPERIAL", XmlBoolText(FWantImperial));
  if (FHasImage && FImage) {
    W.ElementInt(u"IMAGETYPE", FImageType);
    W.Element(u"IMAGEPATH", FImagePath);
    const QByteArray text = FImage->GetEncodedImage();
    // Kept text that could not be decoded goes back into its CDATA section unchanged,
    // unless a section cannot hold it (it closes one, or is not UTF-8): then it is
    // written as escaped element text, which reads back as the same text.
    if (FImage->CannotBeShown() && (text.contains("]]>") || !QByteArrayView(text).isValidUtf8())) {
      W.Element(u"IMAGE", XmlUtf8ToString(text));
    } else {
      W.Begin(u"IMAGE");
      W.CDataAscii(text);
      W.End();
    }
  }
  W.ElementInt(u"IMAGEMODE", FImageMode);
}

void TDesignPage::FromXML(const TXmlElement& Node)
{
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    const char* name = c.NameUtf8();
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    const QByteArrayView raw = c.TextUtf8();
    if (is("PAPER")) {
      FPaperSize = c.Text();
    } else if (is("ORIENTATION")) {
      FOrientation = raw == "LANDSCAPE" || raw == "LANSCAPE" ? poLandscape : poPortrait;
    } else if (is("LEFTMARGIN")) {
      FLeftMargin = XmlInt(raw);
    } else if (is("RIGHTMARGIN")) {
      FRightMargin = XmlInt(raw);
    } else if (is("TOPMARGIN")) {
      FTopMargin = XmlInt(raw);
    } else if (is("BASEMARGIN")) {
      FBaseMargin = XmlInt(raw);
    } else if (is("IMPERIAL")) {
      FWantImperial = XmlBool(raw);
    } else if (is("IMAGETYPE")) {
      FImageType = TDesignImageType(XmlInt(raw));
    } else if (is("IMAGEPATH")) {
      const QString path = c.Text();
      if (!path.isEmpty())
        FImagePath = path;
    } else if (is("IMAGE")) {
      const QByteArrayView stored = c.ChildCount() > 0 ? c.Child(0).TextUtf8() : raw;
      try {
        SetEncodedImage(stored.trimmed());
      } catch (const EDesignImageError& e) {
        // The background is not lost: its text is kept as read and written back.
        KeepUndecodedImage(stored.toByteArray());
        TReadReport::Warn(QStringLiteral("The page background: ") + e.Message());
      }
    } else if (is("IMAGEMODE")) {
      ObjectRanges::ImageMode.Take(XmlInt(raw), FImageMode);
    }
  }
}
