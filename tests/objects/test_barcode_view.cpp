// Barcode objects showing their real symbols: what an object draws through its own
// DrawOn at print resolution is decoded back to its text; texts that cannot be encoded
// keep the placeholder and say why; repaints never encode again.
#include "model/Surface.h"
#include "objects/BarcodeSymbol.h"
#include "objects/Barcodes.h"
#include "platform/Canvas.h"

#include "support/Support.h"

#include <QPainter>

// The reader reports its text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

namespace {

// Turns symbols on for one test and off again afterwards.
struct SymbolsShown {
  SymbolsShown() { SetShowBarcodeSymbols(true); }
  ~SymbolsShown() { SetShowBarcodeSymbols(false); }
};

constexpr int kDpi = 300;
constexpr int kMargin = 60; // white space around the object at print resolution

// The object drawn through DrawOn, as printing does, at kDpi with the object at (20, 30)
// on its page, in a white image with a margin around it.
QImage Print(TDesignObject& Object)
{
  const double scale = kDpi / 96.0;
  const QRect box = Object.BoundsRect();
  QImage img(int(box.width() * scale) + 2 * kMargin, int(box.height() * scale) + 2 * kMargin, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.translate(kMargin - box.left() * scale, kMargin - box.top() * scale);
  p.scale(scale, scale);
  TCanvas canvas(&p);
  Object.DrawOn(canvas, true);
  return img;
}

std::string Decode(const QImage& Image, ZXing::BarcodeFormat Format)
{
  const QImage grey = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(Format);
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  hints.setTryCode39ExtendedMode(true);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? result.text() : std::string("<not decoded>");
}

// A barcode object of either dimension, static, placed at (20, 30) with a size in
// millimetres at 96 pixels per inch.
std::unique_ptr<TDesignObject> Barcode(TBarcodeDimension Dimension, int Code, const QString& Text, int WidthMM,
                                       int HeightMM)
{
  std::unique_ptr<TDesignObject> o;
  if (Dimension == TBarcodeDimension::Linear) {
    auto* b = new TDesignBarcode;
    b->Settings().Encoding = Code;
    o.reset(b);
  } else {
    auto* b = new TDesignBarcode2D;
    b->Settings().Encoding = Code;
    o.reset(b);
  }
  o->SetText(Text);
  o->SetBounds(20, 30, int(WidthMM * 96 / 25.4), int(HeightMM * 96 / 25.4));
  return o;
}

} // namespace

TEST(BarcodeView, PrintedSymbolsDecodeToTheirText)
{
  SymbolsShown shown;
  using F = ZXing::BarcodeFormat;
  const auto L = TBarcodeDimension::Linear, M = TBarcodeDimension::Matrix;
  const struct {
    TBarcodeDimension dim;
    int code;
    const char* text;
    F format;
    const char* decoded; // what a reader reports, when it differs from the text
    int w, h;
  } cases[] = {
      {L, 0, "1234567890", F::ITF, nullptr, 60, 20},
      {L, 3, "CODE39", F::Code39, nullptr, 70, 20},
      {L, 6, "Code 128 b", F::Code128, nullptr, 70, 20},
      {L, 7, "12345678", F::Code128, nullptr, 50, 20},
      {L, 8, "CODE93", F::Code93, nullptr, 60, 20},
      {L, 12, "A123456B", F::Codabar, "123456", 60, 20}, // the reader drops the start and stop characters
      {L, 13, "9638507", F::EAN8, "96385074", 40, 20},
      {L, 14, "950110153000", F::EAN13, "9501101530003", 50, 25},
      {L, 15, "01234567890", F::UPCA, "012345678905", 50, 25},
      {L, 16, "0123456", F::UPCE, "01234565", 40, 25},
      {L, 20, "[01]09501101530003", F::Code128, "0109501101530003", 80, 20},
      {M, 0, "Hello, page designer", F::QRCode, nullptr, 30, 30},
      {M, 1, "Aztec 123", F::Aztec, nullptr, 30, 30},
      {M, 9, "Data Matrix ECC 200", F::DataMatrix, nullptr, 30, 30},
      {M, 12, "MaxiCode 12345", F::MaxiCode, nullptr, 40, 40},
      {M, 14, "12345", F::MicroQRCode, nullptr, 20, 20},
      {M, 15, "PDF417 text", F::PDF417, nullptr, 80, 30},
      {M, 16, "0950110153000", F::DataBar, "09501101530003", 50, 20},
      {M, 18, "[01]09501101530003[10]ABC123", F::DataBarExpanded, "(01)09501101530003(10)ABC123", 90, 20},
      {L, 4, "Code 39 ext", F::Code39, nullptr, 90, 20},
      {L, 5, "CODE128A", F::Code128, nullptr, 70, 20},
      {L, 9, "Code 93 ext", F::Code93, nullptr, 80, 20},
      {L, 22, "(01)09501101530003", F::Code128, "0109501101530003", 80, 20},
      {M, 8, "Old Data Matrix", F::DataMatrix, nullptr, 30, 30},
  };
  for (const auto& c : cases) {
    auto o = Barcode(c.dim, c.code, QString::fromLatin1(c.text), c.w, c.h);
    const QImage img = Print(*o);
    SaveShot(img, QStringLiteral("symbol-%1-%2").arg(c.dim == L ? "1d" : "2d").arg(c.code));
    EXPECT_EQ(Decode(img, c.format), c.decoded ? c.decoded : c.text) << "code " << c.code << " " << c.text;
  }
}

TEST(BarcodeView, TurnedSymbolsAndTheirTextDecode)
{
  SymbolsShown shown;
  for (int turn : {90, 180, 270}) {
    auto o = Barcode(TBarcodeDimension::Linear, 6, QStringLiteral("Turned"), 25, 60);
    auto* b = static_cast<TDesignBarcode*>(o.get());
    b->Settings().BarRotate = turn;
    b->Settings().ShowText = 1;
    b->Settings().TextPos = 5;
    EXPECT_EQ(Decode(Print(*o), ZXing::BarcodeFormat::Code128), "Turned") << turn;
    auto q = Barcode(TBarcodeDimension::Matrix, 0, QStringLiteral("Turned QR"), 30, 30);
    static_cast<TDesignBarcode2D*>(q.get())->Settings().BarRotate = turn;
    EXPECT_EQ(Decode(Print(*q), ZXing::BarcodeFormat::QRCode), "Turned QR") << turn;
  }
}

TEST(BarcodeView, ABoundTwoDBarcodePrintsItsSymbolOverThePlaceholder)
{
  // Symbols not shown: the page shows placeholders, printing draws the real symbol of a
  // bound 2D barcode (and only the placeholder of a static one).
  TDesignBarcode2DField field;
  field.SetText(QStringLiteral("Printed from data"));
  field.SetBounds(20, 30, 120, 120);
  EXPECT_EQ(Decode(Print(field), ZXing::BarcodeFormat::QRCode), "Printed from data");
  TDesignBarcode2D fixed;
  fixed.SetText(QStringLiteral("Not printed"));
  fixed.SetBounds(20, 30, 120, 120);
  EXPECT_EQ(Decode(Print(fixed), ZXing::BarcodeFormat::QRCode), "<not decoded>");
  // An empty text or an object being edited prints no symbol.
  field.SetText(QString());
  EXPECT_EQ(Decode(Print(field), ZXing::BarcodeFormat::QRCode), "<not decoded>");
}

TEST(BarcodeView, TextsThatCannotBeEncodedKeepThePlaceholderAndSayWhy)
{
  SymbolsShown shown;
  const struct {
    TBarcodeDimension dim;
    int code;
    QString text;
  } cases[] = {
      {TBarcodeDimension::Linear, 14, QStringLiteral("ABCDEFGHIJKL")},
      {TBarcodeDimension::Matrix, 0, QString(10000, u'x') + QString(8000, u'\u20AC')},
      {TBarcodeDimension::Matrix, 99, QStringLiteral("code 99")},
      {TBarcodeDimension::Linear, 99, QStringLiteral("code 99")},
      {TBarcodeDimension::Matrix, 7, QStringLiteral("Compact Matrix has no encoder")},
  };
  for (const auto& c : cases) {
    auto o = Barcode(c.dim, c.code, c.text, 40, 30);
    EXPECT_FALSE(o->ToolTipText().isEmpty()) << c.code;
    // Screen and print both draw the placeholder with the reason in red.
    QImage img(o->Width(), o->Height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      TCanvas canvas(&p);
      o->SetBounds(0, 0, o->Width(), o->Height());
      o->Paint(canvas);
    }
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const unsigned rgb = PixelRgb(img, x, y);
        red += (rgb >> 16) > 0xC0 && (rgb >> 8 & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
      }
    EXPECT_GT(red, 0) << "the reason shows, code " << c.code;
    EXPECT_EQ(PixelRgb(img, 1, 1), 0u) << "the placeholder frame, code " << c.code;
    (void)Print(*o);
  }
  // An empty text shows the plain placeholder and has nothing to say.
  auto empty = Barcode(TBarcodeDimension::Matrix, 0, QString(), 40, 30);
  EXPECT_TRUE(empty->ToolTipText().isEmpty());
  // With symbols not shown nothing is encoded and nothing is said.
  SetShowBarcodeSymbols(false);
  auto off = Barcode(TBarcodeDimension::Linear, 14, QStringLiteral("ABCDEFGHIJKL"), 40, 30);
  EXPECT_TRUE(off->ToolTipText().isEmpty());
}

TEST(BarcodeView, RepaintsDoNotEncodeAgainAndHideTheTextOverASymbol)
{
  SymbolsShown shown;
  TDesignSurface s;
  s.resize(400, 300);
  auto* o = new TDesignBarcode2D;
  o->SetText(QStringLiteral("Encoded once"));
  s.AddControlAt(o, QRect(10, 10, 150, 150));
  QImage img(s.size(), QImage::Format_RGB32);
  for (int i = 0; i < 5; ++i) {
    QPainter p(&img);
    TCanvas canvas(&p);
    s.PaintSurface(canvas, s.rect());
  }
  ASSERT_TRUE(o->Settings().Symbol);
  EXPECT_EQ(o->Settings().Symbol->EncodeCount(), 1);
  // A move does not encode either; a new text does, once.
  o->SetLeft(40);
  {
    QPainter p(&img);
    TCanvas canvas(&p);
    s.PaintSurface(canvas, s.rect());
  }
  EXPECT_EQ(o->Settings().Symbol->EncodeCount(), 1);
  o->SetText(QStringLiteral("Encoded twice"));
  for (int i = 0; i < 3; ++i) {
    QPainter p(&img);
    TCanvas canvas(&p);
    s.PaintSurface(canvas, s.rect());
  }
  EXPECT_EQ(o->Settings().Symbol->EncodeCount(), 2);
  // The object's text is not written over its symbol on screen.
  EXPECT_EQ(Decode(s.grab().toImage(), ZXing::BarcodeFormat::QRCode), "Encoded twice");
}

TEST(BarcodeView, EverySymbologyOnOnePage)
{
  SymbolsShown shown;
  TDesignSurface s;
  s.resize(1000, 1300);
  struct Sample {
    TBarcodeDimension dim;
    int code;
    const char* text;
  };
  const auto L = TBarcodeDimension::Linear, M = TBarcodeDimension::Matrix;
  const Sample samples[] = {
      {L, 0, "1234567890"},
      {L, 1, "123456"},
      {L, 2, "123456"},
      {L, 3, "CODE39"},
      {L, 4, "Code39"},
      {L, 5, "CODE128A"},
      {L, 6, "Code128B"},
      {L, 7, "12345678"},
      {L, 8, "CODE93"},
      {L, 9, "Code93"},
      {L, 10, "123456"},
      {L, 11, "12345"},
      {L, 12, "A12345B"},
      {L, 13, "9638507"},
      {L, 14, "950110153000"},
      {L, 15, "01234567890"},
      {L, 16, "0123456"},
      {L, 17, "1123456"},
      {L, 18, "12"},
      {L, 19, "12345"},
      {L, 20, "(01)09501101530003"},
      {L, 21, "(01)09501101530003"},
      {L, 22, "(01)09501101530003"},
      {M, 0, "QR Code"},
      {M, 1, "Aztec"},
      {M, 2, "25"},
      {M, 3, "(01)09501101530003|(10)ABC"},
      {M, 4, "(01)09501101530003|(10)ABC"},
      {M, 5, "(01)09501101530003|(10)ABC"},
      {M, 6, "Code 16K"},
      {M, 7, "Compact"},
      {M, 8, "Data Matrix"},
      {M, 9, "ECC 200"},
      {M, 10, "Grid Matrix"},
      {M, 11, "Han Xin"},
      {M, 12, "MaxiCode"},
      {M, 13, "MicroPDF"},
      {M, 14, "12345"},
      {M, 15, "PDF417"},
      {M, 16, "0950110153000"},
      {M, 17, "1501234567890"},
      {M, 18, "(01)09501101530003(10)ABC"},
  };
  int i = 0;
  for (const Sample& c : samples) {
    TDesignObject* o = nullptr;
    if (c.dim == L) {
      auto* b = new TDesignBarcode;
      b->Settings().Encoding = c.code;
      b->Settings().ShowText = 1;
      b->Settings().TextPos = 5;
      o = b;
    } else {
      auto* b = new TDesignBarcode2D;
      b->Settings().Encoding = c.code;
      o = b;
    }
    o->SetText(QString::fromLatin1(c.text));
    s.AddControlAt(o, QRect((i % 5) * 196 + 8, (i / 5) * 140 + 8, 180, 120));
    ++i;
    // Every symbology with an encoder shows a real symbol; Compact Matrix has none.
    const bool compact = c.dim == M && c.code == 7;
    EXPECT_EQ(o->ToolTipText().isEmpty(), !compact)
        << (c.dim == L ? "1D " : "2D ") << c.code << ": " << o->ToolTipText().toStdString();
  }
  s.show();
  SaveShot(s.grab().toImage(), QStringLiteral("every-symbology"));
}
