#pragma once
// The fields of a sample with the type each holds over all records, and a made-up record
// of each field's longest value (to design for the widest case).
#include "sampledata/SampleValues.h"

#include <QList>
#include <QString>

class QJsonObject;
class TSample;

// One field: its path ("Customer.Name" for a field of a nested object), its type, and for
// a list the fields of its rows.
struct TSampleField {
  QString Path;
  TSampleType Type = TSampleType::Text;
  QList<TSampleField> Columns; // for a list: the fields of its rows, by path within a row
  bool operator==(const TSampleField&) const = default;
};

// The fields of Sample in order of first appearance (CSV: the header's order; JSON: each
// record's keys in name order, as QJsonObject keeps them). A field's type is the type every
// non-empty value has; mixed types (or no value at all) give text.
QList<TSampleField> InferSampleFields(const TSample& Sample);
// A made-up record holding each field's longest value (the longest as plain text, the
// first on a tie), nested as in the data; a list holds as many rows as the longest list,
// each made of the longest values of its columns. Empty for an empty sample.
QJsonObject LongestValuesRecord(const TSample& Sample);
