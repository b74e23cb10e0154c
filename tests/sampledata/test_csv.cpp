// The CSV reader on the RFC 4180 cases and on files as spreadsheets write them, and the
// errors it reports with their lines.
#include "sampledata/CsvReader.h"
#include "sampledata/Sample.h"

#include <QDir>
#include <QJsonObject>
#include <QJsonValue>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The table as rows of values, the header first.
std::vector<std::vector<QString>> Rows(const TCsvTable& T)
{
  // The loop always runs to the header's width, whatever a row holds, so the comparison also
  // checks the cells past a short row's last value. With the header placed first, a whole table
  // matches a case's Expected in one EXPECT_EQ.
  std::vector<std::vector<QString>> rows;
  rows.emplace_back(T.Header.begin(), T.Header.end());
  // Rows counts data rows only. For the "header only" case it is 0, and the result is then the
  // header vector alone.
  for (int r = 0; r < T.Rows; ++r) {
    std::vector<QString> row;
    for (int c = 0; c < T.Header.size(); ++c)
      row.push_back(T.Value(r, c).toString());
    rows.push_back(row);
  }
  return rows;
}

// Text is the raw bytes as ReadCsv receives them. Expected begins with the header row, the form
// Rows produces, and Name labels a failing case in the output.
struct CsvCase {
  const char* Name;
  QByteArray Text;
  std::vector<std::vector<QString>> Expected;
};

} // namespace

TEST(CsvReader, ReadsTheRfcCases)
{
  // The cases include a lone CR as a line end and a last line with no line end. A value left empty
  // in the header is named by its 1-based position, so the second column of "a,,c" becomes
  // Column2. Spaces are trimmed from header names but kept in data values. The delimiter is found
  // per file, so a comma inside a semicolon or tab file stays part of the value. A quote in the
  // middle of an unquoted value is kept as text.
  const std::vector<CsvCase> cases = {
      {"plain with CR LF", "a,b,c\r\n1,2,3\r\n4,5,6\r\n", {{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5", "6"}}},
      {"LF line ends", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"lone CR line ends", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
      {"missing last line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"quoted values", "a,b\r\n\"x\",\"y\"\r\n", {{"a", "b"}, {"x", "y"}}},
      {"doubled quotes", "a,b\n\"say \"\"hi\"\"\",\"\"\"\"\n", {{"a", "b"}, {"say \"hi\"", "\""}}},
      {"delimiter inside quotes", "a,b\n\"1,5\",2\n", {{"a", "b"}, {"1,5", "2"}}},
      {"CR LF inside quotes", "a,b\r\n\"line 1\r\nline 2\",x\r\n", {{"a", "b"}, {"line 1\r\nline 2", "x"}}},
      {"LF inside quotes, last", "a,b\n1,\"x\ny\"", {{"a", "b"}, {"1", "x\ny"}}},
      {"empty values", "a,b,c\n,,\n\"\",x,\n", {{"a", "b", "c"}, {"", "", ""}, {"", "x", ""}}},
      {"spaces are kept", "a,b\n 1 , x\n", {{"a", "b"}, {" 1 ", " x"}}},
      {"header names are trimmed", " a , b \n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"an empty header name", "a,,c\n1,2,3\n", {{"a", "Column2", "c"}, {"1", "2", "3"}}},
      {"byte-order mark", "\xEF\xBB\xBFName,Town\nAnna,K\xC3\xB6ln\n", {{"Name", "Town"}, {"Anna", "K\u00f6ln"}}},
      {"semicolon file", "a;b;c\n1,5;2;x\n", {{"a", "b", "c"}, {"1,5", "2", "x"}}},
      {"tab file", "a\tb\n1,2;3\tx\n", {{"a", "b"}, {"1,2;3", "x"}}},
      {"delimiter in a quoted header", "\"a,b\";c\n1;2\n", {{"a,b", "c"}, {"1", "2"}}},
      {"one column", "Name\nAnna\nBen\n", {{"Name"}, {"Anna"}, {"Ben"}}},
      {"empty lines are skipped", "a,b\n\n1,2\r\n\r\n3,4\n\n", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
      {"a short row gets empty values", "a,b,c\n1\n", {{"a", "b", "c"}, {"1", "", ""}}},
      {"a quote inside an unquoted value stays", "a\n12\" pipe\n", {{"a"}, {"12\" pipe"}}},
      {"header only", "a,b\n", {{"a", "b"}}},
      {"an empty last value at the end of the file", "a,b\n1,", {{"a", "b"}, {"1", ""}}},
      {"a quoted empty last value", "a,b\r\n1,\"\"\r\n", {{"a", "b"}, {"1", ""}}},
      {"non-ASCII text",
       "x\n\xE2\x82\xAC \xF0\x9F\x98\x80\n",
       {{"x"}, {QString::fromUtf8("\xE2\x82\xAC \xF0\x9F\x98\x80")}}},
  };
  // The loop uses ASSERT_TRUE, so the first case that fails to read stops the test and the cases
  // after it are not run. The message gives the reported line and reason to locate the failure.
  for (const CsvCase& c : cases) {
    TCsvTable table;
    TCsvError error;
    ASSERT_TRUE(ReadCsv(c.Text, table, error))
        << c.Name << ": line " << error.Line << " " << error.Reason.toStdString();
    EXPECT_EQ(Rows(table), c.Expected) << c.Name;
  }
}

TEST(CsvReader, DetectsTheDelimiterFromTheHeaderOutsideQuotes)
{
  // Only delimiters outside quotes on the header line are counted. "a,b;c,d" has two commas to one
  // semicolon, so it gives ','. In "\"a;b;c\",d" the quoted semicolons are ignored and the single
  // comma wins. A header with no delimiter falls back to a comma. The last case gives ';' even
  // though its data line has four commas.
  const std::vector<std::pair<QByteArray, char16_t>> cases = {
      {"a,b;c,d\n", u','},        {"a;b;c,d\n", u';'}, {"a\tb\tc;d\n", u'\t'},
      {"\"a;b;c\",d\n", u','},    {"single\n", u','},  {"a,b;c\n", u','}, // a tie goes to the comma
      {"a;b\n1,2,3,4,5\n", u';'},                                         // only the header line counts
  };
  for (const auto& [text, delimiter] : cases) {
    TCsvTable table;
    TCsvError error;
    ASSERT_TRUE(ReadCsv(text, table, error)) << text.constData();
    // Delimiter is compared as a char16_t, so the expected values are written as u'' literals.
    EXPECT_EQ(table.Delimiter, delimiter) << text.constData();
  }
}

TEST(CsvReader, ReportsErrorsWithTheirLines)
{
  const std::vector<std::tuple<const char*, QByteArray, int, QString>> cases = {
      {"unterminated quote", "a,b\n1,2\n3,\"open\n4,5\n", 3, "a quoted value is not closed"},
      {"text after a closing quote", "a,b\n\"x\"y,2\n", 2, "text follows the closing quote of a value"},
      {"more values than the header", "a,b\n1,2\n1,2,3\n", 3, "the row has more values than the header's 2"},
      {"more values after a quoted line break", "a,b\n\"x\ny\",2,3\n", 3,
       "the row has more values than the header's 2"},
      {"line counted past CR LF in quotes", "a,b\r\n\"x\r\ny\",2\r\n\"z", 4, "a quoted value is not closed"},
      {"invalid UTF-8", "a,b\n1,2\n\xC3\x28,x\n", 3, "the text is not valid UTF-8"},
      {"overlong UTF-8", "a\n\xC0\xAF\n", 2, "the text is not valid UTF-8"},
      {"UTF-8 surrogate", "a\nb\n\xED\xA0\x80\n", 3, "the text is not valid UTF-8"},
      {"truncated UTF-8 at the end", "a\n\xE2\x82", 2, "the text is not valid UTF-8"},
      {"empty file", "", 1, "the file has no header row"},
      {"only line ends", "\r\n\n", 1, "the file has no header row"},
  };
  // EXPECT rather than ASSERT is used here, so every error case is run even after one fails.
  for (const auto& [name, text, line, reason] : cases) {
    TCsvTable table;
    TCsvError error;
    EXPECT_FALSE(ReadCsv(text, table, error)) << name;
    EXPECT_EQ(error.Line, line) << name;
    EXPECT_EQ(error.Reason, reason) << name;
    // A failed read must leave the table without data rows.
    EXPECT_EQ(table.Rows, 0) << name;
  }
}

TEST(CsvReader, ReadsDecimalCommaColumnsAsNumbers)
{
  TSample sample;
  // The semicolon header makes ';' the delimiter, which leaves the commas free to act as decimal
  // commas.
  const TSampleLoadResult r = LoadSampleCsv("Name;Price;Code;Mixed;Dotted\n"
                                            "A;12,50;007;1,5;1.5\n"
                                            "B;;0,1;x;2,5\n"
                                            "C;-3;;2;3\n",
                                            QStringLiteral("prices.csv"), sample);
  ASSERT_TRUE(r.Ok) << r.Message().toStdString();
  const TCsvTable& t = sample.CsvTable();
  // One flag per column, in header order. A column is flagged when each of its non-empty values
  // reads as a number with a decimal comma: Price (12,50 and -3) and Code (007 and 0,1). The "x"
  // in Mixed and the point in "1.5" of Dotted keep those columns unflagged.
  EXPECT_EQ(t.DecimalComma, (std::vector<bool>{false, true, true, false, false}));
  // Only values in flagged columns become doubles, so "12,50" turns into 12.5.
  EXPECT_EQ(sample.Record(0).value("Price"), QJsonValue(12.5));
  EXPECT_EQ(sample.Record(1).value("Price"), QJsonValue(QString())) << "an empty value stays empty";
  EXPECT_EQ(sample.Record(2).value("Price"), QJsonValue(-3.0));
  // A flagged column drops leading zeros: "007" becomes 7.0.
  EXPECT_EQ(sample.Record(0).value("Code"), QJsonValue(7.0));
  EXPECT_EQ(sample.Record(0).value("Mixed"), QJsonValue(QStringLiteral("1,5")));
  // Dotted is not flagged, so "2,5" stays text.
  EXPECT_EQ(sample.Record(1).value("Dotted"), QJsonValue(QStringLiteral("2,5")));
  EXPECT_EQ(sample.Record(0).value("Name"), QJsonValue(QStringLiteral("A")));
}

TEST(CsvReader, DuplicateColumnNamesKeepTheFirst)
{
  TSample sample;
  ASSERT_TRUE(LoadSampleCsv("a,a\n1,2\n", QStringLiteral("d.csv"), sample).Ok);
  // With two columns named "a", the record holds the first value. FieldNames still lists both,
  // matching the header.
  EXPECT_EQ(sample.Record(0).value("a"), QJsonValue(QStringLiteral("1")));
  EXPECT_EQ(sample.FieldNames(), (QStringList{"a", "a"}));
}

TEST(SampleLoad, JsonArrayObjectAndErrors)
{
  TSample sample;
  // The first record holds a nested list; the second adds a key "b" that the first record lacks.
  // FieldNames merges the keys of all records.
  TSampleLoadResult r = LoadSampleJson(R"([{"a":1,"Lines":[{"x":1}]},{"a":2,"b":"t"}])", "s.json", sample);
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(sample.Count(), 2);
  // JSON objects keep their keys in order of name, capitals first.
  EXPECT_EQ(sample.FieldNames(), (QStringList{"Lines", "a", "b"}));
  EXPECT_TRUE(sample.Record(0).value("Lines").isArray());
  // An index past the last record returns an empty object rather than failing.
  EXPECT_TRUE(sample.Record(5).isEmpty());

  // Records are found in the text past brackets and quotes inside strings.
  r = LoadSampleJson(R"( [ {"a":"}{][,"} , {"b":"\"}]"} ,{}] )", "s.json", sample);
  ASSERT_TRUE(r.Ok);
  ASSERT_EQ(sample.Count(), 3);
  EXPECT_EQ(sample.Record(0), (QJsonObject{{"a", "}{][,"}}));
  EXPECT_EQ(sample.Record(1), (QJsonObject{{"b", "\"}]"}}));
  EXPECT_EQ(sample.Record(2), QJsonObject());

  // A single top-level object, not wrapped in a list, loads as one record. A leading byte-order
  // mark and trailing whitespace are accepted.
  r = LoadSampleJson("\xEF\xBB\xBF{\"a\":1}  \n", "one.json", sample);
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(sample.Count(), 1);
  EXPECT_EQ(sample.Record(0).value("a"), QJsonValue(1));

  const std::vector<std::tuple<QByteArray, int, QString>> errors = {
      {"[\n{\"a\":1},\n{\"a\" 2}\n]", 3, "s.json, line 3: "},
      {"{\"a\":\n\n\n", 4, "s.json, line 4: "},
      {"42", 1, "s.json, line 1: "},
      {"[{\"a\":1},\n{\"a\":\"\xC3\x28\"}]", 2, "s.json, line 2: "}, // invalid UTF-8
      {"[{\"a\":1},\n 7]", 2, "s.json, line 2: record 2 of the list is not an object"},
      {"[{\"a\":\"[{\\\"\"},\n\n\"x\"]", 3, "s.json, line 3: record 2 of the list is not an object"},
      {"[\n[{\"a\":1}]]", 2, "s.json, line 2: record 1 of the list is not an object"},
  };
  for (const auto& [text, line, message] : errors) {
    r = LoadSampleJson(text, "s.json", sample);
    EXPECT_FALSE(r.Ok) << text.constData();
    EXPECT_EQ(r.Line, line) << text.constData();
    EXPECT_TRUE(r.Message().startsWith(message)) << r.Message().toStdString();
    EXPECT_FALSE(r.Reason.isEmpty());
    // The same sample is reused after the one-record load above, so this also checks that a failed
    // load clears the records from before.
    EXPECT_EQ(sample.Count(), 0);
  }
}

TEST(SampleLoad, FilesByNameAndContent)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The QFile is destroyed when the lambda returns, which closes and flushes it before
  // LoadSampleFile reads the path that is returned.
  const auto write = [&](const QString& name, const QByteArray& data) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return f.fileName();
  };
  TSample sample;
  EXPECT_TRUE(LoadSampleFile(write("a.csv", "x;y\n1;2\n"), sample).Ok);
  EXPECT_TRUE(sample.IsCsv());
  // An upper-case ".JSON" extension is still taken as JSON.
  EXPECT_TRUE(LoadSampleFile(write("b.JSON", "[{\"x\":1}]"), sample).Ok);
  EXPECT_FALSE(sample.IsCsv());
  // The ".txt" files have no known extension, so their content decides. Leading spaces before a
  // bracket give JSON; "x,y" lines give CSV.
  EXPECT_TRUE(LoadSampleFile(write("c.txt", "  [{\"x\":1}]"), sample).Ok);
  EXPECT_FALSE(sample.IsCsv());
  EXPECT_TRUE(LoadSampleFile(write("d.txt", "x,y\n1,2"), sample).Ok);
  EXPECT_TRUE(sample.IsCsv());

  const TSampleLoadResult bad = LoadSampleFile(write("bad.csv", "x,y\n\"1,2\n"), sample);
  // The message names the file without its folder and carries the CSV reader's line and reason.
  EXPECT_EQ(bad.Message(), QStringLiteral("bad.csv, line 2: a quoted value is not closed"));
  const TSampleLoadResult missing = LoadSampleFile(dir.filePath("none.csv"), sample);
  EXPECT_FALSE(missing.Ok);
  // Only the "name: " prefix is checked; the reason that follows is not compared.
  EXPECT_TRUE(missing.Message().startsWith("none.csv: ")) << missing.Message().toStdString();
}

TEST(SampleLoad, HeldMemoryStaysNearTheFileSize)
{
  QByteArray csv = "Id,Name,Note\r\n";
  QByteArray json = "[";
  for (int i = 0; i < 2000; ++i) {
    // Each name is quoted and holds a comma, so every row exercises the quoted-value path.
    csv += QByteArray::number(i) + ",\"Name, " + QByteArray::number(i) + "\",x\r\n";
    json += (i ? "," : "") + QByteArray("{\"Id\":") + QByteArray::number(i) + ",\"Lines\":[{\"a\":1}]}";
  }
  json += "]";
  TSample sample;
  ASSERT_TRUE(LoadSampleCsv(csv, "m.csv", sample).Ok);
  EXPECT_EQ(sample.Count(), 2000);
  // The held size must stay within four times the input size, for CSV here and for JSON, with its
  // nested lists, below.
  EXPECT_LE(sample.HeldBytes(), 4 * csv.size());
  ASSERT_TRUE(LoadSampleJson(json, "m.json", sample).Ok);
  EXPECT_EQ(sample.Count(), 2000);
  EXPECT_LE(sample.HeldBytes(), 4 * json.size());
  // The last record is still reachable after the second load, and its Id is read back as a number.
  EXPECT_EQ(sample.Record(1999).value("Id"), QJsonValue(1999));
}

TEST(SampleLoad, TheSampleBesideALayoutIsJsonThenCsv)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The layout name has two dots, and the expected sample names keep "Invoice.v2", so only the
  // last suffix is replaced.
  const QString layout = dir.filePath("Invoice.v2.qzpage");
  // With no sample file beside the layout, the result is an empty string.
  EXPECT_EQ(SampleFileBeside(layout), QString());
  QFile csv(dir.filePath("Invoice.v2.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.close();
  EXPECT_EQ(SampleFileBeside(layout), dir.filePath("Invoice.v2.csv"));
  QFile json(dir.filePath("Invoice.v2.json"));
  ASSERT_TRUE(json.open(QIODevice::WriteOnly));
  json.close();
  // Once both files exist, the JSON file is preferred over the CSV.
  EXPECT_EQ(SampleFileBeside(layout), dir.filePath("Invoice.v2.json"));
  // A folder named like a sample file is not returned.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Other.json"));
  EXPECT_EQ(SampleFileBeside(dir.filePath("Other.qzpage")), QString()) << "a folder is not a sample";
}
