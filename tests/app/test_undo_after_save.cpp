// Undo after a save does nothing, whatever command came last: the design never differs
// from its file without the user being asked.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/PositionDialog.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each fixture owns one shown page with scripted prompts and a save file named after its own
// address, so separate fixture objects never share a file.
struct UndoAfterSaveFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();
  QString file = TestTempDir() + "/undo-after-save-" + QString::number(quintptr(this)) + ".qzpage";

  UndoAfterSaveFixture()
  {
    // Snapping is off so objects keep the exact rectangles given. The window is shown and
    // activated so focus changes and keyboard events reach its widgets.
    s->SetSnapToGrid(false);
    w.resize(1400, 900);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
  }

  // Made through DoCreateObjectByName, as the designer makes objects, then placed at R with the
  // given text.
  TDesignObject* Add(QRect R, const QString& Text)
  {
    TDesignObject* o = nullptr;
    w.DoCreateObjectByName(s, "TDesignObject", o);
    s->AddControlAt(o, R);
    o->SetText(Text);
    return o;
  }
  QByteArray FileBytes() const
  {
    QFile f(file);
    // Returns an empty array when the file cannot be opened, so a failed save shows up as a
    // difference.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void SaveNow()
  {
    // The scripted prompts answer the Save As question with this file, and DoSaveAs must report
    // success.
    prompts->SaveFiles.push_back(file);
    ASSERT_TRUE(w.DoSaveAs());
  }
};

} // namespace

// Each row ends with a different kind of command, saves, lets every pending event run
// (focus changes, deferred editor commits), undoes, and compares the design with its file.
TEST_F(UndoAfterSaveFixture, UndoAfterSaveChangesNothing)
{
  // Name labels the row through SCOPED_TRACE, and Command applies one kind of change to the first
  // object.
  struct TCase {
    const char* Name;
    std::function<void(UndoAfterSaveFixture&, TDesignObject*)> Command;
  };
  const std::vector<TCase> cases = {
      {"Alt+arrow nudge",
       [](UndoAfterSaveFixture& f, TDesignObject* o) {
         o->SetSelectMode(smFirst);
         f.s->setFocus();
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
         QApplication::sendEvent(f.s, &press);
         QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier);
         QApplication::sendEvent(f.s, &release);
       }},
      {"ribbon button",
       [](UndoAfterSaveFixture& f, TDesignObject* o) {
         o->SetSelectMode(smFirst);
         f.w.Ribbon()->btnNudgeDown->click();
       }},
      {"ribbon font size box",
       [](UndoAfterSaveFixture& f, TDesignObject* o) {
         o->SetSelectMode(smFirst);
         QComboBox* box = f.w.Ribbon()->cbFontSize;
         box->setFocus();
         box->lineEdit()->selectAll();
         // Typing 20 and pressing Return commits through the box's own line edit, as a user would.
         QTest::keyClicks(box->lineEdit(), "20");
         QTest::keyClick(box->lineEdit(), Qt::Key_Return);
       }},
      {"drag",
       [](UndoAfterSaveFixture& f, TDesignObject* o) {
         const QPoint c = o->BoundsRect().center();
         Mouse::Click(f.s, c);
         Mouse::Drag(f.s, c, c + QPoint(30, 25));
       }},
      {"in-place edit left open",
       [](UndoAfterSaveFixture& f, TDesignObject* o) {
         const QPoint c = o->BoundsRect().center();
         Mouse::Click(f.s, c);
         // The first click selects the object and the double-click opens its in-place editor. The
         // typed text is left uncommitted for the save to pick up.
         Mouse::DoubleClick(f.s, c);
         ASSERT_NE(o->Editor(), nullptr);
         o->Editor()->setFocus();
         o->Editor()->setPlainText("typed in place");
       }},
      {"dialog",
       [](UndoAfterSaveFixture& f, TDesignObject* o) {
         o->SetSelectMode(smFirst);
         WhenModalOpens([](QWidget* dlg) {
           // Answers whatever dialog the position action opens: the first line edit, if there is
           // one, gets 30, and the dialog is accepted.
           const auto edits = dlg->findChildren<QLineEdit*>();
           if (!edits.isEmpty())
             edits.first()->setText("30");
           static_cast<QDialog*>(dlg)->accept();
         });
         f.w.Action("actObjPosition")->trigger();
       }},
  };

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every round starts from a surface with no objects. Two fresh objects and a save then give
    // the baseline file.
    while (s->ControlCount() > 0)
      s->DeleteControl(0);
    TDesignObject* o = Add(QRect(100, 100, 120, 40), "before");
    // The second object gives the design something the command does not touch.
    TDesignObject* other = Add(QRect(300, 300, 60, 30), "other");
    Q_UNUSED(other);
    SaveNow();
    const QByteArray before = FileBytes();

    c.Command(*this, o);
    QApplication::processEvents();
    SaveNow();
    const QByteArray saved = FileBytes();
    // The second save must differ from the first; otherwise the row would test nothing.
    EXPECT_NE(saved, before) << "the command changed the design";
    // Three more rounds of events let deferred work, such as an editor commit on focus loss, run
    // before Changed is read.
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    EXPECT_FALSE(d->Changed()) << "nothing has changed since the save";

    w.actUndo()->trigger();
    QApplication::processEvents();
    // The saved file is expected to be the UTF-8 byte order mark followed by the XML of the design
    // with the page header. This lets the live design be compared byte for byte after Undo.
    const QByteArray bom("\xEF\xBB\xBF");
    EXPECT_EQ(bom + d->ToXMLBytes(w.DesignHeader()), saved) << "undo after a save left the design as saved";
    EXPECT_FALSE(d->Changed());
  }
}

// With the real notices: the "Layout Saved" box takes the focus while it is up, and
// whatever that focus change finishes (an open in-place edit) is in the file and is not
// left for Undo to take back.
TEST(UndoAfterSaveRealPrompts, AnOpenInPlaceEditIsSavedAndNotUndone)
{
  // Built without scripted prompts, so the Layout Saved notice is a real modal box, which the
  // handler closes and counts.
  TfDesignPage w;
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();
  s->SetSnapToGrid(false);
  w.resize(1400, 900);
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  TDesignObject* o = nullptr;
  w.DoCreateObjectByName(s, "TDesignObject", o);
  s->AddControlAt(o, QRect(100, 100, 120, 40));
  o->SetText("before");
  const QString file = TestTempDir() + "/undo-after-save-real.qzpage";
  const QPoint c = o->BoundsRect().center();
  Mouse::Click(s, c);
  Mouse::DoubleClick(s, c);
  ASSERT_NE(o->Editor(), nullptr);
  o->Editor()->setFocus();
  o->Editor()->setPlainText("typed in place");
  QApplication::processEvents();

  int notices = 0;
  std::function<void(QWidget*)> close = [&](QWidget* dlg) {
    ++notices;
    static_cast<QDialog*>(dlg)->accept();
  };
  WhenModalOpens(close);
  ASSERT_TRUE(w.DoSaveDesign(file));
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  // Exactly one modal is expected, the notice after the save.
  EXPECT_EQ(notices, 1);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray saved = f.readAll();
  EXPECT_TRUE(saved.contains("<TEXT>typed in place</TEXT>"));
  EXPECT_FALSE(d->Changed());
  // Undo must leave the typed text in place, because it was already saved.
  w.actUndo()->trigger();
  EXPECT_EQ(o->Text(), "typed in place");
  EXPECT_FALSE(d->Changed());
}
