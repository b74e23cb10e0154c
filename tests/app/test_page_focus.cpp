// The keys reach the page without a click on it: after start-up, New, Open (from the
// menu or the command line), recovery and the closing of a dialog, Ctrl+A and Delete
// delete the layout's objects. The keys are sent to the window, as the window system
// delivers them, never to the page directly.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/Recovery.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include "XDisplay.h"
#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& File)
{
  QFile f(File);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the layout that holds one object of every kind.
QString EveryKindCopy()
{
  static int n = 0;
  const QString file = TestTempDir() + QStringLiteral("/focus-%1/every-kind.qzpage").arg(++n);
  QDir().mkpath(QFileInfo(file).path());
  QFile::copy(QStringLiteral(ZENTAF_TEST_DATA "/every-kind.qzpage"), file);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  return file;
}

struct PageFocus : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  std::unique_ptr<TfDesignPage> w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  QString file = EveryKindCopy();

  TDesignSurface* Surface() { return w->Designer()->Surface(); }
  void Show()
  {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  // Gives the page objects to delete when it has none.
  void AddObjects()
  {
    for (int i = 0; i < 3; ++i) {
      auto* o = new TDesignObject;
      o->SetText(QStringLiteral("object %1").arg(i));
      Surface()->AddControlAt(o, QRect(40 + 60 * i, 40, 50, 30));
    }
  }
  // A key as the window system delivers it: to the window, which hands it to the focus.
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(w->windowHandle(), K, M); }
  // Ctrl+A and Delete remove every object of the page.
  void ExpectKeysDeleteEverything(const char* After)
  {
    // The window system gives the window back its activation when a dialog goes (the
    // offscreen platform leaves that to the test).
    if (!w->isActiveWindow())
      w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get())) << After;
    QApplication::processEvents();
    ASSERT_GT(Surface()->ControlCount(), 0) << After;
    EXPECT_EQ(QApplication::focusWidget(), Surface()) << After;
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Surface()->ControlCount(), 0) << After;
  }
};

} // namespace

TEST_F(PageFocus, AfterStartUpWithALayoutOnTheCommandLine)
{
  w->SetCommandLine({file});
  Show();
  ASSERT_EQ(w->FileName(), file);
  ASSERT_GE(Surface()->ControlCount(), 18) << "one object of every kind";
  ExpectKeysDeleteEverything("start-up with a layout");
  // And the arrows: one object back, nudged.
  w->actUndo()->trigger();
  TDesignObject* first = Surface()->GetControl(0);
  const int left = first->StoreLeft();
  Mouse::Click(Surface(), first->BoundsRect().center());
  Key(Qt::Key_Right);
  EXPECT_EQ(first->StoreLeft(), left + 10);
}

TEST_F(PageFocus, AfterStartUpWithANewDesign)
{
  Show();
  AddObjects();
  ExpectKeysDeleteEverything("start-up");
}

TEST_F(PageFocus, AfterOpenAndNewFromTheMenu)
{
  Show();
  prompts->OpenFiles.push_back(file);
  w->actOpen()->trigger();
  ASSERT_EQ(w->FileName(), file);
  ExpectKeysDeleteEverything("Open");

  prompts->Answers.push_back(TPromptAnswer::No); // the deletion is not saved
  WhenModalOpens([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->accept(); });
  w->actNew()->trigger();
  ASSERT_EQ(w->FileName(), QString());
  AddObjects();
  ExpectKeysDeleteEverything("New");
}

TEST_F(PageFocus, AfterADialogCloses)
{
  Show();
  ASSERT_TRUE(w->DoLoadDesign(file));
  // A ribbon button, a menu entry and the page's own double-click each open a dialog;
  // Ok or Cancel closes it.
  const struct {
    const char* name;
    std::function<void()> open;
    bool ok;
  } cases[] = {
      {"Page Layout (ribbon)", [this] { w->Ribbon()->btnPageLayout->click(); }, true},
      {"Text (menu)", [this] { w->Action("actFormatText")->trigger(); }, false},
      {"About (menu)", [this] { w->Action("actHelpAbout")->trigger(); }, false},
      {"Position (menu)",
       [this] {
         Surface()->SelectAll();
         w->DoPositionDialog();
       },
       false},
  };
  for (const auto& c : cases) {
    bool shown = false;
    WhenModalOpens([&](QWidget* Dialog) {
      shown = true;
      auto* d = static_cast<QDialog*>(Dialog);
      c.ok ? d->accept() : d->reject();
    });
    c.open();
    ASSERT_TRUE(shown) << c.name;
    // The window system gives the window back its activation when the dialog goes.
    if (!w->isActiveWindow())
      w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get())) << c.name;
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Surface()) << c.name;
  }
  ExpectKeysDeleteEverything("the dialogs");
}

// A text box keeps the keys it has while a command runs; the page takes them back once
// the box is left by Tab, which goes from the ribbon to the page.
TEST_F(PageFocus, TabFromTheRibbonReachesThePage)
{
  Show();
  AddObjects();
  QComboBox* size = w->Ribbon()->cbFontSize;
  size->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), size);
  w->Action("actEditSelectAll")->trigger();
  EXPECT_EQ(QApplication::focusWidget(), size) << "a command leaves a text box its keys";
  int tabs = 0;
  while (QApplication::focusWidget() != Surface() && tabs < 200) {
    Key(Qt::Key_Tab);
    ++tabs;
  }
  ASSERT_EQ(QApplication::focusWidget(), Surface()) << "Tab never reached the page";
  ExpectKeysDeleteEverything("Tab");
}

TEST(PageFocusRecovery, AfterRecovery)
{
  QDir(TDesignRecovery::Folder()).removeRecursively();
  {
    TfDesignPage crashed(std::make_unique<TScriptedPrompts>());
    auto* o = new TDesignObject;
    o->SetText(QStringLiteral("unsaved"));
    crashed.Designer()->Surface()->AddControlAt(o, QRect(20, 20, 60, 30));
    ASSERT_TRUE(crashed.Recovery()->SaveNow());
    crashed.Recovery()->Flush();
    crashed.Recovery()->Abandon();
  }
  auto* prompts = new TScriptedPrompts;
  prompts->Answers.push_back(TPromptAnswer::Yes);
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QApplication::processEvents();
  TDesignSurface* s = w.Designer()->Surface();
  ASSERT_EQ(s->ControlCount(), 1) << "recovered";
  EXPECT_EQ(QApplication::focusWidget(), s);
  QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w.windowHandle(), Qt::Key_Delete);
  EXPECT_EQ(s->ControlCount(), 0);
  prompts->Answers.push_back(TPromptAnswer::No);
  w.close();
  QDir(TDesignRecovery::Folder()).removeRecursively();
}

// The real program on a real X server, with no click on the page: the layout named on
// the command line opens, Ctrl+A and Delete delete every object, Ctrl+S saves.
TEST(PageFocusOnX, CtrlADeleteDeletesEveryObjectOfTheOpenedLayout)
{
  ASSERT_FALSE(QStandardPaths::findExecutable("Xvfb").isEmpty()) << "Xvfb is installed by scripts/deps.sh";
  ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is installed by scripts/deps.sh";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString layout = home.filePath("every-kind.qzpage");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTAF_TEST_DATA "/every-kind.qzpage"), layout));
  QFile::setPermissions(layout, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_GE(Bytes(layout).count("<DesignObject>"), 18);

  QProcess server;
  const QString display = StartXServer(server, 450);
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
  const QProcessEnvironment env = DesignerEnvironment(display, home.path());
  QProcess designer;
  designer.setProcessEnvironment(env);
  designer.setWorkingDirectory(home.path());
  const auto stop = [&] {
    designer.kill();
    designer.waitForFinished(5000);
    server.kill();
    server.waitForFinished(5000);
  };
  designer.start(QStringLiteral(ZENTAF_DESIGNER_EXE), {layout});
  const QString window = WaitForWindow(display, "Page Designer - every-kind.qzpage");
  if (window.isEmpty())
    stop();
  ASSERT_FALSE(window.isEmpty()) << designer.readAllStandardError().toStdString();
  // Only the keyboard: the pointer never touches the page.
  Type(display, window, {"ctrl+a", "Delete", "ctrl+s"});
  const QString notice = WaitForWindow(display, "Zentaf Page Designer", 10000);
  if (!notice.isEmpty())
    Type(display, notice, {"Return"});
  const bool written = QTest::qWaitFor([&] { return !Bytes(layout).contains("<DesignObject>"); }, 10000);
  stop();
  EXPECT_TRUE(written) << "every object was deleted and the layout saved";
  EXPECT_TRUE(Bytes(layout).contains("<PageDesign10>"));
}
