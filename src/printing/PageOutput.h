#pragma once
// Getting a page out: printing, print preview, PDF and PNG export share one routine that
// draws the current band's objects through their own output steps at true size (one
// store unit is 0.1 mm on paper, the page's top-left corner on the sheet's top-left
// corner), whatever the device's resolution or printable area.
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;
class TDesignContainer;

// The sheet a design is laid out on: its paper (named or custom, such as "120X80") and
// orientation, with no margins.
QPageLayout DesignPageLayout(const TDesignContainer& Design);

// Draws every object of the current band, in order, through DrawOn, onto Painter. The
// painter's device is a sheet at DotsPerInch (its own resolution when 0); the page's
// top-left corner is the painter's origin. Nothing else is drawn: no band background,
// grid, margins or handles.
void DrawDesignPage(TDesignContainer& Design, QPainter& Painter, double DotsPerInch = 0);

// Writes the current page as a vector PDF at the layout's paper size and orientation.
// The file is written atomically; false with a message in Error when it could not be.
bool ExportDesignPdf(TDesignContainer& Design, const QString& FileName, QString* Error = nullptr);
// Writes the current page as a PNG at Dpi dots per inch (atomically, as above).
bool ExportDesignPng(TDesignContainer& Design, const QString& FileName, int Dpi = 300, QString* Error = nullptr);
// Prints the current page on Printer, whose paper and orientation are first set from the
// layout where the printer offers them. A failure after the job began aborts the job;
// false with a message in Error.
bool PrintDesign(TDesignContainer& Design, QPrinter& Printer, QString* Error = nullptr);
