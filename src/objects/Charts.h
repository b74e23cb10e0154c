#pragma once
// Charts: a place on the page for a chart the document generator draws from data. The
// designer keeps the chart's settings, its category legends and its series, and shows
// only the title (when switched on) and a small three-bar sample over the usual frame
// and fill.
#include "objects/ContentObjects.h"

#include <QStringList>

#include <memory>
#include <vector>

// One data series of a chart.
class TDesignChartSeries {
public:
  QString Content() const { return FContent; }
  void SetContent(const QString& v) { FContent = v; }
  // The series name shown in the key of series colours.
  QString Legend() const { return FLegend; }
  void SetLegend(const QString& v) { FLegend = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  double MinAxis() const { return FMinAxis; }
  void SetMinAxis(double v) { FMinAxis = v; }
  double MaxAxis() const { return FMaxAxis; }
  void SetMaxAxis(double v) { FMaxAxis = v; }

private:
  QString FContent;
  QString FLegend;
  TColor FColor = clBlack;
  double FMinAxis = 0.0;
  double FMaxAxis = 0.0;
};

class TDesignChart : public TDesignSeriesObject {
public:
  TDesignChart();
  // A copy of the settings (CopySettings): every series is copied too.
  TDesignChart(const TDesignChart& Other);
  // Takes the settings of another chart, its legends and series included
  // (RestoreSettings); this one keeps its name and its place.
  TDesignChart& operator=(TDesignChart&& Other) = default;
  ~TDesignChart() override;
  QString ClassName() const override { return QStringLiteral("TDesignChart"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }

  // Appends the series, which the chart now owns (no series, no change).
  void AddSeries(std::unique_ptr<TDesignChartSeries> Series);
  // Inserts the series before Index (clamped to the list); the chart owns it.
  void InsSeries(int Index, std::unique_ptr<TDesignChartSeries> Series);
  // Takes the series at Index out of the list and hands it to the caller; null, and no
  // change, when Index is outside the list.
  std::unique_ptr<TDesignChartSeries> DelSeries(int Index);
  // The series at Index, or null outside the list.
  TDesignChartSeries* GetSeries(int Index) const;
  int NumSeries() const { return int(FSeries.size()); }
  // Frees every series and empties the series and the legends.
  void Clear();

  // The category legends, in order.
  QStringList& Legends() { return FLegends; }
  const QStringList& Legends() const { return FLegends; }

  // The number of series, plus one for the chart's own content when it is not empty.
  int getSeriesCount() const override;
  // With a content of its own, index 0 is that content and index n series n - 1's;
  // otherwise index n is series n's. Empty outside the list.
  QString getContent(int Col) const override;

  int ChartType() const { return FChartType; }
  void SetChartType(int v) { FChartType = v; }
  bool AutoSizeChart() const { return FAutoSizeChart; }
  void SetAutoSizeChart(bool v) { FAutoSizeChart = v; }
  bool DrawAxes() const { return FDrawAxes; }
  void SetDrawAxes(bool v) { FDrawAxes = v; }
  bool DrawNumbers() const { return FDrawNumbers; }
  void SetDrawNumbers(bool v) { FDrawNumbers = v; }
  bool DrawLegends() const { return FDrawLegends; }
  void SetDrawLegends(bool v) { FDrawLegends = v; }
  bool DrawSeriesLegends() const { return FDrawSeriesLegends; }
  void SetDrawSeriesLegends(bool v) { FDrawSeriesLegends = v; }
  bool DrawTitle() const { return FDrawTitle; }
  void SetDrawTitle(bool v) { FDrawTitle = v; }
  bool DrawXAxisLabel() const { return FDrawXAxisLabel; }
  void SetDrawXAxisLabel(bool v) { FDrawXAxisLabel = v; }
  bool DrawYAxisLabel() const { return FDrawYAxisLabel; }
  void SetDrawYAxisLabel(bool v) { FDrawYAxisLabel = v; }
  bool DrawPoints() const { return FDrawPoints; }
  void SetDrawPoints(bool v) { FDrawPoints = v; }
  int LegendPosition() const { return FLegendPosition; }
  void SetLegendPosition(int v) { FLegendPosition = v; }
  int ColourMode() const { return FColourMode; }
  void SetColourMode(int v) { FColourMode = v; }
  bool SingleAxis() const { return FSingleAxis; }
  void SetSingleAxis(bool v) { FSingleAxis = v; }
  double MinAxis() const { return FMinAxis; }
  void SetMinAxis(double v) { FMinAxis = v; }
  double MaxAxis() const { return FMaxAxis; }
  void SetMaxAxis(double v) { FMaxAxis = v; }
  QString Title() const { return FTitle; }
  void SetTitle(const QString& v) { FTitle = v; }
  QString XAxisLabel() const { return FXAxisLabel; }
  void SetXAxisLabel(const QString& v) { FXAxisLabel = v; }
  QString YAxisLabel() const { return FYAxisLabel; }
  void SetYAxisLabel(const QString& v) { FYAxisLabel = v; }

  // The design-time sample: the title centred at the top (when DrawTitle), then three
  // bars in red, blue and green, in the canvas's current font and pen.
  void DrawObjectText(TCanvas& Canvas, bool WithOffset, int OffSetY, bool AllowHTML) override;
  // The content elements, the settings, then "Legends" and "Series".
  void PropertiesToXML(TXmlWriter& Writer) override;
  // Legends and series read are appended to those the chart already has.
  void PropertiesFromXML(const TXmlElement& Child) override;

private:
  int FChartType = 0;
  bool FAutoSizeChart = true;
  bool FDrawAxes = false;
  bool FDrawNumbers = false;
  bool FDrawLegends = false;
  bool FDrawSeriesLegends = false;
  bool FDrawTitle = false;
  bool FDrawXAxisLabel = false;
  bool FDrawYAxisLabel = false;
  bool FDrawPoints = false;
  int FLegendPosition = 0;
  int FColourMode = 0;
  bool FSingleAxis = false;
  double FMinAxis = 0.0;
  double FMaxAxis = 0.0;
  QString FTitle;
  QString FXAxisLabel;
  QString FYAxisLabel;
  QStringList FLegends;
  std::vector<std::unique_ptr<TDesignChartSeries>> FSeries;
};
