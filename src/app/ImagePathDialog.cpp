/*
 * Builds the "Design Image" dialog, which edits an object's TEXT content and its IMAGEMODE through
 * a radio group. ShowImagePathDialog loads both values from PropList and runs the dialog modally.
 * Only on Ok does it write both values into NewPropList. It holds a pointer to NewPropList only
 * for the length of that call.
 */
#include "app/ImagePathDialog.h"

#include "app/DialogButtons.h"
#include "platform/TextHelpers.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfDesignImagePath::TfDesignImagePath(QWidget* Parent)
  : QDialog(Parent)
{
  setWindowTitle(QStringLiteral("Design Image"));

  auto* form = new QFormLayout;
  FContent = new QLineEdit;
  FContent->setMinimumWidth(300);
  form->addRow(QStringLiteral("Content:"), FContent);

  // The button ids are the image modes: none, stretch, scale.
  auto* mode = new QGroupBox(QStringLiteral("Resize Mode : "));
  auto* modeLayout = new QHBoxLayout(mode);
  // The group is exclusive by default, so only one resize mode can be checked at a time.
  FResizeMode = new QButtonGroup(this);
  const char* modes[] = {"None", "Stretch", "Scale"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(modes[i]));
    // The id given here is the list position, so checkedId and button() translate directly between
    // radio buttons and IMAGEMODE values 0 to 2.
    FResizeMode->addButton(b, i);
    modeLayout->addWidget(b, 1);
  }

  const TOkCancel buttons = MakeOkCancel(this, QStringLiteral("Cancel"));
  FOk = buttons.Ok;
  FCancel = buttons.Cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(mode);
  layout->addStretch();
  layout->addWidget(buttons.Box);
}

QRadioButton* TfDesignImagePath::ResizeModeButton(int Position) const
{
  return qobject_cast<QRadioButton*>(FResizeMode->button(Position));
}

// A position outside the three modes leaves no button checked.
void TfDesignImagePath::SetResizeMode(int Position)
{
  if (QAbstractButton* b = FResizeMode->button(Position)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its checked button, so exclusivity is turned off while
  // every button is cleared and then restored.
  FResizeMode->setExclusive(false);
  for (QAbstractButton* b : FResizeMode->buttons())
    b->setChecked(false);
  FResizeMode->setExclusive(true);
}

bool TfDesignImagePath::ShowImagePathDialog(const TNameValueList& PropList, TNameValueList& NewPropList)
{
  FNewPropList = &NewPropList;
  FHasPropList = true;
  FContent->setText(PropList.Values(QStringLiteral("TEXT")));
  // A mode outside 0 to 2 leaves all three radio buttons unchecked, through SetResizeMode.
  SetResizeMode(StrToIntLenient(PropList.Values(QStringLiteral("IMAGEMODE"))));

  const bool ok = exec() == QDialog::Accepted;
  if (ok) {
    FNewPropList->SetValue(QStringLiteral("TEXT"), FContent->text());
    // With no radio button checked, checkedId is -1, so "-1" is written as the mode.
    FNewPropList->SetValue(QStringLiteral("IMAGEMODE"), QString::number(FResizeMode->checkedId()));
  }
  // Cleared so the pointer to the caller's list never outlives this call.
  FNewPropList = nullptr;
  return ok;
}
