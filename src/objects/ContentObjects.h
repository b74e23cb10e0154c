#pragma once
// Content objects: design objects whose text stands for data the document generator fills
// in later. They draw like text objects and add a data binding (content reference,
// display format, sizing rule, data type and summary) that the designer stores, lists
// and saves without evaluating it. A double-click asks the surface for the content
// editor instead of opening the in-place text editor.
#include "objects/DesignObject.h"

class TDesignContentObject : public TDesignObject {
public:
  TDesignContentObject();
  QString ClassName() const override { return QStringLiteral("TDesignContentObject"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  // Replaces the text without a repaint; the index is ignored.
  void SetData(int Index, const QString& Value) override;
  // The base lines, then Content, Format, Summary, Autosize and DataType.
  void GetPropertyList(TNameValueList& List, bool Merging) override;
  // Takes Content, Format, Autosize, Summary and DataType.
  void SetExtPropertyByName(const QString& Name, const QString& Value) override;
  // "Content", "Format", "Summary", "DataType".
  void PropertiesToXML(TXmlWriter& Writer) override;
  void PropertiesFromXML(const TXmlElement& Child) override;

protected:
  // The content step of kinds built on this one: true when it took the name or element.
  bool SetContentProperty(const QString& Name, const QString& Value);
  bool ContentFromXML(const TXmlElement& Child);
};

// A data field.
class TDesignField : public TDesignContentObject {
public:
  QString ClassName() const override { return QStringLiteral("TDesignField"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
};

// A function whose result the generator fills in.
class TDesignFunction : public TDesignContentObject {
public:
  QString ClassName() const override { return QStringLiteral("TDesignFunction"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
};

// An information field (page number, date and the like).
class TDesignInfoField : public TDesignContentObject {
public:
  QString ClassName() const override { return QStringLiteral("TDesignInfoField"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
};

// A content object with several content series (tables and charts).
class TDesignSeriesObject : public TDesignContentObject {
public:
  QString ClassName() const override { return QStringLiteral("TDesignSeriesObject"); }
  // The number of content series.
  virtual int getSeriesCount() const = 0;
  // The content reference of series Col (counting from 0).
  virtual QString getContent(int Col) const = 0;
};
