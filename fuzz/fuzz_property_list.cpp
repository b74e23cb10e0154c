// Feeds arbitrary name=value lines to the property-list protocol of every object kind:
// the list is applied, read back (alone and merged) and the object drawn into a small
// image.
#include "FuzzApp.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/NameValueList.h"

#include <QImage>
#include <QPainter>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_property_list");
  if (Size < 1)
    return 0;
  const std::vector<TDesignKind>& kinds = DesignKinds();
  const TDesignKind& kind = kinds[Data[0] % kinds.size()];
  TNameValueList lines;
  lines.SetText(QString::fromUtf8(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1)));
  // IMAGEPATH reads a file of this machine; the fuzzer stays off the file system.
  for (int i = lines.Count() - 1; i >= 0; --i)
    if (lines.Names(i) == u"IMAGEPATH")
      lines.Delete(i);

  std::unique_ptr<TDesignObject> object(kind.Create());
  object->SetBounds(0, 0, 60, 40);
  try {
    object->SetPropertyList(lines);
  } catch (const EDesignImageError&) {
  }
  TNameValueList own;
  object->GetPropertyList(own, false);
  std::unique_ptr<TDesignObject> plain(DesignObjectFromClassName(QStringLiteral("TDesignObject")));
  plain->GetPropertyList(own, true);

  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TCanvas canvas(&painter, &image);
  object->DrawOn(canvas, false);
  return 0;
}
