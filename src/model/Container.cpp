/*
 * Stacks the design bands top to bottom on one white area inside a scroll area and hands them
 * shared state: each band made here gets the container's units, its event handlers and a callback
 * that returns the one undo history. Adding, inserting or deleting a band lays the stack out
 * again, as does a resize of the view. The band chosen by FocusBand is the current one that the
 * single-band queries act on, while page size and margins go to every band.
 */
#include "model/Container.h"

#include "editing/Undo.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "objects/DesignObject.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

TDesignContainer::TDesignContainer(QWidget* Parent)
  : QScrollArea(Parent)
  , FArea(new QWidget)
  , FUnits(std::make_unique<TDesignUnits>())
  , FPageLayout(std::make_unique<TDesignPage>())
  , FUndoManager(std::make_unique<TDesignUndoManager>())
{
  setFrameShape(QFrame::NoFrame);
  // The scroll area does not size the area; LayoutBands sets its size itself.
  setWidgetResizable(false);
  FArea->setAutoFillBackground(true);
  QPalette pal = FArea->palette();
  pal.setColor(QPalette::Window, Qt::white);
  FArea->setPalette(pal);
  setBackgroundRole(QPalette::Base);
  setWidget(FArea);
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setSingleStep(20);
}

TDesignContainer::~TDesignContainer()
{
  // Set first so that each DeleteBand's LayoutBands returns at once instead of laying out a stack
  // that is being torn down; the history is reset only after the bands, so it still exists while
  // they are deleted.
  FLayingOut = true;
  ClearBands();
  FUndoManager.reset();
}

void TDesignContainer::Undo()
{
  if (FUndoManager)
    FUndoManager->Undo();
}

void TDesignContainer::Redo()
{
  if (FUndoManager)
    FUndoManager->Redo();
}

TDesignBand* TDesignContainer::CreateBand()
{
  auto* band = new TDesignBand(FArea);
  band->SetUnits(FUnits.get());
  band->SetContainer(this);
  TDesignSurface* s = band->Surface();
  s->SetUnits(FUnits.get());
  // The handlers are copied into the surface now, so handlers set on the container later do not
  // reach bands already made.
  s->OnCreateObjectByName = OnCreateObjectByName;
  s->OnCreateObject = OnCreateObject;
  s->OnDeleteObject = OnDeleteObject;
  s->OnSelectionChanged = OnSelectionChanged;
  s->SetParentDeletes(FParentDeletes);
  // Every surface asks through this callback and gets the same container-wide history.
  s->OnGetUndoManager = [this](TDesignSurface* Sender, TDesignUndoManager*& M) { GetUndoManager(Sender, M); };
  s->OnSetDefaults = OnSetDefaults;
  s->OnContentPopup = OnContentPopup;
  band->show();
  return band;
}

TDesignBand* TDesignContainer::AppendBand()
{
  TDesignBand* band = CreateBand();
  FBands.push_back(band);
  LayoutBands();
  return band;
}

TDesignBand* TDesignContainer::InsertBand(int Position)
{
  TDesignBand* band = CreateBand();
  // Out-of-range positions are clamped: with 3 bands, 7 appends at index 3 and -2 inserts at the
  // front.
  FBands.insert(FBands.begin() + std::clamp(Position, 0, Bands()), band);
  LayoutBands();
  return band;
}

void TDesignContainer::DeleteBand(int Position)
{
  if (TDesignBand* band = Band(Position)) {
    FBands.erase(FBands.begin() + Position);
    delete band;
  }
  // An invalid position changes nothing in the list but still lays out and redraws.
  LayoutBands();
  Redraw();
}

void TDesignContainer::ClearBands()
{
  // Deleting from the last index down keeps the lower indexes valid while the vector shrinks.
  for (int i = Bands() - 1; i >= 0; --i)
    DeleteBand(i);
}

TDesignBand* TDesignContainer::Band(int Index) const
{
  return Index >= 0 && Index < Bands() ? FBands[size_t(Index)] : nullptr;
}

TDesignBand* TDesignContainer::CurrentBand() const
{
  if (FBands.empty())
    return nullptr;
  // A lone band is current whatever FSelectedBand holds; otherwise a negative selection means the
  // first band, and an index past the end gives null.
  if (FBands.size() == 1)
    return FBands.front();
  return Band(std::max(FSelectedBand, 0));
}

TDesignSurface* TDesignContainer::Surface() const
{
  TDesignBand* band = CurrentBand();
  return band ? band->Surface() : nullptr;
}

void TDesignContainer::FocusBand(int Index)
{
  for (int i = 0; i < Bands(); ++i)
    FBands[size_t(i)]->ShowFocus(i == Index);
  // An out-of-range Index takes the focus from every band but leaves the previous selection
  // current.
  if (Band(Index))
    FSelectedBand = Index;
}

void TDesignContainer::Redraw()
{
  FArea->update();
  viewport()->update();
}

void TDesignContainer::LayoutBands()
{
  // Keeps the layout from running again while it is already running, and lets the destructor
  // switch it off.
  if (FLayingOut)
    return;
  FLayingOut = true;
  int designWidth = 0;
  int total = 0;
  for (TDesignBand* band : FBands) {
    designWidth = std::max(designWidth, band->DesignWidth());
    total += band->height();
  }
  const QSize view = viewport()->size();
  // Example: band widths 800 and 600, heights 300 and 200, in a 1000x400 view: both bands get
  // width 1000 at y 0 and 300, and the area becomes 1000x500.
  const int areaWidth = std::max(designWidth, view.width());
  int y = 0;
  for (TDesignBand* band : FBands) {
    band->setGeometry(0, y, areaWidth, band->height());
    y += band->height();
  }
  FArea->resize(areaWidth, std::max(total, view.height()));
  FLayingOut = false;
}

void TDesignContainer::resizeEvent(QResizeEvent* Event)
{
  QScrollArea::resizeEvent(Event);
  // The base class updates the viewport first, then the bands are stretched to the new view width.
  LayoutBands();
}

bool TDesignContainer::Changed() const
{
  return FUndoManager ? FUndoManager->Changed() : false;
}

void TDesignContainer::MarkChanged()
{
  if (FUndoManager)
    FUndoManager->MarkChanged();
}

void TDesignContainer::ApplyPageSize()
{
  for (TDesignBand* band : FBands) {
    // Paper size in millimetres times ten: A4 portrait gives store height 2970 and width 2100.
    band->SetStoreHeight(FPageLayout->PaperHeightMM() * 10);
    band->SetStoreWidth(FPageLayout->PaperWidthMM() * 10);
    band->ArrangeRulers(); // the left ruler is as tall as the surface
  }
}

void TDesignContainer::ApplyPageMargins(bool Left, bool Top, bool Right, bool Bottom)
{
  for (TDesignBand* band : FBands) {
    TDesignSurface* s = band->Surface();
    // Only the flagged sides change; the bottom margin comes from the page's base margin.
    if (Left)
      s->SetStoreLeftMargin(FPageLayout->LeftMarginMM() * 10);
    if (Right)
      s->SetStoreRightMargin(FPageLayout->RightMarginMM() * 10);
    if (Top)
      s->SetStoreTopMargin(FPageLayout->TopMarginMM() * 10);
    if (Bottom)
      s->SetStoreBottomMargin(FPageLayout->BaseMarginMM() * 10);
  }
}

void TDesignContainer::SetDesignMode(TDesignMode Mode)
{
  for (TDesignBand* band : FBands)
    band->Surface()->SetDesignMode(Mode);
}

void TDesignContainer::GetUndoManager(TDesignSurface*, TDesignUndoManager*& Manager)
{
  Manager = FUndoManager.get();
}

int TDesignContainer::ControlCount() const
{
  TDesignSurface* s = Surface();
  return s ? s->ControlCount() : 0;
}

int TDesignContainer::ControlCountAll() const
{
  int n = 0;
  for (TDesignBand* band : FBands)
    n += band->Surface()->ControlCount();
  return n;
}

TDesignObject* TDesignContainer::Control(int Index) const
{
  TDesignSurface* s = Surface();
  return s ? s->GetControl(Index) : nullptr;
}

bool TDesignContainer::HasSelection() const
{
  TDesignSurface* s = Surface();
  return s && s->HasSelection();
}

bool TDesignContainer::HasSelectionAll() const
{
  for (TDesignBand* band : FBands)
    if (band->Surface()->HasSelection())
      return true;
  return false;
}

void TDesignContainer::SelectedControls(std::vector<TDesignObject*>& AList) const
{
  AList.clear();
  // The list is emptied first, so it stays empty when there is no current band.
  if (TDesignSurface* s = Surface())
    s->SelectedControls(AList);
}
