// The property dialogs as the main window runs them: each is filled from a property
// list and returns the entries the user changed, which the surface applies to the
// selection as one undoable step.
#include "app/DesignPage.h"

#include "app/AboutDialog.h"
#include "app/BarcodeDialog.h"
#include "app/BordersDialog.h"
#include "app/ContentDialog.h"
#include "app/ImageDialog.h"
#include "app/ImagePathDialog.h"
#include "app/LayoutDialog.h"
#include "app/PositionDialog.h"
#include "app/TextDialog.h"
#include "editing/Container.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/NameValueList.h"
#include "platform/Rounding.h"

#include <QDir>

#include <algorithm>

namespace {
TDesignObject* ReferenceObject(TDesignContainer* D)
{
  TDesignSurface* s = D->Surface();
  return s ? s->FirstSelected() : nullptr;
}

// Runs a barcode dialog on the reference object's own settings and applies what the user
// changed to the whole selection of the current band.
template <class TDialog> void RunBarcodeDialog(QWidget* Owner, TDesignContainer* D)
{
  TDesignObject* ref = ReferenceObject(D);
  if (!ref)
    return;
  TNameValueList own, changed;
  ref->GetPropertyList(own, false);
  TDialog dialog(Owner);
  if (dialog.ShowBarcodeDialog(own, changed))
    D->SetPropertyList(changed);
}
} // namespace

void TfDesignPage::DoProperties()
{
  TDesignObject* ref = ReferenceObject(FDesigner);
  if (!ref)
    return;
  const TDesignKind* kind = FindDesignKind(ref->ClassName());
  switch (kind ? kind->Dialog : TKindDialog::Text) {
  case TKindDialog::Image: DoImageDialog(); break;
  case TKindDialog::ImagePath: DoImagePathDialog(); break;
  case TKindDialog::Barcode: DoBarcodeDialog(); break;
  case TKindDialog::Barcode2D: DoBarcode2DDialog(); break;
  case TKindDialog::Text: DoTextDialog(); break;
  }
}

void TfDesignPage::DoTextDialog()
{
  TNameValueList changed;
  TfDesignText dialog(this);
  if (dialog.ShowTextDialog(*FPropList, changed))
    FDesigner->SetPropertyList(changed);
}

void TfDesignPage::DoBorderDialog()
{
  TNameValueList changed;
  TfDesignBorders dialog(this);
  if (dialog.ShowBorderDialog(*FPropList, changed))
    FDesigner->SetPropertyListAll(changed);
}

void TfDesignPage::DoImageDialog()
{
  TNameValueList changed;
  TfDesignImage dialog(this);
  dialog.OnResizeImage = [this] { FDesigner->ResizeImagesAll(); };
  // A picture whose file cannot be read is kept as it is, and the notice says which
  // file and why.
  dialog.OnReloadImage = [this] {
    QStringList problems;
    FDesigner->ReloadImagesAll(&problems);
    if (!problems.isEmpty())
      FPrompts->Notice(QStringLiteral("These pictures could not be read again and are kept as they were:\n") +
                       problems.join(u'\n'));
  };
  dialog.OnChangeImage = [this] {
    TFileDialogSpec spec;
    spec.Title = QStringLiteral("Open Picture");
    spec.Filter = FPictureFilter.isEmpty() ? PictureFileFilter() : FPictureFilter;
    const QString file = FPrompts->ChooseOpenFile(spec);
    if (file.isEmpty())
      return;
    // A file that cannot be read changes no object (each keeps its picture); it is
    // named at once rather than recorded as a change that did nothing.
    try {
      TDesignImage().LoadFromFile(file);
    } catch (const EDesignImageError& e) {
      FPrompts->Notice(QStringLiteral("The picture could not be read; the objects keep the pictures they had:\n") +
                       QDir::toNativeSeparators(file) + QStringLiteral(": ") + e.Message());
      return;
    }
    FDesigner->SetImagePathAll(file);
  };
  if (dialog.ShowDialog(*FPropList, changed))
    FDesigner->SetPropertyList(changed);
}

void TfDesignPage::DoImagePathDialog()
{
  TDesignObject* ref = ReferenceObject(FDesigner);
  if (!ref)
    return;
  TNameValueList own, changed;
  ref->GetPropertyList(own, false);
  TfDesignImagePath dialog(this);
  if (dialog.ShowImagePathDialog(own, changed))
    FDesigner->SetPropertyList(changed);
}

void TfDesignPage::DoBarcodeDialog() { RunBarcodeDialog<TfDesignBarcode>(this, FDesigner); }

void TfDesignPage::DoBarcode2DDialog() { RunBarcodeDialog<TfDesignBarcode2D>(this, FDesigner); }

void TfDesignPage::DoContentDialog(TDesignObject* DesignObject)
{
  if (!DesignObject)
    return;
  TNameValueList own, changed;
  DesignObject->GetPropertyList(own, false);
  TfDesignContent dialog(this);
  if (dialog.ShowContentDialog(own, changed) && changed.Count() > 0)
    FDesigner->SetPropertyList(changed);
  FocusPage();
}

void TfDesignPage::DoPositionDialog()
{
  TDesignObject* ref = ReferenceObject(FDesigner);
  if (!ref)
    return;
  double left = ref->StoreLeft() / 10.0, top = ref->StoreTop() / 10.0;
  double width = ref->StoreWidth() / 10.0, height = ref->StoreHeight() / 10.0;
  int autoSize = ref->Autosize();
  TfDesignPosition dialog(FPrompts.get(), this);
  if (dialog.ShowDialog(left, top, width, height, autoSize))
    FDesigner->SetPositionAll(RoundEven(left * 10), RoundEven(top * 10), RoundEven(width * 10), RoundEven(height * 10),
                              autoSize);
}

namespace {
// What of the page layout reaches the design, to tell what a dialog changed.
struct TPageState {
  QString Paper;
  TPrinterOrientation Orientation;
  int Margins[4];
  bool HasImage;
  std::shared_ptr<TDesignImage> Image;
  QString ImagePath;
  TImageMode ImageMode;
  TDesignImageType ImageType;

  explicit TPageState(const TDesignPage& P)
    : Paper(P.PaperSize())
    , Orientation(P.Orientation())
    , Margins{P.LeftMarginMM(), P.TopMarginMM(), P.RightMarginMM(), P.BaseMarginMM()}
    , HasImage(P.HasImage())
    , Image(P.Image())
    , ImagePath(P.ImagePath())
    , ImageMode(P.ImageMode())
    , ImageType(P.ImageType())
  {}
  bool SameSize(const TPageState& O) const { return Paper == O.Paper && Orientation == O.Orientation; }
  bool SameMargins(const TPageState& O) const { return std::equal(Margins, Margins + 4, O.Margins); }
  bool SameBackground(const TPageState& O) const
  {
    return HasImage == O.HasImage && Image == O.Image && ImagePath == O.ImagePath && ImageMode == O.ImageMode &&
           ImageType == O.ImageType;
  }
  bool operator==(const TPageState& O) const { return SameSize(O) && SameMargins(O) && SameBackground(O); }
};
} // namespace

void TfDesignPage::DoPageSetup()
{
  TDesignPage* page = FDesigner->PageLayout();
  const TPageState before(*page);
  if (!DoPageDialog())
    return;
  const TPageState after(*page);
  if (after == before)
    return;
  if (!after.SameSize(before))
    FDesigner->ApplyPageSize();
  const int* m0 = before.Margins;
  const int* m1 = after.Margins;
  FDesigner->ApplyPageMargins(m0[0] != m1[0], m0[1] != m1[1], m0[2] != m1[2], m0[3] != m1[3]);
  if (!after.SameBackground(before))
    ApplyPageImage();
  // The page lives in the layout file, so the design now differs from its file; it is
  // no object, so there is nothing to undo.
  FDesigner->MarkChanged();
}

void TfDesignPage::DoAbout()
{
  TfAbout about(this);
  about.exec();
}
