/*
 * Resolves the content of a bracketed reference against a JSON record. The content is first looked
 * up as a key or dotted path, matching case first and then ignoring it; then as SUM, COUNT, AVG,
 * MIN or MAX over a path; then as a page, record or clock item from the context. A path that
 * passes through a list gives a list holding that column, which the functions aggregate. When
 * nothing matches, the result is Unknown, with up to three known names close by edit distance
 * offered as suggestions.
 */
#include "sampledata/References.h"

#include "sampledata/SampleValues.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace {

// These names are answered by Information and are also offered as suggestions by
// KnownReferenceNames.
const char* const InfoItems[] = {"Page", "Pages", "Date", "Time", "DateTime", "RecordNo", "RecordCount"};
const char* const Functions[] = {"SUM", "COUNT", "AVG", "MIN", "MAX"};

// Strips surrounding spaces and one pair of square brackets.
QString Bare(const QString& Content)
{
  QString s = Content.trimmed();
  // Only one pair is removed: " [ [a] ] " becomes "[a]".
  if (s.size() >= 2 && s.startsWith(u'[') && s.endsWith(u']'))
    s = s.mid(1, s.size() - 2).trimmed();
  return s;
}

// The value of Key in Object, exactly or ignoring case (the first such key in the
// object's order); false when there is none.
bool Member(const QJsonObject& Object, const QString& Key, Qt::CaseSensitivity Cs, QJsonValue& Out)
{
  // An exact key wins even when another key that differs only in case comes earlier.
  auto it = Object.constFind(Key);
  if (it != Object.constEnd()) {
    Out = it.value();
    return true;
  }
  if (Cs == Qt::CaseSensitive)
    return false;
  for (it = Object.constBegin(); it != Object.constEnd(); ++it)
    if (it.key().compare(Key, Qt::CaseInsensitive) == 0) {
      Out = it.value();
      return true;
    }
  return false;
}

// Follows Parts from Index on through Value; a list met before the end gives the column
// of the rest of the path over its rows (null where a row lacks it). False when a part is
// missing from an object (or every row of a list lacks it).
bool Follow(const QJsonValue& Value, const QStringList& Parts, qsizetype Index, Qt::CaseSensitivity Cs, QJsonValue& Out,
            bool& IsList)
{
  if (Index == Parts.size()) {
    Out = Value;
    // IsList is combined with OR, so a list met earlier on the path keeps the result a list.
    IsList = IsList || Value.isArray();
    return true;
  }
  if (Value.isObject()) {
    QJsonValue next;
    return Member(Value.toObject(), Parts[Index], Cs, next) && Follow(next, Parts, Index + 1, Cs, Out, IsList);
  }
  if (Value.isArray()) {
    const QJsonArray rows = Value.toArray();
    QJsonArray column;
    // A list with no rows counts as found and gives an empty column. For orders [{qty:1},{}], the
    // path orders.qty gives [1, null].
    bool any = rows.isEmpty();
    for (const QJsonValue& row : rows) {
      QJsonValue cell;
      bool rowList = false;
      if (Follow(row, Parts, Index, Cs, cell, rowList))
        any = true;
      else
        cell = QJsonValue(QJsonValue::Null);
      column.append(cell);
    }
    // A list with no rows cannot tell a missing column; its column is empty.
    if (!any)
      return false;
    Out = column;
    IsList = true;
    return true;
  }
  // A plain value with path parts still left cannot be followed.
  return false;
}

bool Lookup(const QJsonObject& Record, const QString& Path, QJsonValue& Out, bool& IsList)
{
  IsList = false;
  // A whole key is tried first, so a key that itself contains dots wins over a path.
  if (Member(Record, Path, Qt::CaseSensitive, Out)) {
    IsList = Out.isArray();
    return true;
  }
  const QStringList parts = Path.split(u'.');
  const QJsonValue root(Record);
  // A single-part path was already tried as a key, so the path walk is needed only when there are
  // dots.
  if (parts.size() > 1 && Follow(root, parts, 0, Qt::CaseSensitive, Out, IsList))
    return true;
  // A failed Follow may have set IsList, so it is reset here.
  IsList = false;
  if (Member(Record, Path, Qt::CaseInsensitive, Out)) {
    IsList = Out.isArray();
    return true;
  }
  return Follow(root, parts, 0, Qt::CaseInsensitive, Out, IsList);
}

void CollectNames(const QJsonValue& Value, const QString& Prefix, QStringList& Out)
{
  if (Value.isObject()) {
    const QJsonObject o = Value.toObject();
    // Nested keys are added under their dotted path, for example "a" and "a.b". The keys of
    // objects inside lists are added under the list's own path, and a name is listed only once.
    for (auto it = o.begin(); it != o.end(); ++it) {
      const QString name = Prefix.isEmpty() ? it.key() : Prefix + u'.' + it.key();
      if (!Out.contains(name))
        Out.append(name);
      CollectNames(it.value(), name, Out);
    }
  } else if (Value.isArray() && !Prefix.isEmpty()) {
    for (const QJsonValue& row : Value.toArray())
      if (row.isObject())
        CollectNames(row, Prefix, Out);
  }
}

TResolvedReference UnknownReference(const QJsonObject& Record, const QString& Name, const QString& Content)
{
  TResolvedReference r;
  r.Status = TReferenceStatus::Unknown;
  std::vector<std::pair<int, QString>> near;
  // The allowed distance grows with the name: 12 characters allow 3 edits, and anything under 12
  // allows 2.
  const int limit = std::max(2, int(Name.size() / 4));
  for (const QString& known : KnownReferenceNames(Record)) {
    const int d = ReferenceEditDistance(Name, known);
    if (d <= limit)
      near.emplace_back(d, known);
  }
  // A stable sort keeps record order among equal distances before the first three are taken.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < near.size() && i < 3; ++i)
    r.Suggestions.append(near[i].second);
  r.Message = QStringLiteral("Unknown reference %1").arg(UnresolvedText(Content));
  if (!r.Suggestions.isEmpty())
    r.Message += QStringLiteral("; did you mean %1?").arg(r.Suggestions.join(QStringLiteral(", ")));
  return r;
}

TResolvedReference Function(const QString& Name, const QJsonValue& Argument, bool IsList)
{
  TResolvedReference r;
  QJsonArray values;
  // A single value is treated as a one-item list, so COUNT([x]) is 1 when x is not empty.
  if (IsList && Argument.isArray())
    values = Argument.toArray();
  else
    values.append(Argument);
  const QString fn = Name.toUpper();
  if (fn == QLatin1String("COUNT")) {
    // The rows of a list, or the values of a column that are not empty.
    int count = 0;
    for (const QJsonValue& v : values)
      count += IsEmptySampleValue(v) ? 0 : 1;
    r.Value = count;
    return r;
  }
  double sum = 0, best = 0;
  int count = 0;
  bool dates = false;
  QString bestText;
  for (const QJsonValue& v : values) {
    if (IsEmptySampleValue(v))
      continue;
    double number = 0;
    TSampleDate date;
    const bool isNumber = SampleValueNumber(v, number);
    const bool minMax = fn == QLatin1String("MIN") || fn == QLatin1String("MAX");
    // Dates are accepted only for MIN and MAX, and only when every non-empty value counted so far
    // was a date. A number that follows a date fails at the check below because dates is set, and
    // a date that follows a number fails because it is not a number.
    if (!isNumber && minMax && v.isString() && ParseSampleDate(v.toString(), date) && (count == 0 || dates)) {
      // Dates compare in time order; ISO text of one form sorts the same way.
      const QString text = v.toString();
      if (count == 0 || (fn == QLatin1String("MIN") ? text < bestText : text > bestText))
        bestText = text;
      dates = true;
      ++count;
      continue;
    }
    if (!isNumber || dates) {
      r.Status = TReferenceStatus::NotNumber;
      r.Message = QStringLiteral("%1 of a value that is not a number: \"%2\"").arg(fn, SampleValueText(v));
      return r;
    }
    sum += number;
    if (count == 0 || (fn == QLatin1String("MIN") ? number < best : number > best))
      best = number;
    ++count;
  }
  // SUM of no values is 0, while AVG, MIN and MAX of no values are null. AVG over 2, 4 and one
  // empty value is 6 / 2 = 3.
  if (fn == QLatin1String("SUM"))
    r.Value = sum;
  else if (count == 0)
    r.Value = QJsonValue(QJsonValue::Null);
  else if (fn == QLatin1String("AVG"))
    r.Value = sum / count;
  else
    r.Value = dates ? QJsonValue(bestText) : QJsonValue(best);
  return r;
}

bool Information(const QString& Name, const TReferenceContext& Context, QJsonValue& Out)
{
  // Item names match ignoring case, so "page" and "PAGE" both give Context.Page.
  const auto is = [&](const char* item) { return Name.compare(QLatin1String(item), Qt::CaseInsensitive) == 0; };
  if (is("Page"))
    Out = Context.Page;
  else if (is("Pages"))
    Out = Context.Pages;
  else if (is("RecordNo"))
    Out = Context.RecordNo;
  else if (is("RecordCount"))
    Out = Context.RecordCount;
  else if (is("Date"))
    Out = Context.Now.date().toString(Qt::ISODate);
  else if (is("Time"))
    Out = Context.Now.time().toString(QStringLiteral("HH:mm:ss"));
  else if (is("DateTime"))
    Out = Context.Now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  else
    return false;
  return true;
}

} // namespace

QString UnresolvedText(const QString& Content) { return u'[' + Content + u']'; }

// Computes the Levenshtein distance over case-folded characters, keeping only two rows of the
// table: "Totl" and "total" are 1 apart.
int ReferenceEditDistance(QStringView A, QStringView B)
{
  std::vector<int> prev(size_t(B.size()) + 1), cur(size_t(B.size()) + 1);
  for (size_t j = 0; j < prev.size(); ++j)
    prev[j] = int(j);
  for (qsizetype i = 1; i <= A.size(); ++i) {
    cur[0] = int(i);
    for (qsizetype j = 1; j <= B.size(); ++j) {
      const bool same = A[i - 1].toCaseFolded() == B[j - 1].toCaseFolded();
      cur[size_t(j)] = std::min({prev[size_t(j)] + 1, cur[size_t(j - 1)] + 1, prev[size_t(j - 1)] + (same ? 0 : 1)});
    }
    std::swap(prev, cur);
  }
  return prev[size_t(B.size())];
}

QStringList KnownReferenceNames(const QJsonObject& Record)
{
  QStringList names;
  CollectNames(QJsonValue(Record), QString(), names);
  for (const char* item : InfoItems)
    names.append(QLatin1String(item));
  return names;
}

TResolvedReference ResolveReference(const QJsonObject& Record, const QString& Content, const TReferenceContext& Context)
{
  const QString name = Bare(Content);
  TResolvedReference r;
  if (name.isEmpty())
    return UnknownReference(Record, name, Content);
  // A record key is tried before the function form, so a field literally named "SUM(x)" resolves
  // as a field.
  if (Lookup(Record, name, r.Value, r.IsList))
    return r;
  // FUNCTION(path), the path with spaces and one pair of brackets of its own allowed.
  const qsizetype open = name.indexOf(u'(');
  // open > 0 requires a function name before the parenthesis.
  if (open > 0 && name.endsWith(u')')) {
    const QString fn = name.left(open).trimmed();
    for (const char* f : Functions) {
      if (fn.compare(QLatin1String(f), Qt::CaseInsensitive) != 0)
        continue;
      const QString path = Bare(name.mid(open + 1, name.size() - open - 2));
      QJsonValue argument;
      bool isList = false;
      if (path.isEmpty() || !Lookup(Record, path, argument, isList)) {
        // Suggestions are found for the inner path, and the message is rebuilt so that it names
        // both the path and the whole reference.
        TResolvedReference unknown = UnknownReference(Record, path, Content);
        unknown.Message =
            QStringLiteral("Unknown reference %1 in %2").arg(UnresolvedText(path), UnresolvedText(Content));
        if (!unknown.Suggestions.isEmpty())
          unknown.Message += QStringLiteral("; did you mean %1?").arg(unknown.Suggestions.join(QStringLiteral(", ")));
        return unknown;
      }
      return Function(fn, argument, isList);
    }
  }
  // Context items come after record fields, so a field called "Page" hides the page number.
  if (Information(name, Context, r.Value))
    return r;
  return UnknownReference(Record, name, Content);
}
