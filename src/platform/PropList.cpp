#include "platform/PropList.h"

#include "platform/NameValueList.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlWriter.h"

QString TDesignPropList::GetKey(int Index) const
{
  if (Index < 0 || Index >= Count())
    return QString();
  return ExtractFields(FList.at(Index), QStringLiteral("="), 1, 1);
}

QString TDesignPropList::GetValue(int Index) const
{
  if (Index < 0 || Index >= Count())
    return QString();
  return ExtractFields(FList.at(Index), QStringLiteral("="), 2, 999);
}

// A line without "=" is all key.
int TDesignPropList::IndexOfKey(const QString& Key) const { return IndexOfNamedLine(FList, Key, true); }

QString TDesignPropList::GetValueByName(const QString& Key) const
{
  const int i = IndexOfKey(Key);
  return i < 0 ? QString() : GetValue(i);
}

void TDesignPropList::SetValueByName(const QString& Key, const QString& Value)
{
  SetNamedLine(FList, Key, Value, true);
}

void TDesignPropList::Add(const QString& Key, const QString& Value) { FList.append(Key + u'=' + Value); }

void WritePropListXML(TXmlWriter& W, const TDesignPropList& List)
{
  W.Begin(u"AdditionalProperties");
  for (int i = 0; i < List.Count(); ++i)
    W.Element(List.GetKey(i), List.GetValue(i));
  W.End();
}

void ReadPropListXML(const TXmlElement& Node, TDesignPropList& List)
{
  if (Node.ChildCount() == 0) {
    List.Clear();
    return;
  }
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling())
    List.Add(c.Name(), c.Text());
}
