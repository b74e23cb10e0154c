/*
 * Drives the design page's file commands the way a user would, with a scripted prompts object
 * answering every question and file dialog. Each test queues paths in SaveFiles or OpenFiles and
 * Yes, No or Cancel in Answers before it triggers an action. It then checks the file name, window
 * title, changed flag, surface contents and the prompts' Log and Notices. The fixture keeps a raw
 * pointer to the prompts it gives the page, so the queues can still be filled later; Edit marks
 * the design changed, and Save queues a path before calling DoSaveAs.
 */
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/TextHelpers.h"

#include "support/Support.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct FilesFixture : ::testing::Test {
  // Declared before w because members are built in declaration order and w's initializer needs
  // this pointer; it is handed to the page as a unique_ptr, so the fixture never deletes it.
  TScriptedPrompts* prompts = new TScriptedPrompts;
  std::unique_ptr<TfDesignPage> w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  // The fixture's address, as a number, keeps apart the folders of fixtures alive at the same
  // time.
  QString dir = TestTempDir() + "/files-" + QString::number(quintptr(this));

  FilesFixture() { QDir().mkpath(dir); }

  TDesignSurface* Surface() { return w->Designer()->Surface(); }
  // An edit: a new object on the surface, recorded as created.
  TDesignObject* Edit(const QString& Text = "edited")
  {
    auto* o = new TDesignObject;
    o->SetText(Text);
    Surface()->AddControlAt(o, QRect(20, 20, 40, 20));
    return o;
  }
  QString Path(const QString& Name) { return dir + "/" + Name; }
  QString Save(const QString& Name)
  {
    // The scripted save dialog answers with the queued path; with nothing queued the dialog counts
    // as cancelled.
    prompts->SaveFiles.push_back(Path(Name));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros work only in functions returning
    // void; the path is returned even when the save failed.
    EXPECT_TRUE(w->DoSaveAs());
    return Path(Name);
  }
  static QByteArray Bytes(const QString& File)
  {
    QFile f(File);
    // A file that cannot be opened gives an empty array, so comparisons fail instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

} // namespace

TEST_F(FilesFixture, StateTableOfSaveOpenAndNew)
{
  EXPECT_EQ(w->FileName(), "");
  EXPECT_FALSE(w->Designer()->Changed());
  Edit();
  EXPECT_TRUE(w->Designer()->Changed());
  EXPECT_EQ(w->windowTitle(), "Page Designer - New Document");

  // Save on a design without a file asks for one; a cancelled dialog changes nothing.
  w->actSave()->trigger();
  // Nothing is queued in SaveFiles, so the dialog, logged with its title, acts as cancelled.
  EXPECT_EQ(prompts->Log.last(), "save: Save Design");
  EXPECT_TRUE(w->Designer()->Changed());
  EXPECT_EQ(w->FileName(), "");

  const QString file = Save("one.qzpage");
  EXPECT_EQ(w->FileName(), file);
  EXPECT_FALSE(w->Designer()->Changed());
  EXPECT_EQ(w->windowTitle(), "Page Designer - one.qzpage");
  EXPECT_EQ(prompts->Notices().last(), "Layout Saved");
  const QByteArray saved = Bytes(file);
  // The file starts with the UTF-8 byte order mark and an XML declaration, and its lines end in CR
  // LF.
  EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\""));
  EXPECT_TRUE(saved.contains("\r\n<PageDesign10>\r\n"));

  // Save again: the same file, no dialog, the notice again.
  Edit("second");
  // Counted before the second save, to show that saving a named design opens no dialog.
  const int dialogs = int(prompts->Log.filter("save:").size());
  w->actSave()->trigger();
  EXPECT_EQ(int(prompts->Log.filter("save:").size()), dialogs);
  EXPECT_EQ(prompts->Notices().count("Layout Saved"), 2);
  EXPECT_TRUE(Bytes(file).contains("<TEXT>second</TEXT>"));

  // A failed save keeps the name and the changed state.
  Edit("third");
  // A folder that was never created under the test folder, so the write fails.
  prompts->SaveFiles.push_back(dir + "/no-such-folder/x.qzpage");
  EXPECT_FALSE(w->DoSaveAs());
  EXPECT_EQ(prompts->Notices().last(), "Cannot save layout\n" +
                                           QDir::toNativeSeparators(dir + "/no-such-folder/x.qzpage") +
                                           "\nThe folder does not exist");
  EXPECT_EQ(w->FileName(), file);
  EXPECT_TRUE(w->Designer()->Changed());
  EXPECT_FALSE(Bytes(file).contains("third")) << "the saved file is untouched";

  // New (answering No to saving): empty, unchanged, no file.
  prompts->Answers.push_back(TPromptAnswer::No);
  // Any modal window that opens during New is closed at once, so the trigger call returns.
  WhenModalOpens([](QWidget* d) { d->close(); });
  w->actNew()->trigger();
  EXPECT_EQ(w->FileName(), "");
  EXPECT_EQ(Surface()->ControlCount(), 0);
  EXPECT_FALSE(w->Designer()->Changed());
  EXPECT_EQ(w->windowTitle(), "Page Designer - New Document");

  // Open, with unsaved changes: the save question comes first; Cancel keeps the design
  // and opens nothing, No opens the file in its place. Nothing is left to undo.
  Edit("unsaved");
  const int questions = int(prompts->Log.filter("confirm:").size());
  prompts->Answers.push_back(TPromptAnswer::Cancel);
  w->actOpen()->trigger();
  EXPECT_EQ(int(prompts->Log.filter("confirm:").size()), questions + 1);
  EXPECT_EQ(prompts->Log.last(), "confirm: Do you wish to save your changes?");
  EXPECT_EQ(Surface()->ControlCount(), 1);
  EXPECT_TRUE(w->Designer()->Changed());
  prompts->Answers.push_back(TPromptAnswer::No);
  prompts->OpenFiles.push_back(file);
  w->actOpen()->trigger();
  EXPECT_EQ(int(prompts->Log.filter("confirm:").size()), questions + 2);
  EXPECT_EQ(w->FileName(), file);
  EXPECT_EQ(w->windowTitle(), "Page Designer - one.qzpage");
  // The file holds "edited" and "second"; "third" was never written because that save failed.
  ASSERT_EQ(Surface()->ControlCount(), 2);
  EXPECT_EQ(Surface()->GetControl(1)->Text(), "second");
  EXPECT_FALSE(w->Designer()->Changed());
  // Undo right after opening leaves both objects, since the loaded design has no history.
  w->actUndo()->trigger();
  EXPECT_EQ(Surface()->ControlCount(), 2);

  // Saving what was opened gives the same bytes.
  const QString copy = Save("copy.qzpage");
  // Byte-for-byte equality means that loading and saving keep every detail of the file.
  EXPECT_EQ(Bytes(copy), Bytes(file));
}

TEST_F(FilesFixture, OpenFailuresChangeNothing)
{
  Edit("keep me");
  const QString good = Save("good.qzpage");
  Edit("unsaved");
  // The check after the loop reads the broken file's notice as third from the end, so "broken"
  // must stay second, with two cases after it.
  const struct {
    const char* name;
    QByteArray content;
    const char* notice;
  } cases[] = {
      {"missing.qzpage", QByteArray(), "Cannot open file stream"},
      {"broken.qzpage", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<PageDesign10>\r\n<DesignHeader>\r\n", "not a layout"},
      {"old.qzpage", "<PageDesign9><DesignContainer/></PageDesign9>", "PageDesign9"},
      {"binary.qzpage", QByteArray("\x89PNG\r\n\x1a\n\xff\xfe\xfd", 11), "Cannot open file stream"},
  };
  for (const auto& c : cases) {
    const QString file = Path(QString::fromLatin1(c.name));
    // A default QByteArray is null while a literal is not, so only "missing.qzpage" is left
    // unwritten.
    if (!c.content.isNull()) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    EXPECT_FALSE(w->DoLoadDesign(file)) << c.name;
    EXPECT_TRUE(prompts->Notices().last().contains(QString::fromLatin1(c.notice)))
        << prompts->Notices().last().toStdString();
    // Each failure leaves the earlier design alone: its name, its two objects ("keep me" and
    // "unsaved") and its changed state.
    EXPECT_EQ(w->FileName(), good);
    EXPECT_EQ(w->windowTitle(), "Page Designer - good.qzpage");
    EXPECT_EQ(Surface()->ControlCount(), 2);
    EXPECT_TRUE(w->Designer()->Changed());
  }
  // The parser's reason names the line where it stopped: the last line break of the
  // truncated text, at the end of line 3.
  EXPECT_TRUE(prompts->Notices()[prompts->Notices().size() - 3].contains("(line 3)"))
      << prompts->Notices()[prompts->Notices().size() - 3].toStdString();
}

TEST_F(FilesFixture, AFileBrokenPartWayKeepsWhatWasReadUnderNoName)
{
  Save("before.qzpage");
  const QString file = Path("partial.qzpage");
  // The second DesignObject is empty, so the load stops after the first one has been read.
  ASSERT_TRUE(WriteTextFile(file,
                            "<PageDesign10><DesignHeader><HEADER>PageDesign</HEADER><VERSION>10</VERSION>"
                            "</DesignHeader><DesignContainer><DesignBands><DesignBand><DesignObjects>"
                            "<DesignObject><TYPE>TDesignObject</TYPE><TEXT>read</TEXT></DesignObject><DesignObject/>"
                            "</DesignObjects></DesignBand></DesignBands></DesignContainer></PageDesign10>",
                            true));
  EXPECT_FALSE(w->DoLoadDesign(file));
  EXPECT_TRUE(prompts->Log.last().startsWith("error: "));
  ASSERT_EQ(Surface()->ControlCount(), 1);
  EXPECT_EQ(Surface()->GetControl(0)->Text(), "read");
  EXPECT_EQ(w->FileName(), "") << "a later Save must not overwrite the file opened before";
  // A load that stops part way must not leave the undo manager blocked.
  EXPECT_FALSE(w->Designer()->UndoManager()->Blocked());
}

TEST_F(FilesFixture, ClosingTheWindowAsksOnlyAboutChanges)
{
  w->show();
  w->close();
  EXPECT_FALSE(w->isVisible()) << "no changes: closes at once";
  EXPECT_TRUE(prompts->Log.filter("confirm:").isEmpty());

  // A closed window has ended its design; the rest runs in a fresh one.
  prompts = new TScriptedPrompts;
  // prompts is replaced first so that the new page receives it; assigning w then deletes the old
  // page.
  w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  w->show();
  Edit();
  prompts->Answers.push_back(TPromptAnswer::Cancel);
  w->close();
  // Cancel on the save question keeps the window open and the design as it was.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Surface()->ControlCount(), 1);

  prompts->Answers.push_back(TPromptAnswer::Yes); // save, but cancel the Save As dialog
  w->close();
  EXPECT_TRUE(w->isVisible()) << "a save that did not happen keeps the program running";

  // Yes with a queued path: the design is saved to that path, and only then does the window close.
  prompts->Answers.push_back(TPromptAnswer::Yes);
  prompts->SaveFiles.push_back(Path("closing.qzpage"));
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(QFile::exists(Path("closing.qzpage")));
}

TEST_F(FilesFixture, ExitAsksFirst)
{
  w->show();
  Edit();
  prompts->Answers.push_back(TPromptAnswer::No);
  w->actExit()->trigger();
  // No to the exit question ends Exit before any save question is asked.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(prompts->Log.last(), "confirm: Do you wish to exit this design?");

  prompts->Answers.push_back(TPromptAnswer::Yes);
  // Yes to exiting, then No to saving the changes: the window closes without saving.
  prompts->Answers.push_back(TPromptAnswer::No);
  w->actExit()->trigger();
  EXPECT_EQ(prompts->Log.last(), "confirm: Do you wish to save your changes?");
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FilesFixture, TheLastLayoutNamedOnTheCommandLineIsOpened)
{
  Edit("b");
  const QString b = Save("b.TXT");
  Edit("a");
  const QString a = Save("a.qzpage");
  // w is emptied by New, answering No; each case below opens in a fresh page of its own.
  prompts->Answers.push_back(TPromptAnswer::No);
  WhenModalOpens([](QWidget* d) { d->close(); });
  w->actNew()->trigger();

  const struct {
    QStringList args;
    QString opened;
  } cases[] = {
      {{a, b, Path("c.xml")}, b},
      {{Path("c.xml"), Path("d.XML")}, QString()},
      {{b, a}, a},
  };
  // The opened file is the last argument that can be read as a layout: "c.xml" and "d.XML" were
  // never created, and b is read even though its extension is TXT.
  for (const auto& c : cases) {
    TScriptedPrompts* p = new TScriptedPrompts;
    TfDesignPage fresh{std::unique_ptr<TPrompts>(p)};
    // The arguments are given before show, and the named file is open by the time show returns.
    fresh.SetCommandLine(c.args);
    fresh.show();
    EXPECT_EQ(fresh.FileName(), c.opened);
  }
}
