// Copy, cut, paste, duplicate and delete on a design surface. The clipboard carries the
// objects' layout XML as plain text; pasting also takes other text and pictures.
#include "model/Surface.h"

#include "editing/Undo.h"
#include "model/TextHelpers.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"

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

void TDesignSurface::DoCopy()
{
  QString text;
  ControlsToXMLString(text, true);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

void TDesignSurface::DoCut()
{
  DoCopy();
  DoDelete();
}

void TDesignSurface::DoDelete()
{
  const TUndoGroup group(GetUndoManager());
  TDesignUndoManager* undo = group.Manager();
  // Recorded from the last down, each with its index before anything goes; the list is
  // then closed up in one pass, however many objects leave it.
  std::vector<TDesignObject*> doomed;
  for (int i = ControlCount() - 1; i >= 0; --i) {
    TDesignObject* o = FCtrls[size_t(i)];
    if (o->SelectMode() == smNone || o->Locked())
      continue;
    if (undo)
      undo->AddDeleted(this, o, i);
    doomed.push_back(o);
  }
  DeleteControls(doomed);
}

void TDesignSurface::DoDuplicate()
{
  QString text;
  ControlsToXMLString(text, true);
  SelectNone();
  ControlsFromXMLString(text);
}

void TDesignSurface::DoPaste()
{
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime)
    return;
  if (mime->hasText()) {
    PasteClipboardText(mime->text());
    return;
  }
  if (TDesignImage::HasPicture(mime))
    PasteImage(*this, [](TDesignImage& Image) { return Image.LoadFromClipboard(); });
}

void TDesignSurface::PasteClipboardText(const QString& Text)
{
  if (Text.startsWith(QStringLiteral("<?xml"))) {
    // Text that is not readable layout XML pastes nothing, silently.
    try {
      ControlsFromXMLString(Text);
    } catch (const std::exception&) {
    }
  } else if (!Text.isEmpty()) {
    PasteText(Text);
  }
}

void TDesignSurface::PasteText(const QString& Text)
{
  if (!OnCreateObjectByName)
    return;
  TDesignObject* obj = nullptr;
  OnCreateObjectByName(this, QStringLiteral("TDesignObject"), obj);
  if (!obj)
    return;
  if (OnSetDefaults)
    OnSetDefaults(this, obj);
  obj->SetAutosize(1);
  obj->SetText(Text);
  AddControl(obj);

  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  TCanvas canvas(&painter, this);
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
  widest = std::min(widest, PixelWidth());
  if (widest > obj->Width()) {
    obj->SetWidth(widest);
    obj->UpdateStoreWidth();
  }
}

void TDesignSurface::PastePicture(const QImage& Picture)
{
  PasteImage(*this, [&Picture](TDesignImage& Image) {
    Image.SetImageType(ditBMP);
    Image.SetPicture(Picture);
    return !Picture.isNull();
  });
}
