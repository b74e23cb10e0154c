// Arrange and format commands of a design surface: align, size, order, nudge, lock and
// the property commands, each acting on the selected objects as one undo step.
#include "model/Surface.h"

#include "editing/Undo.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <climits>

namespace {

void Record(TDesignUndoManager* M, int Kind, TDesignSurface* S, TDesignObject* O)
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

std::vector<TDesignObject*> TDesignSurface::Selection() const
{
  std::vector<TDesignObject*> out;
  for (TDesignObject* o : FCtrls)
    if (o->SelectMode() != smNone)
      out.push_back(o);
  return out;
}

bool TDesignSurface::ForSelected(int Kind, const std::function<void(TDesignObject*)>& Change)
{
  TUndoGroup group(GetUndoManager());
  bool any = false;
  for (TDesignObject* o : FCtrls) {
    if (o->SelectMode() == smNone)
      continue;
    any = true;
    Record(group.Manager(), Kind, this, o);
    Change(o);
  }
  return any;
}

// --- Alignment ------------------------------------------------------------------------------

namespace {
// The objects aligned to the reference: smAny and smFollow objects other than it.
bool IsAligned(const TDesignObject* O, const TDesignObject* Ref)
{
  return O != Ref && (O->SelectMode() == smAny || O->SelectMode() == smFollow);
}
} // namespace

namespace {
// Places every object aligned to the reference (the first selected) as one undo group.
template <class TPlace> void AlignToReference(TDesignSurface* S, TPlace Place)
{
  const TDesignObject* ref = S->FirstSelected();
  if (!ref)
    return;
  TUndoGroup group(S->GetUndoManager());
  for (TDesignObject* o : S->Controls()) {
    if (!IsAligned(o, ref))
      continue;
    Record(group.Manager(), uaMoved, S, o);
    Place(o, ref);
  }
}
} // namespace

void TDesignSurface::AlignLefts()
{
  AlignToReference(this, [](TDesignObject* o, const TDesignObject* ref) { o->SetStoreLeft(ref->StoreLeft()); });
}

// Positions are worked out in 64 bits and kept within the range a layout file holds.
void TDesignSurface::AlignRights()
{
  AlignToReference(this, [](TDesignObject* o, const TDesignObject* ref) {
    o->SetStoreLeft(ClampToInt((long long)ref->StoreLeft() + ref->StoreWidth() - o->StoreWidth()));
  });
}

void TDesignSurface::AlignHCentres()
{
  AlignToReference(this, [](TDesignObject* o, const TDesignObject* ref) {
    o->SetStoreLeft(
        ClampToInt((long long)ref->StoreLeft() + RoundEven(ref->StoreWidth() / 2.0) - RoundEven(o->StoreWidth() / 2.0)));
  });
}

void TDesignSurface::AlignTops()
{
  AlignToReference(this, [](TDesignObject* o, const TDesignObject* ref) { o->SetStoreTop(ref->StoreTop()); });
}

void TDesignSurface::AlignBases()
{
  AlignToReference(this, [](TDesignObject* o, const TDesignObject* ref) {
    o->SetStoreTop(ClampToInt((long long)ref->StoreTop() + ref->StoreHeight() - o->StoreHeight()));
  });
}

void TDesignSurface::AlignVCentres()
{
  AlignToReference(this, [](TDesignObject* o, const TDesignObject* ref) {
    o->SetStoreTop(
        ClampToInt((long long)ref->StoreTop() + RoundEven(ref->StoreHeight() / 2.0) - RoundEven(o->StoreHeight() / 2.0)));
  });
}

// --- Sizes ------------------------------------------------------------------------------------

namespace {
enum class TPick { Min, Max, Average };
}

static void SizeSelection(TDesignSurface* S, bool Width, TPick Pick)
{
  std::vector<TDesignObject*> sel;
  for (TDesignObject* o : S->Controls())
    if (o->SelectMode() != smNone)
      sel.push_back(o);
  if (sel.empty())
    return;
  long long sum = 0;
  int value = Pick == TPick::Min ? INT_MAX : INT_MIN;
  for (TDesignObject* o : sel) {
    const int v = Width ? o->StoreWidth() : o->StoreHeight();
    sum += v;
    value = Pick == TPick::Min ? std::min(value, v) : std::max(value, v);
  }
  if (Pick == TPick::Average) {
    value = int(sum / (long long)sel.size());
    if (S->SnapToGrid())
      value = RoundToTens(value);
  }
  TUndoGroup group(S->GetUndoManager());
  for (TDesignObject* o : sel) {
    Record(group.Manager(), uaSized, S, o);
    if (Width)
      o->SetStoreWidth(value);
    else
      o->SetStoreHeight(value);
  }
}

void TDesignSurface::SizeThinnest() { SizeSelection(this, true, TPick::Min); }
void TDesignSurface::SizeWidest() { SizeSelection(this, true, TPick::Max); }
void TDesignSurface::SizeShortest() { SizeSelection(this, false, TPick::Min); }
void TDesignSurface::SizeTallest() { SizeSelection(this, false, TPick::Max); }
void TDesignSurface::SizeAvgWidth() { SizeSelection(this, true, TPick::Average); }
void TDesignSurface::SizeAvgHeight() { SizeSelection(this, false, TPick::Average); }

void TDesignSurface::SizeSameWidth()
{
  if (TDesignObject* ref = FirstSelected()) {
    const int w = ref->StoreWidth();
    ForSelected(uaSized, [w](TDesignObject* o) { o->SetStoreWidth(w); });
  }
}

void TDesignSurface::SizeSameHeight()
{
  if (TDesignObject* ref = FirstSelected()) {
    const int h = ref->StoreHeight();
    ForSelected(uaSized, [h](TDesignObject* o) { o->SetStoreHeight(h); });
  }
}

// --- Order ------------------------------------------------------------------------------------

void TDesignSurface::SendBack()
{
  TUndoGroup group(GetUndoManager());
  // Walking upwards, each selected object goes to index 0, so the selection ends at the
  // bottom in reversed order.
  const std::vector<TDesignObject*> order = FCtrls;
  for (TDesignObject* o : order) {
    if (o->SelectMode() == smNone)
      continue;
    const auto it = std::find(FCtrls.begin(), FCtrls.end(), o);
    if (group.Manager())
      group.Manager()->AddZOrder(this, o, int(it - FCtrls.begin()));
    FCtrls.erase(it);
    FCtrls.insert(FCtrls.begin(), o);
    o->Invalidate();
  }
}

void TDesignSurface::SendFront()
{
  TUndoGroup group(GetUndoManager());
  const std::vector<TDesignObject*> order = FCtrls;
  for (auto r = order.rbegin(); r != order.rend(); ++r) {
    TDesignObject* o = *r;
    if (o->SelectMode() == smNone)
      continue;
    const auto it = std::find(FCtrls.begin(), FCtrls.end(), o);
    if (group.Manager())
      group.Manager()->AddZOrder(this, o, int(it - FCtrls.begin()));
    FCtrls.erase(it);
    FCtrls.push_back(o);
    o->Invalidate();
  }
}

void TDesignSurface::SendBackward()
{
  TUndoGroup group(GetUndoManager());
  for (size_t i = 1; i < FCtrls.size(); ++i) {
    if (FCtrls[i]->SelectMode() == smNone)
      continue;
    if (group.Manager())
      group.Manager()->AddZOrder(this, FCtrls[i], int(i));
    std::swap(FCtrls[i], FCtrls[i - 1]);
  }
  // Objects keep their place on screen while only the stored order changes; the
  // surface paints in list order, so repaint what changed places.
  update();
}

void TDesignSurface::SendForward()
{
  TUndoGroup group(GetUndoManager());
  for (size_t i = FCtrls.size(); i-- > 1;) {
    const size_t at = i - 1;
    if (FCtrls[at]->SelectMode() == smNone)
      continue;
    if (group.Manager())
      group.Manager()->AddZOrder(this, FCtrls[at], int(at));
    std::swap(FCtrls[at], FCtrls[at + 1]);
  }
  update();
}

// --- Nudge and lock -----------------------------------------------------------------------------

void TDesignSurface::NudgeX(int X) { NudgeBy(ClampToInt(X * 10LL), 0); }

void TDesignSurface::NudgeY(int Y) { NudgeBy(0, ClampToInt(Y * 10LL)); }

void TDesignSurface::NudgeBy(int DX, int DY)
{
  TDesignUndoManager* undo = GetUndoManager();
  for (TDesignObject* o : Selection()) {
    if (undo)
      undo->AddMoved(this, o);
    if (DX)
      o->SetStoreLeft(ClampToInt((long long)o->StoreLeft() + DX));
    if (DY)
      o->SetStoreTop(ClampToInt((long long)o->StoreTop() + DY));
  }
}

void TDesignSurface::Lock()
{
  for (TDesignObject* o : Selection())
    o->SetLocked(true);
}

void TDesignSurface::Unlock()
{
  for (TDesignObject* o : Selection())
    o->SetLocked(false);
}

void TDesignSurface::ToggleLocked()
{
  for (TDesignObject* o : Selection())
    o->SetLocked(!o->Locked());
}

// --- Properties ----------------------------------------------------------------------------------

bool TDesignSurface::SetHAlign(TAlignments Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetHAlign(Value); });
}

bool TDesignSurface::SetVAlign(TVerticalAlignment Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetVAlign(Value); });
}

bool TDesignSurface::SetFontName(const QString& Value)
{
  return ForSelected(uaChanged, [&Value](TDesignObject* o) { o->SetFontName(Value); });
}

bool TDesignSurface::SetFontSize(int Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetFontSize(Value); });
}

bool TDesignSurface::SetFontSizeDelta(int Value)
{
  TUndoGroup group(GetUndoManager());
  bool any = false;
  for (TDesignObject* o : FCtrls) {
    if (o->SelectMode() == smNone)
      continue;
    any = true;
    const long long size = (long long)o->FontSize() + Value;
    if (size <= 0 || size > INT_MAX)
      continue; // neither changed nor recorded
    if (group.Manager())
      group.Manager()->AddChanged(this, o);
    o->SetFontSize(int(size));
  }
  return any;
}

bool TDesignSurface::SetFontColour(TColor Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) {
    o->SetFontColour(Value);
    // The colour is a plain field; showing it at once does no harm.
    o->Invalidate();
  });
}

bool TDesignSurface::SetFillColour(TColor Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetFillColour(Value); });
}

bool TDesignSurface::SetBorderColour(TColor Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetBorderColour(Value); });
}

bool TDesignSurface::SetBorderStyle(TPenStyle Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetBorderStyle(Value); });
}

bool TDesignSurface::SetBorderWidth(int Value)
{
  return ForSelected(uaChanged, [Value](TDesignObject* o) { o->SetBorderWidth(Value); });
}

bool TDesignSurface::SetBoldToggle()
{
  return ForSelected(uaChanged, [](TDesignObject* o) { o->SetFontBold(!o->FontBold()); });
}

bool TDesignSurface::SetItalicToggle()
{
  return ForSelected(uaChanged, [](TDesignObject* o) { o->SetFontItalic(!o->FontItalic()); });
}

bool TDesignSurface::SetImagePath(const QString& Value)
{
  return ForSelected(uaChanged, [&Value](TDesignObject* o) {
    o->SetImagePath(Value);
    o->Invalidate();
  });
}

bool TDesignSurface::SetPropertyList(const TNameValueList& Value)
{
  return ForSelected(uaChanged, [&Value](TDesignObject* o) {
    o->SetPropertyList(Value);
    o->Invalidate();
  });
}

bool TDesignSurface::SetPosition(int X, int Y, int W, int H, int A)
{
  return ForSelected(uaChanged, [=](TDesignObject* o) {
    o->SetStoreBounds(X, Y, W, H);
    o->SetAutosize(A);
  });
}

bool TDesignSurface::ReloadImages()
{
  const std::vector<TDesignObject*> sel = Selection();
  for (TDesignObject* o : sel) {
    o->ReloadImage();
    o->Invalidate();
  }
  return !sel.empty();
}

bool TDesignSurface::ResizeImages()
{
  const std::vector<TDesignObject*> sel = Selection();
  for (TDesignObject* o : sel)
    o->ResizeImage();
  return !sel.empty();
}
