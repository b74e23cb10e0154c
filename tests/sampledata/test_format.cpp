// Number and date formats: every pattern element, sections, quoted text, locales, the
// empty format, and values that do not suit their format.
#include "sampledata/ValueFormat.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Both locales are fixed so that separators and month and day names do not depend on the machine
// running the tests.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

struct FormatCase {
  QJsonValue Value;
  QString Format;
  QString Expected;
};

// Every case is expected to suit its format. On failure, the formatter's own Message is printed.
void Check(const std::vector<FormatCase>& Cases, const QLocale& Locale)
{
  for (const FormatCase& c : Cases) {
    const TFormatResult r = FormatSampleValue(c.Value, c.Format, Locale);
    EXPECT_TRUE(r.Suits) << c.Format.toStdString() << ": " << r.Message.toStdString();
    EXPECT_EQ(r.Text, c.Expected) << "format \"" << c.Format.toStdString() << "\"";
  }
}

} // namespace

TEST(NumberFormat, EveryElement)
{
  // Placeholders work as follows: "0" forces a digit, while "#" shows a digit only when it has
  // one, so 0 with "#" is empty and 0.5 with "#.##" is ".5". The "%" multiplies by 100, so 0.256
  // becomes 25.6 and then "26%". With "E+" the exponent always carries a sign; with "E-" only a
  // negative one does. "##0.0E+0" keeps the exponent a multiple of three: 123456 becomes
  // 123.456E3, which rounds to "123.5E+3". Brackets, spaces, "$" and "-" are accepted as plain
  // text outside quotes.
  Check(
      {
          {3.7, "0", "4"},
          {3.14159, "0.00", "3.14"},
          {2.5, "0", "3"}, // an exact half goes away from zero
          {-2.5, "0", "-3"},
          {0.125, "0.00", "0.13"},
          {2.675, "0.00", "2.67"}, // the double is just below 2.675
          {7, "000", "007"},
          {0, "0", "0"},
          {0, "#", ""},
          {0.5, "#.##", ".5"},
          {0.5, "0.##", "0.5"},
          {5, "0.##", "5"}, // no fraction digits, no point
          {5.1, "0.0#", "5.1"},
          {5.123, "0.0#", "5.12"},
          {12345.678, "#", "12346"}, // digits beyond the placeholders all show
          {1234567, "#,##0", "1,234,567"},
          {1234.5, "#,##0.00", "1,234.50"},
          {999, "#,##0", "999"},
          {5, "0,000", "0,005"},
          {0.256, "0%", "26%"},
          {0.256, "0.0%", "25.6%"},
          {12345, "0.00E+00", "1.23E+04"},
          {0.00012345, "0.00E+00", "1.23E-04"},
          {12345, "0.0E-0", "1.2E4"},
          {0.012, "0.0E-0", "1.2E-2"},
          {1500, "0.0e+0", "1.5e+3"},
          {0, "0.0E+0", "0.0E+0"},
          {123456, "##0.0E+0", "123.5E+3"},
          {9.99, "0.0E+0", "1.0E+1"}, // rounding carries into the exponent
          {5, "\"Total: \"0.00", "Total: 5.00"},
          {12, "0 \"kg\"", "12 kg"},
          {1234, "$#,##0", "$1,234"},
          {5551234567.0, "(000) 000-0000", "(555) 123-4567"},
          {"42.5", "0.00", "42.50"}, // text that reads as a number
          {-3, "0", "-3"},
          {-1234.5, "#,##0.0", "-1,234.5"},
          {-0.01, "0.0", "0.0"}, // rounds to zero: no minus
      },
      English);
}

TEST(NumberFormat, Sections)
{
  const QString f = "0.00;(0.00);\"zero\"";
  // Sections apply as positive;negative;zero, and the negative section shows no minus of its own.
  // So -3 with "0;0" gives "3", and the "-" in "0;-0" is literal text. An empty negative section
  // shows nothing. With only two sections, zero uses the first section.
  Check({{2, f, "2.00"},
         {-3.5, f, "(3.50)"},
         {0, f, "zero"},
         {-3, "0;-0", "-3"},
         {-3, "0;0", "3"},
         {0, "0;-0", "0"},
         {-2, "0;", ""},
         {0, "0.0;-0.0", "0.0"},
         {5, "\"pos\";\"neg\";\"nil\"", "pos"},
         {-5, "\"pos\";\"neg\";\"nil\"", "neg"}},
        English);
}

TEST(NumberFormat, GermanSeparators)
{
  // The locale supplies the group and decimal separators, including for the empty format and for
  // the mantissa of an exponent format.
  Check({{1234.5, "#,##0.00", "1.234,50"},
         {0.256, "0.0%", "25,6%"},
         {0.1, "", "0,1"},
         {-1.5, "", "-1,5"},
         {12345, "0.00E+00", "1,23E+04"}},
        German);
}

TEST(NumberFormat, EmptyFormatIsShortestExact)
{
  // Numbers get the shortest text that reads back as the same double. 1e20 switches to exponent
  // form, while 123456789012 stays plain. Non-numbers pass through: text as is, a bool as its
  // word, null as nothing, and a list as its values joined by ", ".
  Check({{0.1, "", "0.1"},
         {12, "", "12"},
         {1e20, "", "1e+20"},
         {123456789012.0, "", "123456789012"},
         {-2.5, "", "-2.5"},
         {1.0 / 3, "", "0.3333333333333333"},
         {0, "", "0"},
         {"text", "", "text"},
         {true, "", "true"},
         {QJsonValue(QJsonValue::Null), "", ""},
         {QJsonArray{1, 2.5}, "", "1, 2.5"}},
        English);
}

TEST(DateFormat, EveryElement)
{
  // v carries milliseconds, so "z" gives 45 without padding and "zzz" gives 045. "morning" has
  // single-digit parts, for testing the padding.
  const QString v = "2026-03-05T14:07:09.045";
  const QString morning = "2026-03-05T09:03:04";
  // "m" means minutes when it follows an hour element and month otherwise. A date element ends the
  // minutes context, so "hh:mm dd/mm" ends in a month. Upper-case letters are accepted. The am/pm
  // marker is always written in capitals and uses a 12-hour clock, so hour 0 shows 12 AM. A date
  // without a time shows 00:00, and a time-only value suits time elements. Times with a "Z" or an
  // offset keep the clock time as written. With the empty format, dates come back in ISO form.
  Check(
      {
          {v, "d", "5"},
          {v, "dd", "05"},
          {v, "ddd", "Thu"},
          {v, "dddd", "Thursday"},
          {v, "m", "3"},
          {v, "mm", "03"},
          {v, "mmm", "Mar"},
          {v, "mmmm", "March"},
          {v, "yy", "26"},
          {v, "yyyy", "2026"},
          {v, "h", "14"},
          {morning, "h", "9"},
          {morning, "hh", "09"},
          {morning, "n", "3"},
          {morning, "nn", "03"},
          {morning, "s", "4"},
          {morning, "ss", "04"},
          {v, "z", "45"},
          {v, "zzz", "045"},
          {v, "h:nn am/pm", "2:07 PM"},
          {morning, "hh AM/PM", "09 AM"},
          {"2026-03-05T00:30:00", "h:nn am/pm", "12:30 AM"},
          {"2026-03-05T12:00:00", "h am/pm", "12 PM"},
          {v, "hh:mm", "14:07"}, // m right after h is minutes
          {v, "h m", "14 7"},
          {v, "mm/dd/yyyy", "03/05/2026"},
          {v, "dd.mm.yyyy", "05.03.2026"},
          {v, "yyyy-mm-dd", "2026-03-05"},
          {v, "d mmmm, yyyy", "5 March, 2026"},
          {v, "hh:mm dd/mm", "14:07 05/03"}, // a date element in between ends the minutes
          {v, "\"Week of \"d mmm", "Week of 5 Mar"},
          {v, "DD.MM.YYYY HH:NN:SS", "05.03.2026 14:07:09"},
          {"2026-12-31", "hh:nn", "00:00"},
          {"14:05", "hh:nn", "14:05"},
          {"2026-12-31T23:59:59Z", "hh:nn", "23:59"},
          {"2026-12-31T23:59:59+02:00", "yyyy-mm-dd hh:nn", "2026-12-31 23:59"},
          {"2026-12-31", "", "2026-12-31"},
          {"2026-12-31T14:05:00", "", "2026-12-31T14:05:00"},
      },
      English);
}

TEST(DateFormat, GermanNames)
{
  // Day and month names come from the locale, including non-ASCII letters.
  Check({{"2026-03-05", "dddd, d. mmmm yyyy", "Donnerstag, 5. März 2026"}, {"2026-12-24", "mmmm", "Dezember"}}, German);
}

TEST(Format, ValuesThatDoNotSuitShowAsTheyAre)
{
  // Each case fails in its own way: an impossible date (month 13, or a 30th in February); a
  // time-only value with date elements; a bool with a number format; more than three sections;
  // unquoted or unclosed text; a pattern element that does not exist; and "1,5", which is not read
  // as a number because data uses a point. In the last case, the quoted ";" does not start a new
  // section.
  const std::vector<std::tuple<QJsonValue, QString, QString>> cases = {
      {"hello", "0.00", "hello"},
      {"hello", "dd.mm.yyyy", "hello"},
      {42, "dd.mm.yyyy", "42"},
      {"2026-13-01", "dd.mm.yyyy", "2026-13-01"},
      {"2026-02-30", "yyyy", "2026-02-30"},
      {"14:05", "dd.mm.yyyy", "14:05"}, // a time has no date
      {true, "0", "true"},
      {1, "0;0;0;0", "1"}, // more than three sections
      {1, "0 kg", "1"},    // text outside quotes
      {1, "0 \"kg", "1"},  // an unclosed quote
      {"2026-03-05", "yyy", "2026-03-05"},
      {"2026-03-05", "zz", "2026-03-05"},
      {"2026-03-05", "dd q", "2026-03-05"},
      {"2026-03-05", "ddddd", "2026-03-05"},
      {"2026-03-05", "dd \"x", "2026-03-05"},
      {"1,5", "0.0", "1,5"}, // not a number in data form
      {"7;x", "\"a;b\"0", "7;x"},
  };
  for (const auto& [value, format, text] : cases) {
    const TFormatResult r = FormatSampleValue(value, format, English);
    EXPECT_FALSE(r.Suits) << format.toStdString() << " with " << text.toStdString();
    EXPECT_EQ(r.Text, text) << format.toStdString();
    // When the value does not suit, Text is its plain form, and the Message starts by quoting that
    // same text.
    EXPECT_TRUE(r.Message.startsWith(QStringLiteral("the value \"%1\" does not suit the format").arg(text)))
        << r.Message.toStdString();
  }
  // An empty value shows nothing with any format, and suits it.
  const TFormatResult empty = FormatSampleValue(QJsonValue(QString()), "0.00", English);
  EXPECT_TRUE(empty.Suits);
  EXPECT_EQ(empty.Text, QString());
  // A list suits when every value does.
  const TFormatResult list = FormatSampleValue(QJsonArray{1, "x"}, "0.0", English);
  EXPECT_FALSE(list.Suits);
  // The suiting element is still formatted (1 becomes "1.0"), while "x" shows as it is.
  EXPECT_EQ(list.Text, "1.0, x");
}

TEST(Format, KindOfFormat)
{
  // Letters inside quotes do not make a format a date format, so "\"dd\"0" and a format of quoted
  // text alone count as Number. An am/pm marker alone counts as Date.
  EXPECT_EQ(FormatKind(""), TFormatKind::Empty);
  EXPECT_EQ(FormatKind("#,##0"), TFormatKind::Number);
  EXPECT_EQ(FormatKind("\"dd\"0"), TFormatKind::Number);
  EXPECT_EQ(FormatKind("dd.mm.yyyy"), TFormatKind::Date);
  EXPECT_EQ(FormatKind("am/pm"), TFormatKind::Date);
  EXPECT_EQ(FormatKind("\"n/a\""), TFormatKind::Number);
}
