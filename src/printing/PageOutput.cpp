#include "printing/PageOutput.h"

#include "editing/Container.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "platform/TextHelpers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The named papers Qt knows by their exact sizes (LETTER is 8.5 × 11 inches, not the
// whole millimetres the page keeps for laying out).
QPageSize::PageSizeId NamedPaper(const QString& Name)
{
  struct Entry {
    const char* Name;
    QPageSize::PageSizeId Id;
  };
  static const Entry table[] = {
      {"A4", QPageSize::A4},         {"A3", QPageSize::A3},       {"A5", QPageSize::A5},  {"A6", QPageSize::A6},
      {"LETTER", QPageSize::Letter}, {"LEGAL", QPageSize::Legal}, {"C5", QPageSize::C5E},
  };
  for (const Entry& e : table)
    if (Name == QLatin1StringView(e.Name))
      return e.Id;
  return QPageSize::Custom;
}

void SetError(QString* Error, const QString& Text)
{
  if (Error)
    *Error = Text;
}

QString ExceptionText(const std::exception_ptr& E)
{
  try {
    std::rethrow_exception(E);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// The PDF engine writes the page's media box in whole points (595 × 842 for A4). The
// numbers are put right in place, padded to the same length so that no offset in the
// file moves: A4 becomes 595.275591 × 841.889764 points again.
void ExactMediaBox(QByteArray& Pdf, const QSizeF& Points)
{
  static const QByteArray key("/MediaBox [0 0 ");
  for (qsizetype at = Pdf.indexOf(key); at >= 0; at = Pdf.indexOf(key, at + 1)) {
    const qsizetype start = at + key.size();
    const qsizetype end = Pdf.indexOf(']', start);
    if (end < 0 || end - start > 40)
      return;
    const QList<QByteArray> old = Pdf.mid(start, end - start).simplified().split(' ');
    if (old.size() != 2 || qRound(old[0].toDouble()) != qRound(Points.width()) ||
        qRound(old[1].toDouble()) != qRound(Points.height()))
      continue;
    QByteArray exact = QByteArray::number(Points.width(), 'f', 6) + ' ' + QByteArray::number(Points.height(), 'f', 6);
    if (exact.size() > end - start)
      continue;
    exact.append(QByteArray(end - start - exact.size(), ' '));
    Pdf.replace(start, exact.size(), exact);
  }
}

// The same for a file a PDF printer wrote, rewritten in place.
void ExactMediaBox(const QString& FileName, const QSizeF& Points)
{
  QFile file(FileName);
  if (!file.open(QIODevice::ReadWrite))
    return;
  QByteArray pdf = file.readAll();
  const QByteArray before = pdf;
  ExactMediaBox(pdf, Points);
  if (pdf != before && file.seek(0))
    file.write(pdf);
}

// The sheet in points from its exact size in millimetres (Qt's own point sizes are
// whole points).
QSizeF ExactPoints(const QPageLayout& Layout)
{
  QSizeF mm = Layout.pageSize().size(QPageSize::Millimeter);
  if (Layout.orientation() == QPageLayout::Landscape)
    mm.transpose();
  return mm * (72.0 / 25.4);
}

// Draws the page, turning an exception from an object's drawing into a message.
bool DrawPageSafely(TDesignContainer& Design, QPainter& Painter, double Dpi, QString* Error)
{
  try {
    DrawDesignPage(Design, Painter, Dpi);
    return true;
  } catch (...) {
    SetError(Error, QStringLiteral("The page could not be drawn: %1").arg(ExceptionText(std::current_exception())));
    return false;
  }
}

long long PixelCount(const QSize& Size) { return (long long)Size.width() * Size.height(); }

} // namespace

QSize ExportImageSize(const TDesignContainer& Design, int Dpi)
{
  return DesignPageLayout(Design).fullRectPixels(Dpi).size();
}

int LargestExportDpi(const TDesignContainer& Design)
{
  // The pixel count grows with the square of the resolution: start from the estimate
  // and step to the exact answer (the sides are rounded to whole pixels).
  const long long atMax = PixelCount(ExportImageSize(Design, MaxExportDpi));
  if (atMax <= MaxExportPixels)
    return MaxExportDpi;
  int dpi = int(MaxExportDpi * std::sqrt(double(MaxExportPixels) / double(atMax)));
  dpi = std::clamp(dpi, MinExportDpi - 1, MaxExportDpi);
  while (dpi < MaxExportDpi && PixelCount(ExportImageSize(Design, dpi + 1)) <= MaxExportPixels)
    ++dpi;
  while (dpi >= MinExportDpi && PixelCount(ExportImageSize(Design, dpi)) > MaxExportPixels)
    --dpi;
  return dpi >= MinExportDpi ? dpi : 0;
}

QString PdfPageSizeProblem(const QPageLayout& Layout)
{
  const QSizeF points = ExactPoints(Layout);
  const double shortest = std::min(points.width(), points.height());
  const double longest = std::max(points.width(), points.height());
  if (longest <= MaxPdfPagePoints && shortest >= MinPdfPagePoints)
    return QString();
  const QSizeF mm = points * (25.4 / 72.0);
  return QStringLiteral("The page of %1 × %2 mm cannot be a PDF page: a side of a PDF page is from %3 to %4 points "
                        "(%5 to %6 mm).")
      .arg(qRound(mm.width()))
      .arg(qRound(mm.height()))
      .arg(MinPdfPagePoints)
      .arg(MaxPdfPagePoints)
      .arg(MinPdfPagePoints * 25.4 / 72.0, 0, 'f', 2)
      .arg(MaxPdfPagePoints * 25.4 / 72.0, 0, 'f', 0);
}

QPageLayout DesignPageLayout(const TDesignContainer& Design)
{
  const TDesignPage* page = Design.PageLayout();
  const bool landscape = page->Orientation() == poLandscape;
  const QPageSize::PageSizeId id = NamedPaper(page->PaperSize().trimmed().toUpper());
  QPageSize size;
  if (id != QPageSize::Custom) {
    size = QPageSize(id);
  } else {
    // Custom and unknown names: the sizes the page itself resolves them to, given for
    // portrait (a custom "120X80" is 120 mm wide and 80 mm high, then turned).
    const int w = landscape ? page->PaperHeightMM() : page->PaperWidthMM();
    const int h = landscape ? page->PaperWidthMM() : page->PaperHeightMM();
    size = QPageSize(QSizeF(w, h), QPageSize::Millimeter, page->PaperSize(), QPageSize::ExactMatch);
  }
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

void DrawDesignPage(TDesignContainer& Design, QPainter& Painter, double DotsPerInch)
{
  TDesignSurface* surface = Design.Surface();
  if (!surface)
    return;
  QPaintDevice* device = Painter.device();
  const double dpiX = DotsPerInch > 0 ? DotsPerInch : (device ? device->logicalDpiX() : 96);
  const double dpiY = DotsPerInch > 0 ? DotsPerInch : (device ? device->logicalDpiY() : 96);
  const TDesignUnits* units = Design.Units();
  // The objects draw in screen pixels at the design's resolution; the painter maps them
  // onto the device, and fonts are sized at the design's resolution too, so a 10 pt text
  // is 10 pt on paper.
  QImage reference(1, 1, QImage::Format_RGB32);
  reference.setDotsPerMeterX(qRound(units->PPIX() / 0.0254));
  reference.setDotsPerMeterY(qRound(units->PPIY() / 0.0254));
  Painter.save();
  Painter.scale(dpiX / units->PPIX(), dpiY / units->PPIY());
  struct TRestore {
    QPainter& P;
    ~TRestore() { P.restore(); }
  } restore{Painter};
  TCanvas canvas(&Painter, &reference);
  for (TDesignObject* o : surface->Controls()) {
    canvas.ResetState();
    o->DrawOn(canvas, true);
  }
}

bool ExportDesignPdf(TDesignContainer& Design, const QString& FileName, QString* Error)
{
  const QPageLayout layout = DesignPageLayout(Design);
  const QString problem = PdfPageSizeProblem(layout);
  if (!problem.isEmpty()) {
    SetError(Error, problem);
    return false;
  }
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Zentaf Page Designer"));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer)) {
      SetError(Error, QStringLiteral("Could not start the PDF document %1.").arg(FileName));
      return false;
    }
    const bool drawn = DrawPageSafely(Design, painter, writer.resolution(), Error);
    painter.end();
    if (!drawn)
      return false;
  }
  ExactMediaBox(pdf, ExactPoints(layout));
  QString reason;
  if (!WriteFileReplacing(FileName, {pdf}, &reason)) {
    SetError(Error, QStringLiteral("Could not write %1: %2").arg(FileName, reason));
    return false;
  }
  return true;
}

bool ExportDesignPng(TDesignContainer& Design, const QString& FileName, int Dpi, QString* Error)
{
  if (Dpi < MinExportDpi || Dpi > MaxExportDpi) {
    SetError(
        Error,
        QStringLiteral("The resolution must be between %1 and %2 dots per inch.").arg(MinExportDpi).arg(MaxExportDpi));
    return false;
  }
  const QSize size = ExportImageSize(Design, Dpi);
  if (PixelCount(size) > MaxExportPixels) {
    const int fits = LargestExportDpi(Design);
    QString text = QStringLiteral("The page is too large for %1 dots per inch: its image would be %2 × %3 pixels, "
                                  "more than the %4 an image may have.")
                       .arg(Dpi)
                       .arg(size.width())
                       .arg(size.height())
                       .arg(MaxExportPixels);
    text += fits > 0 ? QStringLiteral(" The largest resolution that fits is %1 dots per inch.").arg(fits)
                     : QStringLiteral(" No resolution fits.");
    SetError(Error, text);
    return false;
  }
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    SetError(Error, QStringLiteral("The page is too large for %1 dots per inch.").arg(Dpi));
    return false;
  }
  image.fill(Qt::white);
  image.setDotsPerMeterX(qRound(Dpi / 0.0254));
  image.setDotsPerMeterY(qRound(Dpi / 0.0254));
  {
    QPainter painter(&image);
    if (!DrawPageSafely(Design, painter, Dpi, Error))
      return false;
  }
  // Encoded whole first, then written like every other file, so that a failing disk
  // never leaves a truncated picture in place of an earlier one.
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
      SetError(Error, QStringLiteral("Could not encode the page of %1 as PNG.").arg(FileName));
      return false;
    }
  }
  QString reason;
  if (!WriteFileReplacing(FileName, {png}, &reason)) {
    SetError(Error, QStringLiteral("Could not write %1: %2").arg(FileName, reason));
    return false;
  }
  return true;
}

bool PrintDesign(TDesignContainer& Design, QPrinter& Printer, QString* Error)
{
  // The design's corner on the sheet's corner, whatever the printable area.
  Printer.setFullPage(true);
  const QPageLayout layout = DesignPageLayout(Design);
  if (Printer.outputFormat() == QPrinter::PdfFormat) {
    const QString problem = PdfPageSizeProblem(layout);
    if (!problem.isEmpty()) {
      SetError(Error, problem);
      return false;
    }
  }
  if (!Printer.setPageLayout(layout)) {
    // A printer without that exact paper still takes the size and the orientation the
    // layout asks for where it can.
    Printer.setPageSize(layout.pageSize());
    Printer.setPageOrientation(layout.orientation());
  }
  Printer.setPageOrientation(layout.orientation());
  QPainter painter;
  if (!painter.begin(&Printer)) {
    SetError(Error, QStringLiteral("The printer could not start the job."));
    return false;
  }
  const bool toPdf = Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty();
  if (!DrawPageSafely(Design, painter, Printer.resolution(), Error)) {
    const bool aborted = Printer.abort();
    painter.end();
    // A PDF "printer" cannot abort its file; a half-drawn page is not left behind.
    if (!aborted && toPdf)
      QFile::remove(Printer.outputFileName());
    return false;
  }
  if (!painter.end()) {
    SetError(Error, QStringLiteral("The printer could not finish the job."));
    return false;
  }
  if (toPdf)
    ExactMediaBox(Printer.outputFileName(), ExactPoints(Printer.pageLayout()));
  return true;
}
