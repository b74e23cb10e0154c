// Feeds arbitrary bytes to the CSV reader of sample data: a read either fails with a line
// inside the text, or gives a table whose every row has the header's number of values and
// whose records, fields and longest values can all be taken.
#include "FuzzApp.h"
#include "sampledata/CsvReader.h"
#include "sampledata/Sample.h"
#include "sampledata/SampleFields.h"

#include <QByteArray>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_sample_csv");
  const QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));

  TCsvTable table;
  TCsvError error;
  if (!ReadCsv(bytes, table, error)) {
    if (error.Line < 1 || error.Line > bytes.count('\n') + bytes.count('\r') + 1 || error.Reason.isEmpty())
      __builtin_trap();
    if (table.Rows != 0 || !table.Values.isEmpty())
      __builtin_trap();
    return 0;
  }
  const qsizetype cols = table.Header.size();
  if (cols < 1 || table.Ends.size() != size_t(table.Rows) * size_t(cols) || table.DecimalComma.size() != size_t(cols))
    __builtin_trap();
  uint32_t previous = 0;
  for (const uint32_t end : table.Ends) {
    if (end < previous || end > uint32_t(table.Values.size()))
      __builtin_trap();
    previous = end;
  }
  for (int r = 0; r < table.Rows; ++r)
    for (int c = 0; c < cols; ++c)
      (void)table.Value(r, c);

  TSample sample;
  if (!LoadSampleCsv(bytes, QStringLiteral("fuzz.csv"), sample).Ok || sample.Count() != table.Rows)
    __builtin_trap();
  if (sample.Count() > 0 && sample.Record(sample.Count() - 1).isEmpty())
    __builtin_trap();
  (void)InferSampleFields(sample);
  (void)LongestValuesRecord(sample);
  return 0;
}
