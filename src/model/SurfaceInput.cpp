// Selection and direct manipulation on a design surface: routing the mouse to the
// objects, the rubber band, carrying a drag over to the other selected objects,
// snapping, creating objects in create mode, and the selection commands.
#include "model/Surface.h"

#include "model/ChangeRecorder.h"
#include "objects/DesignObject.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

namespace {
enum { kPress = 0, kMove, kRelease, kDoubleClick };
} // namespace

// Turns a band dragged up or to the left, which is stored with a negative width or height, into a
// positive rectangle. Example: left 50 with width -20 gives right 30; the swap then makes left 30,
// right 50 and width 20.
QRect NormalisedBand(const QRect& Band)
{
  int left = Band.left(), top = Band.top();
  int right = left + Band.width(), bottom = top + Band.height();
  if (right < left)
    std::swap(left, right);
  if (bottom < top)
    std::swap(top, bottom);
  return QRect(left, top, right - left, bottom - top);
}

TDesignObject* TDesignSurface::ObjectAt(const QPoint& P) const
{
  // The search walks from the back of the list, so where objects overlap the one drawn last, on
  // top, wins; hidden objects are skipped.
  for (auto it = FCtrls.rbegin(); it != FCtrls.rend(); ++it) {
    TDesignObject* obj = *it;
    if (obj->Visible() && obj->BoundsRect().contains(P))
      return obj;
  }
  return nullptr;
}

void TDesignSurface::RouteMouse(QMouseEvent* Event, int Kind)
{
  // The side buttons (back, forward and the like) take no part in designing.
  if (Kind != kMove && !(Event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
    Event->ignore();
    return;
  }
  // The surface pixel under the pointer, whatever the zoom.
  const QPoint p = ToDesign(Event->position());
  const TShiftState shift = ShiftStateOf(Event);
  const TMouseButton button = MouseButtonOf(Event);
  if (Kind == kPress || Kind == kDoubleClick) {
    // The pressed target keeps the mouse until every button is released.
    if (!FMouseTarget && !FMouseOnSurface) {
      FMouseTarget = ObjectAt(p);
      FMouseOnSurface = FMouseTarget == nullptr;
    }
    // Objects get coordinates relative to their own top-left corner, while the surface handlers
    // get absolute surface coordinates.
    if (FMouseTarget) {
      TDesignObject* target = FMouseTarget;
      if (Kind == kDoubleClick)
        target->DblClick();
      // The double-click may have opened the editor or changed the list; the target
      // is still valid because nothing deletes objects from within a click.
      if (FMouseTarget == target)
        target->MouseDown(button, shift | (Kind == kDoubleClick ? ssDouble : 0), p.x() - target->Left(),
                          p.y() - target->Top());
    } else {
      SurfaceMouseDown(button, shift | (Kind == kDoubleClick ? ssDouble : 0), p.x(), p.y());
    }
    return;
  }
  if (Kind == kMove) {
    if (FMouseTarget) {
      FMouseTarget->MouseMove(shift, p.x() - FMouseTarget->Left(), p.y() - FMouseTarget->Top());
      // FMouseTarget is read again after MouseMove, and the cursor is taken from it only if it is
      // still set.
      if (FMouseTarget)
        setCursor(FMouseTarget->Cursor());
      return;
    }
    if (FMouseOnSurface) {
      SurfaceMouseMove(shift, p.x(), p.y());
      return;
    }
    // No button held: the object under the pointer shows its hover cursor.
    if (TDesignObject* hover = ObjectAt(p)) {
      hover->MouseMove(shift, p.x() - hover->Left(), p.y() - hover->Top());
      setCursor(hover->Cursor());
    } else {
      unsetCursor();
      SurfaceMouseMove(shift, p.x(), p.y());
    }
    return;
  }
  // Release.
  TDesignObject* target = FMouseTarget;
  const bool onSurface = FMouseOnSurface;
  // The capture ends only when the last held button comes up. Releasing one of two held buttons
  // keeps the target, and that release still goes to it.
  if (Event->buttons() == Qt::NoButton) {
    FMouseTarget = nullptr;
    FMouseOnSurface = false;
  }
  if (target)
    target->MouseUp(button, shift, p.x() - target->Left(), p.y() - target->Top());
  else if (onSurface)
    SurfaceMouseUp(button, shift, p.x(), p.y());
}

void TDesignSurface::mousePressEvent(QMouseEvent* Event) { RouteMouse(Event, kPress); }

void TDesignSurface::mouseMoveEvent(QMouseEvent* Event) { RouteMouse(Event, kMove); }

void TDesignSurface::mouseReleaseEvent(QMouseEvent* Event) { RouteMouse(Event, kRelease); }

void TDesignSurface::mouseDoubleClickEvent(QMouseEvent* Event) { RouteMouse(Event, kDoubleClick); }

void TDesignSurface::contextMenuEvent(QContextMenuEvent* Event)
{
  // The object's own menu, opened without touching the selection.
  TDesignObject* obj = ObjectAt(ToDesign(Event->pos()));
  // Nothing opens when no visible object is under the pointer or when the object has no menu.
  if (obj && obj->PopupMenu())
    obj->PopupMenu()->popup(Event->globalPos());
}

// --- The rubber band ----------------------------------------------------------------------

void TDesignSurface::InvalidateBandOutline(const QRect& Band)
{
  // Only four 2-pixel strips along the outline are repainted, after the rectangle grows by one
  // pixel, instead of the whole area. Example: a 5×5 band at (10,10) becomes 7×7 at (9,9); the
  // strips start at rows 9 and 14 and at columns 9 and 14.
  const QRect r = NormalisedBand(Band).adjusted(-1, -1, 1, 1);
  UpdateDesignRect(QRect(r.left(), r.top(), r.width(), 2));
  UpdateDesignRect(QRect(r.left(), r.bottom() - 1, r.width(), 2));
  UpdateDesignRect(QRect(r.left(), r.top(), 2, r.height()));
  UpdateDesignRect(QRect(r.right() - 1, r.top(), 2, r.height()));
}

void TDesignSurface::SurfaceMouseDown(TMouseButton, TShiftState, int X, int Y)
{
  // A press on empty surface clears the selection and starts a new 1×1 band at the press point.
  // Any band still on screen is erased first.
  SelectNone();
  if (FAreaSelectVisible)
    InvalidateBandOutline(FAreaSelect);
  FAreaSelect = QRect(X, Y, 1, 1);
  FAreaSelectVisible = true;
  InvalidateBandOutline(FAreaSelect);
}

void TDesignSurface::SurfaceMouseMove(TShiftState, int X, int Y)
{
  if (FAreaSelectVisible) {
    InvalidateBandOutline(FAreaSelect);
    // Width and height become X - left and Y - top, so they go negative when the pointer is above
    // or left of the start point; NormalisedBand corrects this wherever the band is used.
    FAreaSelect.setWidth(X - FAreaSelect.left());
    FAreaSelect.setHeight(Y - FAreaSelect.top());
    InvalidateBandOutline(FAreaSelect);
  }
  if (OnShowPosition)
    OnShowPosition(this, X, Y);
}

void TDesignSurface::SurfaceMouseUp(TMouseButton, TShiftState, int, int)
{
  if (!FAreaSelectVisible)
    return;
  // Normalised, so that dragging in any direction gives the same rectangle.
  const QRect band = NormalisedBand(FAreaSelect);
  const int left = band.left(), top = band.top();
  const int right = left + band.width(), bottom = top + band.height();
  // In select mode, only objects lying wholly inside the band get selected; an object that merely
  // overlaps it is left as it was. In any other mode the band gives the new object's bounds, and
  // nothing is added if OnCreateObject leaves the pointer null.
  if (FDesignMode == dmSelect) {
    for (TDesignObject* obj : FCtrls) {
      if (obj->Left() >= left && obj->Left() + obj->Width() <= right && obj->Top() >= top &&
          obj->Top() + obj->Height() <= bottom)
        obj->SetSelectMode(smAny);
    }
    if (OnSelectionChanged)
      OnSelectionChanged(this);
  } else if (OnCreateObject) {
    TDesignObject* obj = nullptr;
    OnCreateObject(this, obj);
    if (obj)
      AddControlAt(obj, QRect(left, top, right - left, bottom - top));
  }
  InvalidateBandOutline(FAreaSelect);
  FAreaSelectVisible = false;
}

// --- Object events ---------------------------------------------------------------------------

void TDesignSurface::ControlSelected(TDesignObject* Sender, TSelectMode Mode)
{
  // smFirst deselects every other object inside one update batch, so the surface repaints only
  // once.
  if (Mode == smFirst) {
    const TUpdateBatch batch(this);
    for (TDesignObject* obj : FCtrls)
      if (obj != Sender && obj->SelectMode() != smNone)
        obj->SetSelectMode(smNone);
    if (OnShowPosition)
      OnShowPosition(this, Sender->Left(), Sender->Top());
  }
  if (OnSelectionChanged)
    OnSelectionChanged(this);
}

void TDesignSurface::ControlMoved(TDesignObject* Sender, TMoveMode Mode, int X, int Y)
{
  // Each object is recorded once, before anything has moved, so one Undo puts the
  // whole drag back.
  TChangeRecorder* undo = GetUndoManager();
  const TUpdateBatch batch(this);
  for (TDesignObject* obj : FCtrls) {
    if (undo && (obj == Sender || obj->SelectMode() != smNone))
      undo->AddMoved(this, obj);
    if (obj == Sender) {
      if (OnShowPosition)
        OnShowPosition(this, Sender->Left(), Sender->Top());
    } else if (obj->SelectMode() != smNone) {
      // While dragged along, the object paints its frame and handles only.
      if (!obj->IsMoving()) {
        obj->SetIsMoving(true);
        obj->Invalidate();
      }
      // Each follower receives the same Mode, X and Y that the dragged object reported.
      obj->Move(Mode, X, Y);
    }
  }
}

void TDesignSurface::ControlEdited(TDesignObject* Sender, const QString&, const QString&)
{
  // The group wraps this single change record; with no undo manager, nothing is recorded.
  const TUndoGroup group(GetUndoManager());
  if (group.Manager())
    group.Manager()->AddChanged(this, Sender);
}

void TDesignSurface::EndControlMove(TDesignObject* Sender)
{
  const TUpdateBatch batch(this);
  for (TDesignObject* obj : FCtrls) {
    // Followers leave the moving state and repaint in full, while the sender is left alone; after
    // that, the undo step is ended.
    if (obj != Sender && obj->SelectMode() != smNone && obj->IsMoving()) {
      obj->SetIsMoving(false);
      obj->Invalidate();
    }
  }
  if (TChangeRecorder* undo = GetUndoManager())
    undo->EndUndo();
}

void TDesignSurface::SnapSelected()
{
  // Does nothing while snapping is off; otherwise each selected object goes through SnapControl.
  if (!FSnapToGrid)
    return;
  for (TDesignObject* obj : FCtrls)
    if (obj->SelectMode() != smNone)
      SnapControl(obj);
}

// --- Selection commands ----------------------------------------------------------------------

void TDesignSurface::SelectAll()
{
  const TUpdateBatch batch(this);
  for (TDesignObject* obj : FCtrls)
    obj->SetSelectMode(smAny);
  if (OnSelectionChanged)
    OnSelectionChanged(this);
}

void TDesignSurface::SelectNone()
{
  // Only objects that are currently selected are changed, but OnSelectionChanged fires even when
  // none were selected.
  const TUpdateBatch batch(this);
  for (TDesignObject* obj : FCtrls)
    if (obj->SelectMode() != smNone)
      obj->SetSelectMode(smNone);
  if (OnSelectionChanged)
    OnSelectionChanged(this);
}

void TDesignSurface::InvertSelection()
{
  const TUpdateBatch batch(this);
  for (TDesignObject* obj : FCtrls)
    obj->SetSelectMode(obj->SelectMode() == smNone ? smAny : smNone);
  if (OnSelectionChanged)
    OnSelectionChanged(this);
}

bool TDesignSurface::event(QEvent* Event)
{
  if (Event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(Event);
    const TDesignObject* obj = ObjectAt(ToDesign(help->pos()));
    const QString tip = obj ? obj->ToolTipText() : QString();
    // With no object, or with empty tip text, any open tip is hidden. Returning true in both
    // branches stops QWidget::event from handling the tooltip.
    if (tip.isEmpty()) {
      QToolTip::hideText();
      Event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(Event);
}
