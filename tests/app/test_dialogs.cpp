// The property dialogs: filling from a property list, recording only what the user
// changes, the dynamic image dialog's fixed entries, the position dialog's checks, the
// about box, and the layout of each dialog.
#include "app/AboutDialog.h"
#include "app/BarcodeDialog.h"
#include "app/BordersDialog.h"
#include "app/ImageDialog.h"
#include "app/ImagePathDialog.h"
#include "app/PositionDialog.h"
#include "app/RibbonWidgets.h"
#include "app/TextDialog.h"
#include "objects/Barcodes.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a property list from "KEY=value" lines, adding them one by one in the given order.
TNameValueList List(std::initializer_list<const char*> Lines)
{
  TNameValueList list;
  for (const char* line : Lines)
    list.Add(QString::fromUtf8(line));
  return list;
}

// Runs the dialog that opens next: waits until it is the active window, lets Edit work on
// it, then presses Ok or Cancel (unless Edit closed it already); a dialog that stays open
// fails the test.
template <class TDialog> void Answer(std::function<void(TDialog*)> Edit, bool Ok)
{
  // Edit is moved into the handler and Ok is copied, because the handler runs later, once the
  // dialog's exec() has started.
  WhenModalOpens([Edit = std::move(Edit), Ok](QWidget* w) {
    auto* dialog = qobject_cast<TDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    // Waits until the dialog is the active window so that the key and mouse events sent by Edit
    // reach it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    if (Edit)
      Edit(dialog);
    // When Edit already closed the dialog (by Enter, reject() or a button), no button is pressed a
    // second time.
    if (dialog->isVisible())
      (Ok ? dialog->OkButton() : dialog->CancelButton())->click();
    // A dialog still open after its button was pressed refused to close; done(Rejected) ends
    // exec() so the test does not hang.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->done(QDialog::Rejected);
    }
  });
}

// Chooses entry Index of a list the way a user does: opens the list and clicks the entry.
void Pick(QComboBox* Box, int Index)
{
  // Opens the popup and scrolls the entry into view so that visualRect gives a point inside the
  // viewport. Unlike setCurrentIndex, a real click also emits the combo box's activated signal.
  Box->showPopup();
  QAbstractItemView* view = Box->view();
  const QModelIndex item = Box->model()->index(Index, 0);
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  ASSERT_FALSE(view->isVisible()) << "the list closes on the click";
  ASSERT_EQ(Box->currentIndex(), Index);
}

// Clicks the palette swatch of a colour selector named Name ("Red", "Blue", ...).
void ChooseColour(TColorSelector* Selector, const char* Name)
{
  // Looks through every button under the selector's panel and clicks the first whose tooltip is
  // Name; when none matches, FAIL() ends this helper with a failure.
  for (QAbstractButton* b : Selector->Panel()->findChildren<QAbstractButton*>())
    if (b->toolTip() == QLatin1String(Name)) {
      b->click();
      return;
    }
  FAIL() << "no swatch " << Name;
}

// Every text a user reads in a dialog: labels, group titles, button and tab captions and
// the entries of its lists.
QStringList Captions(QWidget* Dialog)
{
  // The window title comes first; each descendant adds its label text, group title, button text or
  // tab captions.
  QStringList texts{Dialog->windowTitle()};
  for (QWidget* w : Dialog->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(w))
      texts << label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(w))
      texts << group->title();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      texts << button->text();
    else if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    // This test is separate from the chain above, so it adds list entries on their own. Font combo
    // boxes are skipped, so the installed font names are not collected.
    if (auto* box = qobject_cast<QComboBox*>(w); box && !qobject_cast<QFontComboBox*>(w))
      for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
  }
  return texts;
}

// The controls of a dialog that a user sees, not the parts inside combo and spin boxes.
QList<QWidget*> VisibleControls(QWidget* Dialog)
{
  QList<QWidget*> result;
  for (QWidget* w : Dialog->findChildren<QWidget*>()) {
    // isVisibleTo(Dialog) drops widgets on hidden pages; the window() test drops widgets that live
    // in separate windows, such as combo box popups.
    if (!w->isVisibleTo(Dialog) || w->window() != Dialog)
      continue;
    const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w);
    bool inner = false;
    // Walks up to the dialog. A widget inside a combo box, spin box or tab bar (such as their line
    // edits and buttons) counts as inner and is left out.
    for (QWidget* p = w->parentWidget(); p && p != Dialog; p = p->parentWidget())
      inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p);
    // Tab bars are left out themselves as well as their parts.
    if (control && !inner && !qobject_cast<QTabBar*>(w))
      result << w;
  }
  return result;
}

// Shows the dialog at its preferred size and checks that every visible control lies
// inside it, is no smaller than it needs to be and overlaps no other; saves a picture.
void ExpectLaidOut(QDialog* Dialog, const QString& ShotName)
{
  // The dialog is shown before it is resized so that its layout is active. processEvents then lets
  // pending layout events run before any geometry is read.
  Dialog->show();
  Dialog->resize(Dialog->sizeHint());
  QApplication::processEvents();
  const QRect bounds = Dialog->rect();
  const QList<QWidget*> controls = VisibleControls(Dialog);
  // Fewer than three controls means the dialog did not lay out its contents at all.
  ASSERT_GE(controls.size(), 3);
  QList<QRect> rects;
  for (QWidget* w : controls) {
    // Geometry is relative to each widget's parent, so positions are mapped into dialog
    // coordinates before comparing.
    const QRect r(w->mapTo(Dialog, QPoint(0, 0)), w->size());
    EXPECT_TRUE(bounds.contains(r)) << ShotName.toStdString() << ": " << w->metaObject()->className();
    // Only the width is checked against the minimum size hint, not the height.
    EXPECT_GE(w->width(), w->minimumSizeHint().width())
        << ShotName.toStdString() << ": " << w->metaObject()->className();
    rects << r;
  }
  // Each pair is checked once; ten controls give 45 checks. A label inside a group box is not
  // affected, since group boxes are not in the list.
  for (int i = 0; i < rects.size(); ++i)
    for (int j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(rects[i].intersects(rects[j]))
          << ShotName.toStdString() << ": " << controls[i]->metaObject()->className() << " and "
          << controls[j]->metaObject()->className();
  // EXPECT failures do not stop the helper, so the picture is saved even for a dialog that fails
  // its checks.
  SaveShot(RenderWidget(Dialog), ShotName);
  Dialog->hide();
}

// --- Text dialog

QStringList TextState(const TfDesignText& d)
{
  // Every control's shown value, plus the sample's font and colour, as strings, so two whole
  // states can be compared with one EXPECT.
  return {d.FontName()->currentText(),
          d.FontStyle()->currentText(),
          d.FontSize()->currentText(),
          QString::number(d.FontColour()->Colour()),
          d.Ellipsis()->currentText(),
          d.HAlign()->currentText(),
          d.VAlign()->currentText(),
          QString::number(d.Rotation()->value()),
          QString::number(d.Margin()->value()),
          QString::number(d.EmbedHtml()->isChecked()),
          QString::number(d.WantHtml()->isChecked()),
          d.Sample()->font().toString(),
          d.Sample()->palette().color(QPalette::WindowText).name()};
}

TEST(TextDialog, FillsEveryControlAndTheSampleFromTheList)
{
  TfDesignText d;
  TNameValueList changed;
  // Answer with false presses Cancel after the checks, so ShowTextDialog returns false.
  Answer<TfDesignText>(
      [](TfDesignText* t) {
        EXPECT_EQ(t->windowTitle(), "Text");
        // List values are positions in the lists: ELLIPSIS=1 is "Ellipsis at End", HALIGN=2 is
        // "Centre" (after Left Align and Right Align), and VALIGN=1 is "Bottom" (after Top).
        EXPECT_EQ(t->FontName()->currentText(), "Liberation Serif");
        EXPECT_EQ(t->FontStyle()->currentText(), "Bold + Italic");
        EXPECT_EQ(t->FontSize()->currentText(), "14");
        EXPECT_EQ(t->FontColour()->Colour(), clRed);
        EXPECT_EQ(t->Ellipsis()->currentText(), "Ellipsis at End");
        EXPECT_EQ(t->HAlign()->currentText(), "Centre");
        EXPECT_EQ(t->VAlign()->currentText(), "Bottom");
        EXPECT_EQ(t->Rotation()->value(), 90);
        EXPECT_EQ(t->Margin()->value(), 3);
        EXPECT_TRUE(t->EmbedHtml()->isChecked());
        EXPECT_FALSE(t->WantHtml()->isChecked());
        const QFont sample = t->Sample()->font();
        EXPECT_EQ(sample.family(), "Liberation Serif");
        EXPECT_EQ(sample.pointSize(), 14);
        EXPECT_TRUE(sample.bold());
        EXPECT_TRUE(sample.italic());
        EXPECT_EQ(t->Sample()->palette().color(QPalette::WindowText), QColor(Qt::red));
      },
      false);
  // Keys are matched regardless of case ("fontitalic"), and booleans are accepted as 1, Yes or
  // TRUE.
  EXPECT_FALSE(d.ShowTextDialog(
      List({"FONTNAME=Liberation Serif", "FONTSIZE=14", "FONTCOLOUR=255", "FONTBOLD=1", "fontitalic=Yes", "ELLIPSIS=1",
            "HALIGN=2", "VALIGN=1", "ROTATION=90", "MARGIN=3", "WANTHTML=0", "EMBEDHTML=TRUE"}),
      changed));
  // Filling the controls from the list must record nothing; only user changes go into changed.
  EXPECT_TRUE(changed.IsEmpty()) << "filling records nothing: " << changed.Text().toStdString();
}

TEST(TextDialog, MissingKeysLeaveControlsAtTheirInitialState)
{
  TfDesignText d;
  const QStringList initial = TextState(d);
  // Before any list is set, the style and alignment lists have no entry chosen and the colour is
  // black.
  EXPECT_EQ(d.FontStyle()->currentIndex(), -1);
  EXPECT_EQ(d.HAlign()->currentIndex(), -1);
  EXPECT_EQ(d.FontColour()->Colour(), clBlack);

  // A dialog shown again starts from the initial state, not from the last list.
  d.SetFromPropList(List({"FONTNAME=DejaVu Serif", "FONTSIZE=20", "FONTCOLOUR=255", "FONTBOLD=1", "ELLIPSIS=1",
                          "HALIGN=1", "VALIGN=2", "ROTATION=45", "MARGIN=7", "WANTHTML=1", "EMBEDHTML=1"}));
  ASSERT_NE(TextState(d), initial);
  // A list with none of the dialog's keys returns every control to its initial state, so
  // SetFromPropList resets controls before it applies keys.
  d.SetFromPropList(List({"Content=Name", "TEXT=abc", "IMAGEMODE=1"}));
  EXPECT_EQ(TextState(d), initial);
}

TEST(TextDialog, ChangingOnlyTheColourRecordsOnlyFontColour)
{
  TfDesignText d;
  TNameValueList changed;
  // Two objects with different fonts share everything but FONTNAME.
  Answer<TfDesignText>(
      [](TfDesignText* t) {
        // The sample takes the new colour at once, while the dialog is still open.
        ChooseColour(t->FontColour(), "Blue");
        EXPECT_EQ(t->Sample()->palette().color(QPalette::WindowText), ColorToQColor(clBlue));
      },
      true);
  EXPECT_TRUE(d.ShowTextDialog(List({"FONTSIZE=9", "FONTCOLOUR=0", "FONTBOLD=0", "FONTITALIC=0", "HALIGN=0", "VALIGN=0",
                                     "MARGIN=0", "ROTATION=0", "ELLIPSIS=0"}),
                               changed));
  // Only FONTCOLOUR is recorded; every other key keeps its opening value.
  EXPECT_EQ(changed.Lines(), QStringList({QStringLiteral("FONTCOLOUR=%1").arg(clBlue)}));
}

TEST(TextDialog, ChoosingAStyleRecordsBoldAndItalic)
{
  const struct {
    int Position;
    const char* Bold;
    const char* Italic;
  } cases[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "0", "1"}, {3, "1", "1"}};
  for (const auto& c : cases) {
    TfDesignText d;
    TNameValueList changed;
    Answer<TfDesignText>(
        [&c](TfDesignText* t) {
          Pick(t->FontStyle(), c.Position);
          EXPECT_EQ(t->Sample()->font().bold(), QLatin1String(c.Bold) == "1");
          EXPECT_EQ(t->Sample()->font().italic(), QLatin1String(c.Italic) == "1");
        },
        true);
    // The mixed selection does not share the style, so every entry is a change.
    EXPECT_TRUE(d.ShowTextDialog(List({"FONTSIZE=9"}), changed));
    // Both keys are recorded even for Regular, where both values are "0".
    EXPECT_EQ(changed.Count(), 2) << c.Position;
    EXPECT_EQ(changed.Values("FONTBOLD"), c.Bold) << c.Position;
    EXPECT_EQ(changed.Values("FONTITALIC"), c.Italic) << c.Position;
  }
}

TEST(TextDialog, ClickingTheMarkupBoxesRecordsOneThenZero)
{
  const struct {
    // A pointer to a member function lets one loop drive both check boxes.
    QCheckBox* (TfDesignText::*Box)() const;
    const char* Key;
  } cases[] = {{&TfDesignText::EmbedHtml, "EMBEDHTML"}, {&TfDesignText::WantHtml, "WANTHTML"}};
  for (const auto& c : cases) {
    TfDesignText d;
    TNameValueList changed;
    Answer<TfDesignText>(
        [&](TfDesignText* t) {
          // The markup boxes are on the second page, which must be current for the mouse clicks to
          // reach them.
          t->Pages()->setCurrentIndex(1);
          QCheckBox* box = (t->*c.Box)();
          // The click at x = 8, halfway down, lands near the box's left edge, where the indicator
          // is drawn.
          QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
          // Each click is recorded while the dialog is still open. The second click replaces the
          // line for the same key, even though 0 is also the opening value.
          EXPECT_EQ(changed.Lines(), QStringList({QStringLiteral("%1=1").arg(c.Key)}));
          QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
          EXPECT_EQ(changed.Lines(), QStringList({QStringLiteral("%1=0").arg(c.Key)}));
        },
        true);
    // Ok, so ShowTextDialog returns true.
    EXPECT_TRUE(d.ShowTextDialog(List({"EMBEDHTML=0", "WANTHTML=0"}), changed));
  }
}

TEST(TextDialog, ASizeIsRecordedWhenChosenNotWhenTyped)
{
  TfDesignText d;
  TNameValueList changed;
  Answer<TfDesignText>(
      [](TfDesignText* t) {
        // The size list is editable, so its text can be typed over.
        t->FontSize()->lineEdit()->selectAll();
        QTest::keyClicks(t->FontSize()->lineEdit(), "13");
        EXPECT_EQ(t->FontSize()->currentText(), "13");
        EXPECT_EQ(t->Sample()->font().pointSize(), 9) << "the sample shows chosen sizes only";
      },
      true);
  // A typed size is neither recorded nor shown in the sample.
  EXPECT_TRUE(d.ShowTextDialog(List({"FONTSIZE=9"}), changed));
  EXPECT_TRUE(changed.IsEmpty()) << changed.Text().toStdString();

  Answer<TfDesignText>(
      [](TfDesignText* t) {
        // Choosing from the list records the size and sizes the sample; the same dialog and the
        // same record are used for both runs.
        Pick(t->FontSize(), t->FontSize()->findText("72"));
        EXPECT_EQ(t->Sample()->font().pointSize(), 72);
      },
      true);
  EXPECT_TRUE(d.ShowTextDialog(List({"FONTSIZE=9"}), changed));
  EXPECT_EQ(changed.Lines(), QStringList({"FONTSIZE=72"}));
}

TEST(TextDialog, ChoosingAFontRecordsItsNameAndTheSampleFollows)
{
  TfDesignText d;
  TNameValueList changed;
  QString chosen;
  Answer<TfDesignText>(
      [&chosen](TfDesignText* t) {
        const int index = t->FontName()->findText("DejaVu Serif");
        // ASSERT_GE only leaves the lambda; when the font is missing, the check on chosen
        // afterwards fails as well.
        ASSERT_GE(index, 0) << "DejaVu Serif is installed";
        Pick(t->FontName(), index);
        chosen = t->FontName()->currentText();
        EXPECT_EQ(t->Sample()->font().family(), chosen);
      },
      true);
  EXPECT_TRUE(d.ShowTextDialog(List({"FONTNAME=Liberation Sans"}), changed));
  EXPECT_EQ(chosen, "DejaVu Serif");
  EXPECT_EQ(changed.Lines(), QStringList({"FONTNAME=DejaVu Serif"}));
}

TEST(TextDialog, ListsAndSpinEditsRecordTheirPositionsAndValues)
{
  const struct {
    const char* Name;
    std::function<void(TfDesignText*)> Change;
    const char* Line;
  } cases[] = {
      {"ellipsis", [](TfDesignText* t) { Pick(t->Ellipsis(), 0); }, "ELLIPSIS=0"},
      {"alignment", [](TfDesignText* t) { Pick(t->HAlign(), 2); }, "HALIGN=2"},
      {"vertical", [](TfDesignText* t) { Pick(t->VAlign(), 1); }, "VALIGN=1"},
      {"rotation", [](TfDesignText* t) { QTest::keyClick(t->Rotation(), Qt::Key_Up); }, "ROTATION=91"},
      {"margins", [](TfDesignText* t) { QTest::keyClick(t->Margin(), Qt::Key_Down); }, "MARGIN=1"},
  };
  for (const auto& c : cases) {
    TfDesignText d;
    TNameValueList changed;
    Answer<TfDesignText>(c.Change, true);
    EXPECT_TRUE(d.ShowTextDialog(List({"ELLIPSIS=1", "HALIGN=0", "VALIGN=0", "ROTATION=90", "MARGIN=2"}), changed));
    // Each case records exactly one line, for the control it changed.
    EXPECT_EQ(changed.Lines(), QStringList({QString::fromLatin1(c.Line)})) << c.Name;
  }
}

// --- Borders dialog

TEST(BordersDialog, FillsFromTheListAndRecordsEachChangedControl)
{
  TfDesignBorders d;
  TNameValueList changed;
  Answer<TfDesignBorders>(
      [](TfDesignBorders* b) {
        EXPECT_EQ(b->windowTitle(), "Borders and Shading");
        EXPECT_EQ(b->FillColour()->Colour(), clYellow);
        // FILLSTYLE=6.7 shows entry 6 ("cross"), so the fraction is dropped. BORDERSTYLE=3 shows
        // "DashDot", the fourth line style.
        EXPECT_EQ(b->FillStyle()->currentText(), "cross");
        EXPECT_EQ(b->BorderColour()->Colour(), clBlue);
        EXPECT_EQ(b->BorderStyle()->currentText(), "DashDot");
        EXPECT_EQ(b->BorderWidth()->value(), 4);
        ChooseColour(b->FillColour(), "Red");
        Pick(b->FillStyle(), 1);
        // The border is already blue, yet choosing Blue again is still recorded, as the expected
        // lines show.
        ChooseColour(b->BorderColour(), "Blue");
        Pick(b->BorderStyle(), 6);
        // Key_Up steps the width from 4 to 5.
        QTest::keyClick(b->BorderWidth(), Qt::Key_Up);
      },
      true);
  EXPECT_TRUE(d.ShowBorderDialog(
      List({"FILLCOLOUR=65535", "FILLSTYLE=6.7", "BORDERCOLOUR=16711680", "BORDERSTYLE=3", "BORDERWIDTH=4"}), changed));
  EXPECT_EQ(changed.Lines(),
            QStringList({QStringLiteral("FILLCOLOUR=%1").arg(clRed), "FILLSTYLE=1",
                         QStringLiteral("BORDERCOLOUR=%1").arg(clBlue), "BORDERSTYLE=6", "BORDERWIDTH=5"}));
}

TEST(BordersDialog, MissingKeysLeaveControlsAtTheirInitialState)
{
  TfDesignBorders d;
  const auto state = [&d] {
    return QStringList{QString::number(d.FillColour()->Colour()), d.FillStyle()->currentText(),
                       QString::number(d.BorderColour()->Colour()), d.BorderStyle()->currentText(),
                       QString::number(d.BorderWidth()->value())};
  };
  const QStringList initial = state();
  // The initial state: this fill colour, no styles chosen, border colour 0 and width 0.
  EXPECT_EQ(initial, QStringList({"16777215", "", "0", "", "0"}));
  d.SetFromPropList(List({"FILLCOLOUR=255", "FILLSTYLE=2", "BORDERCOLOUR=255", "BORDERSTYLE=1", "BORDERWIDTH=3"}));
  ASSERT_NE(state(), initial);
  // A list without border keys returns every control to its initial state.
  d.SetFromPropList(List({"FONTNAME=Arial"}));
  EXPECT_EQ(state(), initial);
}

TEST(BordersDialog, CancelAfterChangingTheLineColourGivesFalse)
{
  TfDesignBorders d;
  TNameValueList changed;
  Answer<TfDesignBorders>([](TfDesignBorders* b) { ChooseColour(b->BorderColour(), "Red"); }, false);
  // Cancel gives false even though a colour was chosen in the dialog.
  EXPECT_FALSE(d.ShowBorderDialog(List({"BORDERCOLOUR=0"}), changed));
}

// --- Image dialog

TEST(ImageDialog, RecordsTheChosenModeAndItsButtonsActAtOnce)
{
  TfDesignImage d;
  QStringList actions;
  // The handlers run at the moment each button is clicked, while the dialog is still open.
  d.OnReloadImage = [&actions] { actions << "reload"; };
  d.OnResizeImage = [&actions] { actions << "resize"; };
  d.OnChangeImage = [&actions] { actions << "change"; };
  TNameValueList changed;
  Answer<TfDesignImage>(
      [&actions](TfDesignImage* i) {
        EXPECT_EQ(i->windowTitle(), "Image Properties");
        // IMAGEMODE=1 shows "Resize to Container", the second entry after "Crop to Container".
        EXPECT_EQ(i->ImageMode()->currentText(), "Resize to Container");
        i->ReloadButton()->click();
        i->ResizeButton()->click();
        i->ChangeButton()->click();
        EXPECT_EQ(actions, QStringList({"reload", "resize", "change"})) << "before the dialog closes";
        Pick(i->ImageMode(), 0);
      },
      false);
  // The dialog is cancelled, yet changed holds the picked mode: the record is made when the entry
  // is picked, and Cancel does not take it back.
  EXPECT_FALSE(d.ShowDialog(List({"IMAGEMODE=1"}), changed));
  EXPECT_EQ(changed.Lines(), QStringList({"IMAGEMODE=0"}));

  // Without handlers the buttons do nothing; without the key the list is blank.
  TfDesignImage bare;
  Answer<TfDesignImage>(
      [](TfDesignImage* i) {
        EXPECT_EQ(i->ImageMode()->currentIndex(), -1);
        i->ReloadButton()->click();
        Pick(i->ImageMode(), 1);
      },
      true);
  EXPECT_TRUE(bare.ShowDialog(List({"FONTNAME=Arial"}), changed));
  EXPECT_EQ(changed.Lines(), QStringList({"IMAGEMODE=1"}));
}

// --- Dynamic image dialog

TEST(ImagePathDialog, OkAlwaysRecordsContentAndMode)
{
  TfDesignImagePath d;
  // HasPropList is false until the dialog has been shown with a list.
  EXPECT_FALSE(d.HasPropList());
  const struct {
    const char* Name;
    TNameValueList Opening;
    std::function<void(TfDesignImagePath*)> Edit;
    QStringList Recorded;
  } cases[] = {
      {"unchanged", List({"TEXT=Photo", "IMAGEMODE=2"}), nullptr, {"TEXT=Photo", "IMAGEMODE=2"}},
      {"edited",
       List({"TEXT=Photo", "IMAGEMODE=2"}),
       [](TfDesignImagePath* p) {
         p->Content()->selectAll();
         QTest::keyClicks(p->Content(), "Logo");
         // The click at x = 6, halfway down, lands on the radio button's indicator.
         QTest::mouseClick(p->ResizeModeButton(1), Qt::LeftButton, {}, QPoint(6, p->ResizeModeButton(1)->height() / 2));
       },
       {"TEXT=Logo", "IMAGEMODE=1"}},
      {"keys missing", List({"FONTNAME=Arial"}), nullptr, {"TEXT=", "IMAGEMODE=0"}},
  };
  // The same dialog serves every case, so the "keys missing" case also shows that the earlier
  // "Logo" does not carry over.
  for (const auto& c : cases) {
    TNameValueList changed;
    Answer<TfDesignImagePath>(c.Edit, true);
    EXPECT_TRUE(d.ShowImagePathDialog(c.Opening, changed)) << c.Name;
    EXPECT_EQ(changed.Lines(), c.Recorded) << c.Name;
  }
  EXPECT_TRUE(d.HasPropList());
}

TEST(ImagePathDialog, CancelRecordsNothingAndAnUnknownModeChecksNoButton)
{
  TfDesignImagePath d;
  TNameValueList changed;
  Answer<TfDesignImagePath>(
      [](TfDesignImagePath* p) {
        EXPECT_EQ(p->windowTitle(), "Design Image");
        EXPECT_EQ(p->CancelButton()->text(), "Cancel");
        // IMAGEMODE=2 checks the button with id 2 in the ResizeMode group.
        EXPECT_EQ(p->ResizeMode()->checkedId(), 2);
      },
      false);
  EXPECT_FALSE(d.ShowImagePathDialog(List({"TEXT=Photo", "IMAGEMODE=2"}), changed));
  // Unlike the image dialog, this one records nothing on Cancel.
  EXPECT_TRUE(changed.IsEmpty());

  // Mode 7 matches no button, so none is checked.
  Answer<TfDesignImagePath>([](TfDesignImagePath* p) { EXPECT_EQ(p->ResizeMode()->checkedId(), -1); }, false);
  EXPECT_FALSE(d.ShowImagePathDialog(List({"TEXT=Photo", "IMAGEMODE=7"}), changed));
}

// --- Position dialog

struct TPosition {
  // The values ShowDialog reads and, on Ok, writes back through its reference parameters.
  double Left, Top, Width, Height;
  int AutoSize;
};

bool RunPosition(TfDesignPosition& d, TPosition& p)
{
  return d.ShowDialog(p.Left, p.Top, p.Width, p.Height, p.AutoSize);
}

// Types Text over the entry and leaves it with Tab.
void TypeAndLeave(QLineEdit* Edit, const QString& Text)
{
  // Selects the whole entry first. An empty Text is typed as Delete, since keyClicks with an empty
  // string sends nothing. Tab then moves the focus on and so runs the entry's check on leaving.
  Edit->setFocus();
  Edit->selectAll();
  if (Text.isEmpty())
    QTest::keyClick(Edit, Qt::Key_Delete);
  else
    QTest::keyClicks(Edit, Text);
  QTest::keyClick(Edit, Qt::Key_Tab);
}

TEST(PositionDialog, ShowsTheValuesAndReturnsThemUnchangedOnOk)
{
  TScriptedPrompts prompts;
  TfDesignPosition d(&prompts);
  // Values are shown without trailing zeros; AutoSize 3 is the fourth entry, "Grow to Section
  // Fill".
  TPosition p{10.25, 0, 12.5, 100, 3};
  Answer<TfDesignPosition>(
      [](TfDesignPosition* w) {
        EXPECT_EQ(w->windowTitle(), "Position");
        EXPECT_EQ(w->LeftEdit()->text(), "10.25");
        EXPECT_EQ(w->TopEdit()->text(), "0");
        EXPECT_EQ(w->WidthEdit()->text(), "12.5");
        EXPECT_EQ(w->HeightEdit()->text(), "100");
        EXPECT_EQ(w->AutoSizeList()->currentText(), "Grow to Section Fill");
      },
      true);
  EXPECT_TRUE(RunPosition(d, p));
  EXPECT_EQ(p.Left, 10.25);
  EXPECT_EQ(p.Top, 0);
  EXPECT_EQ(p.Width, 12.5);
  EXPECT_EQ(p.Height, 100);
  EXPECT_EQ(p.AutoSize, 3);
  // No notice was shown.
  EXPECT_TRUE(prompts.Log.isEmpty());
}

TEST(PositionDialog, LeavingAnEntryThatIsNotAPlainNumberRestoresTheOpeningValue)
{
  const struct {
    int Entry;
    const char* Typed;
    const char* Notice; // empty: the text passes
    TPosition Result;
  } cases[] = {
      {0, "12a", "Please enter a number for left", {20, 30, 40.5, 50, 0}},
      {0, "12.5", "", {12.5, 30, 40.5, 50, 0}},
      {1, "-5", "Please enter a number for top", {20, 30, 40.5, 50, 0}},
      {2, "1.2.3", "Please enter a number for width", {20, 30, 40.5, 50, 0}},
      {3, "4 0", "Please enter a number for height", {20, 30, 40.5, 50, 0}},
      {3, "", "", {20, 30, 40.5, 0, 0}},
  };
  for (const auto& c : cases) {
    TScriptedPrompts prompts;
    TfDesignPosition d(&prompts);
    TPosition p{20, 30, 40.5, 50, 0};
    Answer<TfDesignPosition>(
        [&](TfDesignPosition* w) {
          QLineEdit* edits[] = {w->LeftEdit(), w->TopEdit(), w->WidthEdit(), w->HeightEdit()};
          QLineEdit* edit = edits[c.Entry];
          const QString opening = edit->text();
          TypeAndLeave(edit, QString::fromLatin1(c.Typed));
          // A non-empty Notice means the typed text must be refused.
          if (*c.Notice) {
            EXPECT_EQ(prompts.Notices(), QStringList({QString::fromLatin1(c.Notice)})) << c.Typed;
            EXPECT_EQ(edit->text(), opening) << c.Typed;
            // A refused entry gets its opening text back and keeps the focus.
            EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus goes back: " << c.Typed;
          } else {
            EXPECT_TRUE(prompts.Log.isEmpty()) << c.Typed;
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.Typed));
            EXPECT_NE(QApplication::focusWidget(), edit) << c.Typed;
          }
        },
        true);
    EXPECT_TRUE(RunPosition(d, p)) << c.Typed;
    // Only an accepted text changes its value; a refused one leaves the opening value.
    EXPECT_EQ(p.Left, c.Result.Left) << c.Typed;
    EXPECT_EQ(p.Top, c.Result.Top) << c.Typed;
    EXPECT_EQ(p.Width, c.Result.Width) << c.Typed;
    EXPECT_EQ(p.Height, c.Result.Height) << c.Typed;
  }
}

TEST(PositionDialog, OkReadsEveryEntryLenientlyAndAlwaysCloses)
{
  // Enter presses Ok without leaving the entry, so nothing is checked and nothing refused.
  const struct {
    const char* Typed;
    double Width;
  } cases[] = {
      {"-7", -7}, {"12a", 12}, {"abc", 0}, {"", 0}, {"(5)", -5}, {"1.2.3", 1.2}, {"2.35", 2.35}, {"0.3", 0.3},
  };
  for (const auto& c : cases) {
    TScriptedPrompts prompts;
    TfDesignPosition d(&prompts);
    TPosition p{20, 30, 40, 50, 1};
    Answer<TfDesignPosition>(
        [&c](TfDesignPosition* w) {
          // Entry 5, "Bind to Section Base", must come back as AutoSize 5.
          Pick(w->AutoSizeList(), 5);
          w->WidthEdit()->setFocus();
          w->WidthEdit()->selectAll();
          QTest::keyClick(w->WidthEdit(), Qt::Key_Delete);
          QTest::keyClicks(w->WidthEdit(), QString::fromLatin1(c.Typed));
          // Return presses Ok while the focus stays in the entry, so the check on leaving never
          // runs.
          QTest::keyClick(w->WidthEdit(), Qt::Key_Return);
          // The dialog is already closed here, so Answer presses no button.
          EXPECT_FALSE(w->isVisible()) << "Ok closes: " << c.Typed;
        },
        true);
    EXPECT_TRUE(RunPosition(d, p)) << c.Typed;
    EXPECT_TRUE(prompts.Log.isEmpty()) << c.Typed;
    EXPECT_EQ(p.Width, c.Width) << c.Typed;
    EXPECT_EQ(p.Left, 20) << c.Typed;
    EXPECT_EQ(p.Height, 50) << c.Typed;
    EXPECT_EQ(p.AutoSize, 5) << c.Typed;
  }
}

TEST(PositionDialog, RefusingAnEntryLeavesTheOtherEntriesToOk)
{
  // Pressing Cancel and releasing the mouse elsewhere leaves "abc" in Top unchecked;
  // refusing Left then takes the focus back from Top without checking Top as well, and
  // Ok reads Top as 0 without a word.
  TScriptedPrompts prompts;
  TfDesignPosition d(&prompts);
  TPosition p{20, 30, 40, 50, 0};
  Answer<TfDesignPosition>(
      [&prompts](TfDesignPosition* w) {
        w->TopEdit()->setFocus();
        w->TopEdit()->selectAll();
        QTest::keyClicks(w->TopEdit(), "abc");
        QTest::mousePress(w->CancelButton(), Qt::LeftButton);
        // The release point lies outside the button, so the press does not become a click and the
        // dialog stays open.
        QTest::mouseRelease(w->CancelButton(), Qt::LeftButton, {}, QPoint(-20, -20));
        ASSERT_TRUE(w->isVisible());
        w->LeftEdit()->setFocus();
        w->LeftEdit()->selectAll();
        QTest::keyClicks(w->LeftEdit(), "xyz");
        QTest::keyClick(w->LeftEdit(), Qt::Key_Tab);
        // Only Left is reported; Top's "abc" raises no notice.
        EXPECT_EQ(prompts.Notices(), QStringList({"Please enter a number for left"}));
        EXPECT_EQ(QApplication::focusWidget(), w->LeftEdit());
        EXPECT_EQ(w->TopEdit()->text(), "abc");
        w->OkButton()->click();
        EXPECT_FALSE(w->isVisible());
      },
      true);
  EXPECT_TRUE(RunPosition(d, p));
  EXPECT_EQ(prompts.Notices(), QStringList({"Please enter a number for left"}));
  // Left falls back to its opening value; Top's "abc" is read leniently as 0.
  EXPECT_EQ(p.Left, 20);
  EXPECT_EQ(p.Top, 0);
}

TEST(PositionDialog, CancelShowsNoNoticeAndChangesNothing)
{
  TScriptedPrompts prompts;
  TfDesignPosition d(&prompts);
  TPosition p{20, 30, 40, 50, 1};
  Answer<TfDesignPosition>(
      [](TfDesignPosition* w) {
        w->LeftEdit()->setFocus();
        QTest::keyClicks(w->LeftEdit(), "abc");
        // Clicking Cancel moves the focus away from Left, yet no check runs and no notice is
        // shown.
        QTest::mouseClick(w->CancelButton(), Qt::LeftButton);
      },
      false);
  // Answer finds the dialog closed and presses nothing more; Cancel gives false and keeps every
  // value.
  EXPECT_FALSE(RunPosition(d, p));
  EXPECT_TRUE(prompts.Log.isEmpty());
  EXPECT_EQ(p.Left, 20);
  EXPECT_EQ(p.AutoSize, 1);
}

TEST(PositionDialog, OpeningValuesThatAreNotPlainNumbersAreKeptByOk)
{
  // An object partly off the page has a negative left; an unknown autosize mode stays.
  TScriptedPrompts prompts;
  TfDesignPosition d(&prompts);
  TPosition p{-3.5, 0.000001, 40, 50, 9};
  Answer<TfDesignPosition>(
      [](TfDesignPosition* w) {
        EXPECT_EQ(w->LeftEdit()->text(), "-3.5");
        // A very small value is shown in exponent form rather than as a long decimal.
        EXPECT_EQ(w->TopEdit()->text(), "1E-6");
        // Only six autosize entries exist (0 to 5), so 9 chooses none and Ok returns it unchanged.
        EXPECT_EQ(w->AutoSizeList()->currentIndex(), -1);
      },
      true);
  EXPECT_TRUE(RunPosition(d, p));
  EXPECT_TRUE(prompts.Log.isEmpty());
  EXPECT_EQ(p.Left, -3.5);
  EXPECT_EQ(p.Top, 0.000001);
  EXPECT_EQ(p.AutoSize, 9);
}

TEST(PositionDialog, LeavingAnUnchangedEntryWithAMinusSignFailsTheCheck)
{
  // The opening value is what a failure puts back, so the entry keeps the focus and its
  // text until a plain number is typed.
  TScriptedPrompts prompts;
  TfDesignPosition d(&prompts);
  TPosition p{20, -3.5, 40, 50, 0};
  Answer<TfDesignPosition>(
      [&prompts](TfDesignPosition* w) {
        w->TopEdit()->setFocus();
        // Tab with the text unchanged still runs the check; "-3.5" fails it and is put back, so
        // the focus stays.
        QTest::keyClick(w->TopEdit(), Qt::Key_Tab);
        EXPECT_EQ(prompts.Notices(), QStringList({"Please enter a number for top"}));
        EXPECT_EQ(w->TopEdit()->text(), "-3.5");
        EXPECT_EQ(QApplication::focusWidget(), w->TopEdit());
        // A second Tab fails the same way and adds a second notice.
        QTest::keyClick(w->TopEdit(), Qt::Key_Tab);
        EXPECT_EQ(prompts.Notices(), QStringList({"Please enter a number for top", "Please enter a number for top"}));
        EXPECT_EQ(QApplication::focusWidget(), w->TopEdit());
        // A plain number passes: no third notice, and the focus moves on.
        TypeAndLeave(w->TopEdit(), "3.5");
        EXPECT_EQ(prompts.Notices().size(), 2);
        EXPECT_NE(QApplication::focusWidget(), w->TopEdit());
      },
      true);
  EXPECT_TRUE(RunPosition(d, p));
  EXPECT_EQ(p.Top, 3.5);
}

TEST(PositionDialog, EntriesUseTheFullStopInACommaDecimalLocale)
{
  // The current default locale is kept here and restored straight after the dialog runs, so later
  // tests see it again.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TScriptedPrompts prompts;
  TfDesignPosition d(&prompts);
  TPosition p{12.5, 30, 40, 50, 0};
  Answer<TfDesignPosition>(
      [](TfDesignPosition* w) {
        // In a comma-decimal locale the entries still show, and accept, a full stop.
        EXPECT_EQ(w->LeftEdit()->text(), "12.5");
        TypeAndLeave(w->TopEdit(), "7.25");
      },
      true);
  const bool ok = RunPosition(d, p);
  QLocale::setDefault(saved);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(prompts.Log.isEmpty());
  EXPECT_EQ(p.Left, 12.5);
  EXPECT_EQ(p.Top, 7.25);
}

// --- About box

TEST(AboutDialog, ShowsNameVersionAndCopyrightAndCloses)
{
  TfAbout d;
  EXPECT_EQ(d.windowTitle(), "About");
  EXPECT_EQ(d.ProductName()->text(), "Zentaf Page Designer");
  EXPECT_EQ(d.Version()->text(), ZENTAF_VERSION);
  EXPECT_EQ(d.CopyrightLine()->text(), TfAbout::Copyright());
  EXPECT_FALSE(d.Picture()->pixmap().isNull());
  EXPECT_EQ(d.CloseButton()->text(), "&Close");
  EXPECT_TRUE(d.CloseButton()->isDefault());

  WhenModalOpens([](QWidget* w) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // Escape rejects the dialog.
  EXPECT_EQ(d.exec(), QDialog::Rejected);
  WhenModalOpens([](QWidget* w) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Return);
  });
  // Return presses the default Close button, which also gives Rejected.
  EXPECT_EQ(d.exec(), QDialog::Rejected);
}

// --- Captions and layout

TEST(DialogLayout, EveryDialogShowsItsCaptionsAndIsLaidOutCleanly)
{
  TScriptedPrompts prompts;
  TfDesignText text;
  TfDesignBorders borders;
  TfDesignImage image;
  TfDesignImagePath imagePath;
  TfDesignPosition position(&prompts);
  TfAbout about;
  TfDesignBarcode barcode;
  TfDesignBarcode2D barcode2D;
  // Collects the label of every barcode symbology, so the barcode dialogs must list each format
  // name.
  const auto labels = [](std::span<const TBarcodeSymbology> Symbologies) {
    QStringList texts;
    for (const TBarcodeSymbology& s : Symbologies)
      texts << QString::fromLatin1(s.Label);
    return texts;
  };
  const struct {
    QDialog* Dialog;
    const char* Shot;
    QStringList Captions;
  } cases[] = {
      {&text,
       "dialog-text",
       {"Text",
        "Style",
        "General",
        "Font:",
        "Font Style:",
        "Regular",
        "Bold",
        "Italic",
        "Bold + Italic",
        "Size:",
        "6",
        "72",
        "Font Colour:",
        "Ellipsis:",
        "None",
        "Ellipsis at End",
        "Sample Text",
        "Paragraph",
        "Alignment:",
        "Left Align",
        "Right Align",
        "Centre",
        "Vertical:",
        "Top",
        "Bottom",
        "Middle",
        "Text Rotation:",
        "Margins:",
        "Embedded Fields",
        "Embedded fields will normally be treated as plain text even if the control text has HTML.",
        "Embedded fields contain HTML markup",
        "Control text contains HTML Markup",
        "&Ok",
        "&Cancel"}},
      {&borders,
       "dialog-borders",
       {"Borders and Shading",
        "Background:",
        "Background Colour:",
        "Background Style:",
        "solid",
        "clear",
        "horizontal",
        "vertical",
        "forward diag",
        "backward diag",
        "cross",
        "cross diag",
        "Borders:",
        "Line Colour:",
        "Line Style:",
        "Solid",
        "Dash",
        "Dot",
        "DashDot",
        "DashDotDot",
        "Clear",
        "Inside Frame",
        "Border Width:",
        "&Ok",
        "&Cancel"}},
      {&image,
       "dialog-image",
       {"Image Properties", "Image Properties : ", "Crop to Container", "Resize to Container", "Reload Image", "Resize",
        "Change...", "&Ok", "&Cancel"}},
      {&imagePath,
       "dialog-image-path",
       {"Design Image", "Content:", "Resize Mode : ", "None", "Stretch", "Scale", "&Ok", "Cancel"}},
      {&position,
       "dialog-position",
       {"Position", "Placement : ", "Left (mm):", "Top (mm):", "Width (mm):", "Height (mm):", "Sizing : ",
        "Enable Autosize : ", "No Autosizing", "Grow to Content Depth", "Grow to Section Depth", "Grow to Section Fill",
        "Bind to Section Top", "Bind to Section Base", "&Ok", "&Cancel"}},
      {&about,
       "dialog-about",
       {"About", "Product Version : ", "Product Name:", "Zentaf Page Designer", "Build Version:", ZENTAF_VERSION,
        "&Close"}},
      {&barcode, "dialog-barcode",
       QStringList{"Barcode",         "Barcode Format",      "Content : ",     "Encoding:",
                   "Checksum:",       "Show Text:",          "None",           "Label with value",
                   "Label with type", "Both value and type", "Text Position:", "Top Left",
                   "Top Right",       "Top Centre",          "Bottom Left",    "Bottom Right",
                   "Bottom Centre",   "Rotation:",           "Right (90)",     "Base (180)",
                   "Left (270)",      "Render as Bitmap",    "&Cancel",        "&Ok"} +
           labels(BarcodeSymbologies())},
      {&barcode2D, "dialog-barcode-2d",
       QStringList{"2D Barcode", "Barcode Format", "Content : ", "Encoding:", "Quiet Zone", "Rotation:", "None",
                   "Right (90)", "Base (180)", "Left (270)", "&Ok", "&Cancel"} +
           labels(Barcode2DSymbologies())},
  };
  // The expected captions must all appear, in any order; the dialog may show more texts than the
  // list holds.
  for (const auto& c : cases) {
    const QStringList shown = Captions(c.Dialog);
    for (const QString& caption : c.Captions)
      EXPECT_TRUE(shown.contains(caption)) << c.Shot << ": " << caption.toStdString();
    ExpectLaidOut(c.Dialog, QString::fromLatin1(c.Shot));
  }
  // The text dialog is filled and checked again, once for each of its two pages.
  text.SetFromPropList(List({"FONTNAME=DejaVu Serif", "FONTSIZE=16", "FONTCOLOUR=255", "FONTBOLD=1", "HALIGN=2"}));
  text.Pages()->setCurrentIndex(0);
  ExpectLaidOut(&text, QStringLiteral("dialog-text-filled"));
  text.Pages()->setCurrentIndex(1);
  ExpectLaidOut(&text, QStringLiteral("dialog-text-fields"));
  // The barcode dialogs keep their size when a content row appears.
  barcode.SetFromPropList(List({"CONTENT=Order.Number", "BCENCODING=9", "BCROTATE=180", "BCDRAWBMP=1"}));
  ExpectLaidOut(&barcode, QStringLiteral("dialog-barcode-content"));
  // The 2D barcode dialog is checked the same way with a content row.
  barcode2D.SetFromPropList(List({"CONTENT=Order.Number", "BCENCODING=9", "BCQUIET=1"}));
  ExpectLaidOut(&barcode2D, QStringLiteral("dialog-barcode-2d-content"));
}

} // namespace
