// Commands on every object of a large design, in a shown window: deleting all 5,000
// objects and undoing that, each with the repaint it causes; and the memory a plain
// object takes.
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>

namespace {

// 5,000 text boxes on one band of a container shown in a window, all selected.
struct ShownDesign {
  QWidget window;
  TDesignContainer* container = new TDesignContainer(&window);
  TDesignSurface* surface = nullptr;

  explicit ShownDesign(int Count)
  {
    TDesignBand* band = container->AppendBand();
    band->SetStoreWidth(2100);
    band->SetStoreHeight(2970);
    surface = band->Surface();
    for (int i = 0; i < Count; ++i) {
      auto* o = new TDesignObject;
      o->SetBorderShape(bshRect);
      o->SetText(QStringLiteral("Item %1").arg(i));
      surface->AddControlAt(o, QRect((i % 50) * 15 + 2, (i / 50) * 11 + 2, 12, 8));
    }
    container->UndoManager()->ClearAll();
    surface->SelectAll();
    window.resize(1280, 1000);
    container->resize(1280, 1000);
    window.show();
    QApplication::processEvents();
  }
};

void BM_DeleteAll5000(benchmark::State& state)
{
  ShownDesign d(5000);
  for (auto _ : state) {
    d.container->DoDelete();
    QApplication::processEvents();
    state.PauseTiming();
    if (d.surface->ControlCount() != 0)
      state.SkipWithError("not every object was deleted");
    d.container->Undo(); // back, all selected again
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_DeleteAll5000)->Unit(benchmark::kMillisecond);

void BM_UndoDeleteAll5000(benchmark::State& state)
{
  ShownDesign d(5000);
  for (auto _ : state) {
    state.PauseTiming();
    d.container->DoDelete();
    QApplication::processEvents();
    state.ResumeTiming();
    d.container->Undo();
    QApplication::processEvents();
    state.PauseTiming();
    if (d.surface->ControlCount() != 5000)
      state.SkipWithError("not every object came back");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_UndoDeleteAll5000)->Unit(benchmark::kMillisecond);

long ResidentBytes()
{
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly))
    return -1;
  const QList<QByteArray> fields = f.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : -1;
}

// 100,000 plain objects as a layout holds them (a short text each, on a surface): the
// resident memory they add, and the heap they take, per object.
void BM_PlainObjectMemory100000(benchmark::State& state)
{
  constexpr int kCount = 100000;
  for (auto _ : state) {
    TDesignContainer container;
    TDesignSurface* surface = container.AppendBand()->Surface();
    container.UndoManager()->SetBlocked(true);
    malloc_trim(0);
    const long residentBefore = ResidentBytes();
    const size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < kCount; ++i) {
      auto* o = new TDesignObject;
      o->SetText(QStringLiteral("Item %1").arg(i));
      surface->AddControlAt(o, QRect((i % 50) * 15 + 2, (i / 50) * 11 + 2, 12, 8));
    }
    const long residentAfter = ResidentBytes();
    const size_t heapAfter = mallinfo2().uordblks;
    state.counters["ResidentBytesPerObject"] = double(residentAfter - residentBefore) / kCount;
    state.counters["HeapBytesPerObject"] = double(heapAfter - heapBefore) / kCount;
  }
}
BENCHMARK(BM_PlainObjectMemory100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
