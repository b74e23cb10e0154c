// Feeds arbitrary text to the paste of clipboard text onto a design surface, the way the
// Paste command takes it: layout XML (starting "<?xml") or any other text. The first byte
// chooses whether the text is made to start like layout XML, so both routes are reached;
// after the paste the surface is painted, and the pasted objects copied and duplicated.
#include "FuzzApp.h"
#include "editing/Container.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/ObjectKinds.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_paste");
  if (Size < 1)
    return 0;
  QString text = QString::fromUtf8(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
  if (Data[0] & 1)
    text.prepend(QStringLiteral("<?xml version=\"1.0\"?>"));
  TDesignContainer container;
  TDesignBand* band = container.AppendBand();
  band->SetStoreWidth(800);
  band->SetStoreHeight(600);
  TDesignSurface* surface = band->Surface();
  surface->OnCreateObjectByName = [](TDesignSurface*, const QString& Name, TDesignObject*& Made) {
    Made = DesignObjectFromClassName(Name);
  };
  surface->PasteClipboardText(text);
  QImage image(surface->size().boundedTo(QSize(320, 240)), QImage::Format_RGB32);
  if (!image.isNull())
    surface->render(&image);
  QString copied;
  surface->ControlsToXMLString(copied, true);
  surface->DoDuplicate();
  return 0;
}
