// Zoom through the window: the View menu's entries and keys, Ctrl with the wheel around
// the pointer, the zoom in the status bar, rulers that follow, mouse work at any zoom in
// the design's own pixels, and text drawn sharp at the zoomed size. Zooming shows the
// page larger or smaller and changes nothing of the design.
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/Ruler.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The view settings a window starts from: the grid off.
bool ClearViewSettings()
{
  QSettings().remove(QStringLiteral("view/showGrid"));
  return true;
}

struct ZoomFixture : ::testing::Test {
  bool cleared = ClearViewSettings();
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignContainer* d = w.Designer();

  ZoomFixture()
  {
    w.resize(1200, 900);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    Surface()->SetSnapToGrid(false);
    Surface()->setFocus();
  }
  TDesignSurface* Surface() const { return d->Surface(); }
  TDesignBand* Band() const { return d->CurrentBand(); }
  void Trigger(const char* Name)
  {
    QAction* a = w.Action(Name);
    ASSERT_NE(a, nullptr) << Name;
    a->trigger();
    QApplication::processEvents();
  }
  // A key as the user types it, to the control that has the keyboard focus.
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::ControlModifier)
  {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Surface(), K, M);
    QApplication::processEvents();
  }
  // One notch of the wheel (or several) with Ctrl held, at a point of the view.
  void CtrlWheel(QPoint AtViewport, int Notches)
  {
    QWidget* view = d->viewport();
    QWheelEvent e(QPointF(AtViewport), QPointF(view->mapToGlobal(AtViewport)), QPoint(), QPoint(0, 120 * Notches),
                  Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &e);
    QApplication::processEvents();
  }
  QString StatusZoom() const { return w.findChild<QLabel*>(QStringLiteral("statusZoom"))->text(); }
  TDesignObject* Add(QRect R, const QString& Text)
  {
    TDesignObject* o = nullptr;
    w.DoCreateObjectByName(Surface(), QStringLiteral("TDesignObject"), o);
    Surface()->AddControlAt(o, R);
    o->SetText(Text);
    return o;
  }
  QByteArray SaveBytes(const QString& Name)
  {
    const QString file = TestTempDir() + u'/' + Name;
    EXPECT_TRUE(w.DoSaveDesign(file));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // The surface point (widget pixels) that shows design pixel P.
  QPoint Shown(QPoint P) const
  {
    const double z = Surface()->Zoom();
    return QPoint(int(std::floor(P.x() * z)), int(std::floor(P.y() * z)));
  }
};

// How many dark pixels (luminance below 128), and how many of the inked pixels are
// half-tones (between 64 and 192). Sharp glyphs drawn at their size have a thin rim of
// half-tones; an enlarged bitmap of small glyphs is mostly rim, blurred or in blocks.
struct TInk {
  int Dark = 0;
  int Inked = 0;
  int HalfTone = 0;
  double HalfToneShare() const { return Inked ? double(HalfTone) / Inked : 1.0; }
};
TInk InkOf(const QImage& Image)
{
  TInk ink;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) {
      const int g = qGray(Image.pixel(x, y));
      if (g < 128)
        ++ink.Dark;
      if (g < 192)
        ++ink.Inked;
      if (g >= 64 && g < 192)
        ++ink.HalfTone;
    }
  return ink;
}

} // namespace

TEST_F(ZoomFixture, ZoomingAndBackLeavesTheSavedFileByteForByteTheSame)
{
  ASSERT_TRUE(w.DoLoadDesign(QStringLiteral(ZENTAF_TEST_DATA "/every-kind.qzpage")));
  QApplication::processEvents();
  const QByteArray before = SaveBytes(QStringLiteral("before.qzpage"));
  ASSERT_FALSE(before.isEmpty());
  const int groups = d->UndoManager()->GroupCount();
  std::vector<std::array<int, 4>> stored;
  for (TDesignObject* o : Surface()->Controls())
    stored.push_back({o->StoreLeft(), o->StoreTop(), o->StoreWidth(), o->StoreHeight()});
  const int storeWidth = Surface()->StoreWidth(), storeHeight = Surface()->StoreHeight();

  // Every way of zooming, with the page painted at each size, a click and pointer moves
  // on it; then saved while zoomed and again at 100 %.
  Key(Qt::Key_Equal);
  Key(Qt::Key_Plus);
  Trigger("actViewZoomIn");
  EXPECT_DOUBLE_EQ(d->Zoom(), 2.0);
  Surface()->repaint();
  Mouse::Move(Surface(), QPoint(300, 300), Qt::NoButton);
  Mouse::Click(Surface(), QPoint(5, 5));
  EXPECT_EQ(SaveBytes(QStringLiteral("zoomed.qzpage")), before) << "saved at 200 %";
  Trigger("actViewFitPage");
  Trigger("actViewFitWidth");
  CtrlWheel(QPoint(200, 200), 3);
  Key(Qt::Key_Minus);
  Trigger("actViewZoomOut");
  Surface()->repaint();
  Key(Qt::Key_0);
  EXPECT_DOUBLE_EQ(d->Zoom(), 1.0);
  EXPECT_EQ(SaveBytes(QStringLiteral("after.qzpage")), before);

  EXPECT_EQ(d->UndoManager()->GroupCount(), groups) << "zooming is no undo step";
  EXPECT_FALSE(d->Changed()) << "nor an unsaved change";
  ASSERT_EQ(stored.size(), size_t(Surface()->ControlCount()));
  for (size_t i = 0; i < stored.size(); ++i) {
    const TDesignObject* o = Surface()->GetControl(int(i));
    EXPECT_EQ((std::array<int, 4>{o->StoreLeft(), o->StoreTop(), o->StoreWidth(), o->StoreHeight()}), stored[i])
        << o->ClassName().toStdString();
  }
  EXPECT_EQ(Surface()->StoreWidth(), storeWidth);
  EXPECT_EQ(Surface()->StoreHeight(), storeHeight);
}

TEST_F(ZoomFixture, MenuAndKeysStepThroughTheLadderWithinItsLimits)
{
  EXPECT_EQ(StatusZoom(), "100%");
  QAction* in = w.Action("actViewZoomIn");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->text(), "Zoom &In");
  EXPECT_TRUE(in->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
  EXPECT_TRUE(in->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));

  const int pageWidth = Surface()->PixelWidth(), pageHeight = Surface()->PixelHeight();
  // In by key to the top of the ladder, and no further.
  const double up[] = {1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 8.0, 8.0};
  for (double expected : up) {
    Key(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(d->Zoom(), expected);
  }
  EXPECT_EQ(StatusZoom(), "800%");
  // The page is shown at the zoomed size; its own size in design pixels stays.
  EXPECT_EQ(Surface()->width(), pageWidth * 8);
  EXPECT_EQ(Surface()->height(), pageHeight * 8);
  EXPECT_EQ(Surface()->PixelWidth(), pageWidth);
  EXPECT_EQ(Band()->TopRuler()->width(), pageWidth * 8);
  EXPECT_EQ(Band()->LeftRuler()->height(), pageHeight * 8);

  // Out to the bottom, and no further.
  for (int i = 0; i < 20; ++i)
    Key(Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(d->Zoom(), 0.25);
  EXPECT_EQ(StatusZoom(), "25%");
  EXPECT_EQ(Surface()->width(), std::lround(pageWidth * 0.25));

  Key(Qt::Key_0);
  EXPECT_DOUBLE_EQ(d->Zoom(), 1.0);
  EXPECT_EQ(Surface()->width(), pageWidth);
  EXPECT_EQ(Surface()->height(), pageHeight);

  // Fit Page shows the whole page in the view; Fit Width fills the view's width.
  Trigger("actViewFitPage");
  const QSize view = d->viewport()->size();
  EXPECT_LE(Band()->y() + Surface()->y() + Surface()->height(), view.height());
  EXPECT_LE(Surface()->x() + Surface()->width(), view.width());
  EXPECT_GT(Surface()->height(), view.height() - 60) << "and no smaller than it must";
  EXPECT_FALSE(d->verticalScrollBar()->isVisible());
  Trigger("actViewFitWidth");
  EXPECT_GT(d->Zoom(), 1.0);
  EXPECT_LE(Surface()->x() + Surface()->width(), d->viewport()->width());
  EXPECT_GT(Surface()->x() + Surface()->width(), d->viewport()->width() - 40);
  EXPECT_FALSE(d->horizontalScrollBar()->isVisible());
  EXPECT_EQ(StatusZoom(), QStringLiteral("%1%").arg(std::lround(d->Zoom() * 100)));
}

TEST_F(ZoomFixture, CtrlWheelZoomsAroundThePointer)
{
  // The design pixel under the pointer before and after each notch. The page is wider
  // and taller than the view from 200 % on, so the view can scroll to keep it.
  auto underPointer = [this](QPoint AtViewport) {
    return Surface()->ToDesign(Surface()->mapFrom(d->viewport(), QPointF(AtViewport)));
  };
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  d->horizontalScrollBar()->setValue(200);
  d->verticalScrollBar()->setValue(300);
  const QPoint pointer(420, 380);
  const QPoint before = underPointer(pointer);
  auto expectKept = [&] {
    const QPoint at = underPointer(pointer);
    EXPECT_LE(std::abs(at.x() - before.x()), 1) << d->Zoom();
    EXPECT_LE(std::abs(at.y() - before.y()), 1) << d->Zoom();
  };
  const double steps[] = {2.5, 3.0, 4.0, 5.0, 6.0, 8.0};
  for (double expected : steps) {
    CtrlWheel(pointer, 1);
    EXPECT_DOUBLE_EQ(d->Zoom(), expected);
    EXPECT_EQ(StatusZoom(), QStringLiteral("%1%").arg(std::lround(expected * 100)));
    expectKept();
  }
  // A notch down goes back by one step around the same point.
  CtrlWheel(pointer, -1);
  EXPECT_DOUBLE_EQ(d->Zoom(), 6.0);
  expectKept();
  CtrlWheel(pointer, -2);
  EXPECT_DOUBLE_EQ(d->Zoom(), 4.0);
  expectKept();
  // Half a notch at a time (a fine wheel) adds up to one step.
  QWheelEvent half(QPointF(pointer), QPointF(d->viewport()->mapToGlobal(pointer)), QPoint(), QPoint(0, 60),
                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(d->viewport(), &half);
  EXPECT_DOUBLE_EQ(d->Zoom(), 4.0);
  QApplication::sendEvent(d->viewport(), &half);
  EXPECT_DOUBLE_EQ(d->Zoom(), 5.0);
  // The limits hold however far the wheel turns.
  CtrlWheel(pointer, -30);
  EXPECT_DOUBLE_EQ(d->Zoom(), 0.25);
  CtrlWheel(pointer, 40);
  EXPECT_DOUBLE_EQ(d->Zoom(), 8.0);

  // The wheel without Ctrl scrolls and leaves the zoom alone.
  const int top = d->verticalScrollBar()->value();
  QWheelEvent plain(QPointF(pointer), QPointF(d->viewport()->mapToGlobal(pointer)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(d->viewport(), &plain);
  EXPECT_DOUBLE_EQ(d->Zoom(), 8.0);
  EXPECT_GT(d->verticalScrollBar()->value(), top);
}

TEST_F(ZoomFixture, DragAtTwoHundredPercentMovesHalfTheScreenDistance)
{
  TDesignObject* o = Add(QRect(100, 100, 80, 40), QStringLiteral("drag me"));
  const QRect start = o->BoundsRect();
  d->UndoManager()->ClearAll();
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  ASSERT_DOUBLE_EQ(d->Zoom(), 2.0);

  // 60 and 40 screen pixels are 30 and 20 pixels of the design.
  const QPoint from = Shown(start.center());
  Mouse::Press(Surface(), from);
  Mouse::Move(Surface(), from);
  Mouse::Move(Surface(), from + QPoint(30, 16));
  Mouse::Move(Surface(), from + QPoint(60, 40));
  Mouse::Release(Surface(), from + QPoint(60, 40));
  EXPECT_EQ(o->BoundsRect(), start.translated(30, 20));
  const TDesignUnits* u = d->Units();
  EXPECT_EQ(o->StoreLeft(), std::lround(u->PixelsToStoreX(start.left() + 30)));
  EXPECT_EQ(o->StoreTop(), std::lround(u->PixelsToStoreY(start.top() + 20)));
  EXPECT_EQ(d->UndoManager()->GroupCount(), 1) << "the drag is one undo step";

  // Resizing from the right edge widens by half the screen distance too.
  const QPoint edge = Shown(QPoint(o->Left() + o->Width() - 1, o->Top() + o->Height() / 2));
  Mouse::Press(Surface(), edge);
  Mouse::Move(Surface(), edge);
  Mouse::Move(Surface(), edge + QPoint(50, 0));
  Mouse::Release(Surface(), edge + QPoint(50, 0));
  EXPECT_EQ(o->Width(), start.width() + 25);
  EXPECT_EQ(o->Left(), start.left() + 30);
}

TEST_F(ZoomFixture, DragAtTwoHundredPercentSnapsAsTheSameDragAtFullSize)
{
  Surface()->SetSnapToGrid(true);
  TDesignObject* o = Add(QRect(100, 100, 80, 40), QStringLiteral("snap me"));
  const QByteArray placed = w.Designer()->ToXMLBytes(w.DesignHeader());
  const QRect start = o->BoundsRect();
  auto drag = [this](QPoint From, QPoint By) {
    Mouse::Press(Surface(), From);
    Mouse::Move(Surface(), From);
    Mouse::Move(Surface(), From + By / 2);
    Mouse::Move(Surface(), From + By);
    Mouse::Release(Surface(), From + By);
  };

  // At 100 %: a drag of 37 and 23 pixels.
  drag(start.center(), QPoint(37, 23));
  const std::array<int, 4> atFullSize{o->StoreLeft(), o->StoreTop(), o->StoreWidth(), o->StoreHeight()};
  d->Undo();
  ASSERT_EQ(w.Designer()->ToXMLBytes(w.DesignHeader()), placed);

  // At 200 %: twice the screen distance lands on the same whole millimetres.
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  ASSERT_DOUBLE_EQ(d->Zoom(), 2.0);
  drag(Shown(o->BoundsRect().center()), QPoint(74, 46));
  const std::array<int, 4> zoomed{o->StoreLeft(), o->StoreTop(), o->StoreWidth(), o->StoreHeight()};
  EXPECT_EQ(zoomed, atFullSize);
  for (int v : zoomed)
    EXPECT_EQ(v % 10, 0) << "whole millimetres";
  EXPECT_NE(zoomed[0], 0);
  // Undo at 200 % puts the object back exactly.
  d->Undo();
  EXPECT_EQ(w.Designer()->ToXMLBytes(w.DesignHeader()), placed);
}

TEST_F(ZoomFixture, RubberBandAndCreationSpeakDesignPixels)
{
  TDesignObject* inside = Add(QRect(200, 200, 40, 20), QStringLiteral("in"));
  TDesignObject* outside = Add(QRect(400, 200, 40, 20), QStringLiteral("out"));
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  // A band from design (150, 150) to (300, 300), dragged in screen pixels at 200 %.
  Mouse::Drag(Surface(), QPoint(300, 300), QPoint(600, 600));
  EXPECT_EQ(inside->SelectMode(), smAny);
  EXPECT_EQ(outside->SelectMode(), smNone);

  // A new object drawn at 200 % is the design rectangle the screen rectangle shows.
  w.SelectTool(ttRect);
  Mouse::Drag(Surface(), QPoint(200, 800), QPoint(400, 900));
  ASSERT_EQ(Surface()->ControlCount(), 3);
  const TDesignObject* made = Surface()->GetControl(2);
  EXPECT_EQ(made->BoundsRect(), QRect(100 - 2, 400 - 2, 100 + 4, 50 + 4));
}

TEST_F(ZoomFixture, RulersFollowTheZoom)
{
  // The top ruler's unit lines run its full depth: on the fourth row from the top only
  // they are black. At 200 % a centimetre is 75.59 pixels.
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  TDesignRuler* top = Band()->TopRuler();
  TDesignRuler* left = Band()->LeftRuler();
  const QImage topImage = top->grab().toImage();
  const QImage leftImage = left->grab().toImage();
  SaveShot(topImage, QStringLiteral("zoom-ruler-200"));
  const double ppcm = 96 / 2.54 * 2;
  EXPECT_NEAR(top->PPU(), ppcm, 1e-9);
  for (int cm : {1, 2, 5, 10, 20}) {
    const int at = int(std::lround(cm * ppcm));
    EXPECT_EQ(PixelRgb(topImage, at, 3), 0u) << cm << " cm";
    EXPECT_EQ(PixelRgb(leftImage, 3, at), 0u) << cm << " cm";
    // Half a centimetre past it is scale colour there, not a line.
    EXPECT_EQ(PixelRgb(topImage, at + int(ppcm / 2) + 2, 3), 0xC0C0C0u) << cm << " cm";
  }
  // Back at 100 % the lines are 38 pixels apart again.
  Key(Qt::Key_0);
  const QImage full = top->grab().toImage();
  EXPECT_EQ(PixelRgb(full, 38, 3), 0u);
  EXPECT_EQ(PixelRgb(full, 76, 3), 0u);
  EXPECT_EQ(PixelRgb(full, 57, 3), 0xC0C0C0u);

  // At 25 % a centimetre is 9.45 pixels: the tenths would run together and are left out,
  // the half-centimetre tick stays, and only every second number is written.
  for (int i = 0; i < 5; ++i)
    Trigger("actViewZoomOut");
  ASSERT_DOUBLE_EQ(d->Zoom(), 0.25);
  const QImage small = top->grab().toImage();
  SaveShot(small, QStringLiteral("zoom-ruler-25"));
  EXPECT_EQ(PixelRgb(small, 9, 3), 0u) << "1 cm";
  EXPECT_EQ(PixelRgb(small, 19, 3), 0u) << "2 cm";
  EXPECT_EQ(PixelRgb(small, 13, 20), 0u) << "the half-centimetre tick";
  EXPECT_EQ(PixelRgb(small, 11, 20), 0xC0C0C0u) << "no tenths";
  // The numbers' ink, above the ticks.
  auto ink = [&small](int FromX, int ToX) {
    int n = 0;
    for (int y = 0; y <= 7; ++y)
      for (int x = FromX; x <= ToX; ++x)
        n += qGray(small.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_EQ(ink(10, 17), 0) << "no 1 after the first centimetre";
  EXPECT_GT(ink(20, 27), 5) << "a 2 after the second";
  Key(Qt::Key_0);

  // The pointer's marker is where the pointer is on the zoomed page.
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Mouse::Move(Surface(), QPoint(301, 201), Qt::NoButton);
  EXPECT_EQ(top->LastPosition(), 300);
  EXPECT_EQ(left->LastPosition(), 200);
}

TEST_F(ZoomFixture, TextIsDrawnSharpAtFourHundredPercent)
{
  // Upright and turned text: at 400 % both are drawn at the zoomed size, which gives
  // about the ink of the same text at four times the font size, with a thin rim.
  TDesignObject* upright = Add(QRect(40, 40, 160, 30), QStringLiteral("Sharp Hamburg"));
  upright->SetFontSize(10);
  upright->SetBorderShape(bshNone);
  TDesignObject* turned = Add(QRect(260, 40, 30, 160), QStringLiteral("Sharp Hamburg"));
  turned->SetFontSize(10);
  turned->SetTextRotation(90);
  const QImage fullSize = Surface()->grab(upright->BoundsRect()).toImage();

  for (int i = 0; i < 6; ++i)
    Key(Qt::Key_Plus);
  ASSERT_DOUBLE_EQ(d->Zoom(), 4.0);
  auto shownRect = [this](const TDesignObject* o) {
    return QRect(Shown(o->BoundsRect().topLeft()), o->BoundsRect().size() * 4);
  };
  const QImage zoomed = Surface()->grab(shownRect(upright)).toImage();
  const QImage zoomedTurned = Surface()->grab(shownRect(turned)).toImage();
  SaveShot(zoomed, QStringLiteral("zoom-text-400"));
  SaveShot(zoomedTurned, QStringLiteral("zoom-text-turned-400"));

  // The same text at 40 points on an image of the same size.
  QImage reference(zoomed.size(), QImage::Format_RGB32);
  reference.fill(Qt::white);
  {
    QPainter p(&reference);
    TCanvas c(&p);
    c.Font().Name = upright->FontName();
    c.Font().Size = 40;
    c.Brush().Style = bsClear;
    c.TextOut(0, 0, upright->Text());
  }
  // The 100 % rendering enlarged as a bitmap is what sharp drawing must not look like.
  const QImage enlarged = fullSize.scaled(fullSize.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage blocky = fullSize.scaled(fullSize.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);

  const TInk zoomedInk = InkOf(zoomed), turnedInk = InkOf(zoomedTurned), referenceInk = InkOf(reference);
  ASSERT_GT(referenceInk.Dark, 500);
  EXPECT_NEAR(double(zoomedInk.Dark) / referenceInk.Dark, 1.0, 0.2);
  EXPECT_NEAR(double(turnedInk.Dark) / referenceInk.Dark, 1.0, 0.2);
  const double sharp = referenceInk.HalfToneShare() * 1.5 + 0.02;
  EXPECT_LT(zoomedInk.HalfToneShare(), sharp);
  EXPECT_LT(turnedInk.HalfToneShare(), sharp);
  EXPECT_GT(InkOf(enlarged).HalfToneShare(), sharp) << "the measure tells blurred text";
  EXPECT_GT(InkOf(blocky).HalfToneShare(), sharp) << "and text in blocks";
}

TEST_F(ZoomFixture, InPlaceEditorFollowsTheZoom)
{
  TDesignObject* o = Add(QRect(60, 60, 120, 30), QStringLiteral("edit"));
  o->SetCanEdit(true);
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Trigger("actViewZoomIn");
  Mouse::DoubleClick(Surface(), Shown(o->BoundsRect().center()));
  ASSERT_NE(o->Editor(), nullptr);
  EXPECT_EQ(o->Editor()->geometry(), QRect(Shown(o->BoundsRect().topLeft()), o->BoundsRect().size() * 2));
  const int pixelSize = o->Editor()->font().pixelSize();
  Key(Qt::Key_0);
  ASSERT_NE(o->Editor(), nullptr) << "zooming does not end the edit";
  EXPECT_EQ(o->Editor()->geometry(), o->BoundsRect());
  EXPECT_EQ(o->Editor()->font().pixelSize() * 2, pixelSize);
}

TEST_F(ZoomFixture, PageShotsAtFiftyHundredAndFourHundredPercent)
{
  // Screenshots of the page's top-left corner with the grid on, for looking at: a framed
  // text, a turned one and a selected rectangle, snapped to whole millimetres.
  Surface()->SetSnapToGrid(true);
  TDesignObject* text = Add(QRect(76, 76, 151, 38), QStringLiteral("Zoomed text 10 pt"));
  text->SetBorderShape(bshRect);
  text->SetFontSize(10);
  TDesignObject* turned = Add(QRect(264, 76, 38, 151), QStringLiteral("Turned 90"));
  turned->SetTextRotation(90);
  TDesignObject* box = Add(QRect(76, 151, 76, 76), QString());
  box->SetBorderShape(bshEllipse);
  box->SetSelectMode(smFirst);
  Trigger("actViewShowGrid");
  const std::pair<int, const char*> shots[] = {{-3, "zoom-page-50"}, {3, "zoom-page-100"}, {6, "zoom-page-400"}};
  for (const auto& [keys, name] : shots) {
    for (int i = 0; i < std::abs(keys); ++i)
      Key(keys < 0 ? Qt::Key_Minus : Qt::Key_Plus);
    d->horizontalScrollBar()->setValue(0);
    d->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    SaveShot(RenderWidget(d), QString::fromLatin1(name));
  }
  EXPECT_DOUBLE_EQ(d->Zoom(), 4.0);
  // At 400 % the 1 mm grid dots are 4 design pixels (16 screen pixels) apart, and the
  // rectangle snapped to 20 mm starts at design pixel 76, screen pixel 304.
  const QImage page = Surface()->grab(QRect(0, 0, 400, 400)).toImage();
  EXPECT_EQ(PixelRgb(page, 16, 16), 0xA0A0A0u);
  EXPECT_EQ(PixelRgb(page, 17, 16), 0xFFFFFFu);
  EXPECT_EQ(text->Left(), 76);
  EXPECT_EQ(PixelRgb(page, 304, 330), 0u) << "the frame's left edge";
  Trigger("actViewShowGrid");
}
