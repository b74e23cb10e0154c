/*
 * Implements the shared data binding of content objects. The property list and the name-based
 * setter cover Content, Format, Summary, Autosize and DataType, while the XML writer and reader
 * cover Content, Format, Summary and DataType. SetContentProperty and ContentFromXML report
 * whether they took a name, so derived kinds such as the chart try them first and fall through to
 * their own settings. RegisterContentKinds registers the field, function and info-field kinds by
 * class name.
 */
#include "objects/ContentObjects.h"

#include "objects/ObjectKinds.h"
#include "platform/TextHelpers.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

TDesignContentObject::TDesignContentObject() { FWantPopup = true; }

void TDesignContentObject::SetData(int, const QString& Value) { FText = Value; }

void TDesignContentObject::GetPropertyList(TNameValueList& List, bool Merging)
{
  TDesignObject::GetPropertyList(List, Merging);
  AddProperty(List, Merging, QStringLiteral("Content"), FContent);
  AddProperty(List, Merging, QStringLiteral("Format"), FFormat);
  // The numbers are listed as decimal text, and SetContentProperty parses them back with
  // StrToIntLenient.
  AddProperty(List, Merging, QStringLiteral("Summary"), QString::number(FSummary));
  AddProperty(List, Merging, QStringLiteral("Autosize"), QString::number(FAutoSize));
  AddProperty(List, Merging, QStringLiteral("DataType"), QString::number(FDataType));
}

bool TDesignContentObject::SetContentProperty(const QString& Name, const QString& Value)
{
  // Each name is matched exactly and case-sensitively; any other name returns false with nothing
  // changed.
  if (Name == u"Content")
    FContent = Value;
  else if (Name == u"Format")
    FFormat = Value;
  else if (Name == u"Autosize")
    FAutoSize = StrToIntLenient(Value);
  else if (Name == u"Summary")
    FSummary = StrToIntLenient(Value);
  else if (Name == u"DataType")
    FDataType = StrToIntLenient(Value);
  else
    return false;
  return true;
}

void TDesignContentObject::SetExtPropertyByName(const QString& Name, const QString& Value)
{
  // The result is dropped here, so an unknown name is silently ignored.
  SetContentProperty(Name, Value);
}

void TDesignContentObject::PropertiesToXML(TXmlWriter& W)
{
  W.Element(u"Content", FContent);
  W.Element(u"Format", FFormat);
  W.ElementInt(u"Summary", FSummary);
  W.ElementInt(u"DataType", FDataType);
}

bool TDesignContentObject::ContentFromXML(const TXmlElement& Child)
{
  static const TXmlNames names{"Content", "Format", "Summary", "DataType"};
  // A name that is not in the list falls to default and returns false, leaving the caller to try
  // its own names.
  switch (names.IndexOf(Child)) {
  case 0: FContent = Child.Text(); return true;
  case 1: FFormat = Child.Text(); return true;
  case 2: FSummary = XmlInt(Child.TextUtf8()); return true;
  case 3: FDataType = XmlInt(Child.TextUtf8()); return true;
  default: return false;
  }
}

// Children that are not content elements are ignored.
void TDesignContentObject::PropertiesFromXML(const TXmlElement& Child) { ContentFromXML(Child); }

void RegisterContentKinds()
{
  RegisterDesignKind(
      {QStringLiteral("TDesignField"), []() -> TDesignObject* { return new TDesignField; }, {}, TKindDialog::Text});
  RegisterDesignKind({QStringLiteral("TDesignFunction"),
                      []() -> TDesignObject* { return new TDesignFunction; },
                      {},
                      TKindDialog::Text});
  RegisterDesignKind({QStringLiteral("TDesignInfoField"),
                      []() -> TDesignObject* { return new TDesignInfoField; },
                      {},
                      TKindDialog::Text});
}
