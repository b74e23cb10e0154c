// Printing and export commands of the main window: print (with or without the print
// dialog), print set-up, print preview, and PDF and PNG export of the current page.
#include "app/DesignPage.h"

#include "editing/Container.h"
#include "printing/PageOutput.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

struct TBusyCursor {
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TfDesignPage::TPrinterDeleter::operator()(QPrinter* Printer) const { delete Printer; }

QPrinter& TfDesignPage::Printer()
{
  if (!FPrinter)
    FPrinter.reset(new QPrinter(QPrinter::HighResolution));
  return *FPrinter;
}

int TfDesignPage::RunModal(QDialog& Dialog) { return RunDialog ? RunDialog(Dialog) : Dialog.exec(); }

void TfDesignPage::DoPrint(bool WithSetup)
{
  QPrinter& printer = Printer();
  // The dialog shows the paper the page is laid out on; the layout's paper and
  // orientation win over what is chosen there.
  printer.setFullPage(true);
  printer.setPageLayout(DesignPageLayout(*FDesigner));
  if (WithSetup) {
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunModal(dialog) != QDialog::Accepted)
      return;
  }
  QString error;
  bool printed = false;
  {
    TBusyCursor busy;
    printed = PrintDesign(*FDesigner, printer, &error);
  }
  if (!printed)
    FPrompts->Error(QStringLiteral("The design could not be printed. %1").arg(error));
}

void TfDesignPage::DoPrintSetup()
{
  QPrinter& printer = Printer();
  // The page set-up dialog serves only the system's printers; without any, say so
  // rather than opening nothing.
  if (printer.outputFormat() != QPrinter::NativeFormat) {
    FPrompts->Notice(QStringLiteral("No printer is installed on this computer. Pages can still be exported with "
                                    "Export PDF... or Export Image... on the File menu."));
    return;
  }
  printer.setFullPage(true);
  printer.setPageLayout(DesignPageLayout(*FDesigner));
  QPageSetupDialog dialog(&printer, this);
  RunModal(dialog);
}

void TfDesignPage::DoPrintPreview()
{
  QPrinter& printer = Printer();
  printer.setFullPage(true);
  printer.setPageLayout(DesignPageLayout(*FDesigner));
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Print Preview"));
  // The preview's pages come from the very routine that prints.
  QString error;
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this, &error](QPrinter* Target) { PrintDesign(*FDesigner, *Target, &error); });
  RunModal(dialog);
  if (!error.isEmpty())
    FPrompts->Error(QStringLiteral("The design could not be printed. %1").arg(error));
}

namespace {

// The chosen file with the extension added when it has none.
QString WithSuffix(const QString& FileName, const QString& Suffix)
{
  if (FileName.isEmpty() || !QFileInfo(FileName).suffix().isEmpty())
    return FileName;
  return FileName + QLatin1Char('.') + Suffix;
}

QString InitialName(const QString& DesignFile, const QString& Suffix)
{
  if (DesignFile.isEmpty())
    return QString();
  const QFileInfo info(DesignFile);
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + Suffix;
}

} // namespace

void TfDesignPage::ExportWith(const QString& Title, const QString& Filter, const QString& Suffix,
                              const std::function<bool(const QString& File, QString* Error)>& Write)
{
  TFileDialogSpec spec;
  spec.Title = Title;
  spec.Filter = Filter;
  spec.DefaultExt = Suffix;
  spec.PromptOverwrite = true;
  spec.InitialFile = InitialName(FFileName, spec.DefaultExt);
  const QString file = WithSuffix(FPrompts->ChooseSaveFile(spec), spec.DefaultExt);
  if (file.isEmpty())
    return;
  QString error;
  bool written = false;
  {
    TBusyCursor busy;
    written = Write(file, &error);
  }
  if (!written)
    FPrompts->Error(error);
}

void TfDesignPage::DoExportPdf()
{
  ExportWith(QStringLiteral("Export PDF"), QStringLiteral("PDF Documents (*.pdf)|*.pdf"), QStringLiteral("pdf"),
             [this](const QString& File, QString* Error) { return ExportDesignPdf(*FDesigner, File, Error); });
}

void TfDesignPage::DoExportImage(int Dpi)
{
  if (Dpi <= 0) {
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Export Image"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(QStringLiteral("Resolution (dots per inch):"));
    dialog.setIntRange(72, MaxExportDpi);
    dialog.setIntStep(50);
    dialog.setIntValue(300);
    if (RunModal(dialog) != QDialog::Accepted)
      return;
    Dpi = dialog.intValue();
  }
  ExportWith(
      QStringLiteral("Export Image"), QStringLiteral("PNG Images (*.png)|*.png"), QStringLiteral("png"),
      [this, Dpi](const QString& File, QString* Error) { return ExportDesignPng(*FDesigner, File, Dpi, Error); });
}
