// Feeds arbitrary text to the mini-HTML renderer: the first two bytes choose the width
// and height of the box, the rest (UTF-8) is laid out, measured and drawn into a small
// image.
#include "FuzzApp.h"
#include "objects/MiniHTML.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_minihtml");
  if (Size < 2)
    return 0;
  const int w = 1 + Data[0] % 160, h = 1 + Data[1] % 120;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(Data + 2), qsizetype(Size - 2));
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TCanvas canvas(&painter, &image);
  int nx = 0, ny = 0;
  {
    TRenderMiniHTML sizing;
    sizing.drawHTML(&canvas, true, 0, 0, w, 1000000, text, nx, ny);
  }
  TRenderMiniHTML drawing;
  drawing.drawHTML(&canvas, false, 2, 2, w, h, text, nx, ny);
  return 0;
}
