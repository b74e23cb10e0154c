/*
 * Tests TDesignSurface, the area inside a band that holds design objects. The tests cover adding,
 * finding, reordering and deleting controls, selection queries, and conversion between pixel
 * geometry and stored integer values. They also cover painting of the margin frame and the
 * background picture. The fixture takes the surface from a band appended to a container and shares
 * the container's units, so stored values here are tenths of a millimetre at 96 pixels per inch.
 * Painting tests render the widget to an image and sample single pixels.
 */
#include "editing/Container.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"

#include "support/Support.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A surface inside a band of a container, at the offscreen screen's 96 pixels per inch.
struct SurfaceFixture : ::testing::Test {
  // The container owns the band and its surface, so the fixture never deletes them.
  TDesignContainer container;
  TDesignBand* band = container.AppendBand();
  TDesignSurface* surface = band->Surface();
  TDesignUnits* units = container.Units();

  // Places a new object at r; the surface takes the object over and grows the rectangle the same
  // way AddControl does.
  TDesignObject* Add(const QRect& r)
  {
    auto* o = new TDesignObject;
    surface->AddControlAt(o, r);
    return o;
  }
};

// Builds a picture with a known layout so painting tests can tell by colour which part of it
// landed on a pixel; the file name carries the size so pictures of different sizes do not
// overwrite each other.
std::shared_ptr<TDesignImage> QuadrantPicture(int w, int h)
{
  // Red top-left quadrant, blue elsewhere.
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h / 2, Qt::red);
  p.end();
  const QString file = TestTempDir() + QStringLiteral("/quad%1x%2.png").arg(w).arg(h);
  img.save(file);
  auto image = std::make_shared<TDesignImage>();
  image->LoadFromFile(file);
  return image;
}

} // namespace

TEST_F(SurfaceFixture, AddControlGrowsTheRectangleAndStoresRoundedValues)
{
  TDesignObject* o = new TDesignObject;
  surface->AddControl(o);
  // AddControl grows the object's rectangle by 2 pixels on each side, which is why left and top
  // are negative.
  EXPECT_EQ(o->BoundsRect(), QRect(-2, -2, 24, 24));
  EXPECT_EQ(o->Parent(), surface);
  EXPECT_TRUE(o->InDesigner());
  EXPECT_EQ(o->Units(), units);
  // -2 px = -5.29 store units, 24 px = 63.5 (ties to even: 64).
  EXPECT_EQ(o->StoreLeft(), -5);
  EXPECT_EQ(o->StoreTop(), -5);
  EXPECT_EQ(o->StoreWidth(), 64);
  EXPECT_EQ(o->StoreHeight(), 64);
  EXPECT_EQ(surface->ControlCount(), 1);
}

TEST_F(SurfaceFixture, AddControlSnapsWhenSnappingIsOn)
{
  surface->SetSnapToGrid(true);
  // With snapping on, the grown rectangle (38, 28, 104, 54) is converted to store units and each
  // value is rounded to the nearest multiple of ten.
  TDesignObject* o = Add(QRect(40, 30, 100, 50));
  // 38 px = 100.5 -> 100; 28 px = 74.08 -> 70; 104 px = 275.17 -> 280; 54 px = 142.9 -> 140.
  EXPECT_EQ(o->StoreLeft(), 100);
  EXPECT_EQ(o->StoreTop(), 70);
  EXPECT_EQ(o->StoreWidth(), 280);
  EXPECT_EQ(o->StoreHeight(), 140);
  // Pixel geometry is derived back from the snapped store values: 100 store units are 37.8 px,
  // shown as 38, and 280 are 105.8 px, shown as 106.
  EXPECT_EQ(o->Left(), 38);
  EXPECT_EQ(o->Width(), 106);
}

TEST_F(SurfaceFixture, LookupsAndDeletion)
{
  TDesignObject* a = Add(QRect(0, 0, 10, 10));
  TDesignObject* b = Add(QRect(20, 0, 10, 10));
  EXPECT_EQ(surface->GetControl(1), b);
  EXPECT_EQ(surface->GetControl(2), nullptr);
  EXPECT_EQ(surface->GetControl(-1), nullptr);
  EXPECT_EQ(surface->ControlByName(a->Name()), a);
  EXPECT_EQ(surface->ControlIndexByName(b->Name()), 1);
  EXPECT_EQ(surface->ControlIndexByName("nobody"), -1);
  EXPECT_EQ(surface->ControlByName(a->Name().toUpper()), nullptr) << "names compare with case";
  EXPECT_NE(a->Name(), b->Name());
  // Names are generated automatically and differ between controls on the surface.
  EXPECT_TRUE(a->Name().startsWith("_elem_"));

  // Out-of-range indices are ignored, so both calls leave the count at 2.
  surface->DeleteControl(-1);
  surface->DeleteControl(2);
  EXPECT_EQ(surface->ControlCount(), 2);
  surface->SetControlIndex(b->Name(), 0);
  EXPECT_EQ(surface->GetControl(0), b);
  // A target index past the end moves the control to the last position instead of failing.
  surface->SetControlIndex(b->Name(), 99);
  EXPECT_EQ(surface->GetControl(1), b);
  // Deleting index 0, which holds a, shifts b down to index 0.
  surface->DeleteControl(0);
  EXPECT_EQ(surface->GetControl(0), b);
  surface->ClearControls();
  EXPECT_EQ(surface->ControlCount(), 0);
}

TEST_F(SurfaceFixture, DeleteGoesThroughTheHandlerWhenParentDeletes)
{
  std::vector<QString> freed;
  // The handler takes over freeing the object and may null the reference it receives.
  surface->OnDeleteObject = [&](TDesignSurface*, TDesignObject*& o) {
    freed.push_back(o->Name());
    delete o;
    o = nullptr;
  };
  Add(QRect(0, 0, 10, 10));
  surface->DeleteControl(0);
  EXPECT_TRUE(freed.empty()) << "without ParentDeletes the surface frees the object itself";
  const QString b = Add(QRect(0, 0, 10, 10))->Name();
  const QString c = Add(QRect(0, 0, 10, 10))->Name();
  // Only with ParentDeletes set does deletion go through OnDeleteObject.
  surface->SetParentDeletes(true);
  surface->ClearControls();
  EXPECT_EQ(freed, (std::vector<QString>{c, b})) << "cleared from the last index down";
}

TEST_F(SurfaceFixture, SelectionQueries)
{
  TDesignObject* a = Add(QRect(0, 0, 10, 10));
  TDesignObject* b = Add(QRect(0, 0, 10, 10));
  TDesignObject* c = Add(QRect(0, 0, 10, 10));
  EXPECT_FALSE(surface->HasSelection());
  a->SetSelectMode(smFollow);
  c->SetSelectMode(smFollow);
  EXPECT_TRUE(surface->HasSelection());
  EXPECT_EQ(surface->FirstSelected(), nullptr) << "follow-only selections have no reference object";
  c->SetSelectMode(smFirst);
  b->SetSelectMode(smAny);
  EXPECT_EQ(surface->FirstSelected(), b);
  // The list starts with three stale entries to show that SelectedControls replaces its contents
  // instead of appending to them.
  std::vector<TDesignObject*> list{a, a, a};
  surface->SelectedControls(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], c) << "the primary selection comes first";
  EXPECT_EQ(list[1], a);
  // After the smFirst object, the others follow in surface order, whatever their mode.
  EXPECT_EQ(list[2], b);
}

TEST_F(SurfaceFixture, StoreSizeAndMarginsKeepWhatWasSet)
{
  surface->SetStoreWidth(2100);
  surface->SetStoreHeight(2970);
  // 2100 store units are 210 mm, or 793.7 px, and 2970 are 1122.5 px; the pixel sizes are cut down
  // to 793 and 1122.
  EXPECT_EQ(surface->width(), 793);
  EXPECT_EQ(surface->height(), 1122);
  EXPECT_EQ(surface->StoreWidth(), 2100);
  EXPECT_EQ(surface->StoreHeight(), 2970);
  surface->SetStoreLeftMargin(150);
  EXPECT_EQ(surface->LeftMargin(), 56);
  // The stored value set last is returned as is and is not recomputed from the truncated pixels;
  // 150 store units are 56.7 px, shown as 56.
  EXPECT_EQ(surface->StoreLeftMargin(), 150);

  // A size changed in pixels by something else is derived back, rounding down.
  surface->resize(794, surface->height());
  EXPECT_EQ(surface->StoreWidth(), 2100); // 2100.79
  surface->resize(800, surface->height());
  // 800 px are 2116.7 store units, cut down to 2116.
  EXPECT_EQ(surface->StoreWidth(), 2116);
  surface->SetLeftMargin(57);
  EXPECT_EQ(surface->StoreLeftMargin(), 150); // 150.8

  // Any number of write/read cycles keep the value.
  int w = 2097;
  // Because stored values are kept as set, repeated writes and reads do not drift through pixel
  // rounding.
  for (int i = 0; i < 5; ++i) {
    surface->SetStoreWidth(w);
    w = surface->StoreWidth();
  }
  EXPECT_EQ(w, 2097);
}

TEST_F(SurfaceFixture, GridSizeNeedsUnits)
{
  surface->SetGridSize(2.5);
  EXPECT_DOUBLE_EQ(surface->GridSize(), 2.5);
  // GridSize is in millimetres: 2.5 mm at 96 pixels per inch is 9.45 px, truncated to 9.
  EXPECT_EQ(surface->IntGridSize(), 9); // 9.45 px
  // A surface outside a band has no units, so SetGridSize is ignored, GridSize keeps its default
  // of 1.0 and the pixel grid size is 0.
  TDesignSurface loose;
  loose.SetGridSize(3);
  EXPECT_DOUBLE_EQ(loose.GridSize(), 1.0);
  EXPECT_EQ(loose.IntGridSize(), 0);
  loose.SetStoreWidth(300);
  EXPECT_EQ(loose.width(), 300) << "without units store values are pixels";
}

TEST_F(SurfaceFixture, PaintsTheMarginFrameInAqua)
{
  surface->resize(200, 100);
  surface->SetLeftMargin(10);
  surface->SetTopMargin(20);
  surface->SetRightMargin(30);
  surface->SetBottomMargin(40);
  surface->SetDrawMargin(true);
  const QImage img = RenderWidget(surface);
  const unsigned aqua = 0x00FFFF;
  // The frame lines lie on the margin offsets: x = 10 and y = 20, and on the right and bottom at
  // size minus margin minus one.
  EXPECT_EQ(PixelRgb(img, 10, 50), aqua);           // left edge
  EXPECT_EQ(PixelRgb(img, 100, 20), aqua);          // top edge
  EXPECT_EQ(PixelRgb(img, 200 - 30 - 1, 50), aqua); // right edge, exclusive end
  EXPECT_EQ(PixelRgb(img, 100, 100 - 40 - 1), aqua);
  // x = 170 is the first pixel past the right frame line.
  EXPECT_EQ(PixelRgb(img, 200 - 30, 50), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(img, 50, 40), 0xFFFFFFu) << "the frame is not filled";
  EXPECT_EQ(PixelRgb(img, 5, 5), 0xFFFFFFu);
  surface->SetDrawMargin(false);
  // Turning DrawMargin off removes the frame on the next paint.
  EXPECT_EQ(PixelRgb(RenderWidget(surface), 10, 50), 0xFFFFFFu);
}

TEST_F(SurfaceFixture, PaintsTheBackgroundPictureInItsThreeModes)
{
  surface->resize(100, 80);
  surface->SetImage(QuadrantPicture(40, 20));
  surface->SetHasImage(true);

  // imNone draws the 40x20 picture at its own size from the top-left corner, so red covers 0..19
  // by 0..9 and nothing is drawn past x = 39.
  surface->SetImageMode(imNone);
  QImage img = RenderWidget(surface);
  EXPECT_EQ(PixelRgb(img, 5, 5), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 30, 15), 0x0000FFu);
  EXPECT_EQ(PixelRgb(img, 45, 5), 0xFFFFFFu);

  // imStretch fills the whole 100x80 surface, so the red quadrant grows to 50x40 pixels.
  surface->SetImageMode(imStretch);
  img = RenderWidget(surface);
  EXPECT_EQ(PixelRgb(img, 45, 35), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 55, 45), 0x0000FFu);
  EXPECT_EQ(PixelRgb(img, 99, 79), 0x0000FFu);

  // imScale keeps this smaller picture at its own size and centres it: (100 - 40) / 2 = 30 and (80
  // - 20) / 2 = 30, so it covers x 30..69 and y 30..49.
  surface->SetImageMode(imScale); // centred at (30, 30)
  img = RenderWidget(surface);
  EXPECT_EQ(PixelRgb(img, 29, 35), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(img, 30, 30), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 69, 49), 0x0000FFu);
  EXPECT_EQ(PixelRgb(img, 70, 49), 0xFFFFFFu);

  // The picture is painted only while HasImage is true, even though it is still set.
  surface->SetHasImage(false);
  EXPECT_EQ(PixelRgb(RenderWidget(surface), 30, 30), 0xFFFFFFu);
}

TEST_F(SurfaceFixture, ScaledPictureLargerThanTheSurfaceIsCutAtTheEdges)
{
  surface->resize(100, 80);
  // Centring uses the same halved difference, which goes negative here, (100 - 300) / 2 = -100 and
  // (80 - 200) / 2 = -60; the picture is not shrunk.
  surface->SetImage(QuadrantPicture(300, 200)); // offsets (-100, -60)
  surface->SetImageMode(imScale);
  surface->SetHasImage(true);
  const QImage img = RenderWidget(surface);
  // Surface pixel (x, y) shows picture pixel (x + 100, y + 60), and the red quadrant ends at
  // picture pixel (149, 99).
  EXPECT_EQ(PixelRgb(img, 0, 0), 0xFF0000u);   // picture pixel (100, 60)
  EXPECT_EQ(PixelRgb(img, 49, 39), 0xFF0000u); // (149, 99)
  EXPECT_EQ(PixelRgb(img, 50, 39), 0x0000FFu); // (150, 99)
  EXPECT_EQ(PixelRgb(img, 49, 40), 0x0000FFu); // (149, 100)
}
