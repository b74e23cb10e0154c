#pragma once
// Resolving a Content reference against a record: a field or path ("Customer.Name"), the
// column of a list ("Lines.Total"), a function of one path ("SUM(Lines.Total)") or an
// information item ("Page", "Date", "RecordNo"...).
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class QJsonObject;

// What the caller knows of the page and record being shown, and the clock.
struct TReferenceContext {
  int Page = 1;
  int Pages = 1;
  int RecordNo = 1; // from 1
  int RecordCount = 1;
  QDateTime Now;
};

enum class TReferenceStatus {
  Ok,       // Value holds the value (a list is a JSON array)
  Unknown,  // no field, function or information item has this name
  NotNumber // a function met a value that is not a number (or, for MIN/MAX, a date)
};

// What a reference resolved to.
struct TResolvedReference {
  TReferenceStatus Status = TReferenceStatus::Ok;
  QJsonValue Value;        // null when the path exists and holds nothing
  bool IsList = false;     // the path names a list (an array) or a column of one
  QString Message;         // why it failed; empty when Ok
  QStringList Suggestions; // for Unknown: the nearest known names, nearest first
};

// Resolves Content against Record: surrounding spaces and one pair of square brackets are
// ignored; a key present as written wins, else the dotted path through nested objects,
// first exactly, then ignoring case; then a function (SUM COUNT AVG MIN MAX of one path)
// and the information items (any case). Anything else is Unknown, with suggestions.
TResolvedReference ResolveReference(const QJsonObject& Record, const QString& Content,
                                    const TReferenceContext& Context);
// What an unresolved reference shows: "[" + Content + "]".
QString UnresolvedText(const QString& Content);
// Every name a reference can use in Record: the fields, the paths into nested objects, the
// columns of lists, and the information items.
QStringList KnownReferenceNames(const QJsonObject& Record);
// The edit distance (insertions, deletions, substitutions) between A and B, ignoring case.
int ReferenceEditDistance(QStringView A, QStringView B);
