#include "platform/TextHelpers.h"

#include "platform/Rounding.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QChar LocaleDecimalSeparator()
{
  const QString d = QLocale().decimalPoint();
  return d.isEmpty() ? QChar(u'.') : d.at(0);
}

// A whole decimal number with an optional sign; Value receives it (saturated).
bool ParseWholeNumber(const QString& S, long long& Value)
{
  qsizetype i = 0;
  bool negative = false;
  if (i < S.size() && (S.at(i) == u'+' || S.at(i) == u'-')) {
    negative = S.at(i) == u'-';
    ++i;
  }
  if (i >= S.size())
    return false;
  long long v = 0;
  for (; i < S.size(); ++i) {
    const QChar c = S.at(i);
    if (c < u'0' || c > u'9')
      return false;
    if (v < (1LL << 40))
      v = v * 10 + (c.unicode() - u'0');
  }
  Value = negative ? -v : v;
  return true;
}

int Saturate(long long v)
{
  if (v > 2147483647LL)
    return 2147483647;
  if (v < -2147483648LL)
    return int(-2147483647 - 1);
  return int(v);
}

} // namespace

bool StrToBoolean(const QString& S)
{
  if (S.isEmpty())
    return false;
  const QString u = S.toUpper();
  if (u == u"YES" || u == u"TRUE" || u == u"ON")
    return true;
  if (S.at(0) == u'Y' || S.at(0) == u'T')
    return true;
  long long v = 0;
  return ParseWholeNumber(S, v) && v != 0;
}

QString BoolToDigit(bool B) { return B ? QStringLiteral("1") : QStringLiteral("0"); }

QString FormatRealWith(double V, QChar Separator)
{
  if (!std::isfinite(V))
    return QString();
  if (V == 0)
    return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", V);
  // buf: [-]d.dddddddddddddde[+-]XX
  QString text = QString::fromLatin1(buf);
  const bool negative = text.startsWith(u'-');
  if (negative)
    text.remove(0, 1);
  const qsizetype e = text.indexOf(u'e');
  QString digits = text.left(1) + text.mid(2, e - 2);
  const int exponent = text.mid(e + 1).toInt();
  while (digits.size() > 1 && digits.endsWith(u'0'))
    digits.chop(1);
  QString out;
  if (exponent >= 15 || exponent < -5) {
    out = digits.left(1);
    if (digits.size() > 1)
      out += Separator + digits.mid(1);
    out += u'E';
    if (exponent < 0)
      out += u'-';
    out += QString::number(std::abs(exponent));
  } else if (exponent >= 0) {
    const qsizetype intDigits = exponent + 1;
    if (digits.size() <= intDigits) {
      out = digits + QString(intDigits - digits.size(), u'0');
    } else {
      out = digits.left(intDigits) + Separator + digits.mid(intDigits);
    }
  } else {
    out = QStringLiteral("0") + Separator + QString(-exponent - 1, u'0') + digits;
  }
  return negative ? u'-' + out : out;
}

QString FormatReal(double V) { return FormatRealWith(V, LocaleDecimalSeparator()); }

double StrToFloatLenientWith(const QString& S, QChar Separator)
{
  if (S.isEmpty())
    return 0;
  QString number;
  bool negative = false;
  const qsizetype n = S.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = S.at(i);
    if (c == Separator || (c >= u'0' && c <= u'9'))
      number += c;
    else if (c == u'(' || c == u'-' || c == u'<')
      negative = true;
    else if ((c == u'D' && i + 1 < n && S.at(i + 1) == u'B') || (c == u'd' && i + 1 < n && S.at(i + 1) == u'b'))
      negative = true;
  }
  // Digits, one separator and more digits (a second separator ends the number), read as
  // one decimal number so that 0.3 is the double nearest to 0.3 and halves stay halves.
  std::string digits;
  digits.reserve(size_t(number.size()) + 1);
  bool seenSeparator = false;
  for (const QChar c : number) {
    if (c == Separator) {
      if (seenSeparator)
        break;
      seenSeparator = true;
      digits += '.';
      continue;
    }
    digits += char(c.unicode());
  }
  double value = 0;
  if (!digits.empty() && digits != ".") {
    if (digits.front() == '.')
      digits.insert(digits.begin(), '0');
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc())
      value = result.ec == std::errc::result_out_of_range ? 0 : value;
  }
  if (!std::isfinite(value))
    return 0;
  return negative ? -value : value;
}

double StrToFloatLenient(const QString& S) { return StrToFloatLenientWith(S, LocaleDecimalSeparator()); }

int StrToIntLenient(const QString& S)
{
  if (S.isEmpty())
    return 0;
  long long v = 0;
  if (ParseWholeNumber(S, v))
    return Saturate(v);
  return FloorToInt(StrToFloatLenient(S));
}

bool IsPlainNumber(const QString& S)
{
  int stops = 0;
  for (const QChar c : S) {
    if (c == u'.') {
      if (++stops > 1)
        return false;
    } else if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return true;
}

QString ExtractToken(const QString& S, int& Pos, QChar Delim)
{
  const int len = int(S.size());
  if (S.isEmpty() || Pos > len) {
    Pos = len + 1;
    return QString();
  }
  if (Pos < 1)
    Pos = 1;
  QString token;
  while (Pos <= len) {
    const QChar c = S.at(Pos - 1);
    ++Pos;
    if (c == Delim)
      break;
    token += c;
  }
  return token;
}

int PosFrom(const QString& SubStr, const QString& S, int Offset)
{
  if (SubStr.isEmpty())
    return 0;
  const qsizetype i = S.indexOf(SubStr, std::max(Offset, 1) - 1);
  return i < 0 ? 0 : int(i + 1);
}

int CountFields(const QString& S, QChar DelimChar) { return S.isEmpty() ? 0 : int(S.count(DelimChar)) + 1; }

int CountFieldsStr(const QString& S, const QString& Delim)
{
  if (S.isEmpty())
    return 0;
  if (Delim.isEmpty())
    return 1;
  int count = 1;
  qsizetype from = 0;
  while (true) {
    const qsizetype i = S.indexOf(Delim, from);
    if (i < 0)
      break;
    ++count;
    from = i + Delim.size();
  }
  return count;
}

QString ExtractFields(const QString& S, const QString& Delim, int Start, int Count)
{
  if (S.isEmpty() || Delim.isEmpty() || Count <= 0)
    return QString();
  if (Start < 1)
    Start = 1;
  const QChar d = Delim.at(0);
  qsizetype begin = 0;
  for (int field = 1; field < Start; ++field) {
    const qsizetype i = S.indexOf(d, begin);
    if (i < 0)
      return QString();
    begin = i + 1;
  }
  qsizetype end = begin;
  for (int field = 0; field < Count; ++field) {
    const qsizetype i = S.indexOf(d, end);
    if (i < 0)
      return S.mid(begin);
    if (field == Count - 1)
      return S.mid(begin, i - begin);
    end = i + 1;
  }
  return S.mid(begin);
}

QString SafeCopy(const QString& S, int Index, int Count)
{
  if (Index > S.size() || Count <= 0)
    return QString();
  if (Index < 1)
    Index = 1;
  return S.mid(Index - 1, Count);
}

QString ExtractExtension(const QString& FileName)
{
  const qsizetype i = FileName.lastIndexOf(u'.');
  return i < 0 ? FileName : FileName.mid(i + 1);
}

namespace {

const char* const NotText = "It is not UTF-8 or UTF-16 text";

// Why FileName could not be opened, read or written through File: plain words for the
// cases the system words obscurely ("file to open is a directory", "No such file or
// directory" for a folder that is missing), the system's own reason otherwise.
QString FileProblem(const QString& FileName, const QFileDevice& File, bool Writing)
{
  const QFileInfo info(FileName);
  if (info.isDir())
    return QStringLiteral("It is a folder, not a file");
  if (!Writing && !info.exists())
    return QStringLiteral("The file does not exist");
  if (Writing && !QFileInfo(info.absolutePath()).isDir())
    return QStringLiteral("The folder does not exist");
  const QString reason = File.errorString();
  return File.error() == QFileDevice::NoError || reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

void SetReason(QString* Reason, const QString& Text)
{
  if (Reason)
    *Reason = Text;
}

// The text of a file's bytes: UTF-8 or UTF-16 after a byte-order mark, the system's
// encoding without one.
bool DecodeTextFile(const QByteArray& bytes, QString& Text, QString& ErrorText)
{
  QStringConverter::Encoding encoding = QStringConverter::System;
  qsizetype skip = 0;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    encoding = QStringConverter::Utf8;
    skip = 3;
  } else if (bytes.startsWith("\xFF\xFE")) {
    encoding = QStringConverter::Utf16LE;
    skip = 2;
  } else if (bytes.startsWith("\xFE\xFF")) {
    encoding = QStringConverter::Utf16BE;
    skip = 2;
  }
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  QString decoded = decoder.decode(QByteArrayView(bytes).sliced(skip));
  if (decoder.hasError()) {
    ErrorText = QString::fromLatin1(NotText);
    return false;
  }
  Text = std::move(decoded);
  return true;
}

} // namespace

#ifdef Q_OS_UNIX
namespace {

// Why the system refused to open a file for reading, in the words FileProblem uses.
QString OpenProblem(int Error)
{
  switch (Error) {
  case ENOENT:
  case ENOTDIR: return QStringLiteral("The file does not exist");
  case EISDIR: return QStringLiteral("It is a folder, not a file");
  default: return QString::fromLocal8Bit(std::strerror(Error));
  }
}

} // namespace
#endif

bool ReadFileBytes(const QString& FileName, QByteArray& Bytes, QString& ErrorText)
{
  ErrorText.clear();
  QFile file;
#ifdef Q_OS_UNIX
  // Opened without waiting and checked on what was opened: an ordinary open of a FIFO
  // waits for a writer that may never come, and a check of the name before opening
  // could be answered by another file than the one then opened. The flag changes
  // nothing for the regular files that pass.
  if (!FileName.startsWith(u':')) {
    int fd = -1;
    do
      fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      ErrorText = OpenProblem(errno);
      return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      const bool folder = S_ISDIR(info.st_mode);
      ::close(fd);
      ErrorText = folder ? QStringLiteral("It is a folder, not a file") : QStringLiteral("It is not a regular file");
      return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      ErrorText = FileProblem(FileName, file, false);
      return false;
    }
  } else
#endif
  {
    // Resources, and systems without the call above: the name is checked first.
    file.setFileName(FileName);
    const QFileInfo info(FileName);
    if (info.exists() && !info.isFile() && !info.isDir()) {
      ErrorText = QStringLiteral("It is not a regular file");
      return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
      ErrorText = FileProblem(FileName, file, false);
      return false;
    }
  }
  if (file.isSequential()) {
    ErrorText = QStringLiteral("It is not a regular file");
    return false;
  }
  Bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    ErrorText = FileProblem(FileName, file, false);
    Bytes.clear();
    return false;
  }
  return true;
}

bool ReadTextFile(const QString& FileName, QString& Text, QString& ErrorText)
{
  QByteArray bytes;
  return ReadFileBytes(FileName, bytes, ErrorText) && DecodeTextFile(bytes, Text, ErrorText);
}

bool ReadTextFileUtf8(const QString& FileName, QByteArray& Utf8, QString& ErrorText)
{
  QByteArray bytes;
  if (!ReadFileBytes(FileName, bytes, ErrorText))
    return false;
  const bool systemIsUtf8 = QStringConverter::encodingForName(
                                QStringConverter::nameForEncoding(QStringConverter::System)) == QStringConverter::Utf8;
  if (bytes.startsWith("\xEF\xBB\xBF") ||
      (systemIsUtf8 && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
      bytes.remove(0, 3);
    if (!QByteArrayView(bytes).isValidUtf8()) {
      ErrorText = QString::fromLatin1(NotText);
      return false;
    }
    Utf8 = std::move(bytes);
    return true;
  }
  // Decoded from the bytes already read, not read a second time.
  QString text;
  if (!DecodeTextFile(bytes, text, ErrorText))
    return false;
  Utf8 = text.toUtf8();
  return true;
}

bool WriteFileReplacing(const QString& FileName, std::initializer_list<QByteArrayView> Parts, QString* Reason)
{
  SetReason(Reason, QString());
  const QFileInfo target(FileName);
  // A device or pipe of that name would be replaced by an ordinary file, not written to.
  if (target.exists() && !target.isFile() && !target.isDir()) {
    SetReason(Reason, QStringLiteral("It is not an ordinary file"));
    return false;
  }
  QSaveFile file(FileName);
  // Unbuffered, so that every write reaches the system at once and its failure is seen
  // here; a buffered write that fails only when the file is closed would go unnoticed
  // and the truncated file would still replace the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    SetReason(Reason, FileProblem(FileName, file, true));
    return false;
  }
  const auto fail = [&](const QString& Why) {
    file.cancelWriting();
    SetReason(Reason, Why);
    return false;
  };
  for (QByteArrayView part : Parts) {
    // The system may take part of a block; the rest is written again, and a write that
    // takes nothing gives the reason (a full disk first takes what still fits).
    while (!part.isEmpty()) {
      const qint64 written = file.write(part.data(), part.size());
      if (written <= 0)
        return fail(FileProblem(FileName, file, true));
      part = part.sliced(written);
    }
  }
  if (!file.flush())
    return fail(FileProblem(FileName, file, true));
#ifdef Q_OS_UNIX
  // Some file systems report a failed write only when the data goes to the disk.
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
  if (file.error() != QFileDevice::NoError)
    return fail(FileProblem(FileName, file, true));
  if (!file.commit()) {
    SetReason(Reason, FileProblem(FileName, file, true));
    return false;
  }
  return true;
}

bool WriteTextFile(const QString& FileName, const QString& Text, bool WithBOM, QString* Reason)
{
  return WriteUtf8File(FileName, Text.toUtf8(), WithBOM, Reason);
}

bool WriteUtf8File(const QString& FileName, const QByteArray& utf8, bool WithBOM, QString* Reason)
{
  return WriteFileReplacing(FileName, {WithBOM ? QByteArrayView("\xEF\xBB\xBF", 3) : QByteArrayView(), utf8}, Reason);
}

bool StyleHasBold(int Style) { return Style & 1; }
bool StyleHasItalic(int Style) { return Style & 2; }
bool StyleHasUnderline(int Style) { return Style & 4; }
void SetStyleBold(int& Style, bool On) { Style = On ? (Style | 1) : (Style & ~1); }
void SetStyleItalic(int& Style, bool On) { Style = On ? (Style | 2) : (Style & ~2); }
void SetStyleUnderline(int& Style, bool On) { Style = On ? (Style | 4) : (Style & ~4); }

void LookupPaperSize(const QString& Name, int& Height, int& Width)
{
  struct Entry {
    const char16_t* Name;
    int Width, Height;
  };
  static const Entry table[] = {
      {u"A4", 210, 297}, {u"A3", 297, 420},    {u"A5", 147, 210},     {u"A6", 105, 147},
      {u"C5", 176, 250}, {u"LEGAL", 216, 356}, {u"LETTER", 216, 279}, {u"4X4", 101, 101},
      {u"4X2", 101, 50}, {u"2X4", 50, 101},    {u"2X2", 50, 50},      {u"2X1", 50, 25},
  };
  for (const Entry& e : table) {
    if (Name == QStringView(e.Name)) {
      Width = e.Width;
      Height = e.Height;
      return;
    }
  }
  // Custom sizes: width "X" height, read leniently; a part of 0 or less is not used.
  const qsizetype x1 = Name.indexOf(u'X');
  if (x1 < 0)
    return;
  const int w = StrToIntLenient(Name.left(x1));
  if (w <= 0)
    return;
  Width = w;
  const qsizetype x2 = Name.indexOf(u'X', x1 + 1);
  const int h = StrToIntLenient(x2 < 0 ? Name.mid(x1 + 1) : Name.mid(x1 + 1, x2 - x1 - 1));
  if (h > 0)
    Height = h;
}
