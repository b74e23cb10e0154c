#include "objects/Pictures.h"

#include "objects/DesignImage.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <QFileInfo>

#include <exception>

// --- TDesignPicture ---------------------------------------------------------------------

void TDesignPicture::DrawObjectBordersOn(TCanvas&, bool) {}

void TDesignPicture::DrawOn(TCanvas& Canvas, bool WithOffset) { DrawObjectImageOn(Canvas, WithOffset); }

void TDesignPicture::DrawBackgroundOn(TCanvas& Canvas, bool WithOffset) { DrawObjectImageOn(Canvas, WithOffset); }

// --- TDesignImagePath -------------------------------------------------------------------

TDesignImagePath::TDesignImagePath() { FImageMode = imStretch; }

TDesignImagePath::TDesignImagePath(const TDesignImagePath& Other)
  : TDesignContentObject(Other)
{}

void TDesignImagePath::DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset)
{
  if (!FInDesigner)
    return;
  const int x0 = WithOffset ? Left() : 0, y0 = WithOffset ? Top() : 0;
  const int W = Width(), H = Height();
  // The frame takes whatever brush the canvas holds for its interior.
  const TPen pen = Canvas.Pen();
  Canvas.Pen().Width = 3;
  Canvas.Pen().Color = clBlack;
  Canvas.Pen().Style = psSolid;
  Canvas.Rectangle(x0, y0, x0 + W, y0 + H);
  Canvas.Pen() = pen;

  const TFont font = Canvas.Font();
  Canvas.Font().Color = TColor(0x808080);
  TRect r{x0, y0, x0 + W, y0 + H};
  Canvas.DrawText(QStringLiteral("Image"), r, DT::CENTER | DT::VCENTER | DT::SINGLELINE | DT::NOPREFIX);
  Canvas.Font() = font;
}

void TDesignImagePath::DrawObjectImageOn(TCanvas& Canvas, bool WithOffset)
{
  if (FLoaded && FImageLoaded == FText)
    DrawPictureOn(Canvas, WithOffset, *FLoaded);
  else
    TDesignObject::DrawObjectImageOn(Canvas, WithOffset);
}

void TDesignImagePath::DrawOn(TCanvas& Canvas, bool WithOffset)
{
  LoadIfChanged();
  DrawObjectImageOn(Canvas, WithOffset);
}

void TDesignImagePath::DrawBackgroundOn(TCanvas& Canvas, bool WithOffset)
{
  LoadIfChanged();
  DrawObjectImageOn(Canvas, WithOffset);
}

void TDesignImagePath::DrawObjectTextOn(TCanvas&, bool) {}

void TDesignImagePath::DrawObjectTextAt(TCanvas&, int) {}

void TDesignImagePath::LoadIfChanged()
{
  if (FImageLoaded == FText)
    return;
  // The picture of the path read before is not the picture of this one.
  FLoaded.reset();
  FImageLoaded.clear();
  FLoadProblem.clear();
  if (FText.isEmpty())
    return;
  // Read into a holder of the object's own: the picture stored with the object (it may
  // exist nowhere but in the layout) is neither replaced nor freed, whatever happens.
  auto image = std::make_shared<TDesignImage>();
  try {
    image->LoadFromFile(FText);
  } catch (const EDesignImageError& e) {
    // A path that names no file here is the generator's business (content such as
    // "[Photo]", or a path of another computer); a file that is here and cannot be
    // read is a problem worth naming.
    if (QFileInfo::exists(FText))
      FLoadProblem = e.Message();
    return;
  } catch (const std::exception& e) {
    FLoadProblem = QString::fromLocal8Bit(e.what());
    return;
  }
  FLoaded = std::move(image);
  FImageLoaded = FText;
}

void TDesignImagePath::GetPropertyList(TNameValueList& List, bool Merging)
{
  TDesignContentObject::GetPropertyList(List, Merging);
  AddProperty(List, Merging, QStringLiteral("ImageMode"), QString::number(int(FImageMode)));
}

void TDesignImagePath::SetExtPropertyByName(const QString& Name, const QString& Value)
{
  if (SetContentProperty(Name, Value))
    return;
  if (Name == u"ImageMode") {
    const int mode = StrToIntLenient(Value);
    if (ObjectRanges::ImageMode.Contains(mode))
      SetImageMode(TImageMode(mode));
  }
}

void TDesignImagePath::PropertiesToXML(TXmlWriter& W)
{
  TDesignContentObject::PropertiesToXML(W);
  W.ElementInt(u"ImageMode", int(FImageMode));
}

void TDesignImagePath::PropertiesFromXML(const TXmlElement& Child)
{
  if (ContentFromXML(Child))
    return;
  if (Child.NameIs("ImageMode"))
    ObjectRanges::ImageMode.Take(XmlInt(Child.TextUtf8()), FImageMode);
}

QStringList LoadDynamicImages(const std::vector<TDesignObject*>& Objects)
{
  QStringList problems;
  for (TDesignObject* o : Objects) {
    auto* image = dynamic_cast<TDesignImagePath*>(o);
    if (!image)
      continue;
    image->LoadIfChanged();
    if (!image->LoadProblem().isEmpty())
      problems << image->Text() + QStringLiteral(": ") + image->LoadProblem();
  }
  return problems;
}

void RegisterPictureKinds()
{
  RegisterDesignKind({QStringLiteral("TDesignPicture"),
                      []() -> TDesignObject* { return new TDesignPicture; },
                      {ttPicture},
                      TKindDialog::Image});
  RegisterDesignKind({QStringLiteral("TDesignImagePath"),
                      []() -> TDesignObject* { return new TDesignImagePath; },
                      {ttImage},
                      TKindDialog::ImagePath});
}
