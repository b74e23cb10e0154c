#pragma once
// Reading of XML documents through pugixml, safe against hostile input: documents nested
// deeper than XmlMaxDepth are refused before any reader walks them, carriage returns and
// whitespace-only texts survive, and no entity is expanded or fetched.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// Deepest element nesting a document may have (the root is level 1).
inline constexpr int XmlMaxDepth = 64;

// Decodes UTF-8 as pugixml produces it: each encoded surrogate (three bytes, as a
// reference such as "&#xD834;" decodes to) becomes that UTF-16 code unit, so a pair
// joins into one character and a lone surrogate stays; invalid bytes become U+FFFD.
QString XmlUtf8ToString(QByteArrayView Utf8);

// The outcome of a parse. Offset counts UTF-16 code units for a QString input and bytes
// for a UTF-8 input; Line is the number of line breaks before Offset plus 1.
struct TXmlParseResult {
  bool Ok = false;
  QString Description;
  qsizetype Offset = 0;
  int Line = 1;
};

class TXmlDocument;

// A light handle on an element or on a CDATA section of a parsed document; null when it
// refers to nothing. It stays valid until its document is parsed again or destroyed.
// Children are the element and CDATA nodes, in document order. Child(i) remembers the
// last position it reached, so loops over an index run in linear time; that cache makes
// one handle unsafe to share between threads.
class TXmlElement {
public:
  // A null handle.
  TXmlElement() = default;

  // True when the handle refers to nothing.
  bool IsNull() const { return !FValid; }
  // True for a CDATA section; false for an element or a null handle.
  bool IsCData() const { return FKind >= 0 ? FKind == 1 : AskIsCData(); }
  // The element name; empty for a CDATA section or a null handle.
  QString Name() const;
  // Exact, case-sensitive comparison of the name with Ascii; false for a null handle.
  bool NameIs(const char* Ascii) const;
  // All of the element's text and CDATA, in document order (comments and processing
  // instructions between them are left out), decoded; a CDATA section's own text; empty
  // when there is none.
  QString Text() const;
  // The same text as UTF-8 bytes as the document holds them (valid as long as the
  // document; a text in one piece is not copied). Encoded surrogates stay as pugixml
  // produced them.
  QByteArrayView TextUtf8() const;
  // The same text, ending in a zero byte ("" when there is none).
  const char* TextCStr() const;
  // True when the element holds text outside its CDATA sections that is more than
  // spaces, tabs and line breaks; false for a CDATA section or a null handle.
  bool HasOwnText() const;
  // The element name as UTF-8 (empty for a CDATA section or a null handle).
  const char* NameUtf8() const;
  // Number of children; 0 for a CDATA section or a null handle.
  int ChildCount() const;
  // The child at Index; null outside 0 .. ChildCount() - 1.
  TXmlElement Child(int Index) const;
  // The first child; null when there is none.
  TXmlElement FirstChild() const;
  // The next child of the same parent; null after the last.
  TXmlElement NextSibling() const;

private:
  friend class TXmlDocument;
  // A copy of pugixml's handle on a node, a small trivially copyable value, kept as
  // bytes so that this header needs no pugixml (XmlReader.cpp checks that it fits).
  struct TNode {
    alignas(void*) unsigned char Bytes[sizeof(void*)];
  };
  TXmlElement(const pugi::xml_node& Node, bool Valid, const TXmlDocument* Doc, signed char Kind,
              const char* Name = nullptr);
  pugi::xml_node Node() const;
  static TNode Store(const pugi::xml_node& Node);
  static pugi::xml_node Load(const TNode& Node);
  bool AskIsCData() const;
  // The first element or CDATA node from Node on, in sibling order.
  TXmlElement FirstFrom(pugi::xml_node Node) const;

  TNode FNode{};
  bool FValid = false;
  const TXmlDocument* FDoc = nullptr;
  mutable signed char FKind = -1; // 0 an element, 1 a CDATA section, -1 not asked yet
  mutable int FCount = -1;        // ChildCount, once known
  mutable int FCursorIndex = -1;
  mutable TNode FCursor{};             // the child at FCursorIndex
  mutable const char* FName = nullptr; // NameUtf8, once known
  mutable const char* FText = nullptr; // TextCStr, once known
};

// A parsed document. Parsing keeps carriage returns and whitespace-only texts, ignores
// the declaration's encoding label, and leaves DOCTYPE entities unexpanded. As pugixml
// does, it tolerates text and further elements after the root, which Root() ignores.
// A document that pugixml refuses is reported with pugixml's own reason, at the offset
// and line where it stopped.
class TXmlDocument {
public:
  // An empty document.
  TXmlDocument();
  ~TXmlDocument();
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Parses Text, replacing any earlier content; on failure the document is empty.
  TXmlParseResult Parse(const QString& Text);
  // Parses UTF-8 bytes (a leading byte-order mark is skipped), as Parse. The document
  // keeps a copy of its own: the bytes may go once this returns.
  TXmlParseResult ParseUtf8(QByteArrayView Utf8);
  // The document element; null when nothing was parsed.
  TXmlElement Root() const;

private:
  friend class TXmlElement;
  // Keeps a text made of several pieces for as long as the document.
  const char* Keep(QByteArray Joined) const;

  std::unique_ptr<pugi::xml_document> FDoc;
  mutable std::unique_ptr<struct TJoinedTexts> FJoined;
};
