#include "platform/XmlReader.h"

#include "platform/XmlDepth.h"

#include <pugixml.hpp>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <type_traits>

namespace {

// Carriage returns inside texts must survive a round trip, so end-of-line normalisation
// is off; a text of only spaces must survive too, hence whitespace-only text is kept when
// it is an element's only child. DOCTYPE, comments and processing instructions are
// skipped, and pugixml never expands declared entities or fetches external ones. An
// element's leading text is kept in the element itself rather than in a node of its
// own: layouts are mostly such leaves, so the tree has half the nodes.
constexpr unsigned KParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int LineAt(QByteArrayView Buffer, qsizetype Offset)
{
  int line = 1;
  const char* s = Buffer.data();
  for (qsizetype i = 0; i < Offset; ++i) {
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= Buffer.size() || s[i + 1] != '\n')))
      ++line;
  }
  return line;
}

// The number of UTF-16 code units that the first Offset bytes of valid UTF-8 decode to.
qsizetype Utf16Length(const QByteArray& Utf8, qsizetype Offset)
{
  qsizetype units = 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(Utf8.constData());
  for (qsizetype i = 0; i < Offset; ++i) {
    if (!IsContinuation(s[i]))
      units += s[i] >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Every step below is a call into the library, except the test whether a handle is null.

bool IsText(pugi::xml_node_type Type) { return Type == pugi::node_pcdata || Type == pugi::node_cdata; }

// The first text or CDATA node from N on, in sibling order (null when there is none).
pugi::xml_node NextText(pugi::xml_node N)
{
  while (!XmlIsNullNode(N) && !IsText(N.type()))
    N = N.next_sibling();
  return N;
}

// Parsed as we parse, a tree holds elements, texts and CDATA sections only, and only an
// element has a name, never an empty one: the name tells an element apart with one call.
// The first element or CDATA node from N on, in sibling order (Forward) or backwards;
// null when there is none.
pugi::xml_node NextChild(pugi::xml_node N, bool Forward = true)
{
  while (!XmlIsNullNode(N) && N.name()[0] == 0 && N.type() != pugi::node_cdata)
    N = Forward ? N.next_sibling() : N.previous_sibling();
  return N;
}

bool IsBlank(const char* Text)
{
  for (; *Text; ++Text)
    if (*Text != ' ' && *Text != '\t' && *Text != '\n' && *Text != '\r')
      return false;
  return true;
}

QString FromPugi(const char* Utf8) { return XmlUtf8ToString(QByteArrayView(Utf8, qsizetype(std::strlen(Utf8)))); }

} // namespace

// The texts made of several pieces that a document's readers asked for.
struct TJoinedTexts {
  std::deque<QByteArray> Texts;
};

QString XmlUtf8ToString(QByteArrayView Utf8)
{
  QString out(Utf8.size(), Qt::Uninitialized);
  char16_t* const base = reinterpret_cast<char16_t*>(out.data());
  char16_t* o = base;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(Utf8.data());
  const unsigned char* const e = s + Utf8.size();
  while (s < e) {
    while (e - s >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s, 8);
      if (word & 0x8080808080808080ull)
        break;
      for (int i = 0; i < 8; ++i)
        o[i] = s[i];
      o += 8;
      s += 8;
    }
    if (s >= e)
      break;
    const unsigned char c = *s;
    const qsizetype left = e - s;
    if (c < 0x80) {
      *o++ = c;
      ++s;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF && left >= 2 && IsContinuation(s[1])) {
      *o++ = char16_t(((c & 0x1F) << 6) | (s[1] & 0x3F));
      s += 2;
      continue;
    }
    if (c >= 0xE0 && c <= 0xEF && left >= 3 && IsContinuation(s[1]) && IsContinuation(s[2])) {
      // Surrogates (ED A0..BF xx) are taken as code units on purpose.
      const char32_t cp = char32_t(((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
      if (cp >= 0x800) {
        *o++ = char16_t(cp);
        s += 3;
        continue;
      }
    }
    if (c >= 0xF0 && c <= 0xF4 && left >= 4 && IsContinuation(s[1]) && IsContinuation(s[2]) && IsContinuation(s[3])) {
      const char32_t cp = char32_t(((c & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F));
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        *o++ = QChar::highSurrogate(cp);
        *o++ = QChar::lowSurrogate(cp);
        s += 4;
        continue;
      }
    }
    *o++ = u'\uFFFD';
    ++s;
  }
  out.truncate(o - base);
  return out;
}

// pugixml's handle is a value that may be copied byte for byte; it is kept as its bytes
// (a copy, not a construction, which would be a call into the library).
inline TXmlElement::TNode TXmlElement::Store(const pugi::xml_node& Node)
{
  static_assert(std::is_trivially_copyable_v<pugi::xml_node> && sizeof(pugi::xml_node) == sizeof(TNode));
  return std::bit_cast<TNode>(Node);
}

inline pugi::xml_node TXmlElement::Load(const TNode& Node) { return std::bit_cast<pugi::xml_node>(Node); }

// Made in this file only, where it is inlined.
inline TXmlElement::TXmlElement(const pugi::xml_node& Node, bool Valid, const TXmlDocument* Doc, signed char Kind,
                                const char* Name)
  : FNode(Store(Node))
  , FValid(Valid)
  , FDoc(Doc)
  , FKind(Kind)
  , FName(Name)
{}

// Only asked of a handle that refers to a node.
inline pugi::xml_node TXmlElement::Node() const { return Load(FNode); }

TXmlElement TXmlElement::FirstFrom(pugi::xml_node Node) const
{
  // Each node's kind is asked once, here, and kept in the handle with an element's name.
  for (; !XmlIsNullNode(Node); Node = Node.next_sibling()) {
    const char* name = Node.name();
    if (name[0] != 0)
      return TXmlElement(Node, true, FDoc, 0, name);
    if (Node.type() == pugi::node_cdata)
      return TXmlElement(Node, true, FDoc, 1);
  }
  return TXmlElement();
}

bool TXmlElement::AskIsCData() const
{
  if (!FValid)
    return false;
  FKind = Node().type() == pugi::node_cdata ? 1 : 0;
  return FKind == 1;
}

QString TXmlElement::Name() const { return FValid && !IsCData() ? FromPugi(NameUtf8()) : QString(); }

bool TXmlElement::NameIs(const char* Ascii) const
{
  return FValid && !IsCData() && std::strcmp(NameUtf8(), Ascii) == 0;
}

QString TXmlElement::Text() const { return FValid ? XmlUtf8ToString(TextUtf8()) : QString(); }

QByteArrayView TXmlElement::TextUtf8() const
{
  if (!FValid)
    return QByteArrayView();
  return QByteArrayView(TextCStr());
}

const char* TXmlElement::TextCStr() const
{
  if (FText)
    return FText;
  if (!FValid)
    return "";
  const pugi::xml_node node = Node();
  if (IsCData())
    return FText = node.value();
  // The text before any child is kept in the element itself; most elements have no
  // other, and their text is read where it lies.
  const char* own = node.value();
  pugi::xml_node c = NextText(node.first_child());
  if (XmlIsNullNode(c))
    return FText = own;
  pugi::xml_node more = NextText(c.next_sibling());
  if (own[0] == 0 && XmlIsNullNode(more))
    return FText = c.value(); // one piece, in a text or CDATA node of its own
  QByteArray joined(own);
  joined.append(c.value());
  for (; !XmlIsNullNode(more); more = NextText(more.next_sibling()))
    joined.append(more.value());
  return FText = FDoc->Keep(std::move(joined));
}

bool TXmlElement::HasOwnText() const
{
  if (!FValid || IsCData())
    return false;
  const pugi::xml_node node = Node();
  if (!IsBlank(node.value()))
    return true;
  for (pugi::xml_node c = NextText(node.first_child()); !XmlIsNullNode(c); c = NextText(c.next_sibling()))
    if (c.type() == pugi::node_pcdata && !IsBlank(c.value()))
      return true;
  return false;
}

const char* TXmlElement::NameUtf8() const
{
  if (!FName)
    FName = FValid && !IsCData() ? Node().name() : "";
  return FName;
}

int TXmlElement::ChildCount() const
{
  if (FCount < 0) {
    int count = 0;
    if (FValid && !IsCData()) {
      for (pugi::xml_node c = NextChild(Node().first_child()); !XmlIsNullNode(c); c = NextChild(c.next_sibling()))
        ++count;
    }
    FCount = count;
  }
  return FCount;
}

TXmlElement TXmlElement::Child(int Index) const
{
  const int count = ChildCount();
  if (Index < 0 || Index >= count)
    return TXmlElement();
  // Walk from whichever known position is nearest: the first child, the last child, or
  // the child reached by the previous call.
  pugi::xml_node node;
  int at;
  const int fromCursor = FCursorIndex >= 0 ? std::abs(Index - FCursorIndex) : INT_MAX;
  if (fromCursor <= Index && fromCursor <= count - 1 - Index) {
    node = Load(FCursor);
    at = FCursorIndex;
  } else if (Index <= count - 1 - Index) {
    node = NextChild(Node().first_child());
    at = 0;
  } else {
    node = NextChild(Node().last_child(), false);
    at = count - 1;
  }
  for (; at < Index; ++at)
    node = NextChild(node.next_sibling());
  for (; at > Index; --at)
    node = NextChild(node.previous_sibling(), false);
  FCursor = Store(node);
  FCursorIndex = Index;
  return TXmlElement(node, true, FDoc, -1);
}

TXmlElement TXmlElement::FirstChild() const { return FValid ? FirstFrom(Node().first_child()) : TXmlElement(); }

TXmlElement TXmlElement::NextSibling() const { return FValid ? FirstFrom(Node().next_sibling()) : TXmlElement(); }

TXmlDocument::TXmlDocument()
  : FDoc(std::make_unique<pugi::xml_document>())
{}

TXmlDocument::~TXmlDocument() = default;

const char* TXmlDocument::Keep(QByteArray Joined) const
{
  if (!FJoined)
    FJoined = std::make_unique<TJoinedTexts>();
  FJoined->Texts.push_back(std::move(Joined));
  return FJoined->Texts.back().constData();
}

TXmlParseResult TXmlDocument::Parse(const QString& Text)
{
  const QByteArray utf8 = Text.toUtf8();
  TXmlParseResult result = ParseUtf8(utf8);
  if (!result.Ok)
    result.Offset = Utf16Length(utf8, result.Offset);
  return result;
}

TXmlParseResult TXmlDocument::ParseUtf8(QByteArrayView Utf8)
{
  FDoc->reset();
  FJoined.reset();
  TXmlParseResult result;
  // pugixml parses a copy of its own, so the text stays as given: a document that it
  // refuses, or one nested too deeply, is reported at the line of the text itself.
  const pugi::xml_parse_result parsed =
      FDoc->load_buffer(Utf8.data(), size_t(Utf8.size()), KParseOptions, pugi::encoding_utf8);
  qsizetype at = -1;
  if (!parsed) {
    result.Description = QString::fromUtf8(parsed.description());
    at = qsizetype(parsed.offset);
  } else {
    // Readers walk a tree no deeper than XmlMaxDepth: a deeper document is refused.
    // pugixml builds and frees its tree without recursion, so the depth is checked on
    // the tree.
    at = qsizetype(XmlTooDeepOffset(*FDoc, XmlMaxDepth));
    if (at >= 0)
      result.Description = QStringLiteral("The document is nested too deeply (more than %1 levels).").arg(XmlMaxDepth);
  }
  if (at < 0) {
    result.Ok = true;
    return result;
  }
  FDoc->reset();
  result.Offset = qBound(qsizetype(0), at, Utf8.size());
  result.Line = LineAt(Utf8, result.Offset);
  return result;
}

TXmlElement TXmlDocument::Root() const
{
  const pugi::xml_node root = FDoc->document_element();
  return TXmlElement(root, !XmlIsNullNode(root), this, 0);
}
