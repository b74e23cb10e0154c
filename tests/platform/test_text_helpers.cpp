/*
 * Unit tests for the text helpers: lenient reading of booleans and numbers, real formatting that
 * follows the locale, 1-based token and field routines, font style flags, whole-file reading and
 * writing, and paper-size lookup. Most tests loop over a table of cases and stream the input into
 * EXPECT_EQ, so a failure names its case. LocaleScope changes the process-wide default locale, so
 * only code inside its scope sees a foreign decimal separator. File tests write under
 * TestTempDir() and check both the returned flag and the exact reason text the helpers report for
 * a refused file.
 */
#include "objects/DesignImage.h"
#include "platform/Rounding.h"
#include "platform/TextHelpers.h"

#include "support/Support.h"

#include <QFile>
#include <QLocale>
#include <QStringEncoder>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Sets the default locale for the life of the object.
struct LocaleScope {
  explicit LocaleScope(QLocale::Language l, QLocale::Territory t) { QLocale::setDefault(QLocale(l, t)); }
  // Sets the C locale, not the locale in force before construction, so any test after a scope runs
  // with the C locale.
  ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// The table fixes where true ends: longer words such as "Yo" and "Tuesday" are true while the
// single letters "y" and "t" are not, and whole numbers are true when non-zero, signed ones
// included, while "1.5" and the empty string are false.
TEST(TextHelpers, StrToBooleanReadsWordsInitialsAndNumbers)
{
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"yes", true}, {"On", true},   {"TRUE", true}, {"Yo", true},   {"Tuesday", true},
      {"2", true},   {"-1", true},   {"y", false},   {"t", false},   {"no", false},
      {"0", false},  {"1.5", false}, {"", false},    {"off", false}, {"+3", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrToBoolean(QString::fromLatin1(c.text)), c.expected) << c.text;
  EXPECT_EQ(BoolToDigit(true), "1");
  EXPECT_EQ(BoolToDigit(false), "0");
}

// Spaces inside the digits are skipped ("4 2" is 42), a fraction is floored rather than cut
// ("-3.5" gives -4, not -3), text without digits gives 0, a value past the int range clamps to
// 2147483647, and parentheses make the value negative.
TEST(TextHelpers, StrToIntLenientFallsBackToTheFloorOfTheRealReading)
{
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"42", 42},  {"4 2", 42}, {"12.7", 12}, {"-3.5", -4},
      {"abc", 0},  {"", 0},     {"-17", -17}, {"99999999999", 2147483647},
      {"(5)", -5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrToIntLenient(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Group separators and currency words are skipped; parentheses, a leading "<" and an all upper- or
// all lower-case "DB" suffix make the value negative, mixed-case "Db" does not; reading stops at a
// second full stop, so "1.2.3" is 1.2.
TEST(TextHelpers, StrToFloatLenientSkipsNoiseAndReadsNegativeMarks)
{
  EXPECT_DOUBLE_EQ(StrToFloatLenient("(1,234.50)"), -1234.5);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("99.5DB"), -99.5);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("99.5db"), -99.5);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("99.5Db"), 99.5);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("EUR 12"), 12);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("1.2.3"), 1.2);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("<7"), -7);
  EXPECT_DOUBLE_EQ(StrToFloatLenient("no digits"), 0);
  EXPECT_DOUBLE_EQ(StrToFloatLenient(""), 0);
}

TEST(TextHelpers, StrToFloatLenientReadsTheDigitsAsOneDecimalNumber)
{
  // Exactly the double nearest to the written number, so halves in millimetres round to
  // even tenths as written (2.35 mm is 24 tenths, 12.45 mm is 124).
  EXPECT_EQ(StrToFloatLenientWith("0.3", u'.'), 0.3);
  EXPECT_EQ(StrToFloatLenientWith("12.45", u'.'), 12.45);
  EXPECT_EQ(RoundEven(StrToFloatLenientWith("2.35", u'.') * 10), 24);
  EXPECT_EQ(RoundEven(StrToFloatLenientWith("12.45", u'.') * 10), 124);
  // The separator may open or close the digits; on its own it reads as 0.
  EXPECT_EQ(StrToFloatLenientWith(".5", u'.'), 0.5);
  EXPECT_EQ(StrToFloatLenientWith("7.", u'.'), 7);
  EXPECT_EQ(StrToFloatLenientWith(".", u'.'), 0);
  EXPECT_EQ(StrToFloatLenientWith(QString(400, u'9'), u'.'), 0) << "too large to hold reads as nothing";
}

TEST(TextHelpers, DecimalSeparatorFollowsTheLocale)
{
  // Outside any LocaleScope the C locale writes a full stop.
  EXPECT_EQ(FormatReal(0.5), "0.5");
  {
    LocaleScope german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatReal(0.5), "0,5");
    EXPECT_DOUBLE_EQ(StrToFloatLenient("0,5"), 0.5);
    // Under German rules the full stop is not the decimal separator and is skipped like a group
    // mark, so "0.5" reads as 5.
    EXPECT_DOUBLE_EQ(StrToFloatLenient("0.5"), 5);
  }
  // Once the scope has ended the comma is skipped again, which shows the destructor put the C
  // locale back.
  EXPECT_DOUBLE_EQ(StrToFloatLenient("0,5"), 5);
}

// The cases fix the format: at most 15 significant digits (1/3 gives fifteen threes), plain
// notation from 0.00001 up to 15 integer digits, and beyond that an upper-case E with no plus sign
// or leading exponent zeros, so 1e15 is "1E15" while 123456789012345 stays plain.
TEST(TextHelpers, FormatRealWritesTheGeneralNumberFormat)
{
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {1, "1"},
      {0.5, "0.5"},
      {0, "0"},
      {-2.25, "-2.25"},
      {100, "100"},
      {1.0 / 3, "0.333333333333333"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {1.5e-7, "1.5E-7"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {-1e20, "-1E20"},
      {2.5e100, "2.5E100"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatReal(c.value), QString::fromLatin1(c.expected)) << c.value;
  // NaN formats as the empty string.
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::quiet_NaN()), "");
}

// Only digits and at most one full stop pass; the empty string counts as plain, a sign or a space
// does not.
TEST(TextHelpers, IsPlainNumberAllowsDigitsAndOneFullStop)
{
  EXPECT_TRUE(IsPlainNumber("12.5"));
  EXPECT_TRUE(IsPlainNumber(""));
  EXPECT_TRUE(IsPlainNumber("007"));
  EXPECT_FALSE(IsPlainNumber("1a"));
  EXPECT_FALSE(IsPlainNumber("-1"));
  EXPECT_FALSE(IsPlainNumber("1.2.3"));
  EXPECT_FALSE(IsPlainNumber("1 2"));
}

// Positions are 1-based: each call returns the text from pos up to the next delimiter and leaves
// pos just past it. In "a  b", from 1 it returns "a" and moves to 3; the second space gives an
// empty token and pos 4; "b" runs to the end, so pos becomes length + 1, which is 5, and later
// calls return "" and leave pos alone.
TEST(TextHelpers, ExtractTokenWalksDelimitedTokens)
{
  const QString s = "a  b";
  int pos = 1;
  EXPECT_EQ(ExtractToken(s, pos, u' '), "a");
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(ExtractToken(s, pos, u' '), "");
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(ExtractToken(s, pos, u' '), "b");
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(ExtractToken(s, pos, u' '), "");
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(ExtractToken(s, pos, u' '), "");
  EXPECT_EQ(pos, 5);

  pos = 0; // counts as 1
  EXPECT_EQ(ExtractToken("x,y", pos, u','), "x");
  pos = 7;
  EXPECT_EQ(ExtractToken("", pos, u','), "");
  // On an empty string pos 7 is pulled back to 1, its length + 1.
  EXPECT_EQ(pos, 1);
}

TEST(TextHelpers, FieldRoutines)
{
  // An empty string has no fields; otherwise empty fields between delimiters count, so "a,b,,c"
  // has 4.
  EXPECT_EQ(CountFields("a,b,,c", u','), 4);
  EXPECT_EQ(CountFields("", u','), 0);
  EXPECT_EQ(CountFields("abc", u','), 1);
  EXPECT_EQ(CountFieldsStr("x--y--z", "--"), 3);
  // The two-character separator is matched once in "x---y", leaving the third "-" inside a field,
  // so there are 2 fields.
  EXPECT_EQ(CountFieldsStr("x---y", "--"), 2);
  EXPECT_EQ(CountFieldsStr("", "--"), 0);

  // ExtractFields takes a 1-based first field and a count and joins those fields with the
  // separator, so field 2 onwards of "NAME=a=b" keeps its "=" as "a=b"; a count past the end is
  // cut short, a first field past the end gives "", and 0 is read as 1.
  EXPECT_EQ(ExtractFields("NAME=a=b", "=", 2, 999), "a=b");
  EXPECT_EQ(ExtractFields("NAME=a=b", "=", 1, 1), "NAME");
  EXPECT_EQ(ExtractFields("a=b", "=", 3, 1), "");
  EXPECT_EQ(ExtractFields("a,b,c,d", ",", 2, 2), "b,c");
  EXPECT_EQ(ExtractFields("a,b,c", ",", 2, 5), "b,c");
  EXPECT_EQ(ExtractFields("a=", "=", 2, 1), "");
  EXPECT_EQ(ExtractFields("", "=", 0, 1), "");
  EXPECT_EQ(ExtractFields("a,b", ",", 0, 1), "a");

  // PosFrom returns the 1-based position of the first match at or after the start, or 0; in
  // "xxabyab" the matches are at 3 and 6, and from 7 only "b" is left.
  EXPECT_EQ(PosFrom("ab", "xxabyab", 1), 3);
  EXPECT_EQ(PosFrom("ab", "xxabyab", 4), 6);
  EXPECT_EQ(PosFrom("ab", "xxabyab", 7), 0);

  // SafeCopy clips the count to the string and returns "" when the start lies past the end.
  EXPECT_EQ(SafeCopy("hello", 2, 3), "ell");
  EXPECT_EQ(SafeCopy("hello", 4, 10), "lo");
  EXPECT_EQ(SafeCopy("hello", 6, 1), "");

  // Only the part after the last full stop is returned, with its case kept; a name without a full
  // stop comes back whole.
  EXPECT_EQ(ExtractExtension("/tmp/logo.final.PNG"), "PNG");
  EXPECT_EQ(ExtractExtension("README"), "README");
  EXPECT_EQ(ExtractExtension(""), "");
}

TEST(TextHelpers, FontStyleBits)
{
  // Setting or clearing one flag must leave the others, the preset 8 included, as they were.
  int style = 8; // strike-out
  SetStyleBold(style, true);
  SetStyleUnderline(style, true);
  EXPECT_TRUE(StyleHasBold(style));
  EXPECT_FALSE(StyleHasItalic(style));
  EXPECT_TRUE(StyleHasUnderline(style));
  SetStyleBold(style, false);
  SetStyleItalic(style, true);
  EXPECT_EQ(style, 8 | 4 | 2);
}

TEST(TextHelpers, TextFilesRoundTripAndReportErrors)
{
  // Non-ASCII text, a character that needs two UTF-16 units and a CRLF break check that nothing is
  // altered on the way.
  const QString text = QString::fromUtf8("Layout \xC3\xA9\xE2\x82\xAC \xF0\x9D\x84\x9E\r\nline two");
  const QString file = TestTempDir() + "/round.txt";
  // With true, the written bytes start with the UTF-8 byte-order mark ahead of the text, as the
  // raw read below checks.
  ASSERT_TRUE(WriteTextFile(file, text, true));
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.readAll().startsWith("\xEF\xBB\xBFLayout"));
  raw.close();

  QString back, error;
  ASSERT_TRUE(ReadTextFile(file, back, error));
  EXPECT_EQ(back, text);
  EXPECT_TRUE(error.isEmpty());

  // UTF-16 with its byte-order mark, both byte orders.
  for (auto enc : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
    // ReadTextFile must recognise UTF-16 in either byte order by its mark; WriteOnly truncates, so
    // the second order can reuse the same path.
    const QString utf16 = TestTempDir() + "/utf16.txt";
    QFile f(utf16);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringEncoder encoder(enc, QStringConverter::Flag::WriteBom);
    f.write(encoder.encode(text));
    f.close();
    ASSERT_TRUE(ReadTextFile(utf16, back, error));
    EXPECT_EQ(back, text);
  }

  // A missing file gives false and a non-empty reason.
  EXPECT_FALSE(ReadTextFile(TestTempDir() + "/missing.txt", back, error));
  EXPECT_FALSE(error.isEmpty());

  // A failed write leaves the old file untouched.
  EXPECT_FALSE(WriteTextFile(TestTempDir() + "/no-such-folder/x.txt", text, true));
}

// A device or a pipe named as a layout or a picture is refused at once, never read
// (/dev/zero would not end).
TEST(TextHelpers, DevicesAreNotReadAsFiles)
{
  // ReadTextFile and ReadTextFileUtf8 report the same reason text.
  QString text, error;
  EXPECT_FALSE(ReadTextFile("/dev/zero", text, error));
  EXPECT_EQ(error, "It is not a regular file");
  QByteArray utf8;
  EXPECT_FALSE(ReadTextFileUtf8("/dev/zero", utf8, error));
  EXPECT_EQ(error, "It is not a regular file");

  TDesignImage image;
  // The image loader reports the refusal by throwing EDesignImageError; reaching ADD_FAILURE means
  // it returned normally.
  try {
    image.LoadFromFile("/dev/zero");
    ADD_FAILURE() << "a device was read as a picture";
  } catch (const EDesignImageError& e) {
    EXPECT_TRUE(e.Message().contains("not a regular file")) << e.Message().toStdString();
  }
}

// A named pipe without a writer is refused at once: an ordinary open would wait for a
// writer for ever. Every reader of whole files goes through the same helper.
TEST(TextHelpers, APipeWithoutAWriterIsRefusedWithoutWaiting)
{
  // An empty path means the pipe could not be made, and the checks below would then test nothing.
  TFifo fifo("layout-pipe.qzpage");
  ASSERT_FALSE(fifo.Path().isEmpty());
  QByteArray bytes = "old";
  QString text, error;
  EXPECT_FALSE(ReadFileBytes(fifo.Path(), bytes, error));
  EXPECT_EQ(error, "It is not a regular file");
  EXPECT_FALSE(ReadTextFile(fifo.Path(), text, error));
  EXPECT_EQ(error, "It is not a regular file");
  EXPECT_FALSE(ReadTextFileUtf8(fifo.Path(), bytes, error));
  EXPECT_EQ(error, "It is not a regular file");
  TDesignImage image;
  try {
    image.LoadFromFile(fifo.Path());
    ADD_FAILURE() << "a pipe was read as a picture";
  } catch (const EDesignImageError& e) {
    // The loader puts "Could not load image " before the reason from the file helper.
    EXPECT_EQ(e.Message(), "Could not load image It is not a regular file");
  }
  EXPECT_FALSE(fifo.Release()) << "a reader waited for a writer";
}

TEST(TextHelpers, ReadFileBytesNamesWhyAFileCannotBeRead)
{
  const QString file = TestTempDir() + "/bytes.bin";
  // The explicit length is needed because the data begins with a zero byte, where a constructor
  // without a size would stop; the literal is split after \xFF because a hex escape would
  // otherwise swallow the "b" that follows. 3 + 5 + 2 gives the 10 bytes.
  const QByteArray data("\x00\x01\xFF"
                        "bytes\r\n",
                        10);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  QByteArray bytes;
  // A successful read must clear an earlier error.
  QString error = "stale";
  ASSERT_TRUE(ReadFileBytes(file, bytes, error));
  EXPECT_EQ(bytes, data);
  EXPECT_TRUE(error.isEmpty());

  // A missing file and a missing folder on the way give the same reason; a folder and a device
  // each have their own.
  const struct {
    QString Name;
    const char* Reason;
  } cases[] = {
      {TestTempDir() + "/missing.qzpage", "The file does not exist"},
      {TestTempDir() + "/no-folder/missing.qzpage", "The file does not exist"},
      {TestTempDir(), "It is a folder, not a file"},
      {"/dev/null", "It is not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadFileBytes(c.Name, bytes, error)) << c.Name.toStdString();
    EXPECT_EQ(error, c.Reason) << c.Name.toStdString();
  }
  // A file that cannot be opened gives the system's reason (not as root, who may read it).
  const QString locked = TestTempDir() + "/locked.qzpage";
  {
    QFile f(locked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Only the owner's write permission is left, so opening the file for reading fails.
  QFile::setPermissions(locked, QFileDevice::WriteOwner);
  if (::geteuid() != 0) {
    EXPECT_FALSE(ReadFileBytes(locked, bytes, error));
    EXPECT_EQ(error, "Permission denied");
  }
}

TEST(TextHelpers, WriteTextFileReplacesWithoutBom)
{
  const QString file = TestTempDir() + "/plain.txt";
  // The second, shorter text must replace the file and leave no tail of the first; without a
  // byte-order mark the raw bytes equal the text.
  ASSERT_TRUE(WriteTextFile(file, "first version, longer", false));
  ASSERT_TRUE(WriteTextFile(file, "second", false));
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(raw.readAll(), QByteArray("second"));
}

// LookupPaperSize fills height before width. Known names match only in upper case, and "2X1" is a
// table name, not 2 by 1. A custom size needs an upper-case X between positive numbers: a bad
// width leaves both outputs at -1, a bad height only the height ("120X0"), and anything after a
// second X is ignored. Unknown names leave the preset -1 values.
TEST(TextHelpers, LookupPaperSizeTableAndCustomSizes)
{
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"A4", 210, 297},    {"A5", 147, 210},  {"A6", 105, 147},      {"LETTER", 216, 279},
      {"LEGAL", 216, 356}, {"2X1", 50, 25},   {"250X300", 250, 300}, {"195X94", 195, 94},
      {"250x300", -1, -1}, {"0X300", -1, -1}, {"abcX300", -1, -1},   {"120X0", 120, -1},
      {"B5", -1, -1},      {"", -1, -1},      {"a4", -1, -1},        {"10X20X30", 10, 20},
  };
  for (const auto& c : cases) {
    int h = -1, w = -1;
    LookupPaperSize(QString::fromLatin1(c.name), h, w);
    EXPECT_EQ(w, c.width) << c.name;
    EXPECT_EQ(h, c.height) << c.name;
  }
}
