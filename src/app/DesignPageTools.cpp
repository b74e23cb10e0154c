// The creation tools of the main window: which object each tool makes and with which
// settings, and the handlers through which the surfaces make and free objects.
#include "app/DesignPage.h"

#include "app/DesignRibbon.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/Autoshapes.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"

namespace {

// The settings an object drawn with a tool takes from the default object: the font, the
// border and fill (a label has no border and no fill of its own), the text margin and
// the alignment.
void TakeToolSettings(const TDesignObject& From, TDesignObject& To, bool Label)
{
  To.SetFontName(From.FontName());
  To.SetFontSize(From.FontSize());
  To.SetFontColour(From.FontColour());
  if (Label) {
    To.SetBorderStyle(psClear);
    To.SetBorderWidth(0);
    To.SetBorderColour(clBlack);
    To.SetFillStyle(bsClear);
    To.SetFillColour(clWhite);
  } else {
    To.SetBorderStyle(From.BorderStyle());
    To.SetBorderWidth(From.BorderWidth());
    To.SetBorderColour(From.BorderColour());
    To.SetFillStyle(From.FillStyle());
    To.SetFillColour(From.FillColour());
  }
  To.SetTextMargin(From.TextMargin());
  To.SetHAlign(From.HAlign());
  To.SetVAlign(From.VAlign());
}

// The settings the surface's defaults event gives an object it makes: the font with its
// bold and italic, the fill and the border.
void TakeDefaultSettings(const TDesignObject& From, TDesignObject& To)
{
  To.SetFontName(From.FontName());
  To.SetFontSize(From.FontSize());
  To.SetFontBold(From.FontBold());
  To.SetFontItalic(From.FontItalic());
  To.SetFillColour(From.FillColour());
  To.SetFillStyle(From.FillStyle());
  To.SetBorderColour(From.BorderColour());
  To.SetBorderStyle(From.BorderStyle());
  To.SetBorderWidth(From.BorderWidth());
}

// The sides each outline tool draws: left, top, right, bottom, vertical and horizontal
// centre line, from tool 11 (top left) to tool 32 (top, bottom and vertical line).
constexpr const char* kOutlineSides[ttOutlineLast - ttOutlineFirst + 1] = {
    "110000", "011000", "111000", "100100", "001100", "101100", "110100", "011100", "000001", "000010", "111100",
    "100000", "001000", "010000", "000100", "100001", "001001", "000110", "010010", "000011", "101001", "010110",
};

} // namespace

void TfDesignPage::SetOutlineSides(TDesignObject* Obj)
{
  auto* outline = dynamic_cast<TDesignOutline*>(Obj);
  if (!outline || FToolSelected < ttOutlineFirst || FToolSelected > ttOutlineLast)
    return;
  const char* sides = kOutlineSides[FToolSelected - ttOutlineFirst];
  outline->SetLeftBorder(sides[0] == '1');
  outline->SetTopBorder(sides[1] == '1');
  outline->SetRightBorder(sides[2] == '1');
  outline->SetBottomBorder(sides[3] == '1');
  outline->SetVertical(sides[4] == '1');
  outline->SetHorizontal(sides[5] == '1');
}

QString TfDesignPage::ToolClassName(int Tool) { return DesignKindOfTool(Tool).ClassName; }

void TfDesignPage::ConnectTools()
{
  connect(FRibbon, &TDesignRibbon::toolChosen, this, [this](int Tool) { SelectTool(Tool); });
  connect(FRibbon, &TDesignRibbon::selectChosen, this, [this] { SelectSelectTool(); });
  OnToolsReset = [this] { FRibbon->ShowSelectDown(); };
}

void TfDesignPage::SelectTool(int Tool)
{
  FToolSelected = Tool;
  FDesigner->SetDesignMode(dmCreate);
}

void TfDesignPage::SelectSelectTool() { FDesigner->SetDesignMode(dmSelect); }

void TfDesignPage::DoCreateObject(TDesignSurface*, TDesignObject*& NewObj)
{
  const int tool = FToolSelected;
  QString pictureFile;
  if (tool == ttPicture) {
    FPictureFilter =
        QStringLiteral("All (*.jpg;*.jpeg;*.bmp;*.emf;*.wmf;*.png)|*.jpg;*.jpeg;*.bmp;*.emf;*.wmf;*.png|"
                       "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
                       "PNG Image File (*.png)|*.png|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    TFileDialogSpec spec;
    spec.Title = QStringLiteral("Open Picture");
    spec.Filter = FPictureFilter;
    pictureFile = FPrompts->ChooseOpenFile(spec);
    if (pictureFile.isEmpty())
      return; // nothing is made; the Picture tool stays chosen
  }
  TDesignObject* obj = DesignKindOfTool(tool).Create();
  static const TBorderShape shapes[] = {bshRect,  bshRoundRect, bshEllipse, bshCircle,
                                        bshVLine, bshHLine,     bshRect,    bshNone};
  if (tool >= ttRect && tool <= ttLabel)
    obj->SetBorderShape(shapes[tool]);
  SetOutlineSides(obj);
  if (tool == ttPicture) {
    obj->SetImagePath(pictureFile);
    obj->SetImageMode(imStretch);
  } else if (tool != ttVLine && tool != ttHLine && !obj->IsOutline()) {
    obj->SetText(QStringLiteral("New Object Text"));
  }
  obj->SetWordWrap(true);
  TakeToolSettings(*FDefaultObject, *obj, tool == ttLabel);
  PrepareObject(obj);
  FDesigner->SetDesignMode(dmSelect);
  if (OnToolsReset)
    OnToolsReset();
  NewObj = obj;
}

void TfDesignPage::DoCreateObjectByName(TDesignSurface*, const QString& ClassName, TDesignObject*& NewObj)
{
  NewObj = DesignObjectFromClassName(ClassName);
  PrepareObject(NewObj);
  // Reading a layout makes objects by the thousand: the tools are reset only when a
  // creation tool was still chosen.
  TDesignSurface* s = FDesigner->Surface();
  if (!s || s->DesignMode() != dmSelect) {
    FDesigner->SetDesignMode(dmSelect);
    if (OnToolsReset)
      OnToolsReset();
  }
}

void TfDesignPage::DoDeleteObject(TDesignSurface*, TDesignObject*& NewObj)
{
  delete NewObj;
  NewObj = nullptr;
}

void TfDesignPage::DoSetDefaults(TDesignSurface*, TDesignObject* DesignObject)
{
  TakeDefaultSettings(*FDefaultObject, *DesignObject);
}

void TfDesignPage::PrepareObject(TDesignObject* Obj)
{
  Obj->SetCanEdit(true);
  Obj->SetPopupMenu(FObjectMenu);
  Obj->SetSurface(FDesigner->Surface());
  Obj->SetInDesigner(true);
}
