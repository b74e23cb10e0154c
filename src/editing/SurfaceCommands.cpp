// Arrange and format commands of a design surface: align, size, order, nudge, lock and
// the property commands, each acting on the selected objects as one undo step.
#include "model/Surface.h"

#include "editing/Undo.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"
#include "platform/Rounding.h"

#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

// Adds one undo record of the given kind for O; uaMoved and uaSized have their own calls, and
// every other kind, uaChanged included, is recorded as a change. With no recorder the object is
// simply not recorded.
void Record(TChangeRecorder* M, int Kind, TDesignSurface* S, TDesignObject* O)
{
  if (!M)
    return;
  switch (Kind) {
  case uaMoved: M->AddMoved(S, O); break;
  case uaSized: M->AddSized(S, O); break;
  default: M->AddChanged(S, O); break;
  }
}

} // namespace

// The commands, on the surface's public operations only.
namespace SurfaceCommands {

// Runs Change on every selected object inside one undo group, recording each as Kind
// first; true when anything was selected.
template <class TChange> bool ForSelected(TDesignSurface& S, int Kind, TChange Change)
{
  // One group spans the whole loop, so the records of all selected objects are meant to form one
  // undo step.
  TUndoGroup group(S.GetUndoManager());
  bool any = false;
  for (TDesignObject* o : S.Controls()) {
    if (o->SelectMode() == smNone)
      continue;
    any = true;
    // Recorded before Change runs: the recorder copies the object's settings when the record is
    // made, so undo puts back the values from before the change.
    Record(group.Manager(), Kind, &S, o);
    Change(o);
  }
  // True as soon as one object is selected, even when Change leaves its values as they were.
  return any;
}

// --- Alignment ------------------------------------------------------------------------------

namespace {
// The objects aligned to the reference: smAny and smFollow objects other than it.
bool IsAligned(const TDesignObject* O, const TDesignObject* Ref)
{
  // Any other mode, smNone included, leaves the object where it is, and the reference itself is
  // never moved.
  return O != Ref && (O->SelectMode() == smAny || O->SelectMode() == smFollow);
}
} // namespace

namespace {
// Places every object aligned to the reference (the first selected) as one undo group.
template <class TPlace> void AlignToReference(TDesignSurface* S, TPlace Place)
{
  // The reference is the first selected object; with nothing selected no undo group is opened and
  // nothing moves.
  const TDesignObject* ref = S->FirstSelected();
  if (!ref)
    return;
  TUndoGroup group(S->GetUndoManager());
  for (TDesignObject* o : S->Controls()) {
    if (!IsAligned(o, ref))
      continue;
    // Recorded as a move before it is placed. The recorder adds an object only once per run of
    // moves, so its first position is the one that is kept.
    Record(group.Manager(), uaMoved, S, o);
    Place(o, ref);
  }
}
} // namespace

void AlignLefts(TDesignSurface& S)
{
  // A plain copy of the reference's left edge, so no clamping is needed here.
  AlignToReference(&S, [](TDesignObject* o, const TDesignObject* ref) { o->SetStoreLeft(ref->StoreLeft()); });
}

// Positions are worked out in 64 bits and kept within the range a layout file holds.
void AlignRights(TDesignSurface& S)
{
  AlignToReference(&S, [](TDesignObject* o, const TDesignObject* ref) {
    // Example: a reference at left 100 with width 50 and an object of width 20 gives left 130, so
    // both right edges end at 150. The sum is taken in 64 bits so that it cannot overflow before
    // ClampToInt.
    o->SetStoreLeft(ClampToInt((long long)ref->StoreLeft() + ref->StoreWidth() - o->StoreWidth()));
  });
}

void AlignHCentres(TDesignSurface& S)
{
  AlignToReference(&S, [](TDesignObject* o, const TDesignObject* ref) {
    // Example: a reference at left 100 with width 50 and an object of width 20 gives 100 + 25 - 10
    // = 115, so both centres sit at 125.
    o->SetStoreLeft(ClampToInt((long long)ref->StoreLeft() + RoundEven(ref->StoreWidth() / 2.0) -
                               RoundEven(o->StoreWidth() / 2.0)));
  });
}

void AlignTops(TDesignSurface& S)
{
  AlignToReference(&S, [](TDesignObject* o, const TDesignObject* ref) { o->SetStoreTop(ref->StoreTop()); });
}

void AlignBases(TDesignSurface& S)
{
  AlignToReference(&S, [](TDesignObject* o, const TDesignObject* ref) {
    // Example: a reference at top 40 with height 30 and an object of height 10 gives top 60, so
    // both bottoms end at 70.
    o->SetStoreTop(ClampToInt((long long)ref->StoreTop() + ref->StoreHeight() - o->StoreHeight()));
  });
}

void AlignVCentres(TDesignSurface& S)
{
  AlignToReference(&S, [](TDesignObject* o, const TDesignObject* ref) {
    // The vertical form of AlignHCentres, on tops and heights in place of lefts and widths.
    o->SetStoreTop(ClampToInt((long long)ref->StoreTop() + RoundEven(ref->StoreHeight() / 2.0) -
                              RoundEven(o->StoreHeight() / 2.0)));
  });
}

// --- Sizes ------------------------------------------------------------------------------------

namespace {
// Which of the selected objects' sizes every selected object is given.
enum class TPick { Min, Max, Average };
}

void SizeSelection(TDesignSurface* S, bool Width, TPick Pick)
{
  // The selection is collected first, so that the target value is known before any object changes.
  std::vector<TDesignObject*> sel;
  for (TDesignObject* o : S->Controls())
    if (o->SelectMode() != smNone)
      sel.push_back(o);
  if (sel.empty())
    return;
  long long sum = 0;
  // Min starts at INT_MAX and the other picks at INT_MIN, so the first object's size always
  // replaces the start value; for Average the tracked maximum is discarded below.
  int value = Pick == TPick::Min ? INT_MAX : INT_MIN;
  for (TDesignObject* o : sel) {
    const int v = Width ? o->StoreWidth() : o->StoreHeight();
    // The sum is kept in 64 bits, so many large sizes cannot overflow it.
    sum += v;
    value = Pick == TPick::Min ? std::min(value, v) : std::max(value, v);
  }
  if (Pick == TPick::Average) {
    // Example: widths 10, 20 and 40 sum to 70, and 70 / 3 gives 23, since integer division drops
    // the fraction. When the surface snaps to grid the result then goes through RoundToTens.
    value = int(sum / (long long)sel.size());
    if (S->SnapToGrid())
      value = RoundToTens(value);
  }
  // The undo group is opened only after the value is known and something is selected.
  TUndoGroup group(S->GetUndoManager());
  for (TDesignObject* o : sel) {
    Record(group.Manager(), uaSized, S, o);
    if (Width)
      o->SetStoreWidth(value);
    else
      o->SetStoreHeight(value);
  }
}

void SizeSameWidth(TDesignSurface& S)
{
  // The reference's size is read before any change. The reference is selected too, so it is also
  // recorded and set to its own size.
  if (TDesignObject* ref = S.FirstSelected()) {
    const int w = ref->StoreWidth();
    ForSelected(S, uaSized, [w](TDesignObject* o) { o->SetStoreWidth(w); });
  }
}

void SizeSameHeight(TDesignSurface& S)
{
  if (TDesignObject* ref = S.FirstSelected()) {
    const int h = ref->StoreHeight();
    ForSelected(S, uaSized, [h](TDesignObject* o) { o->SetStoreHeight(h); });
  }
}

// --- Order ------------------------------------------------------------------------------------

// Walking upwards, each selected object goes to index 0, so the selection ends at the
// bottom in reversed order. Each is recorded with its index when its turn comes, which
// is its index before the command: the objects moved before it were below it already.
void SendBack(TDesignSurface& S)
{
  TUndoGroup group(S.GetUndoManager());
  std::vector<TDesignObject*> moving;
  const auto& list = S.Controls();
  for (int i = 0; i < S.ControlCount(); ++i) {
    TDesignObject* o = list[size_t(i)];
    if (o->SelectMode() == smNone)
      continue;
    // With no recorder the object is still moved, just not recorded.
    if (group.Manager())
      group.Manager()->AddZOrder(&S, o, i);
    moving.push_back(o);
  }
  std::reverse(moving.begin(), moving.end());
  S.SendControlsToBack(moving);
}

// Walking downwards, each selected object goes to the top, so the selection ends at the
// top in reversed order; as above, each keeps its index until its turn.
void SendFront(TDesignSurface& S)
{
  TUndoGroup group(S.GetUndoManager());
  std::vector<TDesignObject*> moving;
  const auto& list = S.Controls();
  // Counts i from the last index down to 0.
  for (int i = S.ControlCount(); i-- > 0;) {
    TDesignObject* o = list[size_t(i)];
    if (o->SelectMode() == smNone)
      continue;
    if (group.Manager())
      group.Manager()->AddZOrder(&S, o, i);
    moving.push_back(o);
  }
  S.BringControlsToFront(moving);
}

void SendBackward(TDesignSurface& S)
{
  TUndoGroup group(S.GetUndoManager());
  const auto& list = S.Controls();
  // Starts at 1 because the bottom object has nowhere lower to go. Example: with the objects at 1
  // and 2 selected, 1 goes to 0 and then 2 goes to 1, so both keep their order among themselves.
  for (int i = 1; i < S.ControlCount(); ++i) {
    if (list[size_t(i)]->SelectMode() == smNone)
      continue;
    if (group.Manager())
      group.Manager()->AddZOrder(&S, list[size_t(i)], i);
    S.MoveControl(i, i - 1);
  }
  // Objects keep their place on screen while only the stored order changes; the
  // surface paints in list order, so repaint what changed places.
  S.update();
}

void SendForward(TDesignSurface& S)
{
  TUndoGroup group(S.GetUndoManager());
  const auto& list = S.Controls();
  // at runs from the second-highest index down to 0; the top object cannot go higher. Example:
  // with three objects and those at 0 and 1 selected, 1 goes to 2 and then 0 goes to 1.
  for (int i = S.ControlCount(); i-- > 1;) {
    const int at = i - 1;
    if (list[size_t(at)]->SelectMode() == smNone)
      continue;
    if (group.Manager())
      group.Manager()->AddZOrder(&S, list[size_t(at)], at);
    S.MoveControl(at, at + 1);
  }
  S.update();
}

// --- Nudge and lock -----------------------------------------------------------------------------

void NudgeBy(TDesignSurface& S, int DX, int DY)
{
  // No undo group is opened here. Each object goes to AddMoved, which skips an object already in
  // the pending run of moves, so repeated nudges pile into one pending step.
  TChangeRecorder* undo = S.GetUndoManager();
  for (TDesignObject* o : S.Selection()) {
    if (undo)
      undo->AddMoved(&S, o);
    // A zero delta leaves that coordinate's setter uncalled.
    if (DX)
      o->SetStoreLeft(ClampToInt((long long)o->StoreLeft() + DX));
    if (DY)
      o->SetStoreTop(ClampToInt((long long)o->StoreTop() + DY));
  }
}

void Lock(TDesignSurface& S)
{
  // Locked objects are then passed over by DoDelete.
  for (TDesignObject* o : S.Selection())
    o->SetLocked(true);
}

void Unlock(TDesignSurface& S)
{
  for (TDesignObject* o : S.Selection())
    o->SetLocked(false);
}

void ToggleLocked(TDesignSurface& S)
{
  // Each object flips its own state, so a mixed selection stays mixed, with every state inverted.
  for (TDesignObject* o : S.Selection())
    o->SetLocked(!o->Locked());
}

// --- Properties ----------------------------------------------------------------------------------

bool SetHAlign(TDesignSurface& S, TAlignments Value)
{
  // Like every ForSelected command, this returns true when anything is selected, whether or not
  // the value differed.
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetHAlign(Value); });
}

bool SetVAlign(TDesignSurface& S, TVerticalAlignment Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetVAlign(Value); });
}

bool SetFontName(TDesignSurface& S, const QString& Value)
{
  return ForSelected(S, uaChanged, [&Value](TDesignObject* o) { o->SetFontName(Value); });
}

bool SetFontSize(TDesignSurface& S, int Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetFontSize(Value); });
}

// Unlike ForSelected, only the objects whose size actually changes are recorded.
bool SetFontSizeDelta(TDesignSurface& S, int Value)
{
  TUndoGroup group(S.GetUndoManager());
  bool any = false;
  for (TDesignObject* o : S.Controls()) {
    if (o->SelectMode() == smNone)
      continue;
    any = true;
    // Worked in 64 bits. Example: size 8 with delta -10 gives -2, so that object is skipped, and a
    // size that would pass INT_MAX is skipped the same way.
    const long long size = (long long)o->FontSize() + Value;
    if (size <= 0 || size > INT_MAX)
      continue; // neither changed nor recorded
    if (group.Manager())
      group.Manager()->AddChanged(&S, o);
    o->SetFontSize(int(size));
  }
  // Still true when every selected object was skipped.
  return any;
}

bool SetFontColour(TDesignSurface& S, TColor Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) {
    o->SetFontColour(Value);
    // The colour is a plain field; showing it at once does no harm.
    o->Invalidate();
  });
}

bool SetFillColour(TDesignSurface& S, TColor Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetFillColour(Value); });
}

bool SetBorderColour(TDesignSurface& S, TColor Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetBorderColour(Value); });
}

bool SetBorderStyle(TDesignSurface& S, TPenStyle Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetBorderStyle(Value); });
}

bool SetBorderWidth(TDesignSurface& S, int Value)
{
  return ForSelected(S, uaChanged, [Value](TDesignObject* o) { o->SetBorderWidth(Value); });
}

bool SetBoldToggle(TDesignSurface& S)
{
  // Each object toggles its own bold state, so a mixed selection stays mixed.
  return ForSelected(S, uaChanged, [](TDesignObject* o) { o->SetFontBold(!o->FontBold()); });
}

bool SetItalicToggle(TDesignSurface& S)
{
  return ForSelected(S, uaChanged, [](TDesignObject* o) { o->SetFontItalic(!o->FontItalic()); });
}

bool SetImagePath(TDesignSurface& S, const QString& Value)
{
  return ForSelected(S, uaChanged, [&Value](TDesignObject* o) {
    o->SetImagePath(Value);
    // Invalidated after the path changes, so the object is repainted with the new picture.
    o->Invalidate();
  });
}

bool SetPropertyList(TDesignSurface& S, const TNameValueList& Value)
{
  return ForSelected(S, uaChanged, [&Value](TDesignObject* o) {
    o->SetPropertyList(Value);
    o->Invalidate();
  });
}

bool SetPosition(TDesignSurface& S, int X, int Y, int W, int H, int A)
{
  // [=] copies all five integers; the bounds are set before the autosize value A.
  return ForSelected(S, uaChanged, [=](TDesignObject* o) {
    o->SetStoreBounds(X, Y, W, H);
    o->SetAutosize(A);
  });
}

bool ReloadImages(TDesignSurface& S, QStringList* Problems)
{
  // The selection is taken once into a vector, and the loop runs over that copy.
  const std::vector<TDesignObject*> sel = S.Selection();
  for (TDesignObject* o : sel) {
    // A file that cannot be read leaves the object's picture as it was; the file and
    // the reason are named once, however many objects share it.
    QString reason;
    // With a null Problems a failed reload is passed over without a report.
    if (!o->ReloadImage(&reason) && Problems) {
      // Example: two objects sharing one path that fail for the same reason add a single line.
      const QString line = o->ImagePath() + QStringLiteral(": ") + reason;
      if (!Problems->contains(line))
        Problems->append(line);
    }
    // Invalidated whether or not the reload succeeded.
    o->Invalidate();
  }
  // True whenever something is selected, even if every reload failed.
  return !sel.empty();
}

bool ResizeImages(TDesignSurface& S)
{
  const std::vector<TDesignObject*> sel = S.Selection();
  // No undo record is made here, and the return value counts only the selection, as in
  // ReloadImages.
  for (TDesignObject* o : sel)
    o->ResizeImage();
  return !sel.empty();
}
} // namespace SurfaceCommands

// The surface's members hand each command to its function above.
void TDesignSurface::SizeThinnest() { SurfaceCommands::SizeSelection(this, true, SurfaceCommands::TPick::Min); }
// Thinnest and Widest work on widths, Shortest and Tallest on heights, and the Avg pair on either,
// through SizeSelection's Width flag.
void TDesignSurface::SizeWidest() { SurfaceCommands::SizeSelection(this, true, SurfaceCommands::TPick::Max); }
void TDesignSurface::SizeShortest() { SurfaceCommands::SizeSelection(this, false, SurfaceCommands::TPick::Min); }
void TDesignSurface::SizeTallest() { SurfaceCommands::SizeSelection(this, false, SurfaceCommands::TPick::Max); }
void TDesignSurface::SizeAvgWidth() { SurfaceCommands::SizeSelection(this, true, SurfaceCommands::TPick::Average); }
void TDesignSurface::SizeAvgHeight() { SurfaceCommands::SizeSelection(this, false, SurfaceCommands::TPick::Average); }
void TDesignSurface::AlignLefts() { SurfaceCommands::AlignLefts(*this); }
void TDesignSurface::AlignRights() { SurfaceCommands::AlignRights(*this); }
void TDesignSurface::AlignHCentres() { SurfaceCommands::AlignHCentres(*this); }
void TDesignSurface::AlignTops() { SurfaceCommands::AlignTops(*this); }
void TDesignSurface::AlignBases() { SurfaceCommands::AlignBases(*this); }
void TDesignSurface::AlignVCentres() { SurfaceCommands::AlignVCentres(*this); }
void TDesignSurface::SizeSameWidth() { SurfaceCommands::SizeSameWidth(*this); }
void TDesignSurface::SizeSameHeight() { SurfaceCommands::SizeSameHeight(*this); }
void TDesignSurface::SendBack() { SurfaceCommands::SendBack(*this); }
void TDesignSurface::SendFront() { SurfaceCommands::SendFront(*this); }
void TDesignSurface::SendBackward() { SurfaceCommands::SendBackward(*this); }
void TDesignSurface::SendForward() { SurfaceCommands::SendForward(*this); }
// The step is multiplied by 10 in 64 bits before clamping, so X = 3 nudges by 30 store units. The
// call goes to the member NudgeBy below, which hands it to SurfaceCommands::NudgeBy.
void TDesignSurface::NudgeX(int X) { NudgeBy(ClampToInt(X * 10LL), 0); }
void TDesignSurface::NudgeY(int Y) { NudgeBy(0, ClampToInt(Y * 10LL)); }
void TDesignSurface::NudgeBy(int DX, int DY) { SurfaceCommands::NudgeBy(*this, DX, DY); }
void TDesignSurface::Lock() { SurfaceCommands::Lock(*this); }
void TDesignSurface::Unlock() { SurfaceCommands::Unlock(*this); }
void TDesignSurface::ToggleLocked() { SurfaceCommands::ToggleLocked(*this); }
bool TDesignSurface::SetHAlign(TAlignments Value) { return SurfaceCommands::SetHAlign(*this, Value); }
bool TDesignSurface::SetVAlign(TVerticalAlignment Value) { return SurfaceCommands::SetVAlign(*this, Value); }
bool TDesignSurface::SetFontName(const QString& Value) { return SurfaceCommands::SetFontName(*this, Value); }
bool TDesignSurface::SetFontSize(int Value) { return SurfaceCommands::SetFontSize(*this, Value); }
bool TDesignSurface::SetFontSizeDelta(int Value) { return SurfaceCommands::SetFontSizeDelta(*this, Value); }
bool TDesignSurface::SetFontColour(TColor Value) { return SurfaceCommands::SetFontColour(*this, Value); }
bool TDesignSurface::SetFillColour(TColor Value) { return SurfaceCommands::SetFillColour(*this, Value); }
bool TDesignSurface::SetBorderColour(TColor Value) { return SurfaceCommands::SetBorderColour(*this, Value); }
bool TDesignSurface::SetBorderStyle(TPenStyle Value) { return SurfaceCommands::SetBorderStyle(*this, Value); }
bool TDesignSurface::SetBorderWidth(int Value) { return SurfaceCommands::SetBorderWidth(*this, Value); }
bool TDesignSurface::SetBoldToggle() { return SurfaceCommands::SetBoldToggle(*this); }
bool TDesignSurface::SetItalicToggle() { return SurfaceCommands::SetItalicToggle(*this); }
bool TDesignSurface::SetImagePath(const QString& Value) { return SurfaceCommands::SetImagePath(*this, Value); }
// Passes the list by reference; ForSelected hands that same reference to every selected object.
bool TDesignSurface::SetPropertyList(const TNameValueList& Value)
{
  return SurfaceCommands::SetPropertyList(*this, Value);
}
bool TDesignSurface::SetPosition(int X, int Y, int W, int H, int A)
{
  return SurfaceCommands::SetPosition(*this, X, Y, W, H, A);
}
bool TDesignSurface::ReloadImages(QStringList* Problems) { return SurfaceCommands::ReloadImages(*this, Problems); }
bool TDesignSurface::ResizeImages() { return SurfaceCommands::ResizeImages(*this); }
