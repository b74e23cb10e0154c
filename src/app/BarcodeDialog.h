#pragma once
// The barcode dialogs: TfDesignBarcode edits the settings of a linear barcode,
// TfDesignBarcode2D those of a matrix or stacked one. Each is filled from the property
// list of one object, records the settings the user changes into a second list and, on
// Ok, adds the content line (empty unless the list brought a content to edit).
#include "platform/NameValueList.h"

#include "app/PropListDialog.h"

#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
struct TBarcodeSymbology;

// What the two dialogs share: the content row, the encoding and rotation lists, the list
// and check box rows keyed by their setting, and the Ok and Cancel buttons.
class TBarcodeDialogBase : public TPropListDialog {
  Q_OBJECT
public:
  // Fills the dialog from PropList, runs it modally and records the changed settings into
  // NewPropList; on Ok also records CONTENT. Returns whether the dialog was closed with Ok.
  bool ShowBarcodeDialog(const TNameValueList& PropList, TNameValueList& NewPropList);
  // Puts every control back to its initial state, then sets those whose key PropList holds
  // with a non-empty value.
  void SetFromPropList(const TNameValueList& PropList) override;
  // Whether the dialog has been run on property lists.
  bool HasPropList() const { return FHasPropList; }

  QLabel* ContentLabel() const { return FContentLabel; }
  QLineEdit* ContentEdit() const { return FContent; }
  QComboBox* Encoding() const { return FEncoding; }
  QComboBox* Rotation() const { return FRotate; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* CancelButton() const { return FCancel; }

protected:
  // Builds the group "Barcode Format" with the content and encoding rows. InitialEncoding
  // is the list position before any list is shown (-1: none).
  TBarcodeDialogBase(QWidget* Parent, const QString& Caption, std::span<const TBarcodeSymbology> Symbologies,
                     int InitialEncoding);
  // A drop-down list row that records its position under Key.
  QComboBox* AddListRow(const char* Name, const QString& Label, const QStringList& Items, const QString& Key);
  // A check box row, its text left of the box, that records "1"/"0" under Key.
  QCheckBox* AddCheckRow(const char* Name, const QString& Text, const QString& Key);
  // The rotation row: "None", "Right (90)", "Base (180)", "Left (270)", recorded in degrees.
  void AddRotationRow();
  // Puts the group and, beside it, the buttons in the order given (Ok is the default
  // button) into a fixed-size window of at least ClientSize that fits the content row.
  void FinishLayout(QSize ClientSize, bool OkFirst);

private:
  void ResetControls();

  bool FHasPropList = false;
  int FInitialEncoding;
  QFormLayout* FForm;
  QLabel* FContentLabel;
  QLineEdit* FContent;
  QComboBox* FEncoding;
  QComboBox* FRotate = nullptr;
  QPushButton* FOk;
  QPushButton* FCancel;
  // The rows filled from and recorded under a key: lists by position, check boxes as
  // Booleans.
  std::vector<std::pair<QString, QComboBox*>> FLists;
  std::vector<std::pair<QString, QCheckBox*>> FChecks;
};

// TfDesignBarcode: the "Barcode" dialog of linear barcodes.
class TfDesignBarcode : public TBarcodeDialogBase {
  Q_OBJECT
public:
  explicit TfDesignBarcode(QWidget* Parent = nullptr);

  QCheckBox* Checksum() const { return FChecksum; }
  QComboBox* ShowText() const { return FShow; }
  QComboBox* TextPosition() const { return FPos; }
  QCheckBox* RenderAsBitmap() const { return FBitmap; }

private:
  QCheckBox* FChecksum;
  QComboBox* FShow;
  QComboBox* FPos;
  QCheckBox* FBitmap;
};

// TfDesignBarcode2D: the "2D Barcode" dialog of matrix and stacked barcodes.
class TfDesignBarcode2D : public TBarcodeDialogBase {
  Q_OBJECT
public:
  explicit TfDesignBarcode2D(QWidget* Parent = nullptr);

  QCheckBox* QuietZone() const { return FQuiet; }

private:
  QCheckBox* FQuiet;
};
