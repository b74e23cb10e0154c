/*
 * Tests for the XML layer: TXmlWriter builds indented CRLF text from Declaration, Begin, Element,
 * CData and End calls and hands it over through TakeString or TakeBytes, and TXmlDocument parses a
 * QString or UTF-8 bytes into a tree walked through TXmlElement handles. A failed parse is
 * reported in a TXmlParseResult with a reason, a 1-based line and an offset. Round-trip tests feed
 * the writer's output back to the reader, so the escaping and the decoding must agree. The reader
 * tests cover which nodes count as children, how an element's text is gathered, where errors are
 * placed, the nesting limit XmlMaxDepth, and time bounds that a quadratic indexed lookup or depth
 * check would exceed.
 */
#include "platform/XmlReader.h"
#include "platform/XmlWriter.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

const char16_t KClef[] = u"\U0001D11E"; // outside the basic plane: two UTF-16 code units

// Text of a document with Levels nested "a" elements, one start tag per line; Inner goes
// inside the innermost element and Prolog before the root.
std::string Nested(int Levels, const std::string& Inner = {}, const std::string& Prolog = {})
{
  // Every opening piece is four bytes ending in a line break, so the start tag of level k + 1 sits
  // at offset 4k on line k + 1; the depth tests rely on this.
  std::string s = Prolog;
  for (int i = 0; i < Levels; ++i)
    s += "<a>\n";
  s += Inner;
  for (int i = 0; i < Levels; ++i)
    s += "</a>";
  return s;
}

std::string Repeat(const std::string& Piece, int Count)
{
  std::string s;
  for (int i = 0; i < Count; ++i)
    s += Piece;
  return s;
}

QString WriteLeaf(const QString& Text)
{
  // A whole document with one T element under Root, so the text comes back as
  // Root().Child(0).Text().
  TXmlWriter w;
  w.Declaration();
  w.Begin(u"Root");
  w.Element(u"T", Text);
  w.End();
  return w.TakeString();
}

} // namespace

// ---- Writer -------------------------------------------------------------------------

TEST(XmlWriter, WritesTheExactTextForm)
{
  // Each level indents by two spaces and every line ends in CRLF; an element with empty text and
  // one opened and closed with nothing inside both become self-closing tags, and CDATA gets its
  // own indented line.
  TXmlWriter w;
  w.Declaration();
  w.Begin(u"Root");
  w.Element(u"A", u"x");
  w.Element(u"Empty", u"");
  w.Begin(u"IMAGE");
  w.CData(u"QUJD");
  w.End();
  w.Begin(u"Nothing");
  w.End();
  w.Begin(u"Outer");
  w.Begin(u"Inner");
  // Depth counts the open elements: Root, Outer and Inner.
  EXPECT_EQ(w.Depth(), 3);
  w.Element(u"Leaf", u"1");
  w.End();
  w.End();
  w.End();
  EXPECT_EQ(w.Depth(), 0);
  EXPECT_EQ(w.TakeBytes(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                           "<Root>\r\n"
                           "  <A>x</A>\r\n"
                           "  <Empty/>\r\n"
                           "  <IMAGE>\r\n"
                           "    <![CDATA[QUJD]]>\r\n"
                           "  </IMAGE>\r\n"
                           "  <Nothing/>\r\n"
                           "  <Outer>\r\n"
                           "    <Inner>\r\n"
                           "      <Leaf>1</Leaf>\r\n"
                           "    </Inner>\r\n"
                           "  </Outer>\r\n"
                           "</Root>\r\n");
}

TEST(XmlWriter, TakeClosesOpenElementsAndEmptiesTheWriter)
{
  TXmlWriter w;
  w.Declaration(u"Windows-1252");
  w.Begin(u"R");
  w.Begin(u"S");
  w.Element(u"T", u"v");
  // TakeString writes the end tags of S and R that were still open and resets the depth to 0; the
  // encoding label is written as given.
  EXPECT_EQ(w.TakeString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1252\" standalone=\"no\"?>\r\n"
                                           "<R>\r\n  <S>\r\n    <T>v</T>\r\n  </S>\r\n</R>\r\n"));
  EXPECT_EQ(w.Depth(), 0);
  // End with nothing open is ignored.
  w.End(); // nothing open: no effect
  w.Begin(u"Only");
  // The writer starts empty again, with no declaration, so the output holds only what came after
  // the take.
  EXPECT_EQ(w.TakeBytes(), "<Only/>\r\n");
}

TEST(XmlWriter, EscapesElementText)
{
  struct TCase {
    QString Text;
    QString Escaped;
  };
  // The cases fix the escaping: all five markup characters become named entities; tab, CR and LF
  // stay; other control characters and every unit from U+0080 up become hex references, two digits
  // below U+0100 and four from there; U+007F is kept; a surrogate pair becomes two references, one
  // for each UTF-16 unit.
  const std::vector<TCase> cases = {
      {u"a&b<c>d\"e'f"_qs, u"a&amp;b&lt;c&gt;d&quot;e&apos;f"_qs},
      {u"caf\u00E9"_qs, u"caf&#xE9;"_qs},
      {u"\u20AC5"_qs, u"&#x20AC;5"_qs},
      {QString(QChar(1)), u"&#x01;"_qs},
      {QString::fromUtf16(KClef), u"&#xD834;&#xDD1E;"_qs},
      {u"\t|\r|\n"_qs, u"\t|\r|\n"_qs},
      {u"\u001F\u007F\u0080\u00FF\u0100"_qs, u"&#x1F;\u007F&#x80;&#xFF;&#x0100;"_qs},
      {QString(QChar(0xD800)), u"&#xD800;"_qs}, // a lone surrogate is still one reference
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(XmlEscapeText(c.Text), c.Escaped) << c.Text.toStdString();
    TXmlWriter w;
    w.Element(u"T", c.Text);
    // Element must escape exactly as XmlEscapeText does.
    EXPECT_EQ(w.TakeString(), u"<T>"_qs + c.Escaped + u"</T>\r\n"_qs);
  }
}

TEST(XmlWriter, LongTextsAreEscapedWhole)
{
  // Long enough to be escaped in several steps, with a reference across each boundary.
  QString text;
  QString expected;
  // 5000 repetitions make 15000 units, and each é grows to six units in the output.
  for (int i = 0; i < 5000; ++i) {
    text += u"ab\u00E9"_qs;
    expected += u"ab&#xE9;"_qs;
  }
  EXPECT_EQ(XmlEscapeText(text), expected);
  TXmlWriter w;
  w.Element(u"T", text);
  EXPECT_EQ(w.TakeString(), u"<T>"_qs + expected + u"</T>\r\n"_qs);
}

// ---- Round trips --------------------------------------------------------------------

TEST(XmlRoundTrip, TextsComeBackIdentical)
{
  // The cases include a lone CR and blank or padded texts, which survive only if the reader
  // neither trims text nor rewrites line breaks.
  const std::vector<QString> texts = {
      u"a&b<c>d\"e'f"_qs,
      u"caf\u00E9 \u20AC"_qs,
      QString(QChar(1)) + u"\u001F\u007F"_qs,
      QString::fromUtf16(KClef) + u"x"_qs + QString::fromUtf16(KClef),
      u"one\r\ntwo\rthree\nfour"_qs,
      u"\r"_qs,
      u"   "_qs,
      u"\t"_qs,
      u"  padded  "_qs,
      QString(QChar(0xD800)) + u"x"_qs + QString(QChar(0xDFFF)), // lone surrogates stay
      u"\uFFFD\uFFFF"_qs,
  };
  for (const QString& text : texts) {
    const QString doc = WriteLeaf(text);
    // The writer turns every unit above ASCII into a reference, so doc is pure ASCII and toUtf8
    // loses nothing, even for lone surrogates; both parse entry points must then give the same
    // text.
    for (const bool fromBytes : {false, true}) {
      TXmlDocument d;
      const TXmlParseResult r = fromBytes ? d.ParseUtf8(doc.toUtf8()) : d.Parse(doc);
      ASSERT_TRUE(r.Ok) << r.Description.toStdString();
      EXPECT_EQ(d.Root().Child(0).Text(), text) << doc.toStdString();
    }
  }
}

TEST(XmlRoundTrip, CDataAndNamesComeBackIdentical)
{
  TXmlWriter w;
  w.Declaration();
  w.Begin(u"PageDesign10");
  w.Begin(u"IMAGE");
  w.CData(u"QUJD+/= <&> caf\u00E9\r\n");
  w.End();
  // The name is written as it is, not escaped, and must read back unchanged.
  w.Element(u"\u00E9t\u00E9", u"v"); // a name outside ASCII
  w.End();
  const QByteArray bytes = w.TakeBytes();

  TXmlDocument d;
  ASSERT_TRUE(d.ParseUtf8(bytes).Ok);
  const TXmlElement root = d.Root();
  EXPECT_TRUE(root.NameIs("PageDesign10"));
  // NameIs compares case-sensitively.
  EXPECT_FALSE(root.NameIs("pagedesign10"));
  const TXmlElement image = root.Child(0);
  ASSERT_EQ(image.ChildCount(), 1);
  EXPECT_TRUE(image.Child(0).IsCData());
  EXPECT_EQ(image.Child(0).Text(), u"QUJD+/= <&> caf\u00E9\r\n"_qs);
  EXPECT_EQ(image.Text(), image.Child(0).Text()); // the element's own text is its CDATA
  EXPECT_EQ(root.Child(1).Name(), u"\u00E9t\u00E9"_qs);
}

// ---- Reader structure ---------------------------------------------------------------

TEST(XmlReader, ChildrenAreElementsAndCDataInOrder)
{
  TXmlDocument d;
  // Text, comments and processing instructions are not children; only elements and CDATA sections
  // are, in document order.
  ASSERT_TRUE(d.Parse(u"<R>text<!-- c --><A>1</A><?pi x?><![CDATA[raw]]><B/>tail</R>"_qs).Ok);
  const TXmlElement root = d.Root();
  EXPECT_EQ(root.Text(), u"textrawtail"_qs); // all of its text and CDATA
  ASSERT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(root.Child(0).Name(), u"A"_qs);
  EXPECT_EQ(root.Child(0).Text(), u"1"_qs);
  EXPECT_TRUE(root.Child(1).IsCData());
  // A CDATA child has an empty name, yet NameIs("") is false for it.
  EXPECT_TRUE(root.Child(1).Name().isEmpty());
  EXPECT_FALSE(root.Child(1).NameIs(""));
  EXPECT_EQ(root.Child(1).Text(), u"raw"_qs);
  EXPECT_TRUE(root.Child(2).NameIs("B"));
  EXPECT_TRUE(root.Child(2).Text().isEmpty());
  // An index out of range on either side gives a null handle rather than failing.
  EXPECT_TRUE(root.Child(3).IsNull());
  EXPECT_TRUE(root.Child(-1).IsNull());

  QStringList names;
  for (TXmlElement c = root.FirstChild(); !c.IsNull(); c = c.NextSibling())
    names << (c.IsCData() ? u"#cdata"_qs : c.Name());
  EXPECT_EQ(names, QStringList({u"A"_qs, u"#cdata"_qs, u"B"_qs}));

  // A default-constructed element is null, and every query on it answers empty.
  const TXmlElement none;
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.ChildCount(), 0);
  EXPECT_TRUE(none.FirstChild().IsNull());
  EXPECT_TRUE(none.Text().isEmpty());
}

TEST(XmlReader, IndexedAccessToManyChildrenIsLinear)
{
  const int count = 200000;
  std::string text = "<R>";
  for (int i = 0; i < count; ++i)
    text += "<c>" + std::to_string(i) + "</c>";
  text += "</R>";
  TXmlDocument d;
  ASSERT_TRUE(d.ParseUtf8(QByteArrayView(text.data(), qsizetype(text.size()))).Ok);
  const TXmlElement root = d.Root();
  ASSERT_EQ(root.ChildCount(), count);

  // A quadratic walk would take minutes here; forwards, backwards and a jump must all
  // land on the right child.
  QElapsedTimer timer;
  timer.start();
  // The expected sum of 0 to count - 1 is count × (count - 1) / 2 = 19999900000, beyond 32 bits,
  // hence long long.
  long long sum = 0;
  for (int i = 0; i < count; ++i)
    sum += root.Child(i).Text().toInt();
  EXPECT_EQ(sum, static_cast<long long>(count) * (count - 1) / 2);
  // Backwards in strides of 997 and then two jumps, so Child(i) must work when the previous lookup
  // was not i - 1.
  for (int i = count - 1; i >= 0; i -= 997)
    ASSERT_EQ(root.Child(i).Text().toInt(), i);
  EXPECT_EQ(root.Child(123456).Text().toInt(), 123456);
  EXPECT_EQ(root.Child(7).Text().toInt(), 7);
  EXPECT_LT(timer.elapsed(), 5000);
}

// Everything a reader can ask of a parsed document, as one text: names, kinds, texts and
// children, the children walked forwards and by index from the back.
QString Dump(const TXmlElement& E)
{
  // The format is name[text]childcount(each child in order, then the children's names by index
  // from the last). A CDATA child's NameUtf8 is empty, so it adds nothing to that list of names:
  // for children A, CDATA, B the list reads "BA".
  if (E.IsNull())
    return u"-"_qs;
  QString out =
      (E.IsCData() ? u"#cdata"_qs : E.Name()) + u"["_qs + E.Text() + u"]"_qs + QString::number(E.ChildCount());
  out += u"("_qs;
  for (TXmlElement c = E.FirstChild(); !c.IsNull(); c = c.NextSibling())
    out += Dump(c) + u" "_qs;
  for (int i = E.ChildCount() - 1; i >= 0; --i)
    out += E.Child(i).NameIs("") ? u"?"_qs : QString(QLatin1StringView(E.Child(i).NameUtf8()));
  return out + u")"_qs;
}

TEST(XmlReader, ReadsWhatTheDocumentHolds)
{
  struct TCase {
    const char* Text;
    const char16_t* Dump;
  };
  // The second case checks that whitespace-only text is kept, that character references are
  // decoded, one beyond the basic plane included, and that a parent's text leaves out its
  // children's text; the third checks that attributes add no children.
  const std::vector<TCase> cases = {
      {"<R>text<!-- c --><A>1</A><?pi x?><![CDATA[raw]]><B/>tail</R>",
       u"R[textrawtail]3(A[1]0() #cdata[raw]0() B[]0() BA)"},
      {"<R><a> </a><b>\r\n</b><c><d>x</d>mid<e/><![CDATA[]]></c><f>&lt;&#x1D11E;&amp;</f></R>",
       u"R[]4(a[ ]0() b[\r\n]0() c[mid]3(d[x]0() e[]0() #cdata[]0() ed) f[<\U0001D11E&]0() fcba)"},
      {"<R a='1'><x><y><z>deep</z></y></x><x/><x>last</x></R>",
       u"R[]3(x[]1(y[]1(z[deep]0() z) y) x[]0() x[last]0() xxx)"},
  };
  for (const TCase& c : cases) {
    TXmlDocument d;
    ASSERT_TRUE(d.ParseUtf8(QByteArrayView(c.Text)).Ok) << c.Text;
    EXPECT_EQ(Dump(d.Root()), QString::fromUtf16(c.Dump)) << c.Text;
  }
}

// An element's text is all of its text and CDATA in document order: comments and
// processing instructions between the pieces are left out, the pieces are not.
TEST(XmlReader, TextAfterACommentOrProcessingInstructionIsRead)
{
  struct TCase {
    const char* Text;
    const char16_t* Expected;
  };
  // The case before last joins two references to the halves of a surrogate pair across a comment
  // into one character.
  const std::vector<TCase> cases = {
      {"<R>a<!-- c -->b</R>", u"ab"},
      {"<R>a<?pi x?>b</R>", u"ab"},
      {"<R><!-- c -->a</R>", u"a"},
      {"<R>a<![CDATA[<b>]]>c<!--x-->d<?p?>e</R>", u"a<b>cde"},
      {"<R><![CDATA[a]]><!--x--><![CDATA[b]]></R>", u"ab"},
      {"<R>x<A>1</A>y</R>", u"xy"},
      {"<R>&#xD834;<!-- c -->&#xDD1E;</R>", u"\U0001D11E"}, // one character from two pieces
      {"<R>a<!-- c --> </R>", u"a "},
  };
  for (const TCase& c : cases) {
    TXmlDocument d;
    ASSERT_TRUE(d.ParseUtf8(QByteArrayView(c.Text)).Ok) << c.Text;
    const TXmlElement root = d.Root();
    const QString expected = QString::fromUtf16(c.Expected);
    EXPECT_EQ(root.Text(), expected) << c.Text;
    // TextUtf8 and TextCStr must hold the same joined text as UTF-8.
    EXPECT_EQ(XmlUtf8ToString(root.TextUtf8()), expected) << c.Text;
    EXPECT_EQ(XmlUtf8ToString(QByteArrayView(root.TextCStr())), expected) << c.Text;
  }
  // Numbers are read from the whole text as well.
  TXmlDocument d;
  ASSERT_TRUE(d.ParseUtf8("<R><N>1<!-- c -->2</N></R>").Ok);
  EXPECT_STREQ(d.Root().Child(0).TextCStr(), "12");
  EXPECT_EQ(d.Root().Child(0).TextUtf8(), "12");
}

TEST(XmlReader, OwnTextIsTextOutsideCDataThatIsNotBlank)
{
  struct TCase {
    const char* Text;
    bool Own;
  };
  // Own text must lie outside CDATA and hold some character other than space, tab, CR or LF.
  const std::vector<TCase> cases = {
      {"<R><A>1</A></R>", false},
      {"<R>\r\n  <A>1</A>\r\n</R>", false},
      {"<R> \t\r\n </R>", false},
      {"<R><![CDATA[x]]></R>", false},
      {"<R>x<A/></R>", true},
      {"<R><A/>x</R>", true},
      {"<R><A/><!-- c -->x<![CDATA[y]]></R>", true},
  };
  for (const TCase& c : cases) {
    TXmlDocument d;
    ASSERT_TRUE(d.ParseUtf8(QByteArrayView(c.Text)).Ok) << c.Text;
    EXPECT_EQ(d.Root().HasOwnText(), c.Own) << c.Text;
  }
  // A null element has no own text.
  EXPECT_FALSE(TXmlElement().HasOwnText());
}

TEST(XmlWriter, XmlNamesAreTold)
{
  struct TCase {
    const char16_t* Name;
    bool Valid;
  };
  // Names may use letters beyond ASCII, a colon, and a middle dot after the first character, but
  // cannot start with a digit, hyphen, full stop or middle dot; a surrogate pair forming a
  // character beyond the basic plane is accepted, a lone surrogate at either end is not.
  const std::vector<TCase> cases = {
      {u"URL", true},
      {u"_a-b.c9", true},
      {u"ns:name", true},
      {u"\u00E9t\u00E9", true},
      {u"\u4E2D\u6587", true},
      {u"a\u00B7b", true},
      {u"\U00010000x", true}, // outside the basic plane
      {u"", false},
      {u"my prop", false},
      {u"9lives", false},
      {u"-a", false},
      {u".a", false},
      {u"a=b", false},
      {u"a<b", false},
      {u"a&b", false},
      {u"a\u00D7b", false},
      {u"a\tb", false},
      {u"\u00B7a", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsXmlName(QString::fromUtf16(c.Name)), c.Valid) << QString::fromUtf16(c.Name).toStdString();
  EXPECT_FALSE(IsXmlName(QString(QChar(0xD800)) + u"a"_qs)); // a lone surrogate
  EXPECT_FALSE(IsXmlName(u"a"_qs + QString(QChar(0xDC00))));
}

// ---- Reader errors ------------------------------------------------------------------

TEST(XmlReader, MalformedTextReportsWhereItFailed)
{
  struct TCase {
    const char* Text;
    int Line;
  };
  const std::vector<TCase> cases = {
      {"<R>\r\n<A>x</B>\r\n</R>", 2},     // mismatched end tag
      {"<R>\n\n  <A>a < b</A>\n</R>", 3}, // "<" in text
      {"<R>\r\r<A b=></A></R>", 3},       // a lone CR is a line break too
      {"<R>\r\n  <A>x</A>\r\n", 2},       // truncated: the parser stops on the last line break
      {"", 1},
      {"   \r\n", 2},
  };
  for (const TCase& c : cases) {
    TXmlDocument d;
    const QByteArray bytes(c.Text);
    const TXmlParseResult r = d.ParseUtf8(bytes);
    EXPECT_FALSE(r.Ok) << c.Text;
    EXPECT_FALSE(r.Description.isEmpty()) << c.Text;
    EXPECT_EQ(r.Line, c.Line) << c.Text;
    // A failed parse leaves no root.
    EXPECT_TRUE(d.Root().IsNull()) << c.Text;
  }
}

// A document that pugixml refuses is reported with its reason, at the line of the text
// as given: many elements are not deep nesting, and escapes or a line break after a name
// before the fault do not move the line.
TEST(XmlReader, RefusedDocumentsAreReportedWithTheParsersReasonAndLine)
{
  struct TCase {
    std::string Text;
    const char* Description;
    int Line;
  };
  const std::vector<TCase> cases = {
      {"<R>\n" + Repeat("<a/>\n", 70) + "<b></c>\n</R>", "Start-end tags mismatch", 72},
      {"<R>\n" + Repeat("<a x='1'/>\n", 100) + "<b>", "Start-end tags mismatch", 102},
      {"<R>\n<T>&amp;&amp;&amp;\n\n\n</T>\n<U>", "Start-end tags mismatch", 6},
      {"<R\n>\n<A\n>x</A\n>\n<B>", "Start-end tags mismatch", 6},
      {"<R>\r\n<A>&#xA;&#xA;&#xA;</A>\r\n<B>x</C>", "Start-end tags mismatch", 3},
  };
  for (const TCase& c : cases) {
    TXmlDocument d;
    const TXmlParseResult r = d.ParseUtf8(QByteArrayView(c.Text.data(), qsizetype(c.Text.size())));
    EXPECT_FALSE(r.Ok) << c.Text;
    EXPECT_EQ(r.Description, QString::fromLatin1(c.Description)) << c.Text;
    EXPECT_EQ(r.Line, c.Line) << c.Text;
  }
}

TEST(XmlReader, ErrorOffsetCountsUtf16UnitsForTextAndBytesForUtf8)
{
  // The mismatch is reported at the end tag's name "B".
  const QString text = u"<R>\u00E9"_qs + QString::fromUtf16(KClef) + u"<A></B></R>"_qs;
  // "<R>" is 3 units, é 1 and KClef 2, then "<A></" 5 more, so B is at 11; in UTF-8 é takes 2
  // bytes and KClef 4, giving 3 + 2 + 4 + 5 = 14.
  TXmlDocument d;
  const TXmlParseResult fromText = d.Parse(text);
  EXPECT_FALSE(fromText.Ok);
  EXPECT_EQ(fromText.Offset, 11);
  EXPECT_EQ(text.at(fromText.Offset), u'B');
  const TXmlParseResult fromBytes = d.ParseUtf8(text.toUtf8());
  EXPECT_EQ(fromBytes.Offset, 14);
  EXPECT_EQ(fromBytes.Description, fromText.Description);
}

TEST(XmlReader, FailedParseReplacesEarlierContent)
{
  TXmlDocument d;
  ASSERT_TRUE(d.Parse(u"<Old><A/></Old>"_qs).Ok);
  EXPECT_TRUE(d.Root().NameIs("Old"));
  // The failed parse discards the old tree; Root stays null until a parse succeeds.
  EXPECT_FALSE(d.Parse(u"<New>"_qs).Ok);
  EXPECT_TRUE(d.Root().IsNull());
  ASSERT_TRUE(d.Parse(u"<New/>"_qs).Ok);
  EXPECT_TRUE(d.Root().NameIs("New"));
}

TEST(XmlReader, EveryTruncationOfADocumentIsRefused)
{
  TXmlWriter w;
  w.Declaration();
  w.Begin(u"PageDesign10");
  w.Element(u"TEXT", u"a&b \u00E9");
  w.Begin(u"IMAGE");
  w.CData(u"QUJD");
  w.End();
  w.Begin(u"DesignObjects");
  w.End();
  w.End();
  const QByteArray bytes = w.TakeBytes();
  // The final CRLF is left out, so every proper prefix, the empty one included, must fail, and the
  // prefix ending at the root's end tag must succeed.
  const qsizetype closed = bytes.lastIndexOf('>') + 1; // after "</PageDesign10>"
  for (qsizetype n = 0; n < closed; ++n) {
    TXmlDocument d;
    EXPECT_FALSE(d.ParseUtf8(bytes.left(n)).Ok) << n;
  }
  TXmlDocument d;
  EXPECT_TRUE(d.ParseUtf8(bytes.left(closed)).Ok);
}

TEST(XmlReader, HostileContentDoesNotBreakTheReader)
{
  // An element name that is not an XML name, written as given, is refused on reading.
  TXmlWriter w;
  // Element writes a name that is not an XML name without checking it, so the reader refuses the
  // document.
  w.Begin(u"AdditionalProperties");
  w.Element(u"my prop", u"1");
  w.End();
  TXmlDocument d;
  EXPECT_FALSE(d.Parse(w.TakeString()).Ok);

  // Invalid UTF-8 decodes to U+FFFD per offending byte; the declaration's label and
  // DOCTYPE entities play no part.
  ASSERT_TRUE(d.ParseUtf8("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"
                          "<!DOCTYPE R [<!ENTITY e \"zz\">]>"
                          "<R><A>a\xFF"
                          "b\xC3</A><B>\xC0\xAF</B><C>&e;</C><Unknown/></R>")
                  .Ok);
  EXPECT_EQ(d.Root().Child(0).Text(), u"a\uFFFDb\uFFFD"_qs);
  EXPECT_EQ(d.Root().Child(1).Text(), u"\uFFFD\uFFFD"_qs);
  // The entity from the DOCTYPE is not expanded: "&e;" comes back as literal text.
  EXPECT_EQ(d.Root().Child(2).Text(), u"&e;"_qs);
  EXPECT_EQ(d.Root().ChildCount(), 4);
}

TEST(XmlReader, HugeTextElementIsRead)
{
  // 200 MiB of text in one element.
  const qsizetype size = 200 * 1024 * 1024;
  QByteArray bytes;
  bytes.reserve(size + 16);
  bytes.append("<R>");
  bytes.append(size, 'x');
  bytes.append("</R>");
  TXmlDocument d;
  ASSERT_TRUE(d.ParseUtf8(bytes).Ok);
  // Clearing the input before reading the text checks that Text() does not depend on the caller's
  // buffer.
  bytes.clear();
  const QString text = d.Root().Text();
  EXPECT_EQ(text.size(), size);
  EXPECT_EQ(text.back(), u'x');
}

// ---- Depth limit --------------------------------------------------------------------

TEST(XmlReader, NestingIsLimitedAtTheBoundary)
{
  TXmlDocument d;
  // Exactly XmlMaxDepth levels parse, and walking down through FirstChild counts every one of
  // them.
  const std::string deepest = Nested(XmlMaxDepth);
  ASSERT_TRUE(d.ParseUtf8(QByteArrayView(deepest.data(), qsizetype(deepest.size()))).Ok);
  TXmlElement e = d.Root();
  int levels = 0;
  for (; !e.IsNull(); e = e.FirstChild())
    ++levels;
  EXPECT_EQ(levels, XmlMaxDepth);

  // A self-closing element at the last allowed level is fine; one level more is not.
  const std::string selfClosing = Nested(XmlMaxDepth - 1, "<b/>");
  EXPECT_TRUE(d.ParseUtf8(QByteArrayView(selfClosing.data(), qsizetype(selfClosing.size()))).Ok);

  // Both documents first reach level XmlMaxDepth + 1 at the start tag after XmlMaxDepth pieces of
  // "<a>\n", which gives offset XmlMaxDepth × 4 and line XmlMaxDepth + 1.
  for (const std::string& tooDeep : {Nested(XmlMaxDepth + 1), Nested(XmlMaxDepth, "<b/>")}) {
    const TXmlParseResult r = d.ParseUtf8(QByteArrayView(tooDeep.data(), qsizetype(tooDeep.size())));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Description, u"The document is nested too deeply (more than 64 levels)."_qs);
    EXPECT_EQ(r.Offset, XmlMaxDepth * 4); // each level is "<a>\n"
    EXPECT_EQ(r.Line, XmlMaxDepth + 1);
    EXPECT_TRUE(d.Root().IsNull());
  }
}

TEST(XmlReader, HostileNestingIsRefusedQuickly)
{
  QElapsedTimer timer;
  timer.start();
  {
    // 200000 levels are refused at line XmlMaxDepth + 1, so the check stops at the first level too
    // many instead of reading on to the end.
    const std::string text = Nested(200000);
    TXmlDocument d;
    const TXmlParseResult r = d.ParseUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Description.contains(u"nested too deeply"_qs));
    EXPECT_EQ(r.Line, XmlMaxDepth + 1);
  }
  // Never closed, these are refused by the parser, which says why.
  for (const std::string& text : {Repeat("<a>", 200000), Repeat("<a b='1'>", 200000)}) {
    // These texts have no line breaks and end with every element still open.
    TXmlDocument d;
    const TXmlParseResult r = d.ParseUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Description.isEmpty());
    EXPECT_TRUE(d.Root().IsNull());
  }
  // Many siblings are not nesting.
  const std::string wide = "<R>" + Repeat("<a></a><b/>", 200000) + "</R>";
  // 400000 siblings one level below the root must parse.
  TXmlDocument d;
  EXPECT_TRUE(d.ParseUtf8(QByteArrayView(wide.data(), qsizetype(wide.size()))).Ok);
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST(XmlReader, DepthScanPassesOverMarkupThatHoldsTags)
{
  // Each construct hides tags from the depth count. Holding 70 start tags, it must not
  // make a document at the limit too deep; holding 70 end tags, it must not let a
  // document one level too deep through.
  struct TCase {
    const char* What;
    // Wraps the tags in the named construct; "attributes" puts them in a double-quoted and a
    // single-quoted value, the latter ending in "/" right before its closing quote, which the
    // depth scan must not take as the end of a self-closing tag. An unknown kind gives nothing.
    std::string Inner(const std::string& Tags) const
    {
      const std::string w = What;
      if (w == "comment")
        return "<!-- " + Tags + " -->";
      if (w == "cdata")
        return "<![CDATA[" + Tags + "]]>";
      if (w == "pi")
        return "<?pi " + Tags + "?>";
      if (w == "attributes")
        return "<e x=\"" + Tags + "\" y='" + Tags + "/'/>";
      return {};
    }
    std::string Prolog(const std::string& Tags) const
    {
      // Only "doctype" has a prolog: the tags sit in an entity value, an attribute default, a
      // comment, a processing instruction and an IGNORE section that holds a nested section
      // marker.
      if (std::string(What) != "doctype")
        return {};
      return "<!DOCTYPE a [\n<!ENTITY e \"" + Tags + "\">\n<!ATTLIST a x CDATA '" + Tags + "'>\n<!-- " + Tags +
             " -->\n<?p " + Tags + "?>\n<![IGNORE[ " + Tags + " <![ x ]]> ]]>\n]>\n";
    }
  };
  // Start tags hidden in a construct would push a document that sits at the limit over it; hidden
  // end tags would pull a document one level too deep back under it.
  const std::string opens = Repeat("<b>", 70);
  const std::string closes = Repeat("</a>", 70);
  // Each construct sits at level 64; the tail then nests to level 64 or 65.
  const auto document = [](const std::string& Prolog, const std::string& Inner, const std::string& Tail) {
    return Prolog + Repeat("<a>", XmlMaxDepth - 1) + Inner + Tail + Repeat("</a>", XmlMaxDepth - 1);
  };
  for (const TCase c : {TCase{"comment"}, TCase{"cdata"}, TCase{"pi"}, TCase{"attributes"}, TCase{"doctype"}}) {
    TXmlDocument d;
    // The "<a/>" tail reaches exactly XmlMaxDepth.
    const std::string atLimit = document(c.Prolog(opens), c.Inner(opens), "<a/>");
    const TXmlParseResult ok = d.ParseUtf8(QByteArrayView(atLimit.data(), qsizetype(atLimit.size())));
    EXPECT_TRUE(ok.Ok) << c.What << ": " << ok.Description.toStdString();

    // The "<a><a/></a>" tail reaches XmlMaxDepth + 1.
    const std::string tooDeep = document(c.Prolog(closes), c.Inner(closes), "<a><a/></a>");
    const TXmlParseResult refused = d.ParseUtf8(QByteArrayView(tooDeep.data(), qsizetype(tooDeep.size())));
    EXPECT_FALSE(refused.Ok) << c.What;
    EXPECT_TRUE(refused.Description.contains(u"nested too deeply"_qs)) << c.What;
  }
}
