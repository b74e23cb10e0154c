// The main window's command bindings: the main menu, the ribbon pages, the context menu
// of every object, the drop-down menus, the toolbar that shows the selection's format,
// the snap toggle, the measurement switch, the Alt+arrow nudge and the status bar.
#include "app/DesignPage.h"

#include "app/DesignRibbon.h"
#include "app/RecentFiles.h"
#include "editing/Container.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/Barcodes.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"
#include "platform/TextHelpers.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include <cmath>
#include <type_traits>

// Fills FCommands, the table indexed by TCommandId that AddAction and RunCommand both read. It
// must run before CreateMenus, CreateObjectMenu and ConnectRibbon: AddAction copies an entry's
// keys when the entry is made, so an entry made earlier would get no keys. FDesigner must also be
// set by then.
void TfDesignPage::DefineCommands()
{
  // The Edit, View and Arrange lambdas capture this pointer by value. They keep calling the
  // container FDesigner points to now, and a null here would stay null in every one of them.
  TDesignContainer* d = FDesigner;
  using C = TCommandId;
  // Each call overwrites the slot for Id, so a command defined twice keeps its last definition.
  // Keys defaults to empty, which leaves a command reachable only from menu entries and buttons.
  auto def = [this](C Id, std::function<void()> Run, QList<QKeySequence> Keys = {}) {
    FCommands[size_t(Id)] = TCommand{std::move(Run), std::move(Keys)};
  };
  // Qt::CTRL is the platform's command modifier, so on macOS these become Command+key.
  auto ctrl = [](int Key) { return QKeySequence(Qt::CTRL | Key); };
  // File
  def(C::New, [this] { DoNew(false, true); }, {QKeySequence::New});
  def(C::Open, [this] { DoOpen(); }, {QKeySequence::Open});
  def(C::Save, [this] { DoSave(); }, {ctrl(Qt::Key_S)});
  def(C::SaveAs, [this] { DoSaveAs(); }, {QKeySequence::SaveAs});
  def(C::PrintSetup, [this] { DoPrintSetup(); });
  def(C::PrintPreview, [this] { DoPrintPreview(); });
  // The menu's Print shows the print dialog first. PrintDesign, bound to the ribbon's Print
  // button, prints at once with the current printer settings.
  def(C::Print, [this] { DoPrint(true); }, {QKeySequence::Print});
  def(C::PrintDesign, [this] { DoPrint(false); });
  def(C::ExportPdf, [this] { DoExportPdf(); });
  def(C::ExportImage, [this] { DoExportImage(); });
  // Passing false makes DoExitDesign ask before the window closes.
  def(C::Exit, [this] { DoExitDesign(false); }, {QKeySequence::Quit});
  // Edit
  def(C::Copy, [d] { d->DoCopy(); }, {ctrl(Qt::Key_C)});
  def(C::Cut, [d] { d->DoCut(); }, {ctrl(Qt::Key_X)});
  // Paste goes through the window's DoPaste, which forwards to the container, unlike Copy and Cut,
  // which call the container directly.
  def(C::Paste, [this] { DoPaste(); }, {ctrl(Qt::Key_V)});
  // The command's key is Shift+Delete. A plain Delete is handled only by PageKey when a page has
  // the keyboard, so a text box keeps its own Delete key.
  def(C::Delete, [d] { d->DoDelete(); }, {QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
  def(C::SelectAll, [d] { d->SelectAll(); }, {ctrl(Qt::Key_A)});
  def(C::SelectNone, [d] { d->SelectNone(); });
  def(C::InvertSelection, [d] { d->InvertSelection(); });
  def(C::Duplicate, [d] { d->DoDuplicate(); }, {ctrl(Qt::Key_D)});
  def(C::Undo, [d] { d->Undo(); }, {ctrl(Qt::Key_Z)});
  // Redo answers to two keys, Ctrl+Y and Ctrl+Shift+Z; setShortcuts later installs both on the one
  // action.
  def(C::Redo, [d] { d->Redo(); }, {ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // View: zoom changes how the page is shown, never the design.
  def(C::ZoomIn, [d] { d->ZoomIn(); }, {ctrl(Qt::Key_Plus), ctrl(Qt::Key_Equal)});
  // Zoom In, defined just above, also takes Ctrl+Equal, so the key that carries plus works without
  // Shift.
  def(C::ZoomOut, [d] { d->ZoomOut(); }, {ctrl(Qt::Key_Minus)});
  // A zoom of 1.0 is the page at its own size, shown as "100%" in the status bar.
  def(C::ActualSize, [d] { d->SetZoom(1.0); }, {ctrl(Qt::Key_0)});
  def(C::FitPage, [d] { d->ZoomToFitPage(); });
  def(C::FitWidth, [d] { d->ZoomToFitWidth(); });
  // Format and dialogs
  def(C::TextDialog, [this] { DoTextDialog(); });
  def(C::BorderDialog, [this] { DoBorderDialog(); });
  def(C::ImageDialog, [this] { DoImageDialog(); });
  def(C::PositionDialog, [this] { DoPositionDialog(); });
  def(C::Properties, [this] { DoProperties(); });
  def(C::PageLayout, [this] { DoPageSetup(); });
  def(C::About, [this] { DoAbout(); });
  // Text formatting
  def(C::Bold, [this] { DoToggleBold(); });
  def(C::Italic, [this] { DoToggleItalic(); });
  // The font steps pass a delta of -2 or 2 to DoFontSizeChange. That method has no default-object
  // fallback, so with nothing selected these buttons change nothing.
  def(C::FontSmaller, [this] { DoFontSizeChange(-2); });
  def(C::FontBigger, [this] { DoFontSizeChange(2); });
  // These set the text alignment inside objects through the DoAlign* methods. The Arrange group
  // below lines up the objects' positions instead.
  def(C::TextTop, [this] { DoAlignTops(); });
  def(C::TextMiddle, [this] { DoAlignMiddles(); });
  def(C::TextBase, [this] { DoAlignBases(); });
  def(C::TextLeft, [this] { DoAlignLefts(); });
  def(C::TextCentre, [this] { DoAlignCentres(); });
  def(C::TextRight, [this] { DoAlignRights(); });
  def(C::TextFull, [this] { DoAlignFull(); });
  // Arrange
  def(C::AlignTops, [d] { d->AlignTops(); });
  // The Arrange commands call the container directly and leave the default object alone.
  def(C::AlignVCentres, [d] { d->AlignVCentres(); });
  def(C::AlignBases, [d] { d->AlignBases(); });
  def(C::AlignLefts, [d] { d->AlignLefts(); });
  def(C::AlignHCentres, [d] { d->AlignHCentres(); });
  def(C::AlignRights, [d] { d->AlignRights(); });
  def(C::SizeTallest, [d] { d->SizeTallest(); });
  def(C::SizeShortest, [d] { d->SizeShortest(); });
  def(C::SizeSameHeight, [d] { d->SizeSameHeight(); });
  def(C::SizeAvgHeight, [d] { d->SizeAvgHeight(); });
  def(C::SizeWidest, [d] { d->SizeWidest(); });
  def(C::SizeThinnest, [d] { d->SizeThinnest(); });
  def(C::SizeSameWidth, [d] { d->SizeSameWidth(); });
  def(C::SizeAvgWidth, [d] { d->SizeAvgWidth(); });
  // The Nudge entries and buttons move the selection by 1 mm, as the Alt+arrow keys do.
  def(C::NudgeUp, [this] { DoNudgeUp(); });
  def(C::NudgeDown, [this] { DoNudgeDown(); });
  def(C::NudgeRight, [this] { DoNudgeRight(); });
  def(C::NudgeLeft, [this] { DoNudgeLeft(); });
  def(C::BringToFront, [d] { d->SendFront(); });
  def(C::SendToBack, [d] { d->SendBack(); });
  // Snap toggles against the current surface's state. With no surface, GetSnap is false and
  // SetSnap(true) changes nothing.
  def(C::ToggleSnap, [this] { SetSnap(!GetSnap()); });
  def(C::Metric, [this] { SetImperialUnits(false); });
  def(C::Imperial, [this] { SetImperialUnits(true); });
  def(C::Lock, [d] { d->Lock(); });
  def(C::Unlock, [d] { d->Unlock(); });
  // ToggleLock has no menu entry; only the ribbon's Toggle Lock button uses it.
  def(C::ToggleLock, [d] { d->ToggleLocked(); });
}

// Every menu entry, ribbon button and keyed action of the table ends up here. Id must be below
// TCommandId::Count, since it indexes the array directly.
void TfDesignPage::RunCommand(TCommandId Id)
{
  const TCommand& command = FCommands[size_t(Id)];
  // A slot that DefineCommands never filled has an empty Run; it does nothing, but focus and
  // status are still refreshed.
  if (command.Run)
    command.Run();
  // After a dialog, or a command from a ribbon button, the keys go to the page again.
  FocusPage();
  UpdateStatus();
}

// The entry's object name is what Action() looks up. Its keys are copied from the table now, so a
// later change to FCommands does not reach this entry.
QAction* TfDesignPage::AddAction(QMenu* Menu, const char* Name, const QString& Caption, TCommandId Id, bool WithKeys)
{
  QAction* a = Menu->addAction(Caption);
  a->setObjectName(QString::fromLatin1(Name));
  if (WithKeys)
    a->setShortcuts(FCommands[size_t(Id)].Keys);
  // Id is captured by value, so each entry runs its own command through RunCommand.
  connect(a, &QAction::triggered, this, [this, Id] { RunCommand(Id); });
  return a;
}

// The action is only checkable; it runs nothing by itself, and each caller connects its toggled
// signal.
QAction* TfDesignPage::AddToggle(QMenu* Menu, const char* Name, const QString& Caption)
{
  QAction* a = Menu->addAction(Caption);
  a->setObjectName(QString::fromLatin1(Name));
  a->setCheckable(true);
  return a;
}

// findChild searches every descendant of the window, so it finds the menu bar's entries, the
// object menu's entries and actions added straight to the window. It returns null for an unknown
// name; the names given here are distinct, for example actEditCopy and actObjCopy.
QAction* TfDesignPage::Action(const char* Name) const { return findChild<QAction*>(QString::fromLatin1(Name)); }

// CreateMenus needs FDesigner and the command table. It builds the menus, the object menu and the
// status bar, and installs the container's position callback.
void TfDesignPage::CreateMenus()
{
  using C = TCommandId;
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  FActNew = AddAction(file, "actFileNew", QStringLiteral("&New"), C::New);
  FActOpen = AddAction(file, "actFileOpen", QStringLiteral("&Open"), C::Open);
  FActSave = AddAction(file, "actFileSave", QStringLiteral("&Save"), C::Save);
  FActSaveAs = AddAction(file, "actFileSaveAs", QStringLiteral("Save &As"), C::SaveAs);
  // The Recent Files submenu is parented to the File menu, so Action() still reaches its entries.
  FRecentMenu = new TRecentFilesMenu(QStringLiteral("Recent &Files"), file);
  FRecentMenu->setObjectName(QStringLiteral("menuRecentFiles"));
  FRecentMenu->setToolTipsVisible(true);
  file->addMenu(FRecentMenu);
  // Files appear and vanish while the program runs: the list is read again on every
  // showing (and only then, so that no entry is freed while it runs its command).
  connect(FRecentMenu, &QMenu::aboutToShow, this, [this] { UpdateRecentMenu(); });
  // This first fill lets the submenu have its entries before it is ever opened.
  UpdateRecentMenu();
  file->addSeparator();
  AddAction(file, "actFilePrintSetup", QStringLiteral("Print Setup.."), C::PrintSetup);
  AddAction(file, "actFilePrintPreview", QStringLiteral("Print Preview"), C::PrintPreview);
  AddAction(file, "actFilePrint", QStringLiteral("Print"), C::Print);
  AddAction(file, "actFileExportPdf", QStringLiteral("Export PDF..."), C::ExportPdf);
  AddAction(file, "actFileExportImage", QStringLiteral("Export Image..."), C::ExportImage);
  file->addSeparator();
  FActExit = AddAction(file, "actFileExit", QStringLiteral("E&xit"), C::Exit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  AddAction(edit, "actEditCopy", QStringLiteral("&Copy"), C::Copy);
  AddAction(edit, "actEditCut", QStringLiteral("Cut"), C::Cut);
  AddAction(edit, "actEditPaste", QStringLiteral("&Paste"), C::Paste);
  AddAction(edit, "actEditDelete", QStringLiteral("Delete"), C::Delete);
  edit->addSeparator();
  AddAction(edit, "actEditSelectAll", QStringLiteral("Select &All"), C::SelectAll);
  AddAction(edit, "actEditSelectNone", QStringLiteral("Select None"), C::SelectNone);
  edit->addSeparator();
  // Ctrl+D duplicates the selection, as the ribbon's Duplicate button does.
  auto* duplicate = new QAction(QStringLiteral("Duplicate"), this);
  // Duplicate is added to the window, not to a menu, so Ctrl+D works while the Edit menu shows no
  // Duplicate entry.
  duplicate->setObjectName(QStringLiteral("actDuplicate"));
  duplicate->setShortcuts(FCommands[size_t(C::Duplicate)].Keys);
  connect(duplicate, &QAction::triggered, this, [this] { RunCommand(C::Duplicate); });
  addAction(duplicate);
  FActUndo = AddAction(edit, "actEditUndo", QStringLiteral("&Undo"), C::Undo);
  AddAction(edit, "actEditRedo", QStringLiteral("&Redo"), C::Redo);

  // The view: how the page is shown while designing; it changes nothing in the layout.
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  // The check is set from the saved setting before toggled is connected. Reading the setting
  // therefore does not run DoShowBarcodeSymbols and write the setting back; the state is applied
  // once directly below.
  FActShowSymbols = AddToggle(view, "actViewBarcodeSymbols", QStringLiteral("Show &Barcode Symbols"));
  // With nothing saved yet, barcodes start as placeholders (false).
  FActShowSymbols->setChecked(QSettings().value(QStringLiteral("view/showBarcodeSymbols"), false).toBool());
  SetShowBarcodeSymbols(FActShowSymbols->isChecked());
  connect(FActShowSymbols, &QAction::toggled, this, [this](bool on) { DoShowBarcodeSymbols(on); });
  CreateViewMenu(view);

  QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormat"));
  AddAction(format, "actFormatText", QStringLiteral("&Text..."), C::TextDialog);
  AddAction(format, "actFormatBorders", QStringLiteral("&Borders and Shading..."), C::BorderDialog);
  AddAction(format, "actFormatImage", QStringLiteral("&Image..."), C::ImageDialog);

  QMenu* layout = menuBar()->addMenu(QStringLiteral("&Layout"));
  QMenu* align = layout->addMenu(QStringLiteral("&Align"));
  AddAction(align, "actLayoutAlignTops", QStringLiteral("&Tops"), C::AlignTops);
  AddAction(align, "actLayoutAlignMiddles", QStringLiteral("&Middles"), C::AlignVCentres);
  AddAction(align, "actLayoutAlignBases", QStringLiteral("&Bases"), C::AlignBases);
  AddAction(align, "actLayoutAlignLefts", QStringLiteral("Lefts"), C::AlignLefts);
  AddAction(align, "actLayoutAlignCentres", QStringLiteral("Centres"), C::AlignHCentres);
  AddAction(align, "actLayoutAlignRights", QStringLiteral("Rights"), C::AlignRights);
  QMenu* size = layout->addMenu(QStringLiteral("&Size"));
  AddAction(size, "actLayoutSizeTallest", QStringLiteral("Grow to Tallest"), C::SizeTallest);
  AddAction(size, "actLayoutSizeShortest", QStringLiteral("Shrink to Shortest"), C::SizeShortest);
  AddAction(size, "actLayoutSizeSameHeight", QStringLiteral("Same Height"), C::SizeSameHeight);
  AddAction(size, "actLayoutSizeAvgHeight", QStringLiteral("Average Height"), C::SizeAvgHeight);
  AddAction(size, "actLayoutSizeWidest", QStringLiteral("Grow to Widest"), C::SizeWidest);
  AddAction(size, "actLayoutSizeThinnest", QStringLiteral("Shrink to Thinnest"), C::SizeThinnest);
  AddAction(size, "actLayoutSizeSameWidth", QStringLiteral("Same Width"), C::SizeSameWidth);
  AddAction(size, "actLayoutSizeAvgWidth", QStringLiteral("Average Width"), C::SizeAvgWidth);
  // The Nudge entries move the selection by 1 mm, as the Alt+arrow keys do.
  QMenu* nudge = layout->addMenu(QStringLiteral("Nudge"));
  AddAction(nudge, "actLayoutNudgeUp", QStringLiteral("Up"), C::NudgeUp);
  AddAction(nudge, "actLayoutNudgeDown", QStringLiteral("Down"), C::NudgeDown);
  AddAction(nudge, "actLayoutNudgeRight", QStringLiteral("Right"), C::NudgeRight);
  AddAction(nudge, "actLayoutNudgeLeft", QStringLiteral("Left"), C::NudgeLeft);
  QMenu* order = layout->addMenu(QStringLiteral("Order"));
  AddAction(order, "actLayoutBringToFront", QStringLiteral("Bring to Front"), C::BringToFront);
  AddAction(order, "actLayoutSendToBack", QStringLiteral("Send to Back"), C::SendToBack);
  // On a click Qt flips the check first, then RunCommand reaches SetSnap, whose UpdateSnapButton
  // resets the check to the surface's real state. With no surface, a click that checks the entry
  // ends with it unchecked again.
  FActSnap = AddAction(layout, "actLayoutSnap", QStringLiteral("Snap to Grid"), C::ToggleSnap);
  FActSnap->setCheckable(true);
  QMenu* measurements = layout->addMenu(QStringLiteral("Measurements"));
  // A QActionGroup is exclusive by default, so checking Metric unchecks Imperial and the other way
  // round.
  auto* units = new QActionGroup(this);
  FActMetric = AddAction(measurements, "actLayoutMetric", QStringLiteral("Metric"), C::Metric);
  FActImperial = AddAction(measurements, "actLayoutImperial", QStringLiteral("Imperial"), C::Imperial);
  for (QAction* a : {FActMetric, FActImperial}) {
    a->setCheckable(true);
    units->addAction(a);
  }
  // The Layout menu offers Lock and Unlock separately; the toggle stays on the ribbon.
  AddAction(layout, "actLayoutLock", QStringLiteral("Lock Controls"), C::Lock);
  AddAction(layout, "actLayoutUnlock", QStringLiteral("Unlock Controls"), C::Unlock);

  QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
  AddAction(help, "actHelpAbout", QStringLiteral("About"), C::About);

  CreateObjectMenu();

  // The status bar: where the pointer is, and how many objects are selected.
  FStatusPosition = new QLabel(this);
  // UpdateStatus returns early until this label exists, so calling it before CreateMenus is
  // harmless.
  FStatusSelection = new QLabel(this);
  // A minimum of 180 pixels keeps the position label from shrinking as the number of digits
  // changes.
  FStatusPosition->setMinimumWidth(180);
  // addWidget puts the position on the left, where temporary status messages may cover it. Zoom
  // and selection count are permanent widgets on the right, which such messages never hide.
  statusBar()->addWidget(FStatusPosition);
  // FStatusZoom was made by CreateViewMenu above; calling that later would pass a null widget
  // here.
  statusBar()->addPermanentWidget(FStatusZoom);
  statusBar()->addPermanentWidget(FStatusSelection);
  // X and Y are pixels and go through the container's units. FImperial is read on every call, so a
  // switch of units shows on the next pointer move, for example "1.25 in, 0.50 in" or "31.8 mm,
  // 12.7 mm" (two decimals for inches, one for millimetres).
  FDesigner->OnShowPosition = [this](TDesignSurface*, int X, int Y) {
    const TDesignUnits* u = FDesigner->Units();
    if (FImperial)
      FStatusPosition->setText(
          QStringLiteral("%1 in, %2 in").arg(u->PixelsToInchesX(X), 0, 'f', 2).arg(u->PixelsToInchesY(Y), 0, 'f', 2));
    else
      FStatusPosition->setText(
          QStringLiteral("%1 mm, %2 mm").arg(u->PixelsToMMX(X), 0, 'f', 1).arg(u->PixelsToMMY(Y), 0, 'f', 1));
  };
}

void TfDesignPage::UpdateRecentMenu()
{
  // The function can be reached before CreateMenus has made the submenu.
  if (!FRecentMenu)
    return;
  // clear() deletes the actions the menu owns, so any pointer to an earlier entry is invalid from
  // here on.
  FRecentMenu->clear();
  const QStringList files = RecentFiles::List();
  int number = 0;
  for (const QString& path : files) {
    const QFileInfo info(path);
    // Entries are numbered from 1. The first nine get an "&" so their digit is the mnemonic. The
    // third file "/work/label.qzpage" reads "&3  label.qzpage  (/work)", while a tenth entry reads
    // "10  ..." with no key.
    ++number;
    // The number is the entry's key; the name comes first, its folder after it.
    const QString caption = QStringLiteral("%1%2  %3  (%4)")
                                .arg(number < 10 ? QStringLiteral("&") : QString())
                                .arg(number)
                                .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    QAction* a = FRecentMenu->addAction(caption);
    a->setObjectName(QStringLiteral("actRecentFile%1").arg(number));
    a->setData(path);
    a->setToolTip(QDir::toNativeSeparators(path));
    a->setStatusTip(QDir::toNativeSeparators(path));
    // An entry is flagged when its path is not an existing plain file at the time the menu is
    // built; a folder counts as missing too.
    a->setProperty(TRecentFilesMenu::MissingProperty, !info.isFile());
    // The path is captured by value, so the command still has it after a later rebuild deletes
    // this action. It does not go through RunCommand, so only the status is refreshed.
    connect(a, &QAction::triggered, this, [this, path] {
      DoOpenRecent(path);
      UpdateStatus();
    });
  }
  // An empty list shows a disabled placeholder, so the submenu never opens blank.
  if (files.isEmpty())
    FRecentMenu->addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
  FRecentMenu->addSeparator();
  QAction* clear = FRecentMenu->addAction(QStringLiteral("Clear Recent Files"));
  clear->setObjectName(QStringLiteral("actRecentFilesClear"));
  // Clearing empties the stored list only; the entries on screen stay until the next opening
  // rebuilds them.
  connect(clear, &QAction::triggered, this, [] { RecentFiles::Clear(); });
}

// Besides the View entries, this makes FStatusZoom and installs the container's zoom callback, so
// it must run before the status bar is filled.
void TfDesignPage::CreateViewMenu(QMenu* View)
{
  using C = TCommandId;
  // Zoom and grid change how the page is shown, never the design: nothing here is an
  // undo step or an unsaved change.
  TDesignContainer* d = FDesigner;
  View->addSeparator();
  AddAction(View, "actViewZoomIn", QStringLiteral("Zoom &In"), C::ZoomIn);
  AddAction(View, "actViewZoomOut", QStringLiteral("Zoom &Out"), C::ZoomOut);
  AddAction(View, "actViewActualSize", QStringLiteral("&Actual Size"), C::ActualSize);
  AddAction(View, "actViewFitPage", QStringLiteral("Fit &Page"), C::FitPage);
  AddAction(View, "actViewFitWidth", QStringLiteral("Fit &Width"), C::FitWidth);
  View->addSeparator();
  // As with barcode symbols, the saved state is read and applied before toggled is connected; only
  // a user's toggle writes "view/showGrid" back.
  FActShowGrid = AddToggle(View, "actViewShowGrid", QStringLiteral("Show &Grid"));
  FActShowGrid->setChecked(QSettings().value(QStringLiteral("view/showGrid"), false).toBool());
  d->SetShowGrid(FActShowGrid->isChecked());
  connect(FActShowGrid, &QAction::toggled, this, [this](bool on) {
    FDesigner->SetShowGrid(on);
    QSettings().setValue(QStringLiteral("view/showGrid"), on);
  });

  FStatusZoom = new QLabel(this);
  FStatusZoom->setObjectName(QStringLiteral("statusZoom"));
  FStatusZoom->setToolTip(QStringLiteral("Zoom"));
  // The zoom factor becomes a whole percentage: 0.754 gives 75.4, lround gives 75, and the label
  // reads "75%".
  auto showZoom = [this] { FStatusZoom->setText(QStringLiteral("%1%").arg(std::lround(FDesigner->Zoom() * 100))); };
  // Assignment replaces any earlier OnZoomChanged handler.
  FDesigner->OnZoomChanged = showZoom;
  // Called once so the label shows the starting zoom before any change.
  showZoom();
}

// Every entry here passes WithKeys false, so the keys stay with the menu bar's entries and each
// shortcut is installed once.
void TfDesignPage::CreateObjectMenu()
{
  using C = TCommandId;
  FObjectMenu = new QMenu(this);
  QMenu* m = FObjectMenu;
  AddAction(m, "actObjProperties", QStringLiteral("Properties..."), C::Properties, false);
  m->addSeparator();
  AddAction(m, "actObjCut", QStringLiteral("Cut"), C::Cut, false);
  AddAction(m, "actObjCopy", QStringLiteral("&Copy"), C::Copy, false);
  AddAction(m, "actObjPaste", QStringLiteral("&Paste"), C::Paste, false);
  AddAction(m, "actObjDelete", QStringLiteral("Delete"), C::Delete, false);
  m->addSeparator();
  // Here the horizontal group names horizontal centring "Middles" and the vertical
  // group names vertical centring "Centres".
  QMenu* align = m->addMenu(QStringLiteral("Align"));
  AddAction(align, "actObjAlignLefts", QStringLiteral("Lefts"), C::AlignLefts, false);
  AddAction(align, "actObjAlignRights", QStringLiteral("Rights"), C::AlignRights, false);
  AddAction(align, "actObjAlignMiddles", QStringLiteral("Middles"), C::AlignHCentres, false);
  align->addSeparator();
  AddAction(align, "actObjAlignTops", QStringLiteral("Tops"), C::AlignTops, false);
  AddAction(align, "actObjAlignCentres", QStringLiteral("Centres"), C::AlignVCentres, false);
  AddAction(align, "actObjAlignBases", QStringLiteral("Bases"), C::AlignBases, false);
  QMenu* size = m->addMenu(QStringLiteral("Size"));
  AddAction(size, "actObjSizeWidest", QStringLiteral("Grow to Widest"), C::SizeWidest, false);
  AddAction(size, "actObjSizeThinnest", QStringLiteral("Shrink to Thinnest"), C::SizeThinnest, false);
  AddAction(size, "actObjSizeSameWidth", QStringLiteral("Same Width"), C::SizeSameWidth, false);
  AddAction(size, "actObjSizeAvgWidth", QStringLiteral("Average Width"), C::SizeAvgWidth, false);
  size->addSeparator();
  AddAction(size, "actObjSizeTallest", QStringLiteral("Grow to Tallest"), C::SizeTallest, false);
  AddAction(size, "actObjSizeShortest", QStringLiteral("Shrink to Shortest"), C::SizeShortest, false);
  AddAction(size, "actObjSizeSameHeight", QStringLiteral("Same Height"), C::SizeSameHeight, false);
  AddAction(size, "actObjSizeAvgHeight", QStringLiteral("Average Height"), C::SizeAvgHeight, false);
  // The Order entries do what their twins of the Layout menu do.
  QMenu* order = m->addMenu(QStringLiteral("Order"));
  AddAction(order, "actObjBringToFront", QStringLiteral("Bring to Front"), C::BringToFront, false);
  AddAction(order, "actObjSendToBack", QStringLiteral("Send to Back"), C::SendToBack, false);
  m->addSeparator();
  AddAction(m, "actObjText", QStringLiteral("Text..."), C::TextDialog, false);
  AddAction(m, "actObjBorders", QStringLiteral("Borders..."), C::BorderDialog, false);
  AddAction(m, "actObjPosition", QStringLiteral("Position..."), C::PositionDialog, false);
  // The Image entry is created hidden.
  AddAction(m, "actObjImage", QStringLiteral("Image..."), C::ImageDialog, false)->setVisible(false);
  m->addSeparator();
  AddAction(m, "actObjLock", QStringLiteral("Lock"), C::Lock, false);
  AddAction(m, "actObjUnlock", QStringLiteral("Unlock"), C::Unlock, false);
}

void TfDesignPage::ConnectRibbon()
{
  using C = TCommandId;
  TDesignRibbon* r = FRibbon;
  TDesignContainer* d = FDesigner;
  // The callback asks the container each time, so it returns whichever surface is current then, or
  // null.
  r->FocusPage = [d]() -> QWidget* { return d->Surface(); };
  // Buttons and actions wired through these two helpers run their commands through RunCommand, so
  // they get FocusPage and UpdateStatus.
  auto on = [this](QAbstractButton* b, C Id) {
    connect(b, &QAbstractButton::clicked, this, [this, Id] { RunCommand(Id); });
  };
  auto onAction = [this](QAction* a, C Id) { connect(a, &QAction::triggered, this, [this, Id] { RunCommand(Id); }); };
  // The colour, width and style selectors carry their value: the face applies the current
  // one, the panel the one chosen.
  auto onValue = [this](QAbstractButton* b, std::function<void()> Run) {
    // A value selector's face click runs Run directly, not through RunCommand, so only the status
    // is refreshed and the keyboard stays where it was.
    connect(b, &QAbstractButton::clicked, this, [this, Run = std::move(Run)] {
      Run();
      UpdateStatus();
    });
  };
  // Home / File, Clipboard
  on(r->btnNew, C::New);
  on(r->btnOpen, C::Open);
  on(r->btnSave, C::Save);
  on(r->btnPaste, C::Paste);
  on(r->btnCopy, C::Copy);
  on(r->btnCut, C::Cut);
  // Home / Text
  connect(r->cbFontName, &QComboBox::textActivated, this, [this](const QString& f) { DoFontName(f); });
  // textActivated fires only on a user's choice, not when code sets the box's text, so showing the
  // selection's format does not apply it back.
  connect(r->cbFontSize, &QComboBox::textActivated, this, [this](const QString& t) { DoFontSize(StrToIntLenient(t)); });
  on(r->btnBold, C::Bold);
  on(r->btnItalic, C::Italic);
  on(r->btnFontDecrease, C::FontSmaller);
  on(r->btnFontIncrease, C::FontBigger);
  connect(r->selFontColour, &TColorSelector::colourChosen, this, [this](TColor c) { DoFontColour(c); });
  // The panel's colourChosen (just above) and a face click both end in DoFontColour; only the face
  // path updates the status bar.
  onValue(r->selFontColour, [this, r] { DoFontColour(r->selFontColour->Colour()); });
  onAction(r->actVAlignTop, C::TextTop);
  onAction(r->actVAlignMiddle, C::TextMiddle);
  onAction(r->actVAlignBase, C::TextBase);
  onAction(r->actHAlignLeft, C::TextLeft);
  onAction(r->actHAlignCenter, C::TextCentre);
  onAction(r->actHAlignRight, C::TextRight);
  onAction(r->actHAlignFull, C::TextFull);
  // The faces of the split buttons repeat the entry last chosen from their own menu.
  for (TSplitButton* split : {r->btnVAlign, r->btnHAlign, r->btnVSize, r->btnHSize})
    connect(split, &QToolButton::clicked, this, [split] {
      // Until an entry has been chosen from a split button's menu, lastAction is null and clicking
      // the face does nothing. Otherwise trigger() fires the action's triggered signal, which the
      // onAction connections route through RunCommand.
      if (QAction* a = split->lastAction())
        a->trigger();
    });
  // Home / Drawing
  connect(r->selFillColour, &TColorSelector::colourChosen, this, [this](TColor c) { DoFillColour(c); });
  onValue(r->selFillColour, [this, r] { DoFillColour(r->selFillColour->Colour()); });
  connect(r->selOutlineColour, &TColorSelector::colourChosen, this, [this](TColor c) { DoBorderColour(c); });
  onValue(r->selOutlineColour, [this, r] { DoBorderColour(r->selOutlineColour->Colour()); });
  onValue(r->selOutlineWidth, [this, r] { DoBorderWidth(r->selOutlineWidth->Width()); });
  // The style selector reports an int, cast here to TPenStyle.
  connect(r->selOutlineStyle, &TPenStyleSelector::styleChosen, this, [this](int s) { DoBorderStyle(TPenStyle(s)); });
  onValue(r->selOutlineStyle, [this, r] { DoBorderStyle(TPenStyle(r->selOutlineStyle->PenStyle())); });
  onAction(r->actArrangeSendBack, C::SendToBack);
  onAction(r->actArrangeSendFront, C::BringToFront);
  onAction(r->actArrangeAlignLefts, C::AlignLefts);
  onAction(r->actArrangeAlignCenters, C::AlignHCentres);
  onAction(r->actArrangeAlignRights, C::AlignRights);
  onAction(r->actArrangeAlignTops, C::AlignTops);
  onAction(r->actArrangeAlignMiddles, C::AlignVCentres);
  onAction(r->actArrangeAlignBases, C::AlignBases);
  // Home / Nudge
  on(r->btnNudgeLeft, C::NudgeLeft);
  on(r->btnNudgeRight, C::NudgeRight);
  on(r->btnNudgeUp, C::NudgeUp);
  on(r->btnNudgeDown, C::NudgeDown);
  // Design
  on(r->btnProperties, C::Properties);
  onAction(r->actVSizeTallest, C::SizeTallest);
  onAction(r->actVSizeSame, C::SizeSameHeight);
  onAction(r->actVSizeSmallest, C::SizeShortest);
  onAction(r->actVSizeAverage, C::SizeAvgHeight);
  onAction(r->actHSizeWidest, C::SizeWidest);
  onAction(r->actHSizeSame, C::SizeSameWidth);
  onAction(r->actHSizeThinnest, C::SizeThinnest);
  onAction(r->actHSizeAverage, C::SizeAvgWidth);
  // Page Layout runs DoPageSetup, whose changes reach the open design.
  on(r->btnPageLayout, C::PageLayout);
  on(r->btnDuplicate, C::Duplicate);
  // After the toggle, UpdateSnapButton sets btnSnap's check from the surface, whatever the click
  // did to it.
  on(r->btnSnap, C::ToggleSnap);
  on(r->btnSelectNone, C::SelectNone);
  on(r->btnSelectAll, C::SelectAll);
  on(r->btnInvertSelection, C::InvertSelection);
  on(r->btnDeleteObject, C::Delete);
  on(r->btnToggleLock, C::ToggleLock);
  // The ribbon's Print prints without the dialog; File > Print shows it first.
  on(r->btnPrint, C::PrintDesign);
  on(r->btnPrintPreview, C::PrintPreview);
}

// --- Formatting commands ------------------------------------------------------------------

namespace {
// A formatting command changes the selection; when it changed nothing (nothing is
// selected) the value becomes the default object's, for the objects drawn next.
template <typename T>
void OrDefault(bool Applied, TDesignObject* Default, void (TDesignObject::*SetDefault)(T),
               std::type_identity_t<T> Value)
{
  // std::type_identity_t keeps Value out of template deduction, so T comes only from the setter's
  // parameter and Value converts to it. When the container reports the change applied, the default
  // object is left as it is.
  if (!Applied)
    (Default->*SetDefault)(Value);
}
} // namespace

void TfDesignPage::DoFontName(const QString& Value)
{
  // If SetFontNameAll reports it changed nothing, the default object takes the name, and the
  // objects drawn next use it.
  OrDefault(FDesigner->SetFontNameAll(Value), FDefaultObject.get(), &TDesignObject::SetFontName, Value);
}

void TfDesignPage::DoFontSize(int Value)
{
  OrDefault(FDesigner->SetFontSizeAll(Value), FDefaultObject.get(), &TDesignObject::SetFontSize, Value);
}

// Unlike DoFontSize, the delta has no default fallback: with nothing selected, the default object
// keeps its size.
void TfDesignPage::DoFontSizeChange(int Delta) { FDesigner->SetFontSizeDeltaAll(Delta); }

void TfDesignPage::DoFontColour(TColor Value)
{
  OrDefault(FDesigner->SetFontColour(Value), FDefaultObject.get(), &TDesignObject::SetFontColour, Value);
}

void TfDesignPage::DoFillColour(TColor Value)
{
  OrDefault(FDesigner->SetFillColour(Value), FDefaultObject.get(), &TDesignObject::SetFillColour, Value);
}

void TfDesignPage::DoBorderColour(TColor Value)
{
  OrDefault(FDesigner->SetBorderColour(Value), FDefaultObject.get(), &TDesignObject::SetBorderColour, Value);
}

void TfDesignPage::DoBorderStyle(TPenStyle Value)
{
  OrDefault(FDesigner->SetBorderStyle(Value), FDefaultObject.get(), &TDesignObject::SetBorderStyle, Value);
}

void TfDesignPage::DoBorderWidth(int Value)
{
  OrDefault(FDesigner->SetBorderWidth(Value), FDefaultObject.get(), &TDesignObject::SetBorderWidth, Value);
}

// Bold and italic toggles act on the selection only; the default object is never toggled.
void TfDesignPage::DoToggleBold() { FDesigner->SetBoldToggleAll(); }

void TfDesignPage::DoToggleItalic() { FDesigner->SetItalicToggleAll(); }

namespace {
// Unlike OrDefault, this decides by HasSelection and ignores the container setter's result, so a
// selection that already had the alignment still leaves the default object untouched.
template <typename T>
void AlignOrDefault(TDesignContainer* D, TDesignObject* Default, T Value, bool (TDesignContainer::*Set)(T),
                    void (TDesignObject::*SetDefault)(T))
{
  if (D->HasSelection())
    (D->*Set)(Value);
  else
    (Default->*SetDefault)(Value);
}
} // namespace

void TfDesignPage::DoAlignLefts()
{
  // daLeft, daCenter, daRight and daFull go to the horizontal alignment; the vertical ones below
  // use vaTop, vaCenter and vaBottom.
  AlignOrDefault(FDesigner, FDefaultObject.get(), daLeft, &TDesignContainer::SetHAlign, &TDesignObject::SetHAlign);
}

void TfDesignPage::DoAlignCentres()
{
  AlignOrDefault(FDesigner, FDefaultObject.get(), daCenter, &TDesignContainer::SetHAlign, &TDesignObject::SetHAlign);
}

void TfDesignPage::DoAlignRights()
{
  AlignOrDefault(FDesigner, FDefaultObject.get(), daRight, &TDesignContainer::SetHAlign, &TDesignObject::SetHAlign);
}

void TfDesignPage::DoAlignFull()
{
  AlignOrDefault(FDesigner, FDefaultObject.get(), daFull, &TDesignContainer::SetHAlign, &TDesignObject::SetHAlign);
}

void TfDesignPage::DoAlignTops()
{
  AlignOrDefault(FDesigner, FDefaultObject.get(), vaTop, &TDesignContainer::SetVAlign, &TDesignObject::SetVAlign);
}

void TfDesignPage::DoAlignMiddles()
{
  AlignOrDefault(FDesigner, FDefaultObject.get(), vaCenter, &TDesignContainer::SetVAlign, &TDesignObject::SetVAlign);
}

void TfDesignPage::DoAlignBases()
{
  AlignOrDefault(FDesigner, FDefaultObject.get(), vaBottom, &TDesignContainer::SetVAlign, &TDesignObject::SetVAlign);
}

// The sign sets the direction: negative X moves left.
void TfDesignPage::DoNudgeLeft() { FDesigner->NudgeX(-1); }
void TfDesignPage::DoNudgeRight() { FDesigner->NudgeX(1); }
// Y grows downward on the page, so Up is -1.
void TfDesignPage::DoNudgeUp() { FDesigner->NudgeY(-1); }
void TfDesignPage::DoNudgeDown() { FDesigner->NudgeY(1); }

void TfDesignPage::DoPaste() { FDesigner->DoPaste(); }

// --- The toolbar's view of the selection ---------------------------------------------------

void TfDesignPage::ShowSelectionProperties()
{
  // The first object fills FPropList afresh (false) and each later one is merged into it (true).
  std::vector<TDesignObject*> selected;
  FDesigner->SelectedControls(selected);
  // With nothing selected the ribbon shows the default object's format, and FPropList keeps the
  // previous selection's list.
  if (selected.empty()) {
    ShowDefaultProperties();
    UpdateStatus();
    return;
  }
  FPropList->Clear();
  selected.front()->GetPropertyList(*FPropList, false);
  for (size_t i = 1; i < selected.size(); ++i)
    selected[i]->GetPropertyList(*FPropList, true);
  // A key that is missing from the merged list leaves its ribbon control showing what it showed
  // before.
  if (FPropList->IndexOfName(QStringLiteral("FONTNAME")) >= 0)
    FRibbon->ShowFontName(FPropList->Values(QStringLiteral("FONTNAME")));
  if (FPropList->IndexOfName(QStringLiteral("FONTSIZE")) >= 0)
    FRibbon->ShowFontSize(FPropList->Values(QStringLiteral("FONTSIZE")));
  if (FPropList->IndexOfName(QStringLiteral("FONTCOLOUR")) >= 0)
    FRibbon->selFontColour->SetColour(StrToIntLenient(FPropList->Values(QStringLiteral("FONTCOLOUR"))));
  if (FPropList->IndexOfName(QStringLiteral("BORDERCOLOUR")) >= 0)
    FRibbon->selOutlineColour->SetColour(StrToIntLenient(FPropList->Values(QStringLiteral("BORDERCOLOUR"))));
  if (FPropList->IndexOfName(QStringLiteral("FILLCOLOUR")) >= 0)
    FRibbon->selFillColour->SetColour(StrToIntLenient(FPropList->Values(QStringLiteral("FILLCOLOUR"))));
  UpdateStatus();
}

// Only the font name, size and three colours are shown; width and style selectors are left as they
// are.
void TfDesignPage::ShowDefaultProperties()
{
  FRibbon->ShowFontName(FDefaultObject->FontName());
  FRibbon->ShowFontSize(QString::number(FDefaultObject->FontSize()));
  FRibbon->selFontColour->SetColour(FDefaultObject->FontColour());
  FRibbon->selOutlineColour->SetColour(FDefaultObject->BorderColour());
  FRibbon->selFillColour->SetColour(FDefaultObject->FillColour());
}

// Snap belongs to the current surface; with none it reads as false.
bool TfDesignPage::GetSnap() const
{
  TDesignSurface* s = FDesigner->Surface();
  return s && s->SnapToGrid();
}

void TfDesignPage::SetSnap(bool Value)
{
  TDesignSurface* s = FDesigner->Surface();
  // Setting the state it already has is not a change, so MarkChanged is skipped.
  if (s && s->SnapToGrid() != Value) {
    s->SetSnapToGrid(Value);
    FDesigner->MarkChanged(); // stored with the band, though no undo step
  }
  // The check marks are refreshed even when nothing changed, which undoes the flip Qt made on a
  // click that had no effect.
  UpdateSnapButton();
}

void TfDesignPage::UpdateSnapButton()
{
  const bool on = GetSnap();
  // Both controls may not exist yet when this is called during start-up.
  if (FRibbon)
    FRibbon->btnSnap->setChecked(on);
  if (FActSnap)
    FActSnap->setChecked(on);
}

void TfDesignPage::UpdateStatus()
{
  if (!FStatusSelection)
    return;
  std::vector<TDesignObject*> selected;
  FDesigner->SelectedControls(selected);
  // The count reads, for example: 0 gives "No objects selected", 1 gives "1 object selected", 3
  // gives "3 objects selected".
  FStatusSelection->setText(selected.empty()       ? QStringLiteral("No objects selected")
                            : selected.size() == 1 ? QStringLiteral("1 object selected")
                                                   : QStringLiteral("%1 objects selected").arg(selected.size()));
}

bool TfDesignPage::eventFilter(QObject* Watched, QEvent* Event)
{
  // Back from another window (a dialog, a colour chooser, another program): once Qt has
  // handed the focus back, a window where nothing has it gives it to the page.
  if (Watched == this && Event->type() == QEvent::WindowActivate) {
    // A queued call runs after the activation has been handled. isActiveWindow is checked again
    // there, since the window may have lost activation by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
          QWidget* focus = QApplication::focusWidget();
          // A focus widget outside this window, or the window itself, counts as nothing having the
          // focus.
          if (isActiveWindow() && (!focus || focus == this || !isAncestorOf(focus)))
            FocusPage(true);
        },
        Qt::QueuedConnection);
  }
  // The window sees keys before its controls: Alt with an arrow nudges the selection.
  if (Event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(Event);
    auto* widget = qobject_cast<QWidget*>(Watched);
    // widget->window() == this keeps dialogs out. Alt together with other modifiers also nudges,
    // since only the Alt bit is tested.
    if (widget && widget->window() == this && (key->modifiers() & Qt::AltModifier)) {
      switch (key->key()) {
      case Qt::Key_Left: DoNudgeLeft(); break;
      case Qt::Key_Right: DoNudgeRight(); break;
      case Qt::Key_Up: DoNudgeUp(); break;
      case Qt::Key_Down: DoNudgeDown(); break;
      // Alt with any other key goes on unhandled, so menu mnemonics such as Alt+F keep working.
      default: return QMainWindow::eventFilter(Watched, Event);
      }
      // The nudge is consumed so the arrow does not also move a cursor or the focus.
      UpdateStatus();
      return true;
    }
    // Keys on the page itself (never in a text box): Delete deletes the selection as
    // the Delete Object button does, the arrows nudge it, Escape selects nothing.
    auto* surface = qobject_cast<TDesignSurface*>(Watched);
    // Only a surface of this window passes its keys to PageKey; text boxes never reach it.
    if (surface && surface->window() == this && PageKey(*key)) {
      UpdateStatus();
      return true;
    }
  }
  // The activation event is never consumed here; it always goes on to Qt as well.
  return QMainWindow::eventFilter(Watched, Event);
}

bool TfDesignPage::PageKey(const QKeyEvent& Key)
{
  // The keypad flag is dropped, so the keypad's arrows and Delete count as the plain keys.
  const Qt::KeyboardModifiers mods = Key.modifiers() & ~Qt::KeypadModifier;
  // Shift with an arrow moves by a tenth of a millimetre, the finest step the file holds.
  if (mods == Qt::ShiftModifier) {
    // Shift with anything other than an arrow is left to the page.
    switch (Key.key()) {
    case Qt::Key_Left: FDesigner->NudgeBy(-1, 0); return true;
    case Qt::Key_Right: FDesigner->NudgeBy(1, 0); return true;
    case Qt::Key_Up: FDesigner->NudgeBy(0, -1); return true;
    case Qt::Key_Down: FDesigner->NudgeBy(0, 1); return true;
    default: return false;
    }
  }
  // Ctrl, Alt or combinations, for example Ctrl+Left, are not page keys and pass on.
  if (mods != Qt::NoModifier)
    return false;
  switch (Key.key()) {
  // This is the Delete command's action without RunCommand; the caller refreshes the status.
  case Qt::Key_Delete: FDesigner->DoDelete(); return true;
  case Qt::Key_Escape: FDesigner->SelectNone(); return true;
  case Qt::Key_Left: DoNudgeLeft(); return true;
  case Qt::Key_Right: DoNudgeRight(); return true;
  case Qt::Key_Up: DoNudgeUp(); return true;
  case Qt::Key_Down: DoNudgeDown(); return true;
  default: return false;
  }
}

// A call from outside the check mark, say Show true while unchecked, applies and saves, then
// setChecked(true) emits toggled. That second call applies and saves again, finds the check
// matching, and stops. A call from the toggle itself stops at the first pass.
void TfDesignPage::DoShowBarcodeSymbols(bool Show)
{
  SetShowBarcodeSymbols(Show);
  // The choice is saved at once, so the next run starts with it.
  QSettings().setValue(QStringLiteral("view/showBarcodeSymbols"), Show);
  if (FActShowSymbols && FActShowSymbols->isChecked() != Show)
    FActShowSymbols->setChecked(Show);
  // Every page shows its barcodes anew.
  for (QWidget* w : FDesigner->findChildren<TDesignSurface*>())
    w->update();
}
