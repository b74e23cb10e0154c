#pragma once
// The Ok and Cancel buttons the designer's dialogs end with.
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

struct TOkCancel {
  QWidget* Box = nullptr;
  QPushButton* Ok = nullptr;
  QPushButton* Cancel = nullptr;
};

// A button box for Dialog: "&Ok", the default button, accepts it; Cancel, with the
// dialog's own caption, rejects it.
TOkCancel MakeOkCancel(QDialog* Dialog, const QString& CancelCaption = QStringLiteral("&Cancel"));
