// Getting a page out: a page of 1,000 mixed objects exported to PDF beside the same
// shapes and texts drawn with bare QPainter calls onto a QPdfWriter.
#include "BenchObjects.h"
#include "editing/Container.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "printing/PageOutput.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace {

constexpr int kColumns = 20;
constexpr int kCellW = 38, kCellH = 22; // screen pixels at 96 dpi: 20 × 50 cells fill an A4 page

using Cell = TMixedCell;

std::vector<Cell> MakeCells(int Count) { return MixedCells(Count, kColumns, kCellW, kCellH, 4); }

struct Page {
  TDesignContainer container;
  TDesignSurface* surface = container.AppendBand()->Surface();

  explicit Page(const std::vector<Cell>& Cells)
  {
    // At 96 dots per inch the cells' pixels are screen pixels, matching the bare side's scale of
    // 1200 / 96.
    container.Units()->SetResolution(96);
    for (const Cell& c : Cells) {
      auto* o = new TDesignObject;
      switch (c.kind) {
      case 2: o->SetBorderShape(bshEllipse); break;
      case 3: o->SetBorderShape(bshHLine); break;
      case 4:
        o->SetBorderShape(bshNone);
        o->SetWantHTML(true);
        break;
      // Kinds 0 and 1 both become rectangles, as in the bare drawing below.
      default: o->SetBorderShape(bshRect); break;
      }
      o->SetText(c.text);
      o->SetWordWrap(true);
      // Unlike the drawing benchmark, objects take the cell rectangles as they are, with no
      // further inset.
      surface->AddControlAt(o, c.r);
    }
  }
};

void BM_ExportPdf1000Objects(benchmark::State& state)
{
  const std::vector<Cell> cells = MakeCells(1000);
  Page page(cells);
  const QString file = QDir::temp().filePath(QStringLiteral("zentaf-bench-output.pdf"));
  for (auto _ : state) {
    QString error;
    // A failed export stops the benchmark with the message the exporter returns.
    if (!ExportDesignPdf(page.container, file, &error))
      state.SkipWithError(error.toStdString().c_str());
  }
  QFile::remove(file);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ExportPdf1000Objects)->Unit(benchmark::kMillisecond);

void BM_BarePdfWriter1000(benchmark::State& state)
{
  const std::vector<Cell> cells = MakeCells(1000);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  QFont bold = font;
  bold.setBold(true);
  for (auto _ : state) {
    QByteArray pdf;
    // The bare side writes its PDF into memory; the export side writes a file.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    // No margins put the painter's origin at the page corner.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    // 1200 / 96 = 12.5 device units per screen pixel, so each cell lands where the exported object
    // does.
    p.scale(1200.0 / 96, 1200.0 / 96);
    for (const Cell& c : cells) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::white);
      switch (c.kind) {
      case 0:
      case 1: p.drawRect(c.r.adjusted(0, 0, -1, -1)); break;
      case 2: p.drawEllipse(c.r.adjusted(0, 0, -1, -1)); break;
      case 3: p.drawLine(c.r.left(), c.r.center().y(), c.r.right(), c.r.center().y()); break;
      case 4: break;
      }
      if (c.kind == 0) {
        p.setFont(font);
        p.drawText(c.r.adjusted(1, 1, -1, -1), Qt::TextWordWrap, c.text);
      } else if (c.kind == 4) {
        // The marked-up text: its bold number, then the plain rest.
        const QString number = c.text.section('>', 1).section('<', 0, 0);
        // For "<b>42</b> x", section('>', 1) gives "42</b" and section('<', 0, 0) then gives "42",
        // drawn bold with the "x" 3 pixels after its advance.
        p.setFont(bold);
        p.drawText(c.r.topLeft() + QPoint(1, 10), number);
        p.setFont(font);
        p.drawText(c.r.topLeft() + QPoint(1 + p.fontMetrics().horizontalAdvance(number) + 3, 10), QStringLiteral("x"));
      }
    }
    // Ending the painter finishes the PDF, so completing the document is part of the measured
    // time.
    p.end();
    benchmark::DoNotOptimize(pdf.size());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BarePdfWriter1000)->Unit(benchmark::kMillisecond);

} // namespace
