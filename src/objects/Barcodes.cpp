/*
 * Implements the four barcode design kinds and the settings structs they hold. Each settings
 * struct lists, parses and stores its own properties. It draws a real symbol when the show-symbols
 * flag is on and the text encodes, and a placeholder otherwise. The real symbol comes from a
 * cached TBarcodeSymbol that SymbolFor hands fresh options before each use. TBarcodeKind hooks
 * these steps into the object's border, text, property and XML calls, letting a bound kind's
 * content base take names and elements first. The symbology tables feed the dialogs and captions,
 * and RegisterBarcodeKinds makes the kinds known by class name.
 */
#include "objects/Barcodes.h"

#include "objects/BarcodeSymbol.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <QTransform>

#include <algorithm>
#include <type_traits>

namespace {

// Indexed by code: entry k has Code k, and BarcodeCaption and the 1D DrawSymbol read it by index,
// so the entries must stay in code order with no gaps.
constexpr TBarcodeSymbology kSymbologies[] = {
    {0, "2of5 Interleaved", "2 of 5"},
    {1, "2of5 Industrial", "2 of 5"},
    {2, "2of5 Matrix", "2 of 5"},
    {3, "Code 39", "code 39"},
    {4, "Code 39 Extended", "code 39"},
    {5, "Code 128 A", "code 128A"},
    {6, "Code 128 B", "code 128B"},
    {7, "Code 128 C", "code 128C"},
    {8, "Code 93", "code 93"},
    {9, "Code 93 Extended", "code 93"},
    {10, "MSI", "MSI"},
    {11, "POSTNET", "PostNet"},
    {12, "CODABAR", "Codabar"},
    {13, "EAN 8", "EAN 8"},
    {14, "EAN 13", "EAN 13"},
    {15, "UPC A", "UPC A"},
    {16, "UPC E0", "UPC E0"},
    {17, "UPC E1", "IPC E1"},
    {18, "UPC Supp 2", "UPC S2"},
    {19, "UPC Supp 5", "UPC S5"},
    {20, "EAN 128 A", "EAN 128A"},
    {21, "EAN 128 B", "EAN 128B"},
    {22, "EAN 128 C", "EAN 128C"},
};

// Indexed by code like the 1D table; Barcode2DCaption reads Caption at the code's position.
constexpr TBarcodeSymbology kSymbologies2D[] = {
    {0, "QR Code", "QR Code"},
    {1, "Aztec Code", "Aztec Code"},
    {2, "Aztec Rune", "Aztec Rune"},
    {3, "CCA", "CCA"},
    {4, "CCB", "CCB"},
    {5, "CCC", "CCC"},
    {6, "Code 16K", "Code 16K"},
    {7, "Compact Matrix", "Compact"},
    {8, "Data Matrix", "Data Matrix"},
    {9, "Data Matric ECC 2000", "ECC 2000"},
    {10, "Grid Matrix", "Grid Matrix"},
    {11, "Han Xin Code", "Han Xin"},
    {12, "Maxi Code", "Maxi Code"},
    {13, "Micro PDF417", "Micro PDF417"},
    {14, "Micro QR Code", "Micro QR"},
    {15, "PDF417", "PDF417"},
    {16, "RSS14", "RSS14"},
    {17, "RSS Limited", "RSS Limited"},
    {18, "RSS Expanded", "RSS Expanded"},
};

// The frame every placeholder starts with, the kind's own marks inside it, and the
// caption over them. Pen and font come back as they were; the brush is the canvas's.
template <typename TMarks>
void DrawPlaceholderFrame(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset, bool SolidPen,
                          const QString& Caption, TMarks Marks)
{
  const int ox = WithOffset ? Object.Left() : 0, oy = WithOffset ? Object.Top() : 0;
  const int W = Object.Width(), H = Object.Height();
  // The pen is saved before the frame and restored before the caption, so the width the Marks
  // lambda changes (the 1D bars) never leaks out of the placeholder.
  const TPen savedPen = Canvas.Pen();
  const TFont savedFont = Canvas.Font();
  Canvas.Pen().Color = clBlack;
  Canvas.Pen().Width = 3;
  if (SolidPen)
    Canvas.Pen().Style = psSolid;
  Canvas.Rectangle(ox, oy, ox + W, oy + H);
  Marks(ox, oy, W, H);
  Canvas.Pen() = savedPen;
  // Only the colour is changed for the caption, so it is drawn in the canvas's current font name
  // and size; the whole font is put back afterwards.
  Canvas.Font().Color = RGBColor(128, 128, 128);
  TRect R{ox, oy, ox + W, oy + H};
  Canvas.DrawText(Caption, R, DT::CENTER | DT::VCENTER | DT::SINGLELINE | DT::NOPREFIX);
  Canvas.Font() = savedFont;
}

// A single flag for the whole process, read by every settings object; it starts off, so
// placeholders show until SetShowBarcodeSymbols turns it on.
bool gShowSymbols = false;

// The object's cached symbol with the options it is to show now; it encodes again only
// when they differ from the last ones.
TBarcodeSymbol& SymbolFor(std::shared_ptr<TBarcodeSymbol>& Symbol, const TBarcodeOptions& Options)
{
  // The symbol is made on first use and then kept, so a settings object that never shows a symbol
  // never allocates one.
  if (!Symbol)
    Symbol = std::make_shared<TBarcodeSymbol>();
  // Options are set before each use, so the symbol always matches the current settings and text
  // even when another object shares the pointer.
  Symbol->SetOptions(Options);
  return *Symbol;
}

TBarcodeOptions LinearOptions(const TBarcodeSettings& S, const QString& Text)
{
  // QuietZone and Rotation keep their defaults (off and 0), and the colours stay black bars on
  // white.
  TBarcodeOptions o;
  o.Dimension = TBarcodeDimension::Linear;
  o.Code = S.Encoding;
  o.Text = Text;
  o.Checksum = S.CheckSum;
  return o; // the object turns the symbol and its text together
}

TBarcodeOptions MatrixOptions(const TBarcode2DSettings& S, const QString& Text)
{
  TBarcodeOptions o;
  o.Dimension = TBarcodeDimension::Matrix;
  o.Code = S.Encoding;
  o.Text = Text;
  // The 2D symbol turns itself by Rotation, unlike the linear one, whose turn is done by the world
  // transform in DrawSymbol.
  o.QuietZone = S.Quiet;
  o.Rotation = S.BarRotate;
  return o;
}

// Any other angle draws upright: 45 or -90 gives 0, while 270 stays 270.
int QuarterTurn(int Degrees) { return Degrees == 90 || Degrees == 180 || Degrees == 270 ? Degrees : 0; }

// Why the object's text cannot be shown as a symbol, in small red text inside its box.
void DrawSymbolError(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset, const QString& Message)
{
  // An empty message leaves the canvas untouched, font included.
  if (Message.isEmpty())
    return;
  const int ox = WithOffset ? Object.Left() : 0, oy = WithOffset ? Object.Top() : 0;
  const TFont saved = Canvas.Font();
  Canvas.Font().Name = QStringLiteral("Arial");
  Canvas.Font().Size = 7;
  Canvas.Font().Style = 0;
  Canvas.Font().Orientation = 0;
  Canvas.Font().Color = clRed;
  // Below the middle, clear of the caption and of the object's own text at the top.
  const int W = Object.Width(), H = Object.Height();
  // Worked out in 64 bits, as the object's edges may lie near the ends of the range.
  TRect R{ClampToInt(ox + 4LL), ClampToInt(oy + 3LL * H / 5), ClampToInt((long long)ox + W - 4),
          ClampToInt((long long)oy + H - 2)};
  // Example: oy 100 and H 50 give a box from y 130 (three fifths down) to 148, inset 4 pixels on
  // each side; longer messages wrap and end in an ellipsis.
  Canvas.DrawText(Message, R, DT::CENTER | DT::WORDBREAK | DT::NOPREFIX | DT::END_ELLIPSIS);
  Canvas.Font() = saved;
}

// The border step of every barcode kind: the real symbol when it can be shown, else the
// placeholder, with the reason when symbols are shown but this text cannot be encoded.
template <typename TSettings>
void DrawBarcodeBorders(const TSettings& S, TCanvas& Canvas, const TDesignObject& Object, bool WithOffset,
                        bool SolidPen, const QString& Text)
{
  // DrawSymbol encodes on first use; SymbolError then reuses that encoding, since its options are
  // the same.
  if (S.DrawSymbol(Canvas, Object, WithOffset, Text))
    return;
  S.DrawPlaceholder(Canvas, Object, WithOffset, SolidPen);
  // SymbolError is empty when symbols are hidden or the text is empty, so the red reason appears
  // only in show-symbols mode for text that fails to encode.
  DrawSymbolError(Canvas, Object, WithOffset, S.SymbolError(Text));
}

void AddInt(TNameValueList& List, bool Merging, TAddPropertyFn Add, const char* Name, int Value)
{
  // Each value is passed through as text, so a merging list compares values in the same form.
  Add(List, Merging, QString::fromLatin1(Name), QString::number(Value));
}

void AddBool(TNameValueList& List, bool Merging, TAddPropertyFn Add, const char* Name, bool Value)
{
  Add(List, Merging, QString::fromLatin1(Name), BoolToDigit(Value));
}

} // namespace

bool ShowBarcodeSymbols() { return gShowSymbols; }

void SetShowBarcodeSymbols(bool Value) { gShowSymbols = Value; }

std::span<const TBarcodeSymbology> BarcodeSymbologies() { return kSymbologies; }

std::span<const TBarcodeSymbology> Barcode2DSymbologies() { return kSymbologies2D; }

QString BarcodeCaption(int Encoding)
{
  // Only the low eight bits choose the caption, so 0x103 shows the caption of code 3, and -1 masks
  // to 255 and falls back to "Code 39".
  const int code = Encoding & 0xFF;
  if (code < int(std::size(kSymbologies)))
    return QString::fromLatin1(kSymbologies[code].Caption);
  return QStringLiteral("Code 39");
}

QString Barcode2DCaption(int Encoding)
{
  // Negative codes are rejected here as well as codes past the end.
  if (Encoding >= 0 && Encoding < int(std::size(kSymbologies2D)))
    return QString::fromLatin1(kSymbologies2D[Encoding].Caption);
  return QStringLiteral("QR Code");
}

// --- 1D settings ----------------------------------------------------------------------------

void TBarcodeSettings::GetPropertyList(TNameValueList& List, bool Merging, TAddPropertyFn Add) const
{
  AddInt(List, Merging, Add, "BCENCODING", Encoding);
  AddBool(List, Merging, Add, "BCCHECKSUM", CheckSum);
  AddInt(List, Merging, Add, "BCSHOW", ShowText);
  AddInt(List, Merging, Add, "BCPOSITION", TextPos);
  AddInt(List, Merging, Add, "BCROTATE", BarRotate);
  AddBool(List, Merging, Add, "BCDRAWBMP", DrawBMP);
}

bool TBarcodeSettings::SetPropertyByName(const QString& Name, const QString& Value)
{
  // Names match with exact case only; an unknown name returns false so the caller can offer it
  // elsewhere.
  if (Name == u"BCENCODING")
    Encoding = StrToIntLenient(Value);
  else if (Name == u"BCCHECKSUM")
    CheckSum = StrToBoolean(Value);
  else if (Name == u"BCSHOW")
    ShowText = StrToIntLenient(Value);
  else if (Name == u"BCPOSITION")
    TextPos = StrToIntLenient(Value);
  else if (Name == u"BCROTATE")
    BarRotate = StrToIntLenient(Value);
  else if (Name == u"BCDRAWBMP")
    DrawBMP = StrToBoolean(Value);
  else
    return false;
  return true;
}

void TBarcodeSettings::ToXML(TXmlWriter& W) const
{
  W.ElementInt(u"BCENCODING", Encoding);
  W.ElementAscii(u"BCCHECKSUM", XmlBoolText(CheckSum));
  W.ElementInt(u"BCSHOW", ShowText);
  W.ElementInt(u"BCPOSITION", TextPos);
  W.ElementInt(u"BCROTATE", BarRotate);
  W.ElementAscii(u"BCDRAWBMP", XmlBoolText(DrawBMP));
}

bool TBarcodeSettings::FromXML(const TXmlElement& Child)
{
  // Returns false for any other element, which leaves that element to the caller.
  if (Child.NameIs("BCENCODING"))
    Encoding = XmlInt(Child.TextUtf8());
  else if (Child.NameIs("BCCHECKSUM"))
    CheckSum = XmlBool(Child.TextUtf8());
  else if (Child.NameIs("BCSHOW"))
    ShowText = XmlInt(Child.TextUtf8());
  else if (Child.NameIs("BCPOSITION"))
    TextPos = XmlInt(Child.TextUtf8());
  else if (Child.NameIs("BCROTATE"))
    BarRotate = XmlInt(Child.TextUtf8());
  else if (Child.NameIs("BCDRAWBMP"))
    DrawBMP = XmlBool(Child.TextUtf8());
  else
    return false;
  return true;
}

void TBarcodeSettings::DrawPlaceholder(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset,
                                       bool SolidPen) const
{
  DrawPlaceholderFrame(Canvas, Object, WithOffset, SolidPen, BarcodeCaption(Encoding),
                       [&](int ox, int oy, int W, int H) {
                         // Ten bars, thick and thin in turn; an object narrower than ten pixels has them all
                         // on its left edge.
                         for (int k = 0; k < 10; ++k) {
                           // The step is W/10 rounded down, so with W 95 the bars sit every 9
                           // pixels and the last is at ox + 81, short of the right edge.
                           const int x = ox + k * (W / 10);
                           Canvas.Pen().Width = k % 2 == 0 ? 3 : 1;
                           Canvas.MoveTo(x, oy);
                           Canvas.LineTo(x, oy + H);
                         }
                       });
}

bool TBarcodeSettings::ShowsSymbol(const QString& Text) const
{
  // The flag and the empty-text test come first, so nothing is allocated or encoded while symbols
  // are hidden.
  return gShowSymbols && !Text.isEmpty() && SymbolFor(Symbol, LinearOptions(*this, Text)).IsValid();
}

QString TBarcodeSettings::SymbolError(const QString& Text) const
{
  if (!gShowSymbols || Text.isEmpty())
    return QString();
  return SymbolFor(Symbol, LinearOptions(*this, Text)).ErrorText();
}

bool TBarcodeSettings::DrawSymbol(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset,
                                  const QString& Text) const
{
  if (!ShowsSymbol(Text))
    return false;
  const int ox = WithOffset ? Object.Left() : 0, oy = WithOffset ? Object.Top() : 0;
  const int W = Object.Width(), H = Object.Height();
  // The bars and their text are laid out upright in a frame of the turned size, which is
  // then turned about the box's centre.
  const int turn = QuarterTurn(BarRotate);
  // A quarter turn swaps the frame's sides. Example: a 200 x 60 box at 90 degrees gets a 60-wide,
  // 200-tall frame, centred on the box's centre and turned so that it covers the box.
  const bool sideways = turn == 90 || turn == 270;
  const int fw = sideways ? H : W, fh = sideways ? W : H;
  const QTransform saved = Canvas.WorldTransform();
  QTransform local;
  local.translate(ox + W / 2.0, oy + H / 2.0);
  local.rotate(turn);
  local.translate(-fw / 2.0, -fh / 2.0);
  // local is applied before the canvas's existing transform, so the turn happens in the canvas's
  // current coordinates; the old transform is restored after drawing.
  Canvas.SetWorldTransform(local * saved);

  QString line;
  // Unlike the caption, the label uses the code unmasked; for a code outside the table it is
  // empty, so ShowText 2 draws no text and 3 shows the value alone.
  const QString name = Encoding >= 0 && Encoding < int(std::size(kSymbologies))
                           ? QString::fromLatin1(kSymbologies[Encoding].Label)
                           : QString();
  switch (ShowText) {
  case 1: line = Text; break;
  case 2: line = name; break;
  case 3: line = name.isEmpty() ? Text : name + u' ' + Text; break;
  default: break;
  }
  int barsTop = 0, barsHeight = fh;
  if (!line.isEmpty()) {
    const TFont savedFont = Canvas.Font();
    Canvas.Font().Name = Object.FontName();
    Canvas.Font().Size = Object.FontSize();
    Canvas.Font().Style = Object.FontStyle();
    // Orientation 0 keeps the text upright in the frame; the world transform turns it together
    // with the bars.
    Canvas.Font().Orientation = 0;
    Canvas.Font().Color = Object.FontColour();
    const int pos = TextPos >= 0 && TextPos <= 5 ? TextPos : 0;
    const int th = Canvas.TextHeight(line), tw = Canvas.TextWidth(line);
    const long long room = (long long)fw - tw;
    // pos % 3 picks left (x 0), right (x room) or centre (x room/2). Example: frame 200, text 50
    // gives 150 for right and 75 for centre; text wider than the frame gets a negative x.
    const int x = pos % 3 == 0 ? 0 : ClampToInt(pos % 3 == 1 ? room : room / 2);
    const bool top = pos <= 2;
    Canvas.TextOut(x, top ? 0 : fh - th, line);
    Canvas.Font() = savedFont;
    // The text's height comes off the bars. Example: fh 60 and th 14 give bars 46 high from y 14
    // for top positions, or from y 0 for bottom ones.
    barsHeight = std::max(0, fh - th);
    barsTop = top ? th : 0;
  }
  // DrawInto stretches linear bars over the whole width and the remaining height.
  SymbolFor(Symbol, LinearOptions(*this, Text)).DrawInto(Canvas, 0, barsTop, fw, barsHeight);
  Canvas.SetWorldTransform(saved);
  return true;
}

// --- 2D settings ----------------------------------------------------------------------------

void TBarcode2DSettings::GetPropertyList(TNameValueList& List, bool Merging, TAddPropertyFn Add) const
{
  AddInt(List, Merging, Add, "BCENCODING", Encoding);
  AddInt(List, Merging, Add, "BCROTATE", BarRotate);
  AddBool(List, Merging, Add, "BCQUIET", Quiet);
}

bool TBarcode2DSettings::SetPropertyByName(const QString& Name, const QString& Value)
{
  if (Name == u"BCENCODING")
    Encoding = StrToIntLenient(Value);
  else if (Name == u"BCROTATE")
    BarRotate = StrToIntLenient(Value);
  else if (Name == u"BCQUIET")
    Quiet = StrToBoolean(Value);
  else
    return false;
  return true;
}

void TBarcode2DSettings::ToXML(TXmlWriter& W) const
{
  W.ElementInt(u"BCENCODING", Encoding);
  W.ElementInt(u"BCROTATE", BarRotate);
  W.ElementAscii(u"BCQUIET", XmlBoolText(Quiet));
}

bool TBarcode2DSettings::FromXML(const TXmlElement& Child)
{
  if (Child.NameIs("BCENCODING"))
    Encoding = XmlInt(Child.TextUtf8());
  else if (Child.NameIs("BCROTATE"))
    BarRotate = XmlInt(Child.TextUtf8());
  else if (Child.NameIs("BCQUIET"))
    Quiet = XmlBool(Child.TextUtf8());
  else
    return false;
  return true;
}

void TBarcode2DSettings::DrawPlaceholder(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset,
                                         bool SolidPen) const
{
  DrawPlaceholderFrame(Canvas, Object, WithOffset, SolidPen, Barcode2DCaption(Encoding),
                       [&](int ox, int oy, int W, int H) {
                         // A square in each corner, a quarter of the side but at most 20.
                         const int sw = std::min(W / 4, 20), sh = std::min(H / 4, 20);
                         Canvas.Rectangle(ox, oy, ox + sw, oy + sh);
                         Canvas.Rectangle(ox + W - sw, oy, ox + W, oy + sh);
                         Canvas.Rectangle(ox, oy + H - sh, ox + sw, oy + H);
                         Canvas.Rectangle(ox + W - sw, oy + H - sh, ox + W, oy + H);
                       });
}

bool TBarcode2DSettings::ShowsSymbol(const QString& Text) const
{
  return gShowSymbols && !Text.isEmpty() && SymbolFor(Symbol, MatrixOptions(*this, Text)).IsValid();
}

QString TBarcode2DSettings::SymbolError(const QString& Text) const
{
  if (!gShowSymbols || Text.isEmpty())
    return QString();
  return SymbolFor(Symbol, MatrixOptions(*this, Text)).ErrorText();
}

bool TBarcode2DSettings::DrawSymbol(TCanvas& Canvas, const TDesignObject& Object, bool WithOffset,
                                    const QString& Text) const
{
  if (!ShowsSymbol(Text))
    return false;
  // Not null: ShowsSymbol returned true only after SymbolFor had made and encoded it with these
  // options.
  const TBarcodeSymbol& symbol = *Symbol;
  // The module size is the largest whole one whose symbol is strictly smaller than the box in both
  // directions, and 1 when even that does not fit; any rotation is already in the symbol's size.
  const int module = FitModuleSize(symbol, Object.Width(), Object.Height());
  symbol.Draw(Canvas, WithOffset ? Object.Left() : 0, WithOffset ? Object.Top() : 0, module);
  return true;
}

// --- The four kinds ----------------------------------------------------------------------------

namespace {

// The bound kinds are content objects: their content settings come first.
template <typename TBase> constexpr bool kBound = std::is_base_of_v<TDesignContentObject, TBase>;

} // namespace

template <typename TBase, typename TSettings>
void TBarcodeKind<TBase, TSettings>::DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset)
{
  // The static kinds draw their frame with a solid pen, the bound ones with the pen's style.
  DrawBarcodeBorders(FBarcode, Canvas, *this, WithOffset, !kBound<TBase>, this->FText);
}

template <typename TBase, typename TSettings>
void TBarcodeKind<TBase, TSettings>::DrawObjectText(TCanvas& Canvas, bool WithOffset, int OffSetY, bool AllowHTML)
{
  // Must use the same test as DrawObjectBordersOn, so the text is drawn only where the placeholder
  // was drawn.
  if (!FBarcode.ShowsSymbol(this->FText))
    TBase::DrawObjectText(Canvas, WithOffset, OffSetY, AllowHTML);
}

template <typename TBase, typename TSettings>
void TBarcodeKind<TBase, TSettings>::GetPropertyList(TNameValueList& List, bool Merging)
{
  TBase::GetPropertyList(List, Merging);
  // The base's lines come first, so the barcode settings follow the object's own in the list.
  FBarcode.GetPropertyList(List, Merging, &TDesignObject::AddProperty);
}

template <typename TBase, typename TSettings>
void TBarcodeKind<TBase, TSettings>::SetExtPropertyByName(const QString& Name, const QString& Value)
{
  if constexpr (kBound<TBase>) {
    // A name the content object accepts never reaches the barcode settings.
    if (this->SetContentProperty(Name, Value))
      return;
  }
  // The result is ignored, so a name neither part knows is dropped.
  FBarcode.SetPropertyByName(Name, Value);
}

template <typename TBase, typename TSettings> void TBarcodeKind<TBase, TSettings>::PropertiesToXML(TXmlWriter& Writer)
{
  if constexpr (kBound<TBase>)
    TBase::PropertiesToXML(Writer);
  FBarcode.ToXML(Writer);
}

template <typename TBase, typename TSettings>
void TBarcodeKind<TBase, TSettings>::PropertiesFromXML(const TXmlElement& Child)
{
  if constexpr (kBound<TBase>) {
    if (this->ContentFromXML(Child))
      return;
  }
  FBarcode.FromXML(Child);
}

// These match the extern template declarations in the header: every member of the four kinds is
// compiled here and nowhere else.
template class TBarcodeKind<TDesignObject, TBarcodeSettings>;
template class TBarcodeKind<TDesignContentObject, TBarcodeSettings>;
template class TBarcodeKind<TDesignObject, TBarcode2DSettings>;
template class TBarcodeKind<TDesignContentObject, TBarcode2DSettings>;

void TDesignBarcode2DField::DrawObjectTextOn(TCanvas& Canvas, bool WithOffset)
{
  // In output the bound kind prints the real symbol of its text over the placeholder
  // (when symbols are shown, the border step has drawn it already).
  if (FText.isEmpty() || FEditing || ShowBarcodeSymbols())
    return;
  // Colours are fixed black on white, the DPI zeros mean the canvas's own, and the result code is
  // ignored, so text that cannot be encoded leaves just the placeholder.
  TPDFBarcode2D().drawBarcode(Canvas, FBarcode.Encoding, FText, WithOffset ? Left() : 0, WithOffset ? Top() : 0,
                              Width(), Height(), FBarcode.BarRotate, clBlack, clWhite, FBarcode.Quiet, 0, 0);
}

// The bound kinds open the text dialog: the barcode dialogs serve the static kinds only.
void RegisterBarcodeKinds()
{
  // Each registered name is the same string the class's ClassName returns.
  RegisterDesignKind({QStringLiteral("TDesignBarcode"),
                      []() -> TDesignObject* { return new TDesignBarcode; },
                      {ttBarcode},
                      TKindDialog::Barcode});
  RegisterDesignKind({QStringLiteral("TDesignBarcodeField"),
                      []() -> TDesignObject* { return new TDesignBarcodeField; },
                      {},
                      TKindDialog::Text});
  RegisterDesignKind({QStringLiteral("TDesignBarcode2D"),
                      []() -> TDesignObject* { return new TDesignBarcode2D; },
                      {ttBarcode2D},
                      TKindDialog::Barcode2D});
  RegisterDesignKind({QStringLiteral("TDesignBarcode2DField"),
                      []() -> TDesignObject* { return new TDesignBarcode2DField; },
                      {},
                      TKindDialog::Text});
}
