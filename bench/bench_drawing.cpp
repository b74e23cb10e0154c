// Painting a large design: a full repaint of 5,000 mixed objects beside the same shapes
// and texts drawn with bare QPainter calls, and one drag step of 1,000 or all 5,000
// selected objects.
#include "BenchObjects.h"
#include "editing/Container.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <memory>

namespace {

// 50 columns of 40 x 22 pixel cells make the surface 2,000 pixels wide; 5,000 cells fill 100 rows.
constexpr int kColumns = 50;
constexpr int kCellW = 40, kCellH = 22;

using Cell = TMixedCell;

// An inset of 2 leaves each cell rectangle at 36 x 18 pixels, two pixels in from its grid corner.
std::vector<Cell> MakeCells(int Count) { return MixedCells(Count, kColumns, kCellW, kCellH, 2); }

struct Design {
  TDesignContainer container;
  TDesignBand* band = container.AppendBand();
  TDesignSurface* surface = band->Surface();
  std::vector<Cell> cells;

  explicit Design(int Count)
    : cells(MakeCells(Count))
  {
    // The extra row gives room for a count that is not a multiple of 50; for 5,000 the height is
    // 101 x 22 = 2,222 pixels, the same size the bare QPainter side computes.
    surface->resize(kColumns * kCellW, (Count / kColumns + 1) * kCellH);
    for (const Cell& c : cells) {
      auto* o = new TDesignObject;
      // Kinds 0 and 1 are both rectangles: only kind 0 carries text ("Item i"), so kind 1 is an
      // empty box. Kind 4 has no border, and its text is taken as markup.
      switch (c.kind) {
      case 0: o->SetBorderShape(bshRect); break;
      case 1: o->SetBorderShape(bshRect); break;
      case 2: o->SetBorderShape(bshEllipse); break;
      case 3: o->SetBorderShape(bshHLine); break;
      case 4:
        o->SetBorderShape(bshNone);
        o->SetWantHTML(true);
        break;
      }
      o->SetText(c.text);
      o->SetWordWrap(true);
      // The object sits a further 2 pixels in, at 32 x 14 inside its 36 x 18 cell, while the bare
      // side clips and draws the whole cell.
      surface->AddControlAt(o, c.r.adjusted(2, 2, -2, -2));
    }
  }
};

void BM_Repaint5000Objects(benchmark::State& state)
{
  Design d(5000);
  QImage target(d.surface->size(), QImage::Format_RGB32);
  // A new painter each iteration paints the whole surface, so every object is drawn every time.
  for (auto _ : state) {
    QPainter p(&target);
    TCanvas canvas(&p);
    d.surface->PaintSurface(canvas, d.surface->rect());
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Repaint5000Objects)->Unit(benchmark::kMillisecond);

void BM_Repaint5000BareQPainter(benchmark::State& state)
{
  const std::vector<Cell> cells = MakeCells(5000);
  const QSize size(kColumns * kCellW, (5000 / kColumns + 1) * kCellH);
  QImage target(size, QImage::Format_RGB32);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  for (auto _ : state) {
    QPainter p(&target);
    // The bare side clears the whole image itself each time, as a full repaint would.
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setFont(font);
    for (const Cell& c : cells) {
      // A clip per cell keeps word-wrapped text inside its cell, as an object's bounds do.
      p.setClipRect(c.r);
      p.setPen(QPen(Qt::black, 0));
      p.setBrush(Qt::white);
      switch (c.kind) {
      case 0:
      // Shrinking by one pixel keeps the outline's right and bottom edges inside the clip.
      case 1: p.drawRect(c.r.adjusted(0, 0, -1, -1)); break;
      case 2: p.drawEllipse(c.r.adjusted(0, 0, -1, -1)); break;
      case 3: p.drawLine(c.r.left(), c.r.center().y(), c.r.right(), c.r.center().y()); break;
      case 4: p.fillRect(c.r, Qt::white); break;
      }
      // Only kinds 0 and 4 have text; the other kinds skip the text call.
      if (!c.text.isEmpty())
        p.drawText(c.r.adjusted(1, 1, -1, -1), Qt::TextWordWrap, c.text);
    }
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Repaint5000BareQPainter)->Unit(benchmark::kMillisecond);

// One drag step of a selection of Selected objects (every fifth, or all) on a shown
// surface of 5,000 objects: the step itself and the repaint of what it changed.
void DragStep(benchmark::State& state, int Selected)
{
  Design d(5000);
  QWidget window;
  // The design's own container goes into a shown window, so a drag step's repaints run through the
  // event loop.
  d.container.setParent(&window);
  window.resize(1280, 1000);
  d.container.resize(1280, 1000);
  window.show();
  QApplication::processEvents();
  // For 1,000 selected, every = 5: objects 0, 5, ..., 4995; for 5,000, every = 1 selects all of
  // them.
  const int every = 5000 / Selected;
  for (int i = 0; i < Selected; ++i)
    d.surface->GetControl(i * every)->SetSelectMode(smAny);
  TDesignObject* dragged = d.surface->GetControl(0);
  // Object 0 is always among the selected and is marked first, so it is the one dragged.
  dragged->SetSelectMode(smFirst);
  QApplication::processEvents();
  dragged->BeginMove(dragged->Width() / 2, dragged->Height() / 2);
  int step = 1;
  for (auto _ : state) {
    // Back and forth, so the selection stays where it is over many iterations.
    dragged->DragMove(dragged->Width() / 2 + step, dragged->Height() / 2);
    step = -step;
    // Processing events inside the timed loop counts the repaint the step causes.
    QApplication::processEvents();
  }
  dragged->EndMove();
  // The window is destroyed before the Design and would delete the container it parents, so the
  // container is detached first.
  d.container.setParent(nullptr);
  state.SetItemsProcessed(state.iterations() * Selected);
}

void BM_DragStep1000Selected(benchmark::State& state) { DragStep(state, 1000); }
BENCHMARK(BM_DragStep1000Selected)->Unit(benchmark::kMillisecond);

void BM_DragStep5000Selected(benchmark::State& state) { DragStep(state, 5000); }
BENCHMARK(BM_DragStep5000Selected)->Unit(benchmark::kMillisecond);

} // namespace
