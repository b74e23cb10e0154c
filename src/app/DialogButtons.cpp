/*
 * Builds a button box with Ok and Cancel buttons for Dialog. Ok is the default button and accepts
 * the dialog, and Cancel rejects it. The caller must put the returned box into the dialog's layout
 * itself.
 */
#include "app/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

TOkCancel MakeOkCancel(QDialog* Dialog, const QString& CancelCaption)
{
  TOkCancel result;
  auto* box = new QDialogButtonBox;
  result.Box = box;
  result.Ok = box->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
  result.Cancel = box->addButton(CancelCaption, QDialogButtonBox::RejectRole);
  result.Ok->setDefault(true);
  QObject::connect(box, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
  return result;
}
