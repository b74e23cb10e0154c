// The usual keys on the page: Delete, the arrows, Ctrl+D and Escape, each one undoable
// step where the command is undoable; and Escape in the in-place editor.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a shown page with two objects, a and b, and an empty undo history. Members start
// in declaration order, so prompts exists before w, and d, s and undo are read only after w is
// built.
struct PageKeys : ::testing::Test {
  // The raw pointer is kept so tests can still reach the prompts after the page takes ownership of
  // them.
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();
  TDesignUndoManager* undo = d->UndoManager();
  TDesignObject* a = nullptr;
  TDesignObject* b = nullptr;

  void SetUp() override
  {
    // Snapping is off, so the positions the tests expect come only from the keys they send.
    s->SetSnapToGrid(false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    a = Add(QRect(60, 60, 120, 40), "a");
    b = Add(QRect(300, 200, 120, 40), "b");
    // Clearing after the two additions keeps them from being undo steps, so GroupCount starts at 0
    // and Undo reverts only what the test did.
    undo->ClearAll();
  }
  TDesignObject* Add(QRect R, const QString& Text)
  {
    TDesignObject* o = nullptr;
    // o is null before this call and comes back through the third argument, filled with the new
    // object.
    w.DoCreateObjectByName(s, "TDesignObject", o);
    s->AddControlAt(o, R);
    o->SetText(Text);
    return o;
  }
  // A click on the object's middle, as the window system delivers it: selects it and
  // gives the page the keys.
  void ClickOn(TDesignObject* o) { QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, o->BoundsRect().center()); }
  // Counts the objects whose SelectMode is not smNone; each comparison adds 0 or 1.
  int Selected()
  {
    int n = 0;
    for (TDesignObject* o : s->Controls())
      n += o->SelectMode() != smNone;
    return n;
  }
};

} // namespace

TEST_F(PageKeys, ArrowsNudgeByOneMillimetreAndUndoAsOneStep)
{
  ClickOn(a);
  ASSERT_EQ(QApplication::focusWidget(), s);
  const int left = a->StoreLeft(), top = a->StoreTop(), otherLeft = b->StoreLeft();
  struct TCase {
    Qt::Key Key;
    int DX, DY;
  };
  // The offsets add up from the start: Right gives (10,0), Down (10,10), Left (0,10), and Up
  // returns to (0,0). One step is 10 store units.
  for (const TCase& c : {TCase{Qt::Key_Right, 10, 0}, TCase{Qt::Key_Down, 10, 10}, TCase{Qt::Key_Left, 0, 10},
                         TCase{Qt::Key_Up, 0, 0}}) {
    QTest::keyClick(s, c.Key);
    EXPECT_EQ(a->StoreLeft(), left + c.DX);
    EXPECT_EQ(a->StoreTop(), top + c.DY);
  }
  EXPECT_EQ(b->StoreLeft(), otherLeft) << "only the selection moves";
  // One more Right leaves a at left + 10. A single Undo then goes back to left, which shows the
  // five nudges formed one group.
  QTest::keyClick(s, Qt::Key_Right);
  EXPECT_EQ(a->StoreLeft(), left + 10);
  w.actUndo()->trigger();
  EXPECT_EQ(a->StoreLeft(), left) << "a run of nudges undoes as one step, as with Alt+arrow";
  EXPECT_EQ(a->StoreTop(), top);
}

TEST_F(PageKeys, ShiftArrowsNudgeByATenthOfAMillimetre)
{
  ClickOn(a);
  const int left = a->StoreLeft(), top = a->StoreTop();
  // A Shift step is 1 unit. Two Rights and one Down give (+2,+1); then Left and two Ups give
  // (+1,−1).
  QTest::keyClick(s, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(s, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(s, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(a->StoreLeft(), left + 2);
  EXPECT_EQ(a->StoreTop(), top + 1);
  QTest::keyClick(s, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(s, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(s, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(a->StoreLeft(), left + 1);
  EXPECT_EQ(a->StoreTop(), top - 1);
  EXPECT_EQ(s->ControlCount(), 2) << "Shift+arrow neither selects nor adds";
  EXPECT_TRUE(d->Changed());
  w.actUndo()->trigger();
  EXPECT_EQ(a->StoreLeft(), left);
  EXPECT_EQ(a->StoreTop(), top);
}

TEST_F(PageKeys, DeleteDeletesTheSelectionAsOneUndoableStep)
{
  ClickOn(a);
  // A Shift-click adds b to the selection that the click on a began.
  Mouse::Click(s, b->BoundsRect().center(), Qt::ShiftModifier);
  ASSERT_EQ(Selected(), 2);
  QTest::keyClick(s, Qt::Key_Delete);
  EXPECT_EQ(s->ControlCount(), 0);
  // Removing both objects counts as one group, so a single Undo restores both.
  EXPECT_EQ(undo->GroupCount(), 1);
  w.actUndo()->trigger();
  EXPECT_EQ(s->ControlCount(), 2);
}

TEST_F(PageKeys, CtrlDDuplicatesAndEscapeSelectsNothing)
{
  ClickOn(a);
  // The copy is appended at index 2 and keeps the text "a".
  QTest::keyClick(s, Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(s->ControlCount(), 3);
  EXPECT_EQ(s->GetControl(2)->Text(), "a");
  EXPECT_EQ(Selected(), 1) << "the copy is selected";
  w.actUndo()->trigger();
  EXPECT_EQ(s->ControlCount(), 2);

  ClickOn(a);
  ASSERT_EQ(Selected(), 1);
  QTest::keyClick(s, Qt::Key_Escape);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(undo->GroupCount(), 0) << "selecting is not a change";
}

TEST_F(PageKeys, KeysInTextBoxesStayThere)
{
  ClickOn(a);
  QComboBox* size = w.Ribbon()->cbFontSize;
  size->setFocus();
  // With the cursor at 0, Delete removes the "1" of "12" and leaves "2"; the box keeps the key, so
  // the page's objects and selection stay as they were.
  size->lineEdit()->setText("12");
  size->lineEdit()->setCursorPosition(0);
  QTest::keyClick(size->lineEdit(), Qt::Key_Delete);
  QTest::keyClick(size->lineEdit(), Qt::Key_Right);
  EXPECT_EQ(size->lineEdit()->text(), "2");
  EXPECT_EQ(s->ControlCount(), 2) << "Delete in a box deletes a character, not the object";
  EXPECT_EQ(Selected(), 1);
}

TEST_F(PageKeys, EscapeLeavesTheInPlaceEditorWithoutChangingTheText)
{
  ClickOn(a);
  // A double-click on the selected object opens its in-place editor.
  Mouse::DoubleClick(s, a->BoundsRect().center());
  ASSERT_NE(a->Editor(), nullptr);
  QTest::keyClicks(a->Editor(), "typed");
  // The cursor sits at the end of "typed", so Delete removes nothing and Left only moves the
  // cursor.
  QTest::keyClick(a->Editor(), Qt::Key_Delete);
  QTest::keyClick(a->Editor(), Qt::Key_Left);
  EXPECT_EQ(a->Editor()->toPlainText(), "typed") << "Delete and the arrows edit the text";
  EXPECT_EQ(s->ControlCount(), 2);
  QTest::keyClick(a->Editor(), Qt::Key_Escape);
  // Queued events run before the check, so the editor's closing has finished when Editor() is
  // read.
  QApplication::processEvents();
  EXPECT_EQ(a->Editor(), nullptr);
  EXPECT_FALSE(a->Editing());
  EXPECT_EQ(a->Text(), "a");
  EXPECT_EQ(undo->GroupCount(), 0);
  EXPECT_FALSE(d->Changed());
  EXPECT_EQ(Selected(), 1) << "the first Escape only leaves the editor";
  // The second Escape goes to whichever widget has focus once the editor is gone.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(Selected(), 0);
}
