// The barcode dialogs: Properties on a static barcode opens the dialog of its dimension,
// filled from the first selected barcode's own settings; Ok applies only what the user
// changed (and the content line, which barcodes ignore) to the whole selection as one
// undoable step; Cancel changes nothing.
#include "app/BarcodeDialog.h"
#include "app/DesignPage.h"
#include "app/TextDialog.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/Barcodes.h"
#include "platform/NameValueList.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a list from "NAME=value" lines, keeping their order.
TNameValueList List(std::initializer_list<const char*> Lines)
{
  TNameValueList list;
  for (const char* line : Lines)
    list.Add(QString::fromUtf8(line));
  return list;
}

// Runs the dialog that opens next: checks it is a TDialog, lets Edit work on it, then
// presses Ok or Cancel. Opened tells whether it came.
template <class TDialog> void Answer(bool& Opened, std::function<void(TDialog*)> Edit, bool Ok)
{
  // Reset first, so that Opened stays false unless the handler runs.
  Opened = false;
  WhenModalOpens([&Opened, Edit = std::move(Edit), Ok](QWidget* w) {
    auto* dialog = qobject_cast<TDialog*>(w);
    // When a different dialog opens, the test fails and that dialog is rejected, so its modal loop
    // returns and the test goes on.
    if (!dialog) {
      ADD_FAILURE() << "opened " << w->metaObject()->className();
      qobject_cast<QDialog*>(w)->done(QDialog::Rejected);
      return;
    }
    Opened = true;
    // The dialog must be active before clicks and key presses reach it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    if (Edit)
      Edit(dialog);
    // Edit may already have closed the dialog, so Ok or Cancel is clicked only while it is still
    // shown.
    if (dialog->isVisible())
      QTest::mouseClick(Ok ? dialog->OkButton() : dialog->CancelButton(), Qt::LeftButton);
    // A dialog that ignored the click would keep its modal loop running; rejecting it ends the
    // loop.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->done(QDialog::Rejected);
    }
  });
}

// Chooses entry Index of a list the way a user does: opens the list and clicks the entry.
void Pick(QComboBox* Box, int Index)
{
  Box->showPopup();
  QAbstractItemView* view = Box->view();
  const QModelIndex item = Box->model()->index(Index, 0);
  // Scrolling first keeps the entry's rectangle inside the viewport for entries far down the list,
  // such as 22 of the encodings.
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  // These assertions return only from Pick; the caller goes on after a failure.
  ASSERT_FALSE(view->isVisible()) << "the list closes on the click";
  ASSERT_EQ(Box->currentIndex(), Index);
}

void ClickBox(QCheckBox* Box) { QTest::mouseClick(Box, Qt::LeftButton, {}, Box->rect().center()); }

struct BarcodeFixture : ::testing::Test {
  // Scripted prompts keep real message boxes from blocking the test.
  TfDesignPage w{std::make_unique<TScriptedPrompts>()};
  TDesignSurface* s = w.Designer()->Surface();

  TDesignObject* Add(const char* Class, const QRect& R, std::initializer_list<const char*> Settings = {})
  {
    TDesignObject* o = nullptr;
    w.DoCreateObjectByName(s, QString::fromLatin1(Class), o);
    // The new object is placed at R before its settings from the list are applied.
    s->AddControlAt(o, R);
    o->SetPropertyList(List(Settings));
    return o;
  }
  // Selects the objects by clicking the first and shift-clicking the others.
  void Select(std::initializer_list<TDesignObject*> Objects)
  {
    // The old selection is cleared so it cannot join the new one; each shift-click adds one
    // object.
    s->SelectNone();
    bool first = true;
    for (TDesignObject* o : Objects) {
      Mouse::Click(s, o->BoundsRect().center(), first ? Qt::NoModifier : Qt::ShiftModifier);
      first = false;
    }
    // The dialog fills itself from the first selected object, so the first one clicked must be the
    // first selected.
    ASSERT_EQ(s->FirstSelected(), *Objects.begin());
  }
  void Properties() { w.Action("actObjProperties")->trigger(); }
  static TNameValueList Own(TDesignObject* O)
  {
    TNameValueList list;
    O->GetPropertyList(list, false);
    return list;
  }
  QStringList AllXml() const
  {
    QStringList xml;
    // The XML of every control, in control order; comparing two snapshots shows whether anything
    // on the surface changed.
    for (int i = 0; i < s->ControlCount(); ++i)
      xml << s->GetControl(i)->ToXMLString2();
    return xml;
  }
};

// The same list with Key set to Value.
TNameValueList With(TNameValueList L, const char* Key, const char* Value)
{
  // L is taken by value, so the caller's list stays as it was.
  L.SetValue(QString::fromLatin1(Key), QString::fromLatin1(Value));
  return L;
}

} // namespace

TEST_F(BarcodeFixture, PropertiesShowsTheBarcodesSettingsAndItsRotation)
{
  const struct {
    const char* Rotate;
    const char* Shown;
  } cases[] = {{"0", "None"}, {"90", "Right (90)"}, {"180", "Base (180)"}, {"270", "Left (270)"}, {"45", "None"}};
  for (const auto& c : cases) {
    TDesignObject* b = Add("TDesignBarcode", QRect(20, 20, 200, 60),
                           {"BCENCODING=17", "BCCHECKSUM=1", "BCSHOW=2", "BCPOSITION=5", "BCDRAWBMP=1"});
    b->SetPropertyByName(QStringLiteral("BCROTATE"), QString::fromLatin1(c.Rotate));
    Select({b});
    // The snapshot taken before the dialog opens lets the test check that Cancel left every
    // control as it was.
    const QStringList before = AllXml();
    bool opened;
    Answer<TfDesignBarcode>(
        opened,
        [&c](TfDesignBarcode* d) {
          EXPECT_EQ(d->windowTitle(), "Barcode");
          EXPECT_EQ(d->Rotation()->currentText(), c.Shown) << c.Rotate;
          EXPECT_EQ(d->Encoding()->currentText(), "UPC E1");
          EXPECT_TRUE(d->Checksum()->isChecked());
          EXPECT_EQ(d->ShowText()->currentText(), "Label with type");
          EXPECT_EQ(d->TextPosition()->currentText(), "Bottom Centre");
          EXPECT_TRUE(d->RenderAsBitmap()->isChecked());
          EXPECT_FALSE(d->ContentEdit()->isVisible()) << "a static barcode has no content";
          EXPECT_FALSE(d->ContentLabel()->isVisible());
        },
        false);
    Properties();
    EXPECT_TRUE(opened) << c.Rotate;
    EXPECT_EQ(AllXml(), before) << "Cancel changes nothing";
    // Clearing the surface leaves only the next case's barcode, which then becomes the one
    // selected.
    s->ClearControls();
  }
}

TEST_F(BarcodeFixture, OkAppliesOnlyTheChangedSettingsToEverySelectedObjectInOneUndoStep)
{
  // The three barcodes differ in every setting. a is selected first, so the dialog shows its EAN
  // 13 encoding (14), show mode 1, position 3 and rotation 90.
  TDesignObject* a = Add("TDesignBarcode", QRect(20, 20, 200, 60),
                         {"BCENCODING=14", "BCSHOW=1", "BCPOSITION=3", "BCROTATE=90", "TEXT=123"});
  TDesignObject* b = Add("TDesignBarcode", QRect(20, 100, 200, 60), {"BCENCODING=3", "BCCHECKSUM=1", "BCSHOW=3"});
  TDesignObject* c = Add("TDesignBarcode", QRect(20, 180, 200, 60), {"BCENCODING=22", "BCDRAWBMP=1", "TEXT=x"});
  // A data field in the selection keeps its content although the list carries an empty
  // content line.
  TDesignObject* f = Add("TDesignField", QRect(260, 20, 120, 30), {"TEXT=[Name]"});
  f->SetPropertyByName(QStringLiteral("Content"), QStringLiteral("Customer.Name"));
  Select({a, b, c, f});
  // Clearing the undo history means exactly the two Oks below are undone, back to this state.
  w.Designer()->UndoManager()->ClearAll();
  const QStringList before = AllXml();
  const TNameValueList ownA = Own(a), ownB = Own(b), ownC = Own(c), ownF = Own(f);

  bool opened;
  Answer<TfDesignBarcode>(
      opened,
      [](TfDesignBarcode* d) {
        // The first selected barcode's own settings, not what the selection shares.
        EXPECT_EQ(d->Encoding()->currentText(), "EAN 13");
        EXPECT_EQ(d->ShowText()->currentText(), "Label with value");
        EXPECT_EQ(d->TextPosition()->currentText(), "Bottom Left");
        EXPECT_EQ(d->Rotation()->currentText(), "Right (90)");
        EXPECT_FALSE(d->Checksum()->isChecked());
        // Entry 2 is "Base (180)", so the only changed setting is the rotation, 180.
        Pick(d->Rotation(), 2);
      },
      true);
  Properties();
  ASSERT_TRUE(opened);
  // Each barcode gains the new rotation and keeps the rest of its own list.
  EXPECT_EQ(Own(a), With(ownA, "BCROTATE", "180"));
  EXPECT_EQ(Own(b), With(ownB, "BCROTATE", "180"));
  EXPECT_EQ(Own(c), With(ownC, "BCROTATE", "180"));
  // The field takes the empty content line without losing its own content.
  EXPECT_EQ(Own(f), ownF);
  EXPECT_EQ(f->Content(), "Customer.Name");
  EXPECT_TRUE(w.Designer()->Changed());
  const QStringList afterFirst = AllXml();

  // Two settings at once reach all three barcodes; their encodings stay their own.
  Answer<TfDesignBarcode>(
      opened,
      [](TfDesignBarcode* d) {
        // The dialog fills from a again, which now has the rotation set by the first Ok.
        EXPECT_EQ(d->Rotation()->currentText(), "Base (180)");
        // a had no checksum, so this click checks the box and every barcode gets CheckSum set, b
        // included, which already had it.
        ClickBox(d->Checksum());
        Pick(d->TextPosition(), 4);
      },
      true);
  Properties();
  ASSERT_TRUE(opened);
  for (TDesignObject* o : {a, b, c}) {
    const TBarcodeSettings& set = static_cast<TDesignBarcode*>(o)->Settings();
    EXPECT_TRUE(set.CheckSum);
    EXPECT_EQ(set.TextPos, 4);
    EXPECT_EQ(set.BarRotate, 180);
  }
  // Settings the user did not touch stay per object: b keeps encoding 3, and c keeps show mode 0,
  // since it never set one.
  EXPECT_EQ(static_cast<TDesignBarcode*>(b)->Settings().Encoding, 3);
  EXPECT_EQ(static_cast<TDesignBarcode*>(c)->Settings().ShowText, 0);

  // Each Ok was one step for the whole selection.
  w.actUndo()->trigger();
  EXPECT_EQ(AllXml(), afterFirst);
  w.actUndo()->trigger();
  EXPECT_EQ(AllXml(), before);
}

TEST_F(BarcodeFixture, CancelAfterChangesLeavesTheSelectionUnchanged)
{
  TDesignObject* a = Add("TDesignBarcode", QRect(20, 20, 200, 60), {"BCENCODING=5"});
  // A 1D and a 2D barcode, each of which opens the dialog of its own dimension.
  TDesignObject* b = Add("TDesignBarcode2D", QRect(20, 100, 80, 80), {"BCENCODING=4", "BCQUIET=1"});
  const QStringList before = AllXml();
  w.Designer()->UndoManager()->ClearAll();
  bool opened;
  Select({a});
  Answer<TfDesignBarcode>(
      opened,
      [](TfDesignBarcode* d) {
        Pick(d->Encoding(), 20);
        ClickBox(d->RenderAsBitmap());
        Pick(d->Rotation(), 3);
      },
      false);
  Properties();
  EXPECT_TRUE(opened);
  Select({b});
  Answer<TfDesignBarcode2D>(
      opened,
      [](TfDesignBarcode2D* d) {
        ClickBox(d->QuietZone());
        Pick(d->Encoding(), 0);
      },
      false);
  Properties();
  EXPECT_TRUE(opened);
  // Changes made in either dialog and then cancelled leave no trace and do not mark the designer
  // as changed.
  EXPECT_EQ(AllXml(), before);
  EXPECT_FALSE(w.Designer()->Changed());
}

TEST_F(BarcodeFixture, The2DDialogShowsAndAppliesThe2DSettings)
{
  // a is selected first, so the dialog shows encoding 9 ("Data Matric ECC 2000"), rotation 270 and
  // an unchecked quiet zone, since a has no BCQUIET.
  TDesignObject* a = Add("TDesignBarcode2D", QRect(20, 20, 80, 80), {"BCENCODING=9", "BCROTATE=270"});
  TDesignObject* b = Add("TDesignBarcode2D", QRect(120, 20, 80, 80), {"BCENCODING=15", "BCQUIET=1"});
  Select({a, b});
  const TNameValueList ownB = Own(b);
  bool opened;
  Answer<TfDesignBarcode2D>(
      opened,
      [](TfDesignBarcode2D* d) {
        EXPECT_EQ(d->windowTitle(), "2D Barcode");
        EXPECT_EQ(d->Encoding()->currentText(), "Data Matric ECC 2000");
        EXPECT_EQ(d->Rotation()->currentText(), "Left (270)");
        EXPECT_FALSE(d->QuietZone()->isChecked());
        // Entry 12 goes to both barcodes, and b keeps its quiet zone.
        Pick(d->Encoding(), 12);
      },
      true);
  Properties();
  ASSERT_TRUE(opened);
  EXPECT_EQ(static_cast<TDesignBarcode2D*>(a)->Settings().Encoding, 12);
  EXPECT_EQ(Own(b), With(ownB, "BCENCODING", "12"));
}

// The data-bound barcodes open the text dialog like any other object.
TEST_F(BarcodeFixture, BoundBarcodesOpenTheTextDialog)
{
  for (const char* kind : {"TDesignBarcodeField", "TDesignBarcode2DField"}) {
    TDesignObject* o = Add(kind, QRect(20, 20, 200, 60), {"BCROTATE=180"});
    Select({o});
    bool opened;
    // nullptr becomes an empty std::function, so the dialog is only checked and then cancelled.
    Answer<TfDesignText>(opened, nullptr, false);
    Properties();
    EXPECT_TRUE(opened) << kind;
    s->ClearControls();
  }
}

// --- The dialogs on their own: what they record

TEST(BarcodeDialog, ChangingOnlyTheRotationRecordsItAndAnEmptyContent)
{
  // The dialog is used on its own, with no design page; before it is first shown it has no
  // property list.
  TfDesignBarcode d;
  EXPECT_FALSE(d.HasPropList());
  TNameValueList changed;
  bool opened;
  Answer<TfDesignBarcode>(
      opened,
      [&changed](TfDesignBarcode* b) {
        // Filling the controls from the list records nothing, so changed starts empty.
        EXPECT_TRUE(changed.IsEmpty()) << "filling records nothing: " << changed.Text().toStdString();
        // Picking 1 and then 3 leaves only the last choice, BCROTATE=270. TEXT is not the content,
        // so the content line still goes out empty.
        Pick(b->Rotation(), 1);
        Pick(b->Rotation(), 3);
      },
      true);
  EXPECT_TRUE(d.ShowBarcodeDialog(
      List({"TEXT=42", "BCENCODING=1", "BCCHECKSUM=0", "BCSHOW=0", "BCPOSITION=0", "BCROTATE=0", "BCDRAWBMP=0"}),
      changed));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(d.HasPropList());
  // The changed settings come first and the content line last.
  EXPECT_EQ(changed.Lines(), QStringList({"BCROTATE=270", "CONTENT="}));
}

// Each case uses a fresh dialog on the same list. Its rotation is 90, so picking entry 0 is a
// change.
TEST(BarcodeDialog, ListsRecordTheirPositionsAndCheckBoxesOneThenZero)
{
  const struct {
    const char* Name;
    std::function<void(TfDesignBarcode*)> Change;
    QStringList Recorded;
  } cases[] = {
      {"encoding", [](TfDesignBarcode* b) { Pick(b->Encoding(), 22); }, {"BCENCODING=22"}},
      {"show text", [](TfDesignBarcode* b) { Pick(b->ShowText(), 3); }, {"BCSHOW=3"}},
      {"position", [](TfDesignBarcode* b) { Pick(b->TextPosition(), 2); }, {"BCPOSITION=2"}},
      {"rotation", [](TfDesignBarcode* b) { Pick(b->Rotation(), 0); }, {"BCROTATE=0"}},
      {"checksum", [](TfDesignBarcode* b) { ClickBox(b->Checksum()); }, {"BCCHECKSUM=1"}},
      {"bitmap",
       [](TfDesignBarcode* b) {
         ClickBox(b->RenderAsBitmap());
         EXPECT_TRUE(b->RenderAsBitmap()->isChecked());
       },
       {"BCDRAWBMP=1"}},
      {"bitmap twice",
       [](TfDesignBarcode* b) {
         // Two clicks return the box to its starting state, but the setting is still recorded, as
         // 0.
         ClickBox(b->RenderAsBitmap());
         ClickBox(b->RenderAsBitmap());
         EXPECT_FALSE(b->RenderAsBitmap()->isChecked());
       },
       {"BCDRAWBMP=0"}},
  };
  for (const auto& c : cases) {
    TfDesignBarcode d;
    TNameValueList changed;
    bool opened;
    Answer<TfDesignBarcode>(opened, c.Change, true);
    EXPECT_TRUE(d.ShowBarcodeDialog(
        List({"BCENCODING=1", "BCCHECKSUM=0", "BCSHOW=0", "BCPOSITION=0", "BCROTATE=90", "BCDRAWBMP=0"}), changed));
    EXPECT_EQ(changed.Lines(), c.Recorded + QStringList{"CONTENT="}) << c.Name;
  }
}

TEST(BarcodeDialog, ReadsValuesLenientlyAndIgnoresEmptyOnes)
{
  TfDesignBarcode d;
  // The state of the six controls as numbers: list positions, and 1 or 0 for the check boxes.
  const auto state = [&d] {
    return QStringList{QString::number(d.Encoding()->currentIndex()), QString::number(d.Checksum()->isChecked()),
                       QString::number(d.ShowText()->currentIndex()), QString::number(d.TextPosition()->currentIndex()),
                       QString::number(d.Rotation()->currentIndex()), QString::number(d.RenderAsBitmap()->isChecked())};
  };
  const QStringList initial = state();
  // The encoding list starts at its first entry, while the other three lists start with none
  // chosen.
  EXPECT_EQ(initial, QStringList({"0", "0", "-1", "-1", "-1", "0"})) << "the first encoding is chosen at first";
  // Lenient reading: 13.7 gives entry 13, 180.9 gives the 180 entry (2), and "Yes" and "T" check
  // their boxes.
  d.SetFromPropList(
      List({"BCENCODING=13.7", "BCCHECKSUM=Yes", "BCSHOW=2", "BCPOSITION=1", "BCROTATE=180.9", "BCDRAWBMP=T"}));
  EXPECT_EQ(state(), QStringList({"13", "1", "2", "1", "2", "1"}));
  // Empty values leave the controls as they start; the dialog shown again starts afresh.
  d.SetFromPropList(
      List({"BCENCODING=", "BCCHECKSUM=", "BCSHOW=", "BCPOSITION=", "BCROTATE=", "BCDRAWBMP=", "CONTENT="}));
  EXPECT_EQ(state(), initial);
  EXPECT_TRUE(d.ContentEdit()->isHidden());
  // A code beyond the list chooses no entry.
  d.SetFromPropList(List({"BCENCODING=40", "BCROTATE=-90", "BCCHECKSUM=No"}));
  EXPECT_EQ(d.Encoding()->currentIndex(), -1);
  EXPECT_EQ(d.Rotation()->currentText(), "None");
  EXPECT_FALSE(d.Checksum()->isChecked());
}

TEST(BarcodeDialog, AContentInTheListShowsItsRowAndOkRecordsTheEditedText)
{
  TfDesignBarcode d;
  TNameValueList changed;
  bool opened;
  Answer<TfDesignBarcode>(
      opened,
      [](TfDesignBarcode* b) {
        EXPECT_TRUE(b->ContentEdit()->isVisible());
        EXPECT_TRUE(b->ContentLabel()->isVisible());
        EXPECT_EQ(b->ContentLabel()->text(), "Content : ");
        EXPECT_EQ(b->ContentEdit()->text(), "Order.Number");
        // Selecting all first makes the typed text replace the old content.
        b->ContentEdit()->selectAll();
        QTest::keyClicks(b->ContentEdit(), "Order.Code");
      },
      true);
  EXPECT_TRUE(d.ShowBarcodeDialog(List({"CONTENT=Order.Number", "BCROTATE=0"}), changed));
  // Only the content was edited, so it is the only line recorded.
  EXPECT_EQ(changed.Lines(), QStringList({"CONTENT=Order.Code"}));

  // Without a content the row is hidden again and the line goes out empty.
  changed.Clear();
  Answer<TfDesignBarcode>(
      opened, [](TfDesignBarcode* b) { EXPECT_FALSE(b->ContentEdit()->isVisible()); }, true);
  EXPECT_TRUE(d.ShowBarcodeDialog(List({"BCROTATE=0"}), changed));
  EXPECT_EQ(changed.Lines(), QStringList({"CONTENT="}));
}

TEST(BarcodeDialog, CancelReturnsFalse)
{
  TfDesignBarcode2D d;
  TNameValueList changed;
  bool opened;
  Answer<TfDesignBarcode2D>(
      opened, [](TfDesignBarcode2D* b) { ClickBox(b->QuietZone()); }, false);
  // Cancel gives false. changed may still hold BCQUIET from the click, since recording happens
  // while the dialog is open, but no content line is added.
  EXPECT_FALSE(d.ShowBarcodeDialog(List({"BCENCODING=0", "BCQUIET=0"}), changed));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(changed.IndexOfName("CONTENT") >= 0) << "Cancel adds no content line";
}

TEST(Barcode2DDialog, StartsWithNoEncodingAndRecordsQuietZoneAndEncoding)
{
  TfDesignBarcode2D d;
  TNameValueList changed;
  bool opened;
  Answer<TfDesignBarcode2D>(
      opened,
      [&changed](TfDesignBarcode2D* b) {
        // Unlike the 1D dialog, the 2D encoding list starts with no entry chosen.
        EXPECT_EQ(b->Encoding()->currentIndex(), -1);
        EXPECT_EQ(b->Encoding()->currentText(), "");
        EXPECT_EQ(b->Rotation()->currentText(), "Right (90)");
        ClickBox(b->QuietZone());
        // Recording happens while the dialog is open. A second change of the same setting replaces
        // its line rather than adding another.
        EXPECT_EQ(changed.Lines(), QStringList({"BCQUIET=1"}));
        ClickBox(b->QuietZone());
        EXPECT_EQ(changed.Lines(), QStringList({"BCQUIET=0"}));
      },
      true);
  EXPECT_TRUE(d.ShowBarcodeDialog(List({"BCROTATE=90", "BCQUIET=0"}), changed));
  // Ok appends the empty content line after the quiet zone. No encoding was chosen, so no encoding
  // line is recorded.
  EXPECT_EQ(changed.Lines(), QStringList({"BCQUIET=0", "CONTENT="})) << "no encoding chosen, none recorded";

  changed.Clear();
  Answer<TfDesignBarcode2D>(
      opened,
      [](TfDesignBarcode2D* b) {
        // The second list has no BCENCODING, so the list is back to no entry.
        EXPECT_EQ(b->Encoding()->currentIndex(), -1) << "a new showing starts afresh";
        Pick(b->Encoding(), 18);
      },
      true);
  EXPECT_TRUE(d.ShowBarcodeDialog(List({"BCROTATE=90"}), changed));
  EXPECT_EQ(changed.Lines(), QStringList({"BCENCODING=18", "CONTENT="}));
}

TEST(BarcodeDialog, BothAreFixedSizeToolWindowsWithOkAsDefault)
{
  TfDesignBarcode one;
  TfDesignBarcode2D two;
  const struct {
    TBarcodeDialogBase* Dialog;
    QSize Least;
    std::span<const TBarcodeSymbology> Symbologies;
  } cases[] = {{&one, QSize(393, 255), BarcodeSymbologies()}, {&two, QSize(394, 219), Barcode2DSymbologies()}};
  for (const auto& c : cases) {
    QDialog* d = c.Dialog;
    // Masking keeps only the window type, without the hint flags.
    EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(d->minimumSize(), d->maximumSize()) << "not resizable";
    EXPECT_GE(d->width(), c.Least.width());
    EXPECT_GE(d->height(), c.Least.height());
    EXPECT_TRUE(c.Dialog->OkButton()->isDefault());
    EXPECT_FALSE(c.Dialog->CancelButton()->isDefault());
    // The list has one entry per table row, and each row's Code is the position of its label.
    ASSERT_EQ(c.Dialog->Encoding()->count(), int(c.Symbologies.size()));
    for (const TBarcodeSymbology& s : c.Symbologies)
      EXPECT_EQ(c.Dialog->Encoding()->itemText(s.Code), QString::fromLatin1(s.Label));
  }
  // The labels differ from the placeholder captions where the two tables disagree.
  EXPECT_EQ(one.Encoding()->itemText(17), "UPC E1");
  EXPECT_EQ(two.Encoding()->itemText(9), "Data Matric ECC 2000");
}

TEST(Barcode2DDialog, EncodingsDrawnDifferentlyFromTheirNameSaySoInTheirTooltips)
{
  TfDesignBarcode2D dialog;
  QComboBox* list = dialog.Encoding();
  // Items 8 and 7 and the composites 3 to 5 have tooltips with the texts checked here; item 0 has
  // none.
  EXPECT_TRUE(list->itemData(8, Qt::ToolTipRole).toString().contains("ECC 200"));
  EXPECT_TRUE(list->itemData(7, Qt::ToolTipRole).toString().contains("No encoder"));
  for (int composite : {3, 4, 5})
    EXPECT_TRUE(list->itemData(composite, Qt::ToolTipRole).toString().contains("|")) << composite;
  EXPECT_TRUE(list->itemData(0, Qt::ToolTipRole).toString().isEmpty()) << "QR Code is what it says";
  // Choosing an entry sets the list's own tooltip to that entry's tooltip.
  list->setCurrentIndex(8);
  EXPECT_EQ(list->toolTip(), list->itemData(8, Qt::ToolTipRole).toString());
}
