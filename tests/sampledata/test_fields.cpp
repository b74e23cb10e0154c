// Field types inferred over all records, and the made-up record of the longest values.
#include "sampledata/Sample.h"
#include "sampledata/SampleFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<QString, TSampleType>> Flat(const QList<TSampleField>& Fields)
{
  // Only Path and Type are kept, so a whole field list compares in one EXPECT_EQ. Nested Columns
  // are checked separately.
  std::vector<std::pair<QString, TSampleType>> out;
  for (const TSampleField& f : Fields)
    out.emplace_back(f.Path, f.Type);
  return out;
}

} // namespace

TEST(SampleFields, TypesOverAllCsvRecords)
{
  TSample sample;
  // A type must suit every non-empty value in its column. Amount accepts an exponent ("1e3").
  // Price accepts a decimal comma. Paid accepts "FALSE" in capitals. Stamp accepts date-times with
  // and without seconds. The one "x" makes Mixed text, and an all-empty column also counts as
  // text.
  ASSERT_TRUE(LoadSampleCsv("Name;Amount;Price;Due;Paid;Mixed;Blank;Stamp\n"
                            "Anna;12;1,5;2026-01-31;true;1;;2026-01-31T10:00:00\n"
                            "Ben;-3.25;;2026-02-28;FALSE;x;;2026-01-31T10:00\n"
                            ";1e3;2;;false;2;;\n",
                            "t.csv", sample)
                  .Ok);
  using T = TSampleType;
  // Fields come back in header order.
  EXPECT_EQ(Flat(InferSampleFields(sample)), (std::vector<std::pair<QString, TSampleType>>{{"Name", T::Text},
                                                                                           {"Amount", T::Number},
                                                                                           {"Price", T::Number},
                                                                                           {"Due", T::Date},
                                                                                           {"Paid", T::Bool},
                                                                                           {"Mixed", T::Text},
                                                                                           {"Blank", T::Text},
                                                                                           {"Stamp", T::Date}}));
}

TEST(SampleFields, NestedObjectsAndListsOfJson)
{
  TSample sample;
  ASSERT_TRUE(LoadSampleJson(R"([
    {"No": 1, "Customer": {"Name": "Al", "Vip": true}, "Lines": [{"Item": "Pen", "Qty": 2}], "Tags": ["a"]},
    {"No": 2, "Customer": {"Name": "Bea Long-Name", "Vip": false},
     "Lines": [{"Item": "Notebook", "Qty": 10}, {"Item": "Ink", "Qty": 1}, {"Item": "X", "Qty": 3}], "Tags": []},
    {"No": 3, "Customer": null, "Lines": [], "Tags": ["bb", "c"]}
  ])",
                             "t.json", sample)
                  .Ok);
  const QList<TSampleField> fields = InferSampleFields(sample);
  using T = TSampleType;
  // Nested objects are flattened into dotted paths, and the null Customer in the third record does
  // not change their types. Lists of objects and lists of plain values are both typed List. The
  // paths appear in name order.
  EXPECT_EQ(Flat(fields), (std::vector<std::pair<QString, TSampleType>>{{"Customer.Name", T::Text},
                                                                        {"Customer.Vip", T::Bool},
                                                                        {"Lines", T::List},
                                                                        {"No", T::Number},
                                                                        {"Tags", T::List}}));
  // The list's Columns are typed from the objects found in all records' lists.
  EXPECT_EQ(Flat(fields[2].Columns),
            (std::vector<std::pair<QString, TSampleType>>{{"Item", T::Text}, {"Qty", T::Number}}));

  // Each value takes the entry whose text is longest across all records. Ties keep the first, so
  // No stays 1 and Vip takes "false" over "true". A list takes the greatest length seen, 3 for
  // Lines and 2 for Tags, and fills every entry with the longest value of each column.
  const QJsonObject longest = LongestValuesRecord(sample);
  EXPECT_EQ(longest, QJsonDocument::fromJson(R"({
    "No": 1,
    "Customer": {"Name": "Bea Long-Name", "Vip": false},
    "Lines": [{"Item": "Notebook", "Qty": 10}, {"Item": "Notebook", "Qty": 10}, {"Item": "Notebook", "Qty": 10}],
    "Tags": ["bb", "bb"]
  })")
                         .object())
      << QJsonDocument(longest).toJson().toStdString();
}

TEST(SampleFields, LongestValuesOfCsv)
{
  TSample sample;
  ASSERT_TRUE(LoadSampleCsv("A,B\nxx,1\nyyy,22\nz,\n", "t.csv", sample).Ok);
  // In A, "yyy" beats "xx" and "z". B is not a decimal-comma column, so its longest value stays
  // the text "22".
  EXPECT_EQ(LongestValuesRecord(sample), (QJsonObject{{"A", "yyy"}, {"B", "22"}}));
  TSample empty;
  EXPECT_TRUE(LongestValuesRecord(empty).isEmpty());
  EXPECT_TRUE(InferSampleFields(empty).isEmpty());
}
