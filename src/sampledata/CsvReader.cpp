/*
 * Decodes a CSV file's bytes as UTF-8, picks its delimiter from the first line, then unescapes
 * every value in place into one buffer while recording where each value ends. The first non-empty
 * line becomes the header, and each later line is padded with empty values up to the header's
 * width. Value slices that buffer by row and column. Once all rows are read, each column is
 * checked with IsDecimalCommaNumber to decide whether its numbers use a decimal comma.
 */
#include "sampledata/CsvReader.h"

#include <QStringDecoder>

namespace {

// The line (from 1) of the first byte that does not start a valid UTF-8 sequence
// (overlong forms, surrogates and code points above U+10FFFF are invalid too).
int LineOfBadUtf8(QByteArrayView Data)
{
  int line = 1;
  const auto* p = reinterpret_cast<const unsigned char*>(Data.data());
  const qsizetype n = Data.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned c = p[i];
    if (c < 0x80) {
      if (c == '\n')
        ++line;
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF)
      extra = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      extra = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      extra = 3, cp = c & 0x07;
    else
      return line;
    // Each continuation byte must have the form 10xxxxxx and must lie before the end of the data;
    // six of its bits are appended to the code point.
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
        return line;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Lead bytes C2..DF already rule out overlong two-byte forms, so only three- and four-byte
    // code points need the range check here.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return line;
    i += extra + 1;
  }
  return line;
}

// The delimiter of a file: the most frequent of comma, semicolon and tab outside quotes in
// its first line; comma when there is none (one column) or on a tie, then semicolon.
char16_t DetectDelimiter(const char16_t* p, qsizetype n)
{
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c == u'"')
      quoted = !quoted;
    else if (quoted)
      continue;
    else if (c == u'\n' || c == u'\r')
      break;
    else if (c == u',')
      ++comma;
    else if (c == u';')
      ++semicolon;
    else if (c == u'\t')
      ++tab;
  }
  // Ties go to comma first, then to semicolon: "a;b\tc" counts 0, 1, 1 and gives ';', while
  // "a,b;c" counts 1, 1, 0 and gives ','.
  if (semicolon > comma && semicolon >= tab)
    return u';';
  if (tab > comma && tab > semicolon)
    return u'\t';
  return u',';
}

} // namespace

QStringView TCsvTable::Value(int Row, int Column) const
{
  const qsizetype cols = Header.size();
  if (Row < 0 || Row >= Rows || Column < 0 || Column >= cols)
    return {};
  // Values are stored row after row, so Row 2, Column 1 with 3 columns gives index 7, and the
  // value runs from Ends[6] to Ends[7].
  const size_t index = size_t(Row) * size_t(cols) + size_t(Column);
  const uint32_t start = index == 0 ? 0 : Ends[index - 1];
  return QStringView(Values).mid(start, Ends[index] - start);
}

// At most one comma is accepted, so "-1,5" and "42" pass while "1,2,3", "1.5", "," and "+" fail.
// HasComma is written only when the whole text was scanned.
bool IsDecimalCommaNumber(QStringView Text, bool* HasComma)
{
  qsizetype i = 0;
  const qsizetype n = Text.size();
  if (i < n && (Text[i] == u'-' || Text[i] == u'+'))
    ++i;
  int digits = 0, commas = 0;
  for (; i < n; ++i) {
    const char16_t c = Text[i].unicode();
    if (c >= u'0' && c <= u'9')
      ++digits;
    else if (c == u',' && commas == 0)
      ++commas;
    else
      return false;
  }
  if (HasComma)
    *HasComma = commas > 0;
  return digits > 0;
}

bool ReadCsv(QByteArrayView Data, TCsvTable& Out, TCsvError& Error)
{
  Out = TCsvTable();
  // The byte-order mark is dropped before decoding so it can't become part of the first header
  // name.
  if (Data.startsWith("\xEF\xBB\xBF"))
    Data = Data.sliced(3);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(Data);
  if (decoder.hasError()) {
    Error = {LineOfBadUtf8(Data), QStringLiteral("the text is not valid UTF-8")};
    return false;
  }
  // The values are unescaped in place: what is written never overtakes what is read.
  char16_t* buf = reinterpret_cast<char16_t*>(text.data());
  const qsizetype n = text.size();
  const char16_t delim = DetectDelimiter(buf, n);
  Out.Delimiter = delim;
  std::vector<uint32_t> ends;
  qsizetype r = 0, w = 0;
  int line = 1;
  qsizetype headerCols = -1;
  int rows = 0;
  // Any failure resets Out, so no partly read table is left behind.
  const auto fail = [&](int Line, QString Reason) {
    Error = {Line, std::move(Reason)};
    Out = TCsvTable();
    return false;
  };
  while (r < n) {
    // An empty line is skipped.
    if (buf[r] == u'\n') {
      ++line, ++r;
      continue;
    }
    if (buf[r] == u'\r') {
      ++line, r += (r + 1 < n && buf[r + 1] == u'\n') ? 2 : 1;
      continue;
    }
    qsizetype col = 0;
    for (;;) {
      if (r < n && buf[r] == u'"') {
        // The line where the quote opened is kept, so an unclosed quote is reported there and not
        // at the end of the file.
        const int quoteLine = line;
        ++r;
        for (;;) {
          if (r >= n)
            return fail(quoteLine, QStringLiteral("a quoted value is not closed"));
          const char16_t c = buf[r];
          if (c == u'"') {
            if (r + 1 < n && buf[r + 1] == u'"') {
              buf[w++] = u'"';
              r += 2;
              continue;
            }
            ++r;
            break;
          }
          // A CR directly followed by LF is counted only once, at the LF.
          if (c == u'\n' || (c == u'\r' && !(r + 1 < n && buf[r + 1] == u'\n')))
            ++line;
          buf[w++] = c;
          ++r;
        }
        if (r < n && buf[r] != delim && buf[r] != u'\n' && buf[r] != u'\r')
          return fail(line, QStringLiteral("text follows the closing quote of a value"));
      } else {
        while (r < n) {
          const char16_t c = buf[r];
          if (c == delim || c == u'\n' || c == u'\r')
            break;
          buf[w++] = c;
          ++r;
        }
      }
      // The check runs before the value is stored, so the first value past the header's count is
      // the one that fails.
      if (headerCols >= 0 && col >= headerCols)
        return fail(line, QStringLiteral("the row has more values than the header's %1").arg(headerCols));
      ends.push_back(uint32_t(w));
      ++col;
      if (r < n && buf[r] == delim) {
        ++r;
        continue;
      }
      if (r < n) {
        r += (buf[r] == u'\r' && r + 1 < n && buf[r + 1] == u'\n') ? 2 : 1;
        ++line;
      }
      break;
    }
    // The header's values still sit at the start of the buffer. They are copied out as names
    // before w goes back to 0, so that the records can overwrite that space.
    if (headerCols < 0) {
      headerCols = col;
      uint32_t start = 0;
      for (qsizetype i = 0; i < col; ++i) {
        QString name = QStringView(text).mid(start, ends[size_t(i)] - start).trimmed().toString();
        if (name.isEmpty())
          name = QStringLiteral("Column%1").arg(i + 1);
        Out.Header.append(name);
        start = ends[size_t(i)];
      }
      ends.clear();
      w = 0;
    } else {
      // For a row "a" under a 3-column header, two more ends equal to w are added, which makes
      // columns 1 and 2 empty.
      for (; col < headerCols; ++col)
        ends.push_back(uint32_t(w));
      ++rows;
    }
  }
  if (headerCols < 0)
    return fail(1, QStringLiteral("the file has no header row"));
  // Only the first w characters hold unescaped values; the rest of the buffer is leftover input.
  text.resize(w);
  text.squeeze();
  ends.shrink_to_fit();
  Out.Values = std::move(text);
  Out.Ends = std::move(ends);
  Out.Rows = rows;
  // A column whose every non-empty value is a number written with a decimal comma (or
  // digits only), one at least with the comma, reads as numbers.
  Out.DecimalComma.assign(size_t(headerCols), false);
  for (qsizetype c = 0; c < headerCols; ++c) {
    bool all = true, anyComma = false;
    // For the values "1,5", empty and "2", the column counts as decimal-comma, since every
    // non-empty value passes and one has a comma. A single "1.5" stops the scan and makes the
    // column false.
    for (int row = 0; row < rows && all; ++row) {
      const QStringView v = Out.Value(row, int(c));
      bool comma = false;
      if (v.isEmpty())
        continue;
      all = IsDecimalCommaNumber(v, &comma);
      anyComma = anyComma || comma;
    }
    Out.DecimalComma[size_t(c)] = all && anyComma;
  }
  return true;
}
