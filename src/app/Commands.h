#pragma once
// The main window's commands. Each is described once, in the window's command table:
// what it runs and the keys that run it. Menu entries, context-menu entries and ribbon
// controls name a command, so twins in different places cannot run different things or
// answer to different keys.
#include <QKeySequence>
#include <QList>

#include <functional>

enum class TCommandId : int {
  // File
  New,
  Open,
  Save,
  SaveAs,
  PrintSetup,
  PrintPreview,
  Print,
  PrintDesign,
  ExportPdf,
  ExportImage,
  Exit,
  // Edit
  Copy,
  Cut,
  Paste,
  Delete,
  SelectAll,
  SelectNone,
  InvertSelection,
  Duplicate,
  Undo,
  Redo,
  // View
  ZoomIn,
  ZoomOut,
  ActualSize,
  FitPage,
  FitWidth,
  // Format and dialogs
  TextDialog,
  BorderDialog,
  ImageDialog,
  PositionDialog,
  Properties,
  PageLayout,
  About,
  // Text formatting on the ribbon
  Bold,
  Italic,
  FontSmaller,
  FontBigger,
  TextTop,
  TextMiddle,
  TextBase,
  TextLeft,
  TextCentre,
  TextRight,
  TextFull,
  // Arrange
  AlignTops,
  AlignVCentres,
  AlignBases,
  AlignLefts,
  AlignHCentres,
  AlignRights,
  SizeTallest,
  SizeShortest,
  SizeSameHeight,
  SizeAvgHeight,
  SizeWidest,
  SizeThinnest,
  SizeSameWidth,
  SizeAvgWidth,
  NudgeUp,
  NudgeDown,
  NudgeRight,
  NudgeLeft,
  BringToFront,
  SendToBack,
  ToggleSnap,
  Metric,
  Imperial,
  Lock,
  Unlock,
  ToggleLock,
  Count
};

struct TCommand {
  std::function<void()> Run;
  // The keys of the command's menu-bar entry (none for most).
  QList<QKeySequence> Keys;
};
