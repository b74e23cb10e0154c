// Copy, cut, paste, duplicate and delete on a design surface. The clipboard carries the
// objects' layout XML as plain text; pasting also takes other text and pictures.
#include "model/Surface.h"

#include "editing/Undo.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "platform/TextHelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <functional>
#include <memory>

namespace {

// The paste of a picture: a picture object whose image Load fills, adopted and sized to
// the picture. When Load fails nothing is added.
void PasteImage(TDesignSurface& Surface, const std::function<bool(TDesignImage&)>& Load)
{
  if (!Surface.OnCreateObjectByName)
    return;
  TDesignObject* made = nullptr;
  Surface.OnCreateObjectByName(&Surface, QStringLiteral("TDesignPicture"), made);
  std::unique_ptr<TDesignObject> obj(made);
  if (!obj)
    return;
  // A pasted bitmap is kept as it is (shared, not copied) and written into a file form
  // only when a layout is saved; a metafile keeps the clipboard's bytes.
  auto image = std::make_unique<TDesignImage>();
  if (!Load(*image))
    return;
  const int w = image->PictureWidth(), h = image->PictureHeight();
  obj->SetImageType(image->ImageType());
  obj->SetImage(std::move(image));
  TDesignObject* adopted = obj.release();
  Surface.AddControl(adopted);
  if (h > 0) {
    adopted->SetHeight(h);
    adopted->UpdateStoreHeight();
  }
  if (w > 0) {
    adopted->SetWidth(w);
    adopted->UpdateStoreWidth();
  }
}

} // namespace

// The commands, on the surface's public operations only.
namespace SurfaceClipboard {

void DoCopy(TDesignSurface& S)
{
  QString text;
  S.ControlsToXMLString(text, true);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

void DoCut(TDesignSurface& S)
{
  S.DoCopy();
  S.DoDelete();
}

void DoDelete(TDesignSurface& S)
{
  const TUndoGroup group(S.GetUndoManager());
  TChangeRecorder* undo = group.Manager();
  // Recorded from the last down, each with its index before anything goes; the list is
  // then closed up in one pass, however many objects leave it.
  std::vector<TDesignObject*> doomed;
  for (int i = S.ControlCount() - 1; i >= 0; --i) {
    TDesignObject* o = S.Controls()[size_t(i)];
    if (o->SelectMode() == smNone || o->Locked())
      continue;
    if (undo)
      undo->AddDeleted(&S, o, i);
    doomed.push_back(o);
  }
  S.DeleteControls(doomed);
}

void DoDuplicate(TDesignSurface& S)
{
  QString text;
  S.ControlsToXMLString(text, true);
  S.SelectNone();
  S.ControlsFromXMLString(text);
}

void DoPaste(TDesignSurface& S)
{
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime)
    return;
  if (mime->hasText()) {
    S.PasteClipboardText(mime->text());
    return;
  }
  if (TDesignImage::HasPicture(mime))
    PasteImage(S, [](TDesignImage& Image) { return Image.LoadFromClipboard(); });
}

void PasteClipboardText(TDesignSurface& S, const QString& Text)
{
  if (Text.startsWith(QStringLiteral("<?xml"))) {
    // Text that is not readable layout XML pastes nothing, silently.
    try {
      S.ControlsFromXMLString(Text);
    } catch (const std::exception&) {
    }
  } else if (!Text.isEmpty()) {
    S.PasteText(Text);
  }
}

void PasteText(TDesignSurface& S, const QString& Text)
{
  if (!S.OnCreateObjectByName)
    return;
  TDesignObject* obj = nullptr;
  S.OnCreateObjectByName(&S, QStringLiteral("TDesignObject"), obj);
  if (!obj)
    return;
  if (S.OnSetDefaults)
    S.OnSetDefaults(&S, obj);
  obj->SetAutosize(1);
  obj->SetText(Text);
  S.AddControl(obj);

  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  TCanvas canvas(&painter, &S);
  // The height its text needs, then the width of its widest line (of the first ten).
  int height = 0;
  obj->GetTextHeight(canvas, height);
  if (height > obj->Height()) {
    obj->SetHeight(height);
    obj->UpdateStoreHeight();
  }
  const int lines = std::min(CountFieldsStr(Text, QStringLiteral("\r\n")), 10);
  canvas.Font().Name = obj->FontName();
  canvas.Font().Size = obj->FontSize();
  canvas.Font().Style = obj->FontStyle();
  int widest = 0;
  int pos = 1;
  for (int i = 0; i < lines; ++i) {
    QString line = ExtractToken(Text, pos, u'\n');
    if (line.endsWith(u'\r'))
      line.chop(1);
    widest = std::max(widest, canvas.TextWidth(line));
  }
  widest = std::min(widest, S.PixelWidth());
  if (widest > obj->Width()) {
    obj->SetWidth(widest);
    obj->UpdateStoreWidth();
  }
}

void PastePicture(TDesignSurface& S, const QImage& Picture)
{
  PasteImage(S, [&Picture](TDesignImage& Image) {
    Image.SetImageType(ditBMP);
    Image.SetPicture(Picture);
    return !Picture.isNull();
  });
}
} // namespace SurfaceClipboard

// The surface's members hand each command to its function above.
void TDesignSurface::DoCopy() { SurfaceClipboard::DoCopy(*this); }
void TDesignSurface::DoCut() { SurfaceClipboard::DoCut(*this); }
void TDesignSurface::DoDelete() { SurfaceClipboard::DoDelete(*this); }
void TDesignSurface::DoDuplicate() { SurfaceClipboard::DoDuplicate(*this); }
void TDesignSurface::DoPaste() { SurfaceClipboard::DoPaste(*this); }
void TDesignSurface::PasteClipboardText(const QString& Text) { SurfaceClipboard::PasteClipboardText(*this, Text); }
void TDesignSurface::PasteText(const QString& Text) { SurfaceClipboard::PasteText(*this, Text); }
void TDesignSurface::PastePicture(const QImage& Picture) { SurfaceClipboard::PastePicture(*this, Picture); }
