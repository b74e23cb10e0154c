/*
 * Turns barcode settings into a drawn symbol through the zint library. MakeRequest looks the code
 * up in one of two tables indexed by code, prepares the text for its kind and reports problems
 * before the library is asked. TCache::Encode then runs the library and copies its vector output
 * (rectangles, hexagons and circles in module units) into its own lists. TBarcodeSymbol encodes
 * lazily: its queries call Encode while the cache is stale, and SetOptions marks it stale only
 * when something besides the colours changes. DrawScaled paints the cached shapes at any scale,
 * and FitModuleSize picks a whole module size for a box, which drawBarcode uses for 2D codes.
 */
#include "objects/BarcodeSymbol.h"

#include "platform/Canvas.h"

#include <zint.h>

#include <QByteArray>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// At scale 0.5 the library's vector output measures one unit per module.
constexpr float kVectorScale = 0.5f;
// Drawn sizes beyond this many pixels are refused: no page is that large, and the
// rasteriser's fixed-point coordinates would overflow long before.
constexpr double kMaxPixels = 1 << 22;

// A row with this symbology has a table entry and a note but no encoder; HasEncoder and
// MakeRequest both treat such a row as absent.
constexpr int kNoSymbology = 0;

// How one of our codes is encoded: the library's symbology and what the text needs.
enum class TTextKind {
  Plain,     // the text as it is, UTF-8
  Gs1,       // GS1 data, AIs in parentheses or square brackets
  Composite, // GS1 "linear|2D component"
  DataBar,   // the 13-digit number, (01) in front allowed
  Ean8,
  Ean13,
  UpcA,
  UpcE0,
  UpcE1,
  Supplement2,
  Supplement5,
};

// One table entry; the row's position in its table is the code stored in the options, so
// reordering or removing entries changes what every stored code draws.
struct TCodeRow {
  int Symbology;
  TTextKind Kind;
  int Option1;        // symbology option 1 (composite component, MaxiCode mode)
  int ChecksumOption; // option 2 that adds an optional check character; 0: none or mandatory
  // Returned by EncodingNote; nullptr gives an empty note.
  const char* Note;
};

constexpr const char* kGs1Note = "GS1 data: application identifiers in parentheses or square brackets, "
                                 "e.g. (01)09501101530003(10)ABC";
constexpr const char* kCode128Auto = "Code 128 with automatic subsets: the barcode library switches "
                                     "between A, B and C as the text needs";

// Indexed by TBarcodeOptions::Code for linear codes; several codes share the same settings, e.g.
// positions 5 and 7 are both drawn as automatic Code 128.
const TCodeRow kLinearRows[] = {
    {BARCODE_C25INTER, TTextKind::Plain, 0, 1, "Digits; an odd count gets a leading zero"},
    {BARCODE_C25IND, TTextKind::Plain, 0, 1, nullptr},
    {BARCODE_C25STANDARD, TTextKind::Plain, 0, 1, nullptr},
    {BARCODE_CODE39, TTextKind::Plain, 0, 1, nullptr},
    {BARCODE_EXCODE39, TTextKind::Plain, 0, 1, nullptr},
    {BARCODE_CODE128, TTextKind::Plain, 0, 0, kCode128Auto},
    {BARCODE_CODE128B, TTextKind::Plain, 0, 0, "Code 128 without subset C"},
    {BARCODE_CODE128, TTextKind::Plain, 0, 0, kCode128Auto},
    {BARCODE_CODE93, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_CODE93, TTextKind::Plain, 0, 0, "Code 93 encodes full ASCII already: drawn as Code 93"},
    {BARCODE_MSI_PLESSEY, TTextKind::Plain, 0, 1, "Check digit modulo 10 when the checksum is on"},
    {BARCODE_POSTNET, TTextKind::Plain, 0, 0, "5, 9 or 11 digits"},
    {BARCODE_CODABAR, TTextKind::Plain, 0, 1, "Start and stop characters (A to D) belong to the text"},
    {BARCODE_EANX, TTextKind::Ean8, 0, 0, "7 digits, or 8 with the check digit"},
    {BARCODE_EANX, TTextKind::Ean13, 0, 0, "12 digits, or 13 with the check digit"},
    {BARCODE_UPCA, TTextKind::UpcA, 0, 0, "11 digits, or 12 with the check digit"},
    {BARCODE_UPCE, TTextKind::UpcE0, 0, 0, "6 digits, or 7 starting with 0, or 8 with the check digit"},
    {BARCODE_UPCE, TTextKind::UpcE1, 0, 0, "6 digits, or 7 starting with 1, or 8 with the check digit"},
    {BARCODE_EANX, TTextKind::Supplement2, 0, 0, "The 2-digit supplement drawn on its own"},
    {BARCODE_EANX, TTextKind::Supplement5, 0, 0, "The 5-digit supplement drawn on its own"},
    {BARCODE_GS1_128, TTextKind::Gs1, 0, 0, kGs1Note},
    {BARCODE_GS1_128, TTextKind::Gs1, 0, 0, kGs1Note},
    {BARCODE_GS1_128, TTextKind::Gs1, 0, 0, kGs1Note},
};

constexpr const char* kCompositeNote = "GS1 data: the GS1-128 linear part and the 2D component separated by \"|\", "
                                       "e.g. (01)09501101530003|(10)ABC123";

// Indexed the same way for 2D codes; positions 3 to 5 all use the GS1-128 composite and differ
// only in Option1.
const TCodeRow kMatrixRows[] = {
    {BARCODE_QRCODE, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_AZTEC, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_AZRUNE, TTextKind::Plain, 0, 0, "A number from 0 to 255"},
    {BARCODE_GS1_128_CC, TTextKind::Composite, 1, 0, kCompositeNote},
    {BARCODE_GS1_128_CC, TTextKind::Composite, 2, 0, kCompositeNote},
    {BARCODE_GS1_128_CC, TTextKind::Composite, 3, 0, kCompositeNote},
    {BARCODE_CODE16K, TTextKind::Plain, 0, 0, nullptr},
    {kNoSymbology, TTextKind::Plain, 0, 0, "No encoder exists for Compact Matrix: nothing is drawn"},
    {BARCODE_DATAMATRIX, TTextKind::Plain, 0, 0,
     "Drawn as ECC 200: no encoder exists for the older Data Matrix versions"},
    {BARCODE_DATAMATRIX, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_GRIDMATRIX, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_HANXIN, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_MAXICODE, TTextKind::Plain, 4, 0, "Drawn in mode 4 (standard symbol)"},
    {BARCODE_MICROPDF417, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_MICROQR, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_PDF417, TTextKind::Plain, 0, 0, nullptr},
    {BARCODE_DBAR_OMN, TTextKind::DataBar, 0, 0, "The 13-digit number, or 14 with the check digit"},
    {BARCODE_DBAR_LTD, TTextKind::DataBar, 0, 0,
     "The 13-digit number (starting with 0 or 1), or 14 with the check digit"},
    {BARCODE_DBAR_EXP, TTextKind::Gs1, 0, 0, kGs1Note},
};

// Out-of-range codes, negative ones included, give nullptr instead of reading past the table.
const TCodeRow* FindRow(TBarcodeDimension Dimension, int Code)
{
  if (Dimension == TBarcodeDimension::Linear) {
    if (Code < 0 || Code >= int(std::size(kLinearRows)))
      return nullptr;
    return &kLinearRows[Code];
  }
  if (Code < 0 || Code >= int(std::size(kMatrixRows)))
    return nullptr;
  return &kMatrixRows[Code];
}

// Only the three quarter turns pass through; any other value, e.g. 45 or -90, draws unrotated.
int NormalRotation(int Degrees) { return Degrees == 90 || Degrees == 180 || Degrees == 270 ? Degrees : 0; }

// Everything the library is given for one symbol, or why it is not asked at all.
struct TRequest {
  int Symbology = 0;
  int InputMode = UNICODE_MODE;
  int Option1 = 0;
  int Option2 = 0;
  int OutputOptions = 0;
  QByteArray Primary;
  QByteArray Data;
  // A nonzero ErrorCode means the library is never called and Error holds the message for the
  // user.
  int ErrorCode = 0;
  QString Error;
};

// An empty string does not count as all digits, so an empty main number fails in PrepareEanUpc.
bool AllDigits(const QString& s)
{
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// GS1 data with AIs in parentheses becomes the bracketed form: in the parenthesised form
// every parenthesis delimits an AI, so the two forms map one to one.
QString Gs1Brackets(QString s)
{
  // Only text whose trimmed form starts with a parenthesis is converted, e.g. "(01)123(10)AB"
  // becomes "[01]123[10]AB"; bracketed or bare text passes through trimmed.
  s = s.trimmed();
  if (s.startsWith(u'(')) {
    s.replace(u'(', u'[');
    s.replace(u')', u']');
  }
  return s;
}

// Callers return right after a Fail except in PrepareEanUpc, which still fills Data; Encode checks
// ErrorCode before Data is used.
void Fail(TRequest& R, int Code, const QString& Message)
{
  R.ErrorCode = Code;
  R.Error = Message;
}

// The EAN/UPC texts: the main number (with an optional "+" and add-on the library checks)
// must have a length that makes the intended symbol, since the library picks the symbol
// by length.
void PrepareEanUpc(TRequest& R, TTextKind Kind, const QString& Text)
{
  // Everything from the first "+" on, the "+" included, is the add-on and is passed through
  // unchecked here.
  const qsizetype plus = Text.indexOf(u'+');
  QString main = plus < 0 ? Text : Text.left(plus);
  const QString addOn = plus < 0 ? QString() : Text.mid(plus);
  if (!AllDigits(main)) {
    Fail(R, ZINT_ERROR_INVALID_DATA, QStringLiteral("Only digits can be encoded"));
    return;
  }
  // len is taken before the UPC-E branch may prepend a digit, so the check-digit test there uses
  // the length as typed.
  const auto len = main.size();
  switch (Kind) {
  case TTextKind::Ean8:
    // A full-length number switches to the _CHK symbology, which takes the check digit as part of
    // the text.
    if (len == 8)
      R.Symbology = BARCODE_EANX_CHK;
    else if (len != 7)
      Fail(R, ZINT_ERROR_TOO_LONG, QStringLiteral("EAN-8 takes 7 digits, or 8 with the check digit"));
    break;
  case TTextKind::Ean13:
    if (len == 13)
      R.Symbology = BARCODE_EANX_CHK;
    else if (len != 12)
      Fail(R, ZINT_ERROR_TOO_LONG, QStringLiteral("EAN-13 takes 12 digits, or 13 with the check digit"));
    break;
  case TTextKind::UpcA:
    if (len == 12)
      R.Symbology = BARCODE_UPCA_CHK;
    else if (len != 11)
      Fail(R, ZINT_ERROR_TOO_LONG, QStringLiteral("UPC-A takes 11 digits, or 12 with the check digit"));
    break;
  case TTextKind::UpcE0:
  case TTextKind::UpcE1: {
    const QChar system = Kind == TTextKind::UpcE0 ? u'0' : u'1';
    // Six digits get the number system in front, e.g. "123456" as UpcE1 becomes "1123456"; seven
    // or eight digits must already begin with it.
    if (len == 6)
      main.prepend(system);
    else if (len != 7 && len != 8)
      Fail(R, ZINT_ERROR_TOO_LONG,
           QStringLiteral("UPC-E takes 6 digits, or 7 with the number system, or 8 with the check digit"));
    else if (main.at(0) != system)
      Fail(R, ZINT_ERROR_INVALID_DATA, QStringLiteral("This UPC-E uses number system %1").arg(system));
    if (len == 8)
      R.Symbology = BARCODE_UPCE_CHK;
    break;
  }
  case TTextKind::Supplement2:
  case TTextKind::Supplement5: {
    const int want = Kind == TTextKind::Supplement2 ? 2 : 5;
    // A supplement takes no add-on of its own; a short number is zero-padded on the left, e.g. "7"
    // as a 5-digit supplement becomes "00007".
    if (!addOn.isEmpty() || len > want)
      Fail(R, ZINT_ERROR_TOO_LONG, QStringLiteral("The supplement takes at most %1 digits").arg(want));
    main = main.rightJustified(want, u'0');
    break;
  }
  default: break;
  }
  // Data is set even after a Fail; Encode ignores it then.
  R.Data = (main + addOn).toUtf8();
}

// The checks run in order (known code with an encoder, non-empty text, the rules of the text kind,
// overall length) and the first failure is the one reported.
TRequest MakeRequest(const TBarcodeOptions& O)
{
  TRequest R;
  const TCodeRow* row = FindRow(O.Dimension, O.Code);
  if (!row || row->Symbology == kNoSymbology) {
    Fail(R, ZINT_ERROR_INVALID_OPTION,
         row ? QStringLiteral("No encoder exists for this symbology")
             : QStringLiteral("Unknown symbology code %1").arg(O.Code));
    return R;
  }
  if (O.Text.isEmpty()) {
    Fail(R, ZINT_ERROR_INVALID_DATA, QStringLiteral("There is no text to encode"));
    return R;
  }
  R.Symbology = row->Symbology;
  R.Option1 = row->Option1;
  // Checksum applies to linear codes only, and a row whose ChecksumOption is 0 leaves option 2 at
  // 0 either way.
  if (O.Checksum && O.Dimension == TBarcodeDimension::Linear)
    R.Option2 = row->ChecksumOption;
  // Quiet zones are set explicitly for 2D codes only; linear codes keep output options at 0.
  if (O.Dimension == TBarcodeDimension::Matrix)
    R.OutputOptions = O.QuietZone ? BARCODE_QUIET_ZONES : BARCODE_NO_QUIET_ZONES;
  switch (row->Kind) {
  case TTextKind::Plain: R.Data = O.Text.toUtf8(); break;
  case TTextKind::Gs1:
    R.InputMode = GS1_MODE;
    R.Data = Gs1Brackets(O.Text).toUtf8();
    break;
  case TTextKind::Composite: {
    R.InputMode = GS1_MODE;
    // The first "|" splits the text; anything after a second "|" stays in the 2D component.
    const qsizetype bar = O.Text.indexOf(u'|');
    if (bar < 0) {
      Fail(R, ZINT_ERROR_INVALID_DATA,
           QStringLiteral("The text needs the linear part and the 2D component separated by \"|\""));
      return R;
    }
    R.Primary = Gs1Brackets(O.Text.left(bar)).toUtf8();
    R.Data = Gs1Brackets(O.Text.mid(bar + 1)).toUtf8();
    if (R.Primary.isEmpty() || R.Data.isEmpty()) {
      Fail(R, ZINT_ERROR_INVALID_DATA, QStringLiteral("Both parts of a composite text must be given"));
      return R;
    }
    // Encode copies Primary with its terminating zero into the fixed-size primary array, so the
    // text must be at least one byte shorter than the array.
    if (R.Primary.size() >= int(sizeof(zint_symbol::primary))) {
      Fail(R, ZINT_ERROR_TOO_LONG, QStringLiteral("The linear part is too long"));
      return R;
    }
    break;
  }
  case TTextKind::DataBar: {
    // A leading "(01)" or "[01]" is dropped, e.g. "(01)0950110153000" leaves the 13 digits; the
    // digits themselves are left for the library to check.
    QString s = O.Text.trimmed();
    if (s.startsWith(QLatin1String("(01)")) || s.startsWith(QLatin1String("[01]")))
      s = s.mid(4);
    R.Data = s.toUtf8();
    break;
  }
  default: PrepareEanUpc(R, row->Kind, O.Text); break;
  }
  // Skipped when an earlier check failed, so the first message is kept.
  if (!R.ErrorCode && R.Data.size() > ZINT_MAX_DATA_LEN)
    Fail(R, ZINT_ERROR_TOO_LONG, QStringLiteral("The text is too long"));
  return R;
}

// One hexagonal module from the library's vector output, in module units.
struct THexagon {
  QPointF Centre;
  double Diameter;
  bool Upright; // a vertex at the top and bottom (rotation 0 or 180)
};

struct TCircle {
  QPointF Centre;
  double Diameter; // to the middle of the ring
  double Width;    // 0: a filled disc
  bool Space;      // painted in the space colour
};

} // namespace

// The encoded symbol in modules: our own copy of the library's vector result.
struct TBarcodeSymbol::TCache {
  // Set before encoding, so a failed encode is cached as well and not retried until SetOptions
  // marks the cache stale.
  bool Encoded = false;
  // Counts library runs; EncodeCount reads it.
  int Encodes = 0;
  int ErrorCode = 0;
  QString Error;
  double Width = 0, Height = 0;
  std::vector<QRectF> Rects;
  std::vector<THexagon> Hexagons;
  std::vector<TCircle> Circles;

  void Encode(const TBarcodeOptions& O);
  void DrawScaled(TCanvas& Canvas, const TBarcodeOptions& O, double Left, double Top, double Sx, double Sy) const;
};

// Every result is cleared first, so a failure leaves no shapes from the previous symbol; a request
// error returns before the library symbol is created.
void TBarcodeSymbol::TCache::Encode(const TBarcodeOptions& O)
{
  Encoded = true;
  ++Encodes;
  ErrorCode = 0;
  Error.clear();
  Width = Height = 0;
  Rects.clear();
  Hexagons.clear();
  Circles.clear();

  const TRequest R = MakeRequest(O);
  if (R.ErrorCode) {
    ErrorCode = R.ErrorCode;
    Error = R.Error;
    return;
  }
  zint_symbol* symbol = ZBarcode_Create();
  if (!symbol) {
    ErrorCode = ZINT_ERROR_MEMORY;
    Error = QStringLiteral("Out of memory");
    return;
  }
  symbol->symbology = R.Symbology;
  symbol->input_mode = R.InputMode;
  symbol->option_1 = R.Option1;
  symbol->option_2 = R.Option2;
  // Data Matrix stays square: every reader decodes the square sizes.
  if (R.Symbology == BARCODE_DATAMATRIX)
    symbol->option_3 = DM_SQUARE;
  symbol->output_options = R.OutputOptions;
  // Human-readable text is turned off, so only the three shape lists below are copied from the
  // vector.
  symbol->show_hrt = 0;
  // At kVectorScale one vector unit is one module, so Width, Height and every coordinate copied
  // below are in modules.
  symbol->scale = kVectorScale;
  if (!R.Primary.isEmpty())
    std::memcpy(symbol->primary, R.Primary.constData(), size_t(R.Primary.size()) + 1);

  int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(R.Data.constData()), int(R.Data.size()));
  // Warnings, whose codes are below ZINT_ERROR, still produce a vector; only errors skip it.
  if (result < ZINT_ERROR)
    result = ZBarcode_Buffer_Vector(symbol, NormalRotation(O.Rotation));
  const zint_vector* v = symbol->vector;
  // Missing or zero-sized vector output counts as an encoding failure even when the library
  // returned no error code.
  if (result >= ZINT_ERROR || !v || !(v->width > 0) || !(v->height > 0)) {
    ErrorCode = result >= ZINT_ERROR ? result : ZINT_ERROR_ENCODING_PROBLEM;
    Error = QString::fromUtf8(symbol->errtxt);
    if (Error.isEmpty())
      Error = QStringLiteral("The text cannot be encoded");
    ZBarcode_Delete(symbol);
    return;
  }
  Width = v->width;
  Height = v->height;
  for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
    Rects.emplace_back(r->x, r->y, r->width, r->height);
  for (const zint_vector_hexagon* h = v->hexagons; h; h = h->next)
    Hexagons.push_back({QPointF(h->x, h->y), h->diameter, h->rotation == 0 || h->rotation == 180});
  for (const zint_vector_circle* c = v->circles; c; c = c->next)
    Circles.push_back({QPointF(c->x, c->y), c->diameter, c->width, c->colour != 0});
  // The library symbol is freed on both paths, only after everything needed has been copied.
  ZBarcode_Delete(symbol);
}

void TBarcodeSymbol::TCache::DrawScaled(TCanvas& Canvas, const TBarcodeOptions& O, double Left, double Top, double Sx,
                                        double Sy) const
{
  // Non-positive or NaN scales, non-finite origins and results beyond kMaxPixels draw nothing;
  // e.g. 1000 modules at scale 5000 exceed the limit.
  if (!(Sx > 0) || !(Sy > 0) || !std::isfinite(Left) || !std::isfinite(Top) || Width * Sx > kMaxPixels ||
      Height * Sy > kMaxPixels)
    return;
  // The brush is reset here and restored at the end, so the caller's brush survives the call.
  const TBrush saved = Canvas.Brush();
  Canvas.Brush() = TBrush();
  auto at = [&](QPointF p) { return QPointF(Left + p.x() * Sx, Top + p.y() * Sy); };
  // The space colour fills the whole symbol first and the bars are painted over it; clNone leaves
  // the background untouched.
  if (O.SpaceColor != clNone) {
    Canvas.Brush().Color = O.SpaceColor;
    Canvas.FillRectF(QRectF(Left, Top, Width * Sx, Height * Sy));
  }
  if (O.BarColor != clNone) {
    Canvas.Brush().Color = O.BarColor;
    for (const QRectF& r : Rects)
      Canvas.FillRectF(QRectF(at(r.topLeft()), QSizeF(r.width() * Sx, r.height() * Sy)));
    // Hexagons as the library lays them out: radius r, vertices on the long axis.
    std::vector<QPointF> points(6);
    for (const THexagon& h : Hexagons) {
      // For r = 1, across is about 0.866 and half 0.5; upright hexagons have vertices straight
      // above and below the centre, lying ones to the left and right.
      const double r = h.Diameter / 2, half = r / 2, across = r * std::sqrt(3.0) / 2;
      const QPointF c = h.Centre;
      if (h.Upright)
        points = {c + QPointF(0, r),  c + QPointF(across, half),   c + QPointF(across, -half),
                  c + QPointF(0, -r), c + QPointF(-across, -half), c + QPointF(-across, half)};
      else
        points = {c + QPointF(-r, 0), c + QPointF(-half, across), c + QPointF(half, across),
                  c + QPointF(r, 0),  c + QPointF(half, -across), c + QPointF(-half, -across)};
      // Vertices are built in module units and then mapped to pixels, so unequal Sx and Sy stretch
      // the hexagon.
      for (QPointF& p : points)
        p = at(p);
      Canvas.FillPolygonF(points);
    }
  }
  // Circles with a width are rings (MaxiCode's bullseye): the width straddles the diameter.
  for (const TCircle& c : Circles) {
    // The colour is chosen per circle, so rings and discs in a clNone colour are skipped one by
    // one.
    const TColor colour = c.Space ? O.SpaceColor : O.BarColor;
    if (colour == clNone)
      continue;
    Canvas.Brush().Color = colour;
    auto box = [&](double d) {
      const QPointF centre = at(c.Centre);
      return QRectF(centre.x() - d * Sx / 2, centre.y() - d * Sy / 2, d * Sx, d * Sy);
    };
    // For Diameter 10 and Width 2 the outer box is 12 modules across and the inner one 8, a ring 2
    // modules thick centred on the diameter.
    if (c.Width > 0)
      Canvas.FillEllipseF(box(c.Diameter + c.Width), box(c.Diameter - c.Width));
    else
      Canvas.FillEllipseF(box(c.Diameter));
  }
  Canvas.Brush() = saved;
}

TBarcodeSymbol::TBarcodeSymbol()
  : FCache(std::make_unique<TCache>())
{}

TBarcodeSymbol::~TBarcodeSymbol() = default;

void TBarcodeSymbol::SetOptions(const TBarcodeOptions& Options)
{
  // Colours only paint the same vector differently.
  TBarcodeOptions a = FOptions, b = Options;
  // b's colours are copied into a, so a == b holds exactly when nothing but the colours differs;
  // only then is the encoded vector kept.
  a.BarColor = b.BarColor;
  a.SpaceColor = b.SpaceColor;
  if (!(a == b))
    FCache->Encoded = false;
  FOptions = Options;
}

// Unknown codes and rows marked kNoSymbology both count as having no encoder.
bool TBarcodeSymbol::HasEncoder(TBarcodeDimension Dimension, int Code)
{
  const TCodeRow* row = FindRow(Dimension, Code);
  return row && row->Symbology != kNoSymbology;
}

// An unknown code yields a message, a known code without a note an empty string.
QString TBarcodeSymbol::EncodingNote(TBarcodeDimension Dimension, int Code)
{
  const TCodeRow* row = FindRow(Dimension, Code);
  if (!row)
    return QStringLiteral("No symbology has this code");
  return row->Note ? QString::fromUtf8(row->Note) : QString();
}

bool TBarcodeSymbol::IsValid() const { return ErrorCode() == 0; }

// The first query after construction or after an option change runs the encoder; the cache sits
// behind a pointer, so this const method can refill it.
int TBarcodeSymbol::ErrorCode() const
{
  if (!FCache->Encoded)
    FCache->Encode(FOptions);
  return FCache->ErrorCode;
}

// The stored message is returned only while an error exists.
QString TBarcodeSymbol::ErrorText() const { return IsValid() ? QString() : FCache->Error; }

QSizeF TBarcodeSymbol::SizeInModules() const
{
  if (!IsValid())
    return {};
  return {FCache->Width, FCache->Height};
}

// Example: 21 modules at Module 3 give 63 pixels even if float noise makes the product 63.00001,
// while 63.2 still rounds up to 64.
QSize TBarcodeSymbol::SizeAt(int Module) const
{
  if (Module <= 0 || !IsValid())
    return {};
  // A hair of tolerance keeps float noise from adding a pixel to an exact size.
  const double w = std::ceil(FCache->Width * Module - 1e-4), h = std::ceil(FCache->Height * Module - 1e-4);
  // Beyond the largest drawable size the symbol is not drawn, so it has no size either.
  if (w > kMaxPixels || h > kMaxPixels)
    return {};
  return {int(w), int(h)};
}

void TBarcodeSymbol::Draw(TCanvas& Canvas, double Left, double Top, double Module) const
{
  if (!IsValid() || !(Module > 0))
    return;
  FCache->DrawScaled(Canvas, FOptions, Left, Top, Module, Module);
}

// Matrix codes take the smaller scale so modules stay square, with the symbol at the box's
// top-left; linear codes stretch to fill both directions.
void TBarcodeSymbol::DrawInto(TCanvas& Canvas, double Left, double Top, double Width, double Height) const
{
  if (!IsValid() || !(Width > 0) || !(Height > 0))
    return;
  double sx = Width / FCache->Width, sy = Height / FCache->Height;
  if (FOptions.Dimension == TBarcodeDimension::Matrix)
    sx = sy = std::min(sx, sy);
  FCache->DrawScaled(Canvas, FOptions, Left, Top, sx, sy);
}

int TBarcodeSymbol::EncodeCount() const { return FCache->Encodes; }

// Returns the largest whole module size whose symbol stays strictly smaller than the box in both
// directions, and 1 when even module 1 does not fit or has no size.
int FitModuleSize(const TBarcodeSizer& Sizer, int Width, int Height)
{
  // Every accepted step grows the symbol by at least a pixel and stays inside the box, so
  // the search ends after at most Width + Height steps; the module cap is a second fence.
  const int cap = std::max(Width, Height);
  int best = 1;
  QSize previous = Sizer.SizeAt(1);
  if (previous.isEmpty() || previous.width() >= Width || previous.height() >= Height)
    return 1;
  // With SizeAt(1) of 21 by 21 and a 100 by 100 box, module 4 gives 84 and is kept, module 5 gives
  // 105 and ends the search, so the result is 4.
  for (int module = 2; module <= cap; ++module) {
    const QSize size = Sizer.SizeAt(module);
    // An empty size, or one that does not grow, stops the search instead of trying larger modules.
    if (size.isEmpty() || (size.width() <= previous.width() && size.height() <= previous.height()))
      break;
    if (size.width() >= Width || size.height() >= Height)
      break;
    best = module;
    previous = size;
  }
  return best;
}

// Returns -1 for a code without an encoder, the symbol's error code when the text cannot be
// encoded, and 0 once the symbol is drawn from left and top at a module size fitted to width and
// height.
int TPDFBarcode2D::drawBarcode(TCanvas& ACanvas, int barcodeType, const QString& data, int left, int top, int width,
                               int height, int angle, TColor BarColor, TColor SpaceColor, bool ShowQuietZone,
                               int /*HDPI*/, int /*VDPI*/)
{
  if (!TBarcodeSymbol::HasEncoder(TBarcodeDimension::Matrix, barcodeType))
    return -1;
  TBarcodeSymbol symbol;
  TBarcodeOptions options;
  options.Dimension = TBarcodeDimension::Matrix;
  options.Code = barcodeType;
  options.Text = data;
  options.QuietZone = ShowQuietZone;
  options.Rotation = angle;
  options.BarColor = BarColor;
  options.SpaceColor = SpaceColor;
  symbol.SetOptions(options);
  if (!symbol.IsValid())
    return symbol.ErrorCode();
  // The symbol is new, so the encoding already ran inside IsValid and Draw reuses it.
  symbol.Draw(ACanvas, left, top, FitModuleSize(symbol, width, height));
  return 0;
}
