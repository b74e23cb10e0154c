#include "platform/XmlReader.h"

#include <pugixml.hpp>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Carriage returns inside texts must survive a round trip, so end-of-line normalisation
// is off; a text of only spaces must survive too, hence whitespace-only text is kept when
// it is an element's only child. DOCTYPE, comments and processing instructions are
// skipped, and pugixml never expands declared entities or fetches external ones. An
// element's leading text is kept in the element itself rather than in a node of its
// own: layouts are mostly such leaves, so the tree has half the nodes, and an
// element's text (child_value) is read the same either way.
constexpr unsigned KParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool StartsWith(const char* P, const char* E, std::string_view Prefix)
{
  return qsizetype(E - P) >= qsizetype(Prefix.size()) && std::memcmp(P, Prefix.data(), Prefix.size()) == 0;
}

// The position just after the first Pattern at or after From; nullptr when there is none.
const char* After(const char* From, const char* E, std::string_view Pattern)
{
  if (From >= E)
    return nullptr;
  const std::string_view rest(From, size_t(E - From));
  const size_t at = rest.find(Pattern);
  return at == std::string_view::npos ? nullptr : From + at + Pattern.size();
}

const char* FindChar(const char* From, const char* E, char C)
{
  // Markup is dense: most searches end within a few bytes, where a plain loop beats
  // the library call.
  const char* p = From;
  for (int k = 0; k < 24 && p < E; ++k, ++p)
    if (*p == C)
      return p;
  return p < E ? static_cast<const char*>(std::memchr(p, C, size_t(E - p))) : nullptr;
}

// Skips the body of a DOCTYPE declaration (P is just after "<!DOCTYPE") the way pugixml
// does: quoted strings, comments, processing instructions and conditional sections are
// passed over whole, each "<!" opens a markup declaration closed by ">", and the ">" at
// level 0 ends the DOCTYPE. A "<" that pugixml would refuse ends the skip at that "<",
// so the scan never passes over anything that pugixml could turn into elements.
const char* SkipDoctype(const char* P, const char* E)
{
  int level = 0;
  while (P < E) {
    const char c = *P;
    if (c == '"' || c == '\'') {
      const char* q = FindChar(P + 1, E, c);
      if (!q)
        return E;
      P = q + 1;
    } else if (c == '<') {
      const char* q = nullptr;
      if (StartsWith(P, E, "<!--")) {
        q = After(P + 4, E, "-->");
      } else if (StartsWith(P, E, "<![")) {
        int open = 1;
        for (q = P + 3; q < E && open > 0;) {
          if (StartsWith(q, E, "<![")) {
            ++open;
            q += 3;
          } else if (StartsWith(q, E, "]]>")) {
            --open;
            q += 3;
          } else {
            ++q;
          }
        }
        if (open > 0)
          q = nullptr;
      } else if (StartsWith(P, E, "<?")) {
        q = After(P + 2, E, "?>");
      } else if (StartsWith(P, E, "<!")) {
        ++level;
        q = P + 2;
      } else {
        return P;
      }
      if (!q)
        return E;
      P = q;
    } else if (c == '>') {
      if (level == 0)
        return P + 1;
      --level;
      ++P;
    } else {
      ++P;
    }
  }
  return E;
}

// The offset of the start tag that opens level MaxDepth + 1, or -1 when the text nests no
// deeper than MaxDepth. Comments, CDATA sections, processing instructions, the DOCTYPE
// and quoted attribute values are passed over; self-closing tags do not nest. Wherever
// the text is malformed, pugixml stops there, so the scan may stop there too or go on
// counting: it can only count more levels than pugixml builds, never fewer.
qsizetype FindTooDeep(const char* B, qsizetype Size, int MaxDepth)
{
  const char* p = B;
  const char* e = B + Size;
  int depth = 0;
  // Characters that end the run of a start tag's name and attributes.
  static const auto stops = [] {
    std::array<bool, 256> t{};
    t[static_cast<unsigned char>('>')] = t[static_cast<unsigned char>('<')] = true;
    t[static_cast<unsigned char>('"')] = t[static_cast<unsigned char>('\'')] = true;
    return t;
  }();
  while ((p = FindChar(p, e, '<'))) {
    const char next = p + 1 < e ? p[1] : '\0';
    if (next == '?') {
      p = After(p + 2, e, "?>");
    } else if (next == '!') {
      if (StartsWith(p, e, "<!--"))
        p = After(p + 4, e, "-->");
      else if (StartsWith(p, e, "<![CDATA["))
        p = After(p + 9, e, "]]>");
      else if (StartsWith(p, e, "<!DOCTYPE"))
        p = SkipDoctype(p + 9, e);
      else
        p += 2; // pugixml refuses any other declaration
    } else if (next == '/') {
      if (depth > 0)
        --depth;
      p = FindChar(p + 2, e, '>');
    } else {
      const char* tag = p;
      if (++depth > MaxDepth)
        return tag - B;
      ++p;
      while (p && p < e) {
        while (p < e && !stops[static_cast<unsigned char>(*p)])
          ++p;
        if (p >= e || *p == '>' || *p == '<')
          break;
        // A quoted attribute value, passed over whole.
        p = FindChar(p + 1, e, *p);
        if (p)
          ++p;
      }
      if (!p || p >= e)
        break;
      if (*p == '<')
        continue; // pugixml refuses a "<" inside a tag
      if (p[-1] == '/')
        --depth;
    }
    if (!p)
      break;
  }
  return -1;
}

int LineAt(const QByteArray& Buffer, qsizetype Offset)
{
  int line = 1;
  const char* s = Buffer.constData();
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

// A pugixml handle is one pointer: it is made from the node and taken apart again here,
// without the calls into the shared library that its constructor and accessor are.
static_assert(std::is_trivially_copyable_v<pugi::xml_node> && sizeof(pugi::xml_node) == sizeof(void*));

pugi::xml_node NodeOf(pugi::xml_node_struct* Node) { return std::bit_cast<pugi::xml_node>(Node); }

pugi::xml_node_struct* StructOf(pugi::xml_node Node) { return std::bit_cast<pugi::xml_node_struct*>(Node); }

// pugixml's node as its sources lay it out (outside its compact mode): a header word
// whose low four bits are the node type, then the name, the value, the parent, the first
// child, the previous sibling (the first child's is the last child) and the next sibling,
// each a pointer. Read directly, a step of a walk costs a load instead of a call into the
// shared library, and a layout has hundreds of thousands of nodes. The layout is checked
// once against the library on a sample document; when anything differs, every access
// goes through the library instead.
enum TNodeField : size_t { nfHeader, nfName, nfValue, nfParent, nfFirstChild, nfPrevSibling, nfNextSibling };

template <class T> T FieldOf(const pugi::xml_node_struct* Node, TNodeField Field)
{
  // Every field is one word: the header, or a pointer.
  static_assert(std::is_same_v<T, std::uintptr_t> || std::is_pointer_v<T>);
  static_assert(sizeof(void*) == sizeof(std::uintptr_t));
  constexpr size_t KWord = sizeof(std::uintptr_t);
  T value;
  std::memcpy(&value, reinterpret_cast<const char*>(Node) + size_t(Field) * KWord, KWord);
  return value;
}

// The node type its header word holds in its low four bits.
pugi::xml_node_type TypeField(const pugi::xml_node_struct* Node)
{
  return pugi::xml_node_type(FieldOf<std::uintptr_t>(Node, nfHeader) & 15);
}

bool DirectNodesAgree();

// Decided once, when the program loads; until then (and wherever the check fails) the
// library's accessors serve.
const bool KDirectNodesAgree = DirectNodesAgree();
bool GDirectNodes = KDirectNodesAgree;

bool DirectNodes() { return GDirectNodes; }

pugi::xml_node_struct* FirstChildOf(pugi::xml_node_struct* N)
{
  return DirectNodes() ? FieldOf<pugi::xml_node_struct*>(N, nfFirstChild) : StructOf(NodeOf(N).first_child());
}

pugi::xml_node_struct* LastChildOf(pugi::xml_node_struct* N)
{
  if (!DirectNodes())
    return StructOf(NodeOf(N).last_child());
  auto* first = FieldOf<pugi::xml_node_struct*>(N, nfFirstChild);
  return first ? FieldOf<pugi::xml_node_struct*>(first, nfPrevSibling) : nullptr;
}

pugi::xml_node_struct* NextSiblingOf(pugi::xml_node_struct* N)
{
  return DirectNodes() ? FieldOf<pugi::xml_node_struct*>(N, nfNextSibling) : StructOf(NodeOf(N).next_sibling());
}

pugi::xml_node_struct* PreviousSiblingOf(pugi::xml_node_struct* N)
{
  if (!DirectNodes())
    return StructOf(NodeOf(N).previous_sibling());
  // The first child's previous sibling is the last child, whose next sibling is none.
  auto* previous = FieldOf<pugi::xml_node_struct*>(N, nfPrevSibling);
  return FieldOf<pugi::xml_node_struct*>(previous, nfNextSibling) ? previous : nullptr;
}

pugi::xml_node_struct* ParentOf(pugi::xml_node_struct* N)
{
  return DirectNodes() ? FieldOf<pugi::xml_node_struct*>(N, nfParent) : StructOf(NodeOf(N).parent());
}

pugi::xml_node_type TypeOf(pugi::xml_node_struct* N) { return DirectNodes() ? TypeField(N) : NodeOf(N).type(); }

const char* NameOf(pugi::xml_node_struct* N)
{
  if (!DirectNodes())
    return NodeOf(N).name();
  const char* name = FieldOf<const char*>(N, nfName);
  return name ? name : "";
}

const char* ValueOf(pugi::xml_node_struct* N)
{
  if (!DirectNodes())
    return NodeOf(N).value();
  const char* value = FieldOf<const char*>(N, nfValue);
  return value ? value : "";
}

// An element's text: the one kept in the element itself, or else its first text or
// CDATA child's.
const char* ChildValueOf(pugi::xml_node_struct* N)
{
  if (!DirectNodes())
    return NodeOf(N).child_value();
  if (TypeOf(N) == pugi::node_element)
    if (const char* value = FieldOf<const char*>(N, nfValue))
      return value;
  for (auto* c = FieldOf<pugi::xml_node_struct*>(N, nfFirstChild); c;
       c = FieldOf<pugi::xml_node_struct*>(c, nfNextSibling)) {
    const pugi::xml_node_type type = TypeOf(c);
    if (type == pugi::node_pcdata || type == pugi::node_cdata)
      if (const char* value = FieldOf<const char*>(c, nfValue))
        return value;
  }
  return "";
}

// True when every node of a sample parsed as layouts are reads the same through the
// fields as through the library. Nothing read from a field is followed before the library
// has confirmed it: under another layout the fields hold other things.
bool DirectNodesAgree()
{
  static const char sample[] = "<a>lead<b>x</b><c/><![CDATA[d]]><e f=\"1\"><g>y</g>tail<h> </h></e>"
                               "<i>&lt;&#x41;</i></a>";
  std::string text(sample);
  pugi::xml_document doc;
  if (!doc.load_buffer_inplace(text.data(), text.size(), KParseOptions, pugi::encoding_utf8))
    return false;
  // The library answers a missing name or value with an empty text of its own.
  const auto sameText = [](const char* Field, const char* Library) {
    return Field ? Field == Library : Library[0] == 0;
  };
  std::vector<pugi::xml_node> pending{doc};
  unsigned typesSeen = 0;
  while (!pending.empty()) {
    const pugi::xml_node n = pending.back();
    pending.pop_back();
    auto* s = StructOf(n);
    auto* first = FieldOf<pugi::xml_node_struct*>(s, nfFirstChild);
    if (TypeField(s) != n.type() || !sameText(FieldOf<const char*>(s, nfName), n.name()) ||
        !sameText(FieldOf<const char*>(s, nfValue), n.value()) ||
        FieldOf<pugi::xml_node_struct*>(s, nfParent) != StructOf(n.parent()) || first != StructOf(n.first_child()) ||
        FieldOf<pugi::xml_node_struct*>(s, nfNextSibling) != StructOf(n.next_sibling()))
      return false;
    // The first child is a node now: its previous sibling is the last child.
    if (first && FieldOf<pugi::xml_node_struct*>(first, nfPrevSibling) != StructOf(n.last_child()))
      return false;
    typesSeen |= 1u << n.type();
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      pending.push_back(c);
  }
  return typesSeen ==
         (1u << pugi::node_document | 1u << pugi::node_element | 1u << pugi::node_pcdata | 1u << pugi::node_cdata);
}

// Parsed as we parse, a tree holds elements, texts and CDATA sections only, and only an
// element has a name, never an empty one: the name tells an element apart with one call.
bool IsElementName(const char* Name) { return Name[0] != 0; }

bool IsChild(pugi::xml_node_struct* N)
{
  const pugi::xml_node_type type = TypeOf(N);
  return type == pugi::node_element || type == pugi::node_cdata;
}

pugi::xml_node_struct* NextChild(pugi::xml_node_struct* N)
{
  while (N && !IsChild(N))
    N = NextSiblingOf(N);
  return N;
}

pugi::xml_node_struct* PreviousChild(pugi::xml_node_struct* N)
{
  while (N && !IsChild(N))
    N = PreviousSiblingOf(N);
  return N;
}

// The name of the first element, in document order, that lies deeper than MaxDepth
// levels (the root element is level 1); null when there is none. The walk keeps no stack:
// it climbs back through the parents. Only elements have children, so a node's type is
// asked only of the children one level too deep.
const char* TooDeepElement(pugi::xml_document& Doc, int MaxDepth)
{
  pugi::xml_node_struct* const top = Doc.internal_object();
  pugi::xml_node_struct* n = FirstChildOf(top);
  int depth = 1;
  while (n) {
    if (pugi::xml_node_struct* child = FirstChildOf(n)) {
      n = child;
      if (++depth > MaxDepth)
        for (pugi::xml_node_struct* c = n; c; c = NextSiblingOf(c))
          if (TypeOf(c) == pugi::node_element)
            return NameOf(c);
      continue;
    }
    pugi::xml_node_struct* next = NextSiblingOf(n);
    while (!next) {
      n = ParentOf(n);
      if (n == top)
        return nullptr;
      --depth;
      next = NextSiblingOf(n);
    }
    n = next;
  }
  return nullptr;
}

QString FromPugi(const char* Utf8) { return XmlUtf8ToString(QByteArrayView(Utf8, qsizetype(std::strlen(Utf8)))); }

} // namespace

bool XmlDirectNodeAccess() { return GDirectNodes; }

void SetXmlDirectNodeAccess(bool On) { GDirectNodes = On && KDirectNodesAgree; }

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

TXmlElement TXmlElement::FirstFrom(pugi::xml_node_struct* Node)
{
  // Each node's kind is asked once, here, and kept in the handle with an element's name.
  for (pugi::xml_node_struct* n = Node; n; n = NextSiblingOf(n)) {
    const char* name = NameOf(n);
    if (IsElementName(name)) {
      TXmlElement e(n, false);
      e.FName = name;
      return e;
    }
    if (TypeOf(n) == pugi::node_cdata)
      return TXmlElement(n, true);
  }
  return TXmlElement();
}

bool TXmlElement::AskIsCData() const
{
  if (!FNode)
    return false;
  FKind = TypeOf(FNode) == pugi::node_cdata ? 1 : 0;
  return FKind == 1;
}

QString TXmlElement::Name() const { return FNode && !IsCData() ? FromPugi(NameUtf8()) : QString(); }

bool TXmlElement::NameIs(const char* Ascii) const { return FNode && !IsCData() && std::strcmp(NameUtf8(), Ascii) == 0; }

QString TXmlElement::Text() const { return FNode ? XmlUtf8ToString(TextUtf8()) : QString(); }

QByteArrayView TXmlElement::TextUtf8() const
{
  if (!FNode)
    return QByteArrayView();
  return QByteArrayView(TextCStr());
}

const char* TXmlElement::TextCStr() const
{
  if (!FNode)
    return "";
  return IsCData() ? ValueOf(FNode) : ChildValueOf(FNode);
}

const char* TXmlElement::NameUtf8() const
{
  if (!FName)
    FName = FNode && !IsCData() ? NameOf(FNode) : "";
  return FName;
}

int TXmlElement::ChildCount() const
{
  if (FCount < 0) {
    int count = 0;
    if (FNode) {
      for (pugi::xml_node_struct* c = NextChild(FirstChildOf(FNode)); c; c = NextChild(NextSiblingOf(c)))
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
  pugi::xml_node_struct* node;
  int at;
  const int fromCursor = FCursor ? std::abs(Index - FCursorIndex) : INT_MAX;
  if (fromCursor <= Index && fromCursor <= count - 1 - Index) {
    node = FCursor;
    at = FCursorIndex;
  } else if (Index <= count - 1 - Index) {
    node = NextChild(FirstChildOf(FNode));
    at = 0;
  } else {
    node = PreviousChild(LastChildOf(FNode));
    at = count - 1;
  }
  for (; at < Index; ++at)
    node = NextChild(NextSiblingOf(node));
  for (; at > Index; --at)
    node = PreviousChild(PreviousSiblingOf(node));
  FCursor = node;
  FCursorIndex = Index;
  return TXmlElement(FCursor);
}

TXmlElement TXmlElement::FirstChild() const { return FNode ? FirstFrom(FirstChildOf(FNode)) : TXmlElement(); }

TXmlElement TXmlElement::NextSibling() const { return FNode ? FirstFrom(NextSiblingOf(FNode)) : TXmlElement(); }

TXmlDocument::TXmlDocument()
  : FDoc(std::make_unique<pugi::xml_document>())
{}

TXmlDocument::~TXmlDocument() = default;

TXmlParseResult TXmlDocument::Parse(const QString& Text)
{
  FDoc->reset();
  FBuffer = Text.toUtf8();
  TXmlParseResult result = ParseBuffer();
  if (!result.Ok) {
    result.Offset = Utf16Length(FBuffer, result.Offset);
    FBuffer.clear();
  }
  return result;
}

TXmlParseResult TXmlDocument::ParseUtf8(QByteArrayView Utf8) { return ParseUtf8Owned(Utf8.toByteArray()); }

TXmlParseResult TXmlDocument::ParseUtf8Owned(QByteArray Utf8)
{
  FDoc->reset();
  FBuffer = std::move(Utf8);
  TXmlParseResult result = ParseBuffer();
  if (!result.Ok)
    FBuffer.clear();
  return result;
}

TXmlParseResult TXmlDocument::ParseBuffer()
{
  TXmlParseResult result;
  // Readers walk a tree no deeper than XmlMaxDepth: a deeper document is refused. pugixml
  // builds and frees its tree without recursion, so the depth is checked on the tree,
  // which costs less than a scan of the text. A document pugixml refuses is scanned
  // still, as a nesting too deep is reported before any error that follows it.
  const pugi::xml_parse_result parsed =
      FBuffer.isEmpty()
          ? FDoc->load_buffer("", 0, KParseOptions, pugi::encoding_utf8)
          : FDoc->load_buffer_inplace(FBuffer.data(), size_t(FBuffer.size()), KParseOptions, pugi::encoding_utf8);
  qsizetype tooDeep = -1;
  if (!parsed) {
    tooDeep = FindTooDeep(FBuffer.constData(), FBuffer.size(), XmlMaxDepth);
  } else if (const char* deep = TooDeepElement(*FDoc, XmlMaxDepth)) {
    // The scan names the same start tag; the tree knows it by its name, just after its "<".
    tooDeep = FindTooDeep(FBuffer.constData(), FBuffer.size(), XmlMaxDepth);
    if (tooDeep < 0)
      tooDeep = qBound(qsizetype(0), qsizetype(deep - FBuffer.constData()) - 1, FBuffer.size());
  }
  if (tooDeep >= 0) {
    FDoc->reset();
    result.Description = QStringLiteral("The document is nested too deeply (more than %1 levels).").arg(XmlMaxDepth);
    result.Offset = tooDeep;
    result.Line = LineAt(FBuffer, tooDeep);
    return result;
  }
  result.Ok = bool(parsed);
  if (!result.Ok) {
    result.Description = QString::fromUtf8(parsed.description());
    result.Offset = qBound(qsizetype(0), qsizetype(parsed.offset), FBuffer.size());
    result.Line = LineAt(FBuffer, result.Offset);
    FDoc->reset();
  }
  return result;
}

TXmlElement TXmlDocument::Root() const { return TXmlElement(StructOf(FDoc->document_element())); }
