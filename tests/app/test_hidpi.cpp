// On a screen of two device pixels per pixel the page's text, the rulers and the ribbon's
// drawn icons are painted at the finer resolution, not enlarged from a coarse bitmap.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/RibbonWidgets.h"
#include "editing/Container.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Ruler.h"

#include "support/Support.h"

#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The widget painted as a screen of the given ratio would show it.
QImage Render(QWidget* W, const QRect& Area, qreal Ratio)
{
  QPixmap pixmap(Area.size() * Ratio);
  pixmap.setDevicePixelRatio(Ratio);
  pixmap.fill(Qt::white);
  W->render(&pixmap, QPoint(), QRegion(Area));
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The coarse picture blown up to twice its size, pixel for pixel.
QImage Doubled(const QImage& Coarse)
{
  return Coarse.scaled(Coarse.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int Colours(const QImage& Image)
{
  QSet<QRgb> seen;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      seen.insert(Image.pixel(x, y));
  return int(seen.size());
}

int Ink(const QImage& Image)
{
  int n = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      n += qGray(Image.pixel(x, y)) < 128;
  return n;
}

} // namespace

TEST(HighResolution, TextAndRulersAreDrawnAtTheScreensResolution)
{
  TfDesignPage w{std::make_unique<TScriptedPrompts>()};
  w.resize(1024, 700);
  w.show();
  TDesignContainer* d = w.Designer();
  TDesignSurface* s = d->Surface();
  TDesignObject* o = nullptr;
  w.DoCreateObjectByName(s, "TDesignObject", o);
  s->AddControlAt(o, QRect(40, 40, 200, 60));
  o->SetText("Sharp text 0123");
  s->SelectNone();

  struct TCase {
    const char* What;
    QWidget* Widget;
    QRect Area;
  };
  TDesignBand* band = d->CurrentBand();
  for (const TCase& c : {TCase{"text on the page", s, o->BoundsRect()},
                         TCase{"top ruler", band->TopRuler(),
                               QRect(QPoint(), band->TopRuler()->size()).intersected(QRect(0, 0, 300, 40))},
                         TCase{"left ruler", band->LeftRuler(),
                               QRect(QPoint(), band->LeftRuler()->size()).intersected(QRect(0, 0, 40, 300))}}) {
    SCOPED_TRACE(c.What);
    const QImage coarse = Render(c.Widget, c.Area, 1);
    const QImage fine = Render(c.Widget, c.Area, 2);
    ASSERT_EQ(fine.size(), coarse.size() * 2);
    EXPECT_GT(Ink(fine), 0);
    // Glyphs drawn at twice the resolution are not the coarse ones blown up.
    EXPECT_NE(fine, Doubled(coarse));
  }
}

TEST(HighResolution, DrawnRibbonIconsHaveTheirOwnFinePixels)
{
  TfDesignPage w{std::make_unique<TScriptedPrompts>()};
  TDesignRibbon* r = w.Ribbon();
  // The swatches and line samples are plain shapes: drawn at the fine resolution they keep
  // their few colours, where an enlarged coarse picture gains blended edges.
  int checked = 0;
  for (QWidget* panel : {r->selFillColour->Panel(), r->selOutlineWidth->Panel()}) {
    for (QToolButton* b : panel->findChildren<QToolButton*>()) {
      if (b->icon().isNull() || b->objectName() == QLatin1String("moreColors"))
        continue;
      const QSize size = b->icon().actualSize(b->iconSize());
      const QImage fine = b->icon().pixmap(size, 2.0).toImage();
      ASSERT_EQ(fine.size(), size * 2) << b->objectName().toStdString();
      EXPECT_LE(Colours(fine), 3) << b->objectName().toStdString();
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}
