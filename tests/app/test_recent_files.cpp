// File > Recent Files: the layouts opened or saved last, and a layout named on the
// command line that does not exist yet.
#include "app/DesignPage.h"
#include "app/RecentFiles.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh window and an empty recent list. The list outlives any one window, so it
// is cleared both before the window is built and after the test, or entries from one test would
// show up in the next. The window owns the prompts, and the fixture keeps the raw pointer only to
// script answers and read the log.
struct RecentFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  std::unique_ptr<TfDesignPage> w;
  // The fixture's address goes into the folder name, so fixture objects alive at the same time
  // write their layouts to different folders.
  QString dir = TestTempDir() + "/recent-" + QString::number(quintptr(this));

  RecentFixture()
  {
    QDir().mkpath(dir);
    RecentFiles::Clear();
    w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  }
  ~RecentFixture() override { RecentFiles::Clear(); }

  QString Path(const QString& Name) const { return dir + "/" + Name; }
  void Edit(const QString& Text)
  {
    auto* o = new TDesignObject;
    o->SetText(Text);
    w->Designer()->Surface()->AddControlAt(o, QRect(20, 20, 40, 20));
  }
  QString Save(const QString& Name)
  {
    // Each saved layout gets an object whose text is its own name, so the design has content
    // before Save As.
    Edit(Name);
    // The queued path answers the Save As dialog that DoSaveAs opens.
    prompts->SaveFiles.push_back(Path(Name));
    EXPECT_TRUE(w->DoSaveAs());
    return Path(Name);
  }
  // The menu's entries as the user sees them when it opens.
  QList<QAction*> Entries()
  {
    QMenu* menu = w->RecentFilesMenu();
    // The menu fills its entries when it is about to show, so the signal is emitted by hand before
    // the actions are read.
    Q_EMIT menu->aboutToShow();
    return menu->actions();
  }
  QStringList Captions()
  {
    QStringList out;
    for (QAction* a : Entries())
      out << (a->isSeparator() ? QStringLiteral("--") : a->text());
    return out;
  }
  QString Caption(int N, const QString& Name) const
  {
    // Builds the expected entry text. For example, N=1 and "a.qzpage" in folder /tmp/r give "&1
    // a.qzpage  (/tmp/r)" with native separators, where "&1" makes 1 the entry's key.
    return QStringLiteral("&%1  %2  (%3)").arg(N).arg(Name, QDir::toNativeSeparators(dir));
  }
};

} // namespace

TEST_F(RecentFixture, OpenedAndSavedLayoutsAreListedMostRecentFirst)
{
  // With an empty list, the menu holds a disabled-looking placeholder, a separator and the clear
  // entry.
  EXPECT_EQ(Captions(), QStringList({"No Recent Files", "--", "Clear Recent Files"}));
  const QString a = Save("a.qzpage");
  const QString b = Save("b.qzpage");
  // The layout saved last comes first.
  EXPECT_EQ(RecentFiles::List(), QStringList({b, a}));
  prompts->OpenFiles.push_back(a);
  w->actOpen()->trigger();
  EXPECT_EQ(RecentFiles::List(), QStringList({a, b})) << "opened again: on top, once";
  EXPECT_EQ(Captions(), QStringList({Caption(1, "a.qzpage"), Caption(2, "b.qzpage"), "--", "Clear Recent Files"}));
  // After a is reopened, index 1 is b, and its tooltip shows the full native path.
  EXPECT_EQ(Entries().at(1)->toolTip(), QDir::toNativeSeparators(b));

  // Choosing an entry opens it.
  Entries().at(1)->trigger();
  EXPECT_EQ(w->FileName(), b);
  EXPECT_EQ(w->windowTitle(), "Page Designer - b.qzpage");
  // Opening through the menu moves the chosen layout back to the top, like any other open.
  EXPECT_EQ(RecentFiles::List(), QStringList({b, a}));

  // The list survives the window: another one shows it.
  TfDesignPage other{std::make_unique<TScriptedPrompts>()};
  // The new window reads the same shared list, so its first entry is b.
  Q_EMIT other.RecentFilesMenu()->aboutToShow();
  EXPECT_EQ(other.RecentFilesMenu()->actions().at(0)->text(), Caption(1, "b.qzpage"));
}

TEST_F(RecentFixture, TheListKeepsTheLastTen)
{
  QStringList saved;
  for (int i = 0; i < 12; ++i)
    saved.prepend(Save(QStringLiteral("file%1.qzpage").arg(i)));
  const QStringList list = RecentFiles::List();
  EXPECT_EQ(list, saved.mid(0, 10));
  const QStringList captions = Captions();
  // There are ten entries, plus the separator and the clear entry.
  ASSERT_EQ(captions.size(), 12);
  EXPECT_EQ(captions.at(0), Caption(1, "file11.qzpage"));
  EXPECT_EQ(captions.at(9), Caption(10, "file2.qzpage").replace("&10", "10")) << "ten has no key of its own";
}

TEST_F(RecentFixture, ChoosingAnEntryAsksAboutUnsavedChangesFirst)
{
  const QString a = Save("a.qzpage");
  Save("b.qzpage");
  Edit("unsaved");
  // The list is b, a here, so entry 1 is a. The unsaved edit makes choosing it ask first.
  QAction* entryA = Entries().at(1);
  prompts->Answers.push_back(TPromptAnswer::Cancel);
  entryA->trigger();
  EXPECT_EQ(prompts->Log.last(), "confirm: Do you wish to save your changes?");
  EXPECT_EQ(w->FileName(), Path("b.qzpage"));
  EXPECT_TRUE(w->Designer()->Changed());
  // Cancel left b open and still changed. No discards the change and opens a.
  prompts->Answers.push_back(TPromptAnswer::No);
  Entries().at(1)->trigger();
  EXPECT_EQ(w->FileName(), a);
  EXPECT_FALSE(w->Designer()->Changed());
}

TEST_F(RecentFixture, AMissingLayoutIsGreyedAndTakenOffWhenChosen)
{
  const QString gone = Save("gone.qzpage");
  const QString kept = Save("kept.qzpage");
  ASSERT_TRUE(QFile::remove(gone));
  // Opening the menu looks at the files again.
  QMenu* menu = w->RecentFilesMenu();
  // popup shows the menu, and showing checks again whether each listed file exists. kept was saved
  // last, so it is entry 0.
  menu->popup(QPoint(0, 0));
  const QList<QAction*> entries = menu->actions();
  ASSERT_GE(entries.size(), 2);
  QAction* keptEntry = entries.at(0);
  QAction* goneEntry = entries.at(1);
  EXPECT_FALSE(keptEntry->property(TRecentFilesMenu::MissingProperty).toBool());
  EXPECT_TRUE(goneEntry->property(TRecentFilesMenu::MissingProperty).toBool());
  EXPECT_TRUE(goneEntry->isEnabled()) << "greyed, but it can be chosen";

  // Drawn: the missing entry's text is grey, the other's dark.
  const QImage image = menu->grab().toImage();
  SaveShot(image, "recent-files-menu");
  // Returns the lowest qGray value (0 is black, 255 is white) inside the entry's rectangle, which
  // is taken as the darkness of its text.
  const auto darkest = [&](QAction* a) {
    const QRect r = menu->actionGeometry(a);
    int gray = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        gray = std::min(gray, qGray(image.pixel(x, y)));
    return gray;
  };
  EXPECT_LT(darkest(keptEntry), 60);
  EXPECT_GT(darkest(goneEntry), 100);
  menu->hide();

  // Chosen with unsaved changes: nothing is asked or opened, the entry goes, a notice
  // names the file.
  Edit("unsaved");
  // A missing entry asks no question despite the unsaved edit. It only posts a notice and leaves
  // kept open and changed.
  goneEntry->trigger();
  EXPECT_EQ(prompts->Log.filter("confirm:").size(), 0);
  EXPECT_EQ(prompts->Log.last().toStdString(),
            "notice: This layout no longer exists and was removed from the recent files:\n" +
                QDir::toNativeSeparators(gone).toStdString());
  EXPECT_EQ(w->FileName(), kept);
  EXPECT_TRUE(w->Designer()->Changed());
  EXPECT_EQ(RecentFiles::List(), QStringList({kept})) << RecentFiles::List().join(' ').toStdString();
}

TEST_F(RecentFixture, ClearRecentFilesEmptiesTheList)
{
  Save("a.qzpage");
  Save("b.qzpage");
  QAction* clear = nullptr;
  // The clear entry is found by its text, because its position depends on how many entries are
  // listed.
  for (QAction* a : Entries())
    if (a->text() == "Clear Recent Files")
      clear = a;
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  EXPECT_TRUE(RecentFiles::List().isEmpty());
  EXPECT_EQ(Captions(), QStringList({"No Recent Files", "--", "Clear Recent Files"}));
}

// "zentaf-designer new.qzpage" for a layout that does not exist yet: a new design that
// Save writes under that name.
TEST_F(RecentFixture, ANewLayoutNamedOnTheCommandLine)
{
  const QString previous = QDir::currentPath();
  // The relative argument resolves against the current directory, which is process-wide, so it is
  // restored once the loop ends.
  QDir::setCurrent(dir);
  const struct {
    const char* name;
    QString argument;
    QString file;
  } cases[] = {
      {"absolute", Path("new.qzpage"), Path("new.qzpage")},
      {"relative", "relative.QZPAGE", Path("relative.QZPAGE")},
  };
  for (const auto& c : cases) {
    auto* p = new TScriptedPrompts;
    TfDesignPage fresh{std::unique_ptr<TPrompts>(p)};
    // A name whose file does not exist yet raises no prompt. It becomes the window's file name,
    // and the status bar says Save will create it.
    fresh.SetCommandLine({c.argument});
    fresh.show();
    EXPECT_TRUE(p->Log.isEmpty()) << c.name << ": " << p->Log.join('|').toStdString();
    EXPECT_EQ(fresh.FileName(), c.file) << c.name;
    EXPECT_EQ(fresh.windowTitle(), "Page Designer - " + QFileInfo(c.file).fileName()) << c.name;
    EXPECT_EQ(fresh.statusBar()->currentMessage(), "New layout: Save will create " + QDir::toNativeSeparators(c.file))
        << c.name;
    EXPECT_FALSE(fresh.Designer()->Changed()) << c.name;
    EXPECT_FALSE(QFile::exists(c.file)) << c.name << ": nothing is written before Save";

    // Save writes to that name without a Save As dialog, clears the status message and puts the
    // file first in the recent list.
    fresh.actSave()->trigger();
    EXPECT_TRUE(p->Log.filter("save:").isEmpty()) << c.name << ": no Save As dialog";
    EXPECT_EQ(p->Notices(), QStringList({"Layout Saved"})) << c.name;
    EXPECT_TRUE(QFile::exists(c.file)) << c.name;
    EXPECT_EQ(fresh.statusBar()->currentMessage(), "") << c.name;
    EXPECT_EQ(RecentFiles::List().value(0), c.file) << c.name;
  }
  QDir::setCurrent(previous);

  // A folder that does not exist: the notice says so, and the design is a plain new one.
  auto* p = new TScriptedPrompts;
  TfDesignPage fresh{std::unique_ptr<TPrompts>(p)};
  const QString nowhere = Path("no-such-folder/new.qzpage");
  // When the folder does not exist, a notice gives the reason and the window falls back to a plain
  // new design with no file name.
  fresh.SetCommandLine({nowhere});
  fresh.show();
  EXPECT_EQ(p->Notices(), QStringList({"Cannot open file stream\n" + QDir::toNativeSeparators(nowhere) +
                                       "\nThe folder does not exist"}));
  EXPECT_EQ(fresh.FileName(), "");
  EXPECT_EQ(fresh.windowTitle(), "Page Designer - New Document");
}
