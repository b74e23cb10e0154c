#pragma once
// TDesignRecovery keeps a copy of a design that has unsaved changes in the user's data
// folder, so that the next start can offer it back after a crash or a kill.
//
// Every window owns one slot in the recovery folder: the document ("<id>.qzpage"), a
// small JSON note beside it with the design's own file name and the time of the copy
// ("<id>.json"), and a lock file ("<id>.lock") held for as long as the window lives.
// A designer offers only slots whose lock it can take, so it never offers or removes the
// copy of another designer that still runs. The document text is taken on the interface
// thread; the files are written by a thread of their own.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QLockFile;

class TDesignRecovery : public QObject {
  Q_OBJECT
public:
  // What a copy holds: the document text (UTF-8) and the design's own file name (empty
  // for a design that has none).
  struct TSnapshot {
    QByteArray Text;
    QString FileName;
  };
  // Fills the snapshot; false when the design has nothing unsaved to keep.
  using TSnapshotEvent = std::function<bool(TSnapshot& Snapshot)>;

  // A copy left behind by a designer that no longer runs. Holding it holds its lock, so
  // no other designer offers it meanwhile.
  struct TOrphan {
    QString Id;
    QString DocumentPath;
    QString OriginalFile;
    QDateTime SavedAt;
    std::shared_ptr<QLockFile> Lock;
  };

  explicit TDesignRecovery(TSnapshotEvent Snapshot, QObject* Parent = nullptr);
  // Waits for a write in progress, then removes this window's copy unless it was
  // abandoned.
  ~TDesignRecovery() override;

  // The folder of the copies, in the application's local data location (empty when
  // the system has none).
  static QString Folder();
  // Seconds between two copies: the setting "recovery/intervalSeconds", 60 by default.
  static int IntervalSeconds();

  // Starts copying the design at every interval.
  void Start();
  // Takes a snapshot now and queues its writing. When the design has nothing unsaved,
  // removes the copy instead. False when no copy is kept.
  bool SaveNow();
  // Removes this window's copy (after Save, New, Open, a clean exit).
  void Remove();
  // Returns once every queued write is on disk.
  void Flush();
  // Leaves the copy on disk and lets go of its lock, as a crash would; nothing is
  // written or removed afterwards.
  void Abandon();
  // True when this window has a copy on disk (or one is being written).
  bool HasCopy() const { return FHasCopy; }
  // Where this window's copy is (empty until the first one).
  QString DocumentPath() const;
  // The number of copies written so far (for tests and the benchmark).
  int WriteCount() const;

  // Copies left behind by designers that no longer run, the newest first. Each one is
  // locked for this process while it is held. Copies that cannot be offered (no
  // document) are removed.
  static std::vector<TOrphan> FindOrphans();
  // Removes an orphan's files.
  static void Discard(TOrphan& Orphan);
  // Makes an orphan this window's own copy: the one it updates and removes from now on.
  void Adopt(TOrphan&& Orphan);

Q_SIGNALS:
  // A copy could not be written (the folder cannot be made, the lock not taken or the
  // file not written); the next interval tries again. Reason says why.
  void CopyFailed(const QString& Reason);
  // A copy reached the disk.
  void CopyWritten();

private:
  bool EnsureSlot();
  void RemoveFiles();

  TSnapshotEvent FSnapshot;
  QTimer FTimer;
  QThreadPool FWriter;
  QString FId;
  std::shared_ptr<QLockFile> FLock;
  bool FHasCopy = false;
  bool FAbandoned = false;
  // Shared with the writing thread.
  struct TShared {
    std::mutex Mutex;
    QByteArray LastText;
    QString LastFileName;
    int Writes = 0;
  };
  std::shared_ptr<TShared> FShared;
};
