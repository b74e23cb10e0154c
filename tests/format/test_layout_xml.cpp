/*
 * Pins the layout XML format down to the byte: a new design and a single object as written (CRLF
 * line breaks, two-space indent, escapes), where pictures and the page background go, and that
 * save, open and save again gives the same bytes. It also covers how leniently the reader takes
 * odd values, how the read result reports a wrong root, a broken structure and warnings, and how
 * objects travel through the clipboard text. The Design fixture builds a metric A4 design.
 * Document wraps object, layout and band fragments in a full document, which FromXMLString reads
 * into a container.
 */
#include "editing/Container.h"
#include "editing/Undo.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/XmlValues.h"

#include "support/Support.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A design as a new metric design starts: one A4 band with both rulers, margins of
// 15 mm drawn, snapping on and a 1 mm grid.
struct Design {
  TDesignContainer container;
  TDesignHeader header;
  // Each value set here appears in the expected text of NewMetricDesignIsWrittenExactly. For
  // example, each 150 stored-unit margin is written as 15 in the page layout and as 150 in the
  // band.
  Design()
  {
    TDesignBand* band = container.AppendBand();
    band->SetStoreHeight(2970);
    band->SetStoreWidth(2100);
    band->SetShowTopRuler(true);
    band->SetShowLeftRuler(true);
    TDesignSurface* s = container.Surface();
    s->SetStoreLeftMargin(150);
    s->SetStoreRightMargin(150);
    s->SetStoreTopMargin(150);
    s->SetStoreBottomMargin(150);
    s->SetDrawMargin(true);
    s->SetSnapToGrid(true);
    // A grid of 1.0 is written as <GRID>1</GRID>, with no decimals.
    s->SetGridSize(1.0);
  }
  QByteArray Text() { return container.ToXMLBytes(&header); }
  TDesignSurface* Surface() { return container.Surface(); }
};

// Ends every line with CRLF, the line break the writer uses, so expected texts compare byte for
// byte: Lines({"a", "b"}) gives "a\r\nb\r\n".
QByteArray Lines(std::initializer_list<const char*> lines)
{
  QByteArray out;
  for (const char* l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// Base64 holds only ASCII, so Latin-1 turns the bytes into text unchanged.
QString PngBase64(QColor c, int w = 4, int h = 3) { return QString::fromLatin1(FilledPng(c, w, h).toBase64()); }

// A document with one band holding the given object elements.
QString Document(const QString& objects, const QString& layout = QString(), const QString& band = QString())
{
  // %1 takes the layout fragment, %2 the band elements placed before DesignObjects, and %3 the
  // objects. The three-string arg replaces all of them in one pass, so a '%' inside a fragment is
  // not replaced again.
  return QStringLiteral("<?xml version=\"1.0\"?><PageDesign10><DesignHeader><HEADER>PageDesign</HEADER>"
                        "<VERSION>10</VERSION></DesignHeader><DesignContainer><DesignLayout>%1</DesignLayout>"
                        "<DesignBands><DesignBand><WIDTH>2100</WIDTH><HEIGHT>2970</HEIGHT>%2<DesignObjects>%3"
                        "</DesignObjects></DesignBand></DesignBands></DesignContainer></PageDesign10>")
      .arg(layout, band, objects);
}

} // namespace

TEST(LayoutXml, NewMetricDesignIsWrittenExactly)
{
  Design d;
  // True booleans are written as -1 and false as 0. An empty object list becomes a self-closing
  // element.
  EXPECT_EQ(d.Text(), Lines({
                          R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)",
                          "<PageDesign10>",
                          "  <DesignHeader>",
                          "    <HEADER>PageDesign</HEADER>",
                          "    <VERSION>10</VERSION>",
                          "  </DesignHeader>",
                          "  <DesignContainer>",
                          "    <DesignLayout>",
                          "      <PAPER>A4</PAPER>",
                          "      <ORIENTATION>PORTRAIT</ORIENTATION>",
                          "      <LEFTMARGIN>15</LEFTMARGIN>",
                          "      <RIGHTMARGIN>15</RIGHTMARGIN>",
                          "      <TOPMARGIN>15</TOPMARGIN>",
                          "      <BASEMARGIN>15</BASEMARGIN>",
                          "      <IMPERIAL>0</IMPERIAL>",
                          "      <IMAGEMODE>0</IMAGEMODE>",
                          "    </DesignLayout>",
                          "    <DesignBands>",
                          "      <DesignBand>",
                          "        <TYPE>TDesignBand</TYPE>",
                          "        <TOPRULER>-1</TOPRULER>",
                          "        <LEFTRULER>-1</LEFTRULER>",
                          "        <WIDTH>2100</WIDTH>",
                          "        <HEIGHT>2970</HEIGHT>",
                          "        <LEFTMARGIN>150</LEFTMARGIN>",
                          "        <RIGHTMARGIN>150</RIGHTMARGIN>",
                          "        <TOPMARGIN>150</TOPMARGIN>",
                          "        <BOTTOMMARGIN>150</BOTTOMMARGIN>",
                          "        <DRAWMARGIN>-1</DRAWMARGIN>",
                          "        <SNAP>-1</SNAP>",
                          "        <GRID>1</GRID>",
                          "        <DesignObjects/>",
                          "      </DesignBand>",
                          "    </DesignBands>",
                          "  </DesignContainer>",
                          "</PageDesign10>",
                      }));
}

TEST(LayoutXml, ObjectElementsAndEscaping)
{
  TDesignUnits units;
  units.SetResolution(96);
  TDesignObject o;
  o.SetUnits(&units);
  o.SetStoreLeft(100);
  o.SetStoreTop(200);
  o.SetStoreWidth(300);
  o.SetStoreHeight(400);
  o.SetBorderShape(bshRect);
  // The text holds the five XML special characters, two characters outside ASCII, one character
  // beyond the 16-bit range, a tab and a CR LF. The expected text shows each non-ASCII character
  // as a hex reference, the large one as two references (one per UTF-16 half), the tab kept as it
  // is, and the CR LF written raw, where it splits the TEXT element over two lines.
  o.SetText(QString::fromUtf8("A & B < C > D \" ' \xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E\t\r\nend"));
  o.SetFontBold(true);
  // A system colour is written as the negative integer shown in the expected text.
  o.SetFillColour(clBtnFace);
  o.PropList().Add("URL", "a=b");
  // A property with an empty value is written as a self-closing element.
  o.PropList().Add("Empty", "");
  EXPECT_EQ(o.ToXMLBytes2().toStdString(),
            Lines({
                      R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)",
                      "<DesignObject>",
                      "  <TYPE>TDesignObject</TYPE>",
                      "  <LEFT>100</LEFT>",
                      "  <TOP>200</TOP>",
                      "  <WIDTH>300</WIDTH>",
                      "  <HEIGHT>400</HEIGHT>",
                      "  <BORDERSHAPE>1</BORDERSHAPE>",
                      "  <BORDERWIDTH>1</BORDERWIDTH>",
                      "  <BORDERCOLOUR>0</BORDERCOLOUR>",
                      "  <BORDERSTYLE>0</BORDERSTYLE>",
                      "  <FILLCOLOUR>-16777201</FILLCOLOUR>",
                      "  <FILLSTYLE>0</FILLSTYLE>",
                      "  <TEXT>A &amp; B &lt; C &gt; D &quot; &apos; &#xE9; &#x20AC; &#xD834;&#xDD1E;\t",
                      "end</TEXT>",
                      "  <FONTNAME>Arial</FONTNAME>",
                      "  <FONTSIZE>9</FONTSIZE>",
                      "  <FONTBOLD>-1</FONTBOLD>",
                      "  <FONTITALIC>0</FONTITALIC>",
                      "  <FONTUNDERLINE>0</FONTUNDERLINE>",
                      "  <FONTCOLOUR>0</FONTCOLOUR>",
                      "  <ELLIPSIS>0</ELLIPSIS>",
                      "  <WORDWRAP>0</WORDWRAP>",
                      "  <MARGIN>0</MARGIN>",
                      "  <ROTATION>0</ROTATION>",
                      "  <HALIGN>0</HALIGN>",
                      "  <VALIGN>0</VALIGN>",
                      "  <IMAGEMODE>0</IMAGEMODE>",
                      "  <AdditionalProperties>",
                      "    <URL>a=b</URL>",
                      "    <Empty/>",
                      "  </AdditionalProperties>",
                      "  <WANTHTML>0</WANTHTML>",
                      "  <EMBEDHTML>0</EMBEDHTML>",
                      "  <Autosize>0</Autosize>",
                      "</DesignObject>",
                  })
                .toStdString());

  // Read back into a fresh object, everything comes back.
  TDesignObject back;
  // Reads the object's own text back into a fresh object.
  ASSERT_TRUE(back.FromXMLString2(o.ToXMLString2()));
  EXPECT_EQ(back.Text(), o.Text());
  EXPECT_EQ(back.FillColour(), clBtnFace);
  EXPECT_TRUE(back.FontBold());
  EXPECT_EQ(back.StoreWidth(), 300);
  EXPECT_EQ(back.PropList().Lines(), o.PropList().Lines());
  // Lookup by name ignores case: "url" finds the pair added as "URL".
  EXPECT_EQ(back.PropList().GetValueByName("url"), "a=b");
}

TEST(LayoutXml, PicturesAreWrittenBetweenAlignmentAndImageMode)
{
  const QString file = TestTempDir() + "/xml-pic.png";
  QImage img(5, 5, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(file));
  TDesignObject o;
  // Setting the path loads the file as the picture, so HasImage must be true afterwards.
  o.SetImagePath(file);
  ASSERT_TRUE(o.HasImage());
  const QByteArray text = o.ToXMLBytes2();
  const qsizetype valign = text.indexOf("<VALIGN>"), type = text.indexOf("<IMAGETYPE>5</IMAGETYPE>"),
                  path = text.indexOf("<IMAGEPATH>"), image = text.indexOf("<IMAGE>"),
                  mode = text.indexOf("<IMAGEMODE>");
  // Fixes the element order VALIGN, IMAGETYPE, IMAGEPATH, IMAGE, IMAGEMODE, and prints the whole
  // text if it differs.
  EXPECT_TRUE(valign < type && type < path && path < image && image < mode) << text.toStdString();
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // The IMAGE element is the base64 of the file's own bytes, not of a picture encoded again.
  EXPECT_TRUE(text.contains("<IMAGE>" + raw.readAll().toBase64() + "</IMAGE>")) << "the file's own bytes";

  TDesignObject back;
  ASSERT_TRUE(back.FromXMLString2(QString::fromUtf8(text)));
  ASSERT_TRUE(back.HasImage());
  EXPECT_EQ(back.Image()->PictureWidth(), 5);
  EXPECT_EQ(back.ImagePath(), file);
  // Written again after reading, the object text must match to the byte, picture included.
  EXPECT_EQ(back.ToXMLBytes2(), text) << "the picture is written back exactly";
}

TEST(LayoutXml, PageBackgroundIsACDataSection)
{
  Design d;
  const QString file = TestTempDir() + "/xml-bg.png";
  QImage img(3, 3, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(file));
  // The page background takes the same path-based loading as an object picture.
  d.container.PageLayout()->SetImagePath(file);
  d.container.PageLayout()->SetImageMode(imScale);
  const QByteArray text = d.Text();
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // The background base64 sits in a CDATA section on its own line, indented one level deeper
  // inside IMAGE. imScale is written as IMAGEMODE 2.
  const QByteArray expected = Lines({"      <IMPERIAL>0</IMPERIAL>", "      <IMAGETYPE>5</IMAGETYPE>"}) +
                              "      <IMAGEPATH>" + file.toUtf8() + "</IMAGEPATH>\r\n" + Lines({"      <IMAGE>"}) +
                              "        <![CDATA[" + raw.readAll().toBase64() + "]]>\r\n" +
                              Lines({"      </IMAGE>", "      <IMAGEMODE>2</IMAGEMODE>"});
  EXPECT_TRUE(text.contains(expected)) << text.toStdString();

  Design other;
  // No result pointer is passed, so only the return value reports success.
  ASSERT_TRUE(other.container.FromXMLString(&other.header, QString::fromUtf8(text)));
  EXPECT_TRUE(other.container.PageLayout()->HasImage());
  EXPECT_EQ(other.container.PageLayout()->ImageMode(), imScale);
  EXPECT_EQ(other.Text(), text);
}

TEST(LayoutXml, SaveOpenSaveGivesTheSameBytes)
{
  Design d;
  TDesignSurface* s = d.Surface();
  // Places three objects at x = 10, 50 and 90, with border shapes 1 to 3 and text rotations of 0,
  // 90 and 180.
  for (int i = 0; i < 3; ++i) {
    auto* o = new TDesignObject;
    s->AddControlAt(o, QRect(10 + 40 * i, 20, 30, 17));
    o->SetText(QStringLiteral("Object %1 \xE9").arg(i));
    o->SetBorderShape(TBorderShape(i + 1));
    o->SetTextRotation(i * 90);
  }
  // The type is set before loading, so the base64 is decoded as a PNG. With the type after the
  // picture, decoding fails, as ObjectReadingRules shows.
  s->GetControl(1)->SetImageType(ditPNG);
  s->GetControl(1)->LoadEncodedImage(PngBase64(Qt::red).toLatin1());
  d.container.Band(0)->PropList().Add("Section", "Detail=1");
  d.container.PageLayout()->SetOrientation(poLandscape);
  const QByteArray first = d.Text();

  Design e;
  TLayoutReadResult r;
  // Reads the first save into a second design, which is then saved again below.
  ASSERT_TRUE(e.container.FromXMLString(&e.header, QString::fromUtf8(first), &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Ok);
  EXPECT_EQ(e.Surface()->ControlCount(), 3);
  // Objects read from a layout come back unselected.
  EXPECT_EQ(e.Surface()->GetControl(0)->SelectMode(), smNone) << "a layout's objects are not selected";
  EXPECT_EQ(e.Text(), first);
  // Reading must neither mark the design changed nor leave undo recording blocked.
  EXPECT_FALSE(e.container.Changed()) << "reading is not an undoable change";
  EXPECT_FALSE(e.container.UndoManager()->Blocked());
}

TEST(LayoutXml, LenientReadingOfTheLayoutAndBand)
{
  // Each case reads a document with one layout or band fragment, then checks one result.
  const struct {
    const char* layout;
    const char* band;
    std::function<void(TDesignContainer&)> check;
  } cases[] = {
      {"<ORIENTATION>LANSCAPE</ORIENTATION>", "",
       [](TDesignContainer& c) { EXPECT_EQ(c.PageLayout()->Orientation(), poLandscape); }},
      {"<ORIENTATION>landscape</ORIENTATION>", "",
       [](TDesignContainer& c) { EXPECT_EQ(c.PageLayout()->Orientation(), poPortrait); }},
      {"<IMPERIAL>True</IMPERIAL>", "", [](TDesignContainer& c) { EXPECT_TRUE(c.PageLayout()->WantImperial()); }},
      {"<IMPERIAL>1</IMPERIAL>", "", [](TDesignContainer& c) { EXPECT_TRUE(c.PageLayout()->WantImperial()); }},
      {"<IMPERIAL>-1</IMPERIAL>", "", [](TDesignContainer& c) { EXPECT_TRUE(c.PageLayout()->WantImperial()); }},
      {"<IMPERIAL>yes</IMPERIAL>", "", [](TDesignContainer& c) { EXPECT_FALSE(c.PageLayout()->WantImperial()); }},
      {"<LEFTMARGIN/>", "", [](TDesignContainer& c) { EXPECT_EQ(c.PageLayout()->LeftMarginMM(), -1); }},
      {"<LEFTMARGIN>99999999999</LEFTMARGIN>", "",
       [](TDesignContainer& c) { EXPECT_EQ(c.PageLayout()->LeftMarginMM(), -1); }},
      {"<PAPER>NoSuchPaper</PAPER>", "", [](TDesignContainer& c) { EXPECT_EQ(c.PageLayout()->PaperWidthMM(), 210); }},
      {"<IMAGEMODE>7</IMAGEMODE>", "", [](TDesignContainer& c) { EXPECT_EQ(c.PageLayout()->ImageMode(), imNone); }},
      {"", "<GRID>0,5</GRID>", [](TDesignContainer& c) { EXPECT_DOUBLE_EQ(c.Surface()->GridSize(), 0.5); }},
      {"", "<GRID>0.5</GRID>", [](TDesignContainer& c) { EXPECT_DOUBLE_EQ(c.Surface()->GridSize(), 0.5); }},
      {"", "<GRID>half</GRID>", [](TDesignContainer& c) { EXPECT_DOUBLE_EQ(c.Surface()->GridSize(), 0); }},
      {"", "<TOPRULER>-1</TOPRULER><SNAP>0</SNAP>",
       [](TDesignContainer& c) {
         EXPECT_TRUE(c.Band(0)->ShowTopRuler());
         EXPECT_FALSE(c.Surface()->SnapToGrid());
       }},
      {"", "<AdditionalProperties><A>1</A><B>x=y</B></AdditionalProperties>",
       [](TDesignContainer& c) {
         EXPECT_EQ(c.Band(0)->PropList().Lines(), (QStringList{"A=1", "B=x=y"}));
       }},
      {"<UNKNOWN>1</UNKNOWN><PAPER>A5</PAPER><PAPER>A3</PAPER>", "<WHATEVER/>",
       [](TDesignContainer& c) {
         // A repeated element is applied again, so the later PAPER, A3, wins over A5.
         EXPECT_EQ(c.PageLayout()->PaperSize(), "A3") << "a repeated element is applied again";
       }},
  };
  for (const auto& k : cases) {
    Design d;
    // Every case must read successfully, and a failure prints both fragments.
    ASSERT_TRUE(d.container.FromXMLString(&d.header, Document("", k.layout, k.band))) << k.layout << k.band;
    k.check(d.container);
  }
}

TEST(LayoutXml, IntegersAndBooleansReadAlikeFromAViewAndFromAZeroEndedText)
{
  // Spaces and tabs around a number are trimmed, a leading '+' and leading zeros are accepted, and
  // out-of-range or malformed text reads as -1. "5\r\n" reads as -1 yet counts as true, since the
  // CR LF is not trimmed. Out-of-range numbers read as -1 as integers but still count as true.
  const struct {
    const char* text;
    int integer;
    bool boolean;
  } cases[] = {
      {"0", 0, false},
      {"-1", -1, true},
      {"1", 1, true},
      {" \t42\t ", 42, true},
      {"+7", 7, true},
      {"007", 7, true},
      {"", -1, false},
      {" ", -1, false},
      {"-", -1, false},
      {"+", -1, false},
      {"1 2", -1, false},
      {"- 5", -1, false},
      {"5\r\n", -1, true},
      {"12a", -1, false},
      {"2147483647", 2147483647, true},
      {"-2147483648", -2147483647 - 1, true},
      {"2147483648", -1, true},
      {"-2147483649", -1, true},
      {"99999999999", -1, true},
      {"True", -1, true},
      {"FALSE", -1, false},
      {"0.0", -1, false},
      {"-0", 0, false},
  };
  // The zero-ended and the view overloads must agree on every case.
  for (const auto& k : cases) {
    EXPECT_EQ(XmlInt(k.text), k.integer) << '"' << k.text << '"';
    EXPECT_EQ(XmlInt(QByteArrayView(k.text)), k.integer) << '"' << k.text << '"';
    EXPECT_EQ(XmlBool(k.text), k.boolean) << '"' << k.text << '"';
    EXPECT_EQ(XmlBool(QByteArrayView(k.text)), k.boolean) << '"' << k.text << '"';
  }
}

TEST(LayoutXml, GridIsWrittenWithAFullStopInEveryLocale)
{
  // The German locale uses a comma as decimal mark. The writer must still write a full stop.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Design d;
  d.Surface()->SetGridSize(0.5);
  const QByteArray text = d.Text();
  // The default locale is restored right after writing, so later tests run with the C locale.
  QLocale::setDefault(QLocale::c());
  EXPECT_TRUE(text.contains("<GRID>0.5</GRID>"));
}

TEST(LayoutXml, RootAndHeader)
{
  Design d;
  d.Surface()->AddControl(new TDesignObject);
  TLayoutReadResult r;
  QString doc = Document("");
  doc.replace("PageDesign10", "PageDesign9");
  // A wrong root still returns true, but with status WrongRoot, the root name in Root, and the
  // existing object untouched.
  EXPECT_TRUE(d.container.FromXMLString(&d.header, doc, &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::WrongRoot);
  EXPECT_EQ(r.Root, "PageDesign9");
  EXPECT_EQ(d.Surface()->ControlCount(), 1) << "nothing was read";

  // Text that is not well-formed returns false as NotXml and also keeps the design.
  EXPECT_FALSE(d.container.FromXMLString(&d.header, "<PageDesign10><unclosed>", &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::NotXml);
  EXPECT_EQ(d.Surface()->ControlCount(), 1);

  doc = Document("");
  // The header children are read by position, not by tag name. The text of the first two becomes
  // the root name, so "MyDesign" and "3" give the root MyDesign3 when the design is saved.
  doc.replace("<HEADER>PageDesign</HEADER><VERSION>10</VERSION>", "<A>MyDesign</A><B>3</B>");
  ASSERT_TRUE(d.container.FromXMLString(&d.header, doc, &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Ok);
  EXPECT_TRUE(d.Text().contains("\r\n<MyDesign3>\r\n"));

  // Bands named otherwise are read as bands all the same.
  Design e;
  doc = Document("");
  // Renames both the opening and closing band tags; "DesignBands>" does not match because of its
  // 's'. The band is still read, with its width of 2100.
  doc.replace("DesignBand>", "Band>");
  ASSERT_TRUE(e.container.FromXMLString(&e.header, doc));
  EXPECT_EQ(e.container.Bands(), 1);
  EXPECT_EQ(e.Surface()->StoreWidth(), 2100);
}

TEST(LayoutXml, StructuralErrorsKeepWhatWasRead)
{
  // A header with one child: an error before anything is replaced.
  Design d;
  d.Surface()->AddControl(new TDesignObject);
  TLayoutReadResult r;
  QString doc = Document("");
  // With only one header child, reading fails before the design is replaced. ReplacedDesign stays
  // false and the earlier object survives.
  doc.replace("<VERSION>10</VERSION>", "");
  EXPECT_TRUE(d.container.FromXMLString(&d.header, doc, &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Failed);
  EXPECT_FALSE(r.ReplacedDesign);
  EXPECT_EQ(d.Surface()->ControlCount(), 1);

  // An object without children: the objects before it stay, recording works again.
  doc = Document("<DesignObject><TYPE>TDesignObject</TYPE><TEXT>first</TEXT></DesignObject><DesignObject/>"
                 "<DesignObject><TYPE>TDesignObject</TYPE></DesignObject>");
  // The childless second object stops the reading. The first object stays, the third is never
  // read, and ReplacedDesign reports that the old design was already gone.
  EXPECT_TRUE(d.container.FromXMLString(&d.header, doc, &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Failed);
  EXPECT_TRUE(r.ReplacedDesign);
  ASSERT_EQ(d.Surface()->ControlCount(), 1);
  EXPECT_EQ(d.Surface()->GetControl(0)->Text(), "first");
  // After a failed read, undo recording must work again and the design must not count as changed.
  EXPECT_FALSE(d.container.UndoManager()->Blocked());
  EXPECT_FALSE(d.container.Changed());
}

TEST(LayoutXml, ObjectReadingRules)
{
  Design d;
  const QString red = PngBase64(Qt::red);
  // An unknown object type is read as a TDesignObject. Out-of-range shape and alignment values
  // leave the results checked below.
  const QString doc = Document(
      "<DesignObject><TYPE>TDesignNoSuchKind</TYPE><LEFT>120</LEFT><TOP>50</TOP><WIDTH>400</WIDTH><HEIGHT>200</HEIGHT>"
      "<TEXT>kept</TEXT><BORDERSHAPE>7</BORDERSHAPE><HALIGN>3</HALIGN><VALIGN>9</VALIGN><FONTSIZE>x</FONTSIZE>"
      "<SURPRISE><DEEPER>1</DEEPER></SURPRISE><EXPANDTABS>0</EXPANDTABS></DesignObject>"
      // The picture precedes its type: it is decoded with the object's type before (BMP)
      // and so fails; the reading goes on.
      "<DesignObject><TYPE>TDesignObject</TYPE><IMAGE>" +
      red +
      "</IMAGE><IMAGETYPE>5</IMAGETYPE></DesignObject>"
      "<DesignObject><TYPE>TDesignObject</TYPE><IMAGETYPE>5</IMAGETYPE><IMAGE>" +
      red +
      "</IMAGE></DesignObject>"
      "<DesignObject><TYPE>TDesignObject</TYPE><IMAGETYPE>5</IMAGETYPE><IMAGE>!!not base64!!</IMAGE></DesignObject>");
  TLayoutReadResult r;
  // Each of the three picture objects below exercises a different picture rule.
  ASSERT_TRUE(d.container.FromXMLString(&d.header, doc, &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Ok);
  ASSERT_EQ(d.Surface()->ControlCount(), 4);
  TDesignObject* plain = d.Surface()->GetControl(0);
  EXPECT_EQ(plain->ClassName(), "TDesignObject");
  EXPECT_EQ(plain->StoreLeft(), 120) << "stored positions are kept, not snapped";
  EXPECT_EQ(plain->StoreWidth(), 400);
  EXPECT_EQ(plain->Text(), "kept");
  EXPECT_EQ(plain->BorderShape(), bshNone) << "shape 7 is ignored";
  EXPECT_EQ(plain->HAlign(), daFull);
  EXPECT_EQ(plain->VAlign(), vaTop);
  // The font size "x" is unreadable and so reads as -1.
  EXPECT_EQ(plain->FontSize(), -1) << "an unreadable integer reads as -1";
  EXPECT_FALSE(plain->ExpandTabs());
  // A picture that cannot be decoded is reported and kept, as a picture that cannot be
  // shown.
  for (int i : {1, 2, 3}) {
    ASSERT_TRUE(d.Surface()->GetControl(i)->HasImage()) << i;
    // Object 1 fails because its picture is decoded before IMAGETYPE is read, object 2 decodes,
    // and object 3 is not base64. Both failing pictures are kept and marked as not showable.
    EXPECT_EQ(d.Surface()->GetControl(i)->Image()->CannotBeShown(), i != 2) << i;
  }
  // The warnings follow document order: a load failure for object 1, then a decode failure for
  // object 3. The unknown type and bad values above add none.
  ASSERT_EQ(r.Warnings.size(), 2);
  EXPECT_TRUE(r.Warnings[0].startsWith("Could not load image "));
  EXPECT_TRUE(r.Warnings[1].startsWith("Could not decode image "));
}

TEST(LayoutXml, ClipboardTextsOfObjects)
{
  Design d;
  TDesignSurface* s = d.Surface();
  for (int i = 0; i < 5; ++i) {
    auto* o = new TDesignObject;
    s->AddControlAt(o, QRect(10 * i, 0, 8, 8));
    o->SetText(QString::number(i));
  }
  // Selects objects 1 and 3 so that only those two are written.
  s->GetControl(1)->SetSelectMode(smAny);
  s->GetControl(3)->SetSelectMode(smFirst);
  QString text;
  // Selected objects are written in surface order as a full XML document, whichever one is marked
  // first.
  s->ControlsToXMLString(text, true);
  EXPECT_TRUE(text.startsWith("<?xml"));
  EXPECT_EQ(text.count("<DesignObject>"), 2);
  EXPECT_LT(text.indexOf("<TEXT>1</TEXT>"), text.indexOf("<TEXT>3</TEXT>")) << "in surface order";

  // Pasting appends both copies, giving 7 objects. The copy of object 1 lands at index 5, keeps
  // its selection mode, and gets a name of its own.
  ASSERT_TRUE(s->ControlsFromXMLString(text));
  ASSERT_EQ(s->ControlCount(), 7);
  EXPECT_EQ(s->GetControl(5)->Text(), "1");
  EXPECT_EQ(s->GetControl(5)->SelectMode(), smAny);
  EXPECT_NE(s->GetControl(5)->Name(), s->GetControl(1)->Name());

  // The object list may sit one level down; other texts add nothing.
  ASSERT_TRUE(s->ControlsFromXMLString("<Wrapper><Other/><DesignObjects><DesignObject><TYPE>X</TYPE></DesignObject>"
                                       "</DesignObjects></Wrapper>"));
  EXPECT_EQ(s->ControlCount(), 8);
  // An element with no object list succeeds and adds nothing, while plain text fails.
  EXPECT_TRUE(s->ControlsFromXMLString("<Wrapper/>"));
  EXPECT_FALSE(s->ControlsFromXMLString("plain text"));
  EXPECT_EQ(s->ControlCount(), 8);
}

// Only child elements of "AdditionalProperties" are pairs: text and CDATA sections among
// them have no name. A CDATA section used to become a pair without a name, saved as
// "<>stray</>": the saved layout, the clipboard text and the undo record were malformed.
TEST(LayoutXml, TextAndCDataAmongExtraPropertiesAreSkippedWithAWarning)
{
  // Between the named pairs are a CDATA section, loose text and a comment. The self-closing <C/>
  // becomes the pair "C=" with an empty value.
  const QString props = "<AdditionalProperties><A>1</A><![CDATA[stray]]><B>x=y</B>loose<!-- c -->text<C/>"
                        "</AdditionalProperties>";
  const QStringList pairs{"A=1", "B=x=y", "C="};
  Design d;
  TLayoutReadResult r;
  // The same properties go into the object and the band.
  ASSERT_TRUE(d.container.FromXMLString(
      &d.header, Document("<DesignObject><TYPE>TDesignField</TYPE>" + props + "</DesignObject>", "", props), &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Ok);
  ASSERT_EQ(d.Surface()->ControlCount(), 1);
  EXPECT_EQ(d.Surface()->GetControl(0)->PropList().Lines(), pairs);
  EXPECT_EQ(d.container.Band(0)->PropList().Lines(), pairs);
  // The band is reported before the object, and text before CDATA. Each owner gets one text
  // warning, although text appears on both sides of the comment. The comment itself draws no
  // warning.
  EXPECT_EQ(r.Warnings, QStringList({
                            "Text among the extra properties of the band was skipped.",
                            "A CDATA section among the extra properties of the band was skipped.",
                            "Text among the extra properties of a TDesignField was skipped.",
                            "A CDATA section among the extra properties of a TDesignField was skipped.",
                        }));

  // Saved, the layout opens again with every named pair and nothing to report.
  const QByteArray saved = d.Text();
  // No pair without a name and no skipped text reaches the saved layout.
  EXPECT_FALSE(saved.contains("<>"));
  EXPECT_FALSE(saved.contains("stray"));
  Design again;
  TLayoutReadResult r2;
  // Reads the saved bytes directly, through FromXMLBytes.
  ASSERT_TRUE(again.container.FromXMLBytes(&again.header, saved, &r2));
  EXPECT_EQ(r2.Status, TLayoutReadResult::Ok) << r2.Message.toStdString();
  EXPECT_TRUE(r2.Warnings.isEmpty());
  ASSERT_EQ(again.Surface()->ControlCount(), 1);
  EXPECT_EQ(again.Surface()->GetControl(0)->PropList().Lines(), pairs);
  EXPECT_EQ(again.container.Band(0)->PropList().Lines(), pairs);
  // The reopened layout must save to the same bytes.
  EXPECT_EQ(again.Text(), saved);

  // The clipboard text pastes, and undoing the object's deletion brings it back.
  TDesignSurface* s = d.Surface();
  s->GetControl(0)->SetSelectMode(smFirst);
  QString clip;
  s->ControlsToXMLString(clip, true);
  // The clipboard text of the selected object pastes back with all three pairs.
  ASSERT_TRUE(s->ControlsFromXMLString(clip));
  ASSERT_EQ(s->ControlCount(), 2);
  EXPECT_EQ(s->GetControl(1)->PropList().Lines(), pairs);
  d.container.SelectNone();
  s->GetControl(0)->SetSelectMode(smFirst);
  // Clearing undo first means the single Undo below reverses the deletion and nothing else.
  d.container.UndoManager()->ClearAll();
  d.container.DoDelete();
  ASSERT_EQ(s->ControlCount(), 1);
  // Undo rebuilds the deleted object from its saved record, so the pairs must survive that record.
  d.container.Undo();
  ASSERT_EQ(s->ControlCount(), 2);
  EXPECT_EQ(s->GetControl(1)->PropList().Lines(), pairs);
}

// An element whose name could not be written back as a tag is no pair either.
TEST(LayoutXml, ExtraPropertiesWhoseNamesCannotBeSavedAreSkippedWithAWarning)
{
  Design d;
  TLayoutReadResult r;
  // The second property's name holds U+00D7. The reader drops that pair with a warning quoting the
  // name, and keeps "Ok=1".
  ASSERT_TRUE(d.container.FromXMLString(
      &d.header,
      Document("<DesignObject><TYPE>TDesignObject</TYPE><AdditionalProperties><Ok>1</Ok><a\u00D7b>2</a\u00D7b>"
               "</AdditionalProperties></DesignObject>"),
      &r));
  EXPECT_EQ(r.Status, TLayoutReadResult::Ok);
  ASSERT_EQ(d.Surface()->ControlCount(), 1);
  EXPECT_EQ(d.Surface()->GetControl(0)->PropList().Lines(), QStringList({"Ok=1"}));
  EXPECT_EQ(r.Warnings, QStringList({"The extra property \"a\u00D7b\" of a TDesignObject was skipped: its name is "
                                     "not one that can be saved again."}));
}
