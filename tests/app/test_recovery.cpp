// Crash recovery: the copy of a design with unsaved changes, kept by a timer in the
// application's data folder, and offered back by the next designer that starts.
#include "app/DesignPage.h"
#include "app/RecentFiles.h"
#include "app/Recovery.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "XDisplay.h"
#include "support/Support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& File)
{
  QFile f(File);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files in the recovery folder, by name.
QStringList RecoveryFiles() { return QDir(TDesignRecovery::Folder()).entryList(QDir::Files, QDir::Name); }

QStringList RecoveryDocuments()
{
  return QDir(TDesignRecovery::Folder()).entryList({QStringLiteral("*.qzpage")}, QDir::Files, QDir::Name);
}

struct RecoveryFixture : ::testing::Test {
  QString dir = TestTempDir() + "/recovery-" + QString::number(quintptr(this));

  RecoveryFixture()
  {
    QDir().mkpath(dir);
    QDir(TDesignRecovery::Folder()).removeRecursively();
    QSettings().setValue("recovery/intervalSeconds", 1);
  }
  ~RecoveryFixture() override
  {
    QSettings().remove("recovery/intervalSeconds");
    QDir(TDesignRecovery::Folder()).removeRecursively();
  }

  struct Window {
    TScriptedPrompts* prompts = new TScriptedPrompts;
    std::unique_ptr<TfDesignPage> page = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
    TfDesignPage* operator->() const { return page.get(); }
  };

  static TDesignObject* Edit(TfDesignPage* W, const QString& Text)
  {
    auto* o = new TDesignObject;
    o->SetText(Text);
    W->Designer()->Surface()->AddControlAt(o, QRect(20, 20, 40, 20));
    return o;
  }
  // Waits (through the window's own timer) until its copy is on disk.
  static bool WaitForCopy(TfDesignPage* W, int Writes = 1)
  {
    const bool written = QTest::qWaitFor([&] { return W->Recovery()->WriteCount() >= Writes; }, 10000);
    W->Recovery()->Flush();
    return written;
  }
  // A designer that had unsaved changes to File (or to a new design) and was killed.
  void Crash(const QString& File, const QString& Text)
  {
    Window w;
    if (!File.isEmpty()) {
      w.prompts->SaveFiles.push_back(File);
      ASSERT_TRUE(w->DoSaveAs());
    }
    Edit(w.page.get(), Text);
    ASSERT_TRUE(w->Recovery()->SaveNow());
    w->Recovery()->Flush();
    w->Recovery()->Abandon();
  }
  QString Path(const QString& Name) const { return dir + "/" + Name; }
};

} // namespace

TEST_F(RecoveryFixture, ACopyIsKeptOnlyWhileTheDesignHasUnsavedChanges)
{
  Window w;
  const QString file = Path("mine.qzpage");
  w.prompts->SaveFiles.push_back(file);
  Edit(w.page.get(), "saved");
  ASSERT_TRUE(w->DoSaveAs());
  const QByteArray mine = Bytes(file);

  // Unchanged: the timer keeps nothing.
  QTest::qWait(1500);
  EXPECT_TRUE(RecoveryFiles().isEmpty()) << RecoveryFiles().join(' ').toStdString();
  EXPECT_FALSE(w->Recovery()->HasCopy());

  // A change: within an interval the copy holds it, beside a note naming the design's
  // file; the user's own file is untouched.
  Edit(w.page.get(), "unsaved work");
  ASSERT_TRUE(WaitForCopy(w.page.get()));
  const QString copy = w->Recovery()->DocumentPath();
  EXPECT_TRUE(copy.startsWith(TDesignRecovery::Folder() + "/"));
  EXPECT_NE(QFileInfo(copy).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
  const QByteArray kept = Bytes(copy);
  EXPECT_TRUE(kept.startsWith("\xEF\xBB\xBF<?xml"));
  EXPECT_TRUE(kept.contains("<TEXT>unsaved work</TEXT>"));
  EXPECT_EQ(kept.mid(3), w->Designer()->ToXMLBytes(w->DesignHeader()));
  const QJsonObject note = QJsonDocument::fromJson(Bytes(copy.chopped(7) + ".json")).object();
  EXPECT_EQ(note.value("file").toString(), QFileInfo(file).absoluteFilePath());
  const QDateTime savedAt = QDateTime::fromString(note.value("saved").toString(), Qt::ISODateWithMs);
  EXPECT_TRUE(savedAt.isValid());
  EXPECT_LE(qAbs(savedAt.secsTo(QDateTime::currentDateTimeUtc())), 10);
  EXPECT_EQ(Bytes(file), mine);

  // A later change reaches the copy at the next interval.
  Edit(w.page.get(), "more work");
  ASSERT_TRUE(WaitForCopy(w.page.get(), 2));
  EXPECT_TRUE(Bytes(copy).contains("<TEXT>more work</TEXT>"));

  // Save removes it.
  w->actSave()->trigger();
  EXPECT_FALSE(w->Designer()->Changed());
  EXPECT_TRUE(RecoveryDocuments().isEmpty());
  EXPECT_TRUE(Bytes(file).contains("<TEXT>more work</TEXT>"));

  // New removes it.
  Edit(w.page.get(), "again");
  ASSERT_TRUE(w->Recovery()->SaveNow());
  w->Recovery()->Flush();
  ASSERT_EQ(RecoveryDocuments().size(), 1);
  w.prompts->Answers.push_back(TPromptAnswer::No);
  WhenModalOpens([](QWidget* d) { d->close(); });
  w->actNew()->trigger();
  EXPECT_TRUE(RecoveryDocuments().isEmpty());

  // Undoing every change removes it at the next interval.
  Edit(w.page.get(), "undone");
  ASSERT_TRUE(w->Recovery()->SaveNow());
  w->Recovery()->Flush();
  w->actUndo()->trigger();
  ASSERT_FALSE(w->Designer()->Changed());
  EXPECT_TRUE(QTest::qWaitFor([] { return RecoveryDocuments().isEmpty(); }, 5000));

  // A clean exit, answering No to saving, removes it and its lock.
  Edit(w.page.get(), "left");
  ASSERT_TRUE(w->Recovery()->SaveNow());
  w->Recovery()->Flush();
  w.prompts->Answers.push_back(TPromptAnswer::No);
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(RecoveryDocuments().isEmpty());
  w.page.reset();
  EXPECT_TRUE(RecoveryFiles().isEmpty()) << RecoveryFiles().join(' ').toStdString();
}

TEST_F(RecoveryFixture, TheNextStartOffersTheCopyOfAKilledDesigner)
{
  const QString file = Path("report.qzpage");
  Crash(file, "lost work");
  ASSERT_EQ(RecoveryDocuments().size(), 1);
  const QByteArray onDisk = Bytes(file);
  ASSERT_FALSE(onDisk.contains("lost work"));

  Window w;
  w.prompts->Answers.push_back(TPromptAnswer::Yes);
  w->show();
  const QStringList asked = w.prompts->Log.filter("ask: ");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("ask: Recover unsaved changes to report.qzpage?\n\nThe last recovery save was at "))
      << asked[0].toStdString();

  // The recovered design: changed, unsaved, under its own name.
  TDesignSurface* s = w->Designer()->Surface();
  ASSERT_EQ(s->ControlCount(), 1);
  EXPECT_EQ(s->GetControl(0)->Text(), "lost work");
  EXPECT_TRUE(w->Designer()->Changed());
  EXPECT_EQ(w->FileName(), QFileInfo(file).absoluteFilePath());
  EXPECT_EQ(w->windowTitle(), "Page Designer - report.qzpage");
  EXPECT_EQ(Bytes(file), onDisk) << "recovering writes nothing to the user's file";
  for (const QString& recent : RecentFiles::List())
    EXPECT_FALSE(recent.startsWith(TDesignRecovery::Folder())) << "the copy is no recent file";

  // The copy is this designer's now: a second designer does not offer it.
  {
    Window other;
    other->show();
    EXPECT_TRUE(other.prompts->Log.filter("ask: ").isEmpty());
  }
  EXPECT_EQ(RecoveryDocuments().size(), 1);

  // Save writes where the user expects, without a dialog, and the copy goes.
  w->actSave()->trigger();
  EXPECT_TRUE(w.prompts->Log.filter("save: ").isEmpty());
  EXPECT_TRUE(Bytes(file).contains("<TEXT>lost work</TEXT>"));
  EXPECT_FALSE(w->Designer()->Changed());
  EXPECT_TRUE(RecoveryDocuments().isEmpty());
}

TEST_F(RecoveryFixture, DiscardRemovesTheCopyAndClosingTheQuestionKeepsIt)
{
  const struct {
    const char* name;
    TPromptAnswer answer;
    int copiesLeft;
  } cases[] = {
      {"Discard", TPromptAnswer::No, 0},
      {"closed", TPromptAnswer::Cancel, 1},
  };
  for (const auto& c : cases) {
    QDir(TDesignRecovery::Folder()).removeRecursively();
    Crash(QString(), "work");
    Window w;
    w.prompts->Answers.push_back(c.answer);
    w->show();
    const QStringList asked = w.prompts->Log.filter("ask: ");
    ASSERT_EQ(asked.size(), 1) << c.name;
    EXPECT_TRUE(asked[0].startsWith("ask: Recover unsaved changes to New Document?")) << c.name;
    EXPECT_EQ(w->Designer()->Surface()->ControlCount(), 0) << c.name;
    EXPECT_FALSE(w->Designer()->Changed()) << c.name;
    EXPECT_EQ(w->windowTitle(), "Page Designer - New Document") << c.name;
    EXPECT_EQ(RecoveryDocuments().size(), c.copiesLeft) << c.name;
  }
  // The copy kept by closing the question is offered again, and recovered as a new
  // design: Save asks for a name.
  Window w;
  w.prompts->Answers.push_back(TPromptAnswer::Yes);
  w->show();
  ASSERT_EQ(w.prompts->Log.filter("ask: ").size(), 1);
  EXPECT_EQ(w->Designer()->Surface()->ControlCount(), 1);
  EXPECT_EQ(w->FileName(), "");
  EXPECT_EQ(w->windowTitle(), "Page Designer - New Document");
  w->actSave()->trigger();
  EXPECT_EQ(w.prompts->Log.last(), "save: Save Design");
}

TEST_F(RecoveryFixture, ARunningDesignersCopyIsNeverOfferedNorRemoved)
{
  Window running;
  Edit(running.page.get(), "in progress");
  ASSERT_TRUE(WaitForCopy(running.page.get()));
  const QStringList files = RecoveryFiles();
  ASSERT_EQ(files.size(), 3) << files.join(' ').toStdString(); // document, note, lock

  Window started;
  started.prompts->Answers.push_back(TPromptAnswer::No);
  started->show();
  EXPECT_TRUE(started.prompts->Log.filter("ask: ").isEmpty());
  EXPECT_EQ(RecoveryFiles(), files);
  EXPECT_EQ(started.prompts->Answers.size(), 1u);
}

TEST_F(RecoveryFixture, SeveralCopiesAreOfferedNewestFirstUntilOneIsRecovered)
{
  Crash(Path("older.qzpage"), "older work");
  QTest::qWait(20);
  Crash(Path("newer.qzpage"), "newer work");
  QTest::qWait(20);
  Crash(Path("newest.qzpage"), "newest work");

  Window w;
  w.prompts->Answers = {TPromptAnswer::No, TPromptAnswer::Yes};
  w->show();
  const QStringList asked = w.prompts->Log.filter("ask: ");
  ASSERT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked[0].startsWith("ask: Recover unsaved changes to newest.qzpage?"));
  EXPECT_TRUE(asked[1].startsWith("ask: Recover unsaved changes to newer.qzpage?"));
  EXPECT_EQ(w->Designer()->Surface()->GetControl(0)->Text(), "newer work");
  // Discarded, recovered (now this designer's), and the oldest left for a later start.
  EXPECT_EQ(RecoveryDocuments().size(), 2);
  Window later;
  later.prompts->Answers.push_back(TPromptAnswer::Yes);
  later->show();
  ASSERT_EQ(later.prompts->Log.filter("ask: ").size(), 1);
  EXPECT_EQ(later->Designer()->Surface()->GetControl(0)->Text(), "older work");
}

// The real question: Recover is the default button, Discard the other, and Escape
// leaves it unanswered (the copy stays for a later start).
TEST_F(RecoveryFixture, TheQuestionBox)
{
  const struct {
    const char* name;
    int key;
    int copiesLeft;
    int objects;
  } cases[] = {
      {"Return: Recover", Qt::Key_Return, 1, 1},
      {"Escape: later", Qt::Key_Escape, 1, 0},
      {"Discard", 0, 0, 0},
  };
  for (const auto& c : cases) {
    QDir(TDesignRecovery::Folder()).removeRecursively();
    Crash(Path("shown.qzpage"), "work");
    TfDesignPage w;
    QString text, buttons, defaultButton;
    WhenModalOpens([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      text = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->isVisibleTo(box))
          buttons += b->text() + "|";
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      if (c.key == Qt::Key_Return)
        SaveShot(box->grab().toImage(), "recovery-question");
      if (c.key) {
        QTest::keyClick(box, Qt::Key(c.key));
      } else {
        for (QAbstractButton* b : box->buttons())
          if (b->text() == "Discard")
            b->click();
      }
    });
    w.show();
    EXPECT_TRUE(text.startsWith("Recover unsaved changes to shown.qzpage?")) << text.toStdString();
    EXPECT_EQ(buttons, "Recover|Discard|") << c.name;
    EXPECT_EQ(defaultButton, "Recover") << c.name;
    EXPECT_EQ(w.Designer()->Surface()->ControlCount(), c.objects) << c.name;
    EXPECT_EQ(RecoveryDocuments().size(), c.copiesLeft) << c.name;
  }
}

TEST_F(RecoveryFixture, AnUnreadableCopyIsToldAndKept)
{
  Crash(Path("broken.qzpage"), "work");
  ASSERT_EQ(RecoveryDocuments().size(), 1);
  const QString copy = TDesignRecovery::Folder() + "/" + RecoveryDocuments().first();
  {
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<PageDesign10>\r\n<Design");
  }
  Window w;
  w.prompts->Answers.push_back(TPromptAnswer::Yes);
  w->show();
  EXPECT_EQ(w.prompts->Log.filter("ask: ").size(), 1);
  EXPECT_EQ(w.prompts->Notices().size(), 1);
  EXPECT_EQ(w->FileName(), "");
  EXPECT_FALSE(w->Designer()->Changed());
  EXPECT_EQ(RecoveryDocuments().size(), 1) << "the copy stays for the user to look at";
}

// A note that is a pipe (nothing a designer writes) is not waited on: the copy is still
// offered, with the time of its document.
TEST_F(RecoveryFixture, ANoteThatIsAPipeIsNotWaitedOn)
{
  Crash(Path("piped.qzpage"), "work");
  ASSERT_EQ(RecoveryDocuments().size(), 1);
  const QString document = TDesignRecovery::Folder() + "/" + RecoveryDocuments().first();
  const QString note = QFileInfo(document).path() + "/" + QFileInfo(document).completeBaseName() + ".json";
  ASSERT_TRUE(QFile::remove(note));
  TFifo fifo(note);
  ASSERT_EQ(fifo.Path(), note);
  const std::vector<TDesignRecovery::TOrphan> orphans = TDesignRecovery::FindOrphans();
  EXPECT_FALSE(fifo.Release()) << "the note was opened and waited on";
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].DocumentPath, document);
  EXPECT_EQ(orphans[0].OriginalFile, "");
  EXPECT_EQ(orphans[0].SavedAt, QFileInfo(document).lastModified());
}

// A copy that breaks part-way used to replace the open design with the part that was
// read, titled "New Document": now the open design stays as it was, and so does the copy.
TEST_F(RecoveryFixture, ACopyThatBreaksPartWayLeavesTheOpenDesign)
{
  Crash(Path("report.qzpage"), "lost work");
  ASSERT_EQ(RecoveryDocuments().size(), 1);
  const QString copy = TDesignRecovery::Folder() + "/" + RecoveryDocuments().first();
  QByteArray text = Bytes(copy);
  // The first object has nothing in it: reading ends there, after the old design's
  // bands would have been removed.
  ASSERT_TRUE(text.contains("<DesignObject>"));
  text.replace(text.indexOf("<DesignObject>"), 14, "<DesignObject></DesignObject><DesignObject>");
  {
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  const QString open = Path("open.qzpage");
  {
    Window first;
    Edit(first.page.get(), "open one");
    Edit(first.page.get(), "open two");
    first.prompts->SaveFiles.push_back(open);
    ASSERT_TRUE(first->DoSaveAs());
  }
  Window w;
  w->SetCommandLine({open});
  w.prompts->Answers.push_back(TPromptAnswer::Yes);
  w->show();
  ASSERT_EQ(w.prompts->Log.filter("ask: ").size(), 1);
  ASSERT_EQ(w.prompts->Notices().size(), 1);
  EXPECT_TRUE(w.prompts->Notices().first().contains("cannot be read")) << w.prompts->Notices().first().toStdString();
  TDesignSurface* s = w->Designer()->Surface();
  ASSERT_EQ(s->ControlCount(), 2) << "the open design is untouched";
  EXPECT_EQ(s->GetControl(0)->Text(), "open one");
  EXPECT_EQ(w->FileName(), open);
  EXPECT_EQ(w->windowTitle(), "Page Designer - open.qzpage");
  EXPECT_FALSE(w->Designer()->Changed());
  EXPECT_EQ(RecoveryDocuments().size(), 1) << "the copy stays for the user to look at";
}

// A copy older than its file: the question says the file changed after the copy was
// made, and Discard is the default answer then. A copy newer than its file asks with
// Recover as the default.
TEST_F(RecoveryFixture, ACopyOlderThanItsFileSaysSoAndDefaultsToDiscard)
{
  const QString file = Path("stale.qzpage");
  for (bool stale : {false, true}) {
    QDir(TDesignRecovery::Folder()).removeRecursively();
    Crash(file, "old work");
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(stale ? 120 : -3600);
      ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    Window w;
    w.prompts->Answers.push_back(TPromptAnswer::Cancel);
    w->show();
    const QStringList asked = w.prompts->Log.filter("ask: ");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].contains("was changed at"), stale) << asked[0].toStdString();
    EXPECT_EQ(asked[0].contains("overwrite the newer file"), stale) << asked[0].toStdString();
    ASSERT_EQ(w.prompts->AskDefaults.size(), 1);
    EXPECT_EQ(w.prompts->AskDefaults[0], stale ? TPromptAnswer::No : TPromptAnswer::Yes);
  }
  // The real box: Return discards the stale copy.
  QDir(TDesignRecovery::Folder()).removeRecursively();
  Crash(file, "old work");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(120), QFileDevice::FileModificationTime));
  }
  TfDesignPage w;
  QString defaultButton;
  WhenModalOpens([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    QTest::keyClick(box, Qt::Key_Return);
  });
  w.show();
  EXPECT_EQ(defaultButton, "Discard");
  EXPECT_EQ(w.Designer()->Surface()->ControlCount(), 0);
  EXPECT_TRUE(RecoveryDocuments().isEmpty());
}

// A recovery folder that cannot be written (here a plain file stands in its place):
// the status bar tells it once, and copying goes on being tried; the first copy that
// reaches the disk takes the message away.
TEST_F(RecoveryFixture, AFolderThatCannotBeWrittenIsToldOnceAndTriedAgain)
{
  const QString folder = TDesignRecovery::Folder();
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
  {
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  Window w;
  w->show();
  QStatusBar* bar = w->statusBar();
  int told = 0;
  QObject::connect(bar, &QStatusBar::messageChanged, bar, [&](const QString& m) {
    if (m.contains("cannot be kept for recovery"))
      ++told;
  });
  Edit(w.page.get(), "work");
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(w->Recovery()->SaveNow());
  EXPECT_EQ(told, 1) << "told once";
  EXPECT_TRUE(bar->currentMessage().contains("cannot be kept for recovery")) << bar->currentMessage().toStdString();
  EXPECT_TRUE(bar->currentMessage().contains("keeps trying"));

  // The folder can be made again: the next interval writes the copy.
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(WaitForCopy(w.page.get()));
  EXPECT_EQ(RecoveryDocuments().size(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentMessage().isEmpty(); }, 5000));

  // A copy that the writing thread cannot write (a folder in the document's place) is
  // told the same way.
  const QString document = w->Recovery()->DocumentPath();
  ASSERT_TRUE(QFile::remove(document));
  ASSERT_TRUE(QDir().mkdir(document));
  Edit(w.page.get(), "more work");
  w->Recovery()->SaveNow();
  w->Recovery()->Flush();
  EXPECT_TRUE(QTest::qWaitFor([&] { return told == 2; }, 5000));
  EXPECT_TRUE(bar->currentMessage().contains("cannot be kept for recovery"));
  QDir(document).removeRecursively();
  w.prompts->Answers.push_back(TPromptAnswer::No);
  w->close();
}

// The whole story with the real program on a real X server: a change, more than one
// recovery interval, SIGKILL, a new start, Recover, Save.
TEST(RecoveryAfterKill, TheChangedDesignComesBackAndSavesToItsFile)
{
  ASSERT_FALSE(QStandardPaths::findExecutable("Xvfb").isEmpty()) << "Xvfb is installed by scripts/deps.sh";
  ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is installed by scripts/deps.sh";

  // The designer's own settings, data and state, seen by no other test; copies every
  // second.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  {
    QSettings config(home.filePath("config/Zentaf/Zentaf Page Designer.conf"), QSettings::IniFormat);
    config.setValue("recovery/intervalSeconds", 1);
  }
  const QString layout = home.filePath("layout.qzpage");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTAF_EXAMPLES "/invoice.qzpage"), layout));
  const QByteArray original = Bytes(layout);
  ASSERT_GT(original.count("<DesignObject>"), 5);
  const QString recoveryFolder = home.filePath("data/Zentaf/Zentaf Page Designer/recovery");

  QProcess server;
  const QString display = StartXServer(server, 700);
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
  const QProcessEnvironment env = DesignerEnvironment(display, home.path());
  QProcess first, second;
  for (QProcess* p : {&first, &second}) {
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(home.path());
  }
  const auto stop = [&] {
    for (QProcess* p : {&first, &second}) {
      p->kill();
      p->waitForFinished(5000);
    }
    server.kill();
    server.waitForFinished(5000);
  };

  // The first designer: everything selected and deleted.
  first.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {layout});
  const QString window = WaitForWindow(display, "Page Designer - layout.qzpage");
  if (window.isEmpty())
    stop();
  ASSERT_FALSE(window.isEmpty()) << "the designer opens the layout: " << first.readAllStandardError().toStdString()
                                 << Xdotool(display, {"search", "--name", "."}).toStdString();
  Type(display, window, {"ctrl+a", "shift+Delete"});
  // More than one interval: the copy on disk holds the change.
  const auto copyHoldsTheChange = [&] {
    const QStringList docs = QDir(recoveryFolder).entryList({"*.qzpage"}, QDir::Files);
    return docs.size() == 1 && !Bytes(recoveryFolder + "/" + docs.first()).contains("<DesignObject>");
  };
  const bool copied = QTest::qWaitFor(copyHoldsTheChange, 15000);
  QTest::qWait(1500);
  first.kill(); // SIGKILL
  first.waitForFinished(5000);
  EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
  if (!copied)
    stop();
  ASSERT_TRUE(copied) << "the change reached the recovery copy";
  EXPECT_EQ(Bytes(layout), original) << "the user's file is untouched";

  // The second start asks; Return takes the default, Recover.
  second.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {});
  const QString question = WaitForWindow(display, "Zentaf Page Designer");
  if (question.isEmpty())
    stop();
  ASSERT_FALSE(question.isEmpty()) << "the recovery question is shown: " << second.readAllStandardError().toStdString()
                                   << Xdotool(display, {"search", "--name", "."}).toStdString() << " in "
                                   << QDir(recoveryFolder).entryList(QDir::Files).join(' ').toStdString();
  Type(display, question, {"Return"});
  const QString recovered = WaitForWindow(display, "Page Designer - layout.qzpage");
  if (recovered.isEmpty())
    stop();
  ASSERT_FALSE(recovered.isEmpty()) << "the recovered design carries its file's name";

  // Save writes to the layout's own file; its notice is answered.
  Type(display, recovered, {"ctrl+s"});
  const QString saved = WaitForWindow(display, "Zentaf Page Designer");
  if (!saved.isEmpty())
    Type(display, saved, {"Return"});
  const bool written = QTest::qWaitFor([&] { return Bytes(layout) != original; }, 10000);
  const bool copyGone =
      QTest::qWaitFor([&] { return QDir(recoveryFolder).entryList({"*.qzpage"}, QDir::Files).isEmpty(); }, 5000);
  stop();
  ASSERT_TRUE(written) << "Save wrote the layout";
  const QByteArray result = Bytes(layout);
  EXPECT_TRUE(result.startsWith("\xEF\xBB\xBF<?xml"));
  EXPECT_TRUE(result.contains("<PageDesign10>"));
  EXPECT_EQ(result.count("<DesignObject>"), 0) << "the saved design is the changed one";
  EXPECT_TRUE(copyGone) << "Save removed the recovery copy";
}
