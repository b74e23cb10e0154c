// Editing a content object's binding: a double-click opens the Content dialog, filled from
// the object, and Ok applies only what the user changed, as one undoable step.
#include "app/ContentDialog.h"
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/ContentObjects.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ContentFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignSurface* s = w.Designer()->Surface();

  // Creates a field by its class name, gives it the text "[Name]", Content "Customer.Name", Format
  // "@" and DataType 3, then places it on the surface at R. These are the values the Content
  // dialog is expected to show.
  TDesignObject* AddField(const QRect& R)
  {
    TDesignObject* o = nullptr;
    // DoCreateObjectByName hands the new object back through the out parameter o.
    w.DoCreateObjectByName(s, QStringLiteral("TDesignField"), o);
    o->SetText(QStringLiteral("[Name]"));
    o->SetPropertyByName(QStringLiteral("Content"), QStringLiteral("Customer.Name"));
    o->SetPropertyByName(QStringLiteral("Format"), QStringLiteral("@"));
    o->SetPropertyByName(QStringLiteral("DataType"), QStringLiteral("3"));
    s->AddControlAt(o, R);
    return o;
  }
};

} // namespace

TEST_F(ContentFixture, DoubleClickOpensTheContentDialogAndAppliesOnlyTheChanges)
{
  TDesignObject* a = AddField(QRect(40, 40, 160, 30));
  TDesignObject* b = AddField(QRect(40, 120, 160, 30));
  // b differs from a only in Format. An untouched Format entry must therefore leave each object
  // with its own format.
  b->SetPropertyByName(QStringLiteral("Format"), QStringLiteral("#0"));
  s->SelectAll();
  // Clearing the history after setup makes the later single undo take back only the dialog's
  // change, not the creation of the two fields.
  w.Designer()->UndoManager()->ClearAll();
  // The XML of both objects before the edit; after one undo the surface must give exactly this
  // again.
  const QString before = a->ToXMLString2() + b->ToXMLString2();

  bool opened = false;
  // Runs when the modal dialog opens. It checks that the dialog was filled from a, changes only
  // Content (by typing) and Autosize (to entry 4), and presses Ok. Format and DataType are left as
  // shown.
  WhenModalOpens([&](QWidget* d) {
    auto* dialog = qobject_cast<TfDesignContent*>(d);
    ASSERT_NE(dialog, nullptr);
    opened = true;
    EXPECT_EQ(dialog->windowTitle(), "Content");
    EXPECT_EQ(dialog->ContentEdit()->text(), "Customer.Name");
    EXPECT_EQ(dialog->FormatEdit()->text(), "@");
    EXPECT_EQ(dialog->DataTypeEdit()->value(), 3);
    // a has no autosize set, so the list shows its first entry; the list holds six entries in all.
    EXPECT_EQ(dialog->AutosizeList()->currentText(), "No Autosizing");
    EXPECT_EQ(dialog->AutosizeList()->count(), 6);
    dialog->ContentEdit()->selectAll();
    QTest::keyClicks(dialog->ContentEdit(), "Customer.City");
    dialog->AutosizeList()->setCurrentIndex(4);
    dialog->OkButton()->click();
  });
  // The first selected object takes the double-click.
  s->SelectNone();
  Mouse::Click(s, a->BoundsRect().center());
  Mouse::Click(s, b->BoundsRect().center(), Qt::ShiftModifier);
  Mouse::DoubleClick(s, a->BoundsRect().center());
  ASSERT_TRUE(opened);

  // Both selected objects take the changed Content and Autosize, although only a filled the
  // dialog.
  EXPECT_EQ(a->Content(), "Customer.City");
  EXPECT_EQ(b->Content(), "Customer.City");
  EXPECT_EQ(a->Autosize(), 4);
  EXPECT_EQ(b->Autosize(), 4);
  // Format was not touched in the dialog, so it is not written, and b keeps its own "#0".
  EXPECT_EQ(a->Format(), "@") << "an unchanged setting is not applied";
  EXPECT_EQ(b->Format(), "#0");
  EXPECT_EQ(a->Text(), "[Name]") << "no in-place editor, no text change";
  EXPECT_EQ(a->Editor(), nullptr);

  // One step takes the whole change back.
  w.actUndo()->trigger();
  // The undo must neither add nor remove objects before the XML of both is compared with the
  // snapshot.
  ASSERT_EQ(s->ControlCount(), 2);
  EXPECT_EQ(s->GetControl(0)->ToXMLString2() + s->GetControl(1)->ToXMLString2(), before);
}

TEST_F(ContentFixture, CancelChangesNothing)
{
  TDesignObject* a = AddField(QRect(40, 40, 160, 30));
  w.Designer()->UndoManager()->ClearAll();
  // Cancel after an edit: the dialog is closed with reject(), so the typed "Other" is never
  // applied.
  WhenModalOpens([](QWidget* d) {
    auto* dialog = qobject_cast<TfDesignContent*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->ContentEdit()->setText("Other");
    dialog->reject();
  });
  // DoContentDialog is called directly on a, without any selection or double-click.
  w.DoContentDialog(a);
  EXPECT_EQ(a->Content(), "Customer.Name");
  // Cancel leaves the designer unchanged as well as the object.
  EXPECT_FALSE(w.Designer()->Changed());
}
