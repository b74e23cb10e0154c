#include "sampledata/Sample.h"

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

int TSample::Count() const { return FromCsv ? Csv.Rows : int(JsonRecords.size()); }

QJsonObject TSample::Record(int Index) const
{
  if (Index < 0 || Index >= Count())
    return {};
  if (!FromCsv)
    return JsonRecords.at(Index).toObject();
  QJsonObject record;
  for (int c = 0; c < Csv.Header.size(); ++c) {
    if (record.contains(Csv.Header[c]))
      continue; // of two columns with one name the first is the field
    const QStringView v = Csv.Value(Index, c);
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
  for (const QJsonValue& v : JsonRecords) {
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
      if (!seen.contains(it.key())) {
        seen.insert(it.key());
        names.append(it.key());
      }
  }
  return names;
}

qsizetype TSample::CsvBytes() const
{
  if (!FromCsv)
    return 0;
  qsizetype bytes = Csv.Values.capacity() * qsizetype(sizeof(char16_t)) +
                    qsizetype(Csv.Ends.capacity() * sizeof(uint32_t)) + qsizetype(Csv.DecimalComma.size() / 8);
  for (const QString& h : Csv.Header)
    bytes += h.capacity() * qsizetype(sizeof(char16_t));
  return bytes;
}

void TSample::Clear() { *this = TSample(); }

TSampleLoadResult LoadSampleJson(const QByteArray& Data, const QString& FileName, TSample& Out)
{
  Out.Clear();
  QByteArrayView bytes(Data);
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes = bytes.sliced(3);
  QJsonParseError error;
  const QJsonDocument doc =
    QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &error);
  if (error.error != QJsonParseError::NoError) {
    const qsizetype offset = qBound(qsizetype(0), qsizetype(error.offset), bytes.size());
    const int line = int(bytes.first(offset).count('\n')) + 1;
    return Failure(FileName, line, error.errorString());
  }
  if (doc.isObject()) {
    Out.JsonRecords.append(doc.object());
    return {};
  }
  if (!doc.isArray())
    return Failure(FileName, 1, QStringLiteral("the text is neither an object nor a list of objects"));
  QJsonArray records = doc.array();
  for (qsizetype i = 0; i < records.size(); ++i)
    if (!records.at(i).isObject())
      return Failure(FileName, 0, QStringLiteral("record %1 of the list is not an object").arg(i + 1));
  Out.JsonRecords = std::move(records);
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
  Out.Clear();
  const QString name = QFileInfo(Path).fileName();
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly))
    return Failure(name, 0, file.errorString());
  if (file.size() > MaxSampleFileBytes)
    return Failure(name, 0, QStringLiteral("the file is larger than %1 MB").arg(MaxSampleFileBytes >> 20));
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return Failure(name, 0, file.errorString());
  bool json = Path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
  if (!json && !Path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
    const QByteArray head = data.left(64).trimmed();
    const qsizetype start = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    json = head.size() > start && (head[start] == '[' || head[start] == '{');
  }
  return json ? LoadSampleJson(data, name, Out) : LoadSampleCsv(data, name, Out);
}
