#include "editing/Container.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/ObjectKinds.h"
#include "objects/Pictures.h"
#include "platform/Canvas.h"
#include "platform/NameValueList.h"
#include "platform/Units.h"

#include "support/Support.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

constexpr unsigned kBackdrop = 0xCCDDEE;

// Little-endian writer for the metafiles built below.
struct TBytes {
  QByteArray Data;
  void U16(int v)
  {
    const quint16 x = qToLittleEndian<quint16>(quint16(v));
    Data.append(reinterpret_cast<const char*>(&x), 2);
  }
  void U32(qint64 v)
  {
    const quint32 x = qToLittleEndian<quint32>(quint32(v));
    Data.append(reinterpret_cast<const char*>(&x), 4);
  }
};

// An enhanced metafile of a 100 x 50 pixel picture (its frame, in hundredths of a
// millimetre at 96 dpi) with a black rectangle from (10, 10) to (90, 40). As real
// metafiles do, its bounds enclose only what it draws, not the whole frame.
QByteArray MakeEmf(bool WithEof = true)
{
  TBytes b;
  auto record = [&b](int Type, std::initializer_list<qint64> Params) {
    b.U32(Type);
    b.U32(8 + 4 * qint64(Params.size()));
    for (qint64 p : Params)
      b.U32(p);
  };
  b.U32(1);                      // EMR_HEADER
  b.U32(88);                     // its size
  for (int v : {10, 10, 89, 39}) // bounds, device pixels, inclusive
    b.U32(v);
  for (int v : {0, 0, 2645, 1323}) // frame, 0.01 mm
    b.U32(v);
  b.U32(0x464D4520); // " EMF"
  b.U32(0x10000);    // version
  b.U32(0);          // total size, set below
  b.U32(WithEof ? 7 : 6);
  b.U16(3); // handles
  b.U16(0);
  b.U32(0); // description
  b.U32(0);
  b.U32(0);                           // palette entries
  for (int v : {1024, 768, 271, 203}) // reference device: pixels, then millimetres
    b.U32(v);
  record(38, {1, 0, 1, 0, 0});     // EMR_CREATEPEN #1: solid, width 1, black
  record(37, {1});                 // EMR_SELECTOBJECT
  record(39, {2, 0, 0x000000, 0}); // EMR_CREATEBRUSHINDIRECT #2: solid black
  record(37, {2});
  record(43, {10, 10, 90, 40}); // EMR_RECTANGLE
  if (WithEof)
    record(14, {0, 16, 20}); // EMR_EOF
  const quint32 size = qToLittleEndian<quint32>(quint32(b.Data.size()));
  std::memcpy(b.Data.data() + 48, &size, 4);
  return b.Data;
}

// A placeable Windows metafile of the same picture: a box of 100 x 50 units at 96 units
// per inch, starting at (Origin, Origin), with the rectangle 10 units inside it.
// BadRecordSize makes the rectangle's record claim more words than the file holds.
QByteArray MakeWmf(int Origin = 0, bool BadRecordSize = false)
{
  TBytes b;
  b.U32(0x9AC6CDD7); // placeable key
  b.U16(0);
  for (int v : {Origin, Origin, Origin + 100, Origin + 50, 96})
    b.U16(v);
  b.U32(0);
  quint16 sum = 0;
  for (int i = 0; i < 10; ++i)
    sum ^= qFromLittleEndian<quint16>(b.Data.constData() + 2 * i);
  b.U16(sum);

  TBytes r;
  int words = 9, largest = 0;
  auto record = [&](int Function, std::initializer_list<int> Params, int Claimed = 0) {
    const int size = 3 + int(Params.size());
    r.U32(Claimed ? Claimed : size);
    r.U16(Function);
    for (int p : Params)
      r.U16(p);
    words += size;
    largest = std::max(largest, size);
  };
  const int o = Origin;
  record(0x020B, {o, o});          // META_SETWINDOWORG (y, x)
  record(0x020C, {50, 100});       // META_SETWINDOWEXT (y, x)
  record(0x02FA, {0, 1, 0, 0, 0}); // META_CREATEPENINDIRECT: solid, 1, black
  record(0x012D, {0});             // META_SELECTOBJECT
  record(0x02FC, {0, 0, 0, 0});    // META_CREATEBRUSHINDIRECT: solid black
  record(0x012D, {1});
  record(0x041B, {o + 40, o + 90, o + 10, o + 10}, BadRecordSize ? 5000 : 0); // META_RECTANGLE
  record(0x0000, {});                                                         // META_EOF
  b.U16(1);                                                                   // memory metafile
  b.U16(9);                                                                   // header words
  b.U16(0x0300);                                                              // version
  b.U32(words);
  b.U16(2); // objects
  b.U32(largest);
  b.U16(0);
  b.Data.append(r.Data);
  return b.Data;
}

QByteArray PictureFile(QColor C, int W = 8, int H = 6) { return FilledPng(C, W, H); }

void WriteFile(const QString& Path, const QByteArray& Bytes)
{
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(Bytes);
}

bool IsDark(unsigned rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 110; }

int CountPixels(const QImage& Img, const QRect& Area, const std::function<bool(unsigned)>& Test)
{
  int n = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x)
      n += Test(PixelRgb(Img, x, y)) ? 1 : 0;
  return n;
}

// Paints the object as the screen does, on an image of its size.
QImage Paint(TDesignObject& o, int W, int H)
{
  o.SetBounds(0, 0, W, H);
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&img);
  TCanvas c(&p);
  o.Paint(c);
  return img;
}

// Outputs the object through DrawOn at its position on a shared canvas.
QImage Output(TDesignObject& o, int W = 300, int H = 200)
{
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&img);
  TCanvas c(&p);
  o.DrawOn(c, true);
  return img;
}

// MakeEmf's picture whose header is Extra bytes longer (zeros: no pixel format, then the
// text) and says it holds a description of Chars UTF-16 units at Offset.
QByteArray EmfWithDescription(quint32 Chars, quint32 Offset, int Extra)
{
  QByteArray emf = MakeEmf();
  emf.insert(88, QByteArray(Extra, '\0'));
  for (const auto& [at, v] :
       {std::pair<int, quint32>{4, 88 + Extra}, {48, quint32(emf.size())}, {60, Chars}, {64, Offset}})
    qToLittleEndian<quint32>(v, emf.data() + at);
  return emf;
}

struct TMetafileCase {
  const char* Name;
  QByteArray Bytes;
  TDesignImageType Type;
};

std::vector<TMetafileCase> Metafiles()
{
  return {{"enhanced", MakeEmf(), ditEMF},
          {"enhanced, with a description", EmfWithDescription(8, 108, 36), ditEMF},
          {"placeable", MakeWmf(), ditWMF},
          {"placeable, moved origin", MakeWmf(20), ditWMF}};
}

std::unique_ptr<TDesignPicture> PictureOf(const QByteArray& Bytes, TDesignImageType Type)
{
  auto o = std::make_unique<TDesignPicture>();
  o->SetImageType(Type);
  o->LoadEncodedImage(Bytes.toBase64());
  return o;
}

} // namespace

// --- Metafiles ----------------------------------------------------------------------------

TEST(Metafiles, TakeTheirNaturalSizeFromTheHeader)
{
  for (const auto& m : Metafiles()) {
    TDesignImage image;
    image.SetImageType(m.Type);
    image.DecodeImage(m.Bytes.toBase64());
    EXPECT_TRUE(image.IsMetafile()) << m.Name;
    EXPECT_EQ(image.PictureWidth(), 100) << m.Name;
    EXPECT_EQ(image.PictureHeight(), 50) << m.Name;
    EXPECT_NE(image.Vector(), nullptr) << m.Name << ": the converter read it";
  }
}

TEST(Metafiles, AreDrawnOnScreenAtNaturalSizeAndStretched)
{
  for (const auto& m : Metafiles()) {
    auto o = PictureOf(m.Bytes, m.Type);
    // At natural size: the rectangle from (10, 10) to (90, 40), nothing beyond 100 x 50.
    QImage img = Paint(*o, 200, 100);
    EXPECT_TRUE(IsDark(PixelRgb(img, 50, 25))) << m.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 12, 12))) << m.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 87, 37))) << m.Name;
    EXPECT_FALSE(IsDark(PixelRgb(img, 5, 5))) << m.Name << ": the frame is wider than what was drawn";
    EXPECT_FALSE(IsDark(PixelRgb(img, 95, 45))) << m.Name;
    EXPECT_EQ(CountPixels(img, QRect(100, 0, 100, 100), IsDark), 0) << m.Name;
    EXPECT_EQ(CountPixels(img, QRect(0, 50, 100, 50), IsDark), 0) << m.Name;

    // Stretched to 200 x 100: the rectangle doubles, from (20, 20) to (180, 80).
    o->SetImageMode(imStretch);
    img = Paint(*o, 200, 100);
    EXPECT_TRUE(IsDark(PixelRgb(img, 22, 22))) << m.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 177, 77))) << m.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 100, 50))) << m.Name;
    EXPECT_FALSE(IsDark(PixelRgb(img, 15, 15))) << m.Name;
    EXPECT_FALSE(IsDark(PixelRgb(img, 185, 85))) << m.Name;
  }
}

TEST(Metafiles, AreDrawnThroughDrawOnAtTheObjectsPosition)
{
  for (const auto& m : Metafiles()) {
    auto o = PictureOf(m.Bytes, m.Type);
    o->SetImageMode(imStretch);
    o->SetBounds(30, 40, 200, 100);
    const QImage img = Output(*o);
    EXPECT_TRUE(IsDark(PixelRgb(img, 130, 90))) << m.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 52, 62))) << m.Name;
    EXPECT_FALSE(IsDark(PixelRgb(img, 40, 50))) << m.Name;
    const int inside = CountPixels(img, QRect(30, 40, 200, 100), IsDark);
    EXPECT_GT(inside, 150 * 55) << m.Name;
    EXPECT_EQ(CountPixels(img, img.rect(), IsDark), inside) << m.Name << ": nothing lands outside the object";
  }
}

TEST(Metafiles, KeepTheirBytesThroughDrawingSavingAndReading)
{
  for (const auto& m : Metafiles()) {
    auto o = PictureOf(m.Bytes, m.Type);
    Paint(*o, 100, 50); // converts it for drawing
    TDesignPicture back;
    ASSERT_TRUE(back.FromXMLString2(o->ToXMLString2())) << m.Name;
    ASSERT_TRUE(back.HasImage()) << m.Name;
    EXPECT_EQ(back.ImageType(), m.Type) << m.Name;
    EXPECT_EQ(back.Image()->FileData(), m.Bytes) << m.Name;
    EXPECT_EQ(back.EncodedImage(), m.Bytes.toBase64()) << m.Name;
  }
  // Loaded from files, by their extension.
  const struct {
    const char* File;
    QByteArray Bytes;
    TDesignImageType Type;
  } files[] = {{"/drawing.emf", MakeEmf(), ditEMF}, {"/drawing.WMF", MakeWmf(), ditWMF}};
  for (const auto& f : files) {
    const QString path = TestTempDir() + f.File;
    WriteFile(path, f.Bytes);
    TDesignPicture o;
    o.SetImagePath(path);
    ASSERT_TRUE(o.HasImage()) << f.File;
    EXPECT_EQ(o.ImageType(), f.Type) << f.File;
    o.SetImageMode(imStretch);
    EXPECT_TRUE(IsDark(PixelRgb(Paint(o, 100, 50), 50, 25))) << f.File;
    EXPECT_EQ(o.EncodedImage(), f.Bytes.toBase64()) << f.File;
  }
}

TEST(Metafiles, OneThatCannotBeReadDrawsAFramedPlaceholderAndKeepsItsBytes)
{
  const struct {
    const char* Name;
    QByteArray Bytes;
    TDesignImageType Type;
  } cases[] = {
      {"enhanced, no end record", MakeEmf(false), ditEMF},
      // The converter reads a description where the header says, without bounds.
      {"enhanced, description with an offset but no length", EmfWithDescription(0, 128, 0), ditEMF},
      {"enhanced, description past the header", EmfWithDescription(9, 108, 36), ditEMF},
      {"enhanced, description over the header's fields", EmfWithDescription(4, 60, 36), ditEMF},
      {"placeable, record past the end", MakeWmf(0, true), ditWMF},
  };
  for (const auto& c : cases) {
    auto o = PictureOf(c.Bytes, c.Type);
    EXPECT_EQ(o->Image()->Vector(), nullptr) << c.Name;
    o->SetImageMode(imStretch);
    const QImage img = Paint(*o, 120, 40);
    // The frame on the edges, the word in the middle, nothing else.
    EXPECT_TRUE(IsDark(PixelRgb(img, 0, 20))) << c.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 119, 20))) << c.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 60, 0))) << c.Name;
    EXPECT_TRUE(IsDark(PixelRgb(img, 60, 39))) << c.Name;
    EXPECT_GT(CountPixels(img, QRect(30, 10, 60, 20), IsDark), 20) << c.Name << ": the word \"metafile\"";
    EXPECT_EQ(CountPixels(img, QRect(3, 3, 20, 34), IsDark), 0) << c.Name;
    TDesignPicture back;
    ASSERT_TRUE(back.FromXMLString2(o->ToXMLString2())) << c.Name;
    EXPECT_EQ(back.Image()->FileData(), c.Bytes) << c.Name;
  }
}

TEST(Metafiles, StayVectorsInPdfOutput)
{
  // A bitmap picture puts an image into the PDF; a metafile puts only paths there.
  auto PdfOf = [](TDesignObject& o) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&writer);
    TCanvas c(&p);
    o.DrawOn(c, true);
    p.end();
    return pdf;
  };
  auto metafile = PictureOf(MakeEmf(), ditEMF);
  metafile->SetImageMode(imStretch);
  metafile->SetBounds(10, 10, 400, 200);
  auto bitmap = PictureOf(PictureFile(Qt::black, 40, 20), ditPNG);
  bitmap->SetImageMode(imStretch);
  bitmap->SetBounds(10, 10, 400, 200);
  EXPECT_TRUE(PdfOf(*bitmap).contains("/Subtype /Image"));
  EXPECT_FALSE(PdfOf(*metafile).contains("/Subtype /Image"));
}

// --- The picture object -------------------------------------------------------------------

TEST(PictureObject, ShowsItsTextOverThePictureOnScreenButOutputsOnlyThePicture)
{
  auto o = PictureOf(PictureFile(Qt::yellow), ditPNG);
  o->SetImageMode(imStretch);
  o->SetText("Hello World");
  o->SetFontSize(14);
  o->SetBorderShape(bshRect);
  o->SetBorderColour(clRed);
  o->SetBorderWidth(3);
  const QImage screen = Paint(*o, 160, 60);
  EXPECT_GT(CountPixels(screen, screen.rect(), IsDark), 30) << "the text";
  EXPECT_EQ(PixelRgb(screen, 1, 30), 0xFFFF00u) << "no border shape";
  EXPECT_EQ(PixelRgb(screen, 150, 50), 0xFFFF00u);

  o->SetBounds(20, 30, 160, 60);
  const QImage out = Output(*o);
  EXPECT_EQ(CountPixels(out, out.rect(), IsDark), 0) << "no text in output";
  EXPECT_EQ(CountPixels(out, QRect(20, 30, 160, 60), [](unsigned c) { return c == 0xFFFF00u; }), 160 * 60);
  EXPECT_EQ(PixelRgb(out, 19, 29), kBackdrop);

  QImage background(300, 200, QImage::Format_RGB32);
  background.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&background);
  TCanvas c(&p);
  o->DrawBackgroundOn(c, true);
  p.end();
  EXPECT_EQ(background, out);
}

// --- The dynamic image --------------------------------------------------------------------

TEST(DynamicImage, PlaceholderIsAHeavyFrameWithAGreyWordOnlyInTheDesigner)
{
  auto IsGrey = [](unsigned c) {
    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    return r == g && g == b && r >= 0x70 && r <= 0xC0;
  };
  TDesignImagePath o;
  EXPECT_EQ(o.ImageMode(), imStretch);
  QImage img = Paint(o, 120, 60);
  EXPECT_EQ(CountPixels(img, img.rect(), [](unsigned c) { return c != kBackdrop; }), 0) << "outside the designer";

  o.SetInDesigner(true);
  img = Paint(o, 120, 60);
  for (QPoint p : {QPoint(0, 30), QPoint(1, 30), QPoint(119, 30), QPoint(118, 30), QPoint(60, 0), QPoint(60, 1),
                   QPoint(60, 59), QPoint(60, 58)})
    EXPECT_EQ(PixelRgb(img, p.x(), p.y()), 0u) << p.x() << "," << p.y();
  EXPECT_EQ(PixelRgb(img, 4, 30), 0xFFFFFFu) << "the canvas brush fills the inside";
  EXPECT_GT(CountPixels(img, QRect(35, 20, 50, 20), IsGrey), 15) << "\"Image\" in the middle";
  EXPECT_EQ(CountPixels(img, QRect(3, 3, 25, 54), IsGrey), 0);
  EXPECT_EQ(CountPixels(img, QRect(92, 3, 25, 54), IsGrey), 0);
  EXPECT_EQ(CountPixels(img, QRect(3, 3, 114, 54), IsDark), 0) << "no path text for an empty text";

  // On a shared canvas the frame sits at the object's position.
  o.SetBounds(40, 50, 120, 60);
  QImage shared(300, 200, QImage::Format_RGB32);
  shared.fill(QColor::fromRgb(kBackdrop));
  QPainter p(&shared);
  TCanvas c(&p);
  o.DrawObjectBordersOn(c, true);
  p.end();
  EXPECT_EQ(PixelRgb(shared, 41, 80), 0u);
  EXPECT_EQ(PixelRgb(shared, 158, 80), 0u);
  EXPECT_EQ(PixelRgb(shared, 30, 80), kBackdrop);
  EXPECT_GT(CountPixels(shared, QRect(75, 70, 50, 20), IsGrey), 15);
}

TEST(DynamicImage, ShowsItsPathOnScreenButOutputsOnlyThePicture)
{
  const QString path = TestTempDir() + "/shown.png";
  WriteFile(path, PictureFile(Qt::yellow));
  TDesignImagePath o;
  o.SetInDesigner(true);
  o.SetText(path);
  o.SetFontSize(12);
  EXPECT_FALSE(o.HasImage()) << "the screen does not load the file";
  o.SetBounds(10, 10, 150, 80);
  const QImage out = Output(o);
  ASSERT_NE(o.LoadedImage(), nullptr);
  EXPECT_FALSE(o.HasImage()) << "the picture read for output is not the object's own";
  EXPECT_EQ(CountPixels(out, QRect(10, 10, 150, 80), [](unsigned c) { return c == 0xFFFF00u; }), 150 * 80)
      << "neither placeholder nor path text in output";
  const QImage screen = Paint(o, 150, 80);
  EXPECT_EQ(PixelRgb(screen, 1, 40), 0xFFFF00u) << "the picture over the placeholder";
  EXPECT_EQ(PixelRgb(screen, 140, 70), 0xFFFF00u);
  EXPECT_GT(CountPixels(screen, QRect(3, 3, 144, 20), IsDark), 20) << "then the path text";
}

TEST(DynamicImage, ReadsItsFileOncePerDistinctPath)
{
  const QString first = TestTempDir() + "/first.png", second = TestTempDir() + "/second.png";
  WriteFile(first, PictureFile(Qt::red));
  WriteFile(second, PictureFile(Qt::blue));
  TDesignImagePath o;
  o.SetBounds(10, 10, 40, 30);
  o.SetText(first);
  EXPECT_EQ(PixelRgb(Output(o), 30, 25), 0xFF0000u);
  EXPECT_EQ(o.ImageLoaded(), first);

  // The file changes on disk, the text does not: the picture stays as it was read.
  WriteFile(first, PictureFile(Qt::green));
  EXPECT_EQ(PixelRgb(Output(o), 30, 25), 0xFF0000u);

  o.SetText(second);
  EXPECT_EQ(PixelRgb(Output(o), 30, 25), 0x0000FFu);
  EXPECT_EQ(o.ImageLoaded(), second);
  // Back to the first path, which is a new path again: its current file is read.
  o.SetText(first);
  EXPECT_EQ(PixelRgb(Output(o), 30, 25), 0x00FF00u);

  // A missing file shows no picture (the one of the path before is not its picture)
  // and no message; an empty text loads nothing.
  o.SetText(TestTempDir() + "/missing.png");
  EXPECT_EQ(PixelRgb(Output(o), 30, 25), kBackdrop);
  EXPECT_EQ(o.LoadedImage(), nullptr);
  EXPECT_EQ(o.LoadProblem(), "");
  EXPECT_FALSE(o.HasImage());
  TDesignImagePath empty;
  empty.SetBounds(10, 10, 40, 30);
  EXPECT_EQ(PixelRgb(Output(empty), 30, 25), kBackdrop);
  EXPECT_FALSE(empty.HasImage());
  EXPECT_EQ(empty.ImageLoaded(), "");
}

namespace {

// A dynamic image holding a stored picture (as a layout file gives it), red 8 x 6.
std::unique_ptr<TDesignImagePath> DynamicImageWithStoredPicture()
{
  auto o = std::make_unique<TDesignImagePath>();
  o->SetImageType(ditPNG);
  o->LoadEncodedImage(PictureFile(Qt::red).toBase64());
  o->SetBounds(10, 10, 40, 30);
  return o;
}

} // namespace

// Output never changes the design: a path that cannot be read here (content for the
// generator, a path of another computer, a pipe, a folder, a file that is no picture)
// leaves the stored picture in place, drawn and written as before.
TEST(DynamicImage, OutputKeepsTheStoredPictureWhenThePathCannotBeRead)
{
  const QString dir = TestTempDir() + "/dynamic";
  QDir().mkpath(dir);
  WriteFile(dir + "/notes.png", "not a picture");
  TFifo fifo("dynamic-pipe.png");
  ASSERT_FALSE(fifo.Path().isEmpty());
  const struct {
    QString Text;
    bool Problem; // a file here that cannot be read is named
  } cases[] = {
      {"[Photo]", false},
      {"D:\\Photos\\customer.jpg", false},
      {dir + "/nowhere/missing.png", false},
      {fifo.Path(), true},
      {dir, true},
      {dir + "/notes.png", true},
  };
  for (const auto& c : cases) {
    auto o = DynamicImageWithStoredPicture();
    const QByteArray stored = o->EncodedImage();
    o->SetText(c.Text);
    const QString expected = o->ToXMLString2();
    for (int run = 0; run < 2; ++run) {
      const QImage out = Output(*o);
      EXPECT_EQ(PixelRgb(out, 30, 25), 0xFF0000u) << c.Text.toStdString() << ": the stored picture is drawn";
    }
    ASSERT_TRUE(o->HasImage()) << c.Text.toStdString();
    EXPECT_EQ(o->EncodedImage(), stored) << c.Text.toStdString();
    EXPECT_EQ(o->ImageType(), ditPNG) << c.Text.toStdString();
    EXPECT_EQ(o->ImagePath(), "") << c.Text.toStdString();
    EXPECT_EQ(o->ToXMLString2(), expected) << c.Text.toStdString() << ": saving writes what it did before";
    EXPECT_EQ(o->LoadedImage(), nullptr) << c.Text.toStdString();
    EXPECT_EQ(o->LoadProblem().startsWith("Could not load image "), c.Problem)
        << c.Text.toStdString() << ": " << o->LoadProblem().toStdString();
  }
  EXPECT_FALSE(fifo.Release()) << "output waited for a writer of the pipe";
}

// A picture read for output is drawn in place of the stored one, but does not replace it:
// saving after printing writes the layout as it was.
TEST(DynamicImage, APictureReadForOutputLeavesTheStoredPictureAsItWas)
{
  const QString blue = TestTempDir() + "/output-blue.png";
  WriteFile(blue, PictureFile(Qt::blue));
  auto o = DynamicImageWithStoredPicture();
  o->SetText(blue);
  const QString xml = o->ToXMLString2();
  EXPECT_EQ(PixelRgb(Output(*o), 30, 25), 0x0000FFu);
  ASSERT_NE(o->LoadedImage(), nullptr);
  EXPECT_EQ(o->ImageLoaded(), blue);
  EXPECT_EQ(o->ToXMLString2(), xml);
  EXPECT_EQ(o->EncodedImage(), PictureFile(Qt::red).toBase64());
  // The screen shows what output shows.
  o->SetInDesigner(true);
  EXPECT_EQ(PixelRgb(Paint(*o, 40, 30), 38, 28), 0x0000FFu);
  // Content again: the stored picture, not the file read for the path before.
  o->SetText("[Photo]");
  EXPECT_EQ(PixelRgb(Output(*o), 30, 25), 0xFF0000u);
  EXPECT_EQ(o->ToXMLString2().replace("[Photo]", blue), xml);
  // A copy of the settings (an undo record) does not carry the picture read for output.
  o->SetText(blue);
  Output(*o);
  const std::unique_ptr<TDesignObject> copy = o->CopySettings();
  auto* image = dynamic_cast<TDesignImagePath*>(copy.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->LoadedImage(), nullptr);
  EXPECT_EQ(image->ImageLoaded(), "");
  EXPECT_EQ(copy->EncodedImage(), o->EncodedImage());
}

// The property list and the layout reader never read a dynamic image's path; reading
// the files of a whole page ahead of output names only files here that cannot be read.
TEST(DynamicImage, LoadingAheadOfOutputNamesFilesThatCannotBeRead)
{
  const QString good = TestTempDir() + "/ahead-good.png", bad = TestTempDir() + "/ahead-bad.png";
  WriteFile(good, PictureFile(Qt::green));
  WriteFile(bad, "GIF89a but no more");
  TDesignImagePath a, b, c;
  TDesignPicture picture;
  a.SetText(good);
  b.SetText(bad);
  c.SetText("[Logo]");
  const QStringList problems = LoadDynamicImages({&a, &picture, &b, &c});
  ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
  EXPECT_TRUE(problems[0].startsWith(bad + ": Could not load image ")) << problems[0].toStdString();
  EXPECT_NE(a.LoadedImage(), nullptr);
  EXPECT_EQ(b.LoadedImage(), nullptr);
}

// --- Picture sizes ------------------------------------------------------------------------

namespace {

// The enhanced metafile above with its frame and its bounds replaced.
QByteArray EmfWithBox(std::initializer_list<qint32> Bounds, std::initializer_list<qint32> Frame)
{
  QByteArray emf = MakeEmf();
  int at = 8;
  for (std::initializer_list<qint32> box : {Bounds, Frame})
    for (qint32 v : box) {
      qToLittleEndian<qint32>(v, emf.data() + at);
      at += 4;
    }
  return emf;
}

} // namespace

// A picture whose size cannot be determined reports 0 x 0, never a negative size.
TEST(PictureSizes, ASizeThatCannotBeDeterminedIsZero)
{
  const struct {
    const char* Name;
    QByteArray Bytes;
    TDesignImageType Type;
  } cases[] = {
      {"plain Windows metafile", MakeWmf().mid(22), ditWMF},
      {"enhanced metafile with neither frame nor bounds", EmfWithBox({10, 10, 5, 5}, {0, 0, 0, 0}), ditEMF},
      {"enhanced metafile with a frame turned inside out", EmfWithBox({0, 0, -1, -1}, {100, 100, 50, 50}), ditEMF},
  };
  for (const auto& c : cases) {
    TDesignImage image;
    image.SetImageType(c.Type);
    image.DecodeImage(c.Bytes.toBase64());
    ASSERT_TRUE(image.IsMetafile()) << c.Name;
    EXPECT_EQ(image.PictureWidth(), 0) << c.Name;
    EXPECT_EQ(image.PictureHeight(), 0) << c.Name;
  }
  TDesignImage kept;
  kept.KeepStoredText("not base64 at all");
  EXPECT_EQ(kept.PictureWidth(), 0);
  EXPECT_EQ(kept.PictureHeight(), 0);
  const TDesignImage empty;
  EXPECT_EQ(empty.PictureWidth(), 0);
  EXPECT_EQ(empty.PictureHeight(), 0);
}

// Resize gives an object its picture's size, never less than the smallest object the
// mouse makes, and leaves it alone when the picture states no size.
TEST(PictureSizes, ResizeNeverGivesLessThanTheSmallestObject)
{
  TDesignUnits units;
  units.SetResolution(96.0, 96.0);
  const struct {
    const char* Name;
    QByteArray Bytes;
    TDesignImageType Type;
    int Width, Height; // the object's size after Resize
  } cases[] = {
      {"8 x 6 picture", PictureFile(Qt::red, 8, 6), ditPNG, 8, 6},
      {"2 x 1 picture", PictureFile(Qt::red, 2, 1), ditPNG, 5, 5},
      {"7 x 3 picture", PictureFile(Qt::red, 7, 3), ditPNG, 7, 5},
      {"metafile of 100 x 50", MakeEmf(), ditEMF, 100, 50},
      {"plain Windows metafile", MakeWmf().mid(22), ditWMF, 60, 40},
  };
  for (const auto& c : cases) {
    auto o = PictureOf(c.Bytes, c.Type);
    o->SetUnits(&units);
    o->SetBounds(10, 10, 60, 40);
    o->UpdateStoreAll();
    o->ResizeImage();
    EXPECT_EQ(o->Width(), c.Width) << c.Name;
    EXPECT_EQ(o->Height(), c.Height) << c.Name;
    EXPECT_EQ(o->StoreWidth(), qRound(units.PixelsToStoreX(c.Width))) << c.Name;
    EXPECT_EQ(o->StoreHeight(), qRound(units.PixelsToStoreY(c.Height))) << c.Name;
    EXPECT_GT(o->StoreWidth(), 0) << c.Name;
    EXPECT_GT(o->StoreHeight(), 0) << c.Name;
  }
}

// Loading a file that cannot be read takes nothing away: the object keeps its picture,
// its path and its kind.
TEST(PictureObject, AFileThatCannotBeReadKeepsThePictureItHad)
{
  const QString red = TestTempDir() + "/keep-red.png";
  WriteFile(red, PictureFile(Qt::red));
  TDesignPicture o;
  ASSERT_TRUE(o.SetImagePath(red));
  const QByteArray stored = o.EncodedImage();
  TFifo fifo("keep-pipe.png");
  for (const QString& file : {TestTempDir() + "/keep-missing.png", fifo.Path(), TestTempDir()}) {
    QString error;
    EXPECT_FALSE(o.SetImagePath(file, &error)) << file.toStdString();
    EXPECT_TRUE(error.startsWith("Could not load image ")) << error.toStdString();
    ASSERT_TRUE(o.HasImage()) << file.toStdString();
    EXPECT_EQ(o.EncodedImage(), stored) << file.toStdString();
    EXPECT_EQ(o.ImagePath(), red) << file.toStdString();
    EXPECT_EQ(o.ImageType(), ditPNG) << file.toStdString();
  }
  // Reload from a path that has gone: the picture stays, and the reason is given.
  QFile::remove(red);
  QString error;
  EXPECT_FALSE(o.ReloadImage(&error));
  EXPECT_EQ(error, "Could not load image The file does not exist");
  EXPECT_EQ(o.EncodedImage(), stored);
  EXPECT_EQ(o.ImagePath(), red);
  // Reloading a file that changed takes its new picture.
  WriteFile(red, PictureFile(Qt::blue));
  EXPECT_TRUE(o.ReloadImage(&error));
  EXPECT_EQ(o.EncodedImage(), PictureFile(Qt::blue).toBase64());
  EXPECT_FALSE(fifo.Release());
}

TEST(DynamicImage, PropertyListEndsWithContentAndImageMode)
{
  TDesignImagePath o;
  o.SetContent("Customer.Photo");
  o.SetFormat("f");
  o.SetSummary(2);
  o.SetDataType(3);
  TNameValueList list;
  o.GetPropertyList(list, false);
  const QStringList lines = list.Lines();
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines.mid(lines.size() - 6), QStringList({"Content=Customer.Photo", "Format=f", "Summary=2", "Autosize=0",
                                                      "DataType=3", "ImageMode=1"}));

  const struct {
    const char* Value;
    TImageMode Expected;
  } modes[] = {{"0", imNone}, {"2", imScale}, {"3", imScale},  {"-1", imScale},
               {"0", imNone}, {"7", imNone},  {"1", imStretch}};
  for (const auto& m : modes) {
    o.SetPropertyByName("ImageMode", m.Value);
    EXPECT_EQ(o.ImageMode(), m.Expected) << m.Value;
  }
  o.SetPropertyByName("Content", "Other");
  EXPECT_EQ(o.Content(), "Other");
}

TEST(DynamicImage, XmlWritesContentThenImageModeAndReadsThemBack)
{
  TDesignImagePath o;
  o.SetText("photo.png");
  o.SetContent("Photo");
  o.SetFormat("");
  o.SetSummary(1);
  o.SetDataType(4);
  o.SetImageMode(imScale);
  const QString xml = o.ToXMLString2();
  EXPECT_TRUE(xml.contains("<Content>Photo</Content>\r\n")) << qPrintable(xml);
  const qsizetype content = xml.indexOf("<Content>"), format = xml.indexOf("<Format/>"),
                  summary = xml.indexOf("<Summary>1</Summary>"), dataType = xml.indexOf("<DataType>4</DataType>"),
                  mode = xml.indexOf("<ImageMode>2</ImageMode>");
  EXPECT_GT(content, xml.indexOf("<IMAGEMODE>2</IMAGEMODE>"));
  EXPECT_LT(content, format);
  EXPECT_LT(format, summary);
  EXPECT_LT(summary, dataType);
  EXPECT_LT(dataType, mode);
  QString tail = xml.mid(mode);
  tail.remove(QRegularExpression("\\s"));
  EXPECT_TRUE(tail.startsWith("<ImageMode>2</ImageMode></DesignObject>")) << "the last element";

  std::unique_ptr<TDesignObject> back(DesignObjectFromClassName("TDesignImagePath"));
  ASSERT_TRUE(back->FromXMLString2(xml));
  EXPECT_EQ(back->ClassName(), "TDesignImagePath");
  EXPECT_EQ(back->Text(), "photo.png");
  EXPECT_EQ(back->Content(), "Photo");
  EXPECT_EQ(back->Summary(), 1);
  EXPECT_EQ(back->DataType(), 4);
  EXPECT_EQ(back->ImageMode(), imScale);
  EXPECT_EQ(back->ToXMLString2(), xml);

  // A mode outside 0 to 2 in "ImageMode" is ignored.
  QString odd = xml;
  odd.replace("<ImageMode>2</ImageMode>", "<ImageMode>7</ImageMode>");
  odd.replace("<IMAGEMODE>2</IMAGEMODE>", "<IMAGEMODE>0</IMAGEMODE>");
  std::unique_ptr<TDesignObject> again(DesignObjectFromClassName("TDesignImagePath"));
  ASSERT_TRUE(again->FromXMLString2(odd));
  EXPECT_EQ(again->ImageMode(), imNone);
}

TEST(PictureKinds, ToolsAndFactoryMakeThem)
{
  EXPECT_EQ(DesignKindOfTool(ttPicture).ClassName, "TDesignPicture");
  EXPECT_EQ(DesignKindOfTool(ttImage).ClassName, "TDesignImagePath");
  EXPECT_EQ(FindDesignKind("TDesignPicture")->Dialog, TKindDialog::Image);
  EXPECT_EQ(FindDesignKind("TDesignImagePath")->Dialog, TKindDialog::ImagePath);
  std::unique_ptr<TDesignObject> picture(DesignObjectFromClassName("TDesignPicture"));
  EXPECT_NE(dynamic_cast<TDesignPicture*>(picture.get()), nullptr);
  std::unique_ptr<TDesignObject> image(DesignObjectFromClassName("TDesignImagePath"));
  EXPECT_NE(dynamic_cast<TDesignImagePath*>(image.get()), nullptr);
  EXPECT_TRUE(image->WantPopup());
}

// --- Pasting pictures ---------------------------------------------------------------------

namespace {

struct PasteFixture : ::testing::Test {
  TDesignContainer container;
  TDesignBand* band = container.AppendBand();
  TDesignSurface* s = band->Surface();

  PasteFixture()
  {
    band->SetStoreWidth(2100);
    band->SetStoreHeight(2970);
    s->SetSnapToGrid(false);
    s->OnCreateObjectByName = [](TDesignSurface*, const QString& Class, TDesignObject*& o) {
      o = DesignObjectFromClassName(Class);
    };
  }
  ~PasteFixture() override { QGuiApplication::clipboard()->clear(); }

  void SetClipboard(const QString& Format, const QByteArray& Bytes)
  {
    auto* data = new QMimeData;
    data->setData(Format, Bytes);
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

} // namespace

TEST_F(PasteFixture, ABitmapBecomesAPictureObjectOfItsSize)
{
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  QGuiApplication::clipboard()->setImage(picture);
  s->DoPaste();
  ASSERT_EQ(s->ControlCount(), 1);
  TDesignObject* o = s->Controls()[0];
  EXPECT_EQ(o->ClassName(), "TDesignPicture");
  EXPECT_EQ(o->ImageType(), ditBMP);
  EXPECT_EQ(o->Image()->ImageType(), ditBMP);
  EXPECT_EQ(o->Width(), 200);
  EXPECT_EQ(o->Height(), 100);
  EXPECT_EQ(o->SelectMode(), smNone);
  EXPECT_TRUE(o->Image()->FileData().startsWith("BM")) << "stored as a bitmap file";
}

TEST_F(PasteFixture, AMetafileKeepsItsBytes)
{
  const struct {
    const char* Format;
    QByteArray Bytes;
    TDesignImageType Type;
  } cases[] = {
      {"image/x-emf", MakeEmf(), ditEMF},
      {"image/emf", MakeEmf(), ditEMF},
      {"application/x-qt-windows-mime;value=\"Enhanced Metafile\"", MakeEmf(), ditEMF},
      {"image/x-wmf", MakeWmf(), ditWMF},
  };
  for (const auto& c : cases) {
    SetClipboard(c.Format, c.Bytes);
    s->DoPaste();
    ASSERT_EQ(s->ControlCount(), 1) << c.Format;
    TDesignObject* o = s->Controls()[0];
    EXPECT_EQ(o->ClassName(), "TDesignPicture") << c.Format;
    EXPECT_EQ(o->ImageType(), c.Type) << c.Format;
    EXPECT_EQ(o->Image()->FileData(), c.Bytes) << c.Format;
    EXPECT_EQ(o->Width(), 100) << c.Format;
    EXPECT_EQ(o->Height(), 50) << c.Format;
    s->DeleteControl(0);
  }
}

TEST_F(PasteFixture, NothingUsableAddsNothing)
{
  SetClipboard("image/x-emf", "not a metafile at all, just some bytes long enough to look at");
  s->DoPaste();
  SetClipboard("application/x-unknown", "x");
  s->DoPaste();
  EXPECT_EQ(s->ControlCount(), 0);

  TDesignImage image;
  auto* data = new QMimeData;
  data->setData("image/x-emf", "junk");
  EXPECT_FALSE(image.LoadFromMimeData(data));
  EXPECT_TRUE(image.IsEmpty());
  delete data;
}
