// Hostile and damaged layout texts: the reader ends every one of them with a clear
// result and never crashes or hangs.
#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include <gtest/gtest.h>

namespace {

// Gives each case a fresh container, header and result. Read returns what FromXMLString returns
// and leaves the status, message and warnings in result for the checks.
struct Reader {
  TDesignContainer container;
  TDesignHeader header;
  TLayoutReadResult result;
  bool Read(const QString& Text) { return container.FromXMLString(&header, Text, &result); }
};

// Produces a well-formed layout by saving a real design rather than writing it by hand: one band
// of 2100 x 2970 stored units holding four objects. Their text mixes characters that must be
// escaped with one outside ASCII, and each has an extra property whose value holds '=', so cuts
// can land inside escapes and property elements.
QString ValidLayout()
{
  TDesignContainer c;
  TDesignHeader h;
  TDesignBand* band = c.AppendBand();
  band->SetStoreWidth(2100);
  band->SetStoreHeight(2970);
  for (int i = 0; i < 4; ++i) {
    auto* o = new TDesignObject;
    o->SetText(QStringLiteral("text %1 & <more> \xE9").arg(i));
    o->PropList().Add("K", "v=1");
    band->Surface()->AddControlAt(o, QRect(10 * i, 10, 30, 20));
  }
  QString text;
  c.ToXMLString(&h, text);
  return text;
}

} // namespace

TEST(HostileInput, TruncatedLayoutsAtEveryLength)
{
  const QString full = ValidLayout();
  // Steps through prefixes of 0, 7, 14 ... characters while n stays below the full size, so a
  // 700-character text gives 100 cut texts and the complete text is never among them.
  for (qsizetype n = 0; n < full.size(); n += 7) {
    Reader r;
    r.Read(full.left(n));
    EXPECT_NE(r.result.Status, TLayoutReadResult::Ok) << n;
    // Even a failed read must leave the container with its undo manager.
    EXPECT_FALSE(r.container.UndoManager() == nullptr);
  }
  // The uncut text reads back with status Ok and all four objects, so the failures above come from
  // the cuts and not from the saved text.
  Reader whole;
  EXPECT_TRUE(whole.Read(full));
  EXPECT_EQ(whole.result.Status, TLayoutReadResult::Ok);
  EXPECT_EQ(whole.container.Surface()->ControlCount(), 4);
}

TEST(HostileInput, DeepNestingIsRefused)
{
  // Each "<a>" is 3 characters and each "</a>" is 4, so depth * 7 covers the nesting and the extra
  // 40 leaves room for the two root tags.
  const int depth = 200000;
  QString text;
  text.reserve(depth * 7 + 40);
  text += "<PageDesign10>";
  for (int i = 0; i < depth; ++i)
    text += "<a>";
  for (int i = 0; i < depth; ++i)
    text += "</a>";
  text += "</PageDesign10>";
  Reader r;
  // The reader must refuse the text as NotXml, with a message that names the nesting, instead of
  // following all 200000 levels.
  EXPECT_FALSE(r.Read(text));
  EXPECT_EQ(r.result.Status, TLayoutReadResult::NotXml);
  EXPECT_TRUE(r.result.Message.contains("nested")) << r.result.Message.toStdString();
}

TEST(HostileInput, AHugeTextElementIsRead)
{
  // One text of 200 * 1024 * 1024 = 209,715,200 characters, far larger than any normal element.
  QString big(200 * 1024 * 1024, u'x');
  const QString text = "<PageDesign10><DesignContainer><DesignBands><DesignBand><DesignObjects><DesignObject>"
                       "<TYPE>TDesignObject</TYPE><WIDTH>100</WIDTH><HEIGHT>100</HEIGHT><TEXT>" +
                       big +
                       "</TEXT></DesignObject></DesignObjects></DesignBand></DesignBands></DesignContainer>"
                       "</PageDesign10>";
  big.clear();
  Reader r;
  ASSERT_TRUE(r.Read(text));
  ASSERT_EQ(r.container.Surface()->ControlCount(), 1);
  // The whole text must arrive in the object, not a shortened part of it.
  EXPECT_EQ(r.container.Surface()->GetControl(0)->Text().size(), 200 * 1024 * 1024);
}

TEST(HostileInput, AbsurdValuesAndUnknownElementsEverywhere)
{
  // Out-of-range and negative numbers, unknown types, broken pictures, a stray CDATA section and
  // unknown elements appear at every level. Reading must still end with status Ok.
  const QString text =
      "<PageDesign10><Junk><More/></Junk><DesignHeader><HEADER>PageDesign</HEADER><VERSION>10</VERSION><X/>"
      "</DesignHeader><DesignContainer><Unknown/><DesignLayout><PAPER>99999999X99999999</PAPER>"
      "<LEFTMARGIN>-2147483649</LEFTMARGIN><IMAGETYPE>77</IMAGETYPE><IMAGE>@@@@</IMAGE><Q><R/></Q></DesignLayout>"
      "<DesignBands><![CDATA[stray]]><DesignBand><WIDTH>2147483647</WIDTH><HEIGHT>-5</HEIGHT><GRID>1e308</GRID>"
      "<LEFTMARGIN>99999999</LEFTMARGIN><DesignObjects><Foo/><DesignObject><TYPE>TDesignObject</TYPE>"
      "<LEFT>2147483647</LEFT><WIDTH>-2147483648</WIDTH><FONTSIZE>2147483647</FONTSIZE><ROTATION>-99999</ROTATION>"
      "<IMAGETYPE>-3</IMAGETYPE><IMAGE>%%%</IMAGE><AdditionalProperties><a>1</a><b><c/></b></AdditionalProperties>"
      "<Nested><Deep>1</Deep></Nested></DesignObject></DesignObjects></DesignBand></DesignBands></DesignContainer>"
      "</PageDesign10>";
  Reader r;
  ASSERT_TRUE(r.Read(text));
  EXPECT_EQ(r.result.Status, TLayoutReadResult::Ok);
  ASSERT_EQ(r.container.Bands(), 1);
  ASSERT_EQ(r.container.Surface()->ControlCount(), 1);
  // 2147483647 is the largest int, so it fits and is kept exactly.
  EXPECT_EQ(r.container.Surface()->GetControl(0)->StoreLeft(), 2147483647);
  // The number of warnings is pinned at two, and the joined list is printed if the count differs.
  EXPECT_EQ(r.result.Warnings.size(), 2) << r.result.Warnings.join("; ").toStdString();
  // The design can be painted and written again.
  QString again;
  r.container.ToXMLString(&r.header, again);
  EXPECT_TRUE(again.contains("<DesignObject>"));
  QImage img(200, 200, QImage::Format_RGB32);
  r.container.Surface()->render(&img);
}

TEST(HostileInput, TextsThatAreNotLayouts)
{
  // Six texts that are not layouts: an empty one, plain words, a lone '<', a declaration only,
  // tags that do not match, and a byte-order mark alone.
  for (const char* text : {"", "plain text", "<", "<?xml version=\"1.0\"?>", "<a><b></a>", "\xEF\xBB\xBF"}) {
    Reader r;
    // The band added before reading shows that a failed read leaves the existing design untouched,
    // still with one band.
    r.container.AppendBand();
    r.Read(QString::fromUtf8(text));
    EXPECT_NE(r.result.Status, TLayoutReadResult::Ok) << text;
    EXPECT_EQ(r.container.Bands(), 1) << text;
  }
}

TEST(HostileInput, EntitiesAreNeverExpanded)
{
  Reader r;
  r.container.AppendBand();
  // The DOCTYPE declares an external entity that points to a system file. The read may succeed,
  // but the object text must never hold that file's content.
  ASSERT_TRUE(r.Read("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><PageDesign10><DesignContainer>"
                     "<DesignBands><DesignBand><DesignObjects><DesignObject><TYPE>T</TYPE><TEXT>&e;</TEXT>"
                     "</DesignObject></DesignObjects></DesignBand></DesignBands></DesignContainer></PageDesign10>"));
  ASSERT_EQ(r.container.Surface()->ControlCount(), 1);
  EXPECT_FALSE(r.container.Surface()->GetControl(0)->Text().contains("root:"));
}
