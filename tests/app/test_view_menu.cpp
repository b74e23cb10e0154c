// The View menu's "Show Barcode Symbols": off at first, shows every barcode as its real
// symbol when ticked, and is remembered for the next window.
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/Barcodes.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSettings>

#include <gtest/gtest.h>

TEST(ViewMenu, ShowBarcodeSymbolsIsRememberedAndRepaintsThePage)
{
  QSettings().remove(QStringLiteral("view/showBarcodeSymbols"));
  auto w = std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
  QAction* show = w->actShowBarcodeSymbols();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->text(), "Show &Barcode Symbols");
  EXPECT_TRUE(show->isCheckable());
  EXPECT_FALSE(show->isChecked()) << "the page looks as designed until the user asks";
  EXPECT_FALSE(ShowBarcodeSymbols());

  TDesignSurface* s = w->Designer()->Surface();
  TDesignObject* qr = nullptr;
  w->DoCreateObjectByName(s, QStringLiteral("TDesignBarcode2D"), qr);
  qr->SetText(QStringLiteral("View menu"));
  s->AddControlAt(qr, QRect(40, 40, 160, 160));
  w->resize(1200, 900);
  w->show();
  QApplication::processEvents();
  // Placeholder: a frame, corner squares and a caption, mostly white inside.
  auto darkPixels = [&](const QImage& Image) {
    int dark = 0;
    for (int y = qr->Top(); y < qr->Top() + qr->Height(); ++y)
      for (int x = qr->Left(); x < qr->Left() + qr->Width(); ++x)
        dark += PixelRgb(Image, x, y) == 0u;
    return dark;
  };
  const int placeholderInk = darkPixels(s->grab().toImage());

  show->trigger();
  EXPECT_TRUE(ShowBarcodeSymbols());
  QApplication::processEvents();
  const QImage shown = s->grab().toImage();
  SaveShot(shown, QStringLiteral("view-barcode-symbols"));
  // The placeholder gives way to the symbol's modules, about half of them dark.
  EXPECT_GT(darkPixels(shown), 2 * placeholderInk);
  EXPECT_GT(darkPixels(shown), qr->Width() * qr->Height() / 5);

  // A new window starts with the choice last made.
  w.reset();
  auto again = std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
  EXPECT_TRUE(again->actShowBarcodeSymbols()->isChecked());
  again->actShowBarcodeSymbols()->trigger();
  EXPECT_FALSE(ShowBarcodeSymbols());
  again.reset();
  EXPECT_FALSE(
      std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>())->actShowBarcodeSymbols()->isChecked());
}
