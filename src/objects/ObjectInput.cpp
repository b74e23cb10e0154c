// A design object's own mouse handling: the handle zones, selecting with a click or a
// Shift-click, dragging to move or resize, and editing the text in place.
#include "objects/DesignObject.h"

#include "platform/Rounding.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// Ends the in-place edit when the editor loses the keyboard focus.
class TEditorWatch : public QObject {
public:
  // Parent is the editor, so the watch is deleted along with it; FOwner is not owned.
  TEditorWatch(TDesignObject* Owner, QObject* Parent)
    : QObject(Parent)
    , FOwner(Owner)
  {}
  // Focus loss commits the edit through StopEdit. DetachEditor removes this filter first, so the
  // editor hiding itself cannot commit the edit a second time.
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() == QEvent::FocusOut)
      FOwner->StopEdit();
    // Escape leaves the editor and keeps the text as it was.
    if (Event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(Event);
      // Only a bare Escape counts; the keypad flag alone is ignored. Returning true keeps the key
      // from the editor.
      if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        FOwner->CancelEdit();
        return true;
      }
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  TDesignObject* FOwner;
};

// The text as the editor shows it: every CR LF, CR or LF becomes one LF.
QString EditorText(QString Text)
{
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(u'\r', u'\n');
  return Text;
}

} // namespace

// Gives a handle number from 0 to 8, where 8 means the body. Edge zones are 6 pixels wide, or in
// perceptual mode a quarter of the size with at least 2. For example, W=40 gives zx=10, so X=5
// falls in the left zone.
int TDesignObject::HandleAt(int X, int Y) const
{
  const int W = Width(), H = Height();
  int zx = 6, zy = 6;
  if (FPerceptual) {
    zx = std::max(W / 4, 2);
    zy = std::max(H / 4, 2);
  }
  // A horizontal line has only its two ends and its body. When the zones overlap, the right end
  // wins because it is tested second: with W=10 and X=5, both tests pass and 6 is returned.
  if (FBorderShape == bshHLine) {
    int result = 8;
    if (X <= zx)
      result = 1;
    if (X >= W - zx)
      result = 6;
    return result;
  }
  // On a vertical line the top end wins an overlap, since it returns first.
  if (FBorderShape == bshVLine) {
    if (Y <= zy)
      return 3;
    if (Y >= H - zy)
      return 4;
    return 8;
  }
  // The table is indexed [column][row]. For example, a press at the right edge near the top gives
  // table[2][0], which is 5 (NE).
  const int column = X <= zx ? 0 : (X >= W - zx ? 2 : 1);
  const int row = Y <= zy ? 0 : (Y >= H - zy ? 2 : 1);
  static const int table[3][3] = {
      {0, 1, 2}, // left column: top, middle, bottom
      {3, 8, 4}, // middle column
      {5, 6, 7}, // right column
  };
  return table[column][row];
}

// Follows the table's order: 0 NW, 1 W, 2 SW, 3 N, 4 S, 5 NE, 6 E, 7 SE, 8 move. Any other number
// moves the whole object.
TMoveMode TDesignObject::MoveModeOfHandle(int Handle)
{
  static const TMoveMode modes[] = {mmNW, mmW, mmSW, mmN, mmS, mmNE, mmE, mmSE, mmMove};
  return Handle >= 0 && Handle <= 8 ? modes[Handle] : mmMove;
}

Qt::CursorShape TDesignObject::CursorOfHandle(int Handle)
{
  switch (Handle) {
  case 0:
  case 7: return Qt::SizeFDiagCursor;
  case 1:
  case 6: return Qt::SizeHorCursor;
  case 2:
  case 5: return Qt::SizeBDiagCursor;
  case 3:
  case 4: return Qt::SizeVerCursor;
  default: return Qt::SizeAllCursor;
  }
}

// In create mode the press goes to the creation handler in surface coordinates. Otherwise Shift
// toggles the object in or out of the selection, and a plain click makes an unselected object the
// first one. A plain click on an already selected object changes nothing and reports nothing.
void TDesignObject::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
  if (Button != mbLeft)
    return;
  if (HostSurface() && HostSurface()->DesignMode() == dmCreate && OnBeginCreateChild) {
    OnBeginCreateChild(this, Shift, X + Left(), Y + Top());
    return;
  }
  bool changed = false;
  if (Shift & ssShift) {
    SetSelectMode(FSelectMode != smNone ? smNone : smFollow);
    changed = true;
  } else if (FSelectMode == smNone) {
    SetSelectMode(smFirst);
    changed = true;
  }
  if (changed && OnSelected)
    OnSelected(this, FSelectMode);
}

void TDesignObject::MouseMove(TShiftState Shift, int X, int Y)
{
  if (HostSurface() && HostSurface()->DesignMode() == dmCreate && OnInCreateChild) {
    OnInCreateChild(this, Shift, X + Left(), Y + Top());
    return;
  }
  if (FEditing || FLocked)
    return;
  // Exactly the left button with no key held. The first move starts the drag, and later moves
  // continue it.
  if (Shift == ssLeft) {
    if (MoveMode == mmNone)
      BeginMove(X, Y);
    else
      DragMove(X, Y);
  } else if (Shift == 0) {
    SetCursor(CursorOfHandle(HandleAt(X, Y)));
  }
}

void TDesignObject::MouseUp(TMouseButton, TShiftState Shift, int X, int Y)
{
  if (HostSurface() && HostSurface()->DesignMode() == dmCreate && OnEndCreateChild) {
    OnEndCreateChild(this, Shift, X + Left(), Y + Top());
    return;
  }
  if (MoveMode != mmNone)
    EndMove();
}

// The handler runs first. Editing in place then starts only on the first selected object.
void TDesignObject::DblClick()
{
  if (OnDblClick)
    OnDblClick(this);
  if (FCanEdit && FSelectMode == smFirst)
    StartEdit();
}

// Records the press point and reports a zero offset, so listeners learn the mode before any
// movement happens.
void TDesignObject::BeginMove(int X, int Y)
{
  if (FLocked)
    return;
  const int h = HandleAt(X, Y);
  MoveMode = MoveModeOfHandle(h);
  SetCursor(CursorOfHandle(h));
  OldX = X;
  OldY = Y;
  if (OnMoved)
    OnMoved(this, MoveMode, 0, 0);
}

// X and Y are relative to the object. The offset is taken from OldX and OldY, which Move advances
// only when the right or bottom edge moves.
void TDesignObject::DragMove(int X, int Y)
{
  if (FLocked)
    return;
  FIsMoving = true;
  const int dx = X - OldX, dy = Y - OldY;
  Move(MoveMode, dx, dy);
  if (OnMoved)
    OnMoved(this, MoveMode, dx, dy);
}

// The mode is cleared before the host ends the group move and snaps, so those steps see the drag
// as finished.
void TDesignObject::EndMove()
{
  MoveMode = mmNone;
  FIsMoving = false;
  if (TObjectHost* surface = HostSurface()) {
    surface->EndControlMove(this);
    surface->SnapSelected();
  }
  RefreshObject();
}

// Mouse coordinates are relative to the object, so when the left or top edge moves, the press
// point moves with it and OldX/OldY stay put. When the right or bottom edge moves, OldX/OldY
// advance instead. For example, in mmE with OldX=100 and the mouse at 110, the width grows by 10
// and OldX becomes 110. In mmW with MoveX=-5, the left edge moves 5 left and the width grows by 5,
// so the right edge stays where it is.
void TDesignObject::Move(TMoveMode Mode, int MoveX, int MoveY)
{
  if (FLocked)
    return;
  // Worked out in 64 bits: an object at the end of the range stays there.
  long long l = Left(), t = Top(), w = Width(), h = Height();
  bool left = false, top = false, width = false, height = false;
  auto moveLeft = [&] {
    l += MoveX;
    w -= MoveX;
    left = width = true;
  };
  auto moveRight = [&] {
    w += MoveX;
    OldX += MoveX;
    width = true;
  };
  auto moveTop = [&] {
    t += MoveY;
    h -= MoveY;
    top = height = true;
  };
  auto moveBottom = [&] {
    h += MoveY;
    OldY += MoveY;
    height = true;
  };
  switch (Mode) {
  case mmNone:
  case mmMove:
    l += MoveX;
    t += MoveY;
    left = top = true;
    break;
  case mmW: moveLeft(); break;
  case mmE: moveRight(); break;
  case mmN: moveTop(); break;
  case mmS: moveBottom(); break;
  case mmNW:
    moveLeft();
    moveTop();
    break;
  case mmSW:
    moveLeft();
    moveBottom();
    break;
  case mmNE:
    moveRight();
    moveTop();
    break;
  case mmSE:
    moveRight();
    moveBottom();
    break;
  }
  // Only the sides that changed refresh their stored values.
  SetBounds(ClampToInt(l), ClampToInt(t), ClampToInt(w), ClampToInt(h));
  if (left)
    UpdateStoreLeft();
  if (top)
    UpdateStoreTop();
  if (width)
    UpdateStoreWidth();
  if (height)
    UpdateStoreHeight();
}

// With FWantPopup set, the host's content editor replaces editing in place. The editor and its
// watch are created once and reused across edits. Focus is set last, so a later focus loss ends
// the edit.
void TDesignObject::StartEdit()
{
  if (FWantPopup) {
    if (TObjectHost* surface = HostSurface())
      surface->ContentPopup(this);
    return;
  }
  if (!FParent)
    return;
  if (!FEditor) {
    FEditor = new QPlainTextEdit(FParent->HostWidget());
    FEditorWatch = new TEditorWatch(this, FEditor);
    FEditor->installEventFilter(FEditorWatch);
  }
  FEditor->hide();
  FEditor->setPlainText(EditorText(FText));
  QPalette pal = FEditor->palette();
  pal.setColor(QPalette::Text, ColorToQColor(FFontColour));
  FEditor->setPalette(pal);
  FEditor->setFrameShape(QFrame::Box);
  FEditor->setFrameShadow(QFrame::Plain);
  FEditor->setLineWidth(1);
  PlaceEditor();
  QTextOption option = FEditor->document()->defaultTextOption();
  option.setAlignment(Alignment());
  FEditor->document()->setDefaultTextOption(option);
  FEditor->selectAll();
  FEditor->show();
  FEditing = true;
  FEditor->setFocus(Qt::OtherFocusReason);
}

// Callers check first that FEditor is set. The watch is not deleted here; it goes away with the
// editor, since it is the editor's child.
QPlainTextEdit* TDesignObject::DetachEditor()
{
  QPlainTextEdit* editor = FEditor;
  FEditor = nullptr;
  editor->removeEventFilter(FEditorWatch);
  FEditorWatch = nullptr;
  return editor;
}

void TDesignObject::CancelEdit()
{
  if (!FEditor)
    return;
  QPlainTextEdit* editor = DetachEditor();
  editor->hide();
  // deleteLater is needed because this can run inside the editor's own key event, through the
  // watch.
  editor->deleteLater();
  FEditing = false;
  // The page takes the keys again, so a second Escape selects nothing.
  if (FParent)
    FParent->HostWidget()->setFocus(Qt::OtherFocusReason);
  RefreshObject();
}

void TDesignObject::PlaceEditor()
{
  if (!FEditor || !FParent)
    return;
  const double zoom = FParent->Zoom();
  QFont font(FFontName);
  // Converts points to pixels, rounded to the nearest pixel. For example, 10 pt at 96 dpi gives
  // (960+36)/72 = 13, and at zoom 1.5 that becomes lround(19.5) = 20. The result is kept between 1
  // and 2000.
  const int pixels = (FFontSize * FEditor->logicalDpiY() + 36) / 72;
  font.setPixelSize(std::clamp(zoom == 1.0 ? pixels : int(std::lround(pixels * zoom)), 1, 2000));
  FEditor->setFont(font);
  FEditor->setGeometry(FParent->ToWidget(BoundsRect().normalized()));
}

void TDesignObject::StopEdit()
{
  if (!FEditor)
    return;
  // Detach the editor first: its focus loss, or being hidden, must not end the edit twice.
  QPlainTextEdit* editor = DetachEditor();
  // The editor breaks lines with LF; texts keep CR LF, and an unchanged text keeps its
  // own line breaks.
  const QString oldText = FText;
  const QString edited = editor->toPlainText();
  QString newText = oldText;
  // For example, "a\r\nb" shows as "a\nb". If it is left as is, the original text is kept; if it
  // is edited to "a\nbc", it is stored as "a\r\nbc". OnEdited runs even when nothing changed, and
  // it runs before SetText.
  if (edited != EditorText(oldText)) {
    newText = edited;
    newText.replace(u'\n', QStringLiteral("\r\n"));
  }
  if (OnEdited)
    OnEdited(this, oldText, newText);
  SetText(newText);
  editor->hide();
  editor->deleteLater();
  FEditing = false;
  RefreshObject();
}
