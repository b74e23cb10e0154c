#include "editing/Container.h"
#include "editing/LimitedStack.h"
#include "editing/Undo.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/Charts.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "objects/Tables.h"
#include "platform/XmlReader.h"
#include "platform/XmlWriter.h"

#include "support/Support.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

struct UndoFixture : ::testing::Test {
  TDesignContainer container;
  TDesignBand* band = container.AppendBand();
  TDesignSurface* s = band->Surface();
  TDesignUndoManager* undo = container.UndoManager();

  UndoFixture()
  {
    band->SetStoreWidth(2100);
    band->SetStoreHeight(2970);
    s->SetSnapToGrid(false);
  }

  TDesignObject* Add(const QRect& R, const QString& Text = "x")
  {
    auto* o = new TDesignObject;
    o->SetText(Text);
    s->AddControlAt(o, R.adjusted(2, 2, -2, -2));
    return o;
  }

  // A grouped command that changes the text of Obj, as the property commands record it.
  void ChangeText(TDesignObject* Obj, const QString& Text)
  {
    undo->StartUndo();
    undo->AddChanged(s, Obj);
    undo->EndUndo();
    Obj->SetText(Text);
  }
};

} // namespace

TEST(LimitedStack, KeepsTheNewestItemsUpToItsLimit)
{
  std::vector<int> freed;
  TLimitedStack<int> stack;
  stack.SetLimit(3);
  EXPECT_THROW(stack.Pop(), std::out_of_range);
  EXPECT_THROW(stack.Peek(), std::out_of_range);
  stack.Push(1);
  stack.Push(2);
  stack.Push(3);
  stack.Push(4);
  EXPECT_EQ(stack.Count(), 4) << "without OnFreeItem nothing is dropped";
  stack.OnFreeItem = [&](TLimitedStack<int>*, int& v) { freed.push_back(v); };
  stack.AddRange({5, 6});
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(stack.Peek(), 6);
  EXPECT_EQ(stack.Pop(), 6);
  freed.clear();
  stack.Clear();
  EXPECT_EQ(freed, (std::vector<int>{5, 4})) << "newest first";
  EXPECT_EQ(stack.Count(), 0);
}

TEST_F(UndoFixture, ElevenCommandsAndElevenUndos)
{
  TDesignObject* o = Add(QRect(10, 10, 50, 20), "0");
  for (int i = 1; i <= 11; ++i)
    ChangeText(o, QString::number(i));
  EXPECT_EQ(undo->GroupCount(), 10);
  for (int i = 0; i < 10; ++i)
    container.Undo();
  EXPECT_EQ(o->Text(), "1") << "only the last ten were kept";
  container.Undo();
  EXPECT_EQ(o->Text(), "1") << "the eleventh Undo does nothing";
  // The oldest change is gone from the history but not from the design: it still
  // counts as changed, so closing it asks about saving.
  EXPECT_TRUE(container.Changed());
  EXPECT_TRUE(undo->Empty());
}

TEST_F(UndoFixture, ADragOfThreeObjectsIsUndoneInOneStep)
{
  TDesignObject* a = Add(QRect(100, 100, 50, 30));
  TDesignObject* b = Add(QRect(200, 100, 50, 30));
  TDesignObject* c = Add(QRect(300, 100, 50, 30));
  undo->ClearAll();
  Mouse::Drag(s, QPoint(90, 90), QPoint(400, 140));
  Mouse::Press(s, QPoint(120, 110));
  for (int x = 120; x <= 180; x += 10)
    Mouse::Move(s, QPoint(x, 110));
  Mouse::Release(s, QPoint(180, 110));
  ASSERT_EQ(a->Left(), 160);
  ASSERT_EQ(c->Left(), 360);
  EXPECT_EQ(undo->GroupCount(), 1);
  container.Undo();
  EXPECT_EQ(a->BoundsRect(), QRect(100, 100, 50, 30));
  EXPECT_EQ(b->BoundsRect(), QRect(200, 100, 50, 30));
  EXPECT_EQ(c->BoundsRect(), QRect(300, 100, 50, 30));
  EXPECT_FALSE(container.Changed());
}

TEST_F(UndoFixture, MoveThenChangeAreTwoSteps)
{
  TDesignObject* o = Add(QRect(100, 100, 50, 30), "before");
  undo->ClearAll();
  Mouse::Press(s, QPoint(120, 110));
  Mouse::Move(s, QPoint(120, 110));
  Mouse::Move(s, QPoint(150, 110));
  Mouse::Release(s, QPoint(150, 110));
  ChangeText(o, "after");
  container.Undo();
  EXPECT_EQ(o->Text(), "before");
  EXPECT_EQ(o->Left(), 130);
  container.Undo();
  EXPECT_EQ(o->Left(), 100);
}

TEST_F(UndoFixture, RunsOfMovesKeepTheFirstState)
{
  TDesignObject* o = Add(QRect(100, 100, 50, 30));
  undo->ClearAll();
  for (int i = 0; i < 3; ++i) {
    undo->AddMoved(s, o); // a nudge records without a group of its own
    o->Move(mmMove, 4, 0);
  }
  EXPECT_EQ(undo->PendingCount(), 1);
  container.Undo();
  EXPECT_EQ(o->Left(), 100);
}

TEST_F(UndoFixture, DeletedObjectsComeBackSelectedInFrontUnderTheirNames)
{
  TDesignObject* a = Add(QRect(10, 10, 50, 20), "a");
  TDesignObject* b = Add(QRect(10, 40, 50, 20), "b");
  Add(QRect(10, 70, 50, 20), "c");
  const QString nameA = a->Name();
  undo->StartUndo();
  undo->AddDeleted(s, a, 0);
  undo->AddDeleted(s, b, 1);
  undo->EndUndo();
  s->DeleteControl(s->ControlIndexByName(b->Name()));
  s->DeleteControl(s->ControlIndexByName(a->Name()));
  ASSERT_EQ(s->ControlCount(), 1);
  container.Undo();
  ASSERT_EQ(s->ControlCount(), 3);
  EXPECT_EQ(s->GetControl(1)->Text(), "a");
  EXPECT_EQ(s->GetControl(2)->Text(), "b");
  EXPECT_EQ(s->GetControl(1)->SelectMode(), smAny);
  EXPECT_EQ(s->GetControl(1)->Name(), nameA);
  EXPECT_EQ(s->GetControl(1)->BoundsRect(), QRect(10, 10, 50, 20));
}

TEST_F(UndoFixture, UndoingADeleteKeepsTheDeletedObjectsInTheirOrder)
{
  // The delete command records the objects from the last down; they come back in
  // front of the others but in the order they had.
  Add(QRect(10, 10, 50, 20), "a");
  Add(QRect(10, 40, 50, 20), "b");
  Add(QRect(10, 70, 50, 20), "c");
  Add(QRect(10, 100, 50, 20), "d");
  s->GetControl(0)->SetSelectMode(smAny);
  s->GetControl(2)->SetSelectMode(smAny);
  s->GetControl(3)->SetSelectMode(smAny);
  s->DoDelete();
  ASSERT_EQ(s->ControlCount(), 1);
  container.Undo();
  ASSERT_EQ(s->ControlCount(), 4);
  QString order;
  for (int i = 0; i < s->ControlCount(); ++i)
    order += s->GetControl(i)->Text();
  EXPECT_EQ(order, "bacd");
}

// A drawn object and a run of nudges have no undo group of their own: the next grouped
// command closes them as one, so each can still be undone after it.
TEST_F(UndoFixture, DrawingAndNudgingStayUndoableAfterAGroupedCommand)
{
  s->OnCreateObject = [](TDesignSurface*, TDesignObject*& o) { o = new TDesignObject; };
  s->SetDesignMode(dmCreate);
  Mouse::Drag(s, QPoint(100, 100), QPoint(150, 130));
  ASSERT_EQ(s->ControlCount(), 1);
  EXPECT_TRUE(container.Changed());
  container.Undo();
  EXPECT_EQ(s->ControlCount(), 0);
  EXPECT_FALSE(container.Changed());

  TDesignObject* other = Add(QRect(300, 300, 20, 20));
  undo->ClearAll();
  s->SetDesignMode(dmCreate);
  Mouse::Drag(s, QPoint(100, 100), QPoint(150, 130));
  ChangeText(other, "changed");
  other->SetSelectMode(smAny);
  const int left = other->StoreLeft();
  s->NudgeX(1);
  s->NudgeX(1);
  ChangeText(other, "again");
  EXPECT_EQ(undo->GroupCount(), 4);
  container.Undo();
  EXPECT_EQ(other->Text(), "changed");
  container.Undo();
  EXPECT_EQ(other->StoreLeft(), left) << "both nudges are one step";
  container.Undo();
  EXPECT_EQ(other->Text(), "x");
  container.Undo();
  EXPECT_EQ(s->ControlCount(), 1) << "the drawn object is removed";
  EXPECT_FALSE(container.Changed());
}

TEST_F(UndoFixture, ZOrderAndEditsAndBlocking)
{
  TDesignObject* a = Add(QRect(10, 10, 50, 20), "a");
  Add(QRect(10, 40, 50, 20), "b");
  undo->ClearAll();
  undo->StartUndo();
  undo->AddZOrder(s, a, 0);
  undo->EndUndo();
  s->SetControlIndex(a->Name(), 5);
  EXPECT_EQ(s->GetControl(1), a);
  container.Undo();
  EXPECT_EQ(s->GetControl(0), a);

  // An in-place edit is one step of its own.
  a->SetCanEdit(true);
  a->SetSelectMode(smFirst);
  a->StartEdit();
  a->Editor()->setPlainText("edited");
  a->StopEdit();
  EXPECT_EQ(undo->GroupCount(), 1);
  container.Undo();
  EXPECT_EQ(a->Text(), "a");

  undo->SetBlocked(true);
  ChangeText(a, "unrecorded");
  undo->SetBlocked(false);
  EXPECT_FALSE(container.Changed());
  container.Undo();
  EXPECT_EQ(a->Text(), "unrecorded");

  // An action whose object is gone is skipped.
  ChangeText(a, "gone");
  s->DeleteControl(0);
  container.Undo();
  EXPECT_EQ(s->ControlCount(), 1);
  undo->Rewind();
}

namespace {
// A kind of object that keeps a setting of its own and has no copy of its own.
struct TUncopiedKind : TDesignObject {
  QString Extra;
  QString ClassName() const override { return QStringLiteral("TUncopiedKind"); }
  void PropertiesToXML(TXmlWriter& Writer) override { Writer.Element(u"EXTRA", Extra); }
  void PropertiesFromXML(const TXmlElement& Child) override
  {
    if (Child.NameIs("EXTRA"))
      Extra = Child.Text();
  }
};
} // namespace

// Changes are recorded as copies of the objects' settings: an undo puts every setting
// back, however much changed after the recording. A kind without a copy of its own is
// never copied as its base (that would lose its own settings): its XML is kept instead.
TEST_F(UndoFixture, ChangedObjectsComeBackWithEverySetting)
{
  TDesignObject* a = Add(QRect(10, 10, 50, 20), "a");
  a->PropList().Add("Key", "one");
  a->SetFontBold(true);
  // A pasted picture has no file bytes until it is first stored: the record keeps it.
  QImage pixels(3, 2, QImage::Format_RGB32);
  pixels.fill(Qt::red);
  auto image = std::make_unique<TDesignImage>();
  image->SetImageType(ditPNG);
  image->SetPicture(pixels);
  a->SetImageType(ditPNG);
  a->SetImage(std::move(image));
  auto* k = new TUncopiedKind;
  k->Extra = "kept";
  s->AddControlAt(k, QRect(10, 40, 50, 20));
  EXPECT_FALSE(k->CopySettings());

  undo->StartUndo();
  undo->AddChanged(s, a);
  undo->AddChanged(s, k);
  undo->EndUndo();
  // Written after the recording, which must not depend on the picture's file bytes having
  // been made already.
  const QByteArray before = a->ToXMLBytes2(), kindBefore = k->ToXMLBytes2();
  a->SetText("other");
  a->SetFontBold(false);
  a->PropList().Clear();
  a->SetStoreBounds(300, 300, 40, 40);
  a->SetImage(nullptr);
  k->Extra = "lost";
  container.Undo();
  EXPECT_EQ(a->ToXMLBytes2(), before);
  EXPECT_EQ(k->ToXMLBytes2(), kindBefore);
  EXPECT_EQ(k->Extra, "kept");
}

// The steps recorded before a delete find the objects its undo brings back: each comes
// back under the name it was recorded with.
TEST_F(UndoFixture, StepsBeforeADeleteReachTheObjectsItsUndoBringsBack)
{
  TDesignObject* a = Add(QRect(100, 100, 50, 30), "a");
  Add(QRect(300, 100, 50, 30), "b");
  undo->ClearAll();
  const QByteArray original = a->ToXMLBytes2();
  const QString name = a->Name();
  const int left = a->StoreLeft();
  ChangeText(a, "changed");
  a->SetSelectMode(smFirst);
  for (int i = 0; i < 5; ++i)
    s->NudgeX(1);
  const QByteArray moved = a->ToXMLBytes2();
  s->DoDelete();
  ASSERT_EQ(s->ControlCount(), 1);
  container.Undo();
  ASSERT_EQ(s->ControlCount(), 2);
  TDesignObject* back = s->GetControl(1);
  EXPECT_EQ(back->Name(), name);
  EXPECT_EQ(back->ToXMLBytes2(), moved);
  container.Undo();
  EXPECT_EQ(back->StoreLeft(), left) << "the nudges are undone";
  container.Undo();
  EXPECT_EQ(back->ToXMLBytes2(), original) << "and so is the change before them";
  EXPECT_FALSE(container.Changed());

  // Redone all the way, the object is deleted again; undone again, it is back as it was.
  undo->Redo();
  undo->Redo();
  undo->Redo();
  EXPECT_EQ(s->ControlCount(), 1);
  container.Undo();
  container.Undo();
  container.Undo();
  ASSERT_EQ(s->ControlCount(), 2);
  EXPECT_EQ(s->ControlByName(name)->ToXMLBytes2(), original);
}

// An undone or redone change gives back exactly the object recorded, however often the
// two alternate: nothing read is added to what the object has (a table's columns, a
// chart's legends and series, extra properties), what the record leaves out (a picture
// given later) goes, and the object stays the one the surface and the caller point to.
TEST_F(UndoFixture, UndoAndRedoGiveBackExactlyTheRecordedObjects)
{
  auto* table = new TDesignTableObject;
  for (const char* content : {"A", "B", "C"}) {
    auto col = std::make_unique<TDesignColObject>();
    col->SetContent(content);
    table->AddCol(std::move(col));
  }
  s->AddControlAt(table, QRect(10, 10, 200, 60));
  auto* chart = new TDesignChart;
  chart->Legends() << "North"
                   << "South";
  for (const char* content : {"Sales", "Costs"}) {
    auto series = std::make_unique<TDesignChartSeries>();
    series->SetContent(content);
    chart->AddSeries(std::move(series));
  }
  s->AddControlAt(chart, QRect(10, 100, 200, 100));
  TDesignObject* text = Add(QRect(10, 220, 80, 20), "text");
  for (TDesignObject* o : s->Controls())
    o->PropList().Add("URL", "a=b");
  undo->ClearAll();
  const auto state = [this] {
    QByteArray xml;
    for (TDesignObject* o : s->Controls())
      xml += o->ToXMLBytes2();
    return xml;
  };
  const QByteArray before = state();

  undo->StartUndo();
  for (TDesignObject* o : s->Controls())
    undo->AddChanged(s, o);
  undo->EndUndo();
  table->AddCol(std::make_unique<TDesignColObject>());
  chart->Legends() << "East";
  text->SetText("changed");
  QImage pixels(3, 2, QImage::Format_RGB32);
  pixels.fill(Qt::blue);
  auto image = std::make_unique<TDesignImage>();
  image->SetImageType(ditPNG);
  image->SetPicture(pixels);
  text->SetImageType(ditPNG);
  text->SetImage(std::move(image));
  const QByteArray after = state();
  ASSERT_NE(after, before);

  for (int round = 1; round <= 3; ++round) {
    container.Undo();
    EXPECT_EQ(state(), before) << "undo " << round;
    undo->Redo();
    EXPECT_EQ(state(), after) << "redo " << round;
  }
  container.Undo();
  EXPECT_EQ(table->Count(), 3);
  EXPECT_EQ(chart->Legends().size(), 2);
  EXPECT_EQ(chart->NumSeries(), 2);
  EXPECT_EQ(text->PropList().Count(), 1);
  EXPECT_FALSE(text->HasImage());
  EXPECT_EQ(text->Text(), "text");
  EXPECT_EQ(s->GetControl(0), table);
  EXPECT_EQ(text->BoundsRect(), QRect(10, 220, 80, 20));
}

// Every kind of the kind table puts itself back from a record on its own, as a new
// object of the kind reading it: none falls back to reading over what it has.
TEST(RestoreSettings, EveryKindRestoresItselfFromARecord)
{
  for (const TDesignKind& kind : DesignKinds()) {
    SCOPED_TRACE(kind.ClassName.toStdString());
    std::unique_ptr<TDesignObject> recorded(DesignObjectOfKind(&kind));
    recorded->SetText(QStringLiteral("recorded"));
    recorded->SetStoreBounds(10, 20, 300, 400);
    const QByteArray record = recorded->ToXMLBytes2();
    std::unique_ptr<TDesignObject> live(DesignObjectOfKind(&kind));
    live->SetText(QStringLiteral("live"));
    live->PropList().Add(QStringLiteral("Extra"), QStringLiteral("1"));
    const QString name = live->Name();
    TXmlDocument doc;
    ASSERT_TRUE(doc.ParseUtf8(record).Ok);
    ASSERT_TRUE(live->RestoreSettings(doc.Root()));
    EXPECT_EQ(live->ToXMLBytes2(), record);
    EXPECT_EQ(live->Name(), name);
  }
}

// Deleting n objects, undoing that and redoing it, and undoing and redoing a paste of n
// objects, must each do work in proportion to n:
// the surface counts the list entries it moves and compares. Done one object at a time
// from the middle of the list, the work grows with n², so four times the objects would
// cost about sixteen times the work.
TEST_F(UndoFixture, DeletingUndoingAndRedoingGrowLinearly)
{
  struct TCase {
    const char* What;
    int Every; // every Every-th object is selected
  };
  struct TWork {
    qint64 Delete, Undo, Redo, UndoPaste, RedoPaste;
  };
  const auto measure = [this](int Count, int Every) {
    s->ClearControls();
    undo->ClearAll();
    for (int i = 0; i < Count; ++i)
      Add(QRect((i % 40) * 12, (i / 40) * 12, 10, 10), QString::number(i));
    for (int i = 0; i < Count; i += Every)
      s->GetControl(i)->SetSelectMode(smAny);
    const int selected = (Count + Every - 1) / Every;
    QString copied;
    s->ControlsToXMLString(copied, true);
    TWork w{};
    qint64 before = s->ListWork();
    s->DoDelete();
    w.Delete = s->ListWork() - before;
    EXPECT_EQ(s->ControlCount(), Count - selected);
    before = s->ListWork();
    container.Undo();
    w.Undo = s->ListWork() - before;
    EXPECT_EQ(s->ControlCount(), Count);
    before = s->ListWork();
    undo->Redo();
    w.Redo = s->ListWork() - before;
    EXPECT_EQ(s->ControlCount(), Count - selected);
    s->PasteClipboardText(copied);
    EXPECT_EQ(s->ControlCount(), Count);
    before = s->ListWork();
    container.Undo();
    w.UndoPaste = s->ListWork() - before;
    EXPECT_EQ(s->ControlCount(), Count - selected);
    before = s->ListWork();
    undo->Redo();
    w.RedoPaste = s->ListWork() - before;
    EXPECT_EQ(s->ControlCount(), Count);
    return w;
  };
  for (const TCase c : {TCase{"every object", 1}, TCase{"every other object", 2}, TCase{"every tenth object", 10}}) {
    const TWork small = measure(250, c.Every);
    const TWork large = measure(1000, c.Every);
    // Linear work is at most a few list passes, and grows about four times.
    for (const auto& [what, w, n] :
         {std::tuple{"delete", large.Delete, small.Delete}, std::tuple{"undo", large.Undo, small.Undo},
          std::tuple{"redo", large.Redo, small.Redo}, std::tuple{"undo paste", large.UndoPaste, small.UndoPaste},
          std::tuple{"redo paste", large.RedoPaste, small.RedoPaste}}) {
      EXPECT_LE(w, 3 * 1000) << c.What << ": " << what;
      EXPECT_LE(w, 5 * std::max<qint64>(n, 1)) << c.What << ": " << what << " grew from " << n << " to " << w;
    }
  }
}

// Created objects that no longer stand at the end of the list go at once when their
// creation is undone, and a redo puts each back at its place under its own name.
TEST_F(UndoFixture, UndoneCreationsComeBackWhereTheyStood)
{
  for (const char* text : {"a", "b", "c", "d", "e", "f"})
    Add(QRect(0, 0, 10, 10), text);
  undo->ClearAll();
  // Enough of them to be taken off in one pass.
  for (char c = 'A'; c <= 'T'; ++c)
    Add(QRect(0, 0, 10, 10), QString(QChar(c)));
  const auto named = [this](const char* Text) {
    for (TDesignObject* o : s->Controls())
      if (o->Text() == Text)
        return o->Name();
    return QString();
  };
  s->SetControlIndex(named("B"), 1);
  s->SetControlIndex(named("K"), 4);
  s->SetControlIndex(named("T"), 0);
  const auto order = [this] {
    QString texts;
    QStringList names;
    for (TDesignObject* o : s->Controls()) {
      texts += o->Text();
      names << o->Name();
    }
    return std::pair{texts, names};
  };
  const auto before = order();
  ASSERT_EQ(before.first, "TaBbcKdefACDEFGHIJLMNOPQRS");
  container.Undo();
  EXPECT_EQ(order().first, "abcdef");
  undo->Redo();
  EXPECT_EQ(order(), before);
}

// However a run of creations was scattered through the list afterwards, undo and redo
// give back the same list, object for object and name for name.
TEST_F(UndoFixture, ScatteredCreationsComeBackWhereTheyStoodAfterRedo)
{
  for (quint32 seed = 1; seed <= 25; ++seed) {
    s->ClearControls();
    undo->ClearAll();
    QRandomGenerator rng(seed);
    const int kept = int(rng.bounded(12)), created = 17 + int(rng.bounded(40));
    for (int i = 0; i < kept; ++i)
      Add(QRect(0, 0, 10, 10), QStringLiteral("k%1").arg(i));
    undo->ClearAll();
    for (int i = 0; i < created; ++i)
      Add(QRect(0, 0, 10, 10), QStringLiteral("c%1").arg(i));
    // Moved without recording, so that the undo group holds only the creations.
    for (int m = int(rng.bounded(created)); m > 0; --m)
      s->MoveControl(int(rng.bounded(s->ControlCount())), int(rng.bounded(s->ControlCount())));
    QStringList before;
    for (TDesignObject* o : s->Controls())
      before << o->Text() + u'=' + o->Name();
    container.Undo();
    ASSERT_EQ(s->ControlCount(), kept) << "seed " << seed;
    undo->Redo();
    QStringList after;
    for (TDesignObject* o : s->Controls())
      after << o->Text() + u'=' + o->Name();
    EXPECT_EQ(after, before) << "seed " << seed;
  }
}

// Undoing a delete of scattered objects brings them back in front in their order, and
// redoing it takes the same objects away again, whatever their number.
TEST_F(UndoFixture, ManyScatteredObjectsComeBackInOrderAndGoAgain)
{
  for (int i = 0; i < 300; ++i)
    Add(QRect((i % 30) * 12, (i / 30) * 12, 10, 10), QString::number(i));
  QString kept, deleted;
  for (int i = 0; i < 300; ++i) {
    TDesignObject* o = s->GetControl(i);
    if (i % 3 == 1) {
      o->SetSelectMode(smAny);
      deleted += o->Text() + ' ';
    } else {
      kept += o->Text() + ' ';
    }
  }
  s->DoDelete();
  ASSERT_EQ(s->ControlCount(), 200);
  container.Undo();
  ASSERT_EQ(s->ControlCount(), 300);
  QString order;
  for (int i = 0; i < s->ControlCount(); ++i)
    order += s->GetControl(i)->Text() + ' ';
  EXPECT_EQ(order, kept + deleted);
  undo->Redo();
  order.clear();
  for (int i = 0; i < s->ControlCount(); ++i)
    order += s->GetControl(i)->Text() + ' ';
  EXPECT_EQ(order, kept);
}
