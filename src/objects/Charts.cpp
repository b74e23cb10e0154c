/*
 * Implements the chart design object: it owns its series, maps content columns to content
 * references, draws a design-time sample and saves and loads its settings as XML elements. Series
 * live as unique pointers in FSeries, so the chart frees them, and AddSeries, InsSeries and
 * DelSeries move ownership in and out. getSeriesCount and getContent share one indexing in which
 * the chart's own content, when not empty, takes column 0. PropertiesFromXML handles one child
 * element per call and appends what "Legends" and "Series" hold. RegisterSeriesKinds makes the
 * table and chart kinds creatable by name.
 */
#include "objects/Charts.h"

#include "objects/ObjectKinds.h"
#include "objects/Tables.h"
#include "platform/Canvas.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

#include <algorithm>

TDesignChart::TDesignChart() = default;

// FSeries is built by CopyParts rather than copied directly, because a vector of unique_ptr cannot
// be copied; every other setting and the legend list are copied member by member.
TDesignChart::TDesignChart(const TDesignChart& Other)
  : TDesignSeriesObject(Other)
  , FChartType(Other.FChartType)
  , FAutoSizeChart(Other.FAutoSizeChart)
  , FDrawAxes(Other.FDrawAxes)
  , FDrawNumbers(Other.FDrawNumbers)
  , FDrawLegends(Other.FDrawLegends)
  , FDrawSeriesLegends(Other.FDrawSeriesLegends)
  , FDrawTitle(Other.FDrawTitle)
  , FDrawXAxisLabel(Other.FDrawXAxisLabel)
  , FDrawYAxisLabel(Other.FDrawYAxisLabel)
  , FDrawPoints(Other.FDrawPoints)
  , FLegendPosition(Other.FLegendPosition)
  , FColourMode(Other.FColourMode)
  , FSingleAxis(Other.FSingleAxis)
  , FMinAxis(Other.FMinAxis)
  , FMaxAxis(Other.FMaxAxis)
  , FTitle(Other.FTitle)
  , FXAxisLabel(Other.FXAxisLabel)
  , FYAxisLabel(Other.FYAxisLabel)
  , FLegends(Other.FLegends)
  , FSeries(CopyParts(Other.FSeries))
{}

TDesignChart::~TDesignChart()
{
  // The series go from the last to the first.
  while (!FSeries.empty())
    FSeries.pop_back();
}

void TDesignChart::AddSeries(std::unique_ptr<TDesignChartSeries> Series)
{
  // A null series is dropped, so FSeries never holds null; PropertiesToXML dereferences each entry
  // without checking.
  if (Series)
    FSeries.push_back(std::move(Series));
}

void TDesignChart::InsSeries(int Index, std::unique_ptr<TDesignChartSeries> Series)
{
  if (!Series)
    return;
  // With 3 series, Index -2 inserts at the front and Index 7 inserts at position 3, which appends.
  const int at = std::clamp(Index, 0, NumSeries());
  FSeries.insert(FSeries.begin() + at, std::move(Series));
}

std::unique_ptr<TDesignChartSeries> TDesignChart::DelSeries(int Index)
{
  if (Index < 0 || Index >= NumSeries())
    return nullptr;
  // Moving the pointer out first leaves a null in the slot, which erase then removes; the caller
  // now owns the series.
  std::unique_ptr<TDesignChartSeries> series = std::move(FSeries[size_t(Index)]);
  FSeries.erase(FSeries.begin() + Index);
  return series;
}

TDesignChartSeries* TDesignChart::GetSeries(int Index) const
{
  return Index >= 0 && Index < NumSeries() ? FSeries[size_t(Index)].get() : nullptr;
}

void TDesignChart::Clear()
{
  while (!FSeries.empty())
    FSeries.pop_back();
  FLegends.clear();
}

// A chart with content "X" and two series reports 3.
int TDesignChart::getSeriesCount() const { return NumSeries() + (FContent.isEmpty() ? 0 : 1); }

QString TDesignChart::getContent(int Col) const
{
  if (!FContent.isEmpty()) {
    if (Col == 0)
      return FContent;
    // With its own content, column 2 becomes series 1; a negative column reaches GetSeries, which
    // returns null, so the result is empty.
    --Col;
  }
  const TDesignChartSeries* series = GetSeries(Col);
  return series ? series->Content() : QString();
}

void TDesignChart::DrawObjectText(TCanvas& Canvas, bool WithOffset, int, bool)
{
  // Without offset the drawing is relative to the object's own origin; with it, Left and Top place
  // it on the page.
  const int ox = WithOffset ? Left() : 0, oy = WithOffset ? Top() : 0;
  if (FDrawTitle) {
    // Centred over the object, not clipped: a wider title starts left of it.
    const int w = Canvas.TextWidth(FTitle);
    // Width 100 and title width 40 give x = ox + 30; title width 140 gives ox - 20.
    Canvas.TextOut(ox + (Width() - w) / 2, oy, FTitle);
  }
  // The sample icon: three bars standing on y = oy + 20.
  Canvas.Brush().Style = bsSolid;
  // Each bar is 8 wide, side by side from x 8 to 32: red is 8 tall, blue 16, green 12. The brush
  // is not restored, so it stays solid green after the call.
  Canvas.Brush().Color = clRed;
  Canvas.Rectangle(ox + 8, oy + 12, ox + 16, oy + 20);
  Canvas.Brush().Color = clBlue;
  Canvas.Rectangle(ox + 16, oy + 4, ox + 24, oy + 20);
  Canvas.Brush().Color = clGreen;
  Canvas.Rectangle(ox + 24, oy + 8, ox + 32, oy + 20);
}

void TDesignChart::PropertiesToXML(TXmlWriter& W)
{
  // The base writes Content, Format, Summary and DataType first; ContentFromXML reads those names
  // back.
  TDesignContentObject::PropertiesToXML(W);
  W.ElementInt(u"ChartType", FChartType);
  // The element name is spelled "AutosizeChart", and PropertiesFromXML looks for the same
  // spelling, so the two must change together.
  W.ElementAscii(u"AutosizeChart", XmlBoolText(FAutoSizeChart));
  W.ElementAscii(u"DrawAxes", XmlBoolText(FDrawAxes));
  W.ElementAscii(u"DrawNumbers", XmlBoolText(FDrawNumbers));
  W.ElementAscii(u"DrawLegends", XmlBoolText(FDrawLegends));
  W.ElementAscii(u"DrawSeriesLegends", XmlBoolText(FDrawSeriesLegends));
  W.ElementAscii(u"DrawTitle", XmlBoolText(FDrawTitle));
  W.ElementAscii(u"DrawXAxisLabel", XmlBoolText(FDrawXAxisLabel));
  W.ElementAscii(u"DrawYAxisLabel", XmlBoolText(FDrawYAxisLabel));
  W.ElementAscii(u"DrawPoints", XmlBoolText(FDrawPoints));
  W.ElementInt(u"LegendPosition", FLegendPosition);
  W.ElementInt(u"ColourMode", FColourMode);
  W.Element(u"Title", FTitle);
  W.Element(u"XAxisLabel", FXAxisLabel);
  W.Element(u"YAxisLabel", FYAxisLabel);
  W.Element(u"MinAxis", XmlRealText(FMinAxis));
  W.Element(u"MaxAxis", XmlRealText(FMaxAxis));
  W.ElementAscii(u"SingleAxis", XmlBoolText(FSingleAxis));
  // Each legend becomes a "Legend" child; the reader takes the text of every non-CDATA child
  // whatever its name.
  W.Begin(u"Legends");
  for (const QString& legend : std::as_const(FLegends))
    W.Element(u"Legend", legend);
  W.End();
  // An outer "Series" holds one inner "Series" per series, each read back by SeriesFromXML.
  W.Begin(u"Series");
  for (const auto& series : FSeries) {
    W.Begin(u"Series");
    W.Element(u"Content", series->Content());
    W.Element(u"Legend", series->Legend());
    W.Element(u"MinAxis", XmlRealText(series->MinAxis()));
    W.Element(u"MaxAxis", XmlRealText(series->MaxAxis()));
    W.ElementInt(u"Color", series->Color());
    W.End();
  }
  W.End();
}

namespace {

// A series from the children of one element of "Series".
std::unique_ptr<TDesignChartSeries> SeriesFromXML(const TXmlElement& Node)
{
  auto series = std::make_unique<TDesignChartSeries>();
  // The position in this list is the case number in the switch below.
  static const TXmlNames names{"Content", "Legend", "MinAxis", "MaxAxis", "Color"};
  // Unknown children are skipped, and missing ones leave the defaults: black colour and 0.0 axes.
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    switch (names.IndexOf(c)) {
    case 0: series->SetContent(c.Text()); break;
    case 1: series->SetLegend(c.Text()); break;
    case 2: series->SetMinAxis(XmlReal(c.TextUtf8())); break;
    case 3: series->SetMaxAxis(XmlReal(c.TextUtf8())); break;
    case 4: series->SetColor(XmlInt(c.TextUtf8())); break;
    default: break;
    }
  }
  return series;
}

} // namespace

void TDesignChart::PropertiesFromXML(const TXmlElement& Child)
{
  // Content elements are taken by the base first and end the call here.
  if (ContentFromXML(Child))
    return;
  // A name's position is its case number below: "Title" is 12, "Series" 19. A new name needs a
  // case at the same index.
  static const TXmlNames names{"ChartType",         "AutosizeChart", "DrawAxes",       "DrawNumbers",    "DrawLegends",
                               "DrawSeriesLegends", "DrawTitle",     "DrawXAxisLabel", "DrawYAxisLabel", "DrawPoints",
                               "LegendPosition",    "ColourMode",    "Title",          "XAxisLabel",     "YAxisLabel",
                               "MinAxis",           "MaxAxis",       "SingleAxis",     "Legends",        "Series"};
  const int index = names.IndexOf(Child);
  if (index < 0)
    return;
  // The raw bytes serve the number and flag cases; the text cases read Child.Text() instead.
  const QByteArrayView raw = Child.TextUtf8();
  switch (index) {
  case 0: FChartType = XmlInt(raw); break;
  case 1: FAutoSizeChart = XmlBool(raw); break;
  case 2: FDrawAxes = XmlBool(raw); break;
  case 3: FDrawNumbers = XmlBool(raw); break;
  case 4: FDrawLegends = XmlBool(raw); break;
  case 5: FDrawSeriesLegends = XmlBool(raw); break;
  case 6: FDrawTitle = XmlBool(raw); break;
  case 7: FDrawXAxisLabel = XmlBool(raw); break;
  case 8: FDrawYAxisLabel = XmlBool(raw); break;
  case 9: FDrawPoints = XmlBool(raw); break;
  case 10: FLegendPosition = XmlInt(raw); break;
  case 11: FColourMode = XmlInt(raw); break;
  case 12: FTitle = Child.Text(); break;
  case 13: FXAxisLabel = Child.Text(); break;
  case 14: FYAxisLabel = Child.Text(); break;
  case 15: FMinAxis = XmlReal(raw); break;
  case 16: FMaxAxis = XmlReal(raw); break;
  case 17: FSingleAxis = XmlBool(raw); break;
  case 18:
    // Legends are appended, not replaced, so reading into a chart that has legends keeps them;
    // Clear beforehand to replace them.
    for (TXmlElement c = Child.FirstChild(); !c.IsNull(); c = c.NextSibling())
      if (!c.IsCData())
        FLegends.append(c.Text());
    break;
  case 19:
    for (TXmlElement c = Child.FirstChild(); !c.IsNull(); c = c.NextSibling())
      if (!c.IsCData())
        AddSeries(SeriesFromXML(c));
    break;
  default: break;
  }
}

// Tables and charts arrive only from layouts and the clipboard: no tool makes them.
void RegisterSeriesKinds()
{
  RegisterDesignKind({QStringLiteral("TDesignTableObject"),
                      []() -> TDesignObject* { return new TDesignTableObject; },
                      {},
                      TKindDialog::Text});
  // The registered name is the string TDesignChart::ClassName returns.
  RegisterDesignKind(
      {QStringLiteral("TDesignChart"), []() -> TDesignObject* { return new TDesignChart; }, {}, TKindDialog::Text});
}
