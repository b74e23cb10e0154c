// The document commands of the main window: open, save, save as, exit, and the command
// line.
#include "app/DesignPage.h"

#include "app/RecentFiles.h"
#include "app/Recovery.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "format/DesignHeader.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "platform/TextHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStatusBar>

#include <new>

namespace {

// How long a message stands in the status bar in place of the pointer position.
constexpr int StatusNoticeMs = 30000;

// Keeps the busy cursor up for the life of the object.
struct TBusyCursor {
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

// A notice's fixed first line, then the file it is about and why, each on a line of
// its own.
QString FileNotice(const QString& Text, const QString& FileName, const QString& Reason)
{
  return Text + u'\n' + QDir::toNativeSeparators(FileName) + u'\n' + Reason;
}

} // namespace

void TfDesignPage::DoOpen()
{
  // Opening replaces the design: unsaved changes are asked about first, as on closing.
  if (!AskToSaveChanges())
    return;
  TFileDialogSpec spec;
  spec.Title = QStringLiteral("Open Page Design");
  spec.Filter = QStringLiteral("Page Designs (*.qzpage;*.xml)|*.qzpage;*.xml");
  spec.DefaultExt = QStringLiteral("qzpage");
  const QString file = FPrompts->ChooseOpenFile(spec);
  if (!file.isEmpty())
    DoLoadDesign(file);
}

bool TfDesignPage::DoSave()
{
  if (!FFileName.isEmpty())
    return DoSaveDesign(FFileName);
  return DoSaveAs();
}

bool TfDesignPage::DoSaveAs()
{
  TFileDialogSpec spec;
  spec.Title = QStringLiteral("Save Design");
  spec.Filter = QStringLiteral("Design Pages (*.qzpage,*.xml)|*.qzpage;*.xml");
  spec.DefaultExt = QStringLiteral("qzpage");
  spec.PromptOverwrite = true;
  spec.InitialFile = FFileName;
  const QString file = FPrompts->ChooseSaveFile(spec);
  if (file.isEmpty())
    return false;
  return DoSaveDesign(file);
}

bool TfDesignPage::DoExitDesign(bool Force)
{
  if (Force || FPrompts->Confirm(QStringLiteral("Do you wish to exit this design?"), false) == TPromptAnswer::Yes)
    close();
  return false;
}

bool TfDesignPage::DoSaveDesign(const QString& FileName)
{
  if (TDesignSurface* s = FDesigner->Surface())
    s->BeforeSave();
  QString reason;
  bool written = false;
  {
    TBusyCursor busy;
    try {
      const QByteArray text = FDesigner->ToXMLBytes(FDesignHeader);
      // The file is written whole to a temporary file that replaces the old one only
      // once everything is on disk, so a failed save leaves the previous file intact.
      written = WriteUtf8File(FileName, text, true, &reason);
    } catch (const std::bad_alloc&) {
      reason = QStringLiteral("There is not enough memory to build the layout");
    }
  }
  if (!written) {
    FPrompts->Notice(FileNotice(QStringLiteral("Cannot save layout"), FileName, reason));
    return false;
  }
  FPrompts->Notice(QStringLiteral("Layout Saved"));
  FFileName = FileName;
  UpdateCaption();
  FDesigner->UndoManager()->ClearAll();
  FRecovery->Remove();
  RecentFiles::Add(FileName);
  statusBar()->clearMessage();
  return true;
}

bool TfDesignPage::DoLoadDesign(const QString& FileName)
{
  if (!ReadDesignFile(FileName))
    return false;
  // The design on screen is the file's now: a copy of the one it replaced is no use.
  FRecovery->Remove();
  RecentFiles::Add(FileName);
  statusBar()->clearMessage();
  return true;
}

bool TfDesignPage::ReadDesignFile(const QString& FileName)
{
  QByteArray text;
  QString error;
  if (!ReadTextFileUtf8(FileName, text, error)) {
    FPrompts->Notice(FileNotice(QStringLiteral("Cannot open file stream"), FileName, error));
    return false;
  }
  const QString shortName = QFileInfo(FileName).fileName();
  TLayoutReadResult result;
  {
    TBusyCursor busy;
    FDesigner->FromXMLBytes(FDesignHeader, std::move(text), &result);
  }
  switch (result.Status) {
  case TLayoutReadResult::NotXml:
    FPrompts->Notice(QStringLiteral("The file \"%1\" is not a layout: %2 (line %3).")
                         .arg(shortName, result.Message)
                         .arg(result.Line));
    return false;
  case TLayoutReadResult::WrongRoot:
    FPrompts->Notice(QStringLiteral("The file \"%1\" is not a layout of this version: its root element is \"%2\", "
                                    "where \"%3\" was expected. Nothing was opened.")
                         .arg(shortName, result.Root, FDesignHeader->RootName()));
    return false;
  case TLayoutReadResult::Failed:
    FPrompts->Error(QStringLiteral("The file \"%1\" could not be read to its end: %2").arg(shortName, result.Message));
    if (result.ReplacedDesign) {
      // What was read before the error stays on screen, but under no file name: a Save
      // must not write this partial design over the file that was open before.
      FFileName.clear();
      UpdateCaption();
      ApplyPageImage();
      FocusPage(true);
    }
    return false;
  case TLayoutReadResult::Ok: break;
  }
  FFileName = FileName;
  // A new design starts with the Select tool, on every surface and on the ribbon, even
  // when the layout holds no object to reset them.
  FDesigner->SetDesignMode(dmSelect);
  if (OnToolsReset)
    OnToolsReset();
  UpdateSnapButton();
  FImperial = FDesigner->PageLayout()->WantImperial();
  ApplyPageImage();
  UpdateMeasurementChecks();
  UpdateCaption();
  FocusPage(true);
  if (!result.Warnings.isEmpty())
    FPrompts->Notice(
        QStringLiteral("Parts of \"%1\" could not be read:\n%2").arg(shortName, result.Warnings.join(u'\n')));
  return true;
}

void TfDesignPage::OpenFromCommandLine()
{
  QString candidate;
  for (const QString& arg : FArguments) {
    const QString lower = arg.toLower();
    if (lower.endsWith(QStringLiteral(".txt")) || lower.endsWith(QStringLiteral(".qzpage")))
      candidate = arg;
  }
  if (candidate.isEmpty())
    return;
  const QFileInfo file(candidate);
  if (!file.exists()) {
    // A layout to be made: the new design is saved under that name, without a dialog.
    if (!file.absoluteDir().exists()) {
      FPrompts->Notice(FileNotice(QStringLiteral("Cannot open file stream"), candidate,
                                  QStringLiteral("The folder does not exist")));
      return;
    }
    FFileName = file.absoluteFilePath();
    UpdateCaption();
    statusBar()->showMessage(QStringLiteral("New layout: Save will create ") + QDir::toNativeSeparators(FFileName),
                             StatusNoticeMs);
    return;
  }
  if (DoLoadDesign(candidate))
    ShowDefaultProperties();
}

void TfDesignPage::DoOpenRecent(const QString& FileName)
{
  if (!QFileInfo(FileName).isFile()) {
    RecentFiles::Remove(FileName);
    FPrompts->Notice(QStringLiteral("This layout no longer exists and was removed from the recent files:\n") +
                     QDir::toNativeSeparators(FileName));
    return;
  }
  if (!AskToSaveChanges())
    return;
  if (DoLoadDesign(FileName))
    ShowDefaultProperties();
}

namespace {

// Why a recovery copy cannot be read whole (empty when it can). It is read into a design
// of its own, so that a copy that breaks part-way never replaces the design on screen.
QString RecoveryCopyProblem(const QString& Copy, const TDesignHeader& Header)
{
  QByteArray text;
  QString error;
  if (!ReadTextFileUtf8(Copy, text, error))
    return error;
  TDesignContainer scratch;
  TDesignHeader header;
  header.SetHeader(Header.Header());
  header.SetVersion(Header.Version());
  TLayoutReadResult result;
  scratch.FromXMLBytes(&header, std::move(text), &result);
  switch (result.Status) {
  case TLayoutReadResult::Ok: return QString();
  case TLayoutReadResult::NotXml: return QStringLiteral("%1 (line %2)").arg(result.Message).arg(result.Line);
  case TLayoutReadResult::WrongRoot:
    return QStringLiteral("its root element is \"%1\", where \"%2\" was expected").arg(result.Root, Header.RootName());
  case TLayoutReadResult::Failed: return result.Message;
  }
  return QString();
}

} // namespace

void TfDesignPage::OfferRecovery()
{
  std::vector<TDesignRecovery::TOrphan> orphans = TDesignRecovery::FindOrphans();
  for (TDesignRecovery::TOrphan& orphan : orphans) {
    const QString name =
        orphan.OriginalFile.isEmpty() ? QStringLiteral("New Document") : QFileInfo(orphan.OriginalFile).fileName();
    const QString when = QLocale().toString(orphan.SavedAt.toLocalTime(), QLocale::ShortFormat);
    QString question =
        QStringLiteral("Recover unsaved changes to %1?\n\nThe last recovery save was at %2.").arg(name, when);
    // The file may have been saved after the copy was made (by another designer, or
    // this one before it was killed): recovering and saving would overwrite that newer
    // work, so Discard is the answer that Return gives then.
    TPromptAnswer preferred = TPromptAnswer::Yes;
    const QFileInfo original(orphan.OriginalFile);
    if (!orphan.OriginalFile.isEmpty() && original.isFile() && original.lastModified() > orphan.SavedAt) {
      question += QStringLiteral("\n\nThe file %1 on disk was changed at %2, after this copy was made: saving the "
                                 "recovered design would overwrite the newer file.")
                      .arg(QDir::toNativeSeparators(orphan.OriginalFile),
                           QLocale().toString(original.lastModified().toLocalTime(), QLocale::ShortFormat));
      preferred = TPromptAnswer::No;
    }
    switch (FPrompts->Ask(question, QStringLiteral("Recover"), QStringLiteral("Discard"), preferred)) {
    case TPromptAnswer::Yes: {
      // A copy that cannot be read whole stays where it is, and so does the design on
      // screen.
      const QString problem = RecoveryCopyProblem(orphan.DocumentPath, *FDesignHeader);
      if (!problem.isEmpty()) {
        FPrompts->Notice(FileNotice(QStringLiteral("The recovery copy of %1 cannot be read; it was kept, and the "
                                                   "design on screen was left as it was.")
                                        .arg(name),
                                    orphan.DocumentPath, problem));
        continue;
      }
      if (!ReadDesignFile(orphan.DocumentPath))
        continue;
      // The recovered design is the user's unsaved work under its own name: Save
      // writes where the user expects, and closing asks about it.
      FFileName = orphan.OriginalFile;
      UpdateCaption();
      FDesigner->MarkChanged();
      FRecovery->Adopt(std::move(orphan));
      ShowDefaultProperties();
      statusBar()->showMessage(QStringLiteral("Recovered unsaved changes to ") + name, StatusNoticeMs);
      FocusPage();
      return;
    }
    case TPromptAnswer::No: TDesignRecovery::Discard(orphan); break;
    case TPromptAnswer::Cancel: return;
    }
  }
}
