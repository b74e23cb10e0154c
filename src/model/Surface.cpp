/*
 * The band's drawing surface: it adopts design objects into a painting-order list, wires each
 * adopted object's callbacks back to the surface's handlers, and frees objects either through the
 * application's OnDeleteObject or directly. The commands that reorder or delete objects rebuild
 * the list in one pass and add to a work counter. Sizes and margins set in store units keep that
 * value alongside the pixels derived from it, so reading gives back what was written. Repaint
 * requests are merged while a TUpdateBatch is open. Painting always works in surface pixels, and
 * any zoom is applied through the painter's scale.
 */
#include "model/Surface.h"

#include "model/Band.h"
#include "model/ChangeRecorder.h"
#include "model/PageLayout.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QSet>

#include <algorithm>
#include <cmath>

TDesignSurface::TDesignSurface(QWidget* Parent)
  : QWidget(Parent)
{
  // PaintSurface fills the whole page, and the zoomed paint fills the event rectangle first, so Qt
  // need not erase the background beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The page takes the keys when clicked and when Tab reaches it.
  setFocusPolicy(Qt::StrongFocus);
  // Move events then arrive even with no button held.
  setMouseTracking(true);
}

// ClearControls frees each object, so with ParentDeletes and OnDeleteObject set the application
// frees them here too.
TDesignSurface::~TDesignSurface() { ClearControls(); }

// --- Objects -------------------------------------------------------------------------

void TDesignSurface::AddControlAt(TDesignObject* AControl, const QRect& Position)
{
  if (!AControl)
    return;
  AControl->SetParent(this);
  AControl->SetInDesigner(true);
  AControl->OnMoved = [this](TDesignObject* o, TMoveMode m, int x, int y) { ControlMoved(o, m, x, y); };
  AControl->OnSelected = [this](TDesignObject* o, TSelectMode m) { ControlSelected(o, m); };
  // A drag that begins on an object to create a child goes through the surface's own left-button
  // mouse handling, as on the empty page.
  AControl->OnBeginCreateChild = [this](TDesignObject*, TShiftState s, int x, int y) {
    SurfaceMouseDown(mbLeft, s, x, y);
  };
  AControl->OnInCreateChild = [this](TDesignObject*, TShiftState s, int x, int y) { SurfaceMouseMove(s, x, y); };
  AControl->OnEndCreateChild = [this](TDesignObject*, TShiftState s, int x, int y) { SurfaceMouseUp(mbLeft, s, x, y); };
  AControl->OnEdited = [this](TDesignObject* o, const QString& a, const QString& b) { ControlEdited(o, a, b); };
  AControl->SetUnits(FUnits);
  // The 2-pixel growth on every side: Position (10, 10, 20, 20) gives bounds (8, 8, 24, 24).
  AControl->SetBounds(Position.left() - 2, Position.top() - 2, Position.width() + 4, Position.height() + 4);
  AControl->UpdateStoreAll();
  // Snapping comes after the bounds and store refresh, so it rounds the adopted position.
  SnapControl(AControl);
  AControl->SetVisible(true);
  // Appended last, so it is painted last and sits in front of every other object.
  FCtrls.push_back(AControl);
  AControl->Invalidate();
  // The creation is recorded only when the application supplies an undo manager.
  if (TChangeRecorder* undo = GetUndoManager())
    undo->AddCreated(this, AControl);
}

void TDesignSurface::AddControl(TDesignObject* AControl) { AddControlAt(AControl, QRect(0, 0, 20, 20)); }

void TDesignSurface::DeleteControl(int Index)
{
  if (Index < 0 || Index >= ControlCount())
    return;
  TDesignObject* obj = FCtrls[size_t(Index)];
  // Counts the entries the erase shifts: removing index 2 from 10 objects shifts 7.
  FListWork += ControlCount() - 1 - Index;
  FCtrls.erase(FCtrls.begin() + Index);
  FreeControl(obj);
}

void TDesignSurface::FreeControl(TDesignObject* Obj)
{
  // The pressed-mouse target is cleared so later mouse events cannot reach a freed object.
  if (FMouseTarget == Obj)
    FMouseTarget = nullptr;
  // The area is repainted while the object still has the surface as parent.
  InvalidateObjectRect(Obj->BoundsRect());
  Obj->SetParent(nullptr);
  // Only with both ParentDeletes and a handler does the application free the object; otherwise the
  // surface deletes it.
  if (FParentDeletes && OnDeleteObject) {
    OnDeleteObject(this, Obj);
  } else {
    delete Obj;
  }
}

void TDesignSurface::DeleteControls(const std::vector<TDesignObject*>& Objects)
{
  if (Objects.empty())
    return;
  const TUpdateBatch batch(this);
  // Hash-set membership keeps the removal a single linear pass.
  const QSet<TDesignObject*> doomed(Objects.begin(), Objects.end());
  QSet<TDesignObject*> removed;
  FListWork += ControlCount();
  // remove_if keeps the survivors in their order; removed collects only the given objects actually
  // in the list, so unknown ones are never freed.
  const auto kept = std::remove_if(FCtrls.begin(), FCtrls.end(), [&](TDesignObject* o) {
    if (!doomed.contains(o))
      return false;
    removed.insert(o);
    return true;
  });
  FCtrls.erase(kept, FCtrls.end());
  // Each object once, even when named twice.
  for (TDesignObject* obj : Objects)
    if (removed.remove(obj))
      FreeControl(obj);
}

void TDesignSurface::BringControlsToFront(const std::vector<TDesignObject*>& Objects) { PlaceControls(Objects, false); }

void TDesignSurface::SendControlsToBack(const std::vector<TDesignObject*>& Objects) { PlaceControls(Objects, true); }

void TDesignSurface::PlaceControls(const std::vector<TDesignObject*>& Objects, bool AtBack)
{
  if (Objects.empty())
    return;
  const TUpdateBatch batch(this);
  const QSet<TDesignObject*> moving(Objects.begin(), Objects.end());
  // Only given objects found in the list are moved; others given are ignored.
  QSet<TDesignObject*> present;
  for (TDesignObject* obj : FCtrls)
    if (moving.contains(obj))
      present.insert(obj);
  FListWork += ControlCount();
  // stable_partition moves the objects that stay to the front in their order, and the erase drops
  // the moving ones from the tail.
  FCtrls.erase(
      std::stable_partition(FCtrls.begin(), FCtrls.end(), [&](TDesignObject* o) { return !present.contains(o); }),
      FCtrls.end());
  // In the order given; an object given twice ends where its last mention puts it.
  std::vector<TDesignObject*> front;
  // Walking backwards, each object is met first at its last mention. For Objects {A, B, A}: the
  // walk takes A then B and skips the second A, and reversing gives {B, A}.
  for (auto it = Objects.rbegin(); it != Objects.rend(); ++it)
    if (present.remove(*it))
      front.push_back(*it);
  std::reverse(front.begin(), front.end());
  // At the back means the start of the list (painted first); otherwise the end.
  FCtrls.insert(AtBack ? FCtrls.begin() : FCtrls.end(), front.begin(), front.end());
  for (TDesignObject* obj : front)
    obj->Invalidate();
}

void TDesignSurface::PlaceControlsAt(const std::vector<std::pair<TDesignObject*, int>>& Placed)
{
  if (Placed.empty())
    return;
  const TUpdateBatch batch(this);
  QHash<TDesignObject*, int> target;
  target.reserve(qsizetype(Placed.size()));
  for (const auto& [obj, index] : Placed)
    target.insert(obj, index);
  // One slot per list entry; null marks a slot still free.
  std::vector<TDesignObject*> placed(FCtrls.size(), nullptr);
  std::vector<TDesignObject*> others;
  others.reserve(FCtrls.size());
  for (TDesignObject* obj : FCtrls) {
    const auto it = target.constFind(obj);
    // The hash keeps the last position given for an object. When two objects ask for one slot, the
    // earlier in list order wins and the other joins others.
    if (it != target.constEnd() && *it >= 0 && size_t(*it) < placed.size() && !placed[size_t(*it)]) {
      placed[size_t(*it)] = obj;
      obj->Invalidate();
    } else {
      others.push_back(obj);
    }
  }
  // Each list object lands either in a slot or in others, so others holds exactly as many objects
  // as there are free slots. For list {A, B, C} and Placed {(C, 0)}: placed {C, null, null},
  // others {A, B}, result {C, A, B}.
  auto next = others.begin();
  for (TDesignObject*& slot : placed)
    if (!slot)
      slot = *next++;
  FCtrls = std::move(placed);
  // Counted as two passes over the list.
  FListWork += 2 * ControlCount();
}

void TDesignSurface::ClearControls()
{
  const TUpdateBatch batch(this);
  // Deleting from the end means no entries shift; the batch merges every repaint into one.
  for (int i = ControlCount() - 1; i >= 0; --i)
    DeleteControl(i);
}

TDesignObject* TDesignSurface::GetControl(int Index) const
{
  return Index >= 0 && Index < ControlCount() ? FCtrls[size_t(Index)] : nullptr;
}

TDesignObject* TDesignSurface::ControlByName(const QString& Name) const
{
  const int i = ControlIndexByName(Name);
  return i < 0 ? nullptr : FCtrls[size_t(i)];
}

int TDesignSurface::ControlIndexByName(const QString& Name) const
{
  for (size_t i = 0; i < FCtrls.size(); ++i)
    if (FCtrls[i]->Name() == Name) {
      // The lookup is const but still adds to the work counter; a match at index 3 adds 4 compared
      // entries.
      const_cast<TDesignSurface*>(this)->FListWork += qint64(i) + 1;
      return int(i);
    }
  const_cast<TDesignSurface*>(this)->FListWork += ControlCount();
  return -1;
}

void TDesignSurface::SetControlIndex(const QString& Name, int Index)
{
  const int current = ControlIndexByName(Name);
  // An unknown name changes nothing.
  if (current < 0)
    return;
  TDesignObject* obj = FCtrls[size_t(current)];
  MoveControl(current, Index);
  obj->Invalidate();
}

void TDesignSurface::MoveControl(int From, int To)
{
  if (From < 0 || From >= ControlCount())
    return;
  TDesignObject* obj = FCtrls[size_t(From)];
  FCtrls.erase(FCtrls.begin() + From);
  // The clamp uses the shortened list: with 5 objects, From 1 and To 9, To becomes 4 and the
  // object ends last.
  const int target = std::clamp(To, 0, ControlCount());
  FCtrls.insert(FCtrls.begin() + target, obj);
  FListWork += ControlCount() - From + ControlCount() - target;
}

std::vector<TDesignObject*> TDesignSurface::Selection() const
{
  std::vector<TDesignObject*> out;
  for (TDesignObject* o : FCtrls)
    if (o->SelectMode() != smNone)
      out.push_back(o);
  return out;
}

TDesignObject* TDesignSurface::FirstSelected() const
{
  for (TDesignObject* obj : FCtrls)
    if (obj->SelectMode() == smAny || obj->SelectMode() == smFirst)
      return obj;
  return nullptr;
}

bool TDesignSurface::HasSelection() const
{
  return std::any_of(FCtrls.begin(), FCtrls.end(), [](TDesignObject* o) { return o->SelectMode() != smNone; });
}

void TDesignSurface::SelectedControls(std::vector<TDesignObject*>& AList) const
{
  AList.clear();
  for (TDesignObject* obj : FCtrls) {
    // Each smFirst object is put at the front, so if several exist the last in list order comes
    // first.
    if (obj->SelectMode() == smFirst)
      AList.insert(AList.begin(), obj);
    else if (obj->SelectMode() != smNone)
      AList.push_back(obj);
  }
}

// --- Settings ------------------------------------------------------------------------

void TDesignSurface::SetDrawMargin(bool v)
{
  FDrawMargin = v;
  update();
}

void TDesignSurface::SetColor(TColor v)
{
  FColor = v;
  update();
}

int TDesignSurface::PixelsFromStore(int Store, bool Horizontal) const
{
  // Without units, store and pixel values are the same numbers.
  if (!FUnits)
    return Store;
  // The tiny addition keeps a conversion landing just under a whole number, such as
  // 39.99999999995, from flooring one too low.
  return FloorToInt((Horizontal ? FUnits->StoreToPixelsX(Store) : FUnits->StoreToPixelsY(Store)) + 1e-9);
}

int TDesignSurface::ReadStore(const TStoreLength& L, int Pixels, bool Horizontal) const
{
  // The stored value is returned only while the pixels it produced are unchanged; after a widget
  // resize, the value is derived from the current pixels instead.
  if (L.FromStore && L.Pixels == Pixels)
    return L.Store;
  if (!FUnits)
    return Pixels;
  return FloorToInt((Horizontal ? FUnits->PixelsToStoreX(Pixels) : FUnits->PixelsToStoreY(Pixels)) + 1e-9);
}

void TDesignSurface::WriteStore(TStoreLength& L, int Store, bool Horizontal)
{
  L.Store = Store;
  L.Pixels = PixelsFromStore(Store, Horizontal);
  L.FromStore = true;
}

int TDesignSurface::StoreWidth() const { return ReadStore(FWidth, PixelWidth(), true); }
int TDesignSurface::StoreHeight() const { return ReadStore(FHeight, PixelHeight(), false); }

void TDesignSurface::SetStoreWidth(int v)
{
  WriteStore(FWidth, v, true);
  // Sizing goes through ResizeToPage so the zoom is applied; negative pixel results become 0.
  ResizeToPage(QSize(std::max(FWidth.Pixels, 0), PixelHeight()));
}

void TDesignSurface::SetStoreHeight(int v)
{
  WriteStore(FHeight, v, false);
  ResizeToPage(QSize(PixelWidth(), std::max(FHeight.Pixels, 0)));
}

// Margins pass their own pixels, so a margin last set in store units always reads back unchanged.
int TDesignSurface::StoreLeftMargin() const { return ReadStore(FLeftMargin, FLeftMargin.Pixels, true); }
int TDesignSurface::StoreTopMargin() const { return ReadStore(FTopMargin, FTopMargin.Pixels, false); }
int TDesignSurface::StoreRightMargin() const { return ReadStore(FRightMargin, FRightMargin.Pixels, true); }
int TDesignSurface::StoreBottomMargin() const { return ReadStore(FBottomMargin, FBottomMargin.Pixels, false); }

void TDesignSurface::SetStoreLeftMargin(int v)
{
  WriteStore(FLeftMargin, v, true);
  update();
}
void TDesignSurface::SetStoreTopMargin(int v)
{
  WriteStore(FTopMargin, v, false);
  update();
}
void TDesignSurface::SetStoreRightMargin(int v)
{
  WriteStore(FRightMargin, v, true);
  update();
}
void TDesignSurface::SetStoreBottomMargin(int v)
{
  WriteStore(FBottomMargin, v, false);
  update();
}

void TDesignSurface::SetLeftMargin(int v)
{
  // Setting pixels drops any store value, so store reads then convert from these pixels.
  FLeftMargin = {0, v, false};
  update();
}
void TDesignSurface::SetTopMargin(int v)
{
  FTopMargin = {0, v, false};
  update();
}
void TDesignSurface::SetRightMargin(int v)
{
  FRightMargin = {0, v, false};
  update();
}
void TDesignSurface::SetBottomMargin(int v)
{
  FBottomMargin = {0, v, false};
  update();
}

void TDesignSurface::SetGridSize(double Value)
{
  if (!FUnits)
    return;
  // Without units neither value changes. The pixel pitch is rounded down.
  FIntGridSize = FloorToInt(FUnits->PixelsFromMMX(Value));
  FGridSize = Value;
}

void TDesignSurface::SetImage(std::shared_ptr<TDesignImage> v)
{
  FImage = std::move(v);
  update();
}

void TDesignSurface::SetImageMode(TImageMode v)
{
  FImageMode = v;
  update();
}

void TDesignSurface::SetHasImage(bool Value)
{
  FHasImage = Value;
  update();
}

// Null when the parent widget is not a band.
TDesignBand* TDesignSurface::GetBand() const { return qobject_cast<TDesignBand*>(parentWidget()); }

TChangeRecorder* TDesignSurface::GetUndoManager()
{
  TChangeRecorder* manager = nullptr;
  // The handler fills manager by reference; the result stays null if there is no handler or it
  // sets nothing.
  if (OnGetUndoManager)
    OnGetUndoManager(this, manager);
  return manager;
}

void TDesignSurface::BeforeSave()
{
  setFocus(Qt::OtherFocusReason);
  // A rubber band still being dragged is finished as if released at its far corner.
  if (FAreaSelectVisible)
    SurfaceMouseUp(mbLeft, 0, FAreaSelect.left() + FAreaSelect.width(), FAreaSelect.top() + FAreaSelect.height());
}

void TDesignSurface::ContentPopup(TDesignObject* DesignObject)
{
  if (OnContentPopup)
    OnContentPopup(this, DesignObject);
}

void TDesignSurface::SnapControl(TDesignObject* C)
{
  if (!C || !FSnapToGrid || !FUnits || C->Locked())
    return;
  auto snap = RoundToTens;
  C->SetStoreLeft(snap(C->StoreLeft()));
  C->SetStoreHeight(snap(C->StoreHeight()));
  C->SetStoreTop(snap(C->StoreTop()));
  C->SetStoreWidth(snap(C->StoreWidth()));
}

// --- Painting ------------------------------------------------------------------------

void TDesignSurface::ObjectBoundsChanged(TDesignObject* Obj, const QRect& OldBounds)
{
  InvalidateObjectRect(OldBounds);
  InvalidateObjectRect(Obj->BoundsRect());
}

void TDesignSurface::InvalidateObjectRect(const QRect& R)
{
  // While updates are disabled, the request is dropped, not deferred.
  if (!updatesEnabled())
    return;
  // Normalised so a rectangle with negative size still counts; empty ones are skipped.
  const QRect n = R.normalized();
  if (n.width() <= 0 || n.height() <= 0)
    return;
  if (FUpdateDepth > 0)
    FPendingUpdate |= n;
  else
    UpdateDesignRect(n);
}

TDesignSurface::TUpdateBatch::TUpdateBatch(TDesignSurface* Surface)
  : FSurface(Surface)
{
  ++FSurface->FUpdateDepth;
}

TDesignSurface::TUpdateBatch::~TUpdateBatch()
{
  if (!FSurface)
    return; // the surface went while the batch was open
  // Only the outermost batch flushes, and only when something is pending.
  if (--FSurface->FUpdateDepth > 0 || FSurface->FPendingUpdate.isNull())
    return;
  const QRect pending = FSurface->FPendingUpdate;
  // The pending rectangle is cleared even when updates are off at that moment.
  FSurface->FPendingUpdate = QRect();
  if (FSurface->updatesEnabled())
    FSurface->UpdateDesignRect(pending);
}

void TDesignSurface::UpdateDesignRect(const QRect& R)
{
  // Zoomed, a pixel more on every side covers what rasterising at a fraction reaches.
  update(FZoom == 1.0 ? R : ToWidget(R).adjusted(-1, -1, 1, 1));
}

void TDesignSurface::PaintSurface(TCanvas& Canvas, const QRect& Clip)
{
  const int w = PixelWidth(), h = PixelHeight();
  Canvas.Brush().Color = FColor;
  Canvas.Brush().Style = bsSolid;
  Canvas.FillRect(0, 0, w, h);
  // A picture that cannot be shown draws its mark whatever the image mode.
  if (FHasImage && FImage && FImage->DrawsMark()) {
    // In place of a picture that cannot be shown, its mark covers the page.
    FImage->StretchDraw(Canvas, TRect{0, 0, w, h});
  } else if (FHasImage && FImage && !FImage->IsEmpty()) {
    switch (FImageMode) {
    case imNone: FImage->Draw(Canvas, 0, 0); break;
    case imStretch: FImage->StretchDraw(Canvas, TRect{0, 0, w, h}); break;
    // Centred at natural size; a picture larger than the page gets a negative offset and is
    // cropped evenly: page 800 wide, picture 1000, x = -100.
    case imScale: FImage->Draw(Canvas, (w - FImage->PictureWidth()) / 2, (h - FImage->PictureHeight()) / 2); break;
    }
  }
  if (FShowGrid)
    PaintGrid(*Canvas.Painter(), Clip);
  if (FDrawMargin) {
    const TColor oldColour = Canvas.Pen().Color;
    Canvas.Pen().Color = clAqua;
    Canvas.Brush().Style = bsClear;
    Canvas.Rectangle(LeftMargin(), TopMargin(), w - RightMargin(), h - BottomMargin());
    Canvas.Pen().Color = oldColour;
  }
  QPainter* p = Canvas.Painter();
  // Each object paints from the same base transform, clipped to its bounds with the origin at its
  // top-left corner, so whatever one object changes cannot affect the next.
  const QTransform base = p->worldTransform();
  for (TDesignObject* obj : FCtrls) {
    if (!obj->Visible())
      continue;
    const QRect b = obj->BoundsRect();
    // Objects with no size, or outside the clip, are skipped; later list entries paint over
    // earlier ones.
    if (b.width() <= 0 || b.height() <= 0 || !b.intersects(Clip))
      continue;
    p->setWorldTransform(base);
    p->setClipRect(b, Qt::ReplaceClip);
    Canvas.SetOrigin(b.topLeft());
    Canvas.ResetState();
    obj->Paint(Canvas);
  }
  // The origin, transform and clipping are restored so the rubber band is drawn in surface pixels,
  // unclipped.
  Canvas.SetOrigin(QPoint(0, 0));
  p->setWorldTransform(base);
  p->setClipping(false);
  // The rubber band is in front of every object: a dotted outline, not filled.
  if (FAreaSelectVisible) {
    const QRect band = NormalisedBand(FAreaSelect);
    Canvas.ResetState();
    Canvas.Pen().Style = psDot;
    Canvas.Brush().Style = bsClear;
    Canvas.Rectangle(band.left(), band.top(), band.left() + band.width(), band.top() + band.height());
  }
}

void TDesignSurface::paintEvent(QPaintEvent* Event)
{
  QPainter painter(this);
  if (FZoom == 1.0) {
    TCanvas canvas(&painter);
    PaintSurface(canvas, Event->rect());
    return;
  }
  // Zoomed, everything is drawn in surface pixels through the painter's scale, so text
  // and shapes are rasterised at the zoomed size rather than enlarged afterwards. The
  // widget's last fraction of a pixel beyond the page is painted too.
  painter.fillRect(Event->rect(), ColorToQColor(FColor));
  painter.scale(FZoom, FZoom);
  const QRectF r = Event->rect();
  // The widget rectangle is converted to surface pixels, aligned outwards and grown by one. At
  // zoom 2, (10, 10, 5, 5) gives (5, 5, 2.5, 2.5), then (5, 5, 3, 3), then (4, 4, 5, 5).
  const QRect clip = QRectF(r.x() / FZoom, r.y() / FZoom, r.width() / FZoom, r.height() / FZoom)
                         .toAlignedRect()
                         .adjusted(-1, -1, 1, 1);
  TCanvas canvas(&painter);
  PaintSurface(canvas, clip);
}

// --- The view ------------------------------------------------------------------------

void TDesignSurface::ResizeToPage(const QSize& Page)
{
  if (FZoom == 1.0) {
    resize(Page);
    return;
  }
  // FPageSize holds the surface size only while zoomed; at 100 % the widget size is the page size.
  FPageSize = Page;
  resize(RoundEven(Page.width() * FZoom), RoundEven(Page.height() * FZoom));
}

void TDesignSurface::SetZoom(double Value)
{
  // Rejects zero, negative values and NaN.
  if (!(Value > 0) || Value == FZoom)
    return;
  // Read before FZoom changes, because PixelWidth and PixelHeight depend on the zoom.
  const QSize page(PixelWidth(), PixelHeight());
  FZoom = Value;
  ResizeToPage(page);
  // An open in-place editor stays over its object, at the object's zoomed size.
  for (TDesignObject* obj : FCtrls)
    if (obj->Editor())
      obj->PlaceEditor();
  update();
}

QPoint TDesignSurface::ToDesign(const QPointF& WidgetPoint) const
{
  if (FZoom == 1.0)
    return WidgetPoint.toPoint();
  // Rounding down maps a point anywhere inside a zoomed pixel to that pixel: at zoom 2, x 7.9
  // gives 3.
  return QPoint(FloorToInt(WidgetPoint.x() / FZoom), FloorToInt(WidgetPoint.y() / FZoom));
}

QRect TDesignSurface::ToWidget(const QRect& DesignRect) const
{
  if (FZoom == 1.0)
    return DesignRect;
  const QRectF r(DesignRect.x() * FZoom, DesignRect.y() * FZoom, DesignRect.width() * FZoom,
                 DesignRect.height() * FZoom);
  // Aligned outwards so that partly covered widget pixels are included.
  return r.normalized().toAlignedRect();
}

void TDesignSurface::SetShowGrid(bool Value)
{
  if (FShowGrid == Value)
    return;
  FShowGrid = Value;
  update();
}

void TDesignSurface::PaintGrid(QPainter& Painter, const QRect& Clip)
{
  if (!FUnits || !(FGridSize > 0))
    return;
  // The dots are single screen pixels at any zoom, so they are placed through the
  // painter's transform and drawn without it. Each sits on the surface pixel an object
  // snapped to that point occupies. Where dots of the grid's own pitch would crowd
  // closer than a few screen pixels, only every 2nd, 5th, 10th ... is shown.
  const QTransform toScreen = Painter.worldTransform();
  // The horizontal scale of the painter's transform: 2 at zoom 2.
  const double scale = std::hypot(toScreen.m11(), toScreen.m12());
  constexpr double kMinSpacing = 8.0;
  double pitch = FGridSize;
  static const int kSteps[] = {1, 2, 5, 10, 20, 50, 100};
  // The first multiple giving at least 8 screen pixels both ways is kept; if none does, the pitch
  // stays at 100 steps. If 1 mm spans 4 screen pixels, step 1 gives 4 and step 2 gives 8, so every
  // 2nd millimetre is shown.
  for (int step : kSteps) {
    pitch = FGridSize * step;
    if (FUnits->PixelsFromMMX(pitch) * scale >= kMinSpacing && FUnits->PixelsFromMMY(pitch) * scale >= kMinSpacing)
      break;
  }
  const int w = PixelWidth(), h = PixelHeight();
  const QRect area = Clip.intersected(QRect(0, 0, w, h));
  if (area.isEmpty())
    return;
  // The first dot index at or before the area's edge, never below 0.
  auto firstIndex = [](double FromMM, double Pitch) { return std::max(0, int(std::floor(FromMM / Pitch))); };
  const int i0 = firstIndex(FUnits->PixelsToMMX(area.left()), pitch);
  const int j0 = firstIndex(FUnits->PixelsToMMY(area.top()), pitch);
  std::vector<int> xs, ys;
  for (int i = i0;; ++i) {
    // The pitch in millimetres times 10 gives store units. Dots up to a pixel outside the area are
    // kept, and none beyond the page.
    const int x = RoundEven(FUnits->StoreToPixelsX(i * pitch * 10.0));
    if (x > area.right() + 1 || x >= w)
      break;
    if (x >= area.left() - 1)
      xs.push_back(x);
  }
  for (int j = j0;; ++j) {
    const int y = RoundEven(FUnits->StoreToPixelsY(j * pitch * 10.0));
    if (y > area.bottom() + 1 || y >= h)
      break;
    if (y >= area.top() - 1)
      ys.push_back(y);
  }
  QPolygon dots;
  dots.reserve(int(xs.size() * ys.size()));
  for (int y : ys)
    for (int x : xs)
      dots << toScreen.map(QPointF(x, y)).toPoint();
  Painter.save();
  Painter.resetTransform();
  Painter.setClipping(false);
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
  Painter.drawPoints(dots);
  Painter.restore();
}
