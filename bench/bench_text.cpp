// Repainting a text object that holds one line of 200 MB (a pasted log or data dump):
// the repaint must cost what the visible part costs, not what the whole line costs.
#include "objects/DesignObject.h"
#include "platform/Canvas.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr qsizetype kHugeChars = 200 * 1000 * 1000;

// 200 million characters without a line break: words separated by spaces, or one word.
const QString& HugeLine(bool Words)
{
  static const QString words = [] {
    const QString pattern = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit sed do ");
    QString s = pattern.repeated(kHugeChars / pattern.size() + 1);
    s.truncate(kHugeChars);
    return s;
  }();
  static const QString word = [] {
    const QString pattern = QStringLiteral("0123456789abcdefABCDEF+/");
    QString s = pattern.repeated(kHugeChars / pattern.size() + 1);
    s.truncate(kHugeChars);
    return s;
  }();
  return Words ? words : word;
}

// Arguments: the text (0 words, 1 one word); the route (0 on screen, word wrap on, as a
// new label is; 1 on screen without word wrap; 2 on screen, centred both ways; 3 marked-up
// text output on a page, as printing draws it; 4 on screen, centred both ways without word
// wrap; 5 on screen, at the bottom, word wrap on); and which paint (0 a repaint of a text
// painted before; 1 the first paint of a text just set, which also indexes the text).
void BM_RepaintHugeLine(benchmark::State& state)
{
  const bool words = state.range(0) == 0;
  const int route = int(state.range(1));
  const bool first = state.range(2) == 1;
  TDesignObject o;
  o.SetBorderShape(bshRect);
  o.SetText(HugeLine(words));
  o.SetWordWrap(route != 1 && route != 4);
  if (route == 2 || route == 4) {
    o.SetHAlign(daCenter);
    o.SetVAlign(vaCenter);
  }
  if (route == 5)
    o.SetVAlign(vaBottom);
  o.SetWantHTML(route == 3);
  o.SetBounds(40, 40, 300, 200);
  QImage target(800, 1100, QImage::Format_RGB32);
  auto paint = [&] {
    QPainter p(&target);
    TCanvas canvas(&p);
    if (route == 3) {
      o.DrawOn(canvas, true);
    } else {
      // As the surface paints an object: clipped to its bounds, origin at its corner.
      p.setClipRect(o.BoundsRect());
      canvas.SetOrigin(o.BoundsRect().topLeft());
      o.Paint(canvas);
    }
  };
  // For first paints, two texts that differ in their first character take turns, as if
  // the text had just been edited or opened; a repaint follows a paint of the same text.
  QString texts[2];
  if (first) {
    for (int k = 0; k < 2; ++k) {
      texts[k] = HugeLine(words);
      texts[k][0] = QChar(u'A' + k);
    }
  } else {
    paint();
  }
  int turn = 0;
  for (auto _ : state) {
    if (first) {
      // New characters each time, so that nothing made for the last text is reused; the
      // copy itself is not measured, setting it is.
      state.PauseTiming();
      QString fresh = texts[turn];
      fresh.detach();
      turn = 1 - turn;
      state.ResumeTiming();
      o.SetText(fresh);
    }
    paint();
  }
  state.SetLabel(QStringLiteral("%1, %2, %3")
                     .arg(words ? QStringLiteral("words") : QStringLiteral("one word"))
                     .arg(QStringList{"screen", "screen, no wrap", "screen, centred", "output, marked up",
                                      "screen, centred, no wrap", "screen, bottom"}[route])
                     .arg(first ? QStringLiteral("first paint") : QStringLiteral("repaint"))
                     .toStdString());
}
BENCHMARK(BM_RepaintHugeLine)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
