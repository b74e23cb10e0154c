#include "objects/BarcodeSymbol.h"
#include "platform/Canvas.h"

#include "support/Support.h"

// The reader reports its text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Dim = TBarcodeDimension;

constexpr int kMargin = 40; // white space around the symbol for the reader

TBarcodeOptions Opts(Dim D, int Code, const QString& Text)
{
  TBarcodeOptions o;
  o.Dimension = D;
  o.Code = Code;
  o.Text = Text;
  return o;
}

QImage WhiteImage(int W, int H, unsigned Rgb = 0xFFFFFF)
{
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(Rgb));
  return img;
}

// Draws the symbol on white: matrix symbols at Module pixels per module, linear ones
// stretched into a box Module pixels per module wide and 80 pixels high.
QImage Render(const TBarcodeSymbol& S, int Module)
{
  const QSize size = S.SizeAt(Module);
  const bool linear = S.Options().Dimension == Dim::Linear;
  const int h = linear ? 80 : size.height();
  QImage img = WhiteImage(size.width() + 2 * kMargin, h + 2 * kMargin);
  QPainter p(&img);
  TCanvas c(&p);
  if (linear)
    S.DrawInto(c, kMargin, kMargin, size.width(), h);
  else
    S.Draw(c, kMargin, kMargin, Module);
  return img;
}

std::string Decode(const QImage& Img, ZXing::BarcodeFormat Format, bool Pure = false,
                   ZXing::EanAddOnSymbol AddOn = ZXing::EanAddOnSymbol::Ignore, bool Code39Check = false)
{
  const QImage gray = Img.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              int(gray.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(Format);
  hints.setTryHarder(true);
  hints.setIsPure(Pure);
  hints.setTryCode39ExtendedMode(true);
  hints.setValidateCode39CheckSum(Code39Check);
  hints.setReturnCodabarStartEnd(true);
  hints.setEanAddOnSymbol(AddOn);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  return r.isValid() ? r.text() : std::string("<not read>");
}

bool IsDark(unsigned Rgb) { return ((Rgb >> 16 & 0xFF) + (Rgb >> 8 & 0xFF) + (Rgb & 0xFF)) < 3 * 128; }

struct TReadCase {
  Dim D;
  int Code;
  bool Checksum;
  const char* Text;
  ZXing::BarcodeFormat Format;
  const char* Expected; // what the reader reports
};

using F = ZXing::BarcodeFormat;

// Every symbology the reader knows, end to end: drawn through the canvas, read back.
const TReadCase kReadCases[] = {
    {Dim::Linear, 0, false, "1234567890", F::ITF, "1234567890"},
    {Dim::Linear, 0, true, "123456789", F::ITF, "1234567895"}, // mod-10 check digit 5
    {Dim::Linear, 3, false, "HELLO-39", F::Code39, "HELLO-39"},
    // The reader validates the mod-43 check character and strips it.
    {Dim::Linear, 3, true, "CODE39 CHECK", F::Code39, "CODE39 CHECK"},
    {Dim::Linear, 4, false, "Full ascii: ok!", F::Code39, "Full ascii: ok!"},
    {Dim::Linear, 5, false, "HELLO 128", F::Code128, "HELLO 128"},
    {Dim::Linear, 6, false, "Subset b text", F::Code128, "Subset b text"},
    {Dim::Linear, 7, false, "12345678", F::Code128, "12345678"},
    {Dim::Linear, 8, false, "CODE 93", F::Code93, "CODE 93"},
    {Dim::Linear, 9, false, "Code 93, extended!", F::Code93, "Code 93, extended!"},
    {Dim::Linear, 12, false, "A40156B", F::Codabar, "A40156B"},
    {Dim::Linear, 13, false, "9638507", F::EAN8, "96385074"},
    {Dim::Linear, 13, false, "96385074", F::EAN8, "96385074"},
    {Dim::Linear, 14, false, "950110153000", F::EAN13, "9501101530003"},
    {Dim::Linear, 14, false, "9501101530003", F::EAN13, "9501101530003"},
    {Dim::Linear, 15, false, "72527270270", F::UPCA, "725272702703"},
    {Dim::Linear, 16, false, "123456", F::UPCE, "01234565"},
    {Dim::Linear, 16, false, "01234565", F::UPCE, "01234565"},
    {Dim::Linear, 17, false, "123456", F::UPCE, "11234562"},
    {Dim::Linear, 20, false, "(01)09501101530003(10)ABC", F::Code128, "010950110153000310ABC"},
    {Dim::Linear, 22, false, "[01]09501101530003", F::Code128, "0109501101530003"},
    {Dim::Matrix, 0, false, "Hello, wörld 0123456789", F::QRCode, "Hello, wörld 0123456789"},
    {Dim::Matrix, 14, false, "12345", F::MicroQRCode, "12345"},
    {Dim::Matrix, 1, false, "Aztec Code 2D", F::Aztec, "Aztec Code 2D"},
    {Dim::Matrix, 8, false, "Old style Data Matrix", F::DataMatrix, "Old style Data Matrix"},
    {Dim::Matrix, 9, false, "Data Matrix ECC 200", F::DataMatrix, "Data Matrix ECC 200"},
    {Dim::Matrix, 15, false, "PDF417 symbol text", F::PDF417, "PDF417 symbol text"},
    {Dim::Matrix, 12, false, "MAXICODE TEXT 123", F::MaxiCode, "MAXICODE TEXT 123"},
    {Dim::Matrix, 16, false, "0950110153000", F::DataBar, "09501101530003"},
    {Dim::Matrix, 16, false, "(01)09501101530003", F::DataBar, "09501101530003"},
    {Dim::Matrix, 18, false, "(01)09501101530003(3103)000123", F::DataBarExpanded, "(01)09501101530003(3103)000123"},
};

TEST(BarcodeSymbolRead, EverySymbologyTheReaderKnowsReadsBack)
{
  for (const TReadCase& c : kReadCases) {
    SCOPED_TRACE(std::string(c.Text) + " code " + std::to_string(c.Code));
    TBarcodeSymbol s;
    TBarcodeOptions o = Opts(c.D, c.Code, QString::fromUtf8(c.Text));
    o.Checksum = c.Checksum;
    s.SetOptions(o);
    ASSERT_TRUE(s.IsValid()) << s.ErrorText().toStdString();
    EXPECT_TRUE(s.ErrorText().isEmpty());
    const QImage img = Render(s, c.D == Dim::Linear ? 3 : 5);
    EXPECT_EQ(Decode(img, c.Format, c.Format == F::MaxiCode, ZXing::EanAddOnSymbol::Ignore, c.Checksum), c.Expected);
  }
}

TEST(BarcodeSymbolRead, RotatedSymbolsReadBackAndTurnTheirSize)
{
  for (int angle : {90, 180, 270}) {
    SCOPED_TRACE(angle);
    TBarcodeSymbol s;
    TBarcodeOptions o = Opts(Dim::Matrix, 15, "Rotated PDF417");
    o.Rotation = angle;
    s.SetOptions(o);
    TBarcodeSymbol upright;
    upright.SetOptions(Opts(Dim::Matrix, 15, "Rotated PDF417"));
    const QSizeF m = s.SizeInModules(), u = upright.SizeInModules();
    EXPECT_EQ(m, angle == 180 ? u : u.transposed());
    EXPECT_EQ(Decode(Render(s, 4), F::PDF417), "Rotated PDF417");
  }
  // An angle that is not a quarter turn counts as none.
  TBarcodeSymbol odd;
  TBarcodeOptions o = Opts(Dim::Matrix, 15, "Rotated PDF417");
  o.Rotation = 45;
  odd.SetOptions(o);
  TBarcodeSymbol upright;
  upright.SetOptions(Opts(Dim::Matrix, 15, "Rotated PDF417"));
  EXPECT_EQ(odd.SizeInModules(), upright.SizeInModules());
}

TEST(BarcodeSymbolRead, SupplementsReadBesideTheirEan13)
{
  // A supplement is printed to the right of the main symbol, 9 modules clear of it.
  const int module = 3;
  for (auto [code, digits, expected] :
       {std::tuple{18, "5", "9501101530003 05"}, {19, "12345", "9501101530003 12345"}}) {
    SCOPED_TRACE(code);
    TBarcodeSymbol ean, supp;
    ean.SetOptions(Opts(Dim::Linear, 14, "950110153000"));
    supp.SetOptions(Opts(Dim::Linear, code, digits));
    ASSERT_TRUE(supp.IsValid()) << supp.ErrorText().toStdString();
    const QSize e = ean.SizeAt(module), s = supp.SizeAt(module);
    // Where the bars begin and end in each, from their own drawings.
    auto inkColumns = [](const QImage& img, int y) {
      int first = -1, last = -1;
      for (int x = 0; x < img.width(); ++x)
        if (IsDark(PixelRgb(img, x, y))) {
          if (first < 0)
            first = x;
          last = x;
        }
      return std::pair{first, last};
    };
    const auto [eFirst, eLast] = inkColumns(Render(ean, module), kMargin + 40);
    const auto [sFirst, sLast] = inkColumns(Render(supp, module), kMargin + 40);
    ASSERT_GE(eLast, 0);
    ASSERT_GE(sFirst, 0);
    const int suppLeft = eLast + 1 + 9 * module - (sFirst - kMargin);
    QImage img = WhiteImage(suppLeft + s.width() + kMargin, 80 + 2 * kMargin);
    {
      QPainter p(&img);
      TCanvas c(&p);
      ean.DrawInto(c, kMargin, kMargin, e.width(), 80);
      supp.DrawInto(c, suppLeft, kMargin + 10, s.width(), 70);
    }
    EXPECT_EQ(Decode(img, F::EAN13, false, ZXing::EanAddOnSymbol::Require), expected);
    (void)sLast;
  }
}

TEST(BarcodeSymbolRead, CompositeReadsItsLinearPartUnderA2DComponent)
{
  int widths[3] = {};
  for (int code : {3, 4, 5}) {
    SCOPED_TRACE(code);
    TBarcodeSymbol s;
    s.SetOptions(Opts(Dim::Matrix, code, "(01)09501101530003|(10)ABC123"));
    ASSERT_TRUE(s.IsValid()) << s.ErrorText().toStdString();
    const QImage img = Render(s, 4);
    EXPECT_EQ(Decode(img, F::Code128), "0109501101530003");
    // The component's rows lie above the linear part: count the distinct runs of pixel
    // rows from the top down to the linear bars (component rows, separator, linear).
    const int x0 = kMargin, x1 = img.width() - kMargin;
    auto rowKey = [&](int y) {
      QByteArray k;
      for (int x = x0; x < x1; ++x)
        k.append(IsDark(PixelRgb(img, x, y)) ? '1' : '0');
      return k;
    };
    int runs = 0;
    QByteArray previous;
    for (int y = kMargin; y < img.height() - kMargin; ++y) {
      const QByteArray k = rowKey(y);
      if (k != previous)
        ++runs;
      previous = k;
    }
    EXPECT_GE(runs, 5); // at least 3 component rows, the separator and the linear part
    widths[code - 3] = int(s.SizeInModules().width());
  }
  // CC-C is a PDF417-style component: the symbol is wider than with CC-A or CC-B.
  EXPECT_GT(widths[2], widths[0]);
  EXPECT_EQ(widths[0], widths[1]);
}

// POSTNET: each digit five bars, two of them tall, weighted 7 4 2 1 0; a frame bar at
// each end; the check digit makes the sum a multiple of ten.
TEST(BarcodeSymbolRead, PostnetBarsSpellTheDigitsAndTheCheckDigit)
{
  TBarcodeSymbol s;
  s.SetOptions(Opts(Dim::Linear, 11, "55555"));
  ASSERT_TRUE(s.IsValid());
  const int module = 3;
  const QSize size = s.SizeAt(module);
  QImage img = WhiteImage(size.width() + 20, 60 + 20);
  {
    QPainter p(&img);
    TCanvas c(&p);
    s.DrawInto(c, 10, 10, size.width(), 60);
  }
  // Bars from a scan along the bottom (every bar) and near the top (tall bars only).
  std::vector<bool> tall;
  bool inBar = false;
  for (int x = 0; x < img.width(); ++x) {
    const bool dark = IsDark(PixelRgb(img, x, 10 + 58));
    if (dark && !inBar)
      tall.push_back(IsDark(PixelRgb(img, x, 12)));
    inBar = dark;
  }
  ASSERT_EQ(tall.size(), 2u + 6 * 5);
  EXPECT_TRUE(tall.front());
  EXPECT_TRUE(tall.back());
  const int weights[5] = {7, 4, 2, 1, 0};
  QString digits;
  for (int d = 0; d < 6; ++d) {
    int value = 0, count = 0;
    for (int b = 0; b < 5; ++b)
      if (tall[1 + d * 5 + b]) {
        value += weights[b];
        ++count;
      }
    EXPECT_EQ(count, 2);
    digits += QString::number(value == 11 ? 0 : value);
  }
  EXPECT_EQ(digits, "555555"); // 5 × 5 = 25, check digit 5
}

// Symbologies the reader does not know: the symbol's size in modules against the
// standard's size for that text.
struct TSizeCase {
  Dim D;
  int Code;
  bool Checksum;
  const char* Text;
  double Width, Height; // modules; Height 0: not checked (linear bar height)
  const char* Why;
};

const TSizeCase kSizeCases[] = {
    // Industrial 2 of 5: start 10, stop 9, 14 modules a digit.
    {Dim::Linear, 1, false, "12345", 10 + 5 * 14 + 9, 0, "five digits"},
    {Dim::Linear, 1, true, "12345", 10 + 6 * 14 + 9, 0, "five digits and the check digit"},
    // Matrix 2 of 5: start 9, stop 8, 10 modules a digit.
    {Dim::Linear, 2, false, "12345", 9 + 5 * 10 + 8, 0, "five digits"},
    {Dim::Linear, 2, true, "12345", 9 + 6 * 10 + 8, 0, "five digits and the check digit"},
    // MSI: start 3, stop 4, 12 modules a digit.
    {Dim::Linear, 10, false, "1234", 3 + 4 * 12 + 4, 0, "four digits"},
    {Dim::Linear, 10, true, "1234", 3 + 5 * 12 + 4, 0, "four digits and the mod-10 check digit"},
    // Code 16K: 70 modules wide; rows of ten modules between one-module boundary bars.
    {Dim::Matrix, 6, false, "Hi", 70, 2 + 2 * 10, "the minimum of two rows"},
    {Dim::Matrix, 6, false, "Hello World", 70, 2 + 3 * 10, "11 characters, mode and 2 checks: 3 rows"},
    {Dim::Matrix, 6, false, "Hello World, a longer text", 70, 2 + 6 * 10, "26 characters: 6 rows"},
    {Dim::Matrix, 10, false, "Hello", 18, 18, "Grid Matrix version 1"},
    {Dim::Matrix, 11, false, "Hello", 23, 23, "Han Xin version 1"},
    {Dim::Matrix, 13, false, "Hello", 38, 22, "MicroPDF417, 2 columns, 11 rows of 2 modules"},
    {Dim::Matrix, 2, false, "25", 11, 11, "Aztec Runes are 11 x 11"},
    {Dim::Matrix, 17, false, "0950110153000", 79, 0, "DataBar Limited is 79 modules long"},
    {Dim::Linear, 18, false, "12", 7 + 20 + 5, 0, "EAN-2: 20 modules and its quiet zones"},
    {Dim::Linear, 19, false, "12345", 7 + 47 + 5, 0, "EAN-5: 47 modules and its quiet zones"},
    // Quiet zones: QR 4 modules each side when asked for.
    {Dim::Matrix, 0, false, "Hello", 21, 21, "QR version 1, no quiet zone"},
};

TEST(BarcodeSymbolSize, SymbolsTheReaderCannotReadHaveTheStandardSize)
{
  for (const TSizeCase& c : kSizeCases) {
    SCOPED_TRACE(std::string(c.Text) + ": " + c.Why);
    TBarcodeSymbol s;
    TBarcodeOptions o = Opts(c.D, c.Code, c.Text);
    o.Checksum = c.Checksum;
    s.SetOptions(o);
    ASSERT_TRUE(s.IsValid()) << s.ErrorText().toStdString();
    EXPECT_DOUBLE_EQ(s.SizeInModules().width(), c.Width);
    if (c.Height > 0) {
      EXPECT_DOUBLE_EQ(s.SizeInModules().height(), c.Height);
    }
  }
}

TEST(BarcodeSymbolSize, QuietZoneSurroundsA2DSymbolWhenAskedFor)
{
  TBarcodeSymbol s;
  TBarcodeOptions o = Opts(Dim::Matrix, 0, "Hello");
  s.SetOptions(o);
  EXPECT_EQ(s.SizeInModules(), QSizeF(21, 21));
  EXPECT_EQ(s.SizeAt(3), QSize(63, 63));
  o.QuietZone = true;
  s.SetOptions(o);
  EXPECT_EQ(s.SizeInModules(), QSizeF(29, 29));
  // Drawn on a grey page, the quiet zone is painted in the space colour.
  QImage img = WhiteImage(100, 100, 0x808080);
  {
    QPainter p(&img);
    TCanvas c(&p);
    s.Draw(c, 0, 0, 2);
  }
  EXPECT_EQ(PixelRgb(img, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(img, 8 + 1, 8 + 1), 0x000000u); // the finder pattern's corner
  EXPECT_EQ(PixelRgb(img, 58, 58), 0x808080u);       // outside the symbol
}

TEST(BarcodeSymbolDraw, ColoursAndATransparentSpace)
{
  TBarcodeSymbol s;
  TBarcodeOptions o = Opts(Dim::Matrix, 9, "Colours");
  o.BarColor = 0x0000FF; // red (the colour's low byte is red)
  o.SpaceColor = clNone;
  s.SetOptions(o);
  ASSERT_TRUE(s.IsValid());
  const int encodes = s.EncodeCount();
  QImage img = WhiteImage(200, 200, 0x00FF00);
  {
    QPainter p(&img);
    TCanvas c(&p);
    s.Draw(c, 10, 10, 4);
  }
  std::set<unsigned> colours;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      colours.insert(PixelRgb(img, x, y));
  EXPECT_EQ(colours, (std::set<unsigned>{0xFF0000u, 0x00FF00u}));
  // Data Matrix's solid L: the left column is all bars.
  EXPECT_EQ(PixelRgb(img, 11, 10 + s.SizeAt(4).height() - 2), 0xFF0000u);
  // A colour change repaints the same symbol without encoding it again.
  o.SpaceColor = 0x00FFFF; // yellow
  s.SetOptions(o);
  {
    QPainter p(&img);
    TCanvas c(&p);
    s.Draw(c, 10, 10, 4);
  }
  EXPECT_EQ(s.EncodeCount(), encodes);
  EXPECT_EQ(PixelRgb(img, 10 + 5, 10 + 1), 0xFFFF00u); // the dashed top edge's first space
}

TEST(BarcodeSymbolDraw, MaxiCodeBullseyeIsRingsAroundAWhiteCentre)
{
  TBarcodeSymbol s;
  s.SetOptions(Opts(Dim::Matrix, 12, "BULLSEYE"));
  ASSERT_TRUE(s.IsValid());
  const int module = 10;
  const QSize size = s.SizeAt(module);
  QImage img = WhiteImage(size.width(), size.height(), 0x808080);
  {
    QPainter p(&img);
    TCanvas c(&p);
    s.Draw(c, 0, 0, module);
  }
  // The rings' centre lies between hexagon columns 14 and 15 of the 30, half-way down;
  // from the centre outwards: white, the inner ring, white, the middle ring.
  const int cx = int(14.5 * module), cy = int(s.SizeInModules().height() / 2 * module);
  EXPECT_EQ(PixelRgb(img, cx, cy), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(img, cx + 10, cy), 0x000000u);
  EXPECT_EQ(PixelRgb(img, cx, cy - 10), 0x000000u);
  EXPECT_EQ(PixelRgb(img, cx + 17, cy), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(img, cx - 25, cy), 0x000000u);
}

TEST(BarcodeSymbolDraw, LinearSymbolsFillTheBoxMatrixSymbolsKeepSquareModules)
{
  TBarcodeSymbol bars;
  bars.SetOptions(Opts(Dim::Linear, 3, "FILL"));
  QImage img = WhiteImage(300, 100, 0x808080);
  {
    QPainter p(&img);
    TCanvas c(&p);
    bars.DrawInto(c, 10, 10, 280, 80);
  }
  // Code 39 starts and ends with a bar.
  EXPECT_EQ(PixelRgb(img, 10, 10), 0x000000u);
  EXPECT_EQ(PixelRgb(img, 289, 89), 0x000000u);
  EXPECT_EQ(PixelRgb(img, 9, 50), 0x808080u);
  EXPECT_EQ(PixelRgb(img, 290, 50), 0x808080u);
  EXPECT_EQ(PixelRgb(img, 50, 90), 0x808080u);

  TBarcodeSymbol qr;
  qr.SetOptions(Opts(Dim::Matrix, 0, "Hello")); // 21 x 21
  img = WhiteImage(300, 100, 0x808080);
  {
    QPainter p(&img);
    TCanvas c(&p);
    qr.DrawInto(c, 0, 0, 300, 84); // 4 pixels a module, at the top-left corner
  }
  EXPECT_EQ(PixelRgb(img, 83, 0), 0x000000u);
  EXPECT_EQ(PixelRgb(img, 84, 0), 0x808080u);
  EXPECT_EQ(PixelRgb(img, 0, 83), 0x000000u);
  EXPECT_EQ(Decode(img, F::QRCode), "Hello");
}

// The module search, with a symbol that measures 29 pixels a module.
class TFakeSizer : public TBarcodeSizer {
public:
  explicit TFakeSizer(int PerModule, int Calls = 0)
    : FPer(PerModule)
    , FCap(Calls)
  {}
  QSize SizeAt(int Module) const override
  {
    ++Asked;
    if (FPer <= 0)
      return {};
    // FCap > 0: the size stops growing at that module size.
    const int m = FCap > 0 ? std::min(Module, FCap) : Module;
    return {FPer * m, FPer * m};
  }
  mutable int Asked = 0;

private:
  int FPer, FCap;
};

TEST(BarcodeModuleSearch, LargestModuleStrictlyInsideTheBox)
{
  struct {
    int Per, Cap, W, H, Expected;
  } cases[] = {
      {29, 0, 90, 90, 3},  // 87 < 90
      {29, 0, 87, 87, 2},  // 87 reaches the box
      {40, 0, 100, 30, 1}, // already too high at module 1: drawn at 1 anyway
      {29, 0, 0, 0, 1},    // no box
      {29, 0, -5, 200, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.W);
    EXPECT_EQ(FitModuleSize(TFakeSizer(c.Per, c.Cap), c.W, c.H), c.Expected);
  }
}

TEST(BarcodeModuleSearch, EndsForSymbolsThatCannotBeDrawnOrStopGrowing)
{
  TFakeSizer invalid(0);
  EXPECT_EQ(FitModuleSize(invalid, 1000, 1000), 1);
  EXPECT_EQ(invalid.Asked, 1);
  TFakeSizer stuck(10, 4); // 40 pixels from module 4 on
  EXPECT_EQ(FitModuleSize(stuck, 1000000, 1000000), 4);
  EXPECT_LE(stuck.Asked, 6);
}

TEST(BarcodeModuleSearch, RealQrCode)
{
  TBarcodeSymbol s;
  s.SetOptions(Opts(Dim::Matrix, 0, "Hello")); // 21 modules
  EXPECT_EQ(FitModuleSize(s, 90, 90), 4);      // 84 < 90
  EXPECT_EQ(FitModuleSize(s, 84, 200), 3);     // 84 reaches the width
  EXPECT_EQ(FitModuleSize(s, 20, 20), 1);
  TBarcodeSymbol bad;
  bad.SetOptions(Opts(Dim::Matrix, 2, "999"));
  EXPECT_EQ(FitModuleSize(bad, 500, 500), 1);
}

TEST(BarcodeModuleSearch, DrawBarcodeFitsAtTheTopLeftCorner)
{
  QImage img = WhiteImage(200, 200, 0x808080);
  QPainter p(&img);
  TCanvas c(&p);
  TPDFBarcode2D adapter;
  EXPECT_EQ(adapter.drawBarcode(c, 0, "Hello", 10, 20, 90, 90, 0, clBlack, clWhite, false, 0, 0), 0);
  // 4 pixels a module: 84 x 84 from (10, 20).
  EXPECT_EQ(PixelRgb(img, 10, 20), 0x000000u);
  EXPECT_EQ(PixelRgb(img, 93, 20), 0x000000u);  // the top-right finder pattern
  EXPECT_EQ(PixelRgb(img, 10, 103), 0x000000u); // the bottom-left one
  EXPECT_EQ(PixelRgb(img, 94, 20), 0x808080u);
  EXPECT_EQ(PixelRgb(img, 10, 104), 0x808080u);
  const QImage before = img.copy();
  EXPECT_EQ(adapter.drawBarcode(c, 19, "Hello", 0, 0, 90, 90, 0, clBlack, clWhite, false, 0, 0), -1);
  EXPECT_EQ(adapter.drawBarcode(c, -1, "Hello", 0, 0, 90, 90, 0, clBlack, clWhite, false, 0, 0), -1);
  EXPECT_EQ(adapter.drawBarcode(c, 7, "Hello", 0, 0, 90, 90, 0, clBlack, clWhite, false, 0, 0), -1);
  EXPECT_GT(adapter.drawBarcode(c, 2, "not a number", 0, 0, 90, 90, 0, clBlack, clWhite, false, 0, 0), 0);
  EXPECT_GT(adapter.drawBarcode(c, 0, "", 0, 0, 90, 90, 0, clBlack, clWhite, false, 0, 0), 0);
  p.end();
  EXPECT_EQ(img, before);
}

TEST(BarcodeSymbolInvalid, HostileTextsDrawNothingAndSayWhy)
{
  struct {
    Dim D;
    int Code;
    QString Text;
  } cases[] = {
      {Dim::Matrix, 0, ""},
      {Dim::Matrix, 0, QString(10000, u'x')},
      {Dim::Matrix, 11, QString(20000, u'9')},
      {Dim::Linear, 14, "ABCDEFGHIJKL"},
      {Dim::Linear, 14, "12345"}, // too short to be an EAN-13
      {Dim::Linear, 13, "123456789012"},
      {Dim::Linear, 14, "9501101530004"}, // wrong check digit
      {Dim::Linear, 16, "1123456"},       // number system 1 given to a UPC-E0
      {Dim::Linear, 18, "123"},
      {Dim::Linear, 11, "ABC"},
      {Dim::Linear, 99, "123"},
      {Dim::Linear, -1, "123"},
      {Dim::Matrix, 99, "123"},
      {Dim::Matrix, 7, "Compact"},            // no encoder exists
      {Dim::Matrix, 3, "(01)09501101530003"}, // composite without its "|"
      {Dim::Matrix, 4, "|(10)ABC"},
      {Dim::Matrix, 5, QString(200, u'1') + "|(10)ABC"},
      {Dim::Matrix, 18, "not GS1"},
      {Dim::Matrix, 16, "12345678901234567"},
      {Dim::Matrix, 2, "256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.left(30).toStdString() + " code " + std::to_string(c.Code));
    TBarcodeSymbol s;
    s.SetOptions(Opts(c.D, c.Code, c.Text));
    EXPECT_FALSE(s.IsValid());
    EXPECT_FALSE(s.ErrorText().isEmpty());
    EXPECT_GT(s.ErrorCode(), 0);
    EXPECT_TRUE(s.SizeInModules().isEmpty());
    EXPECT_TRUE(s.SizeAt(4).isEmpty());
    QImage img = WhiteImage(60, 60, 0x808080);
    {
      QPainter p(&img);
      TCanvas c2(&p);
      s.Draw(c2, 0, 0, 3);
      s.DrawInto(c2, 0, 0, 60, 60);
    }
    EXPECT_EQ(img, WhiteImage(60, 60, 0x808080));
    EXPECT_EQ(s.EncodeCount(), 1);
  }
}

TEST(BarcodeSymbolInvalid, AbsurdModuleSizesDrawNothingOrStayBounded)
{
  TBarcodeSymbol s;
  s.SetOptions(Opts(Dim::Matrix, 0, "Hello"));
  EXPECT_TRUE(s.SizeAt(0).isEmpty());
  EXPECT_TRUE(s.SizeAt(-3).isEmpty());
  EXPECT_TRUE(s.SizeAt(2000000000).isEmpty()); // larger than anything that is drawn
  QImage img = WhiteImage(50, 50, 0x808080);
  {
    QPainter p(&img);
    TCanvas c(&p);
    s.Draw(c, 0, 0, -4);
    s.Draw(c, 0, 0, 0);
    s.Draw(c, 0, 0, 1e12);
    s.DrawInto(c, 0, 0, -10, 50);
  }
  EXPECT_EQ(img, WhiteImage(50, 50, 0x808080));
  EXPECT_EQ(FitModuleSize(s, 2000000000, 2000000000), (1 << 22) / 21);
}

TEST(BarcodeSymbolCache, EncodesOnceUntilTheOptionsChange)
{
  TBarcodeSymbol s;
  EXPECT_EQ(s.EncodeCount(), 0);
  TBarcodeOptions o = Opts(Dim::Matrix, 0, "Cached");
  s.SetOptions(o);
  EXPECT_EQ(s.EncodeCount(), 0); // lazily, on first use
  QImage img = WhiteImage(200, 200);
  {
    QPainter p(&img);
    TCanvas c(&p);
    for (int i = 0; i < 20; ++i) {
      s.Draw(c, 0, 0, 3);
      s.DrawInto(c, 0, 0, 100, 100);
      (void)s.SizeAt(i + 1);
    }
  }
  EXPECT_EQ(s.EncodeCount(), 1);
  s.SetOptions(o);
  EXPECT_TRUE(s.IsValid());
  EXPECT_EQ(s.EncodeCount(), 1);
  o.Text = "Changed";
  s.SetOptions(o);
  EXPECT_TRUE(s.IsValid());
  EXPECT_EQ(s.EncodeCount(), 2);
  o.Rotation = 90;
  s.SetOptions(o);
  (void)s.SizeInModules();
  EXPECT_EQ(s.EncodeCount(), 3);
  // An invalid text is encoded once too, however often it is drawn.
  o.Text.clear();
  s.SetOptions(o);
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(s.IsValid());
  EXPECT_EQ(s.EncodeCount(), 4);
}

TEST(BarcodeSymbolCodes, EncodersAndNotes)
{
  for (int code = 0; code <= 22; ++code)
    EXPECT_TRUE(TBarcodeSymbol::HasEncoder(Dim::Linear, code)) << code;
  for (int code = 0; code <= 18; ++code)
    EXPECT_EQ(TBarcodeSymbol::HasEncoder(Dim::Matrix, code), code != 7) << code;
  for (int code : {-1, 23, 99})
    EXPECT_FALSE(TBarcodeSymbol::HasEncoder(Dim::Linear, code));
  for (int code : {-1, 19, 255})
    EXPECT_FALSE(TBarcodeSymbol::HasEncoder(Dim::Matrix, code));
  EXPECT_TRUE(TBarcodeSymbol::EncodingNote(Dim::Matrix, 8).contains("ECC 200"));
  EXPECT_TRUE(TBarcodeSymbol::EncodingNote(Dim::Matrix, 7).contains("No encoder"));
  for (int code : {3, 4, 5})
    EXPECT_TRUE(TBarcodeSymbol::EncodingNote(Dim::Matrix, code).contains("\"|\""));
  EXPECT_TRUE(TBarcodeSymbol::EncodingNote(Dim::Matrix, 0).isEmpty());
}

} // namespace
