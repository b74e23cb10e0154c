// Saving and exporting onto a disk that fails: the old file stays byte for byte, and the
// notices name the file and the reason.
#include "app/CommandLine.h"
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "printing/PageOutput.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// For the life of the object no file can grow beyond Limit bytes: a write past it fails
// with "File too large", as on a disk that is full after Limit bytes. The signal the
// system sends for such a write is ignored, so the write fails instead of the process.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t Limit)
  {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = FOld;
    limited.rlim_cur = FOld.rlim_max == RLIM_INFINITY ? Limit : std::min(Limit, FOld.rlim_max);
    FActive = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~TFileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  bool Active() const { return FActive; }

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
  bool FActive = false;
};

QString SystemText(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

QByteArray Bytes(const QString& File)
{
  QFile f(File);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct SaveFailures : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  std::unique_ptr<TfDesignPage> w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  QString dir = TestTempDir() + "/save-failures-" + QString::number(quintptr(this));

  SaveFailures() { QDir().mkpath(dir); }

  TDesignSurface* Surface() { return w->Designer()->Surface(); }
  void Edit(const QString& Text)
  {
    auto* o = new TDesignObject;
    o->SetText(Text);
    Surface()->AddControlAt(o, QRect(20, 20, 40, 20));
  }
  QString Path(const QString& Name) { return dir + "/" + Name; }
  // Saves the design under File as a user would the first time; the file's bytes.
  QByteArray SaveFirst(const QString& File)
  {
    prompts->SaveFiles.push_back(File);
    EXPECT_TRUE(w->DoSaveAs());
    EXPECT_EQ(prompts->Notices().last(), "Layout Saved");
    return Bytes(File);
  }
  // Ctrl+S pressed on the window.
  void PressCtrlS()
  {
    w->show();
    QApplication::setActiveWindow(w.get());
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
  }
  // After a failed save: the notice, and the design still changed under its name.
  void ExpectFailedSave(const QString& File, const QString& Reason)
  {
    EXPECT_EQ(prompts->Notices().last().toStdString(),
              ("Cannot save layout\n" + QDir::toNativeSeparators(File) + "\n" + Reason).toStdString());
    EXPECT_EQ(prompts->Notices().count("Layout Saved"), 1);
    EXPECT_EQ(w->FileName(), File);
    EXPECT_TRUE(w->Designer()->Changed());
  }
};

} // namespace

// A disk that fills up part-way through the save. A small layout fits in the write
// buffer, so its failure comes only when the buffer is flushed; a large one fails
// while it is written.
TEST_F(SaveFailures, ADiskThatFillsUpKeepsTheOldFileByteForByte)
{
  for (const int textLength : {10, 200000}) {
    SCOPED_TRACE(textLength);
    const QString file = Path(QStringLiteral("layout-%1.qzpage").arg(textLength));
    Edit("first");
    const QByteArray old = SaveFirst(file);
    ASSERT_GT(old.size(), 300);
    Edit(QString(textLength, u'x'));
    bool limited = false;
    {
      TFileSizeLimit limit(256);
      limited = limit.Active();
      PressCtrlS();
    }
    ASSERT_TRUE(limited);
    ExpectFailedSave(file, SystemText(EFBIG));
    EXPECT_EQ(Bytes(file), old);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()})
        << "no temporary file is left behind";

    // With room again the same Ctrl+S saves.
    PressCtrlS();
    EXPECT_EQ(prompts->Notices().last(), "Layout Saved");
    EXPECT_FALSE(w->Designer()->Changed());
    EXPECT_GT(Bytes(file).size(), old.size() + textLength);
    QFile::remove(file);
    prompts->Log.clear();
  }
}

// The real thing: a 64 KB tmpfs with no space left. Mounting needs the right to mount
// (root in a container that allows it); elsewhere the size limit above stands in.
TEST_F(SaveFailures, OnAFullTmpfsCtrlSSaysWhyAndKeepsTheOldFile)
{
  const QString mountPoint = Path("tmpfs");
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  if (::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  struct TUnmount {
    QByteArray Where;
    ~TUnmount() { ::umount2(Where.constData(), MNT_DETACH); }
  } unmount{mountPoint.toLocal8Bit()};

  const QString file = mountPoint + "/small.qzpage";
  Edit("before");
  const QByteArray old = SaveFirst(file);
  // Fill what is left.
  {
    QFile filler(mountPoint + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
  }
  Edit("after");
  PressCtrlS();
  ExpectFailedSave(file, SystemText(ENOSPC));
  EXPECT_EQ(Bytes(file), old);
  EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files), QStringList({"filler", "small.qzpage"}));
}

TEST_F(SaveFailures, NoticesNameTheFileAndTheReason)
{
  const QString folder = Path("a-folder");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString locked = Path("locked");
  ASSERT_TRUE(QDir().mkpath(locked));
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  const QString binary = Path("binary.qzpage");
  {
    QFile f(binary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("<PageDesign10>\xff\xfe\xfd</PageDesign10>"));
  }
  const QString unreadable = Path("unreadable.qzpage");
  {
    QFile f(unreadable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<PageDesign10/>");
  }
  QFile::setPermissions(unreadable, QFileDevice::Permissions());
  // Permissions do not hold for root.
  const bool root = ::geteuid() == 0;

  Edit("kept");
  const struct {
    bool save;
    QString file;
    QString reason;
    bool needsNonRoot;
  } cases[] = {
      {true, Path("no-such-folder/x.qzpage"), "The folder does not exist", false},
      {true, binary + "/x.qzpage", "The folder does not exist", false},
      {true, folder, "It is a folder, not a file", false},
      {true, locked + "/x.qzpage", SystemText(EACCES), true},
      {false, Path("missing.qzpage"), "The file does not exist", false},
      {false, folder, "It is a folder, not a file", false},
      {false, binary, "It is not UTF-8 or UTF-16 text", false},
      {false, unreadable, SystemText(EACCES), true},
  };
  for (const auto& c : cases) {
    if (c.needsNonRoot && root)
      continue;
    SCOPED_TRACE(c.file.toStdString());
    if (c.save) {
      prompts->SaveFiles.push_back(c.file);
      EXPECT_FALSE(w->DoSaveAs());
    } else {
      EXPECT_FALSE(w->DoLoadDesign(c.file));
    }
    const QString fixed = c.save ? "Cannot save layout" : "Cannot open file stream";
    EXPECT_EQ(prompts->Notices().last().toStdString(),
              (fixed + "\n" + QDir::toNativeSeparators(c.file) + "\n" + c.reason).toStdString());
    EXPECT_EQ(Surface()->ControlCount(), 1);
    EXPECT_TRUE(w->Designer()->Changed());
  }
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A named pipe, or a device, is not replaced by an ordinary file of the same name.
TEST_F(SaveFailures, APipeIsNotReplaced)
{
  const QString pipe = Path("pipe.qzpage");
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  Edit("kept");
  prompts->SaveFiles.push_back(pipe);
  EXPECT_FALSE(w->DoSaveAs());
  EXPECT_EQ(prompts->Notices().last().toStdString(),
            ("Cannot save layout\n" + QDir::toNativeSeparators(pipe) + "\nIt is not an ordinary file").toStdString());
  EXPECT_FALSE(QFileInfo(pipe).isFile());
  EXPECT_TRUE(QFileInfo(pipe).exists());
}

// Export PDF, Export Image and the command line write their files the same way.
TEST_F(SaveFailures, ExportsOntoAFullDiskKeepTheOldFile)
{
  Edit("exported");
  const QByteArray earlier("an earlier export, kept");
  const QString layout = Path("layout.qzpage");
  SaveFirst(layout);
  const struct {
    const char* name;
    std::function<bool(const QString&, QString*)> write;
  } cases[] = {
      {"out.pdf", [&](const QString& F, QString* E) { return ExportDesignPdf(*w->Designer(), F, E); }},
      {"out.png", [&](const QString& F, QString* E) { return ExportDesignPng(*w->Designer(), F, 50, E); }},
      {"cli.pdf",
       [&](const QString& F, QString* E) {
         QString out;
         QTextStream outStream(&out), errStream(E);
         return RunCommandLine({"--export-pdf", F, layout}, outStream, errStream) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Path(c.name);
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(earlier);
    }
    QString error;
    bool written = true, limited = false;
    {
      TFileSizeLimit limit(earlier.size() + 64);
      limited = limit.Active();
      written = c.write(file, &error);
    }
    ASSERT_TRUE(limited);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    EXPECT_TRUE(error.contains(SystemText(EFBIG))) << error.toStdString();
    EXPECT_EQ(Bytes(file), earlier);
    // With room, the same export writes the file.
    EXPECT_TRUE(c.write(file, &error)) << error.toStdString();
    EXPECT_GT(Bytes(file).size(), earlier.size() + 64);
  }
}
