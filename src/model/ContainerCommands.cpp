// The container's command forwarding: each command goes to the current band's surface,
// or in its "All" form to every band's surface in band order.
#include "model/Container.h"

#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

// The single-band form does nothing when there is no current band, that is, when the container has
// no bands or FSelectedBand lies past the last one.
void TDesignContainer::AlignBases()
{
  if (TDesignSurface* s = Surface())
    s->AlignBases();
}

void TDesignContainer::AlignBasesAll()
{
  // Each surface aligns only its own objects, so the All form lines up each band separately, not
  // to one common edge across bands.
  for (TDesignBand* band : FBands)
    band->Surface()->AlignBases();
}

void TDesignContainer::AlignLefts()
{
  if (TDesignSurface* s = Surface())
    s->AlignLefts();
}

void TDesignContainer::AlignLeftsAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->AlignLefts();
}

void TDesignContainer::AlignRights()
{
  if (TDesignSurface* s = Surface())
    s->AlignRights();
}

void TDesignContainer::AlignRightsAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->AlignRights();
}

void TDesignContainer::AlignHCentres()
{
  if (TDesignSurface* s = Surface())
    s->AlignHCentres();
}

void TDesignContainer::AlignHCentresAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->AlignHCentres();
}

void TDesignContainer::AlignTops()
{
  if (TDesignSurface* s = Surface())
    s->AlignTops();
}

void TDesignContainer::AlignTopsAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->AlignTops();
}

void TDesignContainer::AlignVCentres()
{
  if (TDesignSurface* s = Surface())
    s->AlignVCentres();
}

void TDesignContainer::AlignVCentresAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->AlignVCentres();
}

// The size commands, like the aligns, work from the objects of one surface only.
void TDesignContainer::SizeThinnest()
{
  if (TDesignSurface* s = Surface())
    s->SizeThinnest();
}

void TDesignContainer::SizeThinnestAll()
{
  // Each band's result is reached from that band's objects alone, so different bands may end up
  // with different sizes.
  for (TDesignBand* band : FBands)
    band->Surface()->SizeThinnest();
}

void TDesignContainer::SizeWidest()
{
  if (TDesignSurface* s = Surface())
    s->SizeWidest();
}

void TDesignContainer::SizeWidestAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->SizeWidest();
}

void TDesignContainer::SizeShortest()
{
  if (TDesignSurface* s = Surface())
    s->SizeShortest();
}

void TDesignContainer::SizeShortestAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->SizeShortest();
}

void TDesignContainer::SizeTallest()
{
  if (TDesignSurface* s = Surface())
    s->SizeTallest();
}

void TDesignContainer::SizeTallestAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->SizeTallest();
}

void TDesignContainer::SizeSameHeight()
{
  if (TDesignSurface* s = Surface())
    s->SizeSameHeight();
}

void TDesignContainer::SizeSameHeightAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->SizeSameHeight();
}

void TDesignContainer::SizeSameWidth()
{
  if (TDesignSurface* s = Surface())
    s->SizeSameWidth();
}

void TDesignContainer::SizeSameWidthAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->SizeSameWidth();
}

void TDesignContainer::SizeAvgHeight()
{
  if (TDesignSurface* s = Surface())
    s->SizeAvgHeight();
}

void TDesignContainer::SizeAvgHeightAll()
{
  // The average is taken within each band, not over all bands together.
  for (TDesignBand* band : FBands)
    band->Surface()->SizeAvgHeight();
}

void TDesignContainer::SizeAvgWidth()
{
  if (TDesignSurface* s = Surface())
    s->SizeAvgWidth();
}

void TDesignContainer::SizeAvgWidthAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->SizeAvgWidth();
}

void TDesignContainer::ToggleLocked()
{
  if (TDesignSurface* s = Surface())
    s->ToggleLocked();
}

void TDesignContainer::ToggleLockedAll()
{
  // Each surface is asked to toggle separately; nothing makes the bands agree first.
  for (TDesignBand* band : FBands)
    band->Surface()->ToggleLocked();
}

void TDesignContainer::Lock()
{
  if (TDesignSurface* s = Surface())
    s->Lock();
}

void TDesignContainer::LockAll()
{
  // LockAll and UnlockAll ask every band for the same lock or unlock, unlike ToggleLockedAll.
  for (TDesignBand* band : FBands)
    band->Surface()->Lock();
}

void TDesignContainer::Unlock()
{
  if (TDesignSurface* s = Surface())
    s->Unlock();
}

void TDesignContainer::UnlockAll()
{
  for (TDesignBand* band : FBands)
    band->Surface()->Unlock();
}

// The clipboard commands have no All form and act on the current band only; that band follows the
// last valid FocusBand call, or is the first band if none was made.
void TDesignContainer::DoCopy()
{
  if (TDesignSurface* s = Surface())
    s->DoCopy();
}

void TDesignContainer::DoCut()
{
  if (TDesignSurface* s = Surface())
    s->DoCut();
}

// Deletion reaches only the current band's surface; other bands keep their objects.
void TDesignContainer::DoDelete()
{
  if (TDesignSurface* s = Surface())
    s->DoDelete();
}

void TDesignContainer::DoDuplicate()
{
  if (TDesignSurface* s = Surface())
    s->DoDuplicate();
}

// Pasting goes into the current band, whichever band the copied objects came from.
void TDesignContainer::DoPaste()
{
  if (TDesignSurface* s = Surface())
    s->DoPaste();
}

// Selection commands touch only the current band; other bands keep their selections, which
// HasSelectionAll still sees.
void TDesignContainer::SelectAll()
{
  if (TDesignSurface* s = Surface())
    s->SelectAll();
}

void TDesignContainer::SelectNone()
{
  if (TDesignSurface* s = Surface())
    s->SelectNone();
}

void TDesignContainer::InvertSelection()
{
  if (TDesignSurface* s = Surface())
    s->InvertSelection();
}

// These reorder only within the current band's surface; objects in other bands are not compared.
void TDesignContainer::SendBack()
{
  if (TDesignSurface* s = Surface())
    s->SendBack();
}

void TDesignContainer::SendBackward()
{
  if (TDesignSurface* s = Surface())
    s->SendBackward();
}

void TDesignContainer::SendFront()
{
  if (TDesignSurface* s = Surface())
    s->SendFront();
}

void TDesignContainer::SendForward()
{
  if (TDesignSurface* s = Surface())
    s->SendForward();
}

// The amount is passed through unchanged; with no current band nothing moves.
void TDesignContainer::NudgeX(int X)
{
  if (TDesignSurface* s = Surface())
    s->NudgeX(X);
}

void TDesignContainer::NudgeY(int Y)
{
  if (TDesignSurface* s = Surface())
    s->NudgeY(Y);
}

void TDesignContainer::NudgeBy(int DX, int DY)
{
  if (TDesignSurface* s = Surface())
    s->NudgeBy(DX, DY);
}

bool TDesignContainer::ReloadImages()
{
  // The result is false both when there is no current band and when the surface reports false, so
  // a caller cannot tell these apart.
  TDesignSurface* s = Surface();
  return s ? s->ReloadImages() : false;
}

bool TDesignContainer::ReloadImagesAll()
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->ReloadImages() || any;
  return any;
}

bool TDesignContainer::ResizeImages()
{
  TDesignSurface* s = Surface();
  return s ? s->ResizeImages() : false;
}

bool TDesignContainer::ResizeImagesAll()
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->ResizeImages() || any;
  return any;
}

bool TDesignContainer::SetHAlign(TAlignments Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetHAlign(Value) : false;
}

bool TDesignContainer::SetHAlignAll(TAlignments Value)
{
  bool any = false;
  // Same ordering: every band gets the alignment even after one has reported a change, and the
  // result is true if at least one did.
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetHAlign(Value) || any;
  return any;
}

bool TDesignContainer::SetVAlign(TVerticalAlignment Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetVAlign(Value) : false;
}

bool TDesignContainer::SetVAlignAll(TVerticalAlignment Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetVAlign(Value) || any;
  return any;
}

bool TDesignContainer::SetFontName(const QString& Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetFontName(Value) : false;
}

bool TDesignContainer::SetFontNameAll(const QString& Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetFontName(Value) || any;
  return any;
}

bool TDesignContainer::SetFontSize(int Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetFontSize(Value) : false;
}

bool TDesignContainer::SetFontSizeAll(int Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetFontSize(Value) || any;
  return any;
}

bool TDesignContainer::SetFontSizeDelta(int Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetFontSizeDelta(Value) : false;
}

bool TDesignContainer::SetFontSizeDeltaAll(int Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetFontSizeDelta(Value) || any;
  return any;
}

bool TDesignContainer::SetFontColour(TColor Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetFontColour(Value) : false;
}

bool TDesignContainer::SetFontColourAll(TColor Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetFontColour(Value) || any;
  return any;
}

bool TDesignContainer::SetFillColour(TColor Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetFillColour(Value) : false;
}

bool TDesignContainer::SetFillColourAll(TColor Value)
{
  // Font, fill and border values each go out in one pass over the bands in band order; a band
  // whose surface makes no change does not stop the later bands.
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetFillColour(Value) || any;
  return any;
}

bool TDesignContainer::SetBorderColour(TColor Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetBorderColour(Value) : false;
}

bool TDesignContainer::SetBorderColourAll(TColor Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetBorderColour(Value) || any;
  return any;
}

bool TDesignContainer::SetBorderStyle(TPenStyle Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetBorderStyle(Value) : false;
}

bool TDesignContainer::SetBorderStyleAll(TPenStyle Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetBorderStyle(Value) || any;
  return any;
}

bool TDesignContainer::SetBorderWidth(int Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetBorderWidth(Value) : false;
}

bool TDesignContainer::SetBorderWidthAll(int Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetBorderWidth(Value) || any;
  return any;
}

// Each surface is asked to toggle separately, so the All form does not first make the bands agree.
bool TDesignContainer::SetBoldToggle()
{
  TDesignSurface* s = Surface();
  return s ? s->SetBoldToggle() : false;
}

bool TDesignContainer::SetBoldToggleAll()
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetBoldToggle() || any;
  return any;
}

bool TDesignContainer::SetItalicToggle()
{
  TDesignSurface* s = Surface();
  return s ? s->SetItalicToggle() : false;
}

bool TDesignContainer::SetItalicToggleAll()
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetItalicToggle() || any;
  return any;
}

bool TDesignContainer::SetImagePath(const QString& Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetImagePath(Value) : false;
}

bool TDesignContainer::SetImagePathAll(const QString& Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetImagePath(Value) || any;
  return any;
}

bool TDesignContainer::SetPropertyList(const TNameValueList& Value)
{
  TDesignSurface* s = Surface();
  return s ? s->SetPropertyList(Value) : false;
}

bool TDesignContainer::SetPropertyListAll(const TNameValueList& Value)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetPropertyList(Value) || any;
  return any;
}

bool TDesignContainer::SetPosition(int X, int Y, int W, int H, int A)
{
  TDesignSurface* s = Surface();
  return s ? s->SetPosition(X, Y, W, H, A) : false;
}

// Every band's surface receives the same X, Y, W, H and A; none is adjusted for the band's place
// in the stack.
bool TDesignContainer::SetPositionAll(int X, int Y, int W, int H, int A)
{
  bool any = false;
  for (TDesignBand* band : FBands)
    any = band->Surface()->SetPosition(X, Y, W, H, A) || any;
  return any;
}
