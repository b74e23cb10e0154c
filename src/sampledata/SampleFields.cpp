/*
 * Infers a sample's fields by folding every record into a tree of Acc nodes, one per field, nested
 * object or list column. The tree is then read twice: Fields flattens it into typed paths, and
 * LongestOf rebuilds a record of the longest values. Children keep the order in which their names
 * were first met, and that order becomes the field order.
 */
#include "sampledata/SampleFields.h"

#include "sampledata/Sample.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <memory>
#include <vector>

namespace {

// What is known of one field (or nested object, or list) after the records seen so far.
struct Acc {
  QString Key;
  bool Seen = false; // a non-empty value was met
  bool Mixed = false;
  TSampleType Type = TSampleType::Text;
  bool IsObject = false; // every value so far was an object
  bool AnyScalar = false;
  QJsonValue Longest;
  qsizetype LongestLength = -1;
  qsizetype MaxRows = 0;
  bool RowsAreObjects = false;
  // Held by pointer so that a reference returned by Child stays valid while later Child calls grow
  // the vector during recursion.
  std::vector<std::unique_ptr<Acc>> Children;
  // Maps a name to its position in Children, giving fast lookup while keeping first-appearance
  // order.
  QHash<QString, size_t> Index;

  Acc& Child(const QString& Name)
  {
    auto it = Index.constFind(Name);
    if (it != Index.constEnd())
      return *Children[*it];
    Index.insert(Name, Children.size());
    Children.push_back(std::make_unique<Acc>());
    Children.back()->Key = Name;
    return *Children.back();
  }
};

void AddObject(Acc& Parent, const QJsonObject& Object);

void AddValue(Acc& A, const QJsonValue& Value)
{
  if (Value.isObject()) {
    A.IsObject = true;
    AddObject(A, Value.toObject());
    return;
  }
  // Arrays take no part in the longest value. Ties keep the first value because the comparison is
  // strict, and starting LongestLength at -1 lets a null or empty value be kept when nothing
  // longer comes.
  const QString text = Value.isArray() ? QString() : SampleValueText(Value);
  if (!Value.isArray() && text.size() > A.LongestLength) {
    A.Longest = Value;
    A.LongestLength = text.size();
  }
  if (IsEmptySampleValue(Value))
    return;
  A.AnyScalar = true;
  const TSampleType type = SampleValueType(Value);
  // The first non-empty value fixes the type; any later value of another type marks the field
  // mixed, which TypeOf turns into text.
  if (!A.Seen)
    A.Type = type;
  else if (A.Type != type)
    A.Mixed = true;
  A.Seen = true;
  if (Value.isArray()) {
    const QJsonArray rows = Value.toArray();
    A.MaxRows = std::max(A.MaxRows, rows.size());
    for (const QJsonValue& row : rows) {
      // Object rows feed their keys into A itself, so a list's columns are A's children, merged
      // over every row of every record.
      if (row.isObject()) {
        A.RowsAreObjects = true;
        AddObject(A, row.toObject());
      } else {
        // A list of plain values: one column with no name.
        AddValue(A.Child(QString()), row);
      }
    }
  }
}

void AddObject(Acc& Parent, const QJsonObject& Object)
{
  for (auto it = Object.begin(); it != Object.end(); ++it)
    AddValue(Parent.Child(it.key()), it.value());
}

TSampleType TypeOf(const Acc& A) { return A.Seen && !A.Mixed ? A.Type : TSampleType::Text; }

void Fields(const Acc& Parent, const QString& Prefix, QList<TSampleField>& Out)
{
  for (const auto& child : Parent.Children) {
    const QString path = Prefix.isEmpty() ? child->Key : Prefix + u'.' + child->Key;
    // A nested object that never held a scalar gives its own fields under a dotted path such as
    // Customer.Name instead of a field of its own.
    if (child->IsObject && !child->AnyScalar) {
      Fields(*child, path, Out);
      continue;
    }
    TSampleField field;
    field.Path = path;
    field.Type = TypeOf(*child);
    if (field.Type == TSampleType::List)
      Fields(*child, QString(), field.Columns);
    Out.append(field);
  }
}

QJsonValue LongestOf(const Acc& A);

QJsonObject LongestObject(const Acc& Parent)
{
  QJsonObject o;
  for (const auto& child : Parent.Children)
    if (!child->Key.isEmpty())
      o.insert(child->Key, LongestOf(*child));
  return o;
}

QJsonValue LongestOf(const Acc& A)
{
  if (A.IsObject && !A.AnyScalar)
    return LongestObject(A);
  if (TypeOf(A) == TSampleType::List) {
    // The made-up row holds each column's longest value; a list of plain values uses its unnamed
    // column. The row is repeated MaxRows times, so lists of 2 and 5 rows give 5 equal rows.
    QJsonValue row = A.RowsAreObjects ? QJsonValue(LongestObject(A)) : QJsonValue();
    if (!A.RowsAreObjects && !A.Children.empty())
      row = LongestOf(*A.Children.front());
    QJsonArray rows;
    for (qsizetype i = 0; i < A.MaxRows; ++i)
      rows.append(row);
    return rows;
  }
  // Undefined here means only arrays or objects were met, and the field then shows null.
  return A.Longest.isUndefined() ? QJsonValue(QJsonValue::Null) : A.Longest;
}

Acc Gather(const TSample& Sample)
{
  Acc root;
  if (Sample.IsCsv()) // CSV fields keep the order of the header
    for (const QString& name : Sample.FieldNames())
      root.Child(name);
  for (int i = 0; i < Sample.Count(); ++i)
    AddObject(root, Sample.Record(i));
  return root;
}

} // namespace

QList<TSampleField> InferSampleFields(const TSample& Sample)
{
  QList<TSampleField> out;
  Fields(Gather(Sample), QString(), out);
  return out;
}

QJsonObject LongestValuesRecord(const TSample& Sample)
{
  if (Sample.Count() == 0)
    return {};
  return LongestObject(Gather(Sample));
}
