#pragma once
// TDesignImage: the holder of one picture (a page background, a picture object, a
// dynamic image). It knows the picture's kind, loads it from a file, and keeps the
// file's own bytes and their base64 text, so a picture is stored in a layout exactly as
// it was loaded. Pixels are decoded when the picture is first drawn, so opening a layout
// with large pictures costs little more than reading its text. Metafiles keep their bytes
// and are drawn as vectors: they are turned into SVG once, when first drawn.
#include "objects/ImageTypes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <stdexcept>

class QMimeData;
class QSvgRenderer;
class TCanvas;
struct TRect;

// Raised when a picture cannot be loaded or decoded; the message names the reason.
class EDesignImageError : public std::runtime_error {
public:
  explicit EDesignImageError(const QString& Message)
    : std::runtime_error(Message.toStdString())
    , FMessage(Message)
  {}
  QString Message() const { return FMessage; }

private:
  QString FMessage;
};

class TDesignImage {
public:
  TDesignImage() = default;

  TDesignImageType ImageType() const { return FImageType; }
  void SetImageType(TDesignImageType v) { FImageType = v; }

  // The picture kind for a file name, from its last extension (BMP when unknown).
  static TDesignImageType GetImageTypeFromName(const QString& Value);

  // Loads a picture file (BMP, JPEG, PNG, GIF, or a metafile, kept as data) and keeps its
  // bytes. Throws EDesignImageError ("Could not load image ...").
  void LoadFromFile(const QString& FileName);
  // Takes a picture that has no file (the clipboard): it is stored as a bitmap file when
  // the type is BMP, as PNG otherwise.
  void SetPicture(const QImage& Picture);
  // True when Data offers a picture: a bitmap, or an enhanced or Windows metafile.
  static bool HasPicture(const QMimeData* Data);
  // Takes the picture on the clipboard (LoadFromMimeData of its contents).
  bool LoadFromClipboard();
  // Takes the bitmap Data offers (type BMP), or else its metafile, whose bytes are kept
  // (type EMF, or WMF for a Windows metafile). False, with the picture unchanged, when
  // Data offers nothing that can be read.
  bool LoadFromMimeData(const QMimeData* Data);
  // Replaces the picture with one encoded in base64 text (the picture file's bytes),
  // read with the kind that ImageType selects. Throws EDesignImageError: "Could not
  // decode image ..." for text that is not base64, "Could not load image ..." for data the
  // kind cannot read. The picture is unchanged after an error.
  void DecodeImage(QByteArrayView Base64);
  // The base64 text of the picture: the text it was loaded or decoded from, else the
  // picture encoded anew. For kept text (KeepStoredText), that text as it was read.
  QByteArray GetEncodedImage() const;
  // Keeps stored picture text that could not be decoded, exactly as it was read (any
  // bytes, not only base64), so that it is written back unchanged; the type stays as
  // set. Such a picture has no pixels and no size, and draws a framed "picture cannot be
  // shown" mark. Loading or decoding a picture later replaces it as any picture.
  void KeepStoredText(QByteArray Text);
  // True while the picture is kept text that could not be decoded.
  bool CannotBeShown() const { return FCannotBeShown; }
  // True when drawing shows the "picture cannot be shown" mark: for kept text, and for
  // picture data whose pixels cannot be read. It decodes the pixels, so it is asked
  // only when the picture is drawn.
  bool DrawsMark() const { return FCannotBeShown || PixelsUnreadable(); }
  // The picture's file bytes encoded in base64.
  QByteArray EncodeImage() const;
  // A copy of the picture without what drawing keeps of it: the stretched picture, the
  // vector form, and the decoded pixels when the file's bytes are there to decode them
  // from. It gives the same stored text; a copy kept aside holds no more than that.
  std::unique_ptr<TDesignImage> CopyWithoutDrawing() const;

  bool IsEmpty() const { return FData.isEmpty() && FPicture.isNull() && !FCannotBeShown; }
  // True for metafile data: its bytes are kept as they came and it is drawn as vectors.
  bool IsMetafile() const { return FMetafile; }
  // The vector form of a metafile, made on first use; null for other pictures and for
  // metafiles that cannot be read (those draw a framed "metafile" box instead).
  QSvgRenderer* Vector() const;
  // Natural size in pixels, 0 when it cannot be determined (for metafiles it comes from
  // the header: the frame of an enhanced metafile, the box of a placeable one).
  int PictureWidth() const { return FSize.isValid() ? FSize.width() : 0; }
  int PictureHeight() const { return FSize.isValid() ? FSize.height() : 0; }
  // The decoded pixels (decoded on first use; null for metafiles or unreadable data).
  const QImage& Picture() const;
  // The bytes of the picture file; a picture that came without a file is written in its
  // type's format the first time they are asked for (empty when there is no picture).
  const QByteArray& FileData() const;

  // The picture at its natural size with its top-left corner at (x, y). A picture that
  // cannot be shown draws its mark instead (at the mark's own size when it has none).
  void Draw(TCanvas& Canvas, int x, int y) const;
  // The picture stretched into R.
  void StretchDraw(TCanvas& Canvas, const TRect& R) const;
  // The framed "picture cannot be shown" mark filling R.
  static void DrawCannotBeShown(TCanvas& Canvas, const TRect& R);

private:
  // Checks Data as the given format (reading only its header) and takes it.
  void TakeData(QByteArray Data, const char* Format, const QString& ErrorPrefix);
  // True when the picture has raster data but its pixels cannot be read.
  bool PixelsUnreadable() const;

  TDesignImageType FImageType = ditBMP;
  mutable QByteArray FData;
  const char* FFormat = nullptr;
  bool FMetafile = false;
  QSize FSize;
  mutable QByteArray FStoredImage;
  mutable QImage FPicture;
  mutable bool FDecoded = false;
  mutable QImage FScaled; // the picture scaled to where it was last stretched
  mutable std::shared_ptr<QSvgRenderer> FVector;
  mutable bool FVectorMade = false;
  bool FCannotBeShown = false;
};
