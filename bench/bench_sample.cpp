// Loading sample data: a 100,000-row CSV file beside splitting the same bytes at delimiters
// and line ends, and a 10 MB JSON file beside QJsonDocument parsing the same bytes. Each
// loading benchmark also reports the memory the loaded sample holds against the file size.
#include "sampledata/Sample.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>

#include <malloc.h>

#include <string_view>
#include <vector>

namespace {

// 100,000 rows of 12 fields; every seventh name is quoted with a comma, every eleventh note
// holds doubled quotes and a line break.
const QByteArray& Csv100000()
{
  static const QByteArray data = [] {
    QByteArray out;
    out.reserve(12 << 20);
    out += "Id,Name,Town,Street,Zip,Amount,Price,Due,Paid,Code,Note,Email\r\n";
    for (int i = 0; i < 100000; ++i) {
      out += QByteArray::number(i + 1) + ',';
      if (i % 7 == 0)
        out += "\"Berg, Anna " + QByteArray::number(i) + "\",";
      else
        out += "Customer " + QByteArray::number(i) + ',';
      out += "Town" + QByteArray::number(i % 97) + ",Main Street " + QByteArray::number(i % 300) + ',';
      out += QByteArray::number(10000 + i % 89999) + ',' + QByteArray::number(i % 1000) + ',';
      out += QByteArray::number(i % 10000) + '.' + QByteArray::number(10 + i % 90) + ',';
      out += "2026-" + QByteArray::number(1 + i % 12).rightJustified(2, '0') + '-' +
             QByteArray::number(1 + i % 28).rightJustified(2, '0') + ',';
      out += (i % 2 ? "true," : "false,");
      out += "C" + QByteArray::number(i * 7919 % 100000) + ',';
      if (i % 11 == 0)
        out += "\"said \"\"ok\"\"\r\nthen left\",";
      else
        out += "no note,";
      out += "user" + QByteArray::number(i) + "@example.org\r\n";
    }
    return out;
  }();
  return data;
}

// About 10 MB of records with a nested object and a list of lines each.
const QByteArray& Json10MB()
{
  static const QByteArray data = [] {
    QByteArray out;
    out.reserve(11 << 20);
    out += '[';
    for (int i = 0; out.size() < (10 << 20); ++i) {
      if (i > 0)
        out += ",\n";
      out += "{\"No\":" + QByteArray::number(i) + ",\"Customer\":{\"Name\":\"Customer " + QByteArray::number(i) +
             "\",\"Town\":\"Town " + QByteArray::number(i % 97) + "\"},\"Date\":\"2026-03-" +
             QByteArray::number(1 + i % 28).rightJustified(2, '0') + "\",\"Paid\":" + (i % 2 ? "true" : "false") +
             ",\"Lines\":[";
      for (int k = 0; k < 3; ++k)
        out += (k ? "," : "") + QByteArray("{\"Item\":\"Item ") + QByteArray::number(k + i % 50) +
               "\",\"Qty\":" + QByteArray::number(1 + k) + ",\"Price\":" + QByteArray::number(i % 100) + ".5}";
      out += "]}";
    }
    out += ']';
    return out;
  }();
  return data;
}

// Bytes in use by malloc (small blocks and mapped ones).
size_t HeapInUse()
{
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The heap the loaded sample holds, measured once outside the timed loop.
void ReportMemory(benchmark::State& State, const QByteArray& Data, bool Json)
{
  malloc_trim(0);
  const size_t before = HeapInUse();
  {
    TSample sample;
    // The sample reads its own copy of the file, so that whatever of the file it keeps is
    // counted too; the copy is freed after loading unless the sample holds it.
    QByteArray copy(Data.constData(), Data.size());
    const TSampleLoadResult r = Json ? LoadSampleJson(copy, QStringLiteral("bench.json"), sample)
                                     : LoadSampleCsv(copy, QStringLiteral("bench.csv"), sample);
    copy = QByteArray();
    if (!r.Ok)
      State.SkipWithError(r.Message().toStdString().c_str());
    const size_t after = HeapInUse();
    const double held = after > before ? double(after - before) : 0.0;
    State.counters["FileMB"] = double(Data.size()) / (1 << 20);
    State.counters["SampleMB"] = held / (1 << 20);
    State.counters["MemoryPerFileByte"] = held / double(Data.size());
    State.counters["Records"] = sample.Count();
    State.counters["HeldMB"] = double(sample.HeldBytes()) / (1 << 20);
  }
}

void BM_SplitCsvBare100000(benchmark::State& State)
{
  const QByteArray& data = Csv100000();
  const std::string_view text(data.constData(), size_t(data.size()));
  for (auto _ : State) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ',' || c == '\n' || c == '\r') {
        fields.emplace_back(text.data() + start, i - start);
        start = i + 1;
      }
    }
    if (start < text.size())
      fields.emplace_back(text.data() + start, text.size() - start);
    benchmark::DoNotOptimize(fields.data());
  }
  State.SetBytesProcessed(State.iterations() * data.size());
}
BENCHMARK(BM_SplitCsvBare100000)->Unit(benchmark::kMillisecond);

void BM_LoadSampleCsv100000(benchmark::State& State)
{
  const QByteArray& data = Csv100000();
  for (auto _ : State) {
    TSample sample;
    const TSampleLoadResult r = LoadSampleCsv(data, QStringLiteral("bench.csv"), sample);
    if (!r.Ok || sample.Count() != 100000) {
      State.SkipWithError("the CSV file was not read whole");
      break;
    }
    benchmark::DoNotOptimize(sample);
  }
  State.SetBytesProcessed(State.iterations() * data.size());
  ReportMemory(State, data, false);
}
BENCHMARK(BM_LoadSampleCsv100000)->Unit(benchmark::kMillisecond);

void BM_QJsonParse10MB(benchmark::State& State)
{
  const QByteArray& data = Json10MB();
  for (auto _ : State) {
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    benchmark::DoNotOptimize(doc);
  }
  State.SetBytesProcessed(State.iterations() * data.size());
}
BENCHMARK(BM_QJsonParse10MB)->Unit(benchmark::kMillisecond);

void BM_LoadSampleJson10MB(benchmark::State& State)
{
  const QByteArray& data = Json10MB();
  for (auto _ : State) {
    TSample sample;
    const TSampleLoadResult r = LoadSampleJson(data, QStringLiteral("bench.json"), sample);
    if (!r.Ok) {
      State.SkipWithError(r.Message().toStdString().c_str());
      break;
    }
    benchmark::DoNotOptimize(sample);
  }
  State.SetBytesProcessed(State.iterations() * data.size());
  ReportMemory(State, data, true);
}
BENCHMARK(BM_LoadSampleJson10MB)->Unit(benchmark::kMillisecond);

} // namespace
