// Content objects: the binding in property lists and in the layout text, and the
// double-click that asks for the content editor instead of editing the text.
#include "model/Surface.h"
#include "objects/ContentObjects.h"
#include "objects/ObjectKinds.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TDesignObject> Make(const char* ClassName)
{
  return std::unique_ptr<TDesignObject>(DesignObjectFromClassName(QString::fromLatin1(ClassName)));
}

QStringList Names(const TNameValueList& List)
{
  QStringList names;
  for (int i = 0; i < List.Count(); ++i)
    names << List.Strings(i).section(u'=', 0, 0);
  return names;
}

} // namespace

TEST(ContentObjects, TheThreeFieldKindsDifferOnlyByClass)
{
  for (const char* kind : {"TDesignField", "TDesignFunction", "TDesignInfoField"}) {
    auto o = Make(kind);
    EXPECT_EQ(o->ClassName(), kind);
    EXPECT_TRUE(o->WantPopup());
    EXPECT_EQ(o->Content(), "");
    EXPECT_EQ(o->Autosize(), 0);
    EXPECT_NE(dynamic_cast<TDesignContentObject*>(o.get()), nullptr);
  }
}

TEST(ContentObjects, PropertyListEndsWithTheFiveContentLines)
{
  auto f = Make("TDesignField");
  f->SetPropertyByName("Content", "Customer.Name");
  f->SetPropertyByName("Format", "a=b");
  f->SetPropertyByName("Summary", "2");
  f->SetPropertyByName("Autosize", "3");
  f->SetPropertyByName("DataType", "4.9");
  f->SetPropertyByName("content", "ignored"); // names are exact
  TNameValueList list;
  f->GetPropertyList(list, false);
  EXPECT_EQ(Names(list).mid(list.Count() - 5), QStringList({"Content", "Format", "Summary", "Autosize", "DataType"}));
  EXPECT_EQ(list.Values("Content"), "Customer.Name");
  EXPECT_EQ(list.Values("Format"), "a=b");
  EXPECT_EQ(list.Values("Summary"), "2");
  EXPECT_EQ(list.Values("Autosize"), "3");
  EXPECT_EQ(list.Values("DataType"), "4") << "the lenient integer reading";

  // A plain object takes none of the content names.
  TDesignObject plain;
  plain.SetPropertyByName("Content", "x");
  EXPECT_EQ(plain.Content(), "");
}

TEST(ContentObjects, MergingNeverAddsTheContentLines)
{
  auto field = Make("TDesignField");
  field->SetPropertyByName("Content", "A");
  TDesignObject plain;
  TNameValueList list;
  // Field first: its content lines stay, the plain object does not report them.
  field->GetPropertyList(list, false);
  plain.GetPropertyList(list, true);
  EXPECT_EQ(list.Values("Content"), "A");
  EXPECT_GE(list.IndexOfName("DataType"), 0);
  // Plain object first: merging a field in adds nothing.
  plain.GetPropertyList(list, false);
  field->GetPropertyList(list, true);
  EXPECT_LT(list.IndexOfName("Content"), 0);
  // Two fields with different contents lose the Content line only.
  auto other = Make("TDesignFunction");
  other->SetPropertyByName("Content", "B");
  field->GetPropertyList(list, false);
  other->GetPropertyList(list, true);
  EXPECT_LT(list.IndexOfName("Content"), 0);
  EXPECT_GE(list.IndexOfName("Format"), 0);
}

TEST(ContentObjects, SetDataChangesTheTextWithoutRepainting)
{
  TDesignSurface s;
  s.resize(200, 100);
  auto* f = Make("TDesignField").release();
  s.AddControlAt(f, QRect(10, 10, 120, 40));
  f->SetData(3, "Filled");
  EXPECT_EQ(f->Text(), "Filled");
}

TEST(ContentObjects, DoubleClickWithoutAHandlerDoesNothing)
{
  TDesignSurface s;
  s.resize(300, 200);
  s.show();
  auto* f = Make("TDesignField").release();
  f->SetText("[Name]");
  f->SetCanEdit(true);
  s.AddControlAt(f, QRect(20, 20, 120, 40));
  Mouse::Click(&s, f->BoundsRect().center());
  ASSERT_EQ(f->SelectMode(), smFirst);
  Mouse::DoubleClick(&s, f->BoundsRect().center());
  EXPECT_EQ(f->Editor(), nullptr);
  EXPECT_FALSE(f->Editing());
  EXPECT_EQ(f->Text(), "[Name]");

  // With a handler the content editor is asked for, and still no text editor opens.
  TDesignObject* asked = nullptr;
  s.OnContentPopup = [&](TDesignSurface*, TDesignObject* o) { asked = o; };
  Mouse::DoubleClick(&s, f->BoundsRect().center());
  EXPECT_EQ(asked, f);
  EXPECT_EQ(f->Editor(), nullptr);
}

TEST(ContentObjects, XmlCarriesTheBindingAfterTheCommonElements)
{
  auto f = Make("TDesignInfoField");
  f->SetPropertyByName("Content", "PageNumber");
  f->SetPropertyByName("Format", "Page <%d>");
  f->SetPropertyByName("Summary", "1");
  f->SetPropertyByName("DataType", "-2");
  const QString text = f->ToXMLString2();
  EXPECT_TRUE(text.contains(
      "<Autosize>0</Autosize>\r\n  <Content>PageNumber</Content>\r\n  <Format>Page &lt;%d&gt;</Format>\r\n"
      "  <Summary>1</Summary>\r\n  <DataType>-2</DataType>\r\n</DesignObject>"))
      << text.toStdString();
  auto back = Make("TDesignInfoField");
  ASSERT_TRUE(back->FromXMLString2(text));
  EXPECT_EQ(back->ToXMLString2(), text);
  EXPECT_EQ(back->Format(), "Page <%d>");
}
