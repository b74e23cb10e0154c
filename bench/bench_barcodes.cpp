// Painting a page of 500 QR codes as real symbols beside the same page with the
// placeholders; the symbols are encoded once, so a repaint only draws.
#include "editing/Container.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/BarcodeSymbol.h"
#include "objects/Barcodes.h"
#include "platform/Canvas.h"

#include <benchmark/benchmark.h>

#include <QPainter>

namespace {

constexpr int kColumns = 20, kCell = 60;

struct QrPage {
  TDesignContainer container;
  TDesignSurface* surface = container.AppendBand()->Surface();
  std::vector<TDesignBarcode2D*> codes;
  QrPage()
  {
    surface->resize(kColumns * kCell, (500 / kColumns) * kCell);
    for (int i = 0; i < 500; ++i) {
      auto* o = new TDesignBarcode2D;
      o->SetText(QStringLiteral("https://example.com/item/%1").arg(i));
      surface->AddControlAt(o, QRect((i % kColumns) * kCell + 2, (i / kColumns) * kCell + 2, kCell - 8, kCell - 8));
      codes.push_back(o);
    }
  }
};

void RepaintQrPage(benchmark::State& state, bool Symbols)
{
  QrPage page;
  SetShowBarcodeSymbols(Symbols);
  QImage target(page.surface->size(), QImage::Format_RGB32);
  auto paint = [&] {
    QPainter p(&target);
    TCanvas canvas(&p);
    page.surface->PaintSurface(canvas, page.surface->rect());
  };
  paint(); // the first paint encodes
  for (auto _ : state)
    paint();
  // Repaints draw the kept symbols: no symbol was encoded more than once.
  int encodes = 0;
  for (const TDesignBarcode2D* o : page.codes)
    if (o->Settings().Symbol)
      encodes = std::max(encodes, o->Settings().Symbol->EncodeCount());
  state.counters["max_encodes_per_symbol"] = encodes;
  SetShowBarcodeSymbols(false);
  state.SetItemsProcessed(state.iterations() * 500);
}

void BM_Repaint500Symbols(benchmark::State& state) { RepaintQrPage(state, true); }
BENCHMARK(BM_Repaint500Symbols)->Unit(benchmark::kMillisecond);

void BM_Repaint500Placeholders(benchmark::State& state) { RepaintQrPage(state, false); }
BENCHMARK(BM_Repaint500Placeholders)->Unit(benchmark::kMillisecond);

} // namespace
