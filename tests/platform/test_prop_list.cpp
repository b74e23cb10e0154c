/*
 * Tests the design property list: which keys it accepts, the message shown for an unusable name,
 * and how the list is read from and written to an AdditionalProperties element. Each key becomes
 * an element name when written, so a name that cannot be one is refused when added and skipped
 * with a warning when read.
 */
#include "platform/PropList.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <gtest/gtest.h>

// A key becomes an element name in the layout file: a list takes only keys that can.
TEST(PropList, KeysThatCannotBeElementNamesAreRefused)
{
  TDesignPropList list;
  EXPECT_TRUE(list.Add("URL", "a=b"));
  EXPECT_TRUE(list.SetValueByName("Size", "1"));
  // These are empty, contain a space, "=" or "<", or start with a digit. Each refused key leaves
  // the list unchanged, so only the two good pairs remain, in the order they were added.
  for (const char* bad : {"", "my prop", "a=b", "1st", "a<b"}) {
    EXPECT_FALSE(list.Add(bad, "x")) << bad;
    EXPECT_FALSE(list.SetValueByName(bad, "x")) << bad;
  }
  EXPECT_EQ(list.Lines(), QStringList({"URL=a=b", "Size=1"}));
}

// What a dialog shows when a typed name cannot name a property.
TEST(PropList, ANameThatCannotBeUsedIsExplained)
{
  EXPECT_TRUE(PropertyNameProblem("Customer_Id").isEmpty());
  EXPECT_EQ(PropertyNameProblem(""), "A property needs a name.");
  EXPECT_EQ(PropertyNameProblem("my prop"),
            "\"my prop\" cannot name a property. A name starts with a letter or \"_\" and holds only letters, digits, "
            "\"_\", \"-\" and \".\", without spaces.");
  // A leading digit breaks the first-character rule, so some explanation is returned; its wording
  // is not fixed here.
  EXPECT_FALSE(PropertyNameProblem("2nd").isEmpty());
}

TEST(PropList, ReadingSkipsTextCDataAndUnsavableNamesWithWarnings)
{
  TXmlDocument d;
  ASSERT_TRUE(d.ParseUtf8("<AdditionalProperties>\r\n  <A>1</A>lead<![CDATA[x]]>\r\n  <B>2</B><a\xC3\x97"
                          "b>3</a\xC3\x97"
                          "b>\r\n</AdditionalProperties>")
                  .Ok);
  TDesignPropList list;
  TReadReport report;
  ReadPropListXML(d.Root(), list, QString());
  EXPECT_EQ(list.Lines(), QStringList({"A=1", "B=2"}));
  EXPECT_EQ(report.Warnings,
            QStringList({"Text among the extra properties of the band was skipped.",
                         "A CDATA section among the extra properties of the band was skipped.",
                         "The extra property \"a\u00D7b\" of the band was skipped: its name is not one that can be "
                         "saved again."}));

  // Nothing but a CDATA section: no pairs, and the list is emptied as by an element
  // without children.
  ASSERT_TRUE(d.ParseUtf8("<AdditionalProperties><![CDATA[x]]></AdditionalProperties>").Ok);
  // The list still held A and B, and reading replaces its contents instead of appending, so the
  // count falls to 0.
  ReadPropListXML(d.Root(), list, QString());
  EXPECT_EQ(list.Count(), 0);
}

TEST(PropList, WrittenPairsReadBackIdentical)
{
  TDesignPropList list;
  list.Add("URL", "a=b");
  list.Add("Empty", "");
  list.Add("\u00E9t\u00E9", "caf\u00E9 <&>");
  TXmlWriter w;
  WritePropListXML(w, list);
  const QByteArray text = w.TakeBytes();
  // Each pair sits on its own CRLF-ended line indented by two spaces, and an empty value becomes a
  // self-closing element. In values, "<", "&" and ">" are escaped and the non-ASCII character
  // becomes a character reference, while the non-ASCII element name is written as raw UTF-8 bytes.
  EXPECT_EQ(text, "<AdditionalProperties>\r\n  <URL>a=b</URL>\r\n  <Empty/>\r\n  <\xC3\xA9t\xC3\xA9>caf&#xE9; "
                  "&lt;&amp;&gt;</\xC3\xA9t\xC3\xA9>\r\n</AdditionalProperties>\r\n");
  TXmlDocument d;
  ASSERT_TRUE(d.ParseUtf8(text).Ok);
  TDesignPropList back;
  TReadReport report;
  ReadPropListXML(d.Root(), back, QString());
  EXPECT_EQ(back, list);
  EXPECT_TRUE(report.Warnings.isEmpty());
}
