#include "objects/DesignImage.h"

#include "objects/Metafiles.h"
#include "platform/Base64.h"
#include "platform/Canvas.h"
#include "platform/TextHelpers.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

bool StartsWith(const QByteArray& Data, const char* Magic, qsizetype Length)
{
  return Data.size() >= Length && std::memcmp(Data.constData(), Magic, size_t(Length)) == 0;
}

// A framed box with a text in its middle, drawn with a plain pen and font and no fill;
// the canvas keeps its own settings. A wrapped text is centred as a block, so that a
// narrow box shows it on several lines.
void DrawFramedBox(TCanvas& Canvas, const TRect& R, const QString& Text, bool Wrap)
{
  const TPen pen = Canvas.Pen();
  const TBrush brush = Canvas.Brush();
  const TFont font = Canvas.Font();
  Canvas.Pen() = TPen();
  Canvas.Brush().Style = bsClear;
  Canvas.Font() = TFont();
  const QRect box = R.ToQRect().normalized();
  Canvas.Rectangle(TRect::FromQRect(box));
  TRect text = TRect::FromQRect(box);
  if (Wrap) {
    const unsigned flags = DT::CENTER | DT::WORDBREAK | DT::NOPREFIX;
    TRect measured = text;
    const int height = Canvas.DrawText(Text, measured, flags | DT::CALCRECT);
    text.Top += std::max(0, (box.height() - height) / 2);
    Canvas.DrawText(Text, text, flags);
  } else {
    Canvas.DrawText(Text, text, DT::CENTER | DT::VCENTER | DT::SINGLELINE | DT::NOPREFIX);
  }
  Canvas.Pen() = pen;
  Canvas.Brush() = brush;
  Canvas.Font() = font;
}

// A framed box with the word "metafile", for a metafile that cannot be read; at its
// natural size when the metafile states none, it is this big.
const QSize kPlaceholderSize(80, 24);

void DrawMetafilePlaceholder(TCanvas& Canvas, const TRect& R)
{
  DrawFramedBox(Canvas, R, QStringLiteral("metafile"), false);
}

// The mark of a picture that cannot be shown, drawn at its natural size, is this big.
const QSize kCannotBeShownSize(160, 24);

// Base64 whose last group carries stray bits in its padding decodes as its canonical
// form does; such text is kept as it was read.
bool IsCanonicalBase64(QByteArrayView Text, const QByteArray& Data)
{
  const qsizetype tail = Data.size() % 3;
  if (tail == 0 || Text.size() < 4)
    return true;
  return QByteArrayView(Base64Encode(QByteArrayView(Data).last(tail))) == Text.last(4);
}

const char* FormatForType(TDesignImageType t)
{
  switch (t) {
  case ditBMP: return "bmp";
  case ditJPG: return "jpeg";
  case ditGIF: return "gif";
  case ditPNG: return "png";
  default: return nullptr;
  }
}

} // namespace

TDesignImageType TDesignImage::GetImageTypeFromName(const QString& Value)
{
  const QString ext = ExtractExtension(Value).toUpper();
  if (ext == u"BMP")
    return ditBMP;
  if (ext == u"WMF")
    return ditWMF;
  if (ext == u"EMF")
    return ditEMF;
  if (ext == u"JPG" || ext == u"JPEG")
    return ditJPG;
  if (ext == u"GIF")
    return ditGIF;
  if (ext == u"PNG")
    return ditPNG;
  return ditBMP;
}

void TDesignImage::TakeData(QByteArray Data, const char* Format, const QString& ErrorPrefix)
{
  if (!Format) {
    if (!LooksLikeMetafile(Data))
      throw EDesignImageError(ErrorPrefix + QStringLiteral("the data is not a metafile"));
    FSize = MetafileSize(Data);
    FData = std::move(Data);
    FFormat = nullptr;
    FMetafile = true;
    FPicture = QImage();
    FScaled = QImage();
    FDecoded = true;
    FVector.reset();
    FVectorMade = false;
    FCannotBeShown = false;
    return;
  }
  QBuffer buffer;
  buffer.setData(Data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, Format);
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  if (!reader.canRead() || !size.isValid())
    throw EDesignImageError(ErrorPrefix +
                            QStringLiteral("the data is not a %1 picture").arg(QString::fromLatin1(Format).toUpper()));
  buffer.close();
  FData = std::move(Data);
  FFormat = Format;
  FMetafile = false;
  FSize = size;
  FPicture = QImage();
  FScaled = QImage();
  FDecoded = false;
  FVector.reset();
  FVectorMade = false;
  FCannotBeShown = false;
}

void TDesignImage::LoadFromFile(const QString& FileName)
{
  // Only a regular file is read: a device or a pipe might never end, or never open.
  QByteArray data;
  QString reason;
  if (!ReadFileBytes(FileName, data, reason))
    throw EDesignImageError(QStringLiteral("Could not load image ") + reason);
  // The extension chooses the kind; a file whose content is another raster format is
  // still read, by its content.
  const TDesignImageType type = GetImageTypeFromName(FileName);
  const char* format = FormatForType(type);
  if (type == ditWMF || type == ditEMF) {
    TakeData(data, nullptr, QStringLiteral("Could not load image "));
    FImageType = type;
  } else {
    QBuffer probe;
    probe.setData(data);
    probe.open(QIODevice::ReadOnly);
    const QByteArray actual = QImageReader::imageFormat(&probe);
    const char* use = format;
    static const struct {
      const char* format;
      TDesignImageType type;
    } known[] = {{"bmp", ditBMP}, {"jpeg", ditJPG}, {"png", ditPNG}, {"gif", ditGIF}};
    TDesignImageType actualType = type;
    for (const auto& k : known)
      if (actual == k.format) {
        use = k.format;
        actualType = k.type;
      }
    // The kind of the content, so that the stored picture is read back with the right
    // decoder even when the file's extension names another kind.
    FImageType = actualType;
    TakeData(data, use, QStringLiteral("Could not load image "));
  }
  FStoredImage = EncodeImage();
}

void TDesignImage::SetPicture(const QImage& Picture)
{
  // The file form is made only when the picture is first stored.
  FData.clear();
  FFormat = FImageType == ditBMP ? "bmp" : "png";
  FMetafile = false;
  FSize = Picture.size();
  FPicture = Picture;
  FDecoded = true;
  FStoredImage.clear();
  FScaled = QImage();
  FVector.reset();
  FVectorMade = false;
  FCannotBeShown = false;
}

void TDesignImage::KeepStoredText(QByteArray Text)
{
  FData.clear();
  FFormat = nullptr;
  FMetafile = false;
  FSize = QSize();
  FPicture = QImage();
  FDecoded = true;
  FScaled = QImage();
  FVector.reset();
  FVectorMade = false;
  FStoredImage = std::move(Text);
  FCannotBeShown = true;
}

namespace {

// Metafile formats as clipboards on this platform name them, enhanced ones first.
bool IsMetafileFormat(const QString& Format)
{
  static const QStringList known = {
      QStringLiteral("image/emf"),
      QStringLiteral("image/x-emf"),
      QStringLiteral("application/emf"),
      QStringLiteral("application/x-emf"),
      QStringLiteral("application/x-qt-windows-mime;value=\"Enhanced Metafile\""),
      QStringLiteral("image/wmf"),
      QStringLiteral("image/x-wmf"),
      QStringLiteral("application/x-wmf"),
      QStringLiteral("application/x-msmetafile"),
  };
  return known.contains(Format, Qt::CaseInsensitive) ||
         Format.startsWith(QStringLiteral("application/x-openoffice-emf"), Qt::CaseInsensitive) ||
         Format.startsWith(QStringLiteral("application/x-openoffice-wmf"), Qt::CaseInsensitive);
}

QStringList MetafileFormats(const QMimeData* Data)
{
  QStringList formats;
  for (const QString& f : Data->formats())
    if (IsMetafileFormat(f))
      formats.append(f);
  // Enhanced metafiles before Windows metafiles.
  std::stable_partition(formats.begin(), formats.end(), [](const QString& f) {
    return f.contains(QStringLiteral("emf"), Qt::CaseInsensitive) || f.contains(QStringLiteral("Enhanced"));
  });
  return formats;
}

} // namespace

bool TDesignImage::HasPicture(const QMimeData* Data)
{
  return Data && (Data->hasImage() || !MetafileFormats(Data).isEmpty());
}

bool TDesignImage::LoadFromClipboard() { return LoadFromMimeData(QGuiApplication::clipboard()->mimeData()); }

bool TDesignImage::LoadFromMimeData(const QMimeData* Data)
{
  if (!Data)
    return false;
  // A bitmap when there is one, as the clipboard's own picture; else the first metafile
  // whose bytes really are one, kept as they came.
  if (Data->hasImage() || MetafileFormats(Data).isEmpty()) {
    const QImage picture = qvariant_cast<QImage>(Data->imageData());
    if (picture.isNull())
      return false;
    FImageType = ditBMP;
    SetPicture(picture);
    return true;
  }
  for (const QString& format : MetafileFormats(Data)) {
    try {
      TakeData(Data->data(format), nullptr, QString());
    } catch (const EDesignImageError&) {
      continue;
    }
    FImageType = IsEnhancedMetafile(FData) ? ditEMF : ditWMF;
    FStoredImage = EncodeImage();
    return true;
  }
  return false;
}

const QByteArray& TDesignImage::FileData() const
{
  if (FData.isEmpty() && !FPicture.isNull() && !FMetafile) {
    QBuffer buffer(&FData);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, FFormat ? FFormat : "png");
    writer.write(FPicture);
  }
  return FData;
}

void TDesignImage::DecodeImage(QByteArrayView Base64)
{
  QByteArray data;
  QString error;
  if (!Base64Decode(Base64, data, error))
    throw EDesignImageError(QStringLiteral("Could not decode image ") + error);
  const QString prefix = QStringLiteral("Could not load image ");
  const bool canonical = IsCanonicalBase64(Base64, data);
  switch (FImageType) {
  case ditBMP: TakeData(std::move(data), "bmp", prefix); break;
  case ditWMF:
  case ditEMF: TakeData(std::move(data), nullptr, prefix); break;
  case ditJPG: TakeData(std::move(data), "jpeg", prefix); break;
  // GIF pictures are read back as well, so a GIF survives saving and reopening.
  case ditGIF: TakeData(std::move(data), "gif", prefix); break;
  case ditPNG: {
    const char* format = StartsWith(data, "\x89PNG", 4) ? "png" : "bmp";
    TakeData(std::move(data), format, prefix);
    break;
  }
  default: throw EDesignImageError(prefix + QStringLiteral("the picture type %1 is unknown").arg(int(FImageType)));
  }
  // The text is encoded again from the bytes when it is next needed: the same text for
  // any well-formed base64, without keeping a second copy of every picture. Text whose
  // padding carries stray bits would come out otherwise, so it is kept.
  FStoredImage = canonical ? QByteArray() : Base64.toByteArray();
}

QByteArray TDesignImage::EncodeImage() const { return Base64Encode(FileData()); }

std::unique_ptr<TDesignImage> TDesignImage::CopyWithoutDrawing() const
{
  auto copy = std::make_unique<TDesignImage>(*this);
  copy->FScaled = QImage();
  copy->FVector.reset();
  copy->FVectorMade = false;
  if (!FData.isEmpty()) {
    copy->FPicture = QImage();
    copy->FDecoded = false;
  }
  return copy;
}

QByteArray TDesignImage::GetEncodedImage() const
{
  if (FStoredImage.isEmpty() && !FCannotBeShown)
    FStoredImage = EncodeImage();
  return FStoredImage;
}

const QImage& TDesignImage::Picture() const
{
  if (!FDecoded) {
    FDecoded = true;
    QBuffer buffer;
    buffer.setData(FData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FFormat);
    reader.setDecideFormatFromContent(false);
    FPicture = reader.read();
  }
  return FPicture;
}

QSvgRenderer* TDesignImage::Vector() const
{
  if (!FMetafile)
    return nullptr;
  if (!FVectorMade) {
    FVectorMade = true;
    QRectF viewBox;
    const std::optional<QByteArray> svg = MetafileToSvg(FData, viewBox);
    if (svg) {
      auto renderer = std::make_shared<QSvgRenderer>(*svg);
      if (renderer->isValid()) {
        if (viewBox.isValid())
          renderer->setViewBox(viewBox);
        FVector = std::move(renderer);
      }
    }
  }
  return FVector.get();
}

bool TDesignImage::PixelsUnreadable() const { return !FMetafile && !FData.isEmpty() && Picture().isNull(); }

void TDesignImage::DrawCannotBeShown(TCanvas& Canvas, const TRect& R)
{
  DrawFramedBox(Canvas, R, QStringLiteral("picture cannot be shown"), true);
}

void TDesignImage::Draw(TCanvas& Canvas, int x, int y) const
{
  if (FCannotBeShown || PixelsUnreadable()) {
    const QSize size = FSize.isValid() && !FSize.isEmpty() ? FSize : kCannotBeShownSize;
    DrawCannotBeShown(Canvas, TRect{x, y, x + size.width(), y + size.height()});
    return;
  }
  if (!FMetafile) {
    Canvas.Draw(x, y, Picture());
    return;
  }
  QSize size = FSize;
  if (!size.isValid() || size.isEmpty()) {
    if (QSvgRenderer* vector = Vector())
      size = vector->defaultSize();
  }
  // Neither the header nor the drawing gives a size: the placeholder's own.
  if (!size.isValid() || size.isEmpty())
    size = kPlaceholderSize;
  StretchDraw(Canvas, TRect{x, y, x + size.width(), y + size.height()});
}

void TDesignImage::StretchDraw(TCanvas& Canvas, const TRect& R) const
{
  if (FCannotBeShown || PixelsUnreadable()) {
    DrawCannotBeShown(Canvas, R);
    return;
  }
  if (FMetafile) {
    if (QSvgRenderer* vector = Vector())
      Canvas.StretchDraw(R, *vector);
    else
      DrawMetafilePlaceholder(Canvas, R);
    return;
  }
  const QImage& picture = Picture();
  // A picture far larger than where it is shown on a raster device is scaled once, to
  // the device pixels it covers, and the result kept, so that repainting a huge pasted
  // picture stays quick. PDF and printers get the picture itself, at its own resolution.
  QPainter* painter = Canvas.Painter();
  const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
  if (!engine || engine->type() != QPaintEngine::Raster) {
    Canvas.StretchDraw(R, picture);
    return;
  }
  const QRect covered = painter->combinedTransform().mapRect(R.ToQRect().normalized());
  const QSize target(covered.width(), covered.height());
  if (!picture.isNull() && target.width() > 0 && target.height() > 0 && picture.width() > 2 * target.width() &&
      picture.height() > 2 * target.height()) {
    if (FScaled.size() != target)
      FScaled = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Canvas.StretchDraw(R, FScaled);
    return;
  }
  Canvas.StretchDraw(R, picture);
}
