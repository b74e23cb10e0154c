// The crash-recovery copy of a large design, as the main window takes it: the part paid
// on the interface thread (the document text, handed to the writing thread), and the
// whole copy down to the disk.
#include "app/DesignPage.h"
#include "app/Recovery.h"
#include "model/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A main window holding Count objects, its copies going to a temporary folder, never to
// the user's own.
struct RecoveryWindow {
  QTemporaryDir home;
  std::unique_ptr<TfDesignPage> window;
  TDesignObject* first = nullptr;

  explicit RecoveryWindow(int Count)
  {
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    window = std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
    TDesignSurface* s = window->Designer()->Surface();
    for (int i = 0; i < Count; ++i) {
      auto* o = new TDesignObject;
      o->SetBorderShape(TBorderShape(i % 6));
      o->SetText(QStringLiteral("Object %1 with some text & symbols").arg(i));
      o->SetFontBold(i % 3 == 0);
      if (i % 10 == 0)
        o->PropList().Add("Field", QStringLiteral("value=%1").arg(i));
      s->AddControlAt(o, QRect((i % 40) * 19, (i / 40) * 4, 17, 3));
    }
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
