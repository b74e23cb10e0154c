/*
 * Turns text into the ASCII-only XML of the layout documents and builds that text in one byte
 * buffer. TXmlWriter keeps a stack of open elements, each holding where its name already sits in
 * the buffer, so End copies the name from there instead of keeping a string. A start tag stays
 * without its ">" until a child or End decides between ">" and "/>". Writers get room from Grow as
 * a raw pointer, write into it, and may give back what they did not use with Shrink. The Take
 * methods close whatever is still open before handing the text out.
 */
#include "platform/XmlWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char KHex[] = "0123456789ABCDEF";

// Characters below 128 that are written as themselves.
constexpr std::array<bool, 128> KPlain = [] {
  std::array<bool, 128> t{};
  for (int c = 32; c < 128; ++c)
    t[c] = true;
  t['&'] = t['<'] = t['>'] = t['"'] = t['\''] = false;
  t['\t'] = t['\n'] = t['\r'] = true;
  return t;
}();

template <typename Ch> Ch* PutAscii(Ch* Out, const char* Text, int Length)
{
  for (int i = 0; i < Length; ++i)
    *Out++ = Ch(Text[i]);
  return Out;
}

// Escapes [Begin, End) into Out, which must have room for 8 characters per code unit;
// returns the end of what was written.
template <typename Ch> Ch* EscapeUnits(const char16_t* Begin, const char16_t* End, Ch* Out)
{
  for (const char16_t* s = Begin; s < End; ++s) {
    const char16_t c = *s;
    if (c < 128 && KPlain[c]) {
      *Out++ = Ch(c);
      continue;
    }
    switch (c) {
    case u'&': Out = PutAscii(Out, "&amp;", 5); continue;
    case u'<': Out = PutAscii(Out, "&lt;", 4); continue;
    case u'>': Out = PutAscii(Out, "&gt;", 4); continue;
    case u'"': Out = PutAscii(Out, "&quot;", 6); continue;
    case u'\'': Out = PutAscii(Out, "&apos;", 6); continue;
    default: break;
    }
    Out = PutAscii(Out, "&#x", 3);
    // Code units below 256 get two hex digits and the rest get four: 0x1F gives "&#x1F;" and
    // U+20AC gives "&#x20AC;".
    if (c >= 256) {
      *Out++ = Ch(KHex[c >> 12]);
      *Out++ = Ch(KHex[(c >> 8) & 15]);
    }
    *Out++ = Ch(KHex[(c >> 4) & 15]);
    *Out++ = Ch(KHex[c & 15]);
    *Out++ = Ch(';');
  }
  return Out;
}

// The longest form one code unit can become; room is reserved at this size before escaping, then
// trimmed.
constexpr qsizetype KMaxEscape = 8; // "&#xD834;"
// Chunking limits how much worst-case room is reserved at once, at most 8 × 4096 units, however
// long the text.
constexpr qsizetype KChunk = 4096;  // code units escaped per buffer step

} // namespace

namespace {

bool IsNameStart(char32_t c)
{
  if (c < 0x80)
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

} // namespace

bool IsXmlName(QStringView Name)
{
  if (Name.isEmpty())
    return false;
  for (qsizetype i = 0; i < Name.size(); ++i) {
    const bool first = i == 0;
    char32_t c = Name.at(i).unicode();
    // A high surrogate followed by a low one is combined and checked as one code point, so a name
    // such as one starting with U+10000 passes.
    if (QChar::isHighSurrogate(c) && i + 1 < Name.size() && Name.at(i + 1).isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), Name.at(++i).unicode());
    else if (QChar::isSurrogate(c))
      return false;
    if (!(first ? IsNameStart(c) : IsNameChar(c)))
      return false;
  }
  return true;
}

QString XmlEscapeText(QStringView Text)
{
  QString out;
  const char16_t* s = Text.utf16();
  const char16_t* end = s + Text.size();
  while (s < end) {
    const char16_t* chunkEnd = s + std::min(KChunk, qsizetype(end - s));
    const qsizetype old = out.size();
    // Reserves the worst case for this chunk; the resize below trims back to what EscapeUnits
    // actually wrote.
    out.resize(old + KMaxEscape * (chunkEnd - s));
    // The pointer is taken after the resize because the resize can move the string's storage.
    char16_t* base = reinterpret_cast<char16_t*>(out.data());
    out.resize(EscapeUnits(s, chunkEnd, base + old) - base);
    s = chunkEnd;
  }
  return out;
}

inline char* TXmlWriter::Grow(qsizetype Count)
{
  const qsizetype old = FLen;
  // A writer that has no buffer yet makes one even for nothing, so that the copies into
  // what Grow returns never start from a null pointer.
  if (old + Count > FCap || !FData) [[unlikely]] {
    // Grows to at least double plus 4096, so appends cost amortised constant time; on an empty
    // writer 10 bytes give a 4096-byte buffer.
    FBuf.resize(std::max(old + Count, 2 * FCap + 4096));
    FData = FBuf.data();
    FCap = FBuf.size();
  }
  FLen = old + Count;
  return FData + old;
}

void TXmlWriter::Shrink(char* End) { FLen = End - FData; }

void TXmlWriter::AppendBytes(const QByteArray& Bytes)
{
  std::memcpy(Grow(Bytes.size()), Bytes.constData(), size_t(Bytes.size()));
}

void TXmlWriter::AppendAscii(const char* Text, qsizetype Length) { std::memcpy(Grow(Length), Text, size_t(Length)); }

void TXmlWriter::Indent(qsizetype Level) { std::memset(Grow(2 * Level), ' ', size_t(2 * Level)); }

void TXmlWriter::AppendName(QStringView Name)
{
  const char16_t* s = Name.utf16();
  const qsizetype n = Name.size();
  // A name made only of ASCII is copied unit by unit without building a UTF-8 QByteArray.
  if (std::all_of(s, s + n, [](char16_t c) { return c < 128; })) {
    char* out = Grow(n);
    for (qsizetype i = 0; i < n; ++i)
      out[i] = char(s[i]);
  } else {
    AppendBytes(Name.toUtf8());
  }
}

void TXmlWriter::CloseStartTag()
{
  if (FStartTagOpen) {
    AppendAscii(">\r\n", 3);
    FStartTagOpen = false;
  }
}

void TXmlWriter::Declaration(QStringView EncodingLabel)
{
  static constexpr char head[] = "<?xml version=\"1.0\" encoding=\"";
  static constexpr char tail[] = "\" standalone=\"no\"?>\r\n";
  AppendAscii(head, sizeof(head) - 1);
  AppendName(EncodingLabel);
  AppendAscii(tail, sizeof(tail) - 1);
}

void TXmlWriter::Begin(QStringView Name)
{
  CloseStartTag();
  Indent(Depth());
  AppendAscii("<", 1);
  // The offset is taken after "<", so it points at the name itself, which End copies into the end
  // tag.
  const qsizetype offset = FLen;
  AppendName(Name);
  FOpen.push_back({offset, FLen - offset});
  FStartTagOpen = true;
}

void TXmlWriter::End()
{
  if (FOpen.empty())
    return;
  const TOpen open = FOpen.back();
  FOpen.pop_back();
  // Nothing was written inside the element since Begin, so the start tag becomes "<Name/>".
  if (FStartTagOpen) {
    AppendAscii("/>\r\n", 4);
    FStartTagOpen = false;
    return;
  }
  // Indenting after the pop uses the parent's depth, the same indent as this element's start tag.
  Indent(Depth());
  // The 5 extra bytes are "</" and ">\r\n".
  char* out = Grow(open.NameLength + 5);
  *out++ = '<';
  *out++ = '/';
  // Grow may have moved the buffer, so the name is read only after it.
  std::memcpy(out, FData + open.NameOffset, size_t(open.NameLength));
  out += open.NameLength;
  std::memcpy(out, ">\r\n", 3);
}

bool TXmlWriter::OpenLeaf(QStringView Name, bool Empty, qsizetype& NameOffset, qsizetype& NameLength)
{
  CloseStartTag();
  Indent(Depth());
  AppendAscii("<", 1);
  NameOffset = FLen;
  AppendName(Name);
  NameLength = FLen - NameOffset;
  // Leaves are not pushed onto FOpen: their end tag follows on the same line, so Depth is
  // unchanged.
  if (Empty) {
    AppendAscii("/>\r\n", 4);
    return false;
  }
  AppendAscii(">", 1);
  return true;
}

void TXmlWriter::CloseLeaf(qsizetype NameOffset, qsizetype NameLength)
{
  char* out = Grow(NameLength + 5);
  *out++ = '<';
  *out++ = '/';
  // Grow may have moved the buffer, so the name is read only after it.
  std::memcpy(out, FData + NameOffset, size_t(NameLength));
  out += NameLength;
  std::memcpy(out, ">\r\n", 3);
}

void TXmlWriter::Element(QStringView Name, QStringView Text)
{
  qsizetype nameOffset = 0, nameLength = 0;
  if (!OpenLeaf(Name, Text.isEmpty(), nameOffset, nameLength))
    return;
  const char16_t* s = Text.utf16();
  const char16_t* end = s + Text.size();
  while (s < end) {
    const char16_t* chunkEnd = s + std::min(KChunk, qsizetype(end - s));
    // Grow reserves the worst case; Shrink then sets the length to where the escaped text really
    // ends.
    char* out = Grow(KMaxEscape * (chunkEnd - s));
    Shrink(EscapeUnits(s, chunkEnd, out));
    s = chunkEnd;
  }
  CloseLeaf(nameOffset, nameLength);
}

void TXmlWriter::CData(QStringView Text)
{
  CloseStartTag();
  Indent(Depth());
  AppendAscii("<![CDATA[", 9);
  // CDATA text is converted to UTF-8 but not escaped, so non-ASCII text here makes the document
  // non-ASCII.
  AppendBytes(Text.toUtf8());
  AppendAscii("]]>\r\n", 5);
}

void TXmlWriter::CDataAscii(QByteArrayView Ascii)
{
  CloseStartTag();
  Indent(Depth());
  AppendAscii("<![CDATA[", 9);
  AppendAscii(Ascii.data(), Ascii.size());
  AppendAscii("]]>\r\n", 5);
}

void TXmlWriter::ElementAscii(QStringView Name, QByteArrayView Ascii)
{
  qsizetype nameOffset = 0, nameLength = 0;
  if (!OpenLeaf(Name, Ascii.isEmpty(), nameOffset, nameLength))
    return;
  AppendAscii(Ascii.data(), Ascii.size());
  CloseLeaf(nameOffset, nameLength);
}

void TXmlWriter::ElementInt(QStringView Name, long long Value)
{
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  // Negating in unsigned arithmetic keeps the magnitude of the most negative value,
  // 9223372036854775808; 24 bytes hold its 19 digits and the sign.
  unsigned long long v = Value < 0 ? 0ULL - (unsigned long long)Value : (unsigned long long)Value;
  do {
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v);
  if (Value < 0)
    *--p = '-';
  ElementAscii(Name, QByteArrayView(p, end - p));
}

QByteArray TXmlWriter::TakeBytes()
{
  // Closing each open element here makes the returned text well formed even when callers forgot
  // End.
  while (!FOpen.empty())
    End();
  // Cutting the spare room first means the moved array holds exactly the text.
  FBuf.resize(FLen);
  QByteArray out = std::move(FBuf);
  FBuf = QByteArray();
  FData = nullptr;
  FLen = FCap = 0;
  FStartTagOpen = false;
  return out;
}

QString TXmlWriter::TakeString() { return QString::fromUtf8(TakeBytes()); }

QByteArray TXmlWriter::TakeBytesKeepingBuffer()
{
  while (!FOpen.empty())
    End();
  // Copies only the FLen bytes written, so the result has its exact size while the buffer with its
  // spare room stays.
  QByteArray out(FData, FLen);
  // The buffer stays for the next document, unless a large one (a picture) made it large.
  if (FCap > 1024 * 1024) {
    FBuf = QByteArray();
    FData = nullptr;
    FCap = 0;
  }
  FLen = 0;
  FStartTagOpen = false;
  return out;
}
