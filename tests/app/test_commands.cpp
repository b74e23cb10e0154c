/*
 * Drives the design page's editing commands the way a user would, by triggering named actions,
 * clicking ribbon buttons and sending key and mouse events, then checks the objects, undo groups,
 * clipboard and dialogs. CommandsFixture builds one TfDesignPage with scripted prompts and keeps
 * its ribbon, container and surface. Add places objects by store coordinates, Select sets select
 * modes directly and Trigger looks actions up by name. Snapping starts off so exact sizes and
 * positions hold, and tests that need it turn it on. Dialogs are answered through WhenModalOpens
 * callbacks or the page's RunDialog hook, so no run waits for a person.
 */
#include "app/BordersDialog.h"
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/PositionDialog.h"
#include "app/TextDialog.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct CommandsFixture : ::testing::Test {
  // Kept as a raw pointer so the log can be read after the page has taken ownership through the
  // unique_ptr.
  TScriptedPrompts* prompts = new TScriptedPrompts;
  // Members are initialised in declaration order: prompts before the page, and r, d and s after
  // it, since they are read from it.
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignRibbon* r = w.Ribbon();
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();

  // With snapping off, values such as a width of 101 or a left of 113 are not moved to the grid.
  CommandsFixture() { s->SetSnapToGrid(false); }

  // An object with the given store position and size, as a layout file would give it.
  TDesignObject* Add(int Left, int Top, int Width, int Height, const QString& Text = "x")
  {
    TDesignObject* o = nullptr;
    // The object comes back through the out parameter; AddControl puts it on the surface before
    // its stored geometry and text are set.
    w.DoCreateObjectByName(s, "TDesignObject", o);
    s->AddControl(o);
    o->SetStoreLeft(Left);
    o->SetStoreTop(Top);
    o->SetStoreWidth(Width);
    o->SetStoreHeight(Height);
    o->SetText(Text);
    return o;
  }
  void Trigger(const char* Name)
  {
    QAction* a = w.Action(Name);
    ASSERT_NE(a, nullptr) << Name;
    a->trigger();
  }
  void Select(std::initializer_list<TDesignObject*> Objects, TDesignObject* Reference = nullptr)
  {
    // Every object goes to smNone first, so only the listed ones end up selected; Reference gets
    // smFirst and the rest get smAny.
    for (TDesignObject* o : s->Controls())
      o->SetSelectMode(smNone);
    for (TDesignObject* o : Objects)
      o->SetSelectMode(o == Reference ? smFirst : smAny);
  }
  std::vector<QString> Texts()
  {
    std::vector<QString> t;
    // Texts are listed in the surface's control order, which the order commands change; sending to
    // back moves objects to the start.
    for (TDesignObject* o : s->Controls())
      t.push_back(o->Text());
    return t;
  }
  void Key(int K, Qt::KeyboardModifiers M)
  {
    QKeyEvent press(QEvent::KeyPress, K, M);
    // The event is sent straight to the surface, so it does not depend on keyboard focus.
    QApplication::sendEvent(s, &press);
  }
};

} // namespace

TEST_F(CommandsFixture, AlignmentToTheReferenceObject)
{
  TDesignObject* ref = Add(100, 100, 55, 40);
  TDesignObject* a = Add(50, 300, 30, 20);
  TDesignObject* b = Add(300, 500, 80, 60);
  // Clearing the history makes the group count reflect only the alignment.
  d->UndoManager()->ClearAll();
  Select({ref, a, b});
  Trigger("actLayoutAlignLefts");
  EXPECT_EQ(a->StoreLeft(), 100);
  EXPECT_EQ(b->StoreLeft(), 100);
  EXPECT_EQ(ref->StoreLeft(), 100);
  // All three moves form one undo group.
  EXPECT_EQ(d->UndoManager()->GroupCount(), 1);
  // One Undo restores both moved objects.
  Trigger("actEditUndo");
  EXPECT_EQ(a->StoreLeft(), 50);
  EXPECT_EQ(b->StoreLeft(), 300);

  // The Layout menu's Centres centre horizontally: 100 + 28 - 15 = 113.
  Trigger("actLayoutAlignCentres");
  EXPECT_EQ(a->StoreLeft(), 113);
  // Its Middles centre vertically; the context menu names them the other way round.
  Trigger("actLayoutAlignMiddles");
  // ref's top is 100 with half height 20, and a's half height is 10.
  EXPECT_EQ(a->StoreTop(), 100 + 20 - 10);
  Trigger("actObjAlignMiddles");
  // b is 80 wide, so 100 + 28 - 40 = 88.
  EXPECT_EQ(b->StoreLeft(), 100 + 28 - 40);
  Trigger("actObjAlignCentres");
  // b is 60 high, so 100 + 20 - 30 = 90.
  EXPECT_EQ(b->StoreTop(), 100 + 20 - 30);

  // Only follow-selected objects: no reference, nothing aligns. A locked object aligns.
  Select({});
  a->SetSelectMode(smFollow);
  b->SetSelectMode(smFollow);
  Trigger("actLayoutAlignBases");
  // The 110 from the Middles step stays unchanged.
  EXPECT_EQ(a->StoreTop(), 110);
  Select({ref, a});
  a->SetLocked(true);
  r->actArrangeAlignBases->trigger();
  // The bottoms meet: ref's 100 + 40, minus a's height of 20, gives 120.
  EXPECT_EQ(a->StoreTop(), 100 + 40 - 20);
}

TEST_F(CommandsFixture, SizesAndTheirUndo)
{
  TDesignObject* a = Add(0, 0, 100, 50);
  TDesignObject* b = Add(0, 100, 101, 70);
  TDesignObject* c = Add(0, 200, 103, 90);
  d->UndoManager()->ClearAll();
  Trigger("actLayoutSizeWidest");
  EXPECT_FALSE(d->Changed()) << "nothing selected: no undo step";
  Select({a, b, c});
  // Widths of 100, 101 and 103 average 101.33, which is taken as 101.
  r->actHSizeAverage->trigger();
  EXPECT_EQ(a->StoreWidth(), 101);
  EXPECT_EQ(c->StoreWidth(), 101);
  s->SetSnapToGrid(true);
  r->btnHSize->click(); // the face repeats the entry last chosen
  // The face repeats Average; with snapping on, the same width of 101 ends at 100.
  EXPECT_EQ(a->StoreWidth(), 100);
  Trigger("actLayoutSizeTallest");
  // Heights of 50, 70 and 90 give 90 as the tallest.
  EXPECT_EQ(a->StoreHeight(), 90);
  Trigger("actEditUndo");
  EXPECT_EQ(a->StoreHeight(), 50);
  EXPECT_EQ(b->StoreHeight(), 70);
  Select({b}, b);
  a->SetSelectMode(smFollow); // the reference is the first smAny or smFirst object: b
  Trigger("actObjSizeSameHeight");
  // a takes its height of 70 from b.
  EXPECT_EQ(a->StoreHeight(), 70);
}

TEST_F(CommandsFixture, OrderCommands)
{
  TDesignObject* a = Add(0, 0, 10, 10, "A");
  Add(0, 0, 10, 10, "B");
  TDesignObject* c = Add(0, 0, 10, 10, "C");
  Select({a, c});
  // Both selected objects move to the start of the list, C ahead of A, and B ends last.
  Trigger("actLayoutSendToBack");
  EXPECT_EQ(Texts(), (std::vector<QString>{"C", "A", "B"}));
  Trigger("actEditUndo");
  EXPECT_EQ(Texts(), (std::vector<QString>{"A", "B", "C"}));
  Trigger("actObjBringToFront");
  // Bring to front moves A and C to the end of the list.
  EXPECT_EQ(Texts(), (std::vector<QString>{"B", "C", "A"}));
}

TEST_F(CommandsFixture, FontCommandsAndTheDefaultObject)
{
  TDesignObject* small = Add(0, 0, 100, 50);
  TDesignObject* nine = Add(0, 100, 100, 50);
  small->SetFontSize(2);
  small->SetFontBold(true);
  Select({small, nine});
  r->btnFontDecrease->click();
  // Decrease does not take size 2 any lower.
  EXPECT_EQ(small->FontSize(), 2);
  EXPECT_EQ(nine->FontSize(), 7);
  r->btnBold->click();
  // Bold flips on each object separately: the bold one is cleared and the plain one is set.
  EXPECT_FALSE(small->FontBold());
  EXPECT_TRUE(nine->FontBold());
  r->cbFontName->setEditText("Courier New");
  // The font name is applied on textActivated, emitted here as the combo would emit it for a
  // user's choice.
  Q_EMIT r->cbFontName->textActivated("Courier New");
  EXPECT_EQ(small->FontName(), "Courier New");

  // With nothing selected the format goes to the default object, and new objects take it.
  Select({});
  r->selFillColour->SetColour(clYellow);
  r->selFillColour->click();
  Q_EMIT r->cbFontSize->textActivated("12");
  EXPECT_EQ(nine->FillColour(), clWhite);
  EXPECT_EQ(w.DefaultObject()->FillColour(), clYellow);
  r->actHAlignCenter->trigger();
  EXPECT_EQ(w.DefaultObject()->HAlign(), daCenter);
  r->tbToolRect->click();
  // The rectangle tool is armed, and a drag draws a new object that takes the default object's
  // format.
  Mouse::Drag(s, QPoint(300, 300), QPoint(400, 350));
  // The newest object is last in the control list.
  TDesignObject* drawn = s->GetControl(s->ControlCount() - 1);
  EXPECT_EQ(drawn->FillColour(), clYellow);
  EXPECT_EQ(drawn->FontSize(), 12);
  EXPECT_EQ(drawn->HAlign(), daCenter);
  // Outline width: choosing from the list only changes the selector; the face applies it.
  Select({drawn});
  r->selOutlineWidth->SetWidth(4);
  EXPECT_EQ(drawn->BorderWidth(), 1);
  r->selOutlineWidth->click();
  EXPECT_EQ(drawn->BorderWidth(), 4);
}

TEST_F(CommandsFixture, FontColourGoesToTheCurrentBandFontSizeToAll)
{
  TDesignBand* second = d->AppendBand();
  TDesignObject* here = Add(0, 0, 100, 50);
  TDesignObject* there = nullptr;
  w.DoCreateObjectByName(second->Surface(), "TDesignObject", there);
  second->Surface()->AddControl(there);
  here->SetSelectMode(smAny);
  there->SetSelectMode(smAny);
  d->UndoManager()->ClearAll(); // the creations would be a group of their own
  // With band 0 current, the size change reaches objects in every band, while the colour reaches
  // only this band.
  d->SetSelectedBand(0);
  r->btnFontIncrease->click();
  EXPECT_EQ(here->FontSize(), 11);
  EXPECT_EQ(there->FontSize(), 11);
  r->selFontColour->SetColour(clRed);
  r->selFontColour->click();
  EXPECT_EQ(here->FontColour(), clRed);
  EXPECT_EQ(there->FontColour(), clBlack);
  // The font increase makes two groups, one per band, and the colour makes one more in the current
  // band.
  EXPECT_EQ(d->UndoManager()->GroupCount(), 3) << "one group per band for the all-bands command";
}

TEST_F(CommandsFixture, NudgingWithAltArrowsAndTheMenu)
{
  TDesignObject* a = Add(100, 100, 50, 50);
  TDesignObject* b = Add(300, 100, 50, 50);
  b->SetLocked(true);
  Select({a, b});
  d->UndoManager()->ClearAll();
  for (int i = 0; i < 3; ++i)
    Key(Qt::Key_Right, Qt::AltModifier);
  // Three Alt+Right presses move 10 each, taking a from 100 to 130.
  EXPECT_EQ(a->StoreLeft(), 130);
  EXPECT_EQ(b->StoreLeft(), 330) << "nudging moves locked objects too";
  Key(Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(a->StoreLeft(), 120) << "on the page, plain arrows nudge as well";
  // A single Undo reverts all four nudges on both objects.
  Trigger("actEditUndo");
  EXPECT_EQ(a->StoreLeft(), 100);
  EXPECT_EQ(b->StoreLeft(), 300);
  Trigger("actLayoutNudgeDown");
  // Nudge Down also moves by 10.
  EXPECT_EQ(a->StoreTop(), 110);
  r->btnNudgeUp->click();
  EXPECT_EQ(a->StoreTop(), 100);
}

TEST_F(CommandsFixture, LockingAndDeleting)
{
  TDesignObject* a = Add(100, 100, 50, 50, "a");
  TDesignObject* b = Add(300, 100, 50, 50, "b");
  Select({a, b});
  // The toggle locks both selected objects.
  r->btnToggleLock->click();
  EXPECT_TRUE(a->Locked());
  Trigger("actLayoutUnlock");
  EXPECT_FALSE(b->Locked());
  // Both are locked again; b is then unlocked directly, so only a is locked when the cut runs.
  Trigger("actObjLock");
  b->SetLocked(false);
  Trigger("actEditCut");
  // The clipboard text is checked by counting its DesignObject elements.
  EXPECT_EQ(QGuiApplication::clipboard()->text().count("<DesignObject>"), 2) << "cut copies every selected object";
  ASSERT_EQ(s->ControlCount(), 1) << "the locked one stays";
  EXPECT_EQ(s->GetControl(0), a);
  Trigger("actEditUndo");
  EXPECT_EQ(s->ControlCount(), 2);
  // The restored object sits at index 1 again and is selected by hand before it is deleted.
  s->GetControl(1)->SetSelectMode(smAny);
  r->btnDeleteObject->click();
  EXPECT_EQ(s->ControlCount(), 1);
}

TEST_F(CommandsFixture, CopyPasteAndDuplicate)
{
  TDesignObject* a = Add(100, 100, 50, 50, "a");
  Add(300, 100, 50, 50, "b");
  Select({a});
  Trigger("actEditCopy");
  // Copy puts XML text on the clipboard.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("<?xml"));
  d->UndoManager()->ClearAll();
  Trigger("actEditPaste");
  ASSERT_EQ(s->ControlCount(), 3);
  // The pasted object is appended after the two originals.
  TDesignObject* pasted = s->GetControl(2);
  EXPECT_EQ(pasted->Text(), "a");
  EXPECT_EQ(pasted->BoundsRect(), a->BoundsRect());
  EXPECT_EQ(pasted->SelectMode(), smAny);
  EXPECT_NE(a->SelectMode(), smNone) << "the originals stay selected";
  Trigger("actEditUndo");
  EXPECT_EQ(s->ControlCount(), 2) << "Undo removes what was pasted";

  Select({a});
  r->btnDuplicate->click();
  ASSERT_EQ(s->ControlCount(), 3);
  // Duplicate moves the selection to the copy, and the copy keeps the original's left of 100.
  EXPECT_EQ(a->SelectMode(), smNone);
  EXPECT_EQ(s->GetControl(2)->SelectMode(), smAny);
  EXPECT_EQ(s->GetControl(2)->StoreLeft(), 100);

  // Nothing selected: the clipboard gets an empty list and pasting adds nothing.
  Select({});
  Trigger("actEditCopy");
  Trigger("actEditPaste");
  // Copying an empty selection and pasting it leaves the count at 3.
  EXPECT_EQ(s->ControlCount(), 3);
  // Broken XML pastes nothing.
  QGuiApplication::clipboard()->setText("<?xml version=\"1.0\"?><DesignObjects><DesignObject>");
  r->btnPaste->click();
  // A well-formed list whose only object is empty also pastes nothing.
  QGuiApplication::clipboard()->setText("<?xml version=\"1.0\"?><DesignObjects><DesignObject/></DesignObjects>");
  r->btnPaste->click();
  EXPECT_EQ(s->ControlCount(), 3);
}

TEST_F(CommandsFixture, PastingTextMakesATextObjectSizedToIt)
{
  QGuiApplication::clipboard()->setText("A line of pasted text");
  Trigger("actEditPaste");
  ASSERT_EQ(s->ControlCount(), 1);
  TDesignObject* o = s->GetControl(0);
  EXPECT_EQ(o->Text(), "A line of pasted text");
  EXPECT_EQ(o->SelectMode(), smNone);
  EXPECT_EQ(o->Left(), -2);
  EXPECT_EQ(o->Autosize(), 1);
  EXPECT_GT(o->Width(), 100);

  // Twelve lines: only the first ten count for the width.
  QString twelve;
  for (int i = 0; i < 12; ++i)
    twelve += (i == 11 ? QString(60, u'W') : QStringLiteral("short")) + QStringLiteral("\r\n");
  QGuiApplication::clipboard()->setText(twelve);
  Trigger("actEditPaste");
  TDesignObject* lines = s->GetControl(1);
  EXPECT_LT(lines->Width(), 100);
  EXPECT_GT(lines->Height(), 100);

  QGuiApplication::clipboard()->setText(QString(400, u'W'));
  Trigger("actEditPaste");
  EXPECT_EQ(s->GetControl(2)->Width(), s->width()) << "never wider than the page";

  // A very large text is taken whole and the page still paints.
  QGuiApplication::clipboard()->setText(QString(50 * 1024 * 1024, u'x'));
  Trigger("actEditPaste");
  ASSERT_EQ(s->ControlCount(), 4);
  EXPECT_EQ(s->GetControl(3)->Text().size(), 50 * 1024 * 1024);
  // The page must still paint with the 50 MiB text on it.
  RenderWidget(s);
}

TEST_F(CommandsFixture, PastingAPictureKeepsThePicture)
{
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::green);
  QGuiApplication::clipboard()->setImage(picture);
  Trigger("actEditPaste");
  ASSERT_EQ(s->ControlCount(), 1);
  TDesignObject* o = s->GetControl(0);
  EXPECT_EQ(o->Width(), 200);
  EXPECT_EQ(o->Height(), 100);
  EXPECT_EQ(o->Left(), -2);
  ASSERT_TRUE(o->HasImage());
  // A pasted bitmap is stored as type ditBMP at its own size of 200 x 100 pixels.
  EXPECT_EQ(o->ImageType(), ditBMP);

  QImage huge(10000, 10000, QImage::Format_RGB32);
  huge.fill(Qt::blue);
  // In RGB32 this picture takes 10000 x 10000 x 4 bytes, about 400 MB, which is why sharing it
  // with the clipboard matters.
  QGuiApplication::clipboard()->setImage(huge);
  Trigger("actEditPaste");
  TDesignObject* big = s->GetControl(1);
  ASSERT_TRUE(big->HasImage());
  EXPECT_EQ(big->Image()->Picture().constBits(), QGuiApplication::clipboard()->image().constBits())
      << "the object holds the clipboard's picture, not a copy";
  big->SetStoreWidth(500);
  big->SetStoreHeight(500);
  // Stretched to 500 x 500, the picture must fill pixel (50,50) with blue.
  big->SetImageMode(imStretch);
  const QImage shot = RenderWidget(s);
  EXPECT_EQ(PixelRgb(shot, 50, 50), 0x0000FFu);
}

TEST_F(CommandsFixture, TheToolbarShowsWhatTheSelectionShares)
{
  TDesignObject* a = Add(100, 100, 50, 50);
  TDesignObject* b = Add(300, 100, 50, 50);
  TDesignObject* c = Add(500, 100, 50, 50);
  c->SetFontName("Tahoma");
  a->SetFillColour(clYellow);
  b->SetFillColour(clYellow);
  r->cbFontName->setEditText("Before");
  Select({a, c});
  w.ShowSelectionProperties();
  // a and c differ in font name, so the combo keeps its previous text.
  EXPECT_EQ(r->cbFontName->currentText(), "Before");
  Select({a, b});
  w.ShowSelectionProperties();
  // a and b share Arial and a yellow fill, so both values are shown.
  EXPECT_EQ(r->cbFontName->currentText(), "Arial");
  EXPECT_EQ(r->selFillColour->Colour(), clYellow);
  // SelectionPropList holds the shared values keyed by property name.
  EXPECT_EQ(w.SelectionPropList().Values("FONTNAME"), "Arial");
  // A click on the empty page shows the default object's format.
  w.DefaultObject()->SetFontSize(14);
  // A click far from every object selects nothing and shows the default object's values.
  Mouse::Click(s, QPoint(700, 900));
  EXPECT_EQ(r->cbFontSize->currentText(), "14");
  EXPECT_EQ(r->selFillColour->Colour(), clWhite);
  EXPECT_EQ(w.statusBar()->findChildren<QLabel*>().back()->text(), "No objects selected");
  Mouse::Click(s, a->BoundsRect().center());
  EXPECT_EQ(w.statusBar()->findChildren<QLabel*>().back()->text(), "1 object selected");
}

TEST_F(CommandsFixture, SnapToggleAndItsChecks)
{
  s->SetSnapToGrid(true);
  w.UpdateSnapButton();
  EXPECT_TRUE(r->btnSnap->isChecked());
  // The button, the action and the surface must agree whichever one is used.
  r->btnSnap->click();
  EXPECT_FALSE(s->SnapToGrid());
  EXPECT_FALSE(w.Action("actLayoutSnap")->isChecked());
  Trigger("actLayoutSnap");
  EXPECT_TRUE(s->SnapToGrid());
  EXPECT_TRUE(r->btnSnap->isChecked());
  EXPECT_TRUE(w.Action("actLayoutSnap")->isChecked());
}

TEST_F(CommandsFixture, SplitButtonFacesRepeatTheirLastEntry)
{
  TDesignObject* ref = Add(100, 100, 50, 40);
  TDesignObject* a = Add(300, 300, 30, 20);
  Select({ref, a});
  r->btnVAlign->click(); // first entry before any choice: Top Justify
  EXPECT_EQ(ref->VAlign(), vaTop);
  r->actVAlignBase->trigger();
  // The Base entry sets vaBottom, and the face then repeats it.
  EXPECT_EQ(a->VAlign(), vaBottom);
  a->SetVAlign(vaTop);
  r->btnVAlign->click();
  EXPECT_EQ(a->VAlign(), vaBottom);
  r->actVSizeTallest->trigger();
  a->SetStoreHeight(5);
  r->btnVSize->click();
  // The face repeats Tallest, so a grows from 5 to ref's 40.
  EXPECT_EQ(a->StoreHeight(), 40);
}

TEST_F(CommandsFixture, EveryEntryIsThere)
{
  for (const char* name :
       {"actFileNew",          "actFileOpen",      "actFileSave",      "actFileSaveAs",     "actFilePrintSetup",
        "actFilePrintPreview", "actFilePrint",     "actFileExit",      "actEditCopy",       "actEditCut",
        "actEditPaste",        "actEditDelete",    "actEditSelectAll", "actEditSelectNone", "actEditUndo",
        "actFormatText",       "actFormatBorders", "actFormatImage",   "actLayoutLock",     "actLayoutUnlock",
        "actHelpAbout",        "actObjProperties", "actObjPosition",   "actObjImage"})
    EXPECT_NE(w.Action(name), nullptr) << name;
  // Copy keeps Ctrl+C, and Delete uses Shift+Delete.
  EXPECT_EQ(w.Action("actEditCopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(w.Action("actEditDelete")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  // The object-image entry exists but is hidden.
  EXPECT_FALSE(w.Action("actObjImage")->isVisible());
  // The printing entries open their dialogs; cancelled, nothing is printed, asked or shown.
  QStringList dialogs;
  // Every dialog the page runs is logged by class name and cancelled.
  w.RunDialog = [&dialogs](QDialog& Dialog) {
    dialogs << Dialog.metaObject()->className();
    return int(QDialog::Rejected);
  };
  Trigger("actFilePrint");
  EXPECT_EQ(dialogs, QStringList({"QPrintDialog"}));
  // Cancelled printing raises no prompt.
  EXPECT_TRUE(prompts->Log.isEmpty());
  // Print Setup opens the page set-up dialog of the system's printer; on a computer
  // without printers it says so instead of opening nothing.
  Trigger("actFilePrintSetup");
  // NativeFormat means a system printer is set up; otherwise the page shows a notice instead of
  // the set-up dialog.
  if (w.Printer().outputFormat() == QPrinter::NativeFormat) {
    EXPECT_EQ(dialogs.last(), "QPageSetupDialog");
    EXPECT_TRUE(prompts->Log.isEmpty());
  } else {
    EXPECT_EQ(dialogs.size(), 1);
    ASSERT_EQ(prompts->Log.size(), 1);
    EXPECT_TRUE(prompts->Log.first().startsWith("notice: No printer is installed"))
        << prompts->Log.first().toStdString();
  }
  // Every object made gets the context menu.
  EXPECT_EQ(Add(0, 0, 10, 10)->PopupMenu(), w.ObjectMenu());
}

TEST_F(CommandsFixture, ScreenshotsOfTheRibbonPagesAndTheContextMenu)
{
  w.resize(1280, 800);
  w.show();
  Add(200, 200, 400, 150, "A text box")->SetSelectMode(smFirst);
  // Events are processed so layout and painting are done before the grab.
  QApplication::processEvents();
  for (int page = 0; page < 3; ++page) {
    r->Bar->setCurrentIndex(page);
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    SaveShot(shot, QStringLiteral("window-page-%1").arg(page));
    // Each ribbon page must fit within the 1280-pixel window.
    EXPECT_LE(r->Bar->sizeHint().width(), 1280);
  }
  w.ObjectMenu()->popup(w.mapToGlobal(QPoint(300, 300)));
  QApplication::processEvents();
  const QImage menu = w.ObjectMenu()->grab().toImage();
  SaveShot(menu, "context-menu");
  int visible = 0;
  for (QAction* a : w.ObjectMenu()->actions())
    visible += a->isVisible() && !a->isSeparator();
  // Thirteen visible entries, not counting separators.
  EXPECT_EQ(visible, 13);
  // At least 18 pixels per entry, so the entries are not squeezed.
  EXPECT_GT(menu.height(), 13 * 18);
  w.ObjectMenu()->hide();
}

TEST_F(CommandsFixture, MenuEntriesOpenThePropertyDialogs)
{
  TDesignObject* a = Add(100, 100, 200, 100);
  TDesignObject* b = Add(400, 100, 200, 100);
  b->SetFontName("Courier New");
  Select({a, b});
  w.ShowSelectionProperties();

  // Text dialog: only the colour changes, on both; the fonts stay different.
  WhenModalOpens([](QWidget* dialog) {
    auto* text = qobject_cast<TfDesignText*>(dialog);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->windowTitle(), "Text");
    text->FontColour()->SetColour(clRed);
    // The dialog learns of the colour through colourChosen, emitted here as a user's pick would
    // emit it.
    Q_EMIT text->FontColour()->colourChosen(clRed);
    text->OkButton()->click();
  });
  Trigger("actFormatText");
  EXPECT_EQ(a->FontColour(), clRed);
  EXPECT_EQ(b->FontColour(), clRed);
  // The font name was mixed across the selection, so it stays untouched.
  EXPECT_EQ(b->FontName(), "Courier New");
  Trigger("actEditUndo");
  EXPECT_EQ(a->FontColour(), clBlack);

  // Borders dialog, cancelled: nothing changes.
  WhenModalOpens([](QWidget* dialog) {
    auto* borders = qobject_cast<TfDesignBorders*>(dialog);
    ASSERT_NE(borders, nullptr);
    // A colour is chosen and then the dialog is cancelled, so the colour must not be applied.
    Q_EMIT borders->BorderColour()->colourChosen(clBlue);
    borders->CancelButton()->click();
  });
  Trigger("actObjBorders");
  EXPECT_EQ(a->BorderColour(), clBlack);

  // Position dialog from the context menu: every selected object takes the position.
  WhenModalOpens([](QWidget* dialog) {
    auto* position = qobject_cast<TfDesignPosition*>(dialog);
    ASSERT_NE(position, nullptr);
    position->LeftEdit()->setText("12.5");
    position->TopEdit()->setText("10.25");
    position->OkButton()->click();
  });
  Trigger("actObjPosition");
  // 12.5 in the dialog is 125 in store units, and 10.25 gives 102.5.
  EXPECT_EQ(a->StoreLeft(), 125);
  EXPECT_EQ(a->StoreTop(), 102) << "102.5 goes to the even neighbour";
  EXPECT_EQ(b->StoreLeft(), 125);

  // Properties without a reference object opens nothing.
  Select({});
  Trigger("actObjProperties");
  // No modal dialog may be left open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
