// The View menu's "Show Grid": light dots at the band's grid pitch behind the objects,
// placed where objects snapped to those millimetres lie, thinned out where they would
// crowd, remembered between runs, and never part of printed or exported output.
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kDot = 0xA0A0A0u;
constexpr unsigned kWhite = 0xFFFFFFu;

bool ClearGridSetting()
{
  QSettings().remove(QStringLiteral("view/showGrid"));
  return true;
}

struct GridFixture : ::testing::Test {
  bool cleared = ClearGridSetting();
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignContainer* d = w.Designer();

  GridFixture()
  {
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
  }
  ~GridFixture() override { ClearGridSetting(); }
  TDesignSurface* Surface() const { return d->Surface(); }
  void Trigger(const char* Name)
  {
    QAction* a = w.Action(Name);
    ASSERT_NE(a, nullptr) << Name;
    a->trigger();
    QApplication::processEvents();
  }
  // The page's top-left corner as the screen shows it.
  QImage Corner() { return Surface()->grab(QRect(0, 0, 80, 80)).toImage(); }
};

} // namespace

TEST_F(GridFixture, ShowGridDrawsDotsBehindTheObjectsAndIsRemembered)
{
  QAction* show = w.Action("actViewShowGrid");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->text(), "Show &Grid");
  EXPECT_TRUE(show->isCheckable());
  EXPECT_FALSE(show->isChecked()) << "the page looks as it always did until asked";
  EXPECT_EQ(PixelRgb(Corner(), 19, 19), kWhite);

  // An object whose white fill covers the dot at 10 mm, 10 mm.
  TDesignObject* o = nullptr;
  w.DoCreateObjectByName(Surface(), QStringLiteral("TDesignObject"), o);
  Surface()->AddControlAt(o, QRect(30, 30, 20, 20));
  const QByteArray design = d->ToXMLBytes(w.DesignHeader());
  const int groups = d->UndoManager()->GroupCount();
  show->trigger();
  EXPECT_TRUE(Surface()->ShowGrid());
  const QImage on = Corner();
  SaveShot(on, QStringLiteral("grid-corner-100"));
  // 1 mm is under 4 pixels at 100 %: every fifth millimetre has a dot, 5 mm at pixel 19.
  EXPECT_EQ(PixelRgb(on, 19, 19), kDot);
  EXPECT_EQ(PixelRgb(on, 0, 19), kDot);
  EXPECT_EQ(PixelRgb(on, 20, 19), kWhite);
  EXPECT_EQ(PixelRgb(on, 4, 4), kWhite);
  EXPECT_EQ(PixelRgb(on, 38, 19), kDot);
  EXPECT_EQ(PixelRgb(on, 38, 38), kWhite) << "the object hides the dot behind it";
  EXPECT_EQ(d->UndoManager()->GroupCount(), groups) << "the grid is no change of the design";
  EXPECT_EQ(d->ToXMLBytes(w.DesignHeader()), design);

  // A new window starts with the choice last made; unticking it is remembered too.
  auto again = std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
  EXPECT_TRUE(again->Action("actViewShowGrid")->isChecked());
  EXPECT_TRUE(again->Designer()->Surface()->ShowGrid());
  again->Action("actViewShowGrid")->trigger();
  EXPECT_FALSE(again->Designer()->Surface()->ShowGrid());
  again.reset();
  auto third = std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
  EXPECT_FALSE(third->Action("actViewShowGrid")->isChecked());
  EXPECT_FALSE(third->Designer()->Surface()->ShowGrid());

  // A design opened or begun later shows the grid as chosen.
  w.DoNew(true, false);
  EXPECT_TRUE(d->Surface()->ShowGrid());
  EXPECT_EQ(PixelRgb(Corner(), 19, 19), kDot);
}

TEST_F(GridFixture, DotsSitWhereSnappedObjectsLieAtEveryZoom)
{
  Trigger("actViewShowGrid");
  // Each row: the zoom reached from 100 % by Zoom Out or Zoom In steps, a screen pixel
  // with a dot, and one without. The dots' pitch is the smallest multiple (1, 2, 5, 10
  // ...) of the grid's 1 mm that keeps them 8 screen pixels apart.
  struct Case {
    const char* Action;
    int Steps;
    double Zoom;
    QPoint Dot, NoDot;
  };
  const Case cases[] = {
      {"actViewZoomOut", 5, 0.25, {10, 10}, {5, 5}},  // every 10 mm: 38 pixels shown as 9.5
      {"actViewZoomOut", 3, 0.5, {10, 10}, {11, 10}}, // every 5 mm: 19 pixels shown as 9.5
      {"actViewZoomIn", 3, 2.0, {16, 16}, {8, 8}},    // every 2 mm: 8 pixels shown as 16
      {"actViewZoomIn", 6, 4.0, {16, 16}, {17, 16}},  // every 1 mm: 4 pixels shown as 16
      {"actViewZoomIn", 9, 8.0, {32, 64}, {30, 64}},  // every 1 mm: 4 and 8 pixels
  };
  for (const Case& c : cases) {
    Trigger("actViewActualSize");
    for (int i = 0; i < c.Steps; ++i)
      Trigger(c.Action);
    ASSERT_DOUBLE_EQ(d->Zoom(), c.Zoom);
    const QImage shown = Corner();
    SaveShot(shown, QStringLiteral("grid-corner-%1").arg(int(c.Zoom * 100)));
    EXPECT_EQ(PixelRgb(shown, c.Dot.x(), c.Dot.y()), kDot) << c.Zoom;
    EXPECT_EQ(PixelRgb(shown, c.NoDot.x(), c.NoDot.y()), kWhite) << c.Zoom;
  }

  // An object snapped to 10 mm starts on the dot column at 400 %: design pixel 38.
  Trigger("actViewActualSize");
  Surface()->SetSnapToGrid(true);
  TDesignObject* o = nullptr;
  w.DoCreateObjectByName(Surface(), QStringLiteral("TDesignObject"), o);
  Surface()->AddControlAt(o, QRect(40, 60, 60, 30));
  ASSERT_EQ(o->StoreLeft(), 100);
  for (int i = 0; i < 6; ++i)
    Trigger("actViewZoomIn");
  const QImage shown = Surface()->grab(QRect(0, 0, 200, 200)).toImage();
  EXPECT_EQ(o->Left(), 38);
  EXPECT_EQ(PixelRgb(shown, 38 * 4, 16), kDot) << "the dot column at 10 mm";
}

TEST_F(GridFixture, PitchComesFromTheBandsGridSize)
{
  // 2.5 mm is more than 8 pixels at 100 %: a dot every 2.5 mm, at 9.45 -> 9, 18.9 -> 19.
  Surface()->SetGridSize(2.5);
  Trigger("actViewShowGrid");
  const QImage shown = Corner();
  EXPECT_EQ(PixelRgb(shown, 9, 9), kDot);
  EXPECT_EQ(PixelRgb(shown, 19, 9), kDot);
  EXPECT_EQ(PixelRgb(shown, 28, 28), kDot);
  EXPECT_EQ(PixelRgb(shown, 4, 4), kWhite);
}

TEST_F(GridFixture, NeitherExportedNorPrinted)
{
  Trigger("actViewShowGrid");
  TDesignObject* o = nullptr;
  w.DoCreateObjectByName(Surface(), QStringLiteral("TDesignObject"), o);
  Surface()->AddControlAt(o, QRect(100, 100, 40, 40));
  o->SetBorderShape(bshRect);
  ASSERT_EQ(PixelRgb(Corner(), 19, 19), kDot);

  // Exported at the screen's 96 dots per inch, the page has the object and no dots.
  const QString file = TestTempDir() + QStringLiteral("/grid-export.png");
  prompts->SaveFiles.push_back(file);
  w.DoExportImage(96);
  QImage exported(file);
  ASSERT_FALSE(exported.isNull());
  SaveShot(exported.copy(0, 0, 200, 200), QStringLiteral("grid-export"));
  int dark = 0, dots = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const unsigned p = PixelRgb(exported, x, y);
      dark += p == 0u;
      dots += p == kDot;
    }
  EXPECT_GT(dark, 100) << "the object's frame is there";
  EXPECT_EQ(dots, 0);
  EXPECT_EQ(PixelRgb(exported, 19, 19), kWhite);
  EXPECT_EQ(PixelRgb(exported, 38, 19), kWhite);
}
