/*
 * Tests how table and chart design objects paint, measure, own their columns and series, and
 * round-trip through XML. PaintOwn paints through Paint at the canvas origin, as the screen does;
 * Print draws through DrawOn at the object's page position. Both start from a kBackdrop-filled
 * image, so any pixel still kBackdrop was left alone, and InkColumns lists the touched x positions
 * along one row. KindPart cuts the kind's part out of a full object document and Lines builds the
 * expected CRLF text, while ReadBack recreates an object through the class-name factory. The
 * Tables fixture sets 96 dpi, so internal tenths of a millimetre convert to known pixel counts.
 */
#include "model/PageLayout.h"
#include "objects/Charts.h"
#include "objects/ObjectKinds.h"
#include "objects/Tables.h"
#include "platform/Canvas.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr unsigned kBackdrop = 0xCCDDEE; // what the object does not paint stays this colour

QImage Blank(int W, int H)
{
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  return img;
}

// Paints the object as the screen does, on its own canvas of ImgW x ImgH.
QImage PaintOwn(TDesignObject& o, int ImgW, int ImgH)
{
  QImage img = Blank(ImgW, ImgH);
  QPainter p(&img);
  TCanvas c(&p);
  o.Paint(c);
  return img;
}

// Draws the object at its position on a shared canvas, as printing does.
QImage Print(TDesignObject& o, int ImgW, int ImgH)
{
  QImage img = Blank(ImgW, ImgH);
  QPainter p(&img);
  TCanvas c(&p);
  o.DrawOn(c, true);
  return img;
}

// Columns are built on their own and handed over as unique_ptr, since AddCol and InsCol take
// ownership.
std::unique_ptr<TDesignColObject> Column(int InternalWidth, const QString& Content = QString())
{
  auto col = std::make_unique<TDesignColObject>();
  col->SetInternalWidth(InternalWidth);
  col->SetContent(Content);
  return col;
}

std::unique_ptr<TDesignChartSeries> Series(const QString& Content)
{
  auto s = std::make_unique<TDesignChartSeries>();
  s->SetContent(Content);
  return s;
}

// The x positions in row Y that are not the backdrop.
std::vector<int> InkColumns(const QImage& img, int Y)
{
  // The scan runs left to right, so the result is ascending and can be compared with an expected
  // vector directly.
  std::vector<int> xs;
  for (int x = 0; x < img.width(); ++x)
    if (PixelRgb(img, x, Y) != kBackdrop)
      xs.push_back(x);
  return xs;
}

// The kind's own part of an object's XML: from the first "Content" element (the content
// elements come first) to the end of the "DesignObject" element.
QByteArray KindPart(const QByteArray& Xml)
{
  // The leading CRLF anchors on the first indented Content element; adding 2 skips that line
  // break, so the slice starts at the element's indentation and ends just before the closing tag,
  // keeping the last line's CRLF. If either marker is missing the result is empty and the
  // comparison fails.
  const qsizetype from = Xml.indexOf("\r\n  <Content");
  const qsizetype to = Xml.lastIndexOf("</DesignObject>");
  if (from < 0 || to < 0)
    return QByteArray();
  return Xml.mid(from + 2, to - from - 2);
}

QByteArray Lines(std::initializer_list<const char*> L)
{
  QByteArray out;
  for (const char* s : L)
    out += QByteArray(s) + "\r\n";
  return out;
}

// A new object of ClassName from the class factory, read from Xml.
template <class T> std::unique_ptr<T> ReadBack(const QString& ClassName, const QByteArray& Xml)
{
  // The factory object is owned before the checks, so it is freed on every failure path; null
  // comes back when the class name makes another type, the factory gives null, or the XML does not
  // read.
  std::unique_ptr<TDesignObject> o(DesignObjectFromClassName(ClassName));
  if (!dynamic_cast<T*>(o.get()) || !o->FromXMLString2(QString::fromUtf8(Xml)))
    return nullptr;
  // The dynamic_cast above has already proved the type, so releasing into a T-typed owner hands
  // over the same object.
  return std::unique_ptr<T>(static_cast<T*>(o.release()));
}

class Tables : public ::testing::Test {
protected:
  // At 96 dpi, 20 mm comes to 75.59 pixels, which the tests expect rounded to 76.
  void SetUp() override { Units.SetResolution(96); }
  TDesignUnits Units;
};

} // namespace

// --- Tables --------------------------------------------------------------------------------

TEST_F(Tables, NewTableAndColumnDefaults)
{
  TDesignTableObject t;
  // Before any painting or measuring, the reported pixel sizes are 8 for the 80-unit row height
  // and 10 for a 200-unit column.
  EXPECT_EQ(t.Autosize(), 1);
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.RowHeightInternal(), 80);
  EXPECT_EQ(t.RowHeight(), 8);
  EXPECT_FALSE(t.AutosizeRows());
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.getSeriesCount(), 0);

  TDesignColObject col;
  EXPECT_EQ(col.InternalWidth(), 200);
  EXPECT_EQ(col.Width(), 10);
  EXPECT_EQ(col.FontName(), "Arial");
  EXPECT_EQ(col.BackColor(), clWhite);
  EXPECT_EQ(col.ForeColor(), clBlack);
  EXPECT_EQ(col.HAlign(), daLeft);
  EXPECT_EQ(col.VAlign(), vaTop);
  EXPECT_TRUE(col.Caption().isEmpty() && col.Content().isEmpty() && col.Format().isEmpty());
}

TEST_F(Tables, WithoutColumnsOnlyTheOutlineIsDrawn)
{
  TDesignTableObject t;
  t.SetUnits(&Units);
  t.SetBounds(0, 0, 100, 40);
  // The yellow fill must not show: only the one-pixel outline is drawn, on rows 0 and 39 and
  // columns 0 and 99, the last row and column of the 100 x 40 object.
  t.SetFillColour(clYellow); // a table has no fill of its own
  const QImage img = PaintOwn(t, 100, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool edge = x == 0 || y == 0 || x == 99 || y == 39;
      ASSERT_EQ(PixelRgb(img, x, y), edge ? 0u : kBackdrop) << x << "," << y;
    }
}

TEST_F(Tables, ThreeColumnsOf20mmAt96Dpi)
{
  struct Case {
    int Border;
    std::vector<int> Separators; // x of the column separators, then the right edge
  };
  // A pen of width 0 still paints one pixel.
  for (const Case& k : {Case{1, {0, 77, 153, 299}}, Case{0, {0, 76, 152, 299}}}) {
    SCOPED_TRACE(k.Border);
    TDesignTableObject t;
    t.SetUnits(&Units);
    t.SetBounds(0, 0, 300, 50);
    t.SetBorderWidth(k.Border);
    t.SetBorderColour(clRed);
    for (int i = 0; i < 3; ++i)
      t.AddCol(Column(200));
    const QImage img = PaintOwn(t, 300, 50);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(t.getCol(i)->Width(), 76) << "75.59 pixels, rounded";
    EXPECT_EQ(InkColumns(img, 25), k.Separators) << "no separator after the last column";
    // Each separator runs from the top down to the outline's bottom edge.
    EXPECT_EQ(PixelRgb(img, k.Separators[1], 1), 0xFF0000u);
    EXPECT_EQ(PixelRgb(img, k.Separators[2], 48), 0xFF0000u);
  }
}

TEST_F(Tables, ColumnsRunPastTheRightEdge)
{
  TDesignTableObject t;
  t.SetUnits(&Units);
  t.SetBounds(0, 0, 100, 30);
  t.AddCol(Column(300)); // 113 pixels: the separator lies beyond the object
  t.AddCol(Column(100));
  const QImage img = PaintOwn(t, 200, 30);
  // 300 units are 30 mm, or 113.39 pixels, rounded to 113; with the border the separator lands at
  // 1 + 113 = 114, outside the 100-pixel object but still drawn on the wider image.
  EXPECT_EQ(t.getCol(0)->Width(), 113);
  EXPECT_EQ(PixelRgb(img, 114, 15), 0u);
  EXPECT_EQ(PixelRgb(img, 99, 15), 0u) << "the outline";
}

TEST_F(Tables, OwnCanvasDrawsAtTheOriginWhateverTheTop)
{
  TDesignTableObject t;
  t.SetUnits(&Units);
  // The table's top is 300, yet Paint draws from the canvas origin: the outline ends on row 39,
  // and row 339, where a drawing at the page position would be, stays empty.
  t.SetBounds(10, 300, 100, 40);
  t.AddCol(Column(200));
  t.AddCol(Column(200));
  const QImage img = PaintOwn(t, 120, 400);
  EXPECT_EQ(PixelRgb(img, 50, 39), 0u) << "the bottom edge at H - 1";
  EXPECT_EQ(PixelRgb(img, 50, 40), kBackdrop);
  EXPECT_EQ(InkColumns(img, 339), std::vector<int>{});
  EXPECT_EQ(PixelRgb(img, 77, 38), 0u) << "the separator reaches the bottom edge";
}

TEST_F(Tables, PrintedOutlineIsOnePixelLarger)
{
  TDesignTableObject t;
  t.SetUnits(&Units);
  t.SetBounds(20, 30, 100, 40);
  t.AddCol(Column(200));
  t.AddCol(Column(200));
  const QImage img = Print(t, 200, 100);
  // Outline from (20, 30) to (120, 70) inclusive: 101 x 41 pixels.
  EXPECT_EQ(InkColumns(img, 50), (std::vector<int>{20, 20 + 1 + 76, 120}));
  EXPECT_EQ(PixelRgb(img, 70, 30), 0u);
  EXPECT_EQ(PixelRgb(img, 70, 70), 0u);
  EXPECT_EQ(PixelRgb(img, 70, 71), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 70, 29), kBackdrop);
  EXPECT_EQ(PixelRgb(img, 19, 50), kBackdrop);

  // On screen the same table is 100 x 40.
  const QImage own = PaintOwn(t, 200, 100);
  // The same separator at 77, but the right edge at width - 1 = 99 rather than at 100 as in print.
  EXPECT_EQ(InkColumns(own, 20), (std::vector<int>{0, 77, 99}));
}

TEST_F(Tables, ColumnListOwnership)
{
  TDesignTableObject t;
  // AddCol returns the new column's index; a null column is refused with -1 and not counted.
  EXPECT_EQ(t.AddCol(Column(100, "a")), 0);
  EXPECT_EQ(t.AddCol(Column(100, "c")), 1);
  t.InsCol(1, Column(100, "b"));
  EXPECT_EQ(t.AddCol(nullptr), -1);
  ASSERT_EQ(t.Count(), 3);
  // A table reports one series per column, and getContent reads each column's content in list
  // order.
  EXPECT_EQ(t.getSeriesCount(), 3);
  EXPECT_EQ(t.getContent(0), "a");
  EXPECT_EQ(t.getContent(1), "b");
  EXPECT_EQ(t.getContent(2), "c");
  // getCol returns null for any index outside 0 to Count() - 1.
  EXPECT_EQ(t.getCol(t.Count()), nullptr);
  EXPECT_EQ(t.getCol(-1), nullptr);

  TDesignColObject* first = t.getCol(0);
  // DelCol hands ownership of the removed column to the caller; an out-of-range index returns null
  // and leaves the list alone.
  std::unique_ptr<TDesignColObject> taken = t.DelCol(0);
  ASSERT_EQ(taken.get(), first);
  EXPECT_EQ(taken->Content(), "a") << "the removed column is alive and the caller's";
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.getContent(0), "b");
  EXPECT_EQ(t.DelCol(2), nullptr);
  EXPECT_EQ(t.Count(), 2);
  t.InsCol(99, std::move(taken));
  EXPECT_EQ(t.getContent(2), "a") << "an insertion past the end appends";
}

TEST(TableColumns, AlignmentFromIntegers)
{
  struct Case {
    int Value;
    TAlignments H;
    TVerticalAlignment V;
  };
  // Every column starts at daFull / vaCenter; out-of-range values leave them.
  for (const Case& k : {Case{0, daLeft, vaTop}, Case{1, daRight, vaBottom}, Case{2, daCenter, vaCenter},
                        Case{3, daFull, vaCenter}, Case{4, daFull, vaCenter}, Case{-1, daFull, vaCenter}}) {
    TDesignColObject col;
    col.SetHAlign(daFull);
    col.SetVAlign(vaCenter);
    col.SetHALignInt(k.Value);
    col.SetVAlignInt(k.Value);
    EXPECT_EQ(col.HAlign(), k.H) << k.Value;
    EXPECT_EQ(col.VAlign(), k.V) << k.Value;
  }
  // A fresh column starts at vaTop and daLeft; 3 is outside the vertical range and 4 outside the
  // horizontal one, so both defaults stay.
  TDesignColObject col;
  col.SetVAlignInt(3);
  col.SetHALignInt(4);
  EXPECT_EQ(col.VAlign(), vaTop);
  EXPECT_EQ(col.HAlign(), daLeft);
}

TEST_F(Tables, TakesNoPartInPropertyLists)
{
  TDesignTableObject t;
  TNameValueList list;
  // A table writes no property lines and never clears or narrows a list it is given, whether
  // merging or not.
  t.GetPropertyList(list, false);
  EXPECT_EQ(list.Count(), 0) << "a table selected alone gives an empty list";

  list.Add("STALE=1");
  t.GetPropertyList(list, false);
  ASSERT_EQ(list.Count(), 1) << "nor does it clear the list";
  EXPECT_EQ(list.Strings(0), "STALE=1");

  TDesignObject plain;
  plain.SetFontSize(12); // differs from the table's own font size
  TNameValueList merged;
  plain.GetPropertyList(merged, false);
  const QString before = merged.Text();
  t.GetPropertyList(merged, true);
  EXPECT_EQ(merged.Text(), before) << "merging a table narrows nothing";

  // SetPropertyByName ignores names that match the table's own settings but still applies common
  // ones such as LEFT.
  t.SetPropertyByName("Content", "Orders.Total");
  t.SetPropertyByName("DataType", "3");
  EXPECT_TRUE(t.Content().isEmpty()) << "no name reaches the table's own settings";
  EXPECT_EQ(t.DataType(), 0);
  t.SetPropertyByName("LEFT", "7");
  EXPECT_EQ(t.Left(), 7) << "the common settings still apply";
}

TEST_F(Tables, AutosizeKeepsTheCurrentHeight)
{
  TDesignTableObject t;
  t.SetUnits(&Units);
  // The five-line text would give another height; GetTextHeight reports the current height of 37
  // instead.
  t.SetBounds(0, 0, 100, 37);
  t.SetText("One\r\nTwo\r\nThree\r\nFour\r\nFive"); // would measure differently as text
  t.AddCol(Column(200));
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  TCanvas c(&p);
  // Starting at -1 proves GetTextHeight writes the value.
  int size = -1;
  t.GetTextHeight(c, size);
  EXPECT_EQ(size, 37);
  EXPECT_EQ(t.getCol(0)->Width(), 76) << "measuring refreshes the pixel sizes";
  // 80 units are 8 mm, 30.24 pixels, rounded to 30.
  EXPECT_EQ(t.RowHeight(), 30) << "8 mm at 96 dpi";
}

TEST_F(Tables, WithoutUnitsStoreValuesCountAsPixels)
{
  TDesignTableObject t; // no units, as the object's own store bounds then are pixels
  t.SetStoreBounds(0, 0, 120, 20);
  t.AddCol(Column(50));
  t.AddCol(Column(50));
  const QImage img = PaintOwn(t, 120, 20);
  EXPECT_EQ(t.getCol(0)->Width(), 50);
  // Without units a 50-unit column is 50 pixels, so with the border the separator falls at 1 + 50
  // = 51 and the right edge at 119.
  EXPECT_EQ(InkColumns(img, 10), (std::vector<int>{0, 51, 119}));
}

TEST_F(Tables, XmlWithThreeColumnsRoundTrips)
{
  TDesignTableObject t;
  t.SetStoreBounds(100, 200, 600, 300);
  t.SetContent("Orders");
  t.SetFormat("f");
  t.SetSummary(2);
  t.SetDataType(4);
  // Row height 65 and rows autosizing both differ from the defaults (80, off), so the round trip
  // proves each is written and read.
  t.SetRowHeightInternal(65);
  t.SetAutosizeRows(true);
  const char* names[] = {"Date", "Customer", "Total & tax"};
  for (int i = 0; i < 3; ++i) {
    // Widths 150 to 152 and contents Orders.F0 to F2 keep the columns apart; HAlign codes 1 to 3
    // and VAlign codes 0 to 2 end at daFull and vaCenter, as checked after reading back.
    auto col = Column(150 + i, QString("Orders.F%1").arg(i));
    col->SetCaption(names[i]);
    col->SetFormat(i == 2 ? "0.00" : "");
    col->SetDataType(i);
    col->SetForeColor(i == 1 ? clRed : clBlack);
    col->SetBackColor(i == 2 ? TColor(0xFF00000F) : clWhite); // a system colour
    col->SetHALignInt(i + 1);
    col->SetVAlignInt(i);
    col->SetFontName(i == 0 ? "Arial" : "Courier New");
    t.AddCol(std::move(col));
  }
  const QByteArray xml = t.ToXMLBytes2();
  // Booleans are written as -1 and 0. Colours are written as signed 32-bit integers: clRed as 255,
  // clWhite as 16777215, and 0xFF00000F as -16777201. The ampersand in the caption is escaped as
  // &amp;.
  const QByteArray expected = Lines({
      "  <Content>Orders</Content>",
      "  <Format>f</Format>",
      "  <Summary>2</Summary>",
      "  <DataType>4</DataType>",
      "  <RowHeight>65</RowHeight>",
      "  <AutosizeRows>-1</AutosizeRows>",
      "  <Columns>",
      "    <Column>",
      "      <Content>Orders.F0</Content>",
      "      <Caption>Date</Caption>",
      "      <Format/>",
      "      <DataType>0</DataType>",
      "      <Width>150</Width>",
      "      <Color>0</Color>",
      "      <BackColor>16777215</BackColor>",
      "      <HAlign>1</HAlign>",
      "      <VAlign>0</VAlign>",
      "      <Font>Arial</Font>",
      "    </Column>",
      "    <Column>",
      "      <Content>Orders.F1</Content>",
      "      <Caption>Customer</Caption>",
      "      <Format/>",
      "      <DataType>1</DataType>",
      "      <Width>151</Width>",
      "      <Color>255</Color>",
      "      <BackColor>16777215</BackColor>",
      "      <HAlign>2</HAlign>",
      "      <VAlign>1</VAlign>",
      "      <Font>Courier New</Font>",
      "    </Column>",
      "    <Column>",
      "      <Content>Orders.F2</Content>",
      "      <Caption>Total &amp; tax</Caption>",
      "      <Format>0.00</Format>",
      "      <DataType>2</DataType>",
      "      <Width>152</Width>",
      "      <Color>0</Color>",
      "      <BackColor>-16777201</BackColor>",
      "      <HAlign>3</HAlign>",
      "      <VAlign>2</VAlign>",
      "      <Font>Courier New</Font>",
      "    </Column>",
      "  </Columns>",
  });
  EXPECT_EQ(KindPart(xml), expected);
  EXPECT_TRUE(xml.contains("<TYPE>TDesignTableObject</TYPE>"));

  auto back = ReadBack<TDesignTableObject>("TDesignTableObject", xml);
  ASSERT_NE(back, nullptr);
  // Writing the read-back table must give byte-identical XML, so no element may be lost, reordered
  // or reformatted.
  EXPECT_EQ(back->ToXMLBytes2(), xml);
  ASSERT_EQ(back->Count(), 3);
  EXPECT_EQ(back->getCol(2)->Caption(), "Total & tax");
  EXPECT_EQ(back->getCol(2)->HAlign(), daFull);
  EXPECT_EQ(back->getCol(2)->VAlign(), vaCenter);
  EXPECT_EQ(back->getCol(2)->BackColor(), TColor(0xFF00000F));
  EXPECT_EQ(back->RowHeightInternal(), 65);
  EXPECT_TRUE(back->AutosizeRows());

  // Reading into a table that already has columns appends to them.
  TDesignTableObject more;
  more.AddCol(Column(80, "Existing"));
  // FromXMLString2 does not clear existing columns: the three read columns follow the one already
  // there, giving 4.
  ASSERT_TRUE(more.FromXMLString2(QString::fromUtf8(xml)));
  ASSERT_EQ(more.Count(), 4);
  EXPECT_EQ(more.getContent(0), "Existing");
  EXPECT_EQ(more.getContent(3), "Orders.F2");
}

TEST_F(Tables, XmlWithoutColumnsWritesNoColumnsElement)
{
  TDesignTableObject t;
  t.SetStoreBounds(0, 0, 400, 100);
  const QByteArray xml = t.ToXMLBytes2();
  // With no columns the Columns element is left out; the common part still records the table's
  // default Autosize of 1.
  EXPECT_EQ(KindPart(xml), Lines({"  <Content/>", "  <Format/>", "  <Summary>0</Summary>", "  <DataType>0</DataType>",
                                  "  <RowHeight>80</RowHeight>", "  <AutosizeRows>0</AutosizeRows>"}));
  EXPECT_TRUE(xml.contains("<Autosize>1</Autosize>"));
  auto back = ReadBack<TDesignTableObject>("TDesignTableObject", xml);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Count(), 0);
  EXPECT_EQ(back->ToXMLBytes2(), xml);
}

TEST_F(Tables, ColumnsReadFromElementsOfAnyName)
{
  TDesignTableObject t;
  // Every child of Columns makes a column, whatever its tag: both Col and the empty Other count.
  ASSERT_TRUE(
      t.FromXMLString2("<DesignObject><TYPE>TDesignTableObject</TYPE><Columns><Col><Width>90</Width><HAlign>7</HAlign>"
                       "<VAlign>2</VAlign></Col><Other/></Columns></DesignObject>"));
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.getCol(0)->InternalWidth(), 90);
  EXPECT_EQ(t.getCol(0)->HAlign(), daLeft) << "7 is out of range";
  // VAlign 2 is in range and gives vaCenter.
  EXPECT_EQ(t.getCol(0)->VAlign(), vaCenter);
  EXPECT_EQ(t.getCol(1)->InternalWidth(), 200) << "missing elements keep the defaults";
}

// --- Charts --------------------------------------------------------------------------------

TEST(Charts, NewChartDefaults)
{
  TDesignChart c;
  EXPECT_EQ(c.ChartType(), 0);
  EXPECT_TRUE(c.AutoSizeChart());
  EXPECT_FALSE(c.DrawAxes() || c.DrawNumbers() || c.DrawLegends() || c.DrawSeriesLegends() || c.DrawTitle() ||
               c.DrawXAxisLabel() || c.DrawYAxisLabel() || c.DrawPoints() || c.SingleAxis());
  EXPECT_EQ(c.LegendPosition(), 0);
  EXPECT_EQ(c.ColourMode(), 0);
  EXPECT_EQ(c.MinAxis(), 0.0);
  EXPECT_EQ(c.MaxAxis(), 0.0);
  EXPECT_TRUE(c.Title().isEmpty() && c.XAxisLabel().isEmpty() && c.YAxisLabel().isEmpty());
  EXPECT_EQ(c.NumSeries(), 0);
  EXPECT_TRUE(c.Legends().isEmpty());
  EXPECT_EQ(c.getSeriesCount(), 0);

  TDesignChartSeries s;
  EXPECT_EQ(s.Color(), 0);
  EXPECT_EQ(s.MinAxis(), 0.0);
  EXPECT_EQ(s.MaxAxis(), 0.0);

  // Charts inherit the content lines of property lists.
  TNameValueList list;
  c.SetContent("Sales");
  c.GetPropertyList(list, false);
  EXPECT_EQ(list.Values("Content"), "Sales");
  // DataType is the last line, so a chart adds nothing after the inherited content lines.
  EXPECT_EQ(list.Names(list.Count() - 1), "DataType");
}

TEST(Charts, ThreeBarSampleOnScreenAndPrinted)
{
  struct Bar {
    int X1, Y1, X2;
    unsigned Rgb;
  };
  // Each bar as left x, top y, right x and fill colour; all stand on y = 20, and neighbouring bars
  // share an edge x.
  const Bar bars[] = {{8, 12, 16, 0xFF0000u}, {16, 4, 24, 0x0000FFu}, {24, 8, 32, 0x008000u}};
  for (bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printed" : "on screen");
    TDesignChart c;
    c.SetBounds(40, 60, 100, 50);
    c.SetFillColour(clWhite);
    c.SetBorderShape(bshNone); // a white fill, and the black pen of width 1 left for the bars
    const QImage img = printing ? Print(c, 200, 150) : PaintOwn(c, 100, 50);
    // Printing draws at the page position (40, 60) and painting draws at the origin, so every
    // expected pixel is shifted by ox, oy.
    const int ox = printing ? 40 : 0, oy = printing ? 60 : 0;
    for (const Bar& b : bars) {
      SCOPED_TRACE(b.X1);
      // An outlined bar covers x1 to x2 - 1 and y1 to 19: the outline's corners are at (x1, y1)
      // and (x2 - 1, 19), with the fill inside.
      EXPECT_EQ(PixelRgb(img, ox + b.X1 + 1, oy + b.Y1 + 1), b.Rgb) << "inside, top left";
      EXPECT_EQ(PixelRgb(img, ox + b.X2 - 2, oy + 18), b.Rgb) << "inside, bottom right";
      EXPECT_EQ(PixelRgb(img, ox + b.X1, oy + b.Y1), 0u) << "the outline's top-left corner";
      EXPECT_EQ(PixelRgb(img, ox + b.X2 - 1, oy + 19), 0u) << "its bottom-right corner";
      EXPECT_EQ(PixelRgb(img, ox + b.X1 + 1, oy + b.Y1 - 1), 0xFFFFFFu) << "above the bar";
      EXPECT_EQ(PixelRgb(img, ox + b.X1 + 1, oy + 20), 0xFFFFFFu) << "the bars stand on y = 20";
    }
    EXPECT_EQ(PixelRgb(img, ox + 7, oy + 15), 0xFFFFFFu);
    EXPECT_EQ(PixelRgb(img, ox + 32, oy + 15), 0xFFFFFFu);
    if (printing) {
      // (12, 16) lies inside the red bar on screen; in print it must stay the backdrop, so the
      // sample is drawn only at the page position.
      EXPECT_EQ(PixelRgb(img, 12, 16), kBackdrop) << "nothing at the origin of the page";
    }
  }
}

TEST(Charts, BarsUseTheCurrentPen)
{
  TDesignChart c;
  c.SetBounds(0, 0, 60, 30);
  // With a rectangular border the bars are outlined in the border pen, here fuchsia, while their
  // fills keep their own colours.
  c.SetBorderShape(bshRect);
  c.SetBorderColour(clFuchsia);
  const QImage img = PaintOwn(c, 60, 30);
  EXPECT_EQ(PixelRgb(img, 8, 15), 0xFF00FFu) << "the red bar's outline in the border pen";
  EXPECT_EQ(PixelRgb(img, 31, 19), 0xFF00FFu) << "the green bar's";
  EXPECT_EQ(PixelRgb(img, 12, 16), 0xFF0000u);
  EXPECT_EQ(PixelRgb(img, 20, 10), 0x0000FFu);
  EXPECT_EQ(PixelRgb(img, 28, 14), 0x008000u);
}

TEST(Charts, TitleIsCentredInTheCanvasFont)
{
  QImage probe(1, 1, QImage::Format_RGB32);
  QPainter pp(&probe);
  TCanvas measure(&pp);
  measure.Font().Name = "Arial";
  // A title 60 pixels wide in this font; the width is asked of the canvas.
  QString title;
  int size = 8;
  // Tries sizes 8 to 20, building at each the longest run of '0' no wider than 60 pixels, and
  // stops at the first run exactly 60 wide. The loop's increment runs after that size too, so the
  // size is read back from the canvas font, not from the loop variable.
  for (; size <= 20 && measure.TextWidth(title) != 60; ++size) {
    measure.Font().Size = size;
    title.clear();
    while (measure.TextWidth(title + "0") <= 60)
      title += "0";
  }
  ASSERT_EQ(measure.TextWidth(title), 60) << "no run of digits measures 60 pixels";
  const int fontSize = measure.Font().Size;

  // With ox 0 the text is drawn at the canvas origin; with ox 30 the true flag draws at the
  // object's position, moving it down by the top of 10 as well.
  for (int ox : {0, 30}) {
    SCOPED_TRACE(ox);
    TDesignChart c;
    c.SetBounds(ox, 10, 200, 40);
    c.SetTitle(title);
    c.SetDrawTitle(true);
    QImage img = Blank(260, 60), ref = Blank(260, 60);
    {
      QPainter p(&img);
      TCanvas cv(&p);
      cv.Font().Name = "Arial";
      cv.Font().Size = fontSize;
      c.DrawObjectText(cv, ox != 0, 0, false);
    }
    const int oy = ox != 0 ? 10 : 0;
    {
      QPainter p(&ref);
      TCanvas cv(&p);
      cv.Font().Name = "Arial";
      cv.Font().Size = fontSize;
      // The title is centred in the 200-pixel width: (200 - 60) / 2 = 70, on the object's top
      // line.
      cv.TextOut(ox + 70, oy, title);
    }
    // Right of the sample icon the drawing is the title at ox + 70 and nothing else.
    int ink = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = ox + 40; x < 260; ++x) {
        ASSERT_EQ(PixelRgb(img, x, y), PixelRgb(ref, x, y)) << x << "," << y;
        // ink counts title pixels in the reference, so the test cannot pass on two empty drawings.
        ink += PixelRgb(ref, x, y) != kBackdrop;
      }
    EXPECT_GT(ink, 0);
  }

  // Without DrawTitle only the icon is drawn.
  TDesignChart c;
  c.SetBounds(0, 0, 200, 40);
  c.SetTitle(title);
  QImage img = Blank(200, 40);
  {
    QPainter p(&img);
    TCanvas cv(&p);
    c.DrawObjectText(cv, false, 0, false);
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (x < 8 || x >= 32 || y < 4 || y >= 20) {
        ASSERT_EQ(PixelRgb(img, x, y), kBackdrop) << x << "," << y;
      }
}

TEST(Charts, SeriesContents)
{
  TDesignChart c;
  c.AddSeries(Series("Sales.North"));
  c.AddSeries(Series("Sales.South"));
  EXPECT_EQ(c.getSeriesCount(), 2);
  EXPECT_EQ(c.getContent(0), "Sales.North");
  EXPECT_EQ(c.getContent(1), "Sales.South");

  // Setting the chart's content adds it as the first series, moving the added series to 1 and 2.
  c.SetContent("Sales.Month");
  EXPECT_EQ(c.getSeriesCount(), 3);
  EXPECT_EQ(c.getContent(0), "Sales.Month");
  EXPECT_EQ(c.getContent(1), "Sales.North");
  EXPECT_EQ(c.getContent(2), "Sales.South");
  EXPECT_EQ(c.getContent(3), "") << "past the end";
}

TEST(Charts, SeriesListOwnership)
{
  TDesignChart c;
  c.AddSeries(Series("b"));
  // InsSeries past the end appends.
  c.InsSeries(0, Series("a"));
  c.InsSeries(5, Series("c"));
  ASSERT_EQ(c.NumSeries(), 3);
  EXPECT_EQ(c.GetSeries(0)->Content(), "a");
  EXPECT_EQ(c.GetSeries(2)->Content(), "c");
  EXPECT_EQ(c.GetSeries(3), nullptr);

  EXPECT_EQ(c.DelSeries(3), nullptr) << "an index at the end changes nothing";
  EXPECT_EQ(c.DelSeries(10), nullptr);
  EXPECT_EQ(c.NumSeries(), 3);

  TDesignChartSeries* second = c.GetSeries(1);
  std::unique_ptr<TDesignChartSeries> taken = c.DelSeries(1);
  ASSERT_EQ(taken.get(), second);
  EXPECT_EQ(taken->Content(), "b") << "the removed series is the caller's, alive";
  EXPECT_EQ(c.NumSeries(), 2);

  c.Legends() << "Q1"
              << "Q2";
  // Clear empties both the series and the legends.
  c.Clear();
  EXPECT_EQ(c.NumSeries(), 0);
  EXPECT_TRUE(c.Legends().isEmpty());
}

TEST(Charts, XmlWithLegendsAndSeriesRoundTrips)
{
  TDesignChart c;
  c.SetStoreBounds(10, 20, 800, 500);
  c.SetContent("Sales.Month");
  c.SetChartType(3);
  c.SetAutoSizeChart(false);
  c.SetDrawAxes(true);
  c.SetDrawTitle(true);
  c.SetDrawPoints(true);
  c.SetLegendPosition(2);
  c.SetColourMode(1);
  c.SetTitle("Sales <2024>");
  c.SetYAxisLabel("EUR");
  // -1.5, 0.25 and 1e20 test the number format; 1e20 is written as 1E20.
  c.SetMinAxis(-1.5);
  c.SetMaxAxis(100);
  c.SetSingleAxis(true);
  // The empty middle legend is kept as its own empty element, so all three entries read back.
  c.Legends() << "Q1"
              << ""
              << "Q3";
  auto north = Series("Sales.North");
  north->SetLegend("North");
  north->SetMinAxis(0.25);
  north->SetMaxAxis(1e20);
  north->SetColor(clRed);
  c.AddSeries(std::move(north));
  c.AddSeries(Series("Sales.South"));

  const QByteArray xml = c.ToXMLBytes2();
  // The title's angle brackets are escaped as &lt; and &gt;, and the Legends and Series lists
  // follow the plain settings.
  const QByteArray expected = Lines({
      "  <Content>Sales.Month</Content>",
      "  <Format/>",
      "  <Summary>0</Summary>",
      "  <DataType>0</DataType>",
      "  <ChartType>3</ChartType>",
      "  <AutosizeChart>0</AutosizeChart>",
      "  <DrawAxes>-1</DrawAxes>",
      "  <DrawNumbers>0</DrawNumbers>",
      "  <DrawLegends>0</DrawLegends>",
      "  <DrawSeriesLegends>0</DrawSeriesLegends>",
      "  <DrawTitle>-1</DrawTitle>",
      "  <DrawXAxisLabel>0</DrawXAxisLabel>",
      "  <DrawYAxisLabel>0</DrawYAxisLabel>",
      "  <DrawPoints>-1</DrawPoints>",
      "  <LegendPosition>2</LegendPosition>",
      "  <ColourMode>1</ColourMode>",
      "  <Title>Sales &lt;2024&gt;</Title>",
      "  <XAxisLabel/>",
      "  <YAxisLabel>EUR</YAxisLabel>",
      "  <MinAxis>-1.5</MinAxis>",
      "  <MaxAxis>100</MaxAxis>",
      "  <SingleAxis>-1</SingleAxis>",
      "  <Legends>",
      "    <Legend>Q1</Legend>",
      "    <Legend/>",
      "    <Legend>Q3</Legend>",
      "  </Legends>",
      "  <Series>",
      "    <Series>",
      "      <Content>Sales.North</Content>",
      "      <Legend>North</Legend>",
      "      <MinAxis>0.25</MinAxis>",
      "      <MaxAxis>1E20</MaxAxis>",
      "      <Color>255</Color>",
      "    </Series>",
      "    <Series>",
      "      <Content>Sales.South</Content>",
      "      <Legend/>",
      "      <MinAxis>0</MinAxis>",
      "      <MaxAxis>0</MaxAxis>",
      "      <Color>0</Color>",
      "    </Series>",
      "  </Series>",
  });
  EXPECT_EQ(KindPart(xml), expected);

  auto back = ReadBack<TDesignChart>("TDesignChart", xml);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ToXMLBytes2(), xml);
  EXPECT_FALSE(back->AutoSizeChart());
  EXPECT_EQ(back->Legends(), (QStringList{"Q1", "", "Q3"}));
  ASSERT_EQ(back->NumSeries(), 2);
  EXPECT_EQ(back->GetSeries(0)->MinAxis(), 0.25);
  EXPECT_EQ(back->GetSeries(0)->MaxAxis(), 1e20);
  EXPECT_EQ(back->MinAxis(), -1.5);

  // Reading again appends the legends and series to those already there.
  ASSERT_TRUE(back->FromXMLString2(QString::fromUtf8(xml)));
  EXPECT_EQ(back->Legends().size(), 6);
  EXPECT_EQ(back->NumSeries(), 4);
}

TEST(Charts, XmlWithoutLegendsOrSeries)
{
  TDesignChart c;
  c.SetAutoSizeChart(false);
  const QByteArray xml = c.ToXMLBytes2();
  // Empty lists are still written, as self-closing Legends and Series elements, unlike a table's
  // left-out Columns.
  EXPECT_TRUE(xml.endsWith(Lines({"  <SingleAxis>0</SingleAxis>", "  <Legends/>", "  <Series/>", "</DesignObject>"})))
      << xml.constData();
  auto back = ReadBack<TDesignChart>("TDesignChart", xml);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->AutoSizeChart()) << "AutosizeChart false survives";
  EXPECT_EQ(back->NumSeries(), 0);
  EXPECT_TRUE(back->Legends().isEmpty());
  EXPECT_EQ(back->ToXMLBytes2(), xml);
}

TEST(Charts, KindRowsHaveNoTools)
{
  for (const char* name : {"TDesignTableObject", "TDesignChart"}) {
    // The kind row is found by class name, and Create must build an object whose ClassName matches
    // that name.
    const TDesignKind* kind = FindDesignKind(name);
    ASSERT_NE(kind, nullptr) << name;
    EXPECT_TRUE(kind->Tools.empty()) << name;
    EXPECT_EQ(kind->Dialog, TKindDialog::Text) << name;
    std::unique_ptr<TDesignObject> o(kind->Create());
    EXPECT_EQ(o->ClassName(), name);
  }
}
