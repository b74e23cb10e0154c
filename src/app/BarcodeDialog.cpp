/*
 * Builds the two barcode dialogs on one base. The base constructor makes the content and encoding
 * rows; each subclass constructor then adds its own rows and must call FinishLayout last, since
 * that fixes the window size and resets the controls. Every list or check row is stored with its
 * key and connected to Record, but nothing is recorded until ShowBarcodeDialog has set
 * FHasPropList. ShowBarcodeDialog fills the controls from the incoming list, runs the dialog, and
 * on Ok adds CONTENT to the outgoing list.
 */
#include "app/BarcodeDialog.h"

#include "objects/BarcodeSymbol.h"
#include "objects/Barcodes.h"
#include "platform/TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// CONTENT and BCROTATE are handled separately from FLists and FChecks. Content is text, and
// rotation is stored in degrees rather than as a list position.
const QString ContentKey = QStringLiteral("CONTENT");
const QString RotateKey = QStringLiteral("BCROTATE");

// The rotation list's positions, in degrees.
constexpr int RotationDegrees[] = {0, 90, 180, 270};

// Turns degrees into a rotation list position, for example 270 gives 3. Any value not in the
// table, such as 45, falls back to 0, which is "None".
int RotationPosition(int Degrees)
{
  for (int i = 0; i < 4; ++i)
    if (RotationDegrees[i] == Degrees)
      return i;
  return 0;
}
} // namespace

// CustomizeWindowHint together with the title and close hints gives a tool window that has only a
// title bar and a close button.
TBarcodeDialogBase::TBarcodeDialogBase(QWidget* Parent, const QString& Caption,
                                       std::span<const TBarcodeSymbology> Symbologies, int InitialEncoding)
  : TPropListDialog(Parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
  , FInitialEncoding(InitialEncoding)
{
  setWindowTitle(Caption);
  auto* group = new QGroupBox(QStringLiteral("Barcode Format"));
  group->setObjectName(QStringLiteral("gbFormat"));
  FForm = new QFormLayout(group);

  FContentLabel = new QLabel(QStringLiteral("Content : "));
  FContent = new QLineEdit;
  FContent->setObjectName(QStringLiteral("edContent"));
  FContentLabel->setBuddy(FContent);
  FForm->addRow(FContentLabel, FContent);

  QStringList labels;
  for (const TBarcodeSymbology& s : Symbologies)
    labels << QString::fromLatin1(s.Label);
  // The labels follow the order of Symbologies, so a recorded BCENCODING position is the
  // symbology's index in that span.
  FEncoding = AddListRow("cboEncoding", QStringLiteral("Encoding:"), labels, QStringLiteral("BCENCODING"));

  FOk = new QPushButton(QStringLiteral("&Ok"));
  FCancel = new QPushButton(QStringLiteral("&Cancel"));
  FOk->setDefault(true);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* TBarcodeDialogBase::AddListRow(const char* Name, const QString& Label, const QStringList& Items,
                                          const QString& Key)
{
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(Name));
  box->addItems(Items);
  // Showing as many items as the list holds lets the whole list drop down without a scroll bar.
  box->setMaxVisibleItems(Items.size());
  FForm->addRow(Label, box);
  FLists.emplace_back(Key, box);
  // The handler records the position as decimal text. Index -1, which ResetControls sets to clear
  // the list, is never recorded.
  connect(box, &QComboBox::currentIndexChanged, this, [this, Key](int Index) {
    if (FHasPropList && Index >= 0)
      Record(Key, QString::number(Index));
  });
  return box;
}

QCheckBox* TBarcodeDialogBase::AddCheckRow(const char* Name, const QString& Text, const QString& Key)
{
  auto* box = new QCheckBox(Text);
  box->setObjectName(QString::fromLatin1(Name));
  box->setLayoutDirection(Qt::RightToLeft);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  FForm->addRow(box);
  FChecks.emplace_back(Key, box);
  // The handler uses clicked, which Qt emits only when the user clicks, not on setChecked. Check
  // boxes filled by SetFromPropList therefore never record.
  connect(box, &QCheckBox::clicked, this, [this, Key](bool Checked) {
    if (FHasPropList)
      Record(Key, BoolToDigit(Checked));
  });
  return box;
}

void TBarcodeDialogBase::AddRotationRow()
{
  FRotate = new QComboBox;
  FRotate->setObjectName(QStringLiteral("cboRotate"));
  FRotate->addItems({QStringLiteral("None"), QStringLiteral("Right (90)"), QStringLiteral("Base (180)"),
                     QStringLiteral("Left (270)")});
  FForm->addRow(QStringLiteral("Rotation:"), FRotate);
  // Records degrees rather than the position: for example, position 2 records "180".
  connect(FRotate, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FHasPropList && Index >= 0)
      Record(RotateKey, QString::number(RotationDegrees[Index]));
  });
}

void TBarcodeDialogBase::FinishLayout(QSize ClientSize, bool OkFirst)
{
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OkFirst ? FOk : FCancel);
  buttons->addWidget(OkFirst ? FCancel : FOk);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(FForm->parentWidget(), 1);
  layout->addLayout(buttons);

  // The window keeps one size, large enough for the content row when a list brings one.
  ensurePolished();
  // The content row is shown while the size hint is measured, so the fixed size leaves room for
  // it; ResetControls hides it again. Each dimension takes the larger of the hint and ClientSize,
  // so a hint of 380×270 with 393×255 gives 393×270.
  FForm->setRowVisible(FContent, true);
  const QSize needed = sizeHint();
  setFixedSize(needed.expandedTo(ClientSize));
  FLoading = true;
  ResetControls();
  FLoading = false;
}

void TBarcodeDialogBase::ResetControls()
{
  FForm->setRowVisible(FContent, false);
  FContent->clear();
  for (const auto& [key, box] : FLists)
    box->setCurrentIndex(-1);
  // FEncoding is one of the FLists rows, so the loop above clears it first. With an initial value
  // of -1 it stays blank.
  FEncoding->setCurrentIndex(FInitialEncoding);
  for (const auto& [key, box] : FChecks)
    box->setChecked(false);
  if (FRotate)
    FRotate->setCurrentIndex(-1);
}

void TBarcodeDialogBase::SetFromPropList(const TNameValueList& PropList)
{
  FLoading = true;
  ResetControls();
  for (const auto& [key, box] : FLists)
    if (const QString v = PropList.Values(key); !v.isEmpty())
      box->setCurrentIndex(StrToIntLenient(v));
  for (const auto& [key, box] : FChecks)
    if (const QString v = PropList.Values(key); !v.isEmpty())
      box->setChecked(StrToBoolean(v));
  // The FRotate check covers a dialog built without AddRotationRow.
  if (const QString v = PropList.Values(RotateKey); FRotate && !v.isEmpty())
    FRotate->setCurrentIndex(RotationPosition(StrToIntLenient(v)));
  // The content row appears only when the list carries a non-empty CONTENT; otherwise it stays
  // hidden from the reset.
  if (const QString v = PropList.Values(ContentKey); !v.isEmpty()) {
    FForm->setRowVisible(FContent, true);
    FContent->setText(v);
  }
  FLoading = false;
}

bool TBarcodeDialogBase::ShowBarcodeDialog(const TNameValueList& PropList, TNameValueList& NewPropList)
{
  // FNewPropList points at the caller's list only for the length of this call. FHasPropList stays
  // true afterwards.
  FNewPropList = &NewPropList;
  FHasPropList = true;
  SetFromPropList(PropList);
  const bool ok = exec() == QDialog::Accepted;
  // A hidden content row holds no content: the line goes out empty.
  if (ok)
    Record(ContentKey, FContent->isHidden() ? QString() : FContent->text());
  FNewPropList = nullptr;
  return ok;
}

namespace {

// Tells, in the tooltip of an encoding and of the list, how a symbology is drawn when it
// differs from its name (no encoder, another variant, how a text is split).
void ShowEncodingNotes(QComboBox* List, TBarcodeDimension Dimension)
{
  for (int i = 0; i < List->count(); ++i) {
    const QString note = TBarcodeSymbol::EncodingNote(Dimension, i);
    if (!note.isEmpty())
      List->setItemData(i, note, Qt::ToolTipRole);
  }
  // The list's own tooltip follows the selected item's note and is cleared when nothing is
  // selected.
  auto update = [List](int Index) {
    List->setToolTip(Index >= 0 ? List->itemData(Index, Qt::ToolTipRole).toString() : QString());
  };
  // Using List as the context object ties the connection to the list's lifetime.
  QObject::connect(List, &QComboBox::currentIndexChanged, List, update);
  update(List->currentIndex());
}

} // namespace

TfDesignBarcode::TfDesignBarcode(QWidget* Parent)
  : TBarcodeDialogBase(Parent, QStringLiteral("Barcode"), BarcodeSymbologies(), 0)
{
  FChecksum = AddCheckRow("chkChecksum", QStringLiteral("Checksum:"), QStringLiteral("BCCHECKSUM"));
  FShow = AddListRow("cboShow", QStringLiteral("Show Text:"),
                     {QStringLiteral("None"), QStringLiteral("Label with value"), QStringLiteral("Label with type"),
                      QStringLiteral("Both value and type")},
                     QStringLiteral("BCSHOW"));
  FPos = AddListRow("cboPos", QStringLiteral("Text Position:"),
                    {QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Top Centre"),
                     QStringLiteral("Bottom Left"), QStringLiteral("Bottom Right"), QStringLiteral("Bottom Centre")},
                    QStringLiteral("BCPOSITION"));
  AddRotationRow();
  FBitmap = AddCheckRow("ckBitmap", QStringLiteral("Render as Bitmap"), QStringLiteral("BCDRAWBMP"));
  // The tooltip hookup is made before FinishLayout, so the index ResetControls sets already
  // updates the tooltip. FinishLayout's false puts Cancel above Ok.
  ShowEncodingNotes(Encoding(), TBarcodeDimension::Linear);
  FinishLayout(QSize(393, 255), false);
}

TfDesignBarcode2D::TfDesignBarcode2D(QWidget* Parent)
  : TBarcodeDialogBase(Parent, QStringLiteral("2D Barcode"), Barcode2DSymbologies(), -1)
{
  FQuiet = AddCheckRow("chkQuiet", QStringLiteral("Quiet Zone"), QStringLiteral("BCQUIET"));
  AddRotationRow();
  ShowEncodingNotes(Encoding(), TBarcodeDimension::Matrix);
  FinishLayout(QSize(394, 219), true);
}
