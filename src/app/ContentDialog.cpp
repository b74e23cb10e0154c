/*
 * Builds the content dialog's five rows, ties each control's change signal to Record under the
 * property's mixed-case name, and fills them from a property list with FLoading held true. Unlike
 * the borders dialog, SetFromPropList sets only the controls whose key is present and resets
 * nothing first, so a control whose key is absent keeps what it showed before. The Autosize list's
 * positions are the sizing rules' numbers, recorded as decimal strings.
 */
#include "app/ContentDialog.h"

#include "app/DialogButtons.h"
#include "platform/TextHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

TfDesignContent::TfDesignContent(QWidget* Parent)
  : TPropListDialog(Parent)
{
  setWindowTitle(QStringLiteral("Content"));
  auto* form = new QFormLayout;
  FContent = new QLineEdit;
  FContent->setMinimumWidth(320);
  FFormat = new QLineEdit;
  FDataType = new QSpinBox;
  // The full int range lets any stored number show unchanged instead of being clamped to the spin
  // box's default range.
  FDataType->setRange(INT_MIN, INT_MAX);
  FSummary = new QSpinBox;
  FSummary->setRange(INT_MIN, INT_MAX);
  // The list positions are the sizing rules' numbers.
  FAutosize = new QComboBox;
  for (const char* rule : {"No Autosizing", "Grow to Content Depth", "Grow to Section Depth", "Grow to Section Fill",
                           "Bind to Section Top", "Bind to Section Base"})
    FAutosize->addItem(QString::fromLatin1(rule));
  form->addRow(QStringLiteral("&Content:"), FContent);
  form->addRow(QStringLiteral("&Format:"), FFormat);
  form->addRow(QStringLiteral("&Data Type:"), FDataType);
  form->addRow(QStringLiteral("&Summary:"), FSummary);
  form->addRow(QStringLiteral("&Autosize:"), FAutosize);

  const TOkCancel buttons = MakeOkCancel(this, QStringLiteral("Cancel"));
  FOk = buttons.Ok;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addWidget(buttons.Box);

  // textChanged also fires for setText, so filling the edits from a list emits too; that is why
  // SetFromPropList holds FLoading.
  connect(FContent, &QLineEdit::textChanged, this, [this](const QString& t) { Record(QStringLiteral("Content"), t); });
  connect(FFormat, &QLineEdit::textChanged, this, [this](const QString& t) { Record(QStringLiteral("Format"), t); });
  connect(FDataType, &QSpinBox::valueChanged, this,
          [this](int v) { Record(QStringLiteral("DataType"), QString::number(v)); });
  connect(FSummary, &QSpinBox::valueChanged, this,
          [this](int v) { Record(QStringLiteral("Summary"), QString::number(v)); });
  connect(FAutosize, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Setting the list to -1 reports index -1, which is not a rule and is never recorded.
    if (i >= 0)
      Record(QStringLiteral("Autosize"), QString::number(i));
  });
}

void TfDesignContent::SetFromPropList(const TNameValueList& PropList)
{
  FLoading = true;
  auto has = [&](const char* key) { return PropList.IndexOfName(QString::fromLatin1(key)) >= 0; };
  auto value = [&](const char* key) { return PropList.Values(QString::fromLatin1(key)); };
  if (has("Content"))
    FContent->setText(value("Content"));
  if (has("Format"))
    FFormat->setText(value("Format"));
  if (has("DataType"))
    FDataType->setValue(StrToIntLenient(value("DataType")));
  if (has("Summary"))
    FSummary->setValue(StrToIntLenient(value("Summary")));
  if (has("Autosize")) {
    // A rule outside the six shows no entry rather than a wrong one.
    const int rule = StrToIntLenient(value("Autosize"));
    // An Autosize of "2" shows "Grow to Section Depth", while "7" or "-3" leaves the list blank.
    FAutosize->setCurrentIndex(rule >= 0 && rule < FAutosize->count() ? rule : -1);
  }
  FLoading = false;
}

bool TfDesignContent::ShowContentDialog(const TNameValueList& PropList, TNameValueList& NewPropList)
{
  return RunOn(PropList, NewPropList);
}
