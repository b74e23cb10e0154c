/*
 * Loads a sample from a JSON or CSV file into a TSample and serves its records on demand.
 * LoadSampleFile reads the file and picks a reader by extension or by sniffing the first bytes. It
 * then hands the bytes to LoadSampleJson or LoadSampleCsv, each of which clears Out first, so a
 * failed load leaves it empty. A JSON load validates the whole text once with QJsonDocument, then
 * scans it for the start and end offset of each record, and Record parses only that slice; a CSV
 * load keeps ReadCsv's table and builds each record from its row.
 */
#include "sampledata/Sample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>

namespace {

// Files above this size are refused rather than read into memory.
constexpr qint64 MaxSampleFileBytes = qint64(1) << 30;

TSampleLoadResult Failure(const QString& File, int Line, QString Reason)
{
  TSampleLoadResult r;
  r.Ok = false;
  r.File = File;
  r.Line = Line;
  r.Reason = std::move(Reason);
  return r;
}

} // namespace

QString TSampleLoadResult::Message() const
{
  if (Ok)
    return {};
  if (Line > 0)
    return QStringLiteral("%1, line %2: %3").arg(File).arg(Line).arg(Reason);
  return QStringLiteral("%1: %2").arg(File, Reason);
}

// JsonRecordAt holds two offsets per record, so a list of 3 records has 6 entries.
int TSample::Count() const { return FromCsv ? Csv.Rows : int(JsonRecordAt.size() / 2); }

QJsonObject TSample::Record(int Index) const
{
  if (Index < 0 || Index >= Count())
    return {};
  if (!FromCsv) {
    // The offsets are already relative to JsonText, BOM included, so the slice needs no rebasing;
    // fromRawData wraps it in place, which relies on JsonText outliving the parse.
    const qsizetype start = JsonRecordAt[size_t(Index) * 2], end = JsonRecordAt[size_t(Index) * 2 + 1];
    return QJsonDocument::fromJson(QByteArray::fromRawData(JsonText.constData() + start, end - start)).object();
  }
  QJsonObject record;
  for (int c = 0; c < Csv.Header.size(); ++c) {
    if (record.contains(Csv.Header[c]))
      continue; // of two columns with one name the first is the field
    const QStringView v = Csv.Value(Index, c);
    // Only decimal-comma columns become numbers ("12,5" is read as 12.5); an empty cell there
    // stays empty text rather than 0.
    if (Csv.DecimalComma[size_t(c)] && !v.isEmpty())
      record.insert(Csv.Header[c], v.toString().replace(u',', u'.').toDouble());
    else
      record.insert(Csv.Header[c], v.toString());
  }
  return record;
}

QStringList TSample::FieldNames() const
{
  if (FromCsv)
    return Csv.Header;
  QStringList names;
  QSet<QString> seen;
  // For JSON every record is parsed in turn, so this costs a full pass over the text.
  for (int i = 0; i < Count(); ++i) {
    const QJsonObject o = Record(i);
    for (auto it = o.begin(); it != o.end(); ++it)
      if (!seen.contains(it.key())) {
        seen.insert(it.key());
        names.append(it.key());
      }
  }
  return names;
}

qsizetype TSample::HeldBytes() const
{
  if (!FromCsv)
    return JsonText.capacity() + qsizetype(JsonRecordAt.capacity() * sizeof(qsizetype));
  qsizetype bytes = Csv.Values.capacity() * qsizetype(sizeof(char16_t)) +
                    qsizetype(Csv.Ends.capacity() * sizeof(uint32_t)) + qsizetype(Csv.DecimalComma.size() / 8);
  for (const QString& h : Csv.Header)
    bytes += h.capacity() * qsizetype(sizeof(char16_t));
  return bytes;
}

// Assigning a fresh sample releases the JSON text and the CSV buffers together and resets FromCsv.
void TSample::Clear() { *this = TSample(); }

TSampleLoadResult LoadSampleJson(const QByteArray& Data, const QString& FileName, TSample& Out)
{
  Out.Clear();
  QByteArrayView bytes(Data);
  // A UTF-8 byte order mark is skipped before parsing; base below turns offsets in bytes back into
  // offsets in Data.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes = bytes.sliced(3);
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &error);
  if (error.error != QJsonParseError::NoError) {
    const qsizetype offset = qBound(qsizetype(0), qsizetype(error.offset), bytes.size());
    const int line = int(bytes.first(offset).count('\n')) + 1;
    return Failure(FileName, line, error.errorString());
  }
  if (!doc.isObject() && !doc.isArray())
    return Failure(FileName, 1, QStringLiteral("the text is neither an object nor a list of objects"));
  // The text is valid JSON: find where each record (each element of the top-level list, or
  // the one object) starts and ends, skipping over strings.
  const qsizetype base = bytes.data() - Data.constData();
  const char* p = bytes.data();
  const qsizetype n = bytes.size();
  std::vector<qsizetype> at;
  qsizetype i = 0;
  const auto skipSpace = [&] {
    while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r'))
      ++i;
  };
  skipSpace();
  if (doc.isObject()) {
    // A single object is one record, running from its first to its last non-blank byte.
    qsizetype end = n;
    while (end > i && (p[end - 1] == ' ' || p[end - 1] == '\t' || p[end - 1] == '\n' || p[end - 1] == '\r'))
      --end;
    at = {base + i, base + end};
  } else {
    ++i; // "["
    int depth = 0;
    qsizetype start = -1;
    for (; i < n; ++i) {
      const char c = p[i];
      // At depth 0 outside a record, blanks, commas and the closing bracket are passed over; any
      // other byte starts the next element, which must be an object.
      if (depth == 0 && start < 0 && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',' && c != ']') {
        if (c != '{') {
          const int line = int(bytes.first(i).count('\n')) + 1;
          return Failure(FileName, line,
                         QStringLiteral("record %1 of the list is not an object").arg(qsizetype(at.size() / 2) + 1));
        }
        start = i;
      }
      // Inside a string a backslash skips the next byte, so an escaped quote does not end it, and
      // brackets in strings never change depth.
      if (c == '"') {
        for (++i; i < n && p[i] != '"'; ++i)
          if (p[i] == '\\')
            ++i;
        continue;
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0)
          break; // the end of the list
        // Only a return to depth 0 closes a record: in [{"a":[1]}] the inner brackets go to 2 and
        // back to 1, and the final } records start and one past itself.
        if (--depth == 0) {
          at.push_back(base + start);
          at.push_back(base + i + 1);
          start = -1;
        }
      }
    }
  }
  // Trimmed because HeldBytes counts the vector's capacity.
  at.shrink_to_fit();
  Out.JsonText = Data;
  Out.JsonRecordAt = std::move(at);
  return {};
}

TSampleLoadResult LoadSampleCsv(const QByteArray& Data, const QString& FileName, TSample& Out)
{
  Out.Clear();
  TCsvError error;
  if (!ReadCsv(Data, Out.Csv, error))
    return Failure(FileName, error.Line, error.Reason);
  Out.FromCsv = true;
  return {};
}

TSampleLoadResult LoadSampleFile(const QString& Path, TSample& Out)
{
  // Cleared up front so that every early return below leaves Out empty.
  Out.Clear();
  const QString name = QFileInfo(Path).fileName();
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly))
    return Failure(name, 0, file.errorString());
  // The size is checked before readAll, so an oversized file is never read; the limit prints as
  // 1024 MB.
  if (file.size() > MaxSampleFileBytes)
    return Failure(name, 0, QStringLiteral("the file is larger than %1 MB").arg(MaxSampleFileBytes >> 20));
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return Failure(name, 0, file.errorString());
  bool json = Path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
  if (!json && !Path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
    // After trimming, the first byte past an optional BOM decides: [ or { means JSON, anything
    // else CSV.
    const QByteArray head = data.left(64).trimmed();
    const qsizetype start = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    json = head.size() > start && (head[start] == '[' || head[start] == '{');
  }
  return json ? LoadSampleJson(data, name, Out) : LoadSampleCsv(data, name, Out);
}

QString SampleFileBeside(const QString& LayoutPath)
{
  const QFileInfo layout(LayoutPath);
  // completeBaseName drops only the last suffix, so "a.b.qzpage" looks for "a.b.json" and then
  // "a.b.csv".
  const QString stem = layout.dir().filePath(layout.completeBaseName());
  // JSON is tried first and wins when both files exist.
  for (const char* ext : {".json", ".csv"}) {
    const QString candidate = stem + QLatin1String(ext);
    if (QFileInfo(candidate).isFile())
      return candidate;
  }
  return {};
}
