// The window's keys and the ribbon's boxes: the edit shortcuts act on the design while a
// font box has the focus, typing into the boxes still works, and choosing from a ribbon
// box or drop-down gives the focus back to the page.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The members are built in declaration order. prompts goes into the window's unique_ptr, which
// takes ownership. Then r, d and s are read from the window that was just built, so they must stay
// declared after w.
struct RibbonKeys : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignRibbon* r = w.Ribbon();
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();

  // The window has to be shown and active before a test starts, or the focus and the key clicks
  // would not reach its widgets.
  void SetUp() override
  {
    s->SetSnapToGrid(false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  // Makes the object through the window's by-name factory and places it on the surface at 200 by
  // 80. For example, Add(100, 100, "a") covers x 100 to 300 and y 100 to 180.
  TDesignObject* Add(int Left, int Top, const QString& Text)
  {
    TDesignObject* o = nullptr;
    w.DoCreateObjectByName(s, "TDesignObject", o);
    s->AddControl(o);
    o->SetStoreLeft(Left);
    o->SetStoreTop(Top);
    o->SetStoreWidth(200);
    o->SetStoreHeight(80);
    o->SetText(Text);
    return o;
  }
  // Clears every object's selection first, so only the listed objects stay selected. An empty list
  // leaves nothing selected.
  void Select(std::initializer_list<TDesignObject*> Objects)
  {
    for (TDesignObject* o : s->Controls())
      o->SetSelectMode(smNone);
    for (TDesignObject* o : Objects)
      o->SetSelectMode(smAny);
  }
  // Each comparison adds 1 for a selected object and 0 otherwise.
  int Selected() const
  {
    int n = 0;
    for (TDesignObject* o : s->Controls())
      n += o->SelectMode() != smNone;
    return n;
  }
  // Clicks into the text of an editable ribbon box, as a user starts typing there.
  void ClickInto(QComboBox* Box)
  {
    QTest::mouseClick(Box->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(Box->hasFocus()) << "the box takes the focus";
  }
  // A key pressed where the focus is.
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
  {
    // Sends the key to whatever widget holds the focus, as a real keystroke would, so the
    // shortcuts are tried from the ribbon box itself.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key(Key), Modifiers);
  }
};

// Chooses entry Index of a list the way a user does: opens the list and clicks the entry.
void Pick(QComboBox* Box, int Index)
{
  // scrollTo brings the entry into the viewport, so the centre of its visualRect is a point the
  // click can reach.
  Box->showPopup();
  QAbstractItemView* view = Box->view();
  const QModelIndex item = Box->model()->index(Index, 0);
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  ASSERT_FALSE(view->isVisible()) << "the list closes on the click";
}

} // namespace

TEST_F(RibbonKeys, ChoosingAFontSizeGivesTheFocusToThePageSoCtrlZUndoesIt)
{
  TDesignObject* o = Add(100, 100, "a");
  Select({o});
  // An empty history means the next Ctrl+Z can only undo the size chosen below.
  d->UndoManager()->ClearAll();
  ClickInto(r->cbFontSize);
  Pick(r->cbFontSize, r->cbFontSize->findText("14"));
  EXPECT_EQ(o->FontSize(), 14);
  EXPECT_EQ(QApplication::focusWidget(), s);
  Press(Qt::Key_Z, Qt::ControlModifier);
  // 9 is the size the object had before 14 was chosen.
  EXPECT_EQ(o->FontSize(), 9) << "Ctrl+Z undoes the size just chosen";

  // Choosing a font name does the same.
  ClickInto(r->cbFontName);
  // The ASSERT_NE checks that entry 1 differs from the current font, so choosing it is a real
  // change and the undo can be seen.
  const QString family = r->cbFontName->itemText(1);
  ASSERT_NE(family, o->FontName());
  Pick(r->cbFontName, 1);
  EXPECT_EQ(o->FontName(), family);
  EXPECT_EQ(QApplication::focusWidget(), s);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(o->FontName(), family);
}

TEST_F(RibbonKeys, TypingIntoTheFontBoxesStillWorks)
{
  TDesignObject* o = Add(100, 100, "a");
  Select({o});
  ClickInto(r->cbFontSize);
  // End and three Backspaces clear a size of up to three characters, such as "9". Typing "207"
  // then gives "207", and the Backspace at 131 leaves "20".
  Press(Qt::Key_End);
  for (int i = 0; i < 3; ++i)
    Press(Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), "207");
  Press(Qt::Key_Backspace);
  EXPECT_EQ(r->cbFontSize->currentText(), "20");
  Press(Qt::Key_Return);
  EXPECT_EQ(o->FontSize(), 20);
  EXPECT_EQ(QApplication::focusWidget(), s) << "Enter chooses the size and the page has the focus again";

  const QString family = r->cbFontName->itemText(2);
  ClickInto(r->cbFontName);
  Press(Qt::Key_End);
  // Presses Backspace once for each character of the box's text, so it ends empty whatever font
  // was shown.
  for (qsizetype i = r->cbFontName->currentText().size(); i > 0; --i)
    Press(Qt::Key_Backspace);
  EXPECT_EQ(r->cbFontName->currentText(), "");
  QTest::keyClicks(QApplication::focusWidget(), family + "x");
  Press(Qt::Key_Backspace);
  EXPECT_EQ(r->cbFontName->currentText(), family);
  Press(Qt::Key_Return);
  EXPECT_EQ(o->FontName(), family);
  EXPECT_EQ(QApplication::focusWidget(), s);
}

TEST_F(RibbonKeys, EditShortcutsActOnTheDesignWhileAFontBoxHasTheFocus)
{
  // The cast gives both boxes the QComboBox* type so the braced list has a single element type.
  for (QComboBox* box : {static_cast<QComboBox*>(r->cbFontName), r->cbFontSize}) {
    SCOPED_TRACE(box->toolTip().toStdString());
    s->ClearControls();
    // The loop runs twice. Putting plain text on the clipboard means the "<DesignObject>" count
    // after Ctrl+C can only come from this pass's copy.
    QGuiApplication::clipboard()->setText("typed text");
    TDesignObject* a = Add(100, 100, "a");
    Add(400, 100, "b");
    d->UndoManager()->ClearAll();
    Select({a});
    ClickInto(box);
    const QString boxText = box->currentText();
    // Run after each shortcut: the box keeps the focus and its text, so the key acted on the
    // design and not on the box.
    const auto stillInTheBox = [&] {
      EXPECT_TRUE(box->hasFocus());
      EXPECT_EQ(box->currentText(), boxText) << "the box kept its text";
    };

    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), 2) << "Ctrl+A selects every object";
    stillInTheBox();
    Press(Qt::Key_C, Qt::ControlModifier);
    // Two selected objects give two "<DesignObject>" entries in the copied text.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count("<DesignObject>"), 2) << "Ctrl+C copies the objects";
    stillInTheBox();
    Press(Qt::Key_V, Qt::ControlModifier);
    // The paste adds copies of both copied objects, so 2 becomes 4.
    EXPECT_EQ(s->ControlCount(), 4) << "Ctrl+V pastes the objects";
    stillInTheBox();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s->ControlCount(), 2) << "Ctrl+Z undoes the paste";
    stillInTheBox();
    Select({a});
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(s->ControlCount(), 1) << "Ctrl+X cuts the object";
    EXPECT_EQ(QGuiApplication::clipboard()->text().count("<DesignObject>"), 1);
    stillInTheBox();
    // Stops the pass before GetControl(0) if the cut did not leave exactly one object.
    ASSERT_EQ(s->ControlCount(), 1);
    Select({s->GetControl(0)});
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(s->ControlCount(), 0) << "Shift+Del deletes the object";
    stillInTheBox();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s->ControlCount(), 1) << "Ctrl+Z brings it back";
    stillInTheBox();
  }
}

TEST_F(RibbonKeys, ChoosingFromAnyRibbonDropDownGivesTheFocusToThePage)
{
  TDesignObject* o = Add(100, 100, "a");
  Add(400, 300, "b");
  Select({o});
  // Each case pairs an action that picks from a ribbon control with a check that the choice took
  // effect on the design or the selector.
  const struct {
    const char* Name;
    std::function<void()> Choose;
    std::function<bool()> Done;
  } cases[] = {
      {"pen width", [&] { r->selOutlineWidth->Entry(3)->click(); }, [&] { return r->selOutlineWidth->Width() == 3; }},
      {"pen style", [&] { r->selOutlineStyle->Entry(2)->click(); }, [&] { return o->BorderStyle() == TPenStyle(2); }},
      {"font colour", [&] { r->selFontColour->Panel()->findChild<QAbstractButton*>("automatic")->click(); },
       [&] { return r->selFontColour->Colour() == r->selFontColour->AutomaticColour(); }},
      {"arrange menu", [&] { r->actArrangeSendFront->trigger(); }, [&] { return s->GetControl(1) == o; }},
      {"alignment menu", [&] { r->actHAlignRight->trigger(); }, [&] { return o->HAlign() == daRight; }},
  };
  // Each case starts with the focus in the font name box, so the focus check shows that the choice
  // itself handed it back to the page.
  for (const auto& c : cases) {
    ClickInto(r->cbFontName);
    c.Choose();
    EXPECT_TRUE(c.Done()) << c.Name;
    EXPECT_EQ(QApplication::focusWidget(), s) << c.Name;
  }
}

TEST_F(RibbonKeys, LeavingAFontBoxWithoutChoosingChangesNothing)
{
  // The boxes show the selection's font; clicking into a box and back onto the page
  // chooses nothing, so nothing is recorded and the next Ctrl+Z undoes the last real change.
  TDesignObject* o = Add(100, 100, "a");
  o->SetFontSize(12);
  o->SetFontName(r->cbFontName->itemText(3));
  // Clears the history so the font setters above do not count as recorded changes.
  d->UndoManager()->ClearAll();
  // For an object added at (100, 100) this is (110, 110), inside its 200 by 80 area.
  const QPoint inside(o->Left() + 10, o->Top() + 10);
  QTest::mouseClick(s, Qt::LeftButton, {}, inside);
  ASSERT_NE(o->SelectMode(), smNone);
  ASSERT_FALSE(d->UndoManager()->Changed()) << "a click changes nothing";
  ASSERT_EQ(r->cbFontSize->currentText(), "12");
  ASSERT_EQ(r->cbFontName->currentText(), r->cbFontName->itemText(3));
  for (QComboBox* box : {static_cast<QComboBox*>(r->cbFontName), r->cbFontSize}) {
    ClickInto(box);
    // Clicking the page moves the focus away from the box without choosing an entry.
    QTest::mouseClick(s, Qt::LeftButton, {}, inside);
    EXPECT_EQ(QApplication::focusWidget(), s);
  }
  EXPECT_FALSE(d->UndoManager()->Changed()) << "nothing was chosen";
}

TEST_F(RibbonKeys, AChoiceLeavesTheFocusInAnInPlaceEditor)
{
  // The colour selectors take no focus, so a text being edited on the page stays open.
  TDesignObject* o = Add(100, 100, "a");
  Select({o});
  // The in-place editor gets the focus explicitly, since the test checks that the colour choice
  // does not take it away.
  o->StartEdit();
  ASSERT_NE(o->Editor(), nullptr);
  o->Editor()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), o->Editor());
  r->selFillColour->Panel()->findChild<QAbstractButton*>("automatic")->click();
  EXPECT_EQ(QApplication::focusWidget(), o->Editor());
  EXPECT_NE(o->Editor(), nullptr) << "the edit goes on";
}

// Closing a window while a font box still holds typed text: the box's leave handling runs
// while the window is taken apart and must not reach the freed design.
TEST(RibbonKeysTeardown, DestroyingTheWindowWithTypedTextInAFontBox)
{
  for (const char* box : {"size", "name"}) {
    SCOPED_TRACE(box);
    // Each pass uses a new window that owns its own prompts.
    auto w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(new TScriptedPrompts));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QComboBox* combo = std::string(box) == "size" ? static_cast<QComboBox*>(w->Ribbon()->cbFontSize)
                                                  : static_cast<QComboBox*>(w->Ribbon()->cbFontName);
    // The text is typed without Enter, so it is still pending in the box when reset destroys the
    // window on the next line.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), std::string(box) == "size" ? "36" : "Courier");
    w.reset();
  }
  // The test passes if destroying both windows did not crash.
  SUCCEED() << "the windows were destroyed without touching a freed design";
}
