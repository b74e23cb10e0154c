/*
 * Checks how a new design page starts and how the New command's page layout dialog reshapes it.
 * Each test builds a TfDesignPage around scripted prompts and queues answers or a WhenModalOpens
 * handler before the command that shows a dialog. It then reads sizes, margins, rulers and
 * rendered pixels from the designer's single band and surface. The metric tests run in this
 * process. The imperial checks run in a child copy of this test binary, started with a United
 * States locale and ZENTAF_EXPECT_IMPERIAL set, which makes each test skip in the process it does
 * not belong to.
 */
#include "app/DesignPage.h"
#include "app/LayoutDialog.h"
#include "editing/Container.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Ruler.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// The prompts object is handed over by unique_ptr, and PromptsOf relies on this when it casts
// Prompts() back to TScriptedPrompts.
std::unique_ptr<TfDesignPage> MakeWindow()
{
  return std::make_unique<TfDesignPage>(std::make_unique<TScriptedPrompts>());
}

// Only valid for pages built with TScriptedPrompts, since the static_cast does no check.
TScriptedPrompts* PromptsOf(TfDesignPage& w) { return static_cast<TScriptedPrompts*>(w.Prompts()); }

// Runs the page layout dialog that the next command opens: Edit fills it in, then Ok
// (or Cancel) closes it.
void AnswerPageDialog(std::function<void(TfDesignLayout*)> Edit, bool Ok)
{
  // The handler is set up before the command runs, because the dialog is modal and the command
  // does not return until Ok or Cancel is clicked.
  WhenModalOpens([Edit = std::move(Edit), Ok](QWidget* w) {
    auto* dialog = qobject_cast<TfDesignLayout*>(w);
    ASSERT_NE(dialog, nullptr) << "the page layout dialog is shown";
    EXPECT_EQ(dialog->windowTitle(), "Page Layout");
    if (Edit)
      Edit(dialog);
    (Ok ? dialog->OkButton() : dialog->CancelButton())->click();
  });
}

// Expected state of an untouched metric page: one band, A4, rulers in centimetres, 150 store units
// of margin on each side and no objects. The pixel sizes follow the store sizes at one scale with
// fractions dropped, so 2100 becomes 793 and 2970 becomes 1122, the same ratio that turns the 150
// margin into the 56 pixels the render test checks.
void ExpectMetricDefaults(TfDesignPage& w)
{
  TDesignContainer* d = w.Designer();
  ASSERT_EQ(d->Bands(), 1);
  TDesignBand* band = d->Band(0);
  TDesignSurface* s = band->Surface();
  EXPECT_EQ(w.windowTitle(), "Page Designer - New Document");
  EXPECT_EQ(d->PageLayout()->PaperSize(), "A4");
  EXPECT_FALSE(w.Imperial());
  EXPECT_TRUE(band->ShowTopRuler());
  EXPECT_TRUE(band->ShowLeftRuler());
  EXPECT_EQ(s->StoreWidth(), 2100);
  EXPECT_EQ(s->StoreHeight(), 2970);
  EXPECT_EQ(s->width(), 793);
  EXPECT_EQ(s->height(), 1122);
  EXPECT_EQ(s->StoreLeftMargin(), 150);
  EXPECT_EQ(s->StoreTopMargin(), 150);
  EXPECT_EQ(s->StoreRightMargin(), 150);
  EXPECT_EQ(s->StoreBottomMargin(), 150);
  EXPECT_TRUE(s->DrawMargin());
  EXPECT_TRUE(s->SnapToGrid());
  EXPECT_DOUBLE_EQ(s->GridSize(), 1.0);
  EXPECT_EQ(s->ControlCount(), 0);
  EXPECT_EQ(band->TopRuler()->Units(), ruCM);
  EXPECT_EQ(band->LeftRuler()->Units(), ruCM);
  EXPECT_FALSE(d->Changed());
}

} // namespace

TEST(Startup, MetricLocaleGivesAnA4PageWithMarginsAndRulers)
{
  // Skipped in the child process, whose locale gives Letter paper and inches instead.
  if (qEnvironmentVariableIsSet("ZENTAF_EXPECT_IMPERIAL"))
    GTEST_SKIP() << "runs in the metric parent only";
  auto w = MakeWindow();
  ExpectMetricDefaults(*w);
  // The margin frame is drawn in aqua, 56 pixels (15 mm) in from each edge.
  TDesignSurface* s = w->Designer()->Surface();
  const QImage img = RenderWidget(s);
  // The last pixel column and row are 792 and 1121, so the far margin lines sit at 793 - 56 - 1
  // and 1122 - 56 - 1. The point 400, 500 lies inside the margins and must be white.
  EXPECT_EQ(PixelRgb(img, 56, 500), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 400, 56), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 793 - 56 - 1, 500), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 400, 1122 - 56 - 1), 0x00FFFFu);
  EXPECT_EQ(PixelRgb(img, 400, 500), 0xFFFFFFu);
}

// Run by the imperial test below in a child process whose locale names the United
// States; in a normal run it does nothing.
TEST(Startup, ReportsLocaleDefaultsInChild)
{
  if (!qEnvironmentVariableIsSet("ZENTAF_EXPECT_IMPERIAL"))
    GTEST_SKIP() << "only meaningful inside the child process";
  auto w = MakeWindow();
  TDesignContainer* d = w->Designer();
  ASSERT_EQ(d->Bands(), 1);
  // Letter is stored as 2160 by 2790, and the rulers and the checked Imperial menu action follow
  // the locale.
  EXPECT_TRUE(w->Imperial());
  EXPECT_EQ(d->PageLayout()->PaperSize(), "LETTER");
  EXPECT_TRUE(d->PageLayout()->WantImperial());
  EXPECT_EQ(d->Surface()->StoreWidth(), 2160);
  EXPECT_EQ(d->Surface()->StoreHeight(), 2790);
  EXPECT_EQ(d->Band(0)->TopRuler()->Units(), ruInch);
  EXPECT_EQ(d->Band(0)->LeftRuler()->Units(), ruInch);
  EXPECT_TRUE(w->actImperial()->isChecked());
}

TEST(Startup, UnitedStatesLocaleGivesLetterPaperAndInches)
{
  if (qEnvironmentVariableIsSet("ZENTAF_EXPECT_IMPERIAL"))
    GTEST_SKIP();
  // The child is this same test executable, run with a gtest filter that selects only the
  // reporting test.
  const QString self = QCoreApplication::applicationFilePath();
  const struct {
    const char* var;
  } cases[] = {{"LC_ALL"}, {"LC_MEASUREMENT"}};
  for (const auto& c : cases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited LC_ALL would override LC_MEASUREMENT, so it is removed first and LANG is set to
    // a neutral C locale.
    env.remove("LC_ALL");
    env.insert("LANG", "C.UTF-8");
    env.insert(QString::fromLatin1(c.var), "en_US.UTF-8");
    // This makes the child's ReportsLocaleDefaultsInChild run instead of skip, and the offscreen
    // platform lets it build windows without a display.
    env.insert("ZENTAF_EXPECT_IMPERIAL", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(self, {"--gtest_filter=Startup.ReportsLocaleDefaultsInChild"});
    // A 60000 ms limit, so a child that hangs fails here instead of blocking the run.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << c.var << "\n" << out.toStdString();
    // A zero exit code alone would also pass if the filter matched nothing, so the gtest OK line
    // for the child test is required too.
    EXPECT_TRUE(out.contains("[       OK ] Startup.ReportsLocaleDefaultsInChild")) << out.toStdString();
  }
}

TEST(Startup, NewFromTheMenuAskForThePageAndCancelKeepsThePage)
{
  auto w = MakeWindow();
  // One object makes the design differ from a new one, so New first asks whether to save it, and
  // the queued No answers that question.
  w->Designer()->Surface()->AddControl(new TDesignObject);
  PromptsOf(*w)->Answers.push_back(TPromptAnswer::No); // do not save the drawn object
  // The layout dialog is cancelled, yet the test expects an empty design with every metric
  // default: cancelling keeps the page layout, but New still clears the objects.
  AnswerPageDialog(nullptr, false);
  w->actNew()->trigger();
  EXPECT_EQ(w->Designer()->Surface()->ControlCount(), 0) << "a new, empty design was made";
  ExpectMetricDefaults(*w);
}

TEST(Startup, NewWithLandscapeAndWiderMargins)
{
  auto w = MakeWindow();
  AnswerPageDialog(
      [](TfDesignLayout* d) {
        // Landscape swaps A4's 2100 by 2970 to 2970 by 2100.
        d->Landscape()->setChecked(true);
        // A value of 20 in each margin box is stored as 200, and LeftMargin in pixels is 75, by
        // the same scale that turns 150 into 56.
        for (QSpinBox* s : {d->LeftMargin(), d->TopMargin(), d->RightMargin(), d->BottomMargin()})
          s->setValue(20);
      },
      true);
  w->actNew()->trigger();
  TDesignSurface* s = w->Designer()->Surface();
  EXPECT_EQ(w->Designer()->PageLayout()->Orientation(), poLandscape);
  EXPECT_EQ(s->StoreWidth(), 2970);
  EXPECT_EQ(s->StoreHeight(), 2100);
  EXPECT_EQ(s->StoreLeftMargin(), 200);
  EXPECT_EQ(s->StoreTopMargin(), 200);
  EXPECT_EQ(s->StoreRightMargin(), 200);
  EXPECT_EQ(s->StoreBottomMargin(), 200);
  EXPECT_EQ(s->LeftMargin(), 75);
}

TEST(Startup, PaperNamesTypedIntoTheDialog)
{
  // A name that is no paper is refused and the dialog stays open; here it is then
  // cancelled, and the new design keeps the paper it had.
  const struct {
    // Each row gives the text typed into the paper box, the paper name the layout should end with,
    // its stored width and height, and whether the dialog refuses it. A WIDTHxHEIGHT name is
    // upper-cased and sized at ten store units per typed unit, so 120x80 gives 120X80 at 1200 by
    // 800. B5 is accepted as a name while the size stays 2100 by 2970.
    const char* typed;
    const char* paper;
    int width, height;
    bool refused;
  } cases[] = {
      {"LEGAL", "LEGAL", 2160, 3560, false},  {"120X80", "120X80", 1200, 800, false},
      {"120x80", "120X80", 1200, 800, false}, {"Letterish", "A4", 2100, 2970, true},
      {"B5", "B5", 2100, 2970, false},
  };
  for (const auto& c : cases) {
    auto w = MakeWindow();
    bool stayedOpen = false;
    // Visibility is read right after OK: a refused name leaves the dialog shown, and only then is
    // Cancel clicked so the modal loop still ends.
    WhenModalOpens([&](QWidget* shown) {
      auto* d = qobject_cast<TfDesignLayout*>(shown);
      ASSERT_NE(d, nullptr);
      d->PaperSize()->setEditText(QString::fromLatin1(c.typed));
      d->OkButton()->click();
      stayedOpen = d->isVisible();
      if (stayedOpen)
        d->CancelButton()->click();
    });
    w->actNew()->trigger();
    EXPECT_EQ(stayedOpen, c.refused) << c.typed;
    // A refusal shows exactly one notice through the scripted prompts, and an accepted name shows
    // none.
    EXPECT_EQ(PromptsOf(*w)->Notices().size(), c.refused ? 1 : 0) << c.typed;
    EXPECT_EQ(w->Designer()->PageLayout()->PaperSize(), QString::fromLatin1(c.paper)) << c.typed;
    EXPECT_EQ(w->Designer()->Surface()->StoreWidth(), c.width) << c.typed;
    EXPECT_EQ(w->Designer()->Surface()->StoreHeight(), c.height) << c.typed;
  }
}

TEST(Startup, BackgroundPictureIsShownAndCarriedIntoTheNextDesign)
{
  // A 50 by 40 picture of one colour, so any pixel it covers reads 0x123456.
  const QString file = TestTempDir() + "/background.png";
  QImage img(50, 40, QImage::Format_RGB32);
  img.fill(QColor(0x12, 0x34, 0x56));
  ASSERT_TRUE(img.save(file));

  auto w = MakeWindow();
  AnswerPageDialog(
      [&](TfDesignLayout* d) {
        d->UseBackground()->setChecked(true);
        d->ImagePath()->setText(file);
        // imNone serves as the button id in the scaling group; with no scaling the picture is
        // expected at pixel 10, 10.
        d->ScalingMode()->button(int(imNone))->setChecked(true);
      },
      true);
  w->actNew()->trigger();
  TDesignSurface* s = w->Designer()->Surface();
  ASSERT_TRUE(s->HasImage());
  EXPECT_EQ(s->Image(), w->Designer()->PageLayout()->Image()) << "the picture is shared, not copied";
  EXPECT_EQ(PixelRgb(RenderWidget(s), 10, 10), 0x123456u);

  // New with Cancel keeps the page layout, background included.
  AnswerPageDialog(nullptr, false);
  w->actNew()->trigger();
  EXPECT_TRUE(w->Designer()->Surface()->HasImage());
  EXPECT_EQ(PixelRgb(RenderWidget(w->Designer()->Surface()), 10, 10), 0x123456u);
}

TEST(Startup, MissingBackgroundPictureGivesNoPictureAndNoCrash)
{
  auto w = MakeWindow();
  AnswerPageDialog(
      [](TfDesignLayout* d) {
        d->UseBackground()->setChecked(true);
        // A path with no file behind it leaves both the layout and the surface without a picture,
        // and the page stays white where the picture would be.
        d->ImagePath()->setText(TestTempDir() + "/no-such-picture.png");
      },
      true);
  w->actNew()->trigger();
  EXPECT_FALSE(w->Designer()->PageLayout()->HasImage());
  EXPECT_FALSE(w->Designer()->Surface()->HasImage());
  EXPECT_EQ(PixelRgb(RenderWidget(w->Designer()->Surface()), 10, 10), 0xFFFFFFu);
}

TEST(Startup, MeasurementsMenuSwitchesTheRulers)
{
  auto w = MakeWindow();
  // Each menu action switches both rulers and the page's Imperial flag, and the checked action
  // follows the last one triggered.
  w->actImperial()->trigger();
  EXPECT_TRUE(w->Imperial());
  EXPECT_EQ(w->Designer()->Band(0)->TopRuler()->Units(), ruInch);
  EXPECT_EQ(w->Designer()->Band(0)->LeftRuler()->Units(), ruInch);
  w->actMetric()->trigger();
  EXPECT_FALSE(w->Imperial());
  EXPECT_EQ(w->Designer()->Band(0)->TopRuler()->Units(), ruCM);
  EXPECT_TRUE(w->actMetric()->isChecked());
}

TEST(Startup, WindowShowsThePage)
{
  auto w = MakeWindow();
  // The window must be shown and its events processed before the grab, so that layout and painting
  // have run.
  w->resize(1100, 800);
  w->show();
  QApplication::processEvents();
  const QImage shot = w->grab().toImage();
  SaveShot(shot, "main-window");
  // The surface sits at the band's (25, 25); find it in the window.
  TDesignSurface* s = w->Designer()->Surface();
  // mapTo turns the surface's own origin into window coordinates, so the checks below do not
  // depend on where the ribbon and band place it.
  const QPoint origin = s->mapTo(w.get(), QPoint(0, 0));
  EXPECT_EQ(PixelRgb(shot, origin.x() + 100, origin.y() + 100), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(shot, origin.x() + 56, origin.y() + 100), 0x00FFFFu);
  // 12 pixels above and left of the surface lies inside the band's 25-pixel border, where the grey
  // backdrop is expected.
  EXPECT_EQ(PixelRgb(shot, origin.x() - 12, origin.y() - 12), 0xA0A0A0u) << "the band's backdrop";
}
