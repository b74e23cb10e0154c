// Feeds arbitrary bytes to picture decoding. The first byte chooses the picture type (its
// value modulo the number of types, ditBMP to ditPNG) and whether the rest is taken as
// stored base64 text as it is (bit 7 set) or as the picture file's bytes, encoded first.
// A decoded picture is also measured, drawn and stretched into a small image.
#include "FuzzApp.h"
#include "objects/DesignImage.h"
#include "platform/Canvas.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_image_decoder");
  if (Size < 1)
    return 0;
  const int type = (Data[0] & 0x7F) % (int(ditPNG) + 1);
  const bool asText = (Data[0] & 0x80) != 0;
  const QByteArray rest(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
  TDesignImage image;
  image.SetImageType(TDesignImageType(type));
  try {
    image.DecodeImage(asText ? rest : rest.toBase64());
  } catch (const EDesignImageError&) {
    return 0;
  }
  (void)image.GetEncodedImage();
  QImage target(64, 48, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  TCanvas canvas(&painter, &target);
  image.Draw(canvas, 0, 0);
  image.StretchDraw(canvas, TRect{4, 4, 60, 44});
  return 0;
}
