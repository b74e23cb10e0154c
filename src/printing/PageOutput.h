#pragma once
// Getting a page out: printing, print preview, PDF and PNG export share one routine that
// draws the current band's objects through their own output steps at true size (one
// store unit is 0.1 mm on paper, the page's top-left corner on the sheet's top-left
// corner), whatever the device's resolution or printable area.
#include <QPageLayout>
#include <QSize>
#include <QString>

class QPainter;
class QPrinter;
class TDesignContainer;

// The resolutions a PNG export takes, in dots per inch.
constexpr int MinExportDpi = 1;
constexpr int MaxExportDpi = 1200;
// The most pixels a PNG export may have (1 GiB of memory at four bytes a pixel).
constexpr long long MaxExportPixels = 1LL << 28;
// The sides of a PDF page, in points: the format's own limits.
constexpr double MinPdfPagePoints = 3;
constexpr double MaxPdfPagePoints = 14400;

// The sheet a design is laid out on: its paper (named or custom, such as "120X80") and
// orientation, with no margins.
QPageLayout DesignPageLayout(const TDesignContainer& Design);

// Draws every object of the current band, in order, through DrawOn, onto Painter. The
// painter's device is a sheet at DotsPerInch (its own resolution when 0); the page's
// top-left corner is the painter's origin. Nothing else is drawn: no band background,
// grid, margins or handles.
void DrawDesignPage(TDesignContainer& Design, QPainter& Painter, double DotsPerInch = 0);

// Writes the current page as a vector PDF at the layout's paper size and orientation.
// The file is written atomically; false with a message in Error when it could not be
// (a page whose side is outside MinPdfPagePoints .. MaxPdfPagePoints is refused).
bool ExportDesignPdf(TDesignContainer& Design, const QString& FileName, QString* Error = nullptr);
// Writes the current page as a PNG at Dpi dots per inch (atomically, as above). A page
// that would have more than MaxExportPixels pixels at Dpi is refused with a message that
// names the largest resolution that fits.
bool ExportDesignPng(TDesignContainer& Design, const QString& FileName, int Dpi = 300, QString* Error = nullptr);
// The size in pixels of the page at Dpi dots per inch.
QSize ExportImageSize(const TDesignContainer& Design, int Dpi);
// The largest resolution, up to MaxExportDpi, at which the page's image holds at most
// MaxExportPixels pixels; 0 when not even MinExportDpi fits.
int LargestExportDpi(const TDesignContainer& Design);
// Empty when the layout's sheet can be a PDF page, else why not.
QString PdfPageSizeProblem(const QPageLayout& Layout);
// Prints the current page on Printer, whose paper and orientation are first set from the
// layout where the printer offers them. A failure after the job began aborts the job;
// false with a message in Error.
bool PrintDesign(TDesignContainer& Design, QPrinter& Printer, QString* Error = nullptr);
