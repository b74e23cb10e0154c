// The main window on a laptop screen: it works at 1024 x 700 with nothing cut off, opens
// at a size that fits the screen, and comes back where the user left it.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/RibbonWidgets.h"

#include "support/Support.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// Runs at the laptop size: the window must take exactly 1024 x 700, then on every ribbon tab each
// visible tool button must lie inside its page and scroll fully into view sideways.
TEST(WindowSize, AtTenTwentyFourBySevenHundredEveryRibbonControlCanBeReached)
{
  TfDesignPage w{std::unique_ptr<TPrompts>(new TScriptedPrompts)};
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // A minimum size hint above 1024 x 700 would mean the layout needs more room than the laptop
  // screen gives.
  EXPECT_LE(w.minimumSizeHint().width(), 1024);
  EXPECT_LE(w.minimumSizeHint().height(), 700);
  w.resize(1024, 700);
  // Lets the resize and the relayout happen before the size is read.
  QApplication::processEvents();
  EXPECT_EQ(w.width(), 1024);
  EXPECT_EQ(w.height(), 700);

  TRibbonBar* bar = w.Ribbon()->Bar;
  for (int i = 0; i < bar->count(); ++i) {
    SCOPED_TRACE(bar->tabText(i).toStdString());
    bar->setCurrentIndex(i);
    // Lets the newly chosen page lay out before it is rendered and measured.
    QApplication::processEvents();
    SaveShot(RenderWidget(&w), QStringLiteral("window-1024x700-%1").arg(bar->tabText(i)));
    TRibbonPage* page = bar->Page(i);
    ASSERT_NE(page, nullptr);
    auto* scroller = qobject_cast<QScrollArea*>(bar->currentWidget());
    ASSERT_NE(scroller, nullptr) << "the page scrolls when its groups do not fit";
    // Every control is inside the page, and scrolling to it brings it fully into view.
    for (QToolButton* b : page->findChildren<QToolButton*>()) {
      // Visibility is judged against the page, so buttons hidden inside the page are skipped.
      if (!b->isVisibleTo(page))
        continue;
      const QRect inPage(b->mapTo(page, QPoint(0, 0)), b->size());
      EXPECT_TRUE(page->rect().contains(inPage)) << b->objectName().toStdString();
      scroller->ensureWidgetVisible(b, 0, 0);
      QApplication::processEvents();
      const QRect inView(b->mapTo(scroller->viewport(), QPoint(0, 0)), b->size());
      EXPECT_TRUE(scroller->viewport()->rect().contains(inView))
          << b->toolTip().toStdString() << " at " << inView.x() << "," << inView.y();
    }
    // A vertical maximum of 0 means the page fits the view's height.
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "the ribbon never scrolls up and down";
  }
}

TEST(WindowSize, TheWindowComesBackWithItsSizeAndPosition)
{
  // The window group is removed so that the first window starts from its default size, and again
  // at the end so that other tests do not inherit this position.
  QSettings().remove(QStringLiteral("window"));
  QSize first;
  {
    TfDesignPage w{std::unique_ptr<TPrompts>(new TScriptedPrompts)};
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w.width(), screen.width());
    EXPECT_LE(w.height(), screen.height());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(1100, 720);
    w.move(40, 30);
    QApplication::processEvents();
    first = w.size();
    // The first window is closed and destroyed before the second is made, so the second can get
    // its geometry only from what the first stored.
    w.close();
  }
  TfDesignPage again{std::unique_ptr<TPrompts>(new TScriptedPrompts)};
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  EXPECT_EQ(again.size(), first);
  EXPECT_EQ(again.pos(), QPoint(40, 30));
  again.close();
  QSettings().remove(QStringLiteral("window"));
}
