/*
 * Implements the base design object's lifetime, geometry and settings. Construction runs Clear and
 * then takes a fresh name. The copy constructor clones the settings with a drawing-free picture,
 * and move assignment carries settings onto an existing object so that RestoreOf can replace them
 * while the object keeps its identity. Pixel bounds change only through SetBounds, which tells the
 * host. The store-unit setters keep the store value and derive pixels through FUnits, while the
 * UpdateStore methods work the other way. Formatting setters store a value and call Redraw; the
 * base RefreshObject repaints only while Loading is false.
 */
#include "objects/DesignObject.h"

#include "objects/DesignImage.h"
#include "platform/Canvas.h"
#include "platform/LongTextIndex.h"
#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>

QString NextElementName()
{
  // One counter for the whole process; being atomic, objects made on different threads still get
  // distinct numbers.
  static std::atomic<long long> counter{0};
  // Built in one piece: objects are made by the ten thousand when a layout is read.
  char name[32] = "_elem_";
  // Digits are written right after the six-character prefix; the remaining 26 bytes hold any long
  // long. Pre-increment makes the first name "_elem_1".
  const auto end = std::to_chars(name + 6, name + sizeof name, ++counter).ptr;
  // The length runs up to the last digit written: for counter 42, "_elem_42" gives 8 characters.
  return QString::fromLatin1(name, qsizetype(end - name));
}

namespace {

// The default font name, shared by every object that keeps it.
const QString& DefaultFontName()
{
  // Built once, on the first call; every later call returns the same QString, which objects then
  // share.
  static const QString name = QString::fromUtf16(ObjectDefaults::FontName);
  return name;
}

} // namespace

TDesignObject::TDesignObject()
{
  // Clear runs first, so the name below is given to an object that already has every default
  // setting.
  Clear();
  FName = NextElementName();
}

// The copy keeps the original's name rather than taking a new one. It gets its own picture holder
// from CopyWithoutDrawing, so a change to one picture never reaches the other. FEditing and
// FIsMoving are not copied and start at their defaults.
TDesignObject::TDesignObject(const TDesignObject& Other)
  : FName(Other.FName)
  , FBounds(Other.FBounds)
  , FVisible(Other.FVisible)
  , FCursor(Other.FCursor)
  , FColor(Other.FColor)
  , FSelectMode(Other.FSelectMode)
  , FLocked(Other.FLocked)
  , FInDesigner(Other.FInDesigner)
  , FPerceptual(Other.FPerceptual)
  , FPropList(Other.FPropList)
  , FText(Other.FText)
  , FFontName(Other.FFontName)
  , FFontSize(Other.FFontSize)
  , FFontStyle(Other.FFontStyle)
  , FFontColour(Other.FFontColour)
  , FImagePath(Other.FImagePath)
  , FImageType(Other.FImageType)
  , FHAlign(Other.FHAlign)
  , FVAlign(Other.FVAlign)
  , FBorderShape(Other.FBorderShape)
  , FBorderStyle(Other.FBorderStyle)
  , FBorderColour(Other.FBorderColour)
  , FBorderWidth(Other.FBorderWidth)
  , FFillStyle(Other.FFillStyle)
  , FFillColour(Other.FFillColour)
  , FTextMargin(Other.FTextMargin)
  , FTextRotation(Other.FTextRotation)
  , FWordWrap(Other.FWordWrap)
  , FEllipsis(Other.FEllipsis)
  , FExpandTabs(Other.FExpandTabs)
  , FCanEdit(Other.FCanEdit)
  , FHasImage(Other.FHasImage)
  , FImage(Other.FImage ? Other.FImage->CopyWithoutDrawing() : nullptr)
  , FImageMode(Other.FImageMode)
  , FStoreLeft(Other.FStoreLeft)
  , FStoreTop(Other.FStoreTop)
  , FStoreWidth(Other.FStoreWidth)
  , FStoreHeight(Other.FStoreHeight)
  , FWantHTML(Other.FWantHTML)
  , FEmbedHTML(Other.FEmbedHTML)
  , FContent(Other.FContent)
  , FFormat(Other.FFormat)
  , FAutoSize(Other.FAutoSize)
  , FDataType(Other.FDataType)
  , FSummary(Other.FSummary)
  , FWantPopup(Other.FWantPopup)
  , FIsOutline(Other.FIsOutline)
{
  // The surface, the units, the popup menu, the editor, the events and the cached text
  // layout belong to the object on its surface: the copy starts without them.
}

// Null when this object is of a derived kind that has no CopySettings of its own.
std::unique_ptr<TDesignObject> TDesignObject::CopySettings() const { return CopyOf(*this); }

TDesignObject& TDesignObject::operator=(TDesignObject&& Other) noexcept
{
  // The settings the copy constructor copies. The control's own state stays as it is:
  // name, bounds, visibility, cursor, colour, selection, lock, the designer and editing
  // flags, and what only the kind sets (popup, outline, perceptual handles).
  FPropList = std::move(Other.FPropList);
  FText = std::move(Other.FText);
  FFontName = std::move(Other.FFontName);
  FFontSize = Other.FFontSize;
  FFontStyle = Other.FFontStyle;
  FFontColour = Other.FFontColour;
  FImagePath = std::move(Other.FImagePath);
  FImageType = Other.FImageType;
  FHAlign = Other.FHAlign;
  FVAlign = Other.FVAlign;
  FBorderShape = Other.FBorderShape;
  FBorderStyle = Other.FBorderStyle;
  FBorderColour = Other.FBorderColour;
  FBorderWidth = Other.FBorderWidth;
  FFillStyle = Other.FFillStyle;
  FFillColour = Other.FFillColour;
  FTextMargin = Other.FTextMargin;
  FTextRotation = Other.FTextRotation;
  FWordWrap = Other.FWordWrap;
  FEllipsis = Other.FEllipsis;
  FExpandTabs = Other.FExpandTabs;
  FHasImage = Other.FHasImage;
  // Ownership of the picture passes here; in RestoreOf, Other is the throwaway object that read
  // the element.
  FImage = std::move(Other.FImage);
  FImageMode = Other.FImageMode;
  FStoreLeft = Other.FStoreLeft;
  FStoreTop = Other.FStoreTop;
  FStoreWidth = Other.FStoreWidth;
  FStoreHeight = Other.FStoreHeight;
  FWantHTML = Other.FWantHTML;
  FEmbedHTML = Other.FEmbedHTML;
  FContent = std::move(Other.FContent);
  FFormat = std::move(Other.FFormat);
  FAutoSize = Other.FAutoSize;
  FDataType = Other.FDataType;
  FSummary = Other.FSummary;
  FTextLayout.reset(); // laid out anew at the next paint
  return *this;
}

// False, with nothing changed, for a kind derived from TDesignObject that does not override this.
bool TDesignObject::RestoreSettings(const TXmlElement& Node) { return RestoreOf(*this, Node); }

void TDesignObject::SettingsRestored()
{
  // The object that read the element was built with no units, so the store values are converted
  // again with this object's own FUnits.
  SetStoreBounds(FStoreLeft, FStoreTop, FStoreWidth, FStoreHeight);
  RefreshObject();
}

TDesignObject::~TDesignObject()
{
  // The editor loses the focus while it is destroyed; that must not end an edit of this
  // object, which is being destroyed too.
  if (FEditor && FEditorWatch)
    FEditor->removeEventFilter(FEditorWatch);
  delete FEditor;
}

void TDesignObject::SetParent(TObjectHost* v)
{
  // Setting the same host again returns early, with no repaint.
  if (FParent == v)
    return;
  // Invalidating before and after the switch asks the old host to repaint the vacated area and the
  // new host to paint the object.
  Invalidate();
  FParent = v;
  Invalidate();
}

void TDesignObject::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
  // Absurd positions and sizes stay within the pixel range, so that edges, widths and
  // centres worked out from them never overflow.
  const QRect r(ClampToPixels(ALeft), ClampToPixels(ATop), ClampToPixels(AWidth), ClampToPixels(AHeight));
  // An unchanged rectangle notifies no one.
  if (r == FBounds)
    return;
  const QRect old = FBounds;
  FBounds = r;
  // The host gets the old rectangle, and FBounds already holds the new one. An invisible object,
  // or one without a host, changes silently.
  if (FParent && FVisible)
    FParent->ObjectBoundsChanged(this, old);
}

void TDesignObject::SetVisible(bool v)
{
  if (FVisible == v)
    return;
  FVisible = v;
  // Unlike Invalidate, this asks for a repaint even when the object becomes hidden, so its old
  // area is repainted.
  if (FParent)
    FParent->InvalidateObjectRect(FBounds);
}

void TDesignObject::Invalidate()
{
  if (FParent && FVisible)
    FParent->InvalidateObjectRect(FBounds);
}

void TDesignObject::RefreshObject()
{
  // While Loading is set, property changes during a layout read cause no repaints.
  if (!Loading)
    Invalidate();
}

void TDesignObject::ClearImage()
{
  if (FHasImage)
    FImage.reset();
}

// Name, bounds, visibility, host, store values, image type, autosize and the property list are
// left as they are. Only OnMoved and OnSelected are dropped; the other events stay.
void TDesignObject::Clear()
{
  ClearImage();
  // This resets the picture whether or not FHasImage was set.
  FImage.reset();
  FColor = clWhite;
  FSelectMode = smNone;
  MoveMode = mmNone;
  FLocked = false;
  FBorderShape = ObjectDefaults::BorderShape;
  FBorderStyle = ObjectDefaults::BorderStyle;
  FBorderColour = ObjectDefaults::BorderColour;
  FBorderWidth = ObjectDefaults::BorderWidth;
  FFillStyle = ObjectDefaults::FillStyle;
  FFillColour = ObjectDefaults::FillColour;
  FText.clear();
  FFontName = DefaultFontName();
  FFontSize = ObjectDefaults::FontSize;
  FFontStyle = ObjectDefaults::FontStyle;
  FFontColour = ObjectDefaults::FontColour;
  FTextRotation = ObjectDefaults::TextRotation;
  FHAlign = ObjectDefaults::HAlign;
  FVAlign = ObjectDefaults::VAlign;
  FTextMargin = ObjectDefaults::TextMargin;
  FEllipsis = ObjectDefaults::Ellipsis;
  FWordWrap = ObjectDefaults::WordWrap;
  FExpandTabs = ObjectDefaults::ExpandTabs;
  FCanEdit = false;
  FEditing = false;
  FHasImage = false;
  FImageMode = ObjectDefaults::ImageMode;
  FImagePath.clear();
  Loading = false;
  // The filter comes off before the editor is deleted, in the same order as the destructor.
  if (FEditor && FEditorWatch)
    FEditor->removeEventFilter(FEditorWatch);
  FEditorWatch = nullptr;
  delete FEditor;
  FEditor = nullptr;
  OnMoved = nullptr;
  OnSelected = nullptr;
  FUnits = nullptr;
  FContent.clear();
  FFormat.clear();
  FDataType = 0;
  FSummary = 0;
  FWantHTML = false;
  FEmbedHTML = false;
}

void TDesignObject::SetSelectMode(TSelectMode v)
{
  FSelectMode = v;
  // Deselecting ends any in-place edit.
  if (v == smNone)
    StopEdit();
  Invalidate();
}

void TDesignObject::SetLocked(bool v)
{
  FLocked = v;
  Redraw();
}

void TDesignObject::SetStoreLeft(int v)
{
  FStoreLeft = v;
  // The store value is kept exactly, and the pixel bound is rounded: a conversion giving 12.5
  // pixels becomes 12, and 13.5 becomes 14.
  SetLeft(FUnits ? RoundEven(FUnits->StoreToPixelsX(v)) : v);
}

void TDesignObject::SetStoreTop(int v)
{
  FStoreTop = v;
  SetTop(FUnits ? RoundEven(FUnits->StoreToPixelsY(v)) : v);
}

void TDesignObject::SetStoreWidth(int v)
{
  FStoreWidth = v;
  SetWidth(FUnits ? RoundEven(FUnits->StoreToPixelsX(v)) : v);
}

void TDesignObject::SetStoreHeight(int v)
{
  FStoreHeight = v;
  SetHeight(FUnits ? RoundEven(FUnits->StoreToPixelsY(v)) : v);
}

void TDesignObject::SetStoreBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
  FStoreLeft = ALeft;
  FStoreTop = ATop;
  FStoreWidth = AWidth;
  FStoreHeight = AHeight;
  if (!FUnits) {
    SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  // A single SetBounds call, so the host is notified once rather than four times.
  SetBounds(RoundEven(FUnits->StoreToPixelsX(ALeft)), RoundEven(FUnits->StoreToPixelsY(ATop)),
            RoundEven(FUnits->StoreToPixelsX(AWidth)), RoundEven(FUnits->StoreToPixelsY(AHeight)));
}

// This is the inverse of SetStoreLeft. Both directions round, so a store value taken to pixels and
// back can land on a neighbouring store value.
void TDesignObject::UpdateStoreLeft() { FStoreLeft = FUnits ? RoundEven(FUnits->PixelsToStoreX(Left())) : Left(); }

void TDesignObject::UpdateStoreTop() { FStoreTop = FUnits ? RoundEven(FUnits->PixelsToStoreY(Top())) : Top(); }

void TDesignObject::UpdateStoreWidth() { FStoreWidth = FUnits ? RoundEven(FUnits->PixelsToStoreX(Width())) : Width(); }

void TDesignObject::UpdateStoreHeight()
{
  FStoreHeight = FUnits ? RoundEven(FUnits->PixelsToStoreY(Height())) : Height();
}

void TDesignObject::UpdateStoreAll()
{
  UpdateStoreLeft();
  UpdateStoreTop();
  UpdateStoreWidth();
  UpdateStoreHeight();
}

// --- Formatting properties -------------------------------------------------------------

void TDesignObject::SetText(const QString& v)
{
  FText = v;
  // A very long text is indexed now, not at its first paint.
  TLongTextIndex::For(FText);
  Redraw();
}

void TDesignObject::SetFontName(const QString& v)
{
  const QString trimmed = v.trimmed();
  // A name of only blanks, such as "  ", falls back to the shared default name.
  FFontName = trimmed.isEmpty() ? DefaultFontName() : trimmed;
  Redraw();
}

void TDesignObject::SetFontSize(int v)
{
  FFontSize = v;
  Redraw();
}

void TDesignObject::SetFontStyle(int v)
{
  FFontStyle = v;
  Redraw();
}

void TDesignObject::SetFontBold(bool v)
{
  // Only the bold bit changes: a style of fsBold|fsItalic with false becomes fsItalic.
  FFontStyle = v ? (FFontStyle | fsBold) : (FFontStyle & ~fsBold);
  Redraw();
}

void TDesignObject::SetFontItalic(bool v)
{
  FFontStyle = v ? (FFontStyle | fsItalic) : (FFontStyle & ~fsItalic);
  Redraw();
}

void TDesignObject::SetHAlign(TAlignments v)
{
  FHAlign = v;
  Redraw();
}

void TDesignObject::SetVAlign(TVerticalAlignment v)
{
  FVAlign = v;
  Redraw();
}

Qt::Alignment TDesignObject::Alignment() const
{
  switch (FHAlign) {
  case daRight: return Qt::AlignRight;
  case daCenter: return Qt::AlignHCenter;
  // daFull and daLeft both give left alignment here.
  default: return Qt::AlignLeft;
  }
}

void TDesignObject::SetTextMargin(int v)
{
  FTextMargin = v;
  Redraw();
}

void TDesignObject::SetTextRotation(int v)
{
  FTextRotation = v;
  Redraw();
}

void TDesignObject::SetWordWrap(bool v)
{
  FWordWrap = v;
  Redraw();
}

void TDesignObject::SetEllipsis(bool v)
{
  FEllipsis = v;
  Redraw();
}

void TDesignObject::SetExpandTabs(bool v)
{
  FExpandTabs = v;
  Redraw();
}

void TDesignObject::SetBorderShape(TBorderShape v)
{
  FBorderShape = v;
  Redraw();
}

void TDesignObject::SetBorderStyle(TPenStyle v)
{
  FBorderStyle = v;
  Redraw();
}

void TDesignObject::SetBorderColour(TColor v)
{
  FBorderColour = v;
  Redraw();
}

void TDesignObject::SetBorderWidth(int v)
{
  FBorderWidth = v;
  Redraw();
}

void TDesignObject::SetFillColour(TColor v)
{
  FFillColour = v;
  Redraw();
}

void TDesignObject::SetFillStyle(TBrushStyle v)
{
  FFillStyle = v;
  Redraw();
}

void TDesignObject::SetImage(std::unique_ptr<TDesignImage> v)
{
  FImage = std::move(v);
  // A null picture clears FHasImage as well, so the object then has no picture.
  FHasImage = FImage != nullptr;
  Redraw();
}

void TDesignObject::SetImageMode(TImageMode v)
{
  FImageMode = v;
  Redraw();
}

TDesignImageType TDesignObject::GetImageTypeFromPath(const QString& Value)
{
  return TDesignImage::GetImageTypeFromName(Value);
}

bool TDesignObject::SetImagePath(const QString& Value, QString* Error)
{
  // Read into a holder of its own, so that a file that cannot be read takes nothing
  // away: the picture the object has may exist nowhere but in the layout file.
  auto image = std::make_unique<TDesignImage>();
  try {
    image->LoadFromFile(Value);
  } catch (const EDesignImageError& e) {
    if (Error)
      *Error = e.Message();
    return false;
  }
  // The picture, path and kind are replaced only after the load has succeeded; none of these steps
  // repaints.
  FImage = std::move(image);
  FImagePath = Value;
  // The kind read from the content, which differs from the extension's for a
  // misnamed file.
  FImageType = FImage->ImageType();
  FHasImage = true;
  return true;
}

void TDesignObject::LoadEncodedImage(QByteArrayView Value)
{
  // An existing holder is reused; otherwise a new one is made.
  if (!FHasImage || !FImage)
    FImage = std::make_unique<TDesignImage>();
  // The type must be set before decoding, because DecodeImage reads the text with the kind that
  // ImageType selects. If DecodeImage throws, FHasImage stays as it was.
  FImage->SetImageType(FImageType);
  FImage->DecodeImage(Value);
  FHasImage = true;
}

// An empty path counts as success and reads nothing.
bool TDesignObject::ReloadImage(QString* Error) { return FImagePath.isEmpty() || SetImagePath(FImagePath, Error); }

void TDesignObject::ResizeImage()
{
  // A picture that cannot be shown, or that states no size (a plain Windows metafile),
  // has no size to take.
  if (!FHasImage || !FImage || FImage->CannotBeShown())
    return;
  int w = FImage->PictureWidth(), h = FImage->PictureHeight();
  if (w <= 0 || h <= 0)
    return;
  // Each side is at least SmallestObject: a 3 x 40 picture gives a 5 x 40 object.
  w = std::max(w, ObjectDefaults::SmallestObject);
  h = std::max(h, ObjectDefaults::SmallestObject);
  // The store sizes are computed from the pixel sizes directly, and SetBounds then moves the
  // pixels without going back through the store setters.
  FStoreHeight = FUnits ? RoundEven(FUnits->PixelsToStoreY(h)) : h;
  FStoreWidth = FUnits ? RoundEven(FUnits->PixelsToStoreX(w)) : w;
  SetBounds(Left(), Top(), w, h);
}

QByteArray TDesignObject::EncodedImage() const
{
  // Empty bytes when the object has no picture.
  return FHasImage && FImage ? FImage->GetEncodedImage() : QByteArray();
}

// The index is ignored. Unlike SetText, this neither repaints nor indexes the text.
void TDesignObject::SetData(int, const QString& Value) { FText = Value; }
