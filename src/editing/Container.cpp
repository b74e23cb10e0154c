/*
 * Holds the bands of a design stacked top to bottom inside one white child widget of the scroll
 * area, keeps that widget sized to them, and zooms the view. CreateBand gives each new band the
 * container's units, handlers, grid setting and zoom, and AppendBand or InsertBand adds it to
 * FBands and lays the bands out again. FLayingOut turns LayoutBands into a no-op while a layout is
 * already running, while many bands are being zoomed, and during destruction. All zoom changes go
 * through SetZoomAt, which zooms every band, lays out once, and then scrolls so the anchored page
 * point stays in place.
 */
#include "editing/Container.h"

#include "editing/Undo.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "objects/DesignObject.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TDesignContainer::TDesignContainer(QWidget* Parent)
  : QScrollArea(Parent)
  , FArea(new QWidget)
  , FUnits(std::make_unique<TDesignUnits>())
  , FPageLayout(std::make_unique<TDesignPage>())
  , FUndoManager(std::make_unique<TDesignUndoManager>())
{
  setFrameShape(QFrame::NoFrame);
  // The area keeps the size LayoutBands gives it, so it can grow larger than the viewport and be
  // scrolled.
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
  // With the flag set, every LayoutBands call made by DeleteBand while clearing returns at once.
  // The bands are freed while the undo manager still exists.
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
  // The band is a child of the scrolled area, so it is shown and scrolled inside it.
  auto* band = new TDesignBand(FArea);
  band->SetUnits(FUnits.get());
  band->SetContainer(this);
  TDesignSurface* s = band->Surface();
  s->SetUnits(FUnits.get());
  s->OnCreateObjectByName = OnCreateObjectByName;
  s->OnCreateObject = OnCreateObject;
  s->OnDeleteObject = OnDeleteObject;
  s->OnSelectionChanged = OnSelectionChanged;
  s->SetParentDeletes(FParentDeletes);
  // The lambda captures this, so a surface reaches the container's single undo manager only while
  // the container lives. The destructor frees the bands first.
  s->OnGetUndoManager = [this](TDesignSurface* Sender, TChangeRecorder*& M) { GetUndoManager(Sender, M); };
  s->OnSetDefaults = OnSetDefaults;
  s->OnContentPopup = OnContentPopup;
  // The grid and zoom are copied so that a band made later matches the bands already shown.
  s->SetShowGrid(FShowGrid);
  band->SetZoom(FZoom);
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
  // Position is clamped to 0 .. Bands(): with 2 bands, -3 inserts at the front and 99 appends.
  FBands.insert(FBands.begin() + std::clamp(Position, 0, Bands()), band);
  LayoutBands();
  return band;
}

void TDesignContainer::DeleteBand(int Position)
{
  // Band returns null outside the list, so an out-of-range Position deletes nothing but still lays
  // out and redraws.
  if (TDesignBand* band = Band(Position)) {
    FBands.erase(FBands.begin() + Position);
    delete band;
  }
  LayoutBands();
  Redraw();
}

void TDesignContainer::ClearBands()
{
  // Deleting from the last band to the first keeps the indices of the bands still to be deleted
  // unchanged.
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
  if (FBands.size() == 1)
    return FBands.front();
  // A negative FSelectedBand falls back to band 0, but an index past the end gives null.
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
  // An out-of-range Index removes the focus from every band and leaves FSelectedBand unchanged.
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
  // The area is as wide as the widest band's design width, and at least as wide as the viewport.
  // Bands 900 and 1200 wide in a 1000 px viewport give 1200, which brings a horizontal scroll bar.
  const int areaWidth = std::max(designWidth, view.width());
  int y = 0;
  for (TDesignBand* band : FBands) {
    band->setGeometry(0, y, areaWidth, band->height());
    y += band->height();
  }
  // At least the viewport's height, so the white area fills the view even when there are few
  // bands.
  FArea->resize(areaWidth, std::max(total, view.height()));
  FLayingOut = false;
}

void TDesignContainer::resizeEvent(QResizeEvent* Event)
{
  // The base class runs first so that the viewport already has its new size when LayoutBands reads
  // it.
  QScrollArea::resizeEvent(Event);
  LayoutBands();
}

bool TDesignContainer::Changed() const { return FUndoManager ? FUndoManager->Changed() : false; }

void TDesignContainer::MarkChanged()
{
  if (FUndoManager)
    FUndoManager->MarkChanged();
}

void TDesignContainer::ApplyPageSize()
{
  for (TDesignBand* band : FBands) {
    // The millimetres are multiplied by 10 for store units: 210 mm becomes 2100.
    band->SetStoreHeight(FPageLayout->PaperHeightMM() * 10);
    band->SetStoreWidth(FPageLayout->PaperWidthMM() * 10);
    band->ArrangeRulers(); // the left ruler is as tall as the surface
  }
}

void TDesignContainer::ApplyPageMargins(bool Left, bool Top, bool Right, bool Bottom)
{
  for (TDesignBand* band : FBands) {
    TDesignSurface* s = band->Surface();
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

void TDesignContainer::BandShowPosition(TDesignSurface* Surface, int X, int Y)
{
  if (OnShowPosition)
    OnShowPosition(Surface, X, Y);
}

// Sender is ignored; every surface gets the same manager.
void TDesignContainer::GetUndoManager(TDesignSurface*, TChangeRecorder*& Manager) { Manager = FUndoManager.get(); }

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
  if (TDesignSurface* s = Surface())
    s->SelectedControls(AList);
}

// --- The view ----------------------------------------------------------------------------

namespace {
// The zoom ladder, in per cent.
constexpr int kZoomSteps[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400, 500, 600, 800};
} // namespace

double TDesignContainer::NextZoomStep(double Zoom)
{
  // Returns the first step strictly above Zoom. The 1e-9 margin makes a value sitting exactly on a
  // step move on to the next one: 1.0 gives 1.25 and 0.9 gives 1.0. From 8.0 or above the result
  // is MaxZoom.
  for (int step : kZoomSteps)
    if (step / 100.0 > Zoom + 1e-9)
      return step / 100.0;
  return MaxZoom;
}

double TDesignContainer::PreviousZoomStep(double Zoom)
{
  // The mirror of NextZoomStep: 1.0 gives 0.75, 0.3 gives 0.25, and from 0.25 or below the result
  // is MinZoom.
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
    if (*it / 100.0 < Zoom - 1e-9)
      return *it / 100.0;
  return MinZoom;
}

void TDesignContainer::SetZoom(double Value) { SetZoomAt(Value, viewport()->rect().center()); }

void TDesignContainer::SetZoomAt(double Value, const QPoint& Anchor)
{
  const double zoom = std::clamp(Value, MinZoom, MaxZoom);
  // std::clamp lets NaN through, and the test against 0 rejects it. An unchanged zoom returns
  // without relayout and without OnZoomChanged.
  if (!(zoom > 0) || zoom == FZoom)
    return;
  // The page point under the anchor, in surface pixels of the band it falls on (or of
  // the current band), found before and put back under the anchor after.
  const QPoint inArea = FArea->mapFrom(viewport(), Anchor);
  TDesignBand* anchorBand = CurrentBand();
  // The last band whose vertical span holds the anchor wins. An anchor below every band keeps the
  // current band.
  for (TDesignBand* band : FBands)
    if (inArea.y() >= band->y() && inArea.y() < band->y() + band->height())
      anchorBand = band;
  QPointF pagePoint;
  if (anchorBand) {
    const QPoint onSurface = anchorBand->Surface()->mapFrom(FArea, inArea);
    // Dividing by the old zoom gives the unzoomed point: 300 surface pixels at 1.5 give 200.
    pagePoint = QPointF(onSurface) / FZoom;
  }
  FZoom = zoom;
  // Layouts that the bands' SetZoom might start are held back, so there is a single layout after
  // all the bands have changed.
  FLayingOut = true;
  for (TDesignBand* band : FBands)
    band->SetZoom(zoom);
  FLayingOut = false;
  LayoutBands();
  if (anchorBand) {
    // Scaled to the new zoom, 200 becomes 400 surface pixels. The scroll bars are set so that this
    // point lands under Anchor again.
    const QPoint shown = anchorBand->Surface()->mapTo(FArea, (pagePoint * zoom).toPoint());
    horizontalScrollBar()->setValue(shown.x() - Anchor.x());
    verticalScrollBar()->setValue(shown.y() - Anchor.y());
  }
  if (OnZoomChanged)
    OnZoomChanged();
}

void TDesignContainer::ZoomIn() { SetZoom(NextZoomStep(FZoom)); }

void TDesignContainer::ZoomOut() { SetZoom(PreviousZoomStep(FZoom)); }

void TDesignContainer::ZoomToFitPage()
{
  TDesignBand* band = CurrentBand();
  if (!band || band->Surface()->PixelWidth() <= 0 || band->Surface()->PixelHeight() <= 0)
    return;
  TDesignSurface* s = band->Surface();
  // What the band adds around its surface (rulers and edges) does not scale.
  const QSize view = maximumViewportSize();
  // The band's rulers and edges do not scale, so they are taken from the view before dividing by
  // the surface's size.
  const int extraW = band->DesignWidth() - s->width();
  const int extraH = band->height() - s->height();
  // A view of 1000x700 with extras of 40x20 and a surface of 800x1100 gives min(960/800, 680/1100)
  // = 0.618, which is floored to 0.61.
  const double zoom =
      std::min(double(view.width() - extraW) / s->PixelWidth(), double(view.height() - extraH) / s->PixelHeight());
  // Whole per cent, rounded down, so that the page fits without scroll bars.
  SetZoom(std::floor(zoom * 100.0) / 100.0);
  // After fitting, the view starts at the page's top-left corner.
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void TDesignContainer::ZoomToFitWidth()
{
  TDesignBand* band = CurrentBand();
  if (!band || band->Surface()->PixelWidth() <= 0)
    return;
  TDesignSurface* s = band->Surface();
  const QSize view = maximumViewportSize();
  const int extraW = band->DesignWidth() - s->width();
  const int extraH = band->height() - s->height();
  double zoom = double(view.width() - extraW) / s->PixelWidth();
  // A page taller than the view brings the vertical scroll bar, which takes its width.
  if (s->PixelHeight() * zoom + extraH > view.height())
    zoom = double(view.width() - extraW - verticalScrollBar()->sizeHint().width()) / s->PixelWidth();
  SetZoom(std::floor(zoom * 100.0) / 100.0);
  // Only the horizontal position is reset; the vertical scroll position is kept.
  horizontalScrollBar()->setValue(0);
}

void TDesignContainer::SetShowGrid(bool Value)
{
  FShowGrid = Value;
  for (TDesignBand* band : FBands)
    band->Surface()->SetShowGrid(Value);
}

void TDesignContainer::wheelEvent(QWheelEvent* Event)
{
  if (!(Event->modifiers() & Qt::ControlModifier)) {
    QScrollArea::wheelEvent(Event);
    return;
  }
  // One step of the ladder for every notch (120 eighths of a degree); finer wheels add
  // up to a notch first.
  FWheelZoom += Event->angleDelta().y();
  const QPoint anchor = Event->position().toPoint();
  while (FWheelZoom >= 120) {
    FWheelZoom -= 120;
    SetZoomAt(NextZoomStep(FZoom), anchor);
  }
  while (FWheelZoom <= -120) {
    FWheelZoom += 120;
    SetZoomAt(PreviousZoomStep(FZoom), anchor);
  }
  // Accepting the event keeps the wheel event from also scrolling the view.
  Event->accept();
}
