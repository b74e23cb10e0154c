#pragma once
// How a sample's values read: numbers, ISO 8601 dates and times, true/false, lists.
#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

class QJsonValue;

// The type of a field, inferred from its values.
enum class TSampleType { Text, Number, Date, Bool, List };

// The English name of Type ("text", "number", "date", "true/false", "list").
QString SampleTypeName(TSampleType Type);

// A date, a time or both, as written in data.
struct TSampleDate {
  QDate Date; // invalid when only a time was written
  QTime Time; // invalid when only a date was written
  bool HasMs = false;
};

// Reads a number written as in JSON or C ("-12.5", "1e3", "+4", ".5"); false otherwise.
bool ParseSampleNumber(QStringView Text, double& Out);
// Reads an ISO 8601 date ("2026-12-31"), date-time ("2026-12-31T14:05", with seconds,
// milliseconds and "Z" or an offset, which is kept as written) or time ("14:05:00");
// false otherwise.
bool ParseSampleDate(QStringView Text, TSampleDate& Out);
// The number a value holds: a JSON number, or text that reads as one; false otherwise.
bool SampleValueNumber(const QJsonValue& Value, double& Out);
// The type of one value (null and empty text count as text; check IsEmptySampleValue).
TSampleType SampleValueType(const QJsonValue& Value);
// True for null, undefined and empty text.
bool IsEmptySampleValue(const QJsonValue& Value);
// A number in its shortest exact form in the C locale ("0.1", "12", "1e+300").
QString ShortestNumberText(double Value);
// A value as plain text: text as it is, numbers in shortest form, true/false, a list's
// values joined by ", " (objects as compact JSON).
QString SampleValueText(const QJsonValue& Value);
