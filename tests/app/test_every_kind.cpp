// A layout holding one object of every kind, opened and written back: through the file,
// the clipboard, duplication and undo, not one byte of any kind's settings may be lost.
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Bytes(const QString& File)
{
  QFile f(File);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Equal bytes, or the first line where they differ.
::testing::AssertionResult SameBytes(const QByteArray& Got, const QByteArray& Want)
{
  if (Got == Want)
    return ::testing::AssertionSuccess();
  const QList<QByteArray> got = Got.split('\n'), want = Want.split('\n');
  for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
    const QByteArray g = got.value(i), w = want.value(i);
    if (g != w)
      return ::testing::AssertionFailure() << "line " << i + 1 << ": got \"" << g.trimmed().toStdString()
                                           << "\", want \"" << w.trimmed().toStdString() << "\"";
  }
  return ::testing::AssertionFailure() << "the line ends differ";
}

struct EveryKind : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  std::unique_ptr<TfDesignPage> w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  QString fixture = QStringLiteral(ZENTAF_TEST_DATA "/every-kind.qzpage");
  QString file = TestTempDir() + "/every-kind-" + QString::number(quintptr(this)) + ".qzpage";
  QByteArray original = Bytes(fixture);

  EveryKind()
  {
    QFile::remove(file);
    QFile::copy(fixture, file);
  }
  TDesignSurface* Surface() { return w->Designer()->Surface(); }
  QString SelectedText()
  {
    QString text;
    Surface()->ControlsToXMLString(text, true);
    return text;
  }
  // The whole design as its file holds it.
  QByteArray State() { return w->Designer()->ToXMLBytes(w->DesignHeader()); }
  void SelectOnly(TDesignObject* O, TDesignObject* Reference = nullptr)
  {
    for (TDesignObject* o : Surface()->Controls())
      o->SetSelectMode(smNone);
    O->SetSelectMode(Reference ? smAny : smFirst);
    if (Reference)
      Reference->SetSelectMode(smFirst);
  }
  // The first other object whose Measure differs from O's, or null.
  TDesignObject* OtherThan(TDesignObject* O, const std::function<int(TDesignObject*)>& Measure)
  {
    for (TDesignObject* o : Surface()->Controls())
      if (o != O && Measure(o) != Measure(O))
        return o;
    return nullptr;
  }
  // Shows the window and gives the page the keyboard.
  void ShowWithPageFocus()
  {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    Surface()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Surface());
  }
  // A key as the page receives it.
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(Surface(), K, M); }
  // Writes the open design with Ctrl+S and returns the file's bytes.
  QByteArray SaveBytes()
  {
    w->actSave()->trigger();
    return Bytes(file);
  }
};

} // namespace

TEST_F(EveryKind, TheFixtureHoldsOneObjectOfEveryKind)
{
  ASSERT_FALSE(original.isEmpty());
  ASSERT_TRUE(w->DoLoadDesign(file));
  // Every TYPE of the file comes back as its own kind, not as a plain stand-in.
  QStringList stored;
  const QRegularExpression type(QStringLiteral("<TYPE>(TDesign[A-Za-z0-9]+)</TYPE>"));
  for (auto it = type.globalMatch(QString::fromUtf8(original)); it.hasNext();)
    stored << it.next().captured(1);
  stored.removeAll(QStringLiteral("TDesignBand"));
  QStringList made;
  for (TDesignObject* o : Surface()->Controls())
    made << o->ClassName();
  EXPECT_EQ(made.join(u' ').toStdString(), stored.join(u' ').toStdString());
  for (const char* kind : {"TDesignField", "TDesignFunction", "TDesignInfoField", "TDesignPicture", "TDesignImagePath",
                           "TDesignBarcode", "TDesignBarcodeField", "TDesignBarcode2D", "TDesignBarcode2DField",
                           "TDesignTableObject", "TDesignChart", "TDesignOutline", "TDesignDiamond", "TDesignStar4",
                           "TDesignStar5", "TDesignCallout", "TDesignPLLeft", "TDesignPLRight"})
    EXPECT_TRUE(made.contains(QString::fromLatin1(kind))) << kind;
}

TEST_F(EveryKind, OpenAndSaveGiveTheSameBytes)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  EXPECT_TRUE(SameBytes(SaveBytes(), original));
  // And a second round, from what this program wrote itself.
  ASSERT_TRUE(w->DoLoadDesign(file));
  EXPECT_TRUE(SameBytes(SaveBytes(), original));
}

TEST_F(EveryKind, CopyPasteDuplicateDeleteAndUndoKeepEveryByte)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  const int count = int(Surface()->Controls().size());
  w->Designer()->SelectAll();
  const QString all = SelectedText();

  // Copy, delete everything, paste: the pasted objects lie where the originals were.
  w->Designer()->DoCopy();
  EXPECT_TRUE(QApplication::clipboard()->text() == all);
  w->Designer()->DoDelete();
  ASSERT_TRUE(Surface()->Controls().empty());
  w->Designer()->DoPaste();
  ASSERT_EQ(int(Surface()->Controls().size()), count);
  EXPECT_TRUE(SameBytes(SelectedText().toUtf8(), all.toUtf8()));
  EXPECT_TRUE(SameBytes(SaveBytes(), original));

  // Duplicates are exact copies, selected on top of their originals.
  w->Designer()->SelectAll();
  w->Designer()->DoDuplicate();
  ASSERT_EQ(int(Surface()->Controls().size()), 2 * count);
  EXPECT_TRUE(SameBytes(SelectedText().toUtf8(), all.toUtf8()));
  w->actUndo()->trigger();
  ASSERT_EQ(int(Surface()->Controls().size()), count);

  // Delete and undo bring every object back as it was.
  w->Designer()->SelectAll();
  w->Designer()->DoDelete();
  ASSERT_TRUE(Surface()->Controls().empty());
  w->actUndo()->trigger();
  ASSERT_EQ(int(Surface()->Controls().size()), count);
  EXPECT_TRUE(SameBytes(SaveBytes(), original));
}

// The undo history keeps copies of the objects' settings and writes their XML only when
// it undoes: a copy must write exactly what its object did, also once the object is gone.
TEST_F(EveryKind, ACopyOfTheSettingsWritesTheObjectsXmlAfterTheObjectIsGone)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  std::vector<std::pair<QByteArray, std::unique_ptr<TDesignObject>>> copies;
  for (TDesignObject* o : Surface()->Controls()) {
    std::unique_ptr<TDesignObject> copy = o->CopySettings();
    ASSERT_TRUE(copy) << o->ClassName().toStdString();
    copies.emplace_back(o->ToXMLBytes2(), std::move(copy));
  }
  w->DoNew(true, false); // frees every object
  ASSERT_TRUE(Surface()->Controls().empty());
  for (auto& [xml, copy] : copies)
    EXPECT_TRUE(SameBytes(copy->ToXMLBytes2(), xml)) << copy->ClassName().toStdString();
}

TEST_F(EveryKind, EveryKindShowsOnThePage)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  w->resize(1400, 1000);
  w->show();
  QApplication::processEvents();
  const QImage page = Surface()->grab().toImage();
  SaveShot(w->grab().toImage(), "every-kind-window");
  SaveShot(page, "every-kind-page");
  // Each object paints something that is not the page's white inside its own box.
  for (TDesignObject* o : Surface()->Controls()) {
    const QRect box = o->BoundsRect() & page.rect();
    ASSERT_FALSE(box.isEmpty()) << o->ClassName().toStdString();
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        ink += PixelRgb(page, x, y) != 0xFFFFFFu;
    EXPECT_GT(ink, 0) << o->ClassName().toStdString();
  }
}

namespace {

// A value of the property Name that changes what O stores, or empty when none of a few
// tries does (tried on a copy, so O itself is untouched).
QString ChangingValue(const TDesignObject& O, const QString& Name, const QString& Value)
{
  const QByteArray stored = O.CopySettings()->ToXMLBytes2();
  const QStringList candidates{Value + QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("0"),
                               QStringLiteral("2"), Value + QStringLiteral("x")};
  for (const QString& candidate : candidates) {
    std::unique_ptr<TDesignObject> copy = O.CopySettings();
    try {
      copy->SetPropertyByName(Name, candidate);
    } catch (const std::exception&) {
      continue;
    }
    if (copy->ToXMLBytes2() != stored)
      return candidate;
  }
  return QString();
}

} // namespace

// Every command that records a change, on an object of every kind: Undo gives back the
// design exactly as it was before the command and Redo exactly as it was after, however
// often the two alternate. Re-reading a record into the object must neither add to what
// it holds (columns, legends, series, extra properties) nor keep what the record lacks
// (a picture given by the command).
TEST_F(EveryKind, EveryRecordedChangeIsUndoneAndRedoneExactly)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  TDesignContainer* d = w->Designer();
  TDesignUndoManager* undo = d->UndoManager();
  // Extra properties on every object, which its XML carries too.
  for (TDesignObject* o : Surface()->Controls())
    o->PropList().Add(QStringLiteral("Extra"), QStringLiteral("x=1"));
  const QString picture = TestTempDir() + "/every-kind-change.png";
  QImage pixels(4, 3, QImage::Format_RGB32);
  pixels.fill(Qt::blue);
  ASSERT_TRUE(pixels.save(picture));

  struct TChange {
    QString Name;
    // Selects what it needs and runs the command; false when it does not apply to O.
    std::function<bool(TDesignObject* O)> Run;
  };
  const auto selected = [this](const std::function<void()>& Command) {
    return [this, Command](TDesignObject* O) {
      SelectOnly(O);
      Command();
      return true;
    };
  };
  const std::vector<TChange> commands = {
      {"drag",
       [this](TDesignObject* O) {
         const QPoint from = O->BoundsRect().center();
         if (Surface()->ObjectAt(from) != O)
           return false;
         SelectOnly(O);
         Mouse::Drag(Surface(), from, from + QPoint(17, 11));
         return true;
       }},
      {"nudge", selected([d] { d->NudgeX(1); })},
      {"nudge by", selected([d] { d->NudgeBy(-3, 2); })},
      {"align lefts",
       [this, d](TDesignObject* O) {
         TDesignObject* ref = OtherThan(O, [](TDesignObject* o) { return o->StoreLeft(); });
         SelectOnly(O, ref);
         d->AlignLefts();
         return true;
       }},
      {"same width",
       [this, d](TDesignObject* O) {
         TDesignObject* ref = OtherThan(O, [](TDesignObject* o) { return o->StoreWidth(); });
         SelectOnly(O, ref);
         d->SizeSameWidth();
         return true;
       }},
      {"same height",
       [this, d](TDesignObject* O) {
         TDesignObject* ref = OtherThan(O, [](TDesignObject* o) { return o->StoreHeight(); });
         SelectOnly(O, ref);
         d->SizeSameHeight();
         return true;
       }},
      {"send to back",
       [this, d](TDesignObject* O) {
         if (Surface()->ControlIndexByName(O->Name()) == 0)
           return false;
         SelectOnly(O);
         d->SendBack();
         return true;
       }},
      {"bring to front",
       [this, d](TDesignObject* O) {
         if (Surface()->ControlIndexByName(O->Name()) == Surface()->ControlCount() - 1)
           return false;
         SelectOnly(O);
         d->SendFront();
         return true;
       }},
      {"font name", selected([d] { d->SetFontName(QStringLiteral("Courier New")); })},
      {"font size", selected([d] { d->SetFontSize(23); })},
      {"font size step", selected([d] { d->SetFontSizeDelta(2); })},
      {"font colour", selected([d] { d->SetFontColour(0x0000FF); })},
      {"fill colour", selected([d] { d->SetFillColour(0x00FF00); })},
      {"border colour", selected([d] { d->SetBorderColour(0xFF0000); })},
      {"border style", selected([d] { d->SetBorderStyle(psDot); })},
      {"border width", selected([d] { d->SetBorderWidth(4); })},
      {"bold", selected([d] { d->SetBoldToggle(); })},
      {"italic", selected([d] { d->SetItalicToggle(); })},
      {"centred", selected([d] { d->SetHAlign(daCenter); })},
      {"middle", selected([d] { d->SetVAlign(vaCenter); })},
      {"position", selected([d] { d->SetPosition(333, 444, 555, 266, 1); })},
      {"picture", selected([d, picture] { d->SetImagePath(picture); })},
      {"text edit",
       [this](TDesignObject* O) {
         if (O->WantPopup())
           return false; // the content dialog edits these, through the property list
         SelectOnly(O);
         O->StartEdit();
         if (!O->Editor())
           return false;
         O->Editor()->setPlainText(QStringLiteral("Edited\nin place"));
         O->StopEdit();
         return true;
       }},
  };

  int checked = 0, listChanges = 0;
  const int count = Surface()->ControlCount();
  for (int i = 0; i < count; ++i) {
    TDesignObject* o = Surface()->GetControl(i);
    const std::string kind = o->ClassName().toStdString();
    // Every line of the object's property list, changed on its own (the content dialog
    // and the property dialogs change objects this way).
    std::vector<TChange> cases = commands;
    TNameValueList own;
    o->GetPropertyList(own, false);
    for (int line = 0; line < own.Count(); ++line) {
      const QString name = own.Names(line), value = ChangingValue(*o, name, own.ValueFromIndex(line));
      if (value.isNull())
        continue;
      cases.push_back({"property " + name + "=" + value, [this, d, name, value](TDesignObject* O) {
                         SelectOnly(O);
                         TNameValueList list;
                         list.SetValue(name, value);
                         d->SetPropertyList(list);
                         return true;
                       }});
      ++listChanges;
    }
    for (const TChange& c : cases) {
      SCOPED_TRACE(kind + ": " + c.Name.toStdString());
      undo->ClearAll();
      const QByteArray before = State();
      if (!c.Run(o))
        continue;
      const QByteArray after = State();
      if (after == before)
        continue; // the object already had what the command gives it
      for (int round = 1; round <= 2; ++round) {
        w->actUndo()->trigger();
        ASSERT_TRUE(SameBytes(State(), before)) << "undo " << round;
        w->Action("actEditRedo")->trigger();
        ASSERT_TRUE(SameBytes(State(), after)) << "redo " << round;
      }
      w->actUndo()->trigger();
      ASSERT_TRUE(SameBytes(State(), before)) << "the last undo";
      ASSERT_EQ(Surface()->GetControl(i), o) << "the object is still the one the surface holds at its place";
      ++checked;
    }
  }
  // Each kind met each command that applies to it, and a good many list changes.
  EXPECT_GT(checked, 20 * count);
  EXPECT_GT(listChanges, 10 * count);
}

// Keys on the whole page, as a user presses them: select everything, move it, take that
// back (and forth), and the file saved is the one opened, byte for byte.
TEST_F(EveryKind, NudgingEverythingAndUndoingSavesTheOriginalBytes)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  ShowWithPageFocus();
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(int(Surface()->Selection().size()), Surface()->ControlCount());
  const QByteArray opened = State();
  Key(Qt::Key_Right);
  ASSERT_NE(State(), opened);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(SameBytes(Bytes(file), original));
}

TEST_F(EveryKind, NudgeUndoRedoUndoSavesTheOriginalBytes)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  ShowWithPageFocus();
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Right);
  const QByteArray nudged = State();
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(SameBytes(State(), nudged));
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(SameBytes(Bytes(file), original));
}

// Objects nudged and then deleted come back from the delete under their own names, so the
// nudges recorded before it are undone too.
TEST_F(EveryKind, NudgesBeforeADeleteAreUndoneAfterIt)
{
  ASSERT_TRUE(w->DoLoadDesign(file));
  ShowWithPageFocus();
  Key(Qt::Key_A, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i)
    Key(Qt::Key_Right);
  Key(Qt::Key_Delete);
  ASSERT_EQ(Surface()->ControlCount(), 0);
  for (int i = 0; i < 4; ++i)
    Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(w->Designer()->Changed());
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(SameBytes(Bytes(file), original));
}
