// The designer's ribbon: its controls, the exclusive tool group and tool numbers, the
// selectors and split buttons, and the layout of each page in a 1280-pixel window.
#include "app/DesignRibbon.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

namespace {

using TButtonMember = QToolButton* TDesignRibbon::*;

// The controls a user works with on a page: buttons and combo boxes, not their insides.
QList<QWidget*> Controls(QWidget* page)
{
  // Builds the list by scanning every descendant widget of the page and keeping only buttons and
  // combo boxes that sit in the page's own window and not inside a combo box.
  QList<QWidget*> result;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w))
      continue;
    // A widget whose window differs from the page's belongs to a pop-up panel, such as a
    // selector's swatches, which a user sees only after opening it.
    if (w->window() != page->window())
      continue; // inside a drop-down panel

    // Walks up from the control to the page; any combo box on the way makes it one of that combo
    // box's own parts, so the combo box is counted and its inner parts are not.
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
      inner = inner || qobject_cast<QComboBox*>(p);
    if (!inner)
      result.append(w);
  }
  return result;
}

QString GroupOf(const QWidget* control)
{
  // Climbs the parent chain, so the nearest enclosing TRibbonGroup wins; a control outside every
  // group gives an empty title, which fails any comparison with a named group.
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget())
    if (auto* group = qobject_cast<const TRibbonGroup*>(p))
      return group->Title();
  return QString();
}

QStringList Titles(const TRibbonPage* page)
{
  QStringList titles;
  for (const TRibbonGroup* group : page->Groups())
    titles << group->Title();
  return titles;
}

QStringList Captions(const QMenu* menu)
{
  QStringList captions;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator())
      captions << action->text();
  return captions;
}

QAbstractButton* Swatch(const TColorSelector* selector, const QString& name)
{
  for (QAbstractButton* b : selector->Panel()->findChildren<QAbstractButton*>())
    if (b->toolTip() == name)
      return b;
  return nullptr;
}

// Reads the pixel at (12, 20) of the 24-pixel icon; the colour tests compare it with the colour
// just chosen, so the selector's face must show that colour at this point.
QColor BarColour(const QAbstractButton* button) { return button->icon().pixmap(24, 24).toImage().pixelColor(12, 20); }

QString ShotsDir()
{
  // The macro is a string literal joined to the suffix at compile time; cleanPath folds the two
  // ".." steps into a plain path.
  const QString dir = QDir::cleanPath(QStringLiteral(ZENTAF_TEST_DATA "/../../shots"));
  // Creates the folder and any missing parents, so the first run can save pictures into it.
  QDir().mkpath(dir);
  return dir;
}

class RibbonTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The ribbon is fixed at 1280 pixels wide and given the height it asks for before it is shown;
    // the layout tests rely on this width.
    Ribbon.resize(1280, Ribbon.sizeHint().height());
    Ribbon.show();
    // Lets the pending show and layout events run, so geometry read by the tests is the laid-out
    // one.
    QApplication::processEvents();
  }
  void ShowPage(TRibbonPage* page)
  {
    // Switching pages can change what the ribbon needs, so the width is set again and events are
    // run before anything is measured.
    Ribbon.Bar->ShowPage(page);
    Ribbon.resize(1280, Ribbon.height());
    QApplication::processEvents();
  }
  // Listed in tab order, so Pages()[i] matches tab i and the screenshot names used later.
  QList<TRibbonPage*> Pages() const { return {Ribbon.pgHome, Ribbon.pgDesign, Ribbon.pgShapes}; }
  TDesignRibbon Ribbon;
};

TEST_F(RibbonTest, PagesHoldTheirGroupsInOrder)
{
  ASSERT_EQ(Ribbon.Bar->count(), 3);
  EXPECT_EQ(Ribbon.Bar->tabText(0), "Home");
  EXPECT_EQ(Ribbon.Bar->tabText(1), "Design");
  EXPECT_EQ(Ribbon.Bar->tabText(2), "Shapes");
  EXPECT_EQ(Titles(Ribbon.pgHome), QStringList({"File", "Clipboard", "Text", "Drawing", "Tools", "Data", "Nudge"}));
  EXPECT_EQ(Titles(Ribbon.pgDesign), QStringList({"Layout", "Edit", "Object"}));
  EXPECT_EQ(Titles(Ribbon.pgShapes), QStringList({"Arrows", "Borders"}));

  // Each case names a control, the group that must hold it, and the tooltip it must show; the hint
  // also labels a failed group check.
  const struct {
    QWidget* Control;
    const char* Group;
    const char* Hint;
  } cases[] = {
      {Ribbon.btnNew, "File", "New Design"},
      {Ribbon.btnPrint, "File", "Print Design"},
      {Ribbon.btnPrintPreview, "File", "Print Preview"},
      {Ribbon.btnCut, "Clipboard", "Cut"},
      {Ribbon.cbFontSize, "Text", "Font Size"},
      {Ribbon.btnFontDecrease, "Text", "Decrease Font"},
      {Ribbon.selFontColour, "Text", "Font Color"},
      {Ribbon.btnVAlign, "Text", "Vertical Alignment"},
      {Ribbon.selFillColour, "Drawing", "Shape Fill"},
      {Ribbon.selOutlineWidth, "Drawing", "Outline Width"},
      {Ribbon.btnArrange, "Drawing", "Arrange"},
      {Ribbon.btnNudgeLeft, "Nudge", "Nudge Legt"},
      {Ribbon.btnVSize, "Layout", "Nudge Right"},
      {Ribbon.btnHSize, "Layout", "Horizontal Size"},
      {Ribbon.btnSnap, "Layout", "Snap to Grid"},
      {Ribbon.btnInvertSelection, "Edit", "Invert Selection"},
      {Ribbon.btnToggleLock, "Object", "Toggle Lock"},
      {Ribbon.tbSelect2, "Borders", "Select"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroupOf(c.Control), c.Group) << c.Hint;
    EXPECT_EQ(c.Control->toolTip(), c.Hint);
  }
}

TEST_F(RibbonTest, EveryControlHasAHintAndAFace)
{
  for (TRibbonPage* page : Pages()) {
    const QList<QWidget*> controls = Controls(page);
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* control : controls) {
      // The class name identifies a control that has no tooltip, since the tooltip cannot be used
      // as the message.
      EXPECT_FALSE(control->toolTip().isEmpty()) << control->metaObject()->className();
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A button passes with an icon, a caption, or both.
        EXPECT_TRUE(!button->icon().isNull() || !button->text().isEmpty()) << button->toolTip().toStdString();
      }
    }
  }
  // Every icon of the ribbon comes from the compiled-in resources and draws something.
  for (QWidget* control : Controls(Ribbon.pgHome) + Controls(Ribbon.pgDesign) + Controls(Ribbon.pgShapes)) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
      continue;
    // Renders each icon at 24 pixels; an icon passes as soon as one pixel has nonzero alpha, and
    // both loops stop at that pixel.
    const QImage image = button->icon().pixmap(24, 24).toImage();
    bool painted = false;
    for (int y = 0; y < image.height() && !painted; ++y)
      for (int x = 0; x < image.width() && !painted; ++x)
        painted = qAlpha(image.pixel(x, y)) > 0;
    EXPECT_TRUE(painted) << button->toolTip().toStdString();
  }
}

TEST_F(RibbonTest, ToolNumbersFollowTheToolTables)
{
  // Rectangle and Text Box share number 0; a null hint skips the tooltip check for buttons whose
  // tooltip is not pinned here.
  const struct {
    TButtonMember Button;
    int Number;
    const char* Hint;
  } cases[] = {
      {&TDesignRibbon::tbToolRect, 0, "Rectangle"},
      {&TDesignRibbon::tbToolText, 0, "Text Box"},
      {&TDesignRibbon::tbToolRoundRect, 1, "Round Rect"},
      {&TDesignRibbon::tbToolEllipse, 2, "Ellipse"},
      {&TDesignRibbon::tbToolVLine, 4, "Vertical Line"},
      {&TDesignRibbon::tbToolHLine, 5, "Horizontal Line"},
      {&TDesignRibbon::tbToolPicture, 6, "Picture"},
      {&TDesignRibbon::tbToolLabel, 7, "Label"},
      {&TDesignRibbon::tbToolBarcode, 8, "Barcode"},
      {&TDesignRibbon::tbTool2D, 9, "2D Barcode"},
      {&TDesignRibbon::tbToolImage, 10, "Dynamic Image"},
      {&TDesignRibbon::tbTopleft, 11, "Top Left"},
      {&TDesignRibbon::tbLeft, 17, "Left"},
      {&TDesignRibbon::tbBox, 21, "All"},
      {&TDesignRibbon::tbL, 22, nullptr},
      {&TDesignRibbon::tbX, 30, nullptr},
      {&TDesignRibbon::tbTVB, 32, nullptr},
      {&TDesignRibbon::tbArrowLeft, 41, "Left Arrow"},
      {&TDesignRibbon::tbArrowRight, 42, "Right Arrow"},
      {&TDesignRibbon::tbArrowUp, 43, "Up Arrow"},
      {&TDesignRibbon::tbArrowDown, 44, "Down Arrow"},
      {&TDesignRibbon::tbStar, 45, "Star"},
      {&TDesignRibbon::tbCallout, 46, "Callout"},
      {&TDesignRibbon::tbAll, 47, "All"},
      {&TDesignRibbon::tbPointerRight, 48, "Right pointer"},
      {&TDesignRibbon::tbPointerUp, 49, "Pointer Up"},
      {&TDesignRibbon::tbPointerDown, 50, "Pointer Down"},
      {&TDesignRibbon::tbLeftBox, 51, "Left"},
      {&TDesignRibbon::tbRightBox, 52, "Right"},
  };
  // Collects every toolChosen emission; takeLast removes the newest, so each pass checks only the
  // signal from its own click.
  QSignalSpy chosen(&Ribbon, &TDesignRibbon::toolChosen);
  for (const auto& c : cases) {
    QToolButton* button = Ribbon.*c.Button;
    EXPECT_EQ(Ribbon.ToolNumber(button), c.Number);
    if (c.Hint) {
      EXPECT_EQ(button->toolTip(), c.Hint);
    }
    // Clicking must emit toolChosen with the same number that ToolNumber reports for the button.
    button->click();
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.takeLast().at(0).toInt(), c.Number);
  }
  // The select buttons, the no-border button and an ordinary command button are not numbered
  // tools, so ToolNumber gives -1 for each.
  for (QAbstractButton* none :
       {static_cast<QAbstractButton*>(Ribbon.tbSelect), static_cast<QAbstractButton*>(Ribbon.tbSelect2),
        static_cast<QAbstractButton*>(Ribbon.tbNoBorder), static_cast<QAbstractButton*>(Ribbon.btnNew)})
    EXPECT_EQ(Ribbon.ToolNumber(none), -1);
}

TEST_F(RibbonTest, ExclusiveGroupKeepsOneToolDown)
{
  // These outline tools act once per click and stay out of the exclusive group, so they never hold
  // the checked state.
  const QList<QToolButton*> momentary = {Ribbon.tbL,  Ribbon.tbR,  Ribbon.tbT, Ribbon.tbB,   Ribbon.tbLT, Ribbon.tbRT,
                                         Ribbon.tbBT, Ribbon.tbTT, Ribbon.tbX, Ribbon.tbLHR, Ribbon.tbTVB};
  // The group holds every tool button of the pages except the momentary outline tools.
  for (TRibbonPage* page : Pages()) {
    for (QWidget* control : Controls(page)) {
      auto* button = qobject_cast<QToolButton*>(control);
      // A button counts as a tool if it has a tool number or is one of the two select buttons; a
      // tool must be in the group unless it is momentary.
      const bool tool = Ribbon.ToolNumber(button) >= 0 || button == Ribbon.tbSelect || button == Ribbon.tbSelect2;
      const bool expected = tool && !momentary.contains(button);
      EXPECT_EQ(Ribbon.ToolGroup->buttons().contains(button), expected) << control->toolTip().toStdString();
    }
  }
  // Returns every checked button of the group; exclusivity means the list should never hold more
  // than one.
  auto down = [this] {
    QList<QAbstractButton*> checked;
    for (QAbstractButton* b : Ribbon.ToolGroup->buttons())
      if (b->isChecked())
        checked << b;
    return checked;
  };
  // At start the Select tool is the one down.
  EXPECT_EQ(down(), QList<QAbstractButton*>{Ribbon.tbSelect});

  QSignalSpy selects(&Ribbon, &TDesignRibbon::selectChosen);
  // Each click must leave exactly that button down, releasing the one before it.
  for (QToolButton* button : {Ribbon.tbToolRect, Ribbon.tbArrowUp, Ribbon.tbTopleft, Ribbon.tbSelect2}) {
    button->click();
    EXPECT_EQ(down(), QList<QAbstractButton*>{button}) << button->toolTip().toStdString();
  }
  // Of the four clicks only the second select button raises selectChosen, so the count is 1.
  EXPECT_EQ(selects.count(), 1);

  // Puts a grouped outline tool down, so the momentary clicks below can be shown to leave it down.
  Ribbon.tbBox->click();
  for (QToolButton* button : momentary) {
    button->click();
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(down(), QList<QAbstractButton*>{Ribbon.tbBox});
  }
  // No Border acts on a click but is not checkable, so it stays up.
  Ribbon.tbNoBorder->click();
  EXPECT_FALSE(Ribbon.tbNoBorder->isChecked());

  // Putting Select down from code raises no selectChosen, so the count stays at the 1 from the
  // earlier click.
  Ribbon.ShowSelectDown();
  EXPECT_EQ(down(), QList<QAbstractButton*>{Ribbon.tbSelect});
  EXPECT_EQ(selects.count(), 1);
}

TEST_F(RibbonTest, ColourSelectorsStartAndChoose)
{
  // Each selector starts with its own default colour: black for font, white for fill and outline.
  EXPECT_EQ(Ribbon.selFontColour->Colour(), clBlack);
  EXPECT_EQ(Ribbon.selFillColour->Colour(), clWhite);
  EXPECT_EQ(Ribbon.selOutlineColour->Colour(), clWhite);

  TColorSelector* selector = Ribbon.selFontColour;
  // The two spies tell choosing a colour, which emits colourChosen, apart from pressing the button
  // face, which emits clicked.
  QSignalSpy chosen(selector, &TColorSelector::colourChosen);
  QSignalSpy clicked(selector, &QToolButton::clicked);

  // Every palette entry must have a swatch whose tooltip is the entry's name; Swatch finds
  // swatches by that tooltip.
  for (const auto& entry : TColorSelector::Palette)
    ASSERT_NE(Swatch(selector, QString::fromLatin1(entry.Name)), nullptr) << entry.Name;
  QAbstractButton* red = Swatch(selector, QStringLiteral("Red"));
  red->click();
  ASSERT_EQ(chosen.count(), 1);
  // TColor keeps red in the low byte: Red is 0x0000FF here and shows as QColor(255, 0, 0), and RGB
  // 0x10, 0x80, 0xF0 below becomes 0xF08010.
  EXPECT_EQ(chosen.takeFirst().at(0).value<TColor>(), TColor(0x0000FF));
  EXPECT_EQ(selector->Colour(), TColor(0x0000FF));
  EXPECT_EQ(BarColour(selector), QColor(255, 0, 0));
  // Picking a swatch chooses a colour without emitting clicked.
  EXPECT_EQ(clicked.count(), 0);

  // Pressing the face emits clicked and chooses nothing.
  selector->click();
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(chosen.count(), 0);

  // The font selector's automatic colour is black; for the fill selector it is white, as checked
  // below.
  selector->Panel()->findChild<QAbstractButton*>(QStringLiteral("automatic"))->click();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).value<TColor>(), clBlack);

  // The "moreColors" button opens a QColorDialog as a top-level window; the loop picks the visible
  // one.
  selector->Panel()->findChild<QAbstractButton*>(QStringLiteral("moreColors"))->click();
  QColorDialog* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QColorDialog*>(w); d && d->isVisible())
      dialog = d;
  ASSERT_NE(dialog, nullptr);
  dialog->setCurrentColor(QColor(0x10, 0x80, 0xF0));
  // Accepting the dialog sends its current colour through colourChosen and stores it in the
  // selector.
  dialog->accept();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).value<TColor>(), RGBColor(0x10, 0x80, 0xF0));
  EXPECT_EQ(selector->Colour(), TColor(0xF08010));

  Ribbon.selFillColour->Panel()->findChild<QAbstractButton*>(QStringLiteral("automatic"))->click();
  EXPECT_EQ(Ribbon.selFillColour->Colour(), clWhite);
  Ribbon.selOutlineColour->SetColour(clNavy);
  // A colour set from code also redraws the bar: navy shows with a blue value of 0x80.
  EXPECT_EQ(BarColour(Ribbon.selOutlineColour), QColor(0, 0, 0x80));
}

TEST_F(RibbonTest, PenWidthSelectorChoosesWithoutClicking)
{
  TPenWidthSelector* selector = Ribbon.selOutlineWidth;
  // Width starts at 1; each entry click must set the width, emit it once and leave only that entry
  // checked.
  EXPECT_EQ(selector->Width(), 1);
  QSignalSpy chosen(selector, &TPenWidthSelector::widthChosen);
  QSignalSpy clicked(selector, &QToolButton::clicked);
  for (int width : {3, 6, 1}) {
    ASSERT_NE(selector->Entry(width), nullptr);
    selector->Entry(width)->click();
    EXPECT_EQ(selector->Width(), width);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), width);
    // Checks every entry from 1 to MaxWidth, so exactly one entry is ever checked.
    for (int other = 1; other <= TPenWidthSelector::MaxWidth; ++other)
      EXPECT_EQ(selector->Entry(other)->isChecked(), other == width);
  }
  EXPECT_EQ(clicked.count(), 0);
  // Choosing 4 then pressing the face emits clicked once and keeps the width at 4.
  selector->Entry(4)->click();
  selector->click();
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(selector->Width(), 4);
}

TEST_F(RibbonTest, PenStyleSelectorReportsOrdinals)
{
  TPenStyleSelector* selector = Ribbon.selOutlineStyle;
  EXPECT_EQ(selector->PenStyle(), int(psSolid));
  QSignalSpy chosen(selector, &TPenStyleSelector::styleChosen);
  QSignalSpy clicked(selector, &QToolButton::clicked);
  // Visits the styles out of order and ends on psSolid, so the selector is back at its default
  // afterwards.
  for (int style : {psDashDot, psClear, psDot, psDash, psDashDotDot, psSolid}) {
    ASSERT_NE(selector->Entry(style), nullptr);
    selector->Entry(style)->click();
    EXPECT_EQ(selector->PenStyle(), style);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), style);
  }
  // psInsideFrame has no entry in the list, so Entry returns null for it.
  EXPECT_EQ(selector->Entry(psInsideFrame), nullptr);
  selector->click();
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(chosen.count(), 0);
}

TEST_F(RibbonTest, DropDownMenusAndSplitButtons)
{
  // Captions skips separators, so the lists name only real menu items.
  EXPECT_EQ(Captions(Ribbon.mnuArrange), QStringList({"Send to Back", "Send to Front", "Align Lefts", "Align Centers",
                                                      "Align Rights", "Align Tops", "Align Middles", "Align Bases"}));
  EXPECT_EQ(Captions(Ribbon.mnuHAlign),
            QStringList({"Left Justify", "Center Justify", "Right Justify", "Full Justify"}));
  EXPECT_EQ(Captions(Ribbon.mnuVAlign), QStringList({"Top Justify", "Middle Justify", "Base Justify"}));
  EXPECT_EQ(Captions(Ribbon.mnuHSize),
            QStringList({"Grow to Widest", "Make Same Width", "Shrink to Thinnest", "Make Average Width"}));
  EXPECT_EQ(Captions(Ribbon.mnuVSize),
            QStringList({"Grow to Tallest", "Make Same Height", "Shrink to Smallest", "Make Average Height"}));
  EXPECT_EQ(Ribbon.btnArrange->menu(), Ribbon.mnuArrange);
  // Arrange opens its menu on any press, while the split buttons below use MenuButtonPopup with a
  // separate arrow.
  EXPECT_EQ(Ribbon.btnArrange->popupMode(), QToolButton::InstantPopup);
  EXPECT_EQ(Ribbon.actArrangeAlignCenters->text(), "Align Centers");
  EXPECT_EQ(Ribbon.actVSizeSmallest->text(), "Shrink to Smallest");

  const struct {
    TSplitButton* Button;
    QMenu* Menu;
    QAction* First;
    QAction* Other;
  } cases[] = {
      {Ribbon.btnVAlign, Ribbon.mnuVAlign, Ribbon.actVAlignTop, Ribbon.actVAlignBase},
      {Ribbon.btnHAlign, Ribbon.mnuHAlign, Ribbon.actHAlignLeft, Ribbon.actHAlignFull},
      {Ribbon.btnVSize, Ribbon.mnuVSize, Ribbon.actVSizeTallest, Ribbon.actVSizeAverage},
      {Ribbon.btnHSize, Ribbon.mnuHSize, Ribbon.actHSizeWidest, Ribbon.actHSizeThinnest},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Button->menu(), c.Menu);
    EXPECT_EQ(c.Button->popupMode(), QToolButton::MenuButtonPopup);
    // Before any choice a split button remembers the first action of its menu.
    EXPECT_EQ(c.Button->lastAction(), c.First);
    QSignalSpy clicked(c.Button, &QToolButton::clicked);
    QSignalSpy triggered(c.Other, &QAction::triggered);
    // Triggering another action makes it the remembered one and copies its icon to the button,
    // shown by equal cache keys.
    c.Other->trigger();
    EXPECT_EQ(c.Button->lastAction(), c.Other);
    EXPECT_EQ(c.Button->icon().cacheKey(), c.Other->icon().cacheKey());
    // Pressing the face runs the remembered action once and emits clicked once, leaving the
    // remembered action unchanged.
    c.Button->click();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(c.Button->lastAction(), c.Other);
  }
}

TEST_F(RibbonTest, FontSelectorsOfferTheSizeLadder)
{
  EXPECT_TRUE(Ribbon.cbFontName->isEditable());
  EXPECT_TRUE(Ribbon.cbFontSize->isEditable());
  QStringList sizes;
  for (int i = 0; i < Ribbon.cbFontSize->count(); ++i)
    sizes << Ribbon.cbFontSize->itemText(i);
  // The size list is fixed; since the box is editable, a size not in the list, such as 13, can
  // still be typed.
  EXPECT_EQ(sizes, QStringList({"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                                "36", "48", "72"}));
  Ribbon.cbFontSize->setEditText(QStringLiteral("13"));
  EXPECT_EQ(Ribbon.cbFontSize->currentText(), "13");
  Ribbon.cbFontName->setEditText(QStringLiteral("Liberation Sans"));
  EXPECT_EQ(Ribbon.cbFontName->currentText(), "Liberation Sans");
}

TEST_F(RibbonTest, EachPageFitsA1280PixelWindow)
{
  // The ribbon keeps the fixed bar height whichever page is shown.
  EXPECT_EQ(Ribbon.height(), TRibbonBar::FixedHeight);
  for (TRibbonPage* page : Pages()) {
    ShowPage(page);
    EXPECT_EQ(Ribbon.width(), 1280);
    EXPECT_LE(Ribbon.minimumSizeHint().width(), 1280);
    QList<QWidget*> items = Controls(page);
    // Group titles are found by object name and checked for overlap alongside the controls.
    for (QLabel* title : page->findChildren<QLabel*>(QStringLiteral("ribbonGroupTitle")))
      items << title;
    QList<QRect> rects;
    for (QWidget* item : items) {
      // Maps each item into ribbon coordinates, so rectangles from different groups can be
      // compared.
      const QRect r(item->mapTo(&Ribbon, QPoint(0, 0)), item->size());
      const std::string name = (item->toolTip().isEmpty() ? item->objectName() : item->toolTip()).toStdString();
      EXPECT_TRUE(item->isVisible()) << name;
      EXPECT_GE(r.left(), 0) << name;
      // QRect::right is left + width - 1, so 1279 is the last column of a 1280-pixel window.
      EXPECT_LE(r.right(), 1279) << name;
      EXPECT_GE(r.top(), 0) << name;
      EXPECT_LT(r.bottom(), Ribbon.height()) << name;
      // Laid out at no less than its natural size: no caption or icon is cut off.
      const QSize natural = qobject_cast<QLabel*>(item) ? item->minimumSizeHint() : item->sizeHint();
      EXPECT_GE(r.width(), std::min(natural.width(), item->maximumWidth())) << name;
      EXPECT_GE(r.height(), std::min(natural.height(), item->maximumHeight())) << name;
      rects << r;
    }
    // Compares every pair once; any two touching rectangles fail the test.
    for (int i = 0; i < rects.size(); ++i)
      for (int j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(rects[i].intersects(rects[j]))
            << items[i]->toolTip().toStdString() << " overlaps " << items[j]->toolTip().toStdString();
  }
}

// Pictures of the pages, the drop-downs and all icons, for a person to look at.
TEST_F(RibbonTest, RendersScreenshots)
{
  const QString dir = ShotsDir();
  // The three names follow the order of Pages().
  const char* const names[] = {"ribbon-home.png", "ribbon-design.png", "ribbon-shapes.png"};
  for (int i = 0; i < 3; ++i) {
    ShowPage(Pages()[i]);
    const QPixmap shot = Ribbon.grab();
    EXPECT_EQ(shot.width(), 1280);
    const QString file = dir + QLatin1Char('/') + QLatin1String(names[i]);
    EXPECT_TRUE(shot.save(file));
    // Both halves at twice the size, to judge the icons and captions up close.
    for (int half = 0; half < 2; ++half) {
      // Takes each 640-pixel half and scales it to 1280 wide and twice the height, saved as
      // -zoom1.png and -zoom2.png.
      const QPixmap part = shot.copy(half * 640, 0, 640, shot.height()).scaled(1280, 2 * shot.height());
      EXPECT_TRUE(
          part.save(QString(file).replace(QStringLiteral(".png"), QStringLiteral("-zoom%1.png").arg(half + 1))));
    }
  }
  // Non-default values make the drop-down pictures show a chosen colour, width and style.
  Ribbon.selFontColour->SetColour(clRed);
  Ribbon.selFillColour->SetColour(clYellow);
  Ribbon.selOutlineWidth->SetWidth(3);
  Ribbon.selOutlineStyle->SetPenStyle(psDash);
  ShowPage(Ribbon.pgHome);
  QWidget* drops[] = {Ribbon.selFontColour->Panel(),
                      Ribbon.selOutlineWidth->Panel(),
                      Ribbon.selOutlineStyle->Panel(),
                      Ribbon.mnuArrange,
                      Ribbon.mnuHAlign,
                      Ribbon.mnuVSize};
  QList<QPixmap> parts = {Ribbon.grab(QRect(0, 0, 1280, Ribbon.height()))};
  int width = 0;
  QList<QPixmap> row;
  for (QWidget* drop : drops) {
    // The panels are not open, so each is polished and sized before grabbing to get its styled
    // size.
    drop->ensurePolished();
    drop->adjustSize();
    row << drop->grab();
    // Adds 12 pixels of gap per drop-down to the row width.
    width += row.last().width() + 12;
  }
  // The sheet is at least 1280 wide; its height is the ribbon, a 12-pixel gap and 260 pixels for
  // the drop-downs.
  QPixmap sheet(std::max(width, 1280), Ribbon.height() + 12 + 260);
  sheet.fill(QColor(0xee, 0xf0, 0xf3));
  QPainter painter(&sheet);
  painter.drawPixmap(0, 0, parts.first());
  int x = 6;
  for (const QPixmap& p : row) {
    painter.drawPixmap(x, Ribbon.height() + 12, p);
    x += p.width() + 12;
  }
  painter.end();
  EXPECT_TRUE(sheet.save(dir + QStringLiteral("/ribbon-dropdowns.png")));

  // Opens the dialog, saves a picture of the visible one and rejects it so it closes without
  // choosing.
  Ribbon.selFillColour->OpenColorDialog();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QColorDialog*>(w); dialog && dialog->isVisible()) {
      EXPECT_TRUE(dialog->grab().save(dir + QStringLiteral("/colour-dialog.png")));
      dialog->reject();
    }
  }

  // Draws every SVG in the icon resource folder; an empty list means the resources are not
  // compiled in.
  const QStringList icons = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
  ASSERT_FALSE(icons.isEmpty());
  const int columns = 12;
  // Rows round up: 25 icons in 12 columns give (25 + 11) / 12 = 3 rows of 64 pixels, on a sheet
  // 1440 pixels wide.
  QPixmap iconSheet(columns * 120, ((icons.size() + columns - 1) / columns) * 64);
  iconSheet.fill(Qt::white);
  QPainter iconPainter(&iconSheet);
  QFont small = iconPainter.font();
  small.setPixelSize(9);
  iconPainter.setFont(small);
  for (int i = 0; i < icons.size(); ++i) {
    const QPoint at((i % columns) * 120, (i / columns) * 64);
    const QIcon icon(QStringLiteral(":/icons/") + icons[i]);
    // Draws each icon at 32, 24 and 16 pixels side by side in its 120-pixel cell, with its file
    // name below.
    iconPainter.drawPixmap(at + QPoint(4, 4), icon.pixmap(32, 32));
    iconPainter.drawPixmap(at + QPoint(42, 4), icon.pixmap(24, 24));
    iconPainter.drawPixmap(at + QPoint(72, 4), icon.pixmap(16, 16));
    iconPainter.drawText(QRect(at + QPoint(2, 40), QSize(116, 20)), Qt::AlignLeft, icons[i]);
  }
  iconPainter.end();
  EXPECT_TRUE(iconSheet.save(dir + QStringLiteral("/icons.png")));
}

} // namespace
