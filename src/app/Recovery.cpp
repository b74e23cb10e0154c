#include "app/Recovery.h"

#include "platform/TextHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <new>

namespace {

QString DocumentFile(const QString& Id) { return TDesignRecovery::Folder() + u'/' + Id + QStringLiteral(".qzpage"); }
QString NoteFile(const QString& Id) { return TDesignRecovery::Folder() + u'/' + Id + QStringLiteral(".json"); }
QString LockFile(const QString& Id) { return TDesignRecovery::Folder() + u'/' + Id + QStringLiteral(".lock"); }

std::shared_ptr<QLockFile> MakeLock(const QString& Id)
{
  auto lock = std::make_shared<QLockFile>(LockFile(Id));
  // Only a designer that no longer runs loses its lock; a long session keeps it.
  lock->setStaleLockTime(0);
  return lock;
}

} // namespace

TDesignRecovery::TDesignRecovery(TSnapshotEvent Snapshot, QObject* Parent)
  : QObject(Parent)
  , FSnapshot(std::move(Snapshot))
  , FShared(std::make_shared<TShared>())
{
  // One writing thread, so that copies reach the disk in the order they were taken.
  FWriter.setMaxThreadCount(1);
  connect(&FTimer, &QTimer::timeout, this, [this] { SaveNow(); });
}

TDesignRecovery::~TDesignRecovery()
{
  FTimer.stop();
  FWriter.waitForDone();
  if (!FAbandoned)
    RemoveFiles();
}

QString TDesignRecovery::Folder()
{
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // Without a data location there is no recovery folder (never one at the root).
  return data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
}

int TDesignRecovery::IntervalSeconds()
{
  bool ok = false;
  const int seconds = QSettings().value(QStringLiteral("recovery/intervalSeconds"), 60).toInt(&ok);
  return ok && seconds > 0 ? seconds : 60;
}

void TDesignRecovery::Start() { FTimer.start(IntervalSeconds() * 1000); }

QString TDesignRecovery::DocumentPath() const { return FId.isEmpty() ? QString() : DocumentFile(FId); }

int TDesignRecovery::WriteCount() const
{
  std::lock_guard<std::mutex> guard(FShared->Mutex);
  return FShared->Writes;
}

bool TDesignRecovery::EnsureSlot()
{
  if (FLock)
    return true;
  if (Folder().isEmpty()) {
    Q_EMIT CopyFailed(QStringLiteral("the system gives no folder for application data"));
    return false;
  }
  if (!QDir().mkpath(Folder())) {
    Q_EMIT CopyFailed(QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(Folder())));
    return false;
  }
  const QString id = QStringLiteral("%1-%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  std::shared_ptr<QLockFile> lock = MakeLock(id);
  if (!lock->tryLock(0)) {
    Q_EMIT CopyFailed(QStringLiteral("no file can be made in the folder %1").arg(QDir::toNativeSeparators(Folder())));
    return false;
  }
  FId = id;
  FLock = std::move(lock);
  return true;
}

bool TDesignRecovery::SaveNow()
{
  if (FAbandoned)
    return false;
  TSnapshot snapshot;
  bool keep = false;
  try {
    keep = FSnapshot && FSnapshot(snapshot);
  } catch (const std::bad_alloc&) {
    // No memory for a copy now: the previous one stays, the next interval tries again.
    return FHasCopy;
  }
  if (!keep) {
    if (FHasCopy)
      Remove();
    return false;
  }
  if (!EnsureSlot())
    return false;
  FHasCopy = true;
  const QString document = DocumentFile(FId), note = NoteFile(FId);
  const QDateTime savedAt = QDateTime::currentDateTimeUtc();
  // The thread tells the outcome by signals, which reach the window on its own thread
  // (this object outlives every task: its destructor waits for them).
  FWriter.start([self = this, shared = FShared, document, note, savedAt, snapshot = std::move(snapshot)] {
    std::lock_guard<std::mutex> guard(shared->Mutex);
    // Nothing changed since the last copy: the files on disk already hold it.
    if (snapshot.Text == shared->LastText && snapshot.FileName == shared->LastFileName)
      return;
    QJsonObject json;
    json.insert(QStringLiteral("file"), snapshot.FileName);
    json.insert(QStringLiteral("saved"), savedAt.toString(Qt::ISODateWithMs));
    // The document first: a note always describes a complete document.
    QString reason;
    if (!WriteUtf8File(document, snapshot.Text, true, &reason) ||
        !WriteFileReplacing(note, {QJsonDocument(json).toJson()}, &reason)) {
      Q_EMIT self->CopyFailed(reason);
      return;
    }
    shared->LastText = snapshot.Text;
    shared->LastFileName = snapshot.FileName;
    ++shared->Writes;
    Q_EMIT self->CopyWritten();
  });
  return true;
}

void TDesignRecovery::Flush() { FWriter.waitForDone(); }

void TDesignRecovery::RemoveFiles()
{
  if (FId.isEmpty())
    return;
  QFile::remove(NoteFile(FId));
  QFile::remove(DocumentFile(FId));
  std::lock_guard<std::mutex> guard(FShared->Mutex);
  FShared->LastText.clear();
  FShared->LastFileName.clear();
}

void TDesignRecovery::Remove()
{
  if (FAbandoned)
    return;
  // A write still queued would bring the files back after their removal.
  FWriter.waitForDone();
  RemoveFiles();
  FHasCopy = false;
}

void TDesignRecovery::Abandon()
{
  FTimer.stop();
  FWriter.waitForDone();
  FAbandoned = true;
  FLock.reset();
}

std::vector<TDesignRecovery::TOrphan> TDesignRecovery::FindOrphans()
{
  std::vector<TOrphan> found;
  const QDir dir(Folder());
  if (Folder().isEmpty() || !dir.exists())
    return found;
  const QStringList names = dir.entryList({QStringLiteral("*.qzpage"), QStringLiteral("*.json")}, QDir::Files);
  QStringList ids;
  for (const QString& name : names) {
    const QString id = QFileInfo(name).completeBaseName();
    if (!ids.contains(id))
      ids << id;
  }
  for (const QString& id : ids) {
    if (id.isEmpty())
      continue;
    std::shared_ptr<QLockFile> lock = MakeLock(id);
    // A designer that still runs holds its own copy.
    if (!lock->tryLock(0))
      continue;
    TOrphan orphan;
    orphan.Id = id;
    orphan.DocumentPath = DocumentFile(id);
    orphan.Lock = lock;
    const QFileInfo document(orphan.DocumentPath);
    if (!document.isFile()) {
      // A note without its document cannot be offered.
      Discard(orphan);
      continue;
    }
    QByteArray noteText;
    QString noteError;
    const QJsonObject note =
        ReadFileBytes(NoteFile(id), noteText, noteError) ? QJsonDocument::fromJson(noteText).object() : QJsonObject();
    orphan.OriginalFile = note.value(QStringLiteral("file")).toString();
    orphan.SavedAt = QDateTime::fromString(note.value(QStringLiteral("saved")).toString(), Qt::ISODateWithMs);
    // Killed between writing the document and its note: the document's own time.
    if (!orphan.SavedAt.isValid())
      orphan.SavedAt = document.lastModified();
    found.push_back(std::move(orphan));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const TOrphan& a, const TOrphan& b) { return a.SavedAt > b.SavedAt; });
  return found;
}

void TDesignRecovery::Discard(TOrphan& Orphan)
{
  QFile::remove(NoteFile(Orphan.Id));
  QFile::remove(DocumentFile(Orphan.Id));
  Orphan.Lock.reset();
}

void TDesignRecovery::Adopt(TOrphan&& Orphan)
{
  if (FAbandoned || !Orphan.Lock)
    return;
  Remove();
  FLock = std::move(Orphan.Lock);
  FId = Orphan.Id;
  FHasCopy = true;
}
