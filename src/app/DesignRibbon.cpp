/*
 * Builds the designer's ribbon: a bar with Home, Design and Shapes pages, each made of groups that
 * hold buttons, font boxes, colour and pen selectors and drop-down menus. Every button made by
 * Tool carries its tool number as a property and emits toolChosen with it when clicked, and the
 * two Select buttons emit selectChosen. The Select buttons and the tools that stay down share one
 * exclusive button group, so checking one releases the others. The constructor builds the three
 * pages first, then checks Select and connects the boxes, selectors and menus so a choice gives
 * the focus back to the page through FocusPage. ShowFontName and ShowFontSize let the page show
 * the current font in the boxes.
 */
#include "app/DesignRibbon.h"

#include "objects/ObjectKinds.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QIntValidator>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property that holds a tool button's number; Tool writes it and ToolNumber
// reads it back.
const char* const kToolNumber = "toolNumber";

// Returns the new action so the caller can keep it in a member and connect to it later.
QAction* Entry(QMenu* menu, const QString& icon, const QString& caption)
{
  return menu->addAction(RibbonIcon(icon), caption);
}

// An editable box whose text names an entry other than its current one chooses that entry
// when the focus leaves it; showing a text therefore moves the list along.
void ShowInBox(QComboBox* box, const QString& text)
{
  // findText gives -1 for a text that is no entry, such as a size of 13, which is not in the list;
  // the current index then stays as it is and only the edit text changes.
  const int index = box->findText(text);
  if (index >= 0)
    box->setCurrentIndex(index);
  // Set after the index so the box shows exactly the given text, even when it matches no entry.
  box->setEditText(text);
}

} // namespace

// Builds the whole ribbon at once; the members the Build methods fill must all exist before the
// focus connections below are made.
TDesignRibbon::TDesignRibbon(QWidget* parent)
  : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  // With no margins the bar fills the whole widget.
  layout->setContentsMargins(0, 0, 0, 0);
  Bar = new TRibbonBar(this);
  layout->addWidget(Bar);
  // Widens with the window but keeps the height the bar asks for.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ToolGroup = new QButtonGroup(this);
  // One checked button at a time across the tools that stay down and both Select buttons;
  // ShowSelectDown relies on this to release whichever tool was down.
  ToolGroup->setExclusive(true);
  // BuildHome makes tbSelect, the font boxes, the selectors and most menus, so it must run before
  // ShowSelectDown and the connections below.
  BuildHome();
  BuildDesign();
  BuildShapes();
  // The ribbon starts with the Select tool down.
  ShowSelectDown();

  // The font boxes take typing, not the window's commands, and a choice from a box or a
  // drop-down gives the focus back to the page, where Ctrl+Z and the others belong.
  LeaveWindowShortcutsToWindow(cbFontName);
  LeaveWindowShortcutsToWindow(cbFontSize);
  // The cast gives the braced list one element type; QFontComboBox and QComboBox pointers would
  // not deduce to a single type.
  for (QComboBox* box : {static_cast<QComboBox*>(cbFontName), cbFontSize})
    connect(box, &QComboBox::textActivated, this, &TDesignRibbon::ReturnFocus);
  // A colour picked from any of the three selectors also gives the focus back.
  for (TColorSelector* selector : {selFontColour, selFillColour, selOutlineColour})
    connect(selector, &TColorSelector::colourChosen, this, &TDesignRibbon::ReturnFocus);
  connect(selOutlineWidth, &TPenWidthSelector::widthChosen, this, &TDesignRibbon::ReturnFocus);
  connect(selOutlineStyle, &TPenStyleSelector::styleChosen, this, &TDesignRibbon::ReturnFocus);
  // triggered fires for every entry of each menu, so one connection per menu is enough.
  for (QMenu* menu : {mnuArrange, mnuHAlign, mnuVAlign, mnuHSize, mnuVSize})
    connect(menu, &QMenu::triggered, this, &TDesignRibbon::ReturnFocus);
}

// Called by the page to show the current font; see ShowInBox for why the entry is chosen as well.
void TDesignRibbon::ShowFontName(const QString& name) { ShowInBox(cbFontName, name); }

// Takes the size as text, so a size outside the list still shows in the box.
void TDesignRibbon::ShowFontSize(const QString& size) { ShowInBox(cbFontSize, size); }

// Focus elsewhere, such as an in-place text editor on the page, stays where it is.
void TDesignRibbon::ReturnFocus()
{
  // With no focus widget, or focus on the ribbon or one of its children, the focus goes on to the
  // page; focus on any other widget is left alone.
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != this && !isAncestorOf(focus))
    return;
  // FocusPage is an optional callback; when it is unset or returns null, the focus is not moved.
  if (QWidget* page = FocusPage ? FocusPage() : nullptr)
    page->setFocus(Qt::OtherFocusReason);
}

// Returns -1 for a null button and for any button made without Tool, such as the Select buttons
// and tbNoBorder.
int TDesignRibbon::ToolNumber(const QAbstractButton* button) const
{
  const QVariant number = button ? button->property(kToolNumber) : QVariant();
  // Example: a button made with Tool(..., ttRect) gives back ttRect here.
  return number.isValid() ? number.toInt() : -1;
}

// setChecked does not emit clicked, so this only shows Select as down and sends no selectChosen;
// only tbSelect is checked here, never tbSelect2.
void TDesignRibbon::ShowSelectDown() { tbSelect->setChecked(true); }

// Makes a tool button; the chosen tool itself is kept by whoever handles toolChosen, not by the
// ribbon.
QToolButton* TDesignRibbon::Tool(const QString& icon, const QString& caption, const QString& hint, int toolNumber,
                                 bool staysDown)
{
  QToolButton* button = MakeRibbonButton(icon, caption, hint, this);
  button->setProperty(kToolNumber, toolNumber);
  // A tool that does not stay down is neither checkable nor in the group, so a click leaves the
  // group as it was.
  if (staysDown) {
    button->setCheckable(true);
    ToolGroup->addButton(button);
  }
  // The number is captured by value, so each button emits its own tool; clicking a tool that is
  // already down emits again.
  connect(button, &QToolButton::clicked, this, [this, toolNumber] { Q_EMIT toolChosen(toolNumber); });
  return button;
}

// Both Select buttons come from here, so both join the exclusive group.
QToolButton* TDesignRibbon::Select(const QString& caption)
{
  QToolButton* button = MakeRibbonButton(QStringLiteral("select"), caption, QStringLiteral("Select"), this);
  button->setCheckable(true);
  ToolGroup->addButton(button);
  // The clicked signal is forwarded straight to selectChosen; its checked argument is not passed
  // on.
  connect(button, &QToolButton::clicked, this, &TDesignRibbon::selectChosen);
  return button;
}

void TDesignRibbon::BuildHome()
{
  // The Home page carries file, clipboard, text, drawing, tool, data and nudge groups, in that
  // order.
  pgHome = Bar->AddPage(QStringLiteral("Home"));

  TRibbonGroup* file = pgHome->AddGroup(QStringLiteral("File"));
  btnNew = MakeRibbonButton(QStringLiteral("new"), QStringLiteral("New"), QStringLiteral("New Design"));
  btnOpen = MakeRibbonButton(QStringLiteral("open"), QStringLiteral("Open"), QStringLiteral("Open Design"));
  btnSave = MakeRibbonButton(QStringLiteral("save"), QStringLiteral("Save"), QStringLiteral("Save Design"));
  btnPrint = MakeRibbonButton(QStringLiteral("print"), QStringLiteral("Print"), QStringLiteral("Print Design"));
  btnPrintPreview =
      MakeRibbonButton(QStringLiteral("print-preview"), QStringLiteral("Preview"), QStringLiteral("Print Preview"));
  file->AddLarge(btnNew);
  file->AddLarge(btnOpen);
  file->AddSmall(btnSave);
  file->AddSmall(btnPrint);
  file->AddSmall(btnPrintPreview);

  TRibbonGroup* clipboard = pgHome->AddGroup(QStringLiteral("Clipboard"));
  btnPaste = MakeRibbonButton(QStringLiteral("paste"), QStringLiteral("Paste"), QStringLiteral("Paste"));
  btnCopy = MakeRibbonButton(QStringLiteral("copy"), QStringLiteral("Copy"), QStringLiteral("Copy"));
  btnCut = MakeRibbonButton(QStringLiteral("cut"), QStringLiteral("Cut"), QStringLiteral("Cut"));
  clipboard->AddLarge(btnPaste);
  clipboard->AddSmall(btnCopy);
  clipboard->AddSmall(btnCut);

  TRibbonGroup* text = pgHome->AddGroup(QStringLiteral("Text"));
  // Editable, so a font name can be typed as well as picked.
  cbFontName = new QFontComboBox;
  cbFontName->setEditable(true);
  cbFontName->setToolTip(QStringLiteral("Font Name"));
  cbFontName->setFixedWidth(124);
  cbFontSize = new QComboBox;
  cbFontSize->setEditable(true);
  cbFontSize->setToolTip(QStringLiteral("Font Size"));
  for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    cbFontSize->addItem(QString::number(size));
  // Typed sizes are held to whole numbers from 1 to 999; every listed size lies in that range.
  cbFontSize->setValidator(new QIntValidator(1, 999, cbFontSize));
  cbFontSize->setFixedWidth(52);
  // Eighteen is the number of sizes listed above, so the whole list drops down without scrolling.
  cbFontSize->setMaxVisibleItems(18);
  // Shows 9 until the page calls ShowFontSize.
  cbFontSize->setCurrentText(QStringLiteral("9"));
  btnBold = MakeRibbonButton(QStringLiteral("bold"), QString(), QStringLiteral("Bold"));
  btnItalic = MakeRibbonButton(QStringLiteral("italic"), QString(), QStringLiteral("Italic"));
  btnFontDecrease = MakeRibbonButton(QStringLiteral("font-decrease"), QString(), QStringLiteral("Decrease Font"));
  btnFontIncrease = MakeRibbonButton(QStringLiteral("font-increase"), QString(), QStringLiteral("Increase Font"));
  selFontColour = new TColorSelector(QStringLiteral("font-colour"), QString(), QStringLiteral("Font Color"), clBlack);
  selFontColour->SetAutomaticColour(clBlack);
  // Menus are children of the bar, so they are destroyed with it.
  mnuVAlign = new QMenu(Bar);
  actVAlignTop = Entry(mnuVAlign, QStringLiteral("justify-top"), QStringLiteral("Top Justify"));
  actVAlignMiddle = Entry(mnuVAlign, QStringLiteral("justify-middle"), QStringLiteral("Middle Justify"));
  actVAlignBase = Entry(mnuVAlign, QStringLiteral("justify-base"), QStringLiteral("Base Justify"));
  // The split button opens mnuVAlign; its entries are kept in the actVAlign members.
  btnVAlign = new TSplitButton(QString(), QStringLiteral("Vertical Alignment"), mnuVAlign);
  mnuHAlign = new QMenu(Bar);
  actHAlignLeft = Entry(mnuHAlign, QStringLiteral("justify-left"), QStringLiteral("Left Justify"));
  actHAlignCenter = Entry(mnuHAlign, QStringLiteral("justify-center"), QStringLiteral("Center Justify"));
  actHAlignRight = Entry(mnuHAlign, QStringLiteral("justify-right"), QStringLiteral("Right Justify"));
  actHAlignFull = Entry(mnuHAlign, QStringLiteral("justify-full"), QStringLiteral("Full Justify"));
  btnHAlign = new TSplitButton(QString(), QStringLiteral("Horizontal Alignment"), mnuHAlign);
  // Two rows: the font boxes and size buttons above, the style, colour and alignment controls
  // below.
  text->SetRowsPerColumn(2);
  text->AddRow({cbFontName, cbFontSize, btnFontIncrease, btnFontDecrease});
  text->AddRow({btnBold, btnItalic, selFontColour, btnHAlign, btnVAlign});

  TRibbonGroup* drawing = pgHome->AddGroup(QStringLiteral("Drawing"));
  selFillColour =
      new TColorSelector(QStringLiteral("fill-colour"), QStringLiteral("Fill"), QStringLiteral("Shape Fill"), clWhite);
  selFillColour->SetAutomaticColour(clWhite);
  selOutlineColour = new TColorSelector(QStringLiteral("outline-colour"), QStringLiteral("Outline"),
                                        QStringLiteral("Outline"), clWhite);
  selOutlineColour->SetAutomaticColour(clBlack);
  selOutlineWidth = new TPenWidthSelector(QStringLiteral("outline-width"), QString(), QStringLiteral("Outline Width"));
  selOutlineStyle = new TPenStyleSelector(QStringLiteral("outline-style"), QString(), QStringLiteral("Outline Style"));
  mnuArrange = new QMenu(Bar);
  actArrangeSendBack = Entry(mnuArrange, QStringLiteral("send-back"), QStringLiteral("Send to Back"));
  actArrangeSendFront = Entry(mnuArrange, QStringLiteral("send-front"), QStringLiteral("Send to Front"));
  mnuArrange->addSeparator();
  actArrangeAlignLefts = Entry(mnuArrange, QStringLiteral("align-lefts"), QStringLiteral("Align Lefts"));
  actArrangeAlignCenters = Entry(mnuArrange, QStringLiteral("align-centers"), QStringLiteral("Align Centers"));
  actArrangeAlignRights = Entry(mnuArrange, QStringLiteral("align-rights"), QStringLiteral("Align Rights"));
  mnuArrange->addSeparator();
  actArrangeAlignTops = Entry(mnuArrange, QStringLiteral("align-tops"), QStringLiteral("Align Tops"));
  actArrangeAlignMiddles = Entry(mnuArrange, QStringLiteral("align-middles"), QStringLiteral("Align Middles"));
  actArrangeAlignBases = Entry(mnuArrange, QStringLiteral("align-bases"), QStringLiteral("Align Bases"));
  btnArrange =
      MakeDropDownButton(QStringLiteral("arrange"), QStringLiteral("Arrange"), QStringLiteral("Arrange"), mnuArrange);
  // Two rows per column, so the four selectors make two columns before the large Arrange button.
  drawing->SetRowsPerColumn(2);
  drawing->AddSmall(selFillColour);
  drawing->AddSmall(selOutlineColour);
  drawing->AddSmall(selOutlineWidth);
  drawing->AddSmall(selOutlineStyle);
  drawing->AddLarge(btnArrange);

  TRibbonGroup* tools = pgHome->AddGroup(QStringLiteral("Tools"));
  tbToolRect = Tool(QStringLiteral("tool-rect"), QString(), QStringLiteral("Rectangle"), ttRect);
  tbToolEllipse = Tool(QStringLiteral("tool-ellipse"), QString(), QStringLiteral("Ellipse"), ttEllipse);
  tbToolRoundRect = Tool(QStringLiteral("tool-round-rect"), QString(), QStringLiteral("Round Rect"), ttRoundRect);
  tbToolPicture = Tool(QStringLiteral("tool-picture"), QString(), QStringLiteral("Picture"), ttPicture);
  tbToolHLine = Tool(QStringLiteral("tool-hline"), QString(), QStringLiteral("Horizontal Line"), ttHLine);
  tbToolVLine = Tool(QStringLiteral("tool-vline"), QString(), QStringLiteral("Vertical Line"), ttVLine);
  // A gallery of two rows: the shapes above their rounded and pictured kin, the lines last.
  tools->SetRowsPerColumn(2);
  // Added in a different order from the one they were made in; the gallery order, not the creation
  // order, decides where each button appears.
  for (QToolButton* button : {tbToolRect, tbToolRoundRect, tbToolEllipse, tbToolPicture, tbToolHLine, tbToolVLine})
    tools->AddMedium(button);

  TRibbonGroup* dataGroup = pgHome->AddGroup(QStringLiteral("Data"));
  tbToolLabel = Tool(QStringLiteral("tool-label"), QStringLiteral("Label"), QStringLiteral("Label"), ttLabel);
  // The Text Box tool sends ttRect, the same number as the Rectangle tool, so both lead to the
  // same handling of that number.
  tbToolText = Tool(QStringLiteral("tool-text"), QStringLiteral("Text Box"), QStringLiteral("Text Box"), ttRect);
  tbSelect = Select(QStringLiteral("Select"));
  tbToolImage = Tool(QStringLiteral("tool-image"), QStringLiteral("Image"), QStringLiteral("Dynamic Image"), ttImage);
  tbTool2D = Tool(QStringLiteral("tool-2d"), QStringLiteral("2D Barcode"), QStringLiteral("2D Barcode"), ttBarcode2D);
  tbToolBarcode = Tool(QStringLiteral("tool-barcode"), QStringLiteral("Barcode"), QStringLiteral("Barcode"), ttBarcode);
  // Select is placed first as the large button, although it is made after the Label tool.
  dataGroup->AddLarge(tbSelect);
  for (QToolButton* button : {tbToolLabel, tbToolText, tbToolImage, tbToolBarcode, tbTool2D})
    dataGroup->AddSmall(button);

  TRibbonGroup* nudge = pgHome->AddGroup(QStringLiteral("Nudge"));
  btnNudgeLeft = MakeRibbonButton(QStringLiteral("nudge-left"), QString(), QStringLiteral("Nudge Legt"));
  btnNudgeRight = MakeRibbonButton(QStringLiteral("nudge-right"), QString(), QStringLiteral("Nudge Right"));
  btnNudgeUp = MakeRibbonButton(QStringLiteral("nudge-up"), QString(), QStringLiteral("Nudge Up"));
  btnNudgeDown = MakeRibbonButton(QStringLiteral("nudge-down"), QString(), QStringLiteral("Nudge Down"));
  // Laid out as a cross: up above down in the middle, left and right beside them.
  nudge->SetRowsPerColumn(2);
  nudge->AddMedium(btnNudgeLeft);
  // Ends the column after Nudge Left alone, so Up and Down share the next column and Right starts
  // the last one.
  nudge->EndColumn();
  nudge->AddMedium(btnNudgeUp);
  nudge->AddMedium(btnNudgeDown);
  nudge->AddMedium(btnNudgeRight);
}

void TDesignRibbon::BuildDesign()
{
  // The Design page holds the layout, selection and object commands.
  pgDesign = Bar->AddPage(QStringLiteral("Design"));

  TRibbonGroup* layout = pgDesign->AddGroup(QStringLiteral("Layout"));
  btnProperties =
      MakeRibbonButton(QStringLiteral("properties"), QStringLiteral("Properties"), QStringLiteral("Properties"));
  mnuVSize = new QMenu(Bar);
  actVSizeTallest = Entry(mnuVSize, QStringLiteral("size-tallest"), QStringLiteral("Grow to Tallest"));
  actVSizeSame = Entry(mnuVSize, QStringLiteral("size-same-height"), QStringLiteral("Make Same Height"));
  actVSizeSmallest = Entry(mnuVSize, QStringLiteral("size-shortest"), QStringLiteral("Shrink to Smallest"));
  actVSizeAverage = Entry(mnuVSize, QStringLiteral("size-average-height"), QStringLiteral("Make Average Height"));
  // The hint of this button reads "Nudge Right", as the designer has always shown it.
  btnVSize = new TSplitButton(QStringLiteral("Vertical Size"), QStringLiteral("Nudge Right"), mnuVSize);
  btnPageLayout =
      MakeRibbonButton(QStringLiteral("page-layout"), QStringLiteral("Page Layout"), QStringLiteral("Page Layout"));
  mnuHSize = new QMenu(Bar);
  actHSizeWidest = Entry(mnuHSize, QStringLiteral("size-widest"), QStringLiteral("Grow to Widest"));
  actHSizeSame = Entry(mnuHSize, QStringLiteral("size-same-width"), QStringLiteral("Make Same Width"));
  actHSizeThinnest = Entry(mnuHSize, QStringLiteral("size-thinnest"), QStringLiteral("Shrink to Thinnest"));
  actHSizeAverage = Entry(mnuHSize, QStringLiteral("size-average-width"), QStringLiteral("Make Average Width"));
  btnHSize = new TSplitButton(QStringLiteral("Horizontal Size"), QStringLiteral("Horizontal Size"), mnuHSize);
  btnDuplicate =
      MakeRibbonButton(QStringLiteral("duplicate"), QStringLiteral("Duplicate"), QStringLiteral("Duplicate"));
  btnSnap = MakeRibbonButton(QStringLiteral("snap"), QStringLiteral("Snap to Grid"), QStringLiteral("Snap to Grid"));
  // Snap shows its on or off state by staying down; it is not in the tool group, so it does not
  // release the creation tools.
  btnSnap->setCheckable(true);
  // The casts give the braced list one element type for the two split buttons.
  for (QToolButton* button : {btnProperties, static_cast<QToolButton*>(btnVSize), btnPageLayout,
                              static_cast<QToolButton*>(btnHSize), btnDuplicate, btnSnap})
    layout->AddLarge(button);

  TRibbonGroup* edit = pgDesign->AddGroup(QStringLiteral("Edit"));
  btnSelectNone =
      MakeRibbonButton(QStringLiteral("select-none"), QStringLiteral("Select None"), QStringLiteral("Select None"));
  btnSelectAll =
      MakeRibbonButton(QStringLiteral("select-all"), QStringLiteral("Select All"), QStringLiteral("Select All"));
  btnInvertSelection = MakeRibbonButton(QStringLiteral("invert-selection"), QStringLiteral("Invert Selection"),
                                        QStringLiteral("Invert Selection"));
  edit->AddSmall(btnSelectNone);
  edit->AddSmall(btnSelectAll);
  edit->AddSmall(btnInvertSelection);

  TRibbonGroup* object = pgDesign->AddGroup(QStringLiteral("Object"));
  btnDeleteObject = MakeRibbonButton(QStringLiteral("delete-object"), QStringLiteral("Delete Object"),
                                     QStringLiteral("Delete Object"));
  btnToggleLock =
      MakeRibbonButton(QStringLiteral("toggle-lock"), QStringLiteral("Toggle Lock"), QStringLiteral("Toggle Lock"));
  object->AddLarge(btnDeleteObject);
  object->AddLarge(btnToggleLock);
}

void TDesignRibbon::BuildShapes()
{
  // The Shapes page holds the shape tools and the border tools.
  pgShapes = Bar->AddPage(QStringLiteral("Shapes"));

  // A gallery of two rows: arrows and star above, pointers and callout below, then the
  // two slanted boxes.
  TRibbonGroup* arrows = pgShapes->AddGroup(QStringLiteral("Arrows"));
  tbArrowLeft = Tool(QStringLiteral("shape-arrow-left"), QString(), QStringLiteral("Left Arrow"), ttArrowLeft);
  tbArrowRight = Tool(QStringLiteral("shape-arrow-right"), QString(), QStringLiteral("Right Arrow"), ttArrowRight);
  tbArrowUp = Tool(QStringLiteral("shape-arrow-up"), QString(), QStringLiteral("Up Arrow"), ttArrowUp);
  tbArrowDown = Tool(QStringLiteral("shape-arrow-down"), QString(), QStringLiteral("Down Arrow"), ttArrowDown);
  tbStar = Tool(QStringLiteral("shape-star"), QString(), QStringLiteral("Star"), ttStar);
  tbCallout = Tool(QStringLiteral("shape-callout"), QString(), QStringLiteral("Callout"), ttCallout);
  tbAll = Tool(QStringLiteral("shape-pointer-left"), QString(), QStringLiteral("All"), ttTriangleLeft);
  tbPointerRight =
      Tool(QStringLiteral("shape-pointer-right"), QString(), QStringLiteral("Right pointer"), ttTriangleRight);
  tbPointerUp = Tool(QStringLiteral("shape-pointer-up"), QString(), QStringLiteral("Pointer Up"), ttTriangleUp);
  tbPointerDown = Tool(QStringLiteral("shape-pointer-down"), QString(), QStringLiteral("Pointer Down"), ttTriangleDown);
  tbLeftBox = Tool(QStringLiteral("shape-box-left"), QString(), QStringLiteral("Left"), ttParallelLeft);
  tbRightBox = Tool(QStringLiteral("shape-box-right"), QString(), QStringLiteral("Right"), ttParallelRight);
  arrows->SetRowsPerColumn(2);
  // Each row of this table is one column of the gallery: its first button goes on top and its
  // second below.
  QToolButton* const gallery[][2] = {{tbArrowLeft, tbAll},     {tbArrowRight, tbPointerRight},
                                     {tbArrowUp, tbPointerUp}, {tbArrowDown, tbPointerDown},
                                     {tbStar, tbCallout},      {tbLeftBox, tbRightBox}};
  for (const auto& column : gallery) {
    arrows->AddMedium(column[0]);
    arrows->AddMedium(column[1]);
  }

  TRibbonGroup* borders = pgShapes->AddGroup(QStringLiteral("Borders"));
  // A second Select button, so the selection tool can be chosen without leaving this page.
  tbSelect2 = Select(QStringLiteral("Select"));
  tbTopleft = Tool(QStringLiteral("outline-top-left"), QString(), QStringLiteral("Top Left"), ttOutlineTopLeft);
  tbTopRight = Tool(QStringLiteral("outline-top-right"), QString(), QStringLiteral("Top Right"), ttOutlineTopRight);
  tbTop = Tool(QStringLiteral("outline-top"), QString(), QStringLiteral("Top"), ttOutlineTop);
  tbBottomLeft =
      Tool(QStringLiteral("outline-bottom-left"), QString(), QStringLiteral("Bottom Left"), ttOutlineBottomLeft);
  tbBottomRight =
      Tool(QStringLiteral("outline-bottom-right"), QString(), QStringLiteral("Bottom Right"), ttOutlineBottomRight);
  tbBottom = Tool(QStringLiteral("outline-bottom"), QString(), QStringLiteral("Bottom"), ttOutlineBottom);
  tbLeft = Tool(QStringLiteral("outline-left"), QString(), QStringLiteral("Left"), ttOutlineLeft);
  tbRight = Tool(QStringLiteral("outline-right"), QString(), QStringLiteral("Right"), ttOutlineRight);
  tbHorizontal =
      Tool(QStringLiteral("outline-horizontal"), QString(), QStringLiteral("Horizontal"), ttOutlineHorizontal);
  tbVertical = Tool(QStringLiteral("outline-vertical"), QString(), QStringLiteral("Vertical"), ttOutlineVertical);
  tbBox = Tool(QStringLiteral("outline-box"), QString(), QStringLiteral("All"), ttOutlineBox);
  // These outline tools carry no hint of their own; their tooltips name the lines drawn.
  tbL = Tool(QStringLiteral("outline-l"), QString(), QStringLiteral("Left Side"), ttOutlineL, false);
  tbR = Tool(QStringLiteral("outline-r"), QString(), QStringLiteral("Right Side"), ttOutlineR, false);
  tbT = Tool(QStringLiteral("outline-t"), QString(), QStringLiteral("Top Side"), ttOutlineT, false);
  tbB = Tool(QStringLiteral("outline-b"), QString(), QStringLiteral("Bottom Side"), ttOutlineB, false);
  tbLT = Tool(QStringLiteral("outline-lh"), QString(), QStringLiteral("Left Side and Horizontal Centre Line"),
              ttOutlineLT, false);
  tbRT = Tool(QStringLiteral("outline-rh"), QString(), QStringLiteral("Right Side and Horizontal Centre Line"),
              ttOutlineRT, false);
  tbBT = Tool(QStringLiteral("outline-bv"), QString(), QStringLiteral("Bottom Side and Vertical Centre Line"),
              ttOutlineBT, false);
  tbTT = Tool(QStringLiteral("outline-tv"), QString(), QStringLiteral("Top Side and Vertical Centre Line"), ttOutlineTT,
              false);
  tbX = Tool(QStringLiteral("outline-cross"), QString(), QStringLiteral("Both Centre Lines"), ttOutlineX, false);
  tbLHR = Tool(QStringLiteral("outline-lhr"), QString(), QStringLiteral("Left and Right Sides, Horizontal Centre Line"),
               ttOutlineLHR, false);
  tbTVB = Tool(QStringLiteral("outline-tvb"), QString(), QStringLiteral("Top and Bottom Sides, Vertical Centre Line"),
               ttOutlineTVB, false);
  // Made without Tool, so it has no tool number, stays out of the group and emits no toolChosen;
  // ToolNumber gives -1 for it.
  tbNoBorder = MakeRibbonButton(QStringLiteral("outline-none"), QString(), QStringLiteral("No Border"), this);
  borders->AddLarge(tbSelect2);
  borders->SetRowsPerColumn(2);
  // upper and lower must stay the same length, eleven each, because the loop below indexes lower
  // by the size of upper.
  QToolButton* const upper[] = {tbTopleft, tbTopRight, tbTop,        tbBottomLeft, tbBottomRight, tbBottom,
                                tbLeft,    tbRight,    tbHorizontal, tbVertical,   tbBox};
  QToolButton* const lower[] = {tbL, tbR, tbT, tbB, tbLT, tbRT, tbBT, tbTT, tbX, tbLHR, tbTVB};
  // Each pass adds an upper tool and then the lower tool at the same index, so with two rows per
  // column each pair shares a column.
  for (size_t i = 0; i < std::size(upper); ++i) {
    borders->AddMedium(upper[i]);
    borders->AddMedium(lower[i]);
  }
  borders->AddMedium(tbNoBorder);
  // The 22 paired tools fill eleven columns and No Border starts a twelfth; the gap takes its
  // second row.
  borders->AddGap(TRibbonButtonSize::Medium);
}
