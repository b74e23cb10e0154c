#pragma once
// A sample: the list of records a layout is shown with while it is designed. JSON keeps
// its nesting (objects, arrays of objects as lists); CSV rows are held as the unescaped
// values of one shared UTF-16 buffer and the end offset of each value, so that a loaded
// sample costs little more than the file's text. A JSON sample keeps the file's checked
// text and where each record lies in it, and parses one record when it is asked for: Qt's
// JSON tree of a whole file takes about nine times the file's size.
#include "sampledata/CsvReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QJsonObject;
class QJsonValue;

// What loading a sample file gave: ok, or the file, the line (from 1; 0 when no line
// applies) and the reason it could not be read.
struct TSampleLoadResult {
  bool Ok = true;
  QString File;
  int Line = 0;
  QString Reason;
  // "FILE, line N: REASON" (or "FILE: REASON" without a line); empty when Ok.
  QString Message() const;
};

// The records of a sample file; an empty sample has no records and no fields.
class TSample {
public:
  // The number of records.
  int Count() const;
  // Record Index (from 0) as an object; an empty object when Index is out of range. CSV
  // values are text, except those of a decimal-comma column, which are numbers. A JSON
  // record is parsed from its text at each call: keep the object while it is in use.
  QJsonObject Record(int Index) const;
  // The names of the top-level fields: the CSV header, or the keys of the JSON records in
  // order of first appearance over the records, each record's keys in name order.
  QStringList FieldNames() const;
  // True when the sample came from a CSV file.
  bool IsCsv() const { return FromCsv; }
  // The CSV table (empty for JSON).
  const TCsvTable& CsvTable() const { return Csv; }
  // The bytes the loaded records hold: the CSV values and their offsets, or the JSON text
  // and where its records lie.
  qsizetype HeldBytes() const;
  // Empties the sample.
  void Clear();

private:
  friend TSampleLoadResult LoadSampleJson(const QByteArray&, const QString&, TSample&);
  friend TSampleLoadResult LoadSampleCsv(const QByteArray&, const QString&, TSample&);
  bool FromCsv = false;
  QByteArray JsonText;                 // the whole file, checked by QJsonDocument
  std::vector<qsizetype> JsonRecordAt; // start and end offset of each record in JsonText
  TCsvTable Csv;
};

// The sample file that goes with a layout: NAME.json beside NAME.qzpage, else NAME.csv;
// empty when there is neither.
QString SampleFileBeside(const QString& LayoutPath);
// Reads Path as JSON (".json") or CSV (any other name, unless its first non-blank byte is
// "[" or "{"), replacing Out; on failure Out is left empty and the result says why.
TSampleLoadResult LoadSampleFile(const QString& Path, TSample& Out);
// Reads JSON text (a top-level array of objects, or one object) named FileName in messages.
TSampleLoadResult LoadSampleJson(const QByteArray& Data, const QString& FileName, TSample& Out);
// Reads CSV text (header row, then records) named FileName in messages.
TSampleLoadResult LoadSampleCsv(const QByteArray& Data, const QString& FileName, TSample& Out);
