// A layout holding one object of every kind, opened and written back: through the file,
// the clipboard, duplication and undo, not one byte of any kind's settings may be lost.
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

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
