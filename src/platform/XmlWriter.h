#pragma once
// Streaming writer of the layout documents' exact XML text: a declaration line, one
// element or CDATA section per line indented by two spaces per level, CR LF line ends,
// no attributes, and element text escaped so that the document is plain ASCII.
//
// Element names are written as given: callers write only XML names (IsXmlName), since
// the writer does not check or alter them, and a name such as "my prop" would yield a
// document that the reader refuses as malformed. Names outside ASCII are written as
// UTF-8, as is CDATA text, which is written unchanged and so must not contain "]]>" (the
// base64 text stored there never does).
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// Element text escaped as the documents store it: & < > " ' as the five named
// references; tab, LF and CR kept; other characters below 32 and 128..255 as
// "&#xHH;"; every UTF-16 code unit from 256 up as "&#xHHHH;" (upper-case hex).
QString XmlEscapeText(QStringView Text);

// True when Name is an XML element name: a letter (of any script), "_" or ":", then also
// digits, "-", ".", U+00B7 and combining marks, as XML 1.0 defines names; false for an
// empty name, for a name with a space or any other character, and for a lone surrogate.
bool IsXmlName(QStringView Name);

// Appends the document text to one growing buffer; start tags are written lazily, so an
// element closed without children becomes an empty-element tag "<Name/>".
class TXmlWriter {
public:
  TXmlWriter() = default;
  // The writer keeps a pointer into its own buffer: it is neither copied nor moved.
  TXmlWriter(const TXmlWriter&) = delete;
  TXmlWriter& operator=(const TXmlWriter&) = delete;

  // Writes the declaration line with the given encoding label; call it first.
  void Declaration(QStringView EncodingLabel = u"UTF-8");
  // Opens an element inside the innermost open one.
  void Begin(QStringView Name);
  // Closes the innermost open element; does nothing when none is open.
  void End();
  // Writes a leaf element holding the escaped Text, or "<Name/>" when Text is empty.
  void Element(QStringView Name, QStringView Text);
  // Writes a CDATA section holding Text unchanged as a child of the innermost open element.
  void CData(QStringView Text);
  // The same for text that is already plain ASCII (base64 pictures), without conversion.
  void CDataAscii(QByteArrayView Ascii);
  // A leaf element whose text is plain ASCII that needs no escaping (base64, digits).
  void ElementAscii(QStringView Name, QByteArrayView Ascii);
  // A leaf element holding a decimal integer.
  void ElementInt(QStringView Name, long long Value);
  // Number of elements open.
  int Depth() const { return int(FOpen.size()); }
  // Closes every element still open and returns the text; the writer is empty afterwards.
  QByteArray TakeBytes();
  // As TakeBytes, decoded from UTF-8.
  QString TakeString();
  // As TakeBytes, but the text comes back in a buffer of its own exact size and the
  // writer keeps its buffer (up to 1 MiB) for the next document: for many small
  // documents in a row.
  QByteArray TakeBytesKeepingBuffer();

private:
  struct TOpen {
    qsizetype NameOffset; // where the name sits in the start tag already written
    qsizetype NameLength;
  };
  char* Grow(qsizetype Count);
  void Shrink(char* End);
  void CloseStartTag();
  // A leaf's start tag (or, when Empty, its empty-element tag: then false); its name
  // is at NameOffset in the buffer for the end tag.
  bool OpenLeaf(QStringView Name, bool Empty, qsizetype& NameOffset, qsizetype& NameLength);
  void CloseLeaf(qsizetype NameOffset, qsizetype NameLength);
  void Indent(qsizetype Level);
  void AppendName(QStringView Name);
  void AppendAscii(const char* Text, qsizetype Length);
  void AppendBytes(const QByteArray& Bytes);

  // The text is FBuf's first FLen bytes; the rest is room to grow into, so that an
  // append is a copy without a call into QByteArray.
  QByteArray FBuf;
  char* FData = nullptr; // FBuf's bytes
  qsizetype FLen = 0;
  qsizetype FCap = 0; // FBuf's size
  std::vector<TOpen> FOpen;
  bool FStartTagOpen = false; // the innermost start tag still lacks its ">" or "/>"
};
