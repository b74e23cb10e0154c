/*
 * Implements the prompts interface twice: once with modal Qt message boxes and file dialogs
 * parented to FParent, and once with queues and a log for tests. The Qt side turns the
 * bar-separated filter into Qt's form before each file dialog. The scripted side logs each prompt
 * and then pops one queued answer or file name per call, so tests can check both order and text.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

TPromptAnswer TQtPrompts::Confirm(const QString& Text, bool WithCancel)
{
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), Text,
                  WithCancel ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                             : (QMessageBox::Yes | QMessageBox::No),
                  FParent);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape answers Cancel when it is offered, and No otherwise.
  if (WithCancel)
    box.setEscapeButton(QMessageBox::Cancel);
  else
    box.setEscapeButton(QMessageBox::No);
  switch (box.exec()) {
  case QMessageBox::Yes: return TPromptAnswer::Yes;
  case QMessageBox::No: return TPromptAnswer::No;
  // Any other result, such as a box closed some other way, counts as Escape would.
  default: return WithCancel ? TPromptAnswer::Cancel : TPromptAnswer::No;
  }
}

TPromptAnswer TQtPrompts::Ask(const QString& Text, const QString& YesCaption, const QString& NoCaption,
                              TPromptAnswer Default)
{
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), Text, QMessageBox::NoButton, FParent);
  QPushButton* yes = box.addButton(YesCaption, QMessageBox::AcceptRole);
  QPushButton* no = box.addButton(NoCaption, QMessageBox::DestructiveRole);
  // Escape and the title bar's close button leave the question unanswered; the box has
  // no visible button for that.
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  cancel->hide();
  // Only a Default of No makes the No button the default. Yes or Cancel makes it Yes.
  box.setDefaultButton(Default == TPromptAnswer::No ? no : yes);
  box.setEscapeButton(cancel);
  box.exec();
  // Buttons are told apart by which one was clicked, so anything other than the two visible ones,
  // Escape included, falls through to Cancel.
  if (box.clickedButton() == yes)
    return TPromptAnswer::Yes;
  if (box.clickedButton() == no)
    return TPromptAnswer::No;
  return TPromptAnswer::Cancel;
}

void TQtPrompts::Notice(const QString& Text)
{
  QMessageBox::information(FParent, QApplication::applicationName(), Text);
}

void TQtPrompts::Error(const QString& Text) { QMessageBox::critical(FParent, QApplication::applicationName(), Text); }

QString TQtPrompts::QtFilter(const QString& Filter)
{
  const QStringList parts = Filter.split(u'|');
  QStringList entries;
  // Parts are taken as description and pattern pairs. A trailing description without patterns is
  // dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts.at(i + 1);
    patterns.replace(u';', u' ');
    QString description = parts.at(i);
    const qsizetype paren = description.indexOf(u'(');
    // Patterns already written in the description are cut off so that the entry does not list them
    // twice: "Design Pages (*.qzpage,*.xml)|*.qzpage;*.xml" gives "Design Pages (*.qzpage *.xml)".
    if (paren >= 0)
      description = description.left(paren).trimmed();
    entries << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return entries.join(QStringLiteral(";;"));
}

QString TQtPrompts::ChooseOpenFile(const TFileDialogSpec& Spec)
{
  QFileDialog dialog(FParent, Spec.Title, QString(), QtFilter(Spec.Filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(Spec.DefaultExt);
  if (!Spec.InitialFile.isEmpty())
    dialog.selectFile(Spec.InitialFile);
  // A cancelled dialog, or one accepted with nothing selected, yields an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

QString TQtPrompts::ChooseSaveFile(const TFileDialogSpec& Spec)
{
  QFileDialog dialog(FParent, Spec.Title, QString(), QtFilter(Spec.Filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(Spec.DefaultExt);
  // The overwrite question is asked only when Spec asks for it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !Spec.PromptOverwrite);
  if (!Spec.InitialFile.isEmpty())
    dialog.selectFile(Spec.InitialFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

TPromptAnswer TScriptedPrompts::Confirm(const QString& Text, bool WithCancel)
{
  Log << QStringLiteral("confirm: ") + Text;
  if (Answers.empty())
    return WithCancel ? TPromptAnswer::Cancel : TPromptAnswer::No;
  const TPromptAnswer a = Answers.front();
  Answers.pop_front();
  return a;
}

TPromptAnswer TScriptedPrompts::Ask(const QString& Text, const QString&, const QString&, TPromptAnswer Default)
{
  Log << QStringLiteral("ask: ") + Text;
  // The default is recorded before the queue is read, so AskDefaults gets one entry per call,
  // whether it is answered or not.
  AskDefaults << Default;
  if (Answers.empty())
    return TPromptAnswer::Cancel;
  const TPromptAnswer a = Answers.front();
  Answers.pop_front();
  return a;
}

void TScriptedPrompts::Notice(const QString& Text) { Log << QStringLiteral("notice: ") + Text; }

void TScriptedPrompts::Error(const QString& Text) { Log << QStringLiteral("error: ") + Text; }

QString TScriptedPrompts::ChooseOpenFile(const TFileDialogSpec& Spec)
{
  Log << QStringLiteral("open: ") + Spec.Title;
  if (OpenFiles.empty())
    return QString();
  const QString f = OpenFiles.front();
  OpenFiles.pop_front();
  return f;
}

QString TScriptedPrompts::ChooseSaveFile(const TFileDialogSpec& Spec)
{
  Log << QStringLiteral("save: ") + Spec.Title;
  if (SaveFiles.empty())
    return QString();
  const QString f = SaveFiles.front();
  SaveFiles.pop_front();
  return f;
}

QStringList TScriptedPrompts::Notices() const
{
  QStringList out;
  for (const QString& l : Log)
    if (l.startsWith(QStringLiteral("notice: ")))
      out << l.mid(8);
  return out;
}
