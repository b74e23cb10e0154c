// The container's command forwarding: each command goes to the current band's surface,
// or in its "All" form to every band's surface in band order.
#include "editing/Container.h"

#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include <type_traits>

// A command on the current band's surface does nothing without one; in its "All" form it
// runs on every band's surface in band order. A command that tells whether it changed
// anything tells it for the current surface, or whether any surface changed.
template <class R, class... P, class... A>
R TDesignContainer::OnCurrent(R (TDesignSurface::*Command)(P...), A&&... Args)
{
  // Surface() looks up CurrentBand on every call, so a command goes to whichever band is current
  // at that moment. It finds nothing without bands, or when the selected index is past the end of
  // the list.
  TDesignSurface* s = Surface();
  // For a void command there is no value to return. Because of if constexpr the else branch is
  // never compiled for void, so R{} is never formed for void.
  if constexpr (std::is_void_v<R>) {
    if (s)
      (s->*Command)(std::forward<A>(Args)...);
  } else {
    // Without a surface the result is a value-initialised R, which is false for the Boolean
    // commands, as if nothing was selected.
    return s ? (s->*Command)(std::forward<A>(Args)...) : R{};
  }
}

// OnEvery takes its arguments as const references rather than forwarding them. The same values go
// to every surface, so none may be moved from after the first call.
template <class R, class... P, class... A>
R TDesignContainer::OnEvery(R (TDesignSurface::*Command)(P...), const A&... Args)
{
  if constexpr (std::is_void_v<R>) {
    // Each band's surface is used without a null check, just as CreateBand uses it.
    for (TDesignBand* band : FBands)
      (band->Surface()->*Command)(Args...);
  } else {
    // Starts false, so with no bands the "All" form reports false.
    R any{};
    for (TDesignBand* band : FBands)
      any = (band->Surface()->*Command)(Args...) || any;
    return any;
  }
}

// Commands without parameters deduce empty packs: no arguments are passed and nothing is returned.
void TDesignContainer::AlignBases() { OnCurrent(&TDesignSurface::AlignBases); }
void TDesignContainer::AlignBasesAll() { OnEvery(&TDesignSurface::AlignBases); }
void TDesignContainer::AlignLefts() { OnCurrent(&TDesignSurface::AlignLefts); }
void TDesignContainer::AlignLeftsAll() { OnEvery(&TDesignSurface::AlignLefts); }
void TDesignContainer::AlignRights() { OnCurrent(&TDesignSurface::AlignRights); }
void TDesignContainer::AlignRightsAll() { OnEvery(&TDesignSurface::AlignRights); }
void TDesignContainer::AlignHCentres() { OnCurrent(&TDesignSurface::AlignHCentres); }
void TDesignContainer::AlignHCentresAll() { OnEvery(&TDesignSurface::AlignHCentres); }
void TDesignContainer::AlignTops() { OnCurrent(&TDesignSurface::AlignTops); }
void TDesignContainer::AlignTopsAll() { OnEvery(&TDesignSurface::AlignTops); }
void TDesignContainer::AlignVCentres() { OnCurrent(&TDesignSurface::AlignVCentres); }
void TDesignContainer::AlignVCentresAll() { OnEvery(&TDesignSurface::AlignVCentres); }
void TDesignContainer::SizeThinnest() { OnCurrent(&TDesignSurface::SizeThinnest); }
void TDesignContainer::SizeThinnestAll() { OnEvery(&TDesignSurface::SizeThinnest); }
void TDesignContainer::SizeWidest() { OnCurrent(&TDesignSurface::SizeWidest); }
void TDesignContainer::SizeWidestAll() { OnEvery(&TDesignSurface::SizeWidest); }
void TDesignContainer::SizeShortest() { OnCurrent(&TDesignSurface::SizeShortest); }
void TDesignContainer::SizeShortestAll() { OnEvery(&TDesignSurface::SizeShortest); }
void TDesignContainer::SizeTallest() { OnCurrent(&TDesignSurface::SizeTallest); }
void TDesignContainer::SizeTallestAll() { OnEvery(&TDesignSurface::SizeTallest); }
void TDesignContainer::SizeSameHeight() { OnCurrent(&TDesignSurface::SizeSameHeight); }
void TDesignContainer::SizeSameHeightAll() { OnEvery(&TDesignSurface::SizeSameHeight); }
void TDesignContainer::SizeSameWidth() { OnCurrent(&TDesignSurface::SizeSameWidth); }
void TDesignContainer::SizeSameWidthAll() { OnEvery(&TDesignSurface::SizeSameWidth); }
void TDesignContainer::SizeAvgHeight() { OnCurrent(&TDesignSurface::SizeAvgHeight); }
void TDesignContainer::SizeAvgHeightAll() { OnEvery(&TDesignSurface::SizeAvgHeight); }
void TDesignContainer::SizeAvgWidth() { OnCurrent(&TDesignSurface::SizeAvgWidth); }
void TDesignContainer::SizeAvgWidthAll() { OnEvery(&TDesignSurface::SizeAvgWidth); }
// On every band the toggle is applied by each surface to its own selection, so the surfaces do not
// share one common state.
void TDesignContainer::ToggleLocked() { OnCurrent(&TDesignSurface::ToggleLocked); }
void TDesignContainer::ToggleLockedAll() { OnEvery(&TDesignSurface::ToggleLocked); }
void TDesignContainer::Lock() { OnCurrent(&TDesignSurface::Lock); }
void TDesignContainer::LockAll() { OnEvery(&TDesignSurface::Lock); }
void TDesignContainer::Unlock() { OnCurrent(&TDesignSurface::Unlock); }
void TDesignContainer::UnlockAll() { OnEvery(&TDesignSurface::Unlock); }
// The clipboard, deletion and duplication commands act only on the current band's surface; none of
// them has a form for every band.
void TDesignContainer::DoCopy() { OnCurrent(&TDesignSurface::DoCopy); }
void TDesignContainer::DoCut() { OnCurrent(&TDesignSurface::DoCut); }
void TDesignContainer::DoDelete() { OnCurrent(&TDesignSurface::DoDelete); }
void TDesignContainer::DoDuplicate() { OnCurrent(&TDesignSurface::DoDuplicate); }
void TDesignContainer::DoPaste() { OnCurrent(&TDesignSurface::DoPaste); }
// Selecting, deselecting and inverting also stay on the current band; the selections of other
// bands are not touched.
void TDesignContainer::SelectAll() { OnCurrent(&TDesignSurface::SelectAll); }
void TDesignContainer::SelectNone() { OnCurrent(&TDesignSurface::SelectNone); }
void TDesignContainer::InvertSelection() { OnCurrent(&TDesignSurface::InvertSelection); }
// The stacking order commands act on the current band's surface only.
void TDesignContainer::SendBack() { OnCurrent(&TDesignSurface::SendBack); }
void TDesignContainer::SendBackward() { OnCurrent(&TDesignSurface::SendBackward); }
void TDesignContainer::SendFront() { OnCurrent(&TDesignSurface::SendFront); }
void TDesignContainer::SendForward() { OnCurrent(&TDesignSurface::SendForward); }
// The offsets are passed to the surface unchanged.
void TDesignContainer::NudgeX(int X) { OnCurrent(&TDesignSurface::NudgeX, X); }
void TDesignContainer::NudgeY(int Y) { OnCurrent(&TDesignSurface::NudgeY, Y); }
void TDesignContainer::NudgeBy(int DX, int DY) { OnCurrent(&TDesignSurface::NudgeBy, DX, DY); }
bool TDesignContainer::ReloadImages(QStringList* Problems)
{
  // Problems is passed as it is; a null pointer reaches the surface as null.
  return OnCurrent(&TDesignSurface::ReloadImages, Problems);
}
bool TDesignContainer::ReloadImagesAll(QStringList* Problems)
{
  // Every surface receives the same Problems pointer in band order, and the result is true when
  // any surface reported a selection.
  return OnEvery(&TDesignSurface::ReloadImages, Problems);
}
bool TDesignContainer::ResizeImages() { return OnCurrent(&TDesignSurface::ResizeImages); }
// Returns true when any band's surface returned true, after all of them have been visited.
bool TDesignContainer::ResizeImagesAll() { return OnEvery(&TDesignSurface::ResizeImages); }
bool TDesignContainer::SetHAlign(TAlignments Value) { return OnCurrent(&TDesignSurface::SetHAlign, Value); }
bool TDesignContainer::SetHAlignAll(TAlignments Value) { return OnEvery(&TDesignSurface::SetHAlign, Value); }
// The vertical alignment value is passed as it is to the surface or surfaces.
bool TDesignContainer::SetVAlign(TVerticalAlignment Value) { return OnCurrent(&TDesignSurface::SetVAlign, Value); }
bool TDesignContainer::SetVAlignAll(TVerticalAlignment Value) { return OnEvery(&TDesignSurface::SetVAlign, Value); }
bool TDesignContainer::SetFontName(const QString& Value) { return OnCurrent(&TDesignSurface::SetFontName, Value); }
bool TDesignContainer::SetFontNameAll(const QString& Value) { return OnEvery(&TDesignSurface::SetFontName, Value); }
bool TDesignContainer::SetFontSize(int Value) { return OnCurrent(&TDesignSurface::SetFontSize, Value); }
bool TDesignContainer::SetFontSizeAll(int Value) { return OnEvery(&TDesignSurface::SetFontSize, Value); }
bool TDesignContainer::SetFontSizeDelta(int Value) { return OnCurrent(&TDesignSurface::SetFontSizeDelta, Value); }
// The same Value goes to every band's surface.
bool TDesignContainer::SetFontSizeDeltaAll(int Value) { return OnEvery(&TDesignSurface::SetFontSizeDelta, Value); }
bool TDesignContainer::SetFontColour(TColor Value) { return OnCurrent(&TDesignSurface::SetFontColour, Value); }
bool TDesignContainer::SetFontColourAll(TColor Value) { return OnEvery(&TDesignSurface::SetFontColour, Value); }
bool TDesignContainer::SetFillColour(TColor Value) { return OnCurrent(&TDesignSurface::SetFillColour, Value); }
bool TDesignContainer::SetFillColourAll(TColor Value) { return OnEvery(&TDesignSurface::SetFillColour, Value); }
bool TDesignContainer::SetBorderColour(TColor Value) { return OnCurrent(&TDesignSurface::SetBorderColour, Value); }
bool TDesignContainer::SetBorderColourAll(TColor Value) { return OnEvery(&TDesignSurface::SetBorderColour, Value); }
bool TDesignContainer::SetBorderStyle(TPenStyle Value) { return OnCurrent(&TDesignSurface::SetBorderStyle, Value); }
bool TDesignContainer::SetBorderStyleAll(TPenStyle Value) { return OnEvery(&TDesignSurface::SetBorderStyle, Value); }
bool TDesignContainer::SetBorderWidth(int Value) { return OnCurrent(&TDesignSurface::SetBorderWidth, Value); }
bool TDesignContainer::SetBorderWidthAll(int Value) { return OnEvery(&TDesignSurface::SetBorderWidth, Value); }
bool TDesignContainer::SetBoldToggle() { return OnCurrent(&TDesignSurface::SetBoldToggle); }
// Each surface toggles the bold state of its own selection, one surface after another.
bool TDesignContainer::SetBoldToggleAll() { return OnEvery(&TDesignSurface::SetBoldToggle); }
bool TDesignContainer::SetItalicToggle() { return OnCurrent(&TDesignSurface::SetItalicToggle); }
bool TDesignContainer::SetItalicToggleAll() { return OnEvery(&TDesignSurface::SetItalicToggle); }
bool TDesignContainer::SetImagePath(const QString& Value) { return OnCurrent(&TDesignSurface::SetImagePath, Value); }
bool TDesignContainer::SetImagePathAll(const QString& Value) { return OnEvery(&TDesignSurface::SetImagePath, Value); }
bool TDesignContainer::SetPropertyList(const TNameValueList& Value)
{
  // The list is bound by const reference all the way through to the surface's parameter.
  return OnCurrent(&TDesignSurface::SetPropertyList, Value);
}
bool TDesignContainer::SetPropertyListAll(const TNameValueList& Value)
{
  return OnEvery(&TDesignSurface::SetPropertyList, Value);
}
bool TDesignContainer::SetPosition(int X, int Y, int W, int H, int A)
{
  // The five values are passed in the order X, Y, W, H, A.
  return OnCurrent(&TDesignSurface::SetPosition, X, Y, W, H, A);
}
bool TDesignContainer::SetPositionAll(int X, int Y, int W, int H, int A)
{
  // The same five values are applied on every band's surface, in band order.
  return OnEvery(&TDesignSurface::SetPosition, X, Y, W, H, A);
}
