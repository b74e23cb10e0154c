// Redo through the window: it re-applies what Undo took back, group by group, and a new
// change makes what was undone unreachable.
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

struct RedoFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();
  TDesignUndoManager* undo = d->UndoManager();

  RedoFixture() { s->SetSnapToGrid(false); }

  TDesignObject* Add(QRect R, const QString& Text)
  {
    TDesignObject* o = nullptr;
    w.DoCreateObjectByName(s, "TDesignObject", o);
    s->AddControlAt(o, R);
    o->SetText(Text);
    return o;
  }
  // The whole design as its file would hold it.
  QByteArray State() { return d->ToXMLBytes(w.DesignHeader()); }
  void Trigger(const char* Name)
  {
    QAction* a = w.Action(Name);
    ASSERT_NE(a, nullptr) << Name;
    a->trigger();
  }
  void Select(TDesignObject* o)
  {
    for (TDesignObject* c : s->Controls())
      c->SetSelectMode(smNone);
    o->SetSelectMode(smFirst);
  }
  // Sends a key to the window as the shortcut system receives it.
  void Shortcut(const QKeySequence& Keys)
  {
    for (QAction* a : w.findChildren<QAction*>())
      if (a->shortcuts().contains(Keys)) {
        a->trigger();
        return;
      }
    ADD_FAILURE() << "no action has " << Keys.toString().toStdString();
  }
};

} // namespace

TEST_F(RedoFixture, RedoAfterThreeUndosRestoresEachStateInTurn)
{
  TDesignObject* a = Add(QRect(40, 40, 100, 30), "a");
  TDesignObject* b = Add(QRect(200, 60, 60, 30), "b");
  Add(QRect(300, 90, 80, 40), "c");
  undo->ClearAll();
  auto selectAll = [this] {
    for (TDesignObject* c : s->Controls())
      c->SetSelectMode(smAny);
  };

  // Five commands of different kinds, each a group of its own, the state after each kept.
  std::vector<QByteArray> states{State()};
  Select(a);
  Trigger("actLayoutBringToFront");
  states.push_back(State());
  selectAll();
  Trigger("actLayoutSizeWidest");
  states.push_back(State());
  Trigger("actLayoutAlignTops");
  states.push_back(State());
  Select(b);
  Trigger("actEditDelete");
  states.push_back(State());
  Select(a);
  Trigger("actLayoutSendToBack");
  states.push_back(State());
  ASSERT_EQ(undo->GroupCount(), 5);
  for (size_t i = 1; i < states.size(); ++i)
    ASSERT_NE(states[i], states[i - 1]) << "command " << i << " changed the design";

  // Three undos walk back (an undone delete brings its object back in front, so the
  // states met on the way back are kept as they are), three redos walk forward again.
  std::vector<QByteArray> back{State()};
  for (int i = 0; i < 3; ++i) {
    Trigger("actEditUndo");
    back.push_back(State());
  }
  EXPECT_EQ(back[1], states[4]) << "undoing Send to Back restores the order";
  EXPECT_NE(back[2], back[1]) << "undoing the delete brings the object back";
  EXPECT_EQ(undo->GroupCount(), 2);
  EXPECT_EQ(undo->RedoCount(), 3);
  Shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(State(), back[2]);
  Shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(State(), back[1]);
  Trigger("actEditRedo");
  EXPECT_EQ(State(), states[5]) << "three redos restore the state before the three undos";
  Trigger("actEditRedo");
  EXPECT_EQ(State(), states[5]) << "nothing is left to redo";

  // The history is as it was before the undos: it groups and undoes the same way.
  EXPECT_EQ(undo->GroupCount(), 5);
  for (size_t i = 1; i < back.size(); ++i) {
    Trigger("actEditUndo");
    EXPECT_EQ(State(), back[i]) << "undo " << i << " after the redos";
  }
  Trigger("actEditUndo");
  Trigger("actEditUndo");
  EXPECT_FALSE(d->Changed());
}

TEST_F(RedoFixture, AChangeAfterAnUndoEmptiesTheRedoList)
{
  TDesignObject* a = Add(QRect(40, 40, 100, 30), "a");
  Add(QRect(200, 40, 100, 30), "b");
  undo->ClearAll();
  Select(a);
  Trigger("actLayoutBringToFront");
  Trigger("actLayoutSendToBack");
  Trigger("actEditUndo");
  Trigger("actEditUndo");
  EXPECT_EQ(undo->RedoCount(), 2);

  // A run of nudges is a change too.
  Trigger("actLayoutNudgeLeft");
  const QByteArray changed = State();
  EXPECT_EQ(undo->RedoCount(), 0);
  Trigger("actEditRedo");
  EXPECT_EQ(State(), changed);

  // Saving clears it with the undo history.
  Trigger("actEditUndo");
  EXPECT_EQ(undo->RedoCount(), 1);
  prompts->SaveFiles.push_back(TestTempDir() + "/redo-save.qzpage");
  ASSERT_TRUE(w.DoSaveAs());
  EXPECT_EQ(undo->RedoCount(), 0);
  const QByteArray saved = State();
  Trigger("actEditRedo");
  EXPECT_EQ(State(), saved);
}

TEST_F(RedoFixture, RedoOfAnUndonePastePutsTheObjectsBack)
{
  Add(QRect(40, 40, 100, 30), "a");
  TDesignObject* b = Add(QRect(200, 40, 100, 30), "b");
  undo->ClearAll();
  Select(b);
  Trigger("actEditCopy");
  Trigger("actEditPaste");
  const QByteArray after = State();
  ASSERT_EQ(s->ControlCount(), 3);
  Trigger("actEditUndo");
  EXPECT_EQ(s->ControlCount(), 2);
  Trigger("actEditRedo");
  EXPECT_EQ(State(), after);
  EXPECT_EQ(undo->GroupCount(), 1);
  EXPECT_EQ(undo->PendingCount(), 0);
  Trigger("actEditUndo");
  EXPECT_EQ(s->ControlCount(), 2);
}
