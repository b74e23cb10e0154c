// The "Page Layout" command on an open design: what its Ok changes at once, what it
// leaves alone, and the design settings that count as unsaved changes.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/LayoutDialog.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Ruler.h"

#include "support/Support.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct PageLayoutFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  std::unique_ptr<TfDesignPage> w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
  QString dir = TestTempDir() + "/page-layout-" + QString::number(quintptr(this));

  PageLayoutFixture() { QDir().mkpath(dir); }

  TDesignContainer* Designer() { return w->Designer(); }
  TDesignPage* Page() { return w->Designer()->PageLayout(); }
  TDesignSurface* Surface() { return w->Designer()->Surface(); }
  QString Path(const QString& Name) { return dir + "/" + Name; }

  // Presses "Page Layout" on the ribbon; Edit fills the dialog in, then Ok or Cancel
  // closes it. Returns what the dialog showed when it opened.
  void PageSetup(std::function<void(TfDesignLayout*)> Edit, bool Ok = true)
  {
    bool shown = false;
    WhenModalOpens([&](QWidget* d) {
      auto* dialog = qobject_cast<TfDesignLayout*>(d);
      ASSERT_NE(dialog, nullptr) << "the page layout dialog is shown";
      shown = true;
      if (Edit)
        Edit(dialog);
      (Ok ? dialog->OkButton() : dialog->CancelButton())->click();
    });
    w->Ribbon()->btnPageLayout->click();
    EXPECT_TRUE(shown);
  }
  QString Save(const QString& Name)
  {
    prompts->SaveFiles.push_back(Path(Name));
    EXPECT_TRUE(w->DoSaveAs());
    return Path(Name);
  }
  static QByteArray Bytes(const QString& File)
  {
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void WriteBytes(const QString& File, const QByteArray& Data)
  {
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Data);
  }
  // A small picture of one colour, as a PNG file.
  QString Picture(const QString& Name, QColor Colour)
  {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Colour);
    const QString file = Path(Name);
    EXPECT_TRUE(img.save(file, "PNG"));
    return file;
  }
  // The page background's elements as the file holds them.
  static QByteArray BackgroundText(const QByteArray& File)
  {
    const qsizetype from = File.indexOf("<IMAGETYPE>");
    const qsizetype to = File.indexOf("</IMAGE>");
    return from >= 0 && to > from ? File.mid(from, to + 8 - from) : QByteArray();
  }
};

} // namespace

// A layout carries its background picture inside the file; the file it once came from
// (here a Windows path) does not exist on this machine. Ok in Page Layout with the path
// left alone must keep that picture exactly, and the next save writes it back unchanged.
TEST_F(PageLayoutFixture, OkKeepsABackgroundWhoseFileIsMissing)
{
  const QString picture = Picture("logo.png", QColor(0x20, 0x40, 0x60));
  Page()->SetImagePath(picture);
  ASSERT_TRUE(Page()->HasImage());
  const QString made = Save("made.qzpage");
  const QString gone = QStringLiteral("C:\\Layouts\\gone\\logo.bmp");
  QByteArray text = Bytes(made);
  const QByteArray oldPath = "<IMAGEPATH>" + picture.toUtf8() + "</IMAGEPATH>";
  ASSERT_TRUE(text.contains(oldPath));
  text.replace(oldPath, "<IMAGEPATH>" + gone.toUtf8() + "</IMAGEPATH>");
  const QString layout = Path("layout.qzpage");
  WriteBytes(layout, text);
  ASSERT_TRUE(QFile::remove(picture));
  const QByteArray stored = BackgroundText(text);
  ASSERT_TRUE(stored.contains("<IMAGETYPE>5</IMAGETYPE>"));
  ASSERT_TRUE(stored.contains("<![CDATA[iVBOR"));

  ASSERT_TRUE(w->DoLoadDesign(layout));
  ASSERT_TRUE(Page()->HasImage());
  const std::shared_ptr<TDesignImage> image = Page()->Image();
  ASSERT_TRUE(Surface()->HasImage());
  PageSetup([&](TfDesignLayout* d) {
    EXPECT_TRUE(d->UseBackground()->isChecked());
    EXPECT_EQ(d->ImagePath()->text(), gone);
  });

  EXPECT_TRUE(Page()->HasImage());
  EXPECT_EQ(Page()->Image(), image) << "the picture read from the file is the page's still";
  EXPECT_EQ(Page()->ImageType(), ditPNG) << "not the type the path's extension names";
  EXPECT_EQ(Page()->ImagePath(), gone);
  EXPECT_TRUE(Surface()->HasImage());
  EXPECT_EQ(PixelRgb(RenderWidget(Surface()), 10, 10), 0x204060u);
  EXPECT_FALSE(Designer()->Changed()) << "nothing was changed";
  EXPECT_FALSE(prompts->Notices().join('\n').contains("could not be loaded"));

  const QByteArray saved = Bytes(Save("saved.qzpage"));
  EXPECT_EQ(BackgroundText(saved), stored);
  EXPECT_EQ(saved, text) << "the whole layout comes back byte for byte";
}

// A newly typed path that cannot be loaded is told, and the page keeps its picture.
TEST_F(PageLayoutFixture, ANewPathThatCannotBeLoadedKeepsThePicture)
{
  const QString picture = Picture("kept.png", QColor(0x80, 0x10, 0x10));
  PageSetup([&](TfDesignLayout* d) {
    d->UseBackground()->setChecked(true);
    d->ImagePath()->setText(picture);
  });
  ASSERT_TRUE(Page()->HasImage());
  const std::shared_ptr<TDesignImage> image = Page()->Image();

  const QString missing = Path("no-such.png");
  PageSetup([&](TfDesignLayout* d) { d->ImagePath()->setText(missing); });
  ASSERT_FALSE(prompts->Notices().isEmpty());
  EXPECT_TRUE(prompts->Notices().last().startsWith("The background picture \"" + QDir::toNativeSeparators(missing) +
                                                   "\" could not be loaded: Could not load image "))
      << prompts->Notices().last().toStdString();
  EXPECT_TRUE(Page()->HasImage());
  EXPECT_EQ(Page()->Image(), image);
  EXPECT_EQ(Page()->ImagePath(), picture);
  EXPECT_EQ(PixelRgb(RenderWidget(Surface()), 10, 10), 0x801010u);
}

// Letter landscape with 20 mm margins reaches the open design at once: the band, its
// rulers, the margin frame and the saved file agree; the objects stay where they were.
TEST_F(PageLayoutFixture, OkAppliesPaperOrientationAndMarginsAtOnce)
{
  auto* o = new TDesignObject;
  Surface()->AddControlAt(o, QRect(40, 60, 100, 30));
  const QRect storeBefore(o->StoreLeft(), o->StoreTop(), o->StoreWidth(), o->StoreHeight());
  const QRect pixelsBefore = o->BoundsRect();
  Save("before.qzpage");
  ASSERT_FALSE(Designer()->Changed());

  PageSetup([](TfDesignLayout* d) {
    d->PaperSize()->setCurrentIndex(d->PaperSize()->findText("LETTER"));
    d->Landscape()->setChecked(true);
    for (QSpinBox* s : {d->LeftMargin(), d->TopMargin(), d->RightMargin(), d->BottomMargin()})
      s->setValue(20);
  });

  EXPECT_EQ(Page()->PaperSize(), "LETTER");
  EXPECT_EQ(Page()->Orientation(), poLandscape);
  TDesignBand* band = Designer()->Band(0);
  TDesignSurface* s = Surface();
  EXPECT_EQ(s->StoreWidth(), 2790);
  EXPECT_EQ(s->StoreHeight(), 2160);
  EXPECT_EQ(s->width(), 1054);
  EXPECT_EQ(s->height(), 816);
  for (int m : {s->StoreLeftMargin(), s->StoreTopMargin(), s->StoreRightMargin(), s->StoreBottomMargin()})
    EXPECT_EQ(m, 200);
  EXPECT_EQ(band->TopRuler()->width(), 1054);
  EXPECT_EQ(band->LeftRuler()->height(), 816);
  EXPECT_EQ(band->height(), 816 + 30);
  EXPECT_EQ(QRect(o->StoreLeft(), o->StoreTop(), o->StoreWidth(), o->StoreHeight()), storeBefore);
  EXPECT_EQ(o->BoundsRect(), pixelsBefore);

  // The margin frame lies 75 pixels (20 mm) in from each edge of the wider page.
  const QImage img = RenderWidget(s);
  EXPECT_EQ(PixelRgb(img, 75, 400), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 1054 - 75 - 1, 400), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 600, 816 - 75 - 1), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 56, 400), 0xFFFFFFu) << "no frame left at 15 mm";

  // A change of the design, though not one to undo.
  EXPECT_TRUE(Designer()->Changed());
  EXPECT_TRUE(Designer()->UndoManager()->Empty());
  w->actUndo()->trigger();
  EXPECT_EQ(s->StoreWidth(), 2790);
  EXPECT_EQ(Page()->Orientation(), poLandscape);

  const QByteArray saved = Bytes(Save("after.qzpage"));
  for (const char* line : {"<PAPER>LETTER</PAPER>", "<ORIENTATION>LANDSCAPE</ORIENTATION>",
                           "<LEFTMARGIN>20</LEFTMARGIN>", "<BASEMARGIN>20</BASEMARGIN>", "<WIDTH>2790</WIDTH>",
                           "<HEIGHT>2160</HEIGHT>", "<LEFTMARGIN>200</LEFTMARGIN>", "<BOTTOMMARGIN>200</BOTTOMMARGIN>"})
    EXPECT_TRUE(saved.contains(line)) << line;
  EXPECT_FALSE(Designer()->Changed());
}

// The paper alone resizes the band and leaves margins that the file gave the band; the
// margins alone leave the band's size.
TEST_F(PageLayoutFixture, OnlyWhatChangedReachesTheBand)
{
  TDesignSurface* s = Surface();
  s->SetStoreLeftMargin(123);
  s->SetStoreWidth(2000);
  PageSetup([](TfDesignLayout* d) { d->PaperSize()->setCurrentIndex(d->PaperSize()->findText("A5")); });
  EXPECT_EQ(s->StoreWidth(), 1470);
  EXPECT_EQ(s->StoreHeight(), 2100);
  EXPECT_EQ(s->StoreLeftMargin(), 123);

  s->SetStoreWidth(2000);
  PageSetup([](TfDesignLayout* d) { d->TopMargin()->setValue(30); });
  EXPECT_EQ(s->StoreWidth(), 2000);
  EXPECT_EQ(s->StoreTopMargin(), 300);
  EXPECT_EQ(s->StoreLeftMargin(), 123);
}

TEST_F(PageLayoutFixture, CancelChangesNothing)
{
  const QString picture = Picture("cancelled.png", Qt::blue);
  PageSetup(
      [&](TfDesignLayout* d) {
        d->PaperSize()->setCurrentIndex(d->PaperSize()->findText("A3"));
        d->Landscape()->setChecked(true);
        d->LeftMargin()->setValue(40);
        d->UseBackground()->setChecked(true);
        d->ImagePath()->setText(picture);
      },
      false);
  EXPECT_EQ(Page()->PaperSize(), "A4");
  EXPECT_EQ(Page()->Orientation(), poPortrait);
  EXPECT_EQ(Page()->LeftMarginMM(), 15);
  EXPECT_FALSE(Page()->HasImage());
  EXPECT_EQ(Surface()->StoreWidth(), 2100);
  EXPECT_EQ(Surface()->StoreLeftMargin(), 150);
  EXPECT_FALSE(Surface()->HasImage());
  EXPECT_FALSE(Designer()->Changed());

  // Ok with nothing touched is no change either.
  PageSetup(nullptr);
  EXPECT_FALSE(Designer()->Changed());
}

TEST_F(PageLayoutFixture, BackgroundChosenOrRemovedShowsAtOnce)
{
  const QString picture = Picture("shown.png", QColor(0x12, 0x34, 0x56));
  PageSetup([&](TfDesignLayout* d) {
    d->UseBackground()->setChecked(true);
    d->ImagePath()->setText(picture);
    d->ScalingMode()->button(int(imNone))->setChecked(true);
  });
  ASSERT_TRUE(Surface()->HasImage());
  EXPECT_EQ(Surface()->Image(), Page()->Image());
  EXPECT_EQ(PixelRgb(RenderWidget(Surface()), 10, 10), 0x123456u);
  EXPECT_TRUE(Designer()->Changed());

  Save("with-picture.qzpage");
  PageSetup([](TfDesignLayout* d) { d->NoBackground()->setChecked(true); });
  EXPECT_FALSE(Surface()->HasImage());
  EXPECT_EQ(PixelRgb(RenderWidget(Surface()), 10, 10), 0xFFFFFFu);
  EXPECT_TRUE(Designer()->Changed());
}

// A margin read from a file outside the boxes' usual range (-1 for one that could not be
// read) is shown as it is and given back unchanged by an untouched box.
TEST_F(PageLayoutFixture, MarginsOutsideTheUsualRangeAreKept)
{
  const QString file = Path("margins.qzpage");
  const QString made = Save("plain.qzpage");
  QByteArray text = Bytes(made);
  text.replace("<LEFTMARGIN>15</LEFTMARGIN>", "<LEFTMARGIN/>");
  text.replace("<RIGHTMARGIN>15</RIGHTMARGIN>", "<RIGHTMARGIN>1500</RIGHTMARGIN>");
  text.replace("<TOPMARGIN>15</TOPMARGIN>", "<TOPMARGIN>-20</TOPMARGIN>");
  WriteBytes(file, text);
  ASSERT_TRUE(w->DoLoadDesign(file));
  ASSERT_EQ(Page()->LeftMarginMM(), -1);

  PageSetup([](TfDesignLayout* d) {
    EXPECT_EQ(d->LeftMargin()->value(), -1);
    EXPECT_EQ(d->TopMargin()->value(), -20);
    EXPECT_EQ(d->RightMargin()->value(), 1500);
    EXPECT_EQ(d->BottomMargin()->value(), 15);
    d->BottomMargin()->setValue(18);
  });
  EXPECT_EQ(Page()->LeftMarginMM(), -1);
  EXPECT_EQ(Page()->TopMarginMM(), -20);
  EXPECT_EQ(Page()->RightMarginMM(), 1500);
  EXPECT_EQ(Page()->BaseMarginMM(), 18);

  // Ok with every box untouched keeps the design as it was.
  const QByteArray before = Bytes(Save("kept.qzpage"));
  PageSetup(nullptr);
  EXPECT_FALSE(Designer()->Changed());
  EXPECT_EQ(Bytes(Save("kept-again.qzpage")), before);
  EXPECT_TRUE(before.contains("<LEFTMARGIN>-1</LEFTMARGIN>"));
}

// Settings of the design that are no objects live in the layout file too: changing one
// counts as a change, so leaving asks to save it, and saving keeps it. None is an undo
// step.
TEST_F(PageLayoutFixture, DesignSettingsCountAsChanges)
{
  const struct {
    const char* name;
    std::function<void(PageLayoutFixture&)> change;
    const char* saved;
  } cases[] = {
      {"snap button", [](PageLayoutFixture& f) { f.w->Ribbon()->btnSnap->click(); }, "<SNAP>0</SNAP>"},
      {"snap menu", [](PageLayoutFixture& f) { f.w->Action("actLayoutSnap")->trigger(); }, "<SNAP>0</SNAP>"},
      {"imperial", [](PageLayoutFixture& f) { f.w->actImperial()->trigger(); }, "<IMPERIAL>-1</IMPERIAL>"},
      {"page layout",
       [](PageLayoutFixture& f) { f.PageSetup([](TfDesignLayout* d) { d->RightMargin()->setValue(25); }); },
       "<RIGHTMARGIN>25</RIGHTMARGIN>"},
  };
  for (const auto& c : cases) {
    prompts = new TScriptedPrompts;
    w = std::make_unique<TfDesignPage>(std::unique_ptr<TPrompts>(prompts));
    w->show();
    ASSERT_FALSE(Designer()->Changed()) << c.name;
    c.change(*this);
    EXPECT_TRUE(Designer()->Changed()) << c.name;
    EXPECT_TRUE(Designer()->UndoManager()->Empty()) << c.name;

    prompts->Answers.push_back(TPromptAnswer::Cancel);
    w->close();
    EXPECT_EQ(prompts->Log.filter("confirm:"), QStringList{"confirm: Do you wish to save your changes?"}) << c.name;
    EXPECT_TRUE(w->isVisible()) << c.name;

    const QString file = Save(QString::fromLatin1(c.name) + ".qzpage");
    EXPECT_FALSE(Designer()->Changed()) << c.name;
    EXPECT_TRUE(Bytes(file).contains(c.saved)) << c.name;
    w->close();
    EXPECT_FALSE(w->isVisible()) << c.name << ": saved, so closing asks nothing";
  }
}

// Choosing what is already chosen is no change.
TEST_F(PageLayoutFixture, ChoosingTheCurrentUnitsIsNoChange)
{
  ASSERT_FALSE(w->Imperial());
  w->actMetric()->trigger();
  EXPECT_FALSE(Designer()->Changed());
  w->actImperial()->trigger();
  EXPECT_TRUE(Page()->WantImperial());
  Save("imperial.qzpage");
  w->actImperial()->trigger();
  EXPECT_FALSE(Designer()->Changed());
  w->actMetric()->trigger();
  EXPECT_TRUE(Designer()->Changed());
  EXPECT_FALSE(Page()->WantImperial());
}

// The paper box takes a name of its list or any width × height in millimetres; anything
// else is refused with a message that says what the box takes, and the dialog stays
// open. A size typed as "123x77" used to give A4 without a word.
TEST_F(PageLayoutFixture, ThePaperBoxTakesListedNamesAndSizesInMillimetres)
{
  const struct {
    const char* typed;
    const char* paper; // empty: refused
    int width, height; // store units of the band, portrait
  } cases[] = {
      {"123x77", "123X77", 1230, 770},
      {"123X77", "123X77", 1230, 770},
      {" 40 x 5000 ", "40X5000", 400, 50000},
      {"1x1", "1X1", 10, 10},
      {"0095X0200", "95X200", 950, 2000},
      {"legal", "LEGAL", 2160, 3560},
      {"5001x100", "", 0, 0},
      {"0x100", "", 0, 0},
      {"100x", "", 0, 0},
      {"100x-5", "", 0, 0},
      {"100*200", "", 0, 0},
      {"99999999999x1", "", 0, 0},
      {"Letterish", "", 0, 0},
      {"", "", 0, 0},
  };
  for (const auto& c : cases) {
    const QString before = Page()->PaperSize();
    const int noticesBefore = int(prompts->Notices().size());
    const bool refused = *c.paper == 0;
    // A refused paper keeps the dialog open after Ok; Cancel then closes it.
    bool stayedOpen = false;
    PageSetup(
        [&](TfDesignLayout* d) {
          d->PaperSize()->setEditText(QString::fromLatin1(c.typed));
          if (refused) {
            d->OkButton()->click();
            stayedOpen = d->isVisible();
          }
        },
        !refused);
    EXPECT_EQ(stayedOpen, refused) << c.typed;
    if (refused) {
      // Cancel then closed it: the page is as it was.
      EXPECT_EQ(Page()->PaperSize(), before) << c.typed;
      ASSERT_EQ(prompts->Notices().size(), noticesBefore + 1) << c.typed;
      const QString told = prompts->Notices().last();
      EXPECT_TRUE(told.contains(QStringLiteral("WIDTHxHEIGHT")) && told.contains(QStringLiteral("1 to 5000")) &&
                  told.contains(QStringLiteral("millimetres")))
          << told.toStdString();
      continue;
    }
    EXPECT_EQ(prompts->Notices().size(), noticesBefore) << c.typed;
    EXPECT_EQ(Page()->PaperSize(), QString::fromLatin1(c.paper)) << c.typed;
    // Read back from the page's whole pixels.
    EXPECT_NEAR(Surface()->StoreWidth(), c.width, 5) << c.typed;
    EXPECT_NEAR(Surface()->StoreHeight(), c.height, 5) << c.typed;
  }
  // Saved as the file stores custom sizes.
  PageSetup([](TfDesignLayout* d) { d->PaperSize()->setEditText("123x77"); });
  EXPECT_TRUE(Bytes(Save("custom.qzpage")).contains("<PAPER>123X77</PAPER>"));
}

// A paper name read from a file that the dialog would not take stays as it is when the
// box is left alone.
TEST_F(PageLayoutFixture, AnUntouchedPaperFromTheFileIsKept)
{
  Page()->SetPaperSize(QStringLiteral("Letterish"));
  PageSetup([](TfDesignLayout* d) { d->LeftMargin()->setValue(20); });
  EXPECT_EQ(Page()->PaperSize(), QStringLiteral("Letterish"));
  EXPECT_EQ(Page()->LeftMarginMM(), 20);
  EXPECT_TRUE(prompts->Notices().isEmpty());
}

// "Custom…" at the end of the list asks for the width and height; Cancel there puts the
// previous paper back.
TEST_F(PageLayoutFixture, TheCustomEntryAsksForWidthAndHeight)
{
  for (bool ok : {false, true}) {
    QString asked;
    int shownWidth = 0, shownHeight = 0;
    PageSetup([&](TfDesignLayout* d) {
      QComboBox* box = d->PaperSize();
      ASSERT_EQ(box->itemText(d->CustomIndex()), QStringLiteral("Custom\u2026"));
      ASSERT_EQ(d->CustomIndex(), box->count() - 1);
      box->setCurrentIndex(d->CustomIndex() - 1);
      WhenModalOpens([&](QWidget* custom) {
        asked = custom->windowTitle();
        auto* width = custom->findChild<QSpinBox*>("customWidth");
        auto* height = custom->findChild<QSpinBox*>("customHeight");
        ASSERT_TRUE(width && height);
        shownWidth = width->value();
        shownHeight = height->value();
        EXPECT_EQ(width->minimum(), 1);
        EXPECT_EQ(width->maximum(), 5000);
        width->setValue(321);
        height->setValue(654);
        const QList<QPushButton*> buttons = custom->findChildren<QPushButton*>();
        for (QPushButton* b : buttons)
          if (b->text() == (ok ? QStringLiteral("&Ok") : QStringLiteral("&Cancel")))
            b->click();
      });
      // The keyboard moves to the last entry, as a user choosing it does.
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Down);
      EXPECT_EQ(box->currentText(), ok ? QStringLiteral("321X654") : QStringLiteral("A4"));
    });
    EXPECT_EQ(asked, QStringLiteral("Custom Paper Size"));
    EXPECT_EQ(shownWidth, 210) << "the box starts from the paper the page has";
    EXPECT_EQ(shownHeight, 297);
    EXPECT_EQ(Page()->PaperSize(), ok ? QStringLiteral("321X654") : QStringLiteral("A4"));
  }
}
