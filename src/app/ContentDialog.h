#pragma once
// TfDesignContent: the "Content" dialog of content objects (fields, functions,
// information fields, bound barcodes, dynamic images, tables and charts): the data
// reference, its display format, data type, summary and sizing rule. Filled from the
// object's property list; only the settings the user changes are recorded.
#include "app/PropListDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfDesignContent : public TPropListDialog {
  Q_OBJECT
public:
  explicit TfDesignContent(QWidget* Parent = nullptr);

  // Runs the dialog on PropList; the changed settings go into NewPropList. True on Ok.
  bool ShowContentDialog(const TNameValueList& PropList, TNameValueList& NewPropList);
  void SetFromPropList(const TNameValueList& PropList) override;

  QLineEdit* ContentEdit() const { return FContent; }
  QLineEdit* FormatEdit() const { return FFormat; }
  QSpinBox* DataTypeEdit() const { return FDataType; }
  QSpinBox* SummaryEdit() const { return FSummary; }
  QComboBox* AutosizeList() const { return FAutosize; }
  QPushButton* OkButton() const { return FOk; }

private:
  QLineEdit* FContent;
  QLineEdit* FFormat;
  QSpinBox* FDataType;
  QSpinBox* FSummary;
  QComboBox* FAutosize;
  QPushButton* FOk;
};
