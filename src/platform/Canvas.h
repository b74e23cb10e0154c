#pragma once
// TCanvas: the drawing surface every object, ruler and page draws through. It wraps a
// QPainter with a pen, a brush and a font in the model's own terms (colours as TColor,
// pen and brush styles by their stored ordinals, font size in points) and offers the
// operations of the classic canvas with its pixel rules: rectangles exclude their right
// and bottom edges, LineTo does not paint its end point, a pen of width 0 paints one
// pixel, clear styles paint nothing. Screen, printer and PDF output share this one path.
#include "platform/CanvasTypes.h"
#include "platform/Colors.h"
#include "platform/Rounding.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <climits>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QSvgRenderer;

struct TPen {
  TColor Color = clBlack;
  TPenStyle Style = psSolid;
  int Width = 1;
  TPenMode Mode = pmCopy;
  bool operator==(const TPen&) const = default;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  // When not null, the brush paints this pattern, tiled from the canvas origin.
  QImage Bitmap;
  bool operator==(const TBrush& o) const
  {
    return Color == o.Color && Style == o.Style && Bitmap.cacheKey() == o.Bitmap.cacheKey();
  }
};

struct TFont {
  QString Name = QStringLiteral("Tahoma");
  int Size = 8; // points
  TColor Color = clBlack;
  int Style = 0;       // TFontStyleBit bits
  int Orientation = 0; // tenths of a degree, counter-clockwise
  bool operator==(const TFont&) const = default;
};

struct TTextLayoutCache;

class TCanvas {
public:
  // Texts longer than this many characters are measured and drawn only as far as they
  // can show; shorter ones are measured whole.
  static constexpr qsizetype kLongText = 4096;

  // Draws on Painter, which must stay active while the canvas is used. Font sizes are
  // turned into pixels with the painter's device resolution, or with the resolution of
  // ReferenceDevice when one is given (a recording canvas measures like its reference).
  explicit TCanvas(QPainter* Painter, QPaintDevice* ReferenceDevice = nullptr);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QPainter* Painter() const { return FPainter; }

  // The state. Changes take effect on the next drawing call.
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }

  // Vertical pixels per inch used for font sizes.
  int FontResolution() const { return FFontDpi; }

  // Outline with the pen, interior with the brush; right and bottom edges exclusive.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // Paints the rectangle with the brush only (x2 and y2 exclusive).
  void FillRect(int x1, int y1, int x2, int y2);
  void FillRect(const TRect& r) { FillRect(r.Left, r.Top, r.Right, r.Bottom); }
  // A rounded rectangle whose corners are quarter ellipses of rx × ry.
  void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry);
  // The ellipse inscribed in the rectangle (x2 and y2 exclusive).
  void Ellipse(int x1, int y1, int x2, int y2);
  // Counter-clockwise arc of the ellipse inscribed in (x1, y1, x2, y2), from the radial
  // through (x3, y3) to the radial through (x4, y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Closed polygon: outline with the pen, interior with the brush.
  void Polygon(const std::vector<QPoint>& Points);
  // Open polyline with the pen.
  void Polyline(const std::vector<QPoint>& Points);
  // Real-valued shapes painted with the brush only, no outline: vector pictures such as
  // barcode symbols place them at fractional positions under the transform.
  void FillRectF(const QRectF& r);
  void FillPolygonF(const std::vector<QPointF>& Points);
  // The ellipse inscribed in Outer; when Inner is not empty, the ellipse inscribed in it
  // stays unpainted (a ring).
  void FillEllipseF(const QRectF& Outer, const QRectF& Inner = QRectF());
  void MoveTo(int x, int y) { FPenPos = QPoint(x, y); }
  // A line from the pen position to (x, y), the end point itself not painted.
  void LineTo(int x, int y);
  QPoint PenPos() const { return FPenPos; }

  // Pictures at their natural size, or stretched into a rectangle (x2, y2 exclusive).
  void Draw(int x, int y, const QImage& Image);
  void StretchDraw(const TRect& r, const QImage& Image);
  // A vector picture stretched into r (x2, y2 exclusive) and clipped to it. It goes to
  // the device as vectors, so printer and PDF output stay sharp at any scale.
  void StretchDraw(const TRect& r, QSvgRenderer& Renderer);

  // Single-line text with the top-left corner of its cell at (x, y). Honours the font
  // orientation and a pending text justification (which it then clears).
  void TextOut(int x, int y, const QString& Text);
  int TextWidth(const QString& Text);
  // Height of a line of the font: ascent plus descent.
  int TextHeight(const QString& Text);
  QSize TextExtent(const QString& Text) { return QSize(TextWidth(Text), TextHeight(Text)); }
  // The width of s in the current font; a long s (more than kLongText characters) is
  // measured piece by piece only until the width exceeds Cap, and the width so far is
  // returned. Reached is set to how many characters were measured. DT::EXPANDTABS in
  // Flags expands tabs.
  int CappedWidth(QStringView s, unsigned Flags, int Cap, qsizetype* Reached = nullptr);
  // The x beyond which nothing drawn now can show: the right edge of the clip, or of the
  // device (INT_MAX when unknown). x is returned when nothing can show at all.
  int VisibleRight(int x);
  // Ascent of the current font.
  int TextAscent();
  // Average character width of the current font (the width of "x").
  int AverageCharWidth();

  // Multi-line text in R with the DT flags: lines end at CR, LF or CR LF; DT::WORDBREAK
  // breaks them at spaces to fit R's width; DT::END_ELLIPSIS ends a line that still does
  // not fit with "..."; output is clipped to R unless DT::NOCLIP. Returns the height of
  // the text. With DT::CALCRECT nothing is drawn and R's bottom (and right) are set to the
  // measured extent.
  int DrawText(const QString& Text, TRect& R, unsigned Flags);
  // The same; when Cache is given, the lines laid out for drawing are kept in it, and
  // drawing the same text in a box of the same size with the same flags and font lays
  // it out no more.
  int DrawText(const QString& Text, TRect& R, unsigned Flags, TTextLayoutCache* Cache);

  // Moves R's top to where the first line of Text, drawn in R with Flags, goes when the
  // text sits at R's bottom (Bottom) or halfway between R's top and bottom. A long text
  // (more than kExactLayout characters) of more lines than R can show is laid out only
  // around the part that can show: Part is then set to that part, to be drawn in place of
  // Text, and the part's lines are placed as the whole text's would be (the place is
  // estimated from where the part lies in the text). Otherwise Part is left null.
  void AlignVertically(const QString& Text, TRect& R, unsigned Flags, bool Bottom, QString& Part);

  // Texts and lines up to this many characters are laid out and measured whole whatever
  // their alignment; longer ones only around the part that can show.
  static constexpr qsizetype kExactLayout = qsizetype(1) << 16;

  // Of a line of s centred on a point and wider than Reach pixels to either side of it,
  // the slice that can lie within Reach of the point: its first character is returned (a
  // piece early, for shaping), Offset is set to where that character goes from the point
  // along the line, and Count to the slice's length. The line's width is estimated from
  // samples spread over it.
  qsizetype CentredSlice(QStringView s, int Reach, int& Offset, qsizetype& Count);

  // How many characters the canvas has measured (shaped to find their width) so far.
  qsizetype MeasuredChars() const { return FMeasured; }
  // The same, counted over every canvas (a recording canvas inside an object's drawing too).
  static qsizetype AllMeasuredChars();

  // Spreads Extra pixels over the Count break characters (spaces) of the next TextOut.
  void SetTextJustification(int Extra, int Count);

  // Moves the canvas origin to Origin (in the painter's coordinates at construction);
  // the world transform applies on top of it.
  void SetOrigin(const QPoint& Origin);
  // Back to a fresh canvas: black solid pen of width 1, white solid brush, the default
  // font, no justification, copy mode. Objects start their painting from this state.
  void ResetState();

  // World transform applied to everything drawn after it (on top of the origin).
  void SetWorldTransform(const QTransform& t);
  QTransform WorldTransform() const { return FWorld; }

  // The font the canvas would draw with now.
  QFont CurrentQFont();
  QFontMetrics& Metrics();

private:
  friend struct TTextLayoutCache;
  struct TFontEntry;
  // Orders the corners of a shape; false when the shape is under two pixels either way,
  // in which case it was drawn as a rectangle.
  bool ShapeCorners(int& x1, int& y1, int& x2, int& y2);
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  void ApplyMode();
  bool PenVisible() const { return FPen.Style != psClear; }
  bool BrushVisible() const { return FBrush.Style != bsClear; }
  // A laid-out line: a stretch of the text, or a text of its own (an ellipsis, a joined
  // single line). Wide: a long line known to be wider than the layout width, whose exact
  // width was not measured.
  struct Line {
    qsizetype Start = 0, Length = 0;
    QString Owned;
    bool HasOwned = false;
    int Width = 0;
    bool Wide = false;
    // The line's characters, of Text or its own.
    QStringView TextIn(const QString& Text) const
    {
      return HasOwned ? QStringView(Owned) : QStringView(Text).mid(Start, Length);
    }
  };
  // Where a text is cut, never between the halves of a surrogate pair: an end (exclusive)
  // moves back before the pair; a start on its second half moves by Step (-1 to take the
  // whole pair, +1 to leave it).
  static qsizetype EndOffPair(QStringView s, qsizetype End);
  static qsizetype StartOffPair(QStringView s, qsizetype Start, int Step);

  // Laying out. The lines of Text in Width pixels with Flags, at most
  // MaxLines of them: one a paragraph, or, with word wrap, as many as its words need.
  struct TLineLayout;
  std::vector<Line> LayoutLines(const QString& Text, int Width, unsigned Flags, size_t MaxLines);
  // Wrapping: the lines of the paragraph Para, which starts at Pos of the text, broken at
  // spaces.
  void WrapParagraph(TLineLayout& L, qsizetype Pos, QStringView Para);
  // Adds a line. Its width is measured only when something needs it: the ellipsis here,
  // the alignment and the measured extent later (an unknown width is -1). A long line is
  // measured only as far as the width it has to fit, and is then Wide.
  void AddLine(TLineLayout& L, qsizetype Start, qsizetype Length, int KnownWidth = -1, bool Wide = false);
  // A line (of characters s) wider than Width cut so that it ends with "..." inside it.
  void EndWithEllipsis(Line& l, QStringView s, int Width, unsigned Flags);
  // Whether Cache holds the lines of Text drawn in a box of R's size with Flags in the
  // current font; RememberLayout records what its lines now depend on.
  bool LayoutCached(const TTextLayoutCache& Cache, const QString& Text, const TRect& R, unsigned Flags) const;
  void RememberLayout(TTextLayoutCache& Cache, const QString& Text, const TRect& R, unsigned Flags, bool Clip);
  // Measuring: the widths that the extent (DT::CALCRECT) or the centring of the lines needs.
  void MeasureLines(std::vector<Line>& Lines, const QString& Text, int Width, unsigned Flags);
  // The measured extent of the lines (Height high), set as R's bottom and right.
  static void SetExtent(const std::vector<Line>& Lines, TRect& R, unsigned Flags, int Height);
  // Whether drawing the lines needs clipping to R: not when every line lies inside it.
  bool NeedsClip(std::vector<Line>& Lines, const QString& Text, const TRect& R, unsigned Flags, int Height);
  // Placing: the lines drawn one below the other in R, each across R as Flags align it.
  void PlaceLines(std::vector<Line>& Lines, const QString& Text, const TRect& R, unsigned Flags, int Height, bool Clip);
  // Where line l starts across R; its characters s are narrowed to the part of a long line
  // that can show.
  int LineLeft(Line& l, QStringView& s, const TRect& R, unsigned Flags, bool Clip);

  // Measuring and single lines.
  int LineWidth(QStringView s, unsigned Flags);
  int Advance(QStringView s);
  // The width of s in the current font, uncached.
  int Measure(const QString& s);
  // Where a line of s, centred in Width pixels and wider than them, starts to show: its
  // first character that can show (a piece early, for shaping) is returned, and X is set
  // from R's left edge to where that character goes. The line's width is estimated from
  // samples spread over it.
  qsizetype CentredStart(QStringView s, int Width, int Left, int& X);
  // How many characters of s, drawn from a point Room pixels left of where nothing shows
  // any more, can show (all of a short s).
  qsizetype VisibleLength(QStringView s, int Room, unsigned Flags);
  // Where the end of s that fits in Room pixels begins (0 for a short s).
  qsizetype TailStart(QStringView s, int Room);
  // How many characters of a short s, drawn from a point Room pixels left of where
  // nothing shows any more, need drawing for what shows to come out the same.
  qsizetype ShownLength(QStringView s, int Room);
  // True when none of the ink of a short s, set on Baseline, can fall on the rows from
  // ClipTop to ClipBottom (exclusive) of pixel output; ClipTop INT_MIN: no clip.
  bool InkMisses(QStringView s, int Baseline, int ClipTop, int ClipBottom);
  // One line of text (no tabs to expand) in the current font, set on Baseline.
  void DrawShapedLine(const QPoint& Baseline, QStringView s);
  void DrawLineText(int x, int y, QStringView s, unsigned Flags, int VisibleWidth, int ClipTop = INT_MIN,
                    int ClipBottom = INT_MAX);

  QPainter* FPainter;
  QTransform FInitial;
  QTransform FBase;
  QTransform FWorld;
  int FFontDpi = 96;
  QPaintDevice* FMetricsDevice = nullptr;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  std::optional<TPen> FAppliedPen;
  std::optional<TBrush> FAppliedBrush;
  std::optional<TFont> FAppliedFont;
  std::optional<TPenMode> FAppliedMode;
  QFont FQFont;
  // The applied font's shared entry: its metrics, widths and character advances.
  std::shared_ptr<TFontEntry> FFontEntry;
  QFontMetrics* FMetrics = nullptr;
  QHash<QString, int>* FWidths = nullptr;
  static constexpr qsizetype kPiece = 256;
  QPoint FPenPos;
  int FJustifyExtra = 0;
  int FJustifyCount = 0;
  qsizetype FMeasured = 0;
};

// A text's lines as drawing laid them out, kept by whoever draws the same text again and
// again (an object, between repaints), with everything the layout depends on.
struct TTextLayoutCache {
  QString Text;
  QString FontName;
  int FontSize = 0, FontStyle = 0, Dpi = 0;
  int Width = -1, Height = -1;
  unsigned Flags = 0;
  bool Clip = true;
  std::vector<TCanvas::Line> Lines;
};

// Makes the QFont for a model font at Dpi: the pixel size is the point size × Dpi ÷ 72,
// rounded; sizes of 0 or less give the default 8-point size, absurd sizes are capped.
QFont MakeQFont(const TFont& f, int Dpi);
