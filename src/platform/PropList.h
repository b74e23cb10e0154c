#pragma once
// TDesignPropList: an ordered bag of extra name/value pairs that an object or a band
// carries through the layout file without interpreting it. Keys compare ignoring case.
#include <QString>
#include <QStringList>

class TXmlElement;
class TXmlWriter;

class TDesignPropList {
public:
  int Count() const { return int(FList.size()); }
  // The key of pair Index (the text before its first "="); empty outside the list.
  QString GetKey(int Index) const;
  // The value of pair Index (the text after the first "="); empty outside the list.
  QString GetValue(int Index) const;
  // The value of the first pair whose key equals Key ignoring case; empty when none.
  QString GetValueByName(const QString& Key) const;
  // Replaces the pair with that key (which takes this call's letter case) or appends one;
  // false, changing nothing, when Key cannot name a property (PropertyNameProblem).
  bool SetValueByName(const QString& Key, const QString& Value);
  // Appends a pair without looking for an existing key; false, changing nothing, when Key
  // cannot name a property.
  bool Add(const QString& Key, const QString& Value);
  void Clear() { FList.clear(); }
  const QStringList& Lines() const { return FList; }
  bool operator==(const TDesignPropList& o) const { return FList == o.FList; }

private:
  int IndexOfKey(const QString& Key) const;
  QStringList FList;
};

// Empty when Name can name a property: it becomes an element name in the layout file, so
// it must be an XML element name. Otherwise the message that tells the user why not.
QString PropertyNameProblem(const QString& Name);

// The "AdditionalProperties" element: one child per pair, named by its key.
void WritePropListXML(TXmlWriter& W, const TDesignPropList& List);
// Adds the pairs of such an element, its child elements; an element without any empties
// the list. Text, CDATA sections and elements whose names could not be written back are
// skipped, each with a warning to the read report that names the owner: an object of the
// class OwnerClass, or the band when OwnerClass is empty.
void ReadPropListXML(const TXmlElement& Node, TDesignPropList& List, const QString& OwnerClass);
