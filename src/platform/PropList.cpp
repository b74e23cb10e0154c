#include "platform/PropList.h"

#include "platform/NameValueList.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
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

// A key is written as an element name, so only a name that XML accepts gets into a list:
// anything else would make the saved layout, the clipboard text and the undo record
// malformed.
bool TDesignPropList::SetValueByName(const QString& Key, const QString& Value)
{
  if (!IsXmlName(Key))
    return false;
  SetNamedLine(FList, Key, Value, true);
  return true;
}

bool TDesignPropList::Add(const QString& Key, const QString& Value)
{
  if (!IsXmlName(Key))
    return false;
  FList.append(Key + u'=' + Value);
  return true;
}

QString PropertyNameProblem(const QString& Name)
{
  if (Name.isEmpty())
    return QStringLiteral("A property needs a name.");
  if (IsXmlName(Name))
    return QString();
  return QStringLiteral("\"%1\" cannot name a property. A name starts with a letter or \"_\" and holds only "
                        "letters, digits, \"_\", \"-\" and \".\", without spaces.")
      .arg(Name);
}

void WritePropListXML(TXmlWriter& W, const TDesignPropList& List)
{
  W.Begin(u"AdditionalProperties");
  for (int i = 0; i < List.Count(); ++i) {
    const QString key = List.GetKey(i);
    if (IsXmlName(key))
      W.Element(key, List.GetValue(i));
  }
  W.End();
}

namespace {

// A name as a warning quotes it: hostile files may hold very long ones.
QString Quoted(const QString& Name)
{
  constexpr qsizetype KLongest = 40;
  return u'"' + (Name.size() > KLongest ? Name.left(KLongest) + QStringLiteral("...") : Name) + u'"';
}

} // namespace

void ReadPropListXML(const TXmlElement& Node, TDesignPropList& List, const QString& OwnerClass)
{
  const auto owner = [&OwnerClass]() -> QString {
    if (OwnerClass.isEmpty())
      return QStringLiteral("the band");
    return QStringLiteral("a ") + OwnerClass;
  };
  // Only child elements are pairs. Text and CDATA sections among them have no name to
  // keep them by; they are left out, and the user is told.
  if (Node.HasOwnText())
    TReadReport::Warn(QStringLiteral("Text among the extra properties of %1 was skipped.").arg(owner()));
  bool anyElement = false;
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.IsCData()) {
      TReadReport::Warn(QStringLiteral("A CDATA section among the extra properties of %1 was skipped.").arg(owner()));
      continue;
    }
    anyElement = true;
    const QString name = c.Name();
    if (!List.Add(name, c.Text()))
      TReadReport::Warn(QStringLiteral("The extra property %1 of %2 was skipped: its name is not one that can be "
                                       "saved again.")
                            .arg(Quoted(name), owner()));
  }
  if (!anyElement)
    List.Clear();
}
