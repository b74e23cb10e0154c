#include "app/DesignPage.h"

#include "app/AboutDialog.h"

#include "app/DesignRibbon.h"
#include "app/LayoutDialog.h"
#include "app/Recovery.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

TfDesignPage::TfDesignPage(std::unique_ptr<TPrompts> Prompts, QWidget* Parent)
  : QMainWindow(Parent)
  , FPrompts(Prompts ? std::move(Prompts) : std::make_unique<TQtPrompts>(this))
{
  FOwnHeader = std::make_unique<TDesignHeader>();
  FDesignHeader = FOwnHeader.get();
  FArguments = QCoreApplication::arguments().mid(1);
  setWindowIcon(DesignerIcon());
  FormCreate();
}

TfDesignPage::~TfDesignPage()
{
  // Widgets still react while they are taken apart (an editable box applies its typed
  // text when it loses the focus); nothing they send may reach the design freed below.
  for (QObject* child : findChildren<QObject*>())
    disconnect(child, nullptr, this, nullptr);
  // A clean end: this window's recovery copy goes (unless it was abandoned).
  delete FRecovery;
  FRecovery = nullptr;
  // The ribbon gives the focus back to the page itself; not to a page freed below.
  if (FRibbon)
    FRibbon->FocusPage = nullptr;
  // The container frees the bands and their objects while the handlers still exist.
  delete FDesigner;
  FDesigner = nullptr;
}

void TfDesignPage::FormCreate()
{
  FFileName.clear();
  // The ribbon above the design area, which takes the rest of the window.
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FRibbon = new TDesignRibbon(central);
  FDesigner = new TDesignContainer(central);
  layout->addWidget(FRibbon);
  layout->addWidget(FDesigner, 1);
  // The keys belong to the page inside the scrolling area: Tab goes from the ribbon
  // straight to the page.
  FDesigner->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(central);
  FDesigner->OnCreateObject = [this](TDesignSurface* s, TDesignObject*& o) { DoCreateObject(s, o); };
  FDesigner->OnCreateObjectByName = [this](TDesignSurface* s, const QString& c, TDesignObject*& o) {
    DoCreateObjectByName(s, c, o);
  };
  FDesigner->OnDeleteObject = [this](TDesignSurface* s, TDesignObject*& o) { DoDeleteObject(s, o); };
  FDesigner->OnSetDefaults = [this](TDesignSurface* s, TDesignObject* o) { DoSetDefaults(s, o); };
  FDesigner->OnContentPopup = [this](TDesignSurface*, TDesignObject* o) { DoContentDialog(o); };
  FDesigner->OnSelectionChanged = [this](TDesignSurface*) { ShowSelectionProperties(); };
  FDesigner->SetParentDeletes(true);
  FFontSizes = std::make_unique<TDesignFontSize>();
  FDefaultObject = std::make_unique<TDesignObject>();
  FPropList = std::make_unique<TNameValueList>();
  DefineCommands();
  CreateMenus();
  ConnectTools();
  ConnectRibbon();
  qApp->installEventFilter(this);
  FImperial = false;
  CheckMeasurementSystem();
  DoNew(true, false);
  ShowDefaultProperties();
  UpdateStatus();
  // The copy of the design kept for a crash: only while it has unsaved changes.
  FRecovery = new TDesignRecovery(
      [this](TDesignRecovery::TSnapshot& Snapshot) {
        if (!FDesigner->Changed() || !FDesigner->Surface())
          return false;
        Snapshot.Text = FDesigner->ToXMLBytes(FDesignHeader);
        // The copy may be offered to a designer started from another folder.
        Snapshot.FileName = FFileName.isEmpty() ? QString() : QFileInfo(FFileName).absoluteFilePath();
        return true;
      },
      this);
  // A copy that cannot be written is told once; the next one written takes the notice
  // away again.
  connect(FRecovery, &TDesignRecovery::CopyFailed, this, [this](const QString& Reason) {
    if (!FRecoveryFailure.isEmpty())
      return;
    FRecoveryFailure = QStringLiteral("Unsaved changes cannot be kept for recovery after a crash: %1. The designer "
                                      "keeps trying.")
                           .arg(Reason);
    statusBar()->showMessage(FRecoveryFailure);
  });
  connect(FRecovery, &TDesignRecovery::CopyWritten, this, [this] {
    if (FRecoveryFailure.isEmpty())
      return;
    if (statusBar()->currentMessage() == FRecoveryFailure)
      statusBar()->clearMessage();
    FRecoveryFailure.clear();
  });
  FRecovery->Start();

  // A window that shows the page comfortably, within the screen, unless the user left
  // it somewhere else last time.
  QSize size(1200, 900);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 0.9);
  resize(size);
  const QByteArray geometry = QSettings().value(QStringLiteral("window/geometry")).toByteArray();
  if (!geometry.isEmpty())
    restoreGeometry(geometry);
}

bool TfDesignPage::LocaleWantsImperial() { return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem; }

void TfDesignPage::CheckMeasurementSystem()
{
  if (LocaleWantsImperial())
    FImperial = true;
}

void TfDesignPage::DoNew(bool Force, bool AskForPage)
{
  if (!DoCloseDesign(Force))
    return;
  TDesignPage* page = FDesigner->PageLayout();
  if (AskForPage) {
    DoPageDialog();
  } else if (FImperial) {
    page->SetPaperSize(QStringLiteral("LETTER"));
    page->SetWantImperial(true);
  }
  TDesignBand* band = FDesigner->AppendBand();
  band->SetStoreHeight(page->PaperHeightMM() * 10);
  band->SetStoreWidth(page->PaperWidthMM() * 10);
  band->SetImperial(FImperial);
  band->SetShowTopRuler(true);
  band->SetShowLeftRuler(true);

  TDesignSurface* surface = FDesigner->Surface();
  surface->SetColor(clWhite);
  surface->SetStoreLeftMargin(page->LeftMarginMM() * 10);
  surface->SetStoreRightMargin(page->RightMarginMM() * 10);
  surface->SetStoreTopMargin(page->TopMarginMM() * 10);
  surface->SetStoreBottomMargin(page->BaseMarginMM() * 10);
  surface->SetDrawMargin(true);
  surface->SetSnapToGrid(true);
  surface->SetGridSize(1.0);
  UpdateSnapButton();
  ApplyPageImage();
  UpdateMeasurementChecks();
  FocusPage(true);
}

namespace {
// A control that takes typed text, where Delete and the arrows edit the text.
bool IsTextBox(const QWidget* W)
{
  if (qobject_cast<const QLineEdit*>(W) || qobject_cast<const QAbstractSpinBox*>(W) ||
      qobject_cast<const QPlainTextEdit*>(W) || qobject_cast<const QTextEdit*>(W))
    return true;
  const auto* combo = qobject_cast<const QComboBox*>(W);
  return combo && combo->isEditable();
}
} // namespace

void TfDesignPage::FocusPage(bool Always)
{
  TDesignSurface* surface = FDesigner ? FDesigner->Surface() : nullptr;
  if (!surface)
    return;
  // The window's own focus child, remembered while a dialog is in front of it.
  QWidget* focus = focusWidget();
  if (!Always && focus && focus != surface && focus->isVisible() && isAncestorOf(focus) && IsTextBox(focus))
    return;
  surface->setFocus(Qt::OtherFocusReason);
}

bool TfDesignPage::AskToSaveChanges()
{
  if (!FDesigner->Changed())
    return true;
  switch (FPrompts->Confirm(QStringLiteral("Do you wish to save your changes?"), true)) {
  case TPromptAnswer::Yes: return DoSave();
  case TPromptAnswer::Cancel: return false;
  case TPromptAnswer::No: break;
  }
  return true;
}

bool TfDesignPage::DoCloseDesign(bool Force)
{
  if (!Force && !AskToSaveChanges())
    return false;
  FDesigner->ClearBands();
  FFileName.clear();
  FDesigner->UndoManager()->ClearAll();
  UpdateCaption();
  if (FRecovery)
    FRecovery->Remove();
  return true;
}

bool TfDesignPage::DoPageDialog()
{
  TfDesignLayout dialog(FPrompts.get(), this);
  return dialog.ShowDialog(FDesigner->PageLayout());
}

void TfDesignPage::ApplyPageImage()
{
  TDesignSurface* surface = FDesigner->Surface();
  if (!surface)
    return;
  const TDesignPage* page = FDesigner->PageLayout();
  surface->SetImage(page->Image());
  surface->SetImageMode(page->ImageMode());
  surface->SetHasImage(page->HasImage());
}

void TfDesignPage::SetImperialUnits(bool Value)
{
  // The choice is the page's unit preference, which the layout file keeps: a change of
  // it is a change of the design.
  TDesignPage* page = FDesigner->PageLayout();
  if (Value != FImperial || Value != page->WantImperial()) {
    page->SetWantImperial(Value);
    FDesigner->MarkChanged();
  }
  FImperial = Value;
  if (TDesignBand* band = FDesigner->Band(0))
    band->SetImperial(Value);
  UpdateMeasurementChecks();
}

void TfDesignPage::UpdateMeasurementChecks()
{
  if (FActMetric) {
    FActMetric->setChecked(!FImperial);
    FActImperial->setChecked(FImperial);
  }
}

void TfDesignPage::UpdateCaption()
{
  if (!FFileName.isEmpty())
    setWindowTitle(QStringLiteral("Page Designer - ") + QFileInfo(FFileName).fileName());
  else
    setWindowTitle(QStringLiteral("Page Designer - New Document"));
}

void TfDesignPage::showEvent(QShowEvent* Event)
{
  QMainWindow::showEvent(Event);
  if (!FShown) {
    FShown = true;
    OpenFromCommandLine();
    OfferRecovery();
    FocusPage(true);
  }
}

void TfDesignPage::closeEvent(QCloseEvent* Event)
{
  if (DoCloseDesign(false)) {
    // The next start opens the window where the user left it.
    QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
    Event->accept();
  } else {
    Event->ignore();
  }
}
