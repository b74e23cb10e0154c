// Resolving Content references against a record: keys, paths, case, lists and their
// columns, functions, information items and unknown references with suggestions.
#include "sampledata/References.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The record has a literal key "Customer.Name" beside a nested Customer object, and a lower-case
// "customer" object. These test which match wins. Lines mixes number and text Totals, and the
// top-level Date clashes with an information item of that name.
QJsonObject Invoice()
{
  return QJsonDocument::fromJson(R"({
    "Number": "R-17",
    "Customer.Name": "dotted key",
    "Customer": {"Name": "Anna Berg", "Address": {"Town": "Lund"}},
    "customer": {"name": "lower case object"},
    "Lines": [
      {"Product": "Pen", "Total": 2.5, "Date": "2026-03-01"},
      {"Product": "Ink", "Total": "7", "Date": "2026-01-15"},
      {"Product": "Pad", "Total": 10, "Date": "2026-02-10"}
    ],
    "Empty": [],
    "Notes": ["a", "b"],
    "Words": [{"Text": "x"}, {"Text": "y"}],
    "Nothing": null,
    "Date": "2020-01-01"
  })")
      .object();
}

// Page, record numbers and Now are fixed so that the information items resolve to known values.
TReferenceContext Context()
{
  TReferenceContext c;
  c.Page = 2;
  c.Pages = 5;
  c.RecordNo = 3;
  c.RecordCount = 9;
  c.Now = QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9));
  return c;
}

} // namespace

TEST(References, ResolveValues)
{
  const QJsonObject record = Invoice();
  // Surrounding brackets and spaces are stripped first. A key matched as written wins, then an
  // exact path, then a path matched without regard to case. A path through a list returns the
  // column's values with IsList set, and an empty list returns an empty list even for an unknown
  // column. SUM reads the text "7" as a number, giving 2.5+7+10=19.5, and AVG gives 19.5/3=6.5.
  // COUNT of a plain field is 1, and AVG of no values is null. MIN and MAX also order the date
  // texts.
  const std::vector<std::tuple<QString, QJsonValue, bool>> cases = {
      {"Number", "R-17", false},
      {"  [Number]  ", "R-17", false},
      {"[ Number ]", "R-17", false},
      {"Customer.Name", "dotted key", false},        // a key present as written wins
      {"[Customer.Address.Town]", "Lund", false},    // else the path, exactly
      {"customer.name", "lower case object", false}, // exact path through "customer"
      {"CUSTOMER.ADDRESS.TOWN", "Lund", false},      // then ignoring case
      {"number", "R-17", false},
      {"Nothing", QJsonValue(QJsonValue::Null), false},
      {"Lines.Product", QJsonArray{"Pen", "Ink", "Pad"}, true},
      {"lines.total", QJsonArray{2.5, "7", 10}, true},
      {"Empty", QJsonArray(), true},
      {"Empty.Anything", QJsonArray(), true},
      {"Notes", QJsonArray{"a", "b"}, true},
      {"Date", "2020-01-01", false}, // a field wins over the information item
      {"SUM(Lines.Total)", 19.5, false},
      {"sum( [Lines.Total] )", 19.5, false},
      {"[SUM(Lines.Total)]", 19.5, false},
      {"COUNT(Lines)", 3, false},
      {"Count(Lines.Total)", 3, false},
      {"COUNT(Empty)", 0, false},
      {"SUM(Empty.X)", 0, false},
      {"AVG(Lines.Total)", 6.5, false},
      {"MIN(Lines.Total)", 2.5, false},
      {"MAX(Lines.Total)", 10, false},
      {"AVG(Empty)", QJsonValue(QJsonValue::Null), false},
      {"MIN(Lines.Date)", "2026-01-15", false},
      {"max(lines.date)", "2026-03-01", false},
      {"COUNT(Number)", 1, false},
      {"Page", 2, false},
      {"PAGES", 5, false},
      {"recordno", 3, false},
      {"RecordCount", 9, false},
      {"Time", "14:05:09", false},
      {"DateTime", "2026-12-13T14:05:09", false},
  };
  for (const auto& [content, value, isList] : cases) {
    const TResolvedReference r = ResolveReference(record, content, Context());
    EXPECT_EQ(r.Status, TReferenceStatus::Ok) << content.toStdString() << ": " << r.Message.toStdString();
    EXPECT_EQ(r.Value, value) << content.toStdString();
    EXPECT_EQ(r.IsList, isList) << content.toStdString();
  }
}

TEST(References, InformationItemsWhenNoFieldHasTheName)
{
  // With an empty record, "date" resolves to the information item, taken from the date part of
  // Now.
  const TResolvedReference r = ResolveReference(QJsonObject(), "[date]", Context());
  EXPECT_EQ(r.Status, TReferenceStatus::Ok);
  EXPECT_EQ(r.Value, QJsonValue("2026-12-13"));
}

TEST(References, UnknownReferencesSuggestTheNearestNames)
{
  const QJsonObject record = Invoice();
  // An unknown reference gets suggestions by edit distance, and there can be several: "Pag"
  // suggests Page (distance 1) and Pages (2). The message repeats the content as written, brackets
  // included. Inside a function, the message names the inner path as well as the whole.
  // "Number.Sub" gets no suggestion, because "Number" holds text. An unknown function also gets
  // none.
  const std::vector<std::tuple<QString, QStringList, QString>> cases = {
      {"Numbr", {"Number"}, "Unknown reference [Numbr]; did you mean Number?"},
      {"[Customer.Adress.Town]",
       {"Customer.Address.Town"},
       "Unknown reference [[Customer.Adress.Town]]; did you mean Customer.Address.Town?"},
      {"Lines.Totl", {"Lines.Total"}, "Unknown reference [Lines.Totl]; did you mean Lines.Total?"},
      {"Pag", {"Page", "Pages"}, "Unknown reference [Pag]; did you mean Page, Pages?"},
      {"Zebra crossing", {}, "Unknown reference [Zebra crossing]"},
      {"", {}, "Unknown reference []"},
      {"[]", {}, "Unknown reference [[]]"},
      {"Number.Sub", {}, "Unknown reference [Number.Sub]"},
      {"SUM(Lines.Totl)",
       {"Lines.Total"},
       "Unknown reference [Lines.Totl] in [SUM(Lines.Totl)]; did you mean Lines.Total?"},
      {"MEDIAN(Lines.Total)", {}, "Unknown reference [MEDIAN(Lines.Total)]"},
      {"Words.Txet", {"Words.Text"}, "Unknown reference [Words.Txet]; did you mean Words.Text?"},
  };
  for (const auto& [content, suggestions, message] : cases) {
    const TResolvedReference r = ResolveReference(record, content, Context());
    EXPECT_EQ(r.Status, TReferenceStatus::Unknown) << content.toStdString();
    EXPECT_EQ(r.Suggestions, suggestions) << content.toStdString();
    EXPECT_EQ(r.Message, message) << content.toStdString();
  }
  // The unresolved text is the reference wrapped in brackets.
  EXPECT_EQ(UnresolvedText("Numbr"), "[Numbr]");
}

TEST(References, FunctionsOfTextAreNotNumbers)
{
  const QJsonObject record = Invoice();
  // MIN of dates resolves above, but these fail because the values are not numbers: text in a
  // list, a list of objects, and a text field.
  for (const char* content : {"SUM(Lines.Product)", "AVG(Lines)", "MIN(Number)"}) {
    const TResolvedReference r = ResolveReference(record, content, Context());
    EXPECT_EQ(r.Status, TReferenceStatus::NotNumber) << content;
    EXPECT_FALSE(r.Message.isEmpty());
  }
}

TEST(References, EditDistanceIgnoresCase)
{
  // "kitten" to "sitting" takes two substitutions and one insertion, 3 in all. Case is ignored,
  // and from an empty string the distance is the other string's length.
  EXPECT_EQ(ReferenceEditDistance(u"kitten", u"sitting"), 3);
  EXPECT_EQ(ReferenceEditDistance(u"NAME", u"name"), 0);
  EXPECT_EQ(ReferenceEditDistance(u"", u"abc"), 3);
  EXPECT_EQ(ReferenceEditDistance(u"abc", u""), 3);
}

TEST(References, KnownNamesCoverPathsColumnsAndItems)
{
  const QStringList names = KnownReferenceNames(Invoice());
  // The list covers dotted paths into nested objects, list columns and information items.
  for (const char* n : {"Number", "Customer.Address.Town", "Lines", "Lines.Total", "Words.Text", "RecordCount"})
    EXPECT_TRUE(names.contains(n)) << n;
}
