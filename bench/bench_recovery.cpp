// The crash-recovery copy of a large design, as the main window takes it: the part paid
// on the interface thread (the document text, handed to the writing thread), and the
// whole copy down to the disk.
#include "BenchObjects.h"
#include "app/DesignPage.h"
#include "app/Recovery.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include <benchmark/benchmark.h>

namespace {

// A main window holding Count objects (its copies go to the benchmarks' own data
// folder, never to the user's).
struct RecoveryWindow {
  std::unique_ptr<TfDesignPage> window;
  TDesignObject* first = nullptr;

  explicit RecoveryWindow(int Count)
  {
    window = std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
    TDesignSurface* s = window->Designer()->Surface();
    for (int i = 0; i < Count; ++i)
      AddMixedObject(s, i);
    first = s->GetControl(0);
  }
  // A change, so that every copy differs from the last one and is written.
  void Change(int N) { first->SetText(QStringLiteral("Object edited %1").arg(N)); }
};

} // namespace

void BM_RecoverySave5000(benchmark::State& state)
{
  RecoveryWindow r(5000);
  TDesignRecovery* recovery = r.window->Recovery();
  int n = 0;
  for (auto _ : state) {
    r.Change(++n);
    if (!recovery->SaveNow())
      state.SkipWithError("no copy was taken");
    // The writing thread finishes outside the measured time.
    state.PauseTiming();
    recovery->Flush();
    state.ResumeTiming();
  }
  state.counters["written"] = recovery->WriteCount();
}
BENCHMARK(BM_RecoverySave5000)->Unit(benchmark::kMillisecond);

// The same copy down to the disk (written and flushed on the writing thread), for
// comparison.
void BM_RecoveryWholeCopy5000(benchmark::State& state)
{
  RecoveryWindow r(5000);
  TDesignRecovery* recovery = r.window->Recovery();
  int n = 0;
  for (auto _ : state) {
    r.Change(++n);
    recovery->SaveNow();
    recovery->Flush();
  }
  state.counters["written"] = recovery->WriteCount();
}
BENCHMARK(BM_RecoveryWholeCopy5000)->Unit(benchmark::kMillisecond);
