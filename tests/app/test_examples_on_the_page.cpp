// The example layouts are for a user to open and change: every object in them shows on
// the page and can be selected with the mouse. (A line of zero height in the invoice
// printed, yet could be neither seen nor clicked on the page.)
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The least a box may measure each way, in pixels at 96 dpi, to be found and clicked.
constexpr int MinSelectablePixels = 8;

QStringList ExampleFiles()
{
  QStringList files;
  for (const QString& name : QDir(QStringLiteral(ZENTAF_EXAMPLES)).entryList({QStringLiteral("*.qzpage")}, QDir::Files))
    files << QStringLiteral(ZENTAF_EXAMPLES "/") + name;
  return files;
}

// A point of Object's box that no object in front of it covers; none when it is hidden.
std::optional<QPoint> UncoveredPoint(TDesignSurface* S, int Index)
{
  const QRect box = S->GetControl(Index)->BoundsRect();
  for (int y = box.top() + 1; y < box.bottom(); y += 2)
    for (int x = box.left() + 1; x < box.right(); x += 2) {
      bool covered = false;
      for (int i = Index + 1; i < S->ControlCount() && !covered; ++i)
        covered = S->GetControl(i)->BoundsRect().contains(x, y);
      if (!covered)
        return QPoint(x, y);
    }
  return std::nullopt;
}

// True when Object alone, painted on white as the page paints it, marks some pixel
// inside its own box.
bool DrawsInsideItsBox(TDesignObject* Object, QSize Page)
{
  QImage image(Page, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TCanvas canvas(&painter);
    painter.setClipRect(Object->BoundsRect());
    canvas.SetOrigin(Object->BoundsRect().topLeft());
    Object->Paint(canvas);
  }
  const QRect box = Object->BoundsRect() & image.rect();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (PixelRgb(image, x, y) != 0xFFFFFF)
        return true;
  return false;
}

} // namespace

TEST(ExamplesOnThePage, EveryObjectCanBeSeenAndSelected)
{
  const QStringList files = ExampleFiles();
  ASSERT_EQ(files.size(), 3);
  for (const QString& file : files) {
    TfDesignPage w(std::make_unique<TScriptedPrompts>());
    ASSERT_TRUE(w.DoLoadDesign(file)) << file.toStdString();
    TDesignSurface* s = w.Designer()->Surface();
    ASSERT_GT(s->ControlCount(), 5);
    for (int i = 0; i < s->ControlCount(); ++i) {
      TDesignObject* o = s->GetControl(i);
      const std::string what = QStringLiteral("%1, object %2 (%3 \"%4\")")
                                   .arg(QFileInfo(file).fileName())
                                   .arg(i + 1)
                                   .arg(o->ClassName(), o->Text().left(20))
                                   .toStdString();
      EXPECT_GE(o->BoundsRect().width(), MinSelectablePixels) << what;
      EXPECT_GE(o->BoundsRect().height(), MinSelectablePixels) << what;
      EXPECT_TRUE(DrawsInsideItsBox(o, s->size())) << what << " shows nothing inside its box";
      const std::optional<QPoint> at = UncoveredPoint(s, i);
      ASSERT_TRUE(at.has_value()) << what << " is covered by the objects in front of it";
      Mouse::Click(s, *at);
      EXPECT_NE(o->SelectMode(), smNone) << what << " is not selected by a click at " << at->x() << "," << at->y();
      s->SelectNone();
    }
  }
}
