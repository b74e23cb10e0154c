#pragma once
// TfDesignPage: the main window. It owns the design container, the default object that
// holds the format of new objects, and the window's menus; it runs the document
// commands and serves the surfaces' requests to make and free objects.
#include "app/Commands.h"
#include "platform/CanvasTypes.h"
#include "platform/Colors.h"
#include "platform/Prompts.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QPrinter;
class TDesignContainer;
class TDesignFontSize;
class TDesignHeader;
class QKeyEvent;
class TDesignObject;
class TDesignRecovery;
class TDesignRibbon;
class TDesignSurface;
class TNameValueList;
class TPrompts;

class TfDesignPage : public QMainWindow {
  Q_OBJECT
public:
  // Prompts answers the window's questions and file choosers; null gives the real
  // Qt dialogs.
  explicit TfDesignPage(std::unique_ptr<TPrompts> Prompts = nullptr, QWidget* Parent = nullptr);
  ~TfDesignPage() override;

  TDesignContainer* Designer() const { return FDesigner; }
  TDesignRibbon* Ribbon() const { return FRibbon; }
  TDesignObject* DefaultObject() const { return FDefaultObject.get(); }
  TPrompts* Prompts() const { return FPrompts.get(); }
  const TDesignFontSize& FontSizes() const { return *FFontSizes; }
  QString FileName() const { return FFileName; }
  bool Imperial() const { return FImperial; }

  // Starts a new design: closes the current one (asking unless Force) and, when
  // AskForPage, shows the page layout dialog first.
  void DoNew(bool Force, bool AskForPage);
  // Closes the design: asks about unsaved changes unless Force; false when the user
  // cancelled or the save failed.
  bool DoCloseDesign(bool Force);
  // --- Document files -------------------------------------------------------------------
  // Asks about unsaved changes, then for a layout file, and opens it.
  void DoOpen();
  // "Do you wish to save your changes?" when the design has any: Yes saves, No goes on,
  // Cancel stops. True when the caller may go on.
  bool AskToSaveChanges();
  // Saves to the current file, or asks for one; true when the design was written.
  bool DoSave();
  bool DoSaveAs();
  // Asks "Do you wish to exit this design?" (unless Force) and closes the window on Yes.
  // Always false.
  bool DoExitDesign(bool Force);
  // Reads a layout file into the design; true when it was read.
  bool DoLoadDesign(const QString& FileName);
  // Writes the design to a file; true when it was written.
  bool DoSaveDesign(const QString& FileName);
  // The layout header written into and read from every document.
  TDesignHeader* DesignHeader() const { return FDesignHeader; }
  void SetDesignHeader(TDesignHeader* v) { FDesignHeader = v ? v : FOwnHeader.get(); }
  // The arguments looked at on the first showing (the program's own by default).
  void SetCommandLine(const QStringList& Arguments) { FArguments = Arguments; }
  // Opens the last argument naming a ".qzpage" or ".txt" file. A file that does not
  // exist yet, in a folder that does, starts a new design that Save writes under that
  // name.
  void OpenFromCommandLine();
  // Opens a layout of the Recent Files menu (asking about unsaved changes first); one
  // that no longer exists is taken off the list with a notice.
  void DoOpenRecent(const QString& FileName);
  QMenu* RecentFilesMenu() const { return FRecentMenu; }

  // --- Crash recovery -------------------------------------------------------------------
  // Keeps a copy of the design while it has unsaved changes.
  TDesignRecovery* Recovery() const { return FRecovery; }
  // Offers, one after the other, the copies that designers which no longer run left
  // behind: Recover opens one as a changed design under its own file name, Discard
  // removes it, and closing the question keeps it for a later start.
  void OfferRecovery();

  // --- Property dialogs ------------------------------------------------------------------
  // Opens the dialog that fits the reference object's kind (nothing without one).
  void DoProperties();
  void DoTextDialog();
  void DoBorderDialog();
  void DoImageDialog();
  void DoImagePathDialog();
  // The barcode dialogs on the reference object's own settings; Ok applies the changed
  // ones to the band's selection as one undoable step.
  void DoBarcodeDialog();
  void DoBarcode2DDialog();
  // The content dialog of a content object, applied to the selection as one step.
  void DoContentDialog(TDesignObject* DesignObject);
  // Shows every barcode as its real symbol (or its placeholder again); remembered
  // between runs.
  void DoShowBarcodeSymbols(bool Show);
  void DoPositionDialog();
  void DoAbout();

  // Runs the page layout dialog on the container's page layout.
  bool DoPageDialog();
  // The "Page Layout" command: the dialog, whose Ok reaches the open design at once
  // (band size, margins and background follow the page; objects stay where they are)
  // and counts as a change when anything differs.
  void DoPageSetup();
  // Gives the keyboard to the current page, unless Always is false and a text box of
  // this window (a ribbon box, an in-place editor) has it.
  void FocusPage(bool Always = false);
  // The first band's rulers switch to inches (true) or centimetres (false).
  void SetImperialUnits(bool Value);
  void UpdateCaption();

  // --- Printing and export --------------------------------------------------------------
  // Prints the current band's page at true size on the window's printer; WithSetup shows
  // the print dialog first, and cancelling it prints nothing. Failures are told.
  void DoPrint(bool WithSetup);
  // Chooses the printer and its options for the prints that follow.
  void DoPrintSetup();
  // Shows the page exactly as Print puts it on the sheet.
  void DoPrintPreview();
  // Ask for a file and write the current page as a PDF, or as a PNG at Dpi dots per inch
  // (0 asks for the resolution, offering 300).
  void DoExportPdf();
  void DoExportImage(int Dpi = 0);
  // Asks for a file to export to (Title, Filter, Suffix) and writes it with Write; a failure
  // is shown to the user.
  void ExportWith(const QString& Title, const QString& Filter, const QString& Suffix,
                  const std::function<bool(const QString& File, QString* Error)>& Write);
  // The window's one printer, made on first use for the system's default printer.
  QPrinter& Printer();
  // Runs the modal dialogs of printing (print, page set-up, preview, resolution) and
  // returns their result; unset, the dialog's own exec(). Tests put a script here.
  std::function<int(QDialog&)> RunDialog;

  // --- Tools and object creation ---------------------------------------------------------
  int ToolSelected() const { return FToolSelected; }
  // Chooses a creation tool: every surface enters create mode.
  void SelectTool(int Tool);
  // The Select tool: every surface returns to select mode.
  void SelectSelectTool();
  // Makes the object for the current tool (the surfaces' OnCreateObject); leaves NewObj
  // empty when the picture file choice is cancelled.
  void DoCreateObject(TDesignSurface* Sender, TDesignObject*& NewObj);
  // Makes an object of a class (reading layouts, pasting).
  void DoCreateObjectByName(TDesignSurface* Sender, const QString& ClassName, TDesignObject*& NewObj);
  void DoDeleteObject(TDesignSurface* Sender, TDesignObject*& NewObj);
  // Gives an object the default font, fill and border.
  void DoSetDefaults(TDesignSurface* Sender, TDesignObject* DesignObject);
  void PrepareObject(TDesignObject* Obj);
  // Sets the sides of an outline that one of the outline tools makes.
  void SetOutlineSides(TDesignObject* Obj);
  // The class a tool makes.
  static QString ToolClassName(int Tool);
  // Called when a creation returns the design to the Select tool (the ribbon shows
  // the Select button down).
  std::function<void()> OnToolsReset;

  // --- Formatting commands: the selection, or the default object when nothing is
  // selected ---------------------------------------------------------------------------
  void DoFontName(const QString& Value);
  void DoFontSize(int Value);
  void DoFontSizeChange(int Delta);
  void DoFontColour(TColor Value);
  void DoFillColour(TColor Value);
  void DoBorderColour(TColor Value);
  void DoBorderStyle(TPenStyle Value);
  void DoBorderWidth(int Value);
  void DoToggleBold();
  void DoToggleItalic();
  void DoAlignLefts();
  void DoAlignCentres();
  void DoAlignRights();
  void DoAlignFull();
  void DoAlignTops();
  void DoAlignMiddles();
  void DoAlignBases();
  void DoNudgeLeft();
  void DoNudgeRight();
  void DoNudgeUp();
  void DoNudgeDown();
  void DoPaste();
  // The toolbar shows what the selection shares, or the default object's format.
  void ShowSelectionProperties();
  void ShowDefaultProperties();
  bool GetSnap() const;
  void SetSnap(bool Value);
  void UpdateSnapButton();
  // The merged property list of the last selection.
  const TNameValueList& SelectionPropList() const { return *FPropList; }
  // The context menu of every design object.
  QMenu* ObjectMenu() const { return FObjectMenu; }
  // A menu action by its object name ("actEditCopy", "actLayoutAlignTops", ...).
  QAction* Action(const char* Name) const;

  QAction* actNew() const { return FActNew; }
  QAction* actOpen() const { return FActOpen; }
  QAction* actSave() const { return FActSave; }
  QAction* actSaveAs() const { return FActSaveAs; }
  QAction* actUndo() const { return FActUndo; }
  QAction* actShowBarcodeSymbols() const { return FActShowSymbols; }
  QAction* actExit() const { return FActExit; }
  QAction* actMetric() const { return FActMetric; }
  QAction* actImperial() const { return FActImperial; }

  // Reads the measurement system of the user's locale (US: imperial).
  static bool LocaleWantsImperial();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // A key pressed on a page: true when it ran a command.
  bool PageKey(const QKeyEvent& Key);
  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void FormCreate();
  void CheckMeasurementSystem();
  void ApplyPageImage();
  void CreateMenus();
  void ConnectTools();
  void ConnectRibbon();
  void CreateObjectMenu();
  // The View menu's zoom and grid entries and the zoom shown in the status bar.
  void CreateViewMenu(QMenu* View);
  void UpdateStatus();
  // Fills the command table: every command's action and keys, once.
  void DefineCommands();
  // Runs a command of the table, then brings the status bar up to date.
  void RunCommand(TCommandId Id);
  // A menu entry that runs a command of the table; an entry of the menu bar also answers
  // to the command's keys.
  QAction* AddAction(QMenu* Menu, const char* Name, const QString& Caption, TCommandId Id, bool WithKeys = true);
  // A menu entry of its own (a check mark or a list), not a command of the table.
  QAction* AddToggle(QMenu* Menu, const char* Name, const QString& Caption);
  void UpdateMeasurementChecks();
  std::array<TCommand, size_t(TCommandId::Count)> FCommands;
  // Reads a layout file into the design under its own name; true when it was read.
  bool ReadDesignFile(const QString& FileName);
  void UpdateRecentMenu();

  int RunModal(QDialog& Dialog);
  struct TPrinterDeleter {
    void operator()(QPrinter* Printer) const;
  };

  std::unique_ptr<TPrompts> FPrompts;
  std::unique_ptr<QPrinter, TPrinterDeleter> FPrinter;
  TDesignContainer* FDesigner = nullptr;
  TDesignRibbon* FRibbon = nullptr;
  std::unique_ptr<TDesignFontSize> FFontSizes;
  std::unique_ptr<TDesignObject> FDefaultObject;
  std::unique_ptr<TNameValueList> FPropList;
  int FToolSelected = 0;
  QString FPictureFilter;
  std::unique_ptr<TDesignHeader> FOwnHeader;
  TDesignHeader* FDesignHeader = nullptr;
  QStringList FArguments;
  bool FShown = false;
  QString FFileName;
  bool FImperial = false;

  QMenu* FObjectMenu = nullptr;
  QMenu* FRecentMenu = nullptr;
  TDesignRecovery* FRecovery = nullptr;
  // The status bar told that recovery copies cannot be written (until one is again).
  QString FRecoveryFailure;
  QAction* FActSnap = nullptr;
  class QLabel* FStatusPosition = nullptr;
  class QLabel* FStatusSelection = nullptr;
  class QLabel* FStatusZoom = nullptr;
  QAction* FActShowGrid = nullptr;
  QAction* FActNew = nullptr;
  QAction* FActOpen = nullptr;
  QAction* FActSave = nullptr;
  QAction* FActSaveAs = nullptr;
  QAction* FActUndo = nullptr;
  QAction* FActShowSymbols = nullptr;
  QAction* FActExit = nullptr;
  QAction* FActMetric = nullptr;
  QAction* FActImperial = nullptr;
};
