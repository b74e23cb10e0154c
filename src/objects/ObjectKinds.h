#pragma once
// The kind table: one row per kind of design object, with its class name as layout files
// store it, its constructor, the creation tools that make it and the dialog its
// Properties command opens. The class factory, the tools, the Properties command and
// paste all read this one table, so adding a kind touches only its own files and its row.
#include <QString>

#include <vector>

class TDesignObject;

// The creation tools, by the number the main window keeps as its chosen tool.
enum TToolNumber : int {
  ttRect = 0,
  ttRoundRect = 1,
  ttEllipse = 2,
  ttCircle = 3,
  ttVLine = 4,
  ttHLine = 5,
  ttPicture = 6,
  ttLabel = 7,
  ttBarcode = 8,
  ttBarcode2D = 9,
  ttImage = 10,
  // The outline tools of the Borders toolbar, 11 to 32; 21 draws all four sides.
  ttOutlineFirst = 11,
  ttOutlineTopLeft = 11,
  ttOutlineTopRight,
  ttOutlineTop,
  ttOutlineBottomLeft,
  ttOutlineBottomRight,
  ttOutlineBottom,
  ttOutlineLeft,
  ttOutlineRight,
  ttOutlineHorizontal,
  ttOutlineVertical,
  ttOutlineBox,
  ttOutlineL,
  ttOutlineR,
  ttOutlineT,
  ttOutlineB,
  ttOutlineLT,
  ttOutlineRT,
  ttOutlineBT,
  ttOutlineTT,
  ttOutlineX,
  ttOutlineLHR,
  ttOutlineTVB,
  ttOutlineLast = ttOutlineTVB,
  ttArrowLeft = 41,
  ttArrowRight,
  ttArrowUp,
  ttArrowDown,
  ttStar,
  ttCallout,
  ttTriangleLeft,
  ttTriangleRight,
  ttTriangleUp,
  ttTriangleDown,
  ttParallelLeft,
  ttParallelRight,
};

// The dialog that Properties opens for the first selected object.
enum class TKindDialog { Text, Image, ImagePath, Barcode, Barcode2D };

using TDesignObjectCreator = TDesignObject* (*)();

struct TDesignKind {
  QString ClassName;
  TDesignObjectCreator Create = nullptr;
  // The tool numbers that make this kind (none for kinds that only arrive from files).
  std::vector<int> Tools;
  TKindDialog Dialog = TKindDialog::Text;
};

// Adds a row; a later row with the same class name replaces the earlier one.
void RegisterDesignKind(TDesignKind Kind);
// Fills the table with every kind the designer knows. Called once at start-up; later
// calls do nothing. Lookups call it too, so the table is never found empty.
void RegisterDesignKinds();
// The row of a class name (exact comparison), or null.
const TDesignKind* FindDesignKind(const QString& ClassName);
// The row of the kind a tool makes; the plain object's row for a tool no kind claims.
const TDesignKind& DesignKindOfTool(int Tool);
// Every row, in registration order.
const std::vector<TDesignKind>& DesignKinds();

// The class factory: a new object of the named kind; a name no kind has registered gives a
// plain TDesignObject. The caller owns the result.
TDesignObject* DesignObjectFromClassName(const QString& ClassName);
// A new object of a row FindDesignKind gave; a plain TDesignObject for null.
TDesignObject* DesignObjectOfKind(const TDesignKind* Kind);
