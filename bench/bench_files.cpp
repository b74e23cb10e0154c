// Reading and writing large layouts beside pugixml parsing and serialising the same
// text, a layout with large embedded pictures, and undo snapshots of a big selection.
#include "BenchObjects.h"
#include "app/DesignPage.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/Canvas.h"
#include "platform/Prompts.h"
#include "platform/TextHelpers.h"
#include "platform/XmlWriter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStaticText>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <sstream>

namespace {

struct Layout {
  TDesignContainer container;
  TDesignHeader header;
  TDesignSurface* surface;
  Layout()
  {
    TDesignBand* band = container.AppendBand();
    band->SetStoreWidth(2100);
    band->SetStoreHeight(2970);
    band->SetShowTopRuler(true);
    band->SetShowLeftRuler(true);
    surface = band->Surface();
  }
};

// A layout of Count mixed objects, optionally Pictures of them holding a large picture.
QString MakeLayout(int Count, int Pictures = 0, int PictureSide = 0)
{
  Layout l;
  QByteArray picture;
  if (Pictures > 0) {
    // Noise does not compress, so the embedded PNG is as large as real photographs are.
    QImage img(PictureSide, PictureSide, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        line[x] = rng.generate();
    }
    QBuffer buf(&picture);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
  }
  for (int i = 0; i < Count; ++i) {
    TDesignObject* o = AddMixedObject(l.surface, i);
    if (i < Pictures) {
      o->SetImageType(ditPNG);
      o->LoadEncodedImage(picture.toBase64());
    }
  }
  QString text;
  l.container.ToXMLString(&l.header, text);
  return text;
}

const QString& Layout10000()
{
  static const QString text = MakeLayout(10000);
  return text;
}

const QString& Layout1000()
{
  static const QString text = MakeLayout(1000);
  return text;
}

const QString& Layout100000()
{
  static const QString text = MakeLayout(100000);
  return text;
}

const QString& LayoutWithPictures()
{
  static const QString text = MakeLayout(200, 20, 800); // 20 pictures of about 2.5 MB
  return text;
}

// Reading as opening a file does: from the file's UTF-8 bytes.
void ReadLayout(benchmark::State& state, const QString& Text)
{
  Layout l;
  const QByteArray text = Text.toUtf8();
  for (auto _ : state) {
    // The bytes as a file read hands them over, taken by the reader.
    state.PauseTiming();
    QByteArray bytes(text.constData(), text.size());
    state.ResumeTiming();
    TLayoutReadResult r;
    l.container.FromXMLBytes(&l.header, std::move(bytes), &r);
    if (r.Status != TLayoutReadResult::Ok)
      state.SkipWithError("the layout was not read");
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

void PugixmlParse(benchmark::State& state, const QString& text)
{
  const QByteArray utf8 = text.toUtf8();
  for (auto _ : state) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default & ~pugi::parse_eol);
    benchmark::DoNotOptimize(r.status);
  }
  state.SetBytesProcessed(state.iterations() * utf8.size());
}

void BM_ReadLayout10000(benchmark::State& state) { ReadLayout(state, Layout10000()); }
BENCHMARK(BM_ReadLayout10000)->Unit(benchmark::kMillisecond);

void BM_PugixmlParse10000(benchmark::State& state) { PugixmlParse(state, Layout10000()); }
BENCHMARK(BM_PugixmlParse10000)->Unit(benchmark::kMillisecond);

// The same objects at a tenth and ten times the count: the time per object should not grow.
void BM_ReadLayout1000(benchmark::State& state) { ReadLayout(state, Layout1000()); }
BENCHMARK(BM_ReadLayout1000)->Unit(benchmark::kMillisecond);

void BM_ReadLayout100000(benchmark::State& state) { ReadLayout(state, Layout100000()); }
BENCHMARK(BM_ReadLayout100000)->Unit(benchmark::kMillisecond);

// Prompts that answer nothing: a benchmark must never wait on a dialog.
struct SilentPrompts : TPrompts {
  TPromptAnswer Confirm(const QString&, bool) override { return TPromptAnswer::No; }
  TPromptAnswer Ask(const QString&, const QString&, const QString&, TPromptAnswer) override
  {
    return TPromptAnswer::Cancel;
  }
  void Notice(const QString&) override {}
  void Error(const QString&) override {}
  QString ChooseOpenFile(const TFileDialogSpec&) override { return QString(); }
  QString ChooseSaveFile(const TFileDialogSpec&) override { return QString(); }
};

// Opening the 10,000-object layout from its file in the shown window, up to the end of
// the first paint; the window starts each time from a new, empty design.
void BM_OpenAndPaint10000(benchmark::State& state)
{
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("large.qzpage"));
  // Written as saving writes it: a byte-order mark, then the UTF-8 text.
  if (!WriteUtf8File(file, Layout10000().toUtf8(), true)) {
    state.SkipWithError("the layout file could not be written");
    return;
  }
  TfDesignPage window(std::make_unique<SilentPrompts>());
  window.SetCommandLine(QStringList());
  window.resize(1280, 900);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    window.DoNew(true, false);
    QApplication::processEvents();
    state.ResumeTiming();
    if (!window.DoLoadDesign(file))
      state.SkipWithError("the layout was not opened");
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_OpenAndPaint10000)->Unit(benchmark::kMillisecond);

// The first paint of BM_OpenAndPaint10000 on its own: the 10,000-object layout's
// surface painted where the window shows it (its top-left 793 x 720 pixels, about 7,200
// objects), with every object's text laid out afresh as after an open.
const QRect KOpenedView(0, 0, 793, 720);

void BM_PaintOpened10000(benchmark::State& state)
{
  Layout l;
  QImage target(KOpenedView.size(), QImage::Format_ARGB32_Premultiplied);
  const QByteArray text = Layout10000().toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    TLayoutReadResult r;
    l.container.FromXMLBytes(&l.header, QByteArray(text.constData(), text.size()), &r);
    state.ResumeTiming();
    QPainter p(&target);
    TCanvas canvas(&p);
    l.container.Band(0)->Surface()->PaintSurface(canvas, KOpenedView);
  }
}
BENCHMARK(BM_PaintOpened10000)->Unit(benchmark::kMillisecond);

// The same objects drawn straight with QPainter, as little as Qt can do for them: each
// one's clip, its border shape and its text, laid out beforehand (outside the timing) as
// static text. The floor under the paint above.
void BM_PaintOpened10000BareQPainter(benchmark::State& state)
{
  Layout l;
  l.container.FromXMLString(&l.header, Layout10000());
  QFont regular(QStringLiteral("Arial"));
  regular.setPixelSize(12);
  QFont bold = regular;
  bold.setBold(true);
  struct TCell {
    QRect r;
    int shape;
    bool bold;
    QStaticText text;
  };
  std::vector<TCell> cells;
  for (TDesignObject* o : l.container.Band(0)->Surface()->Controls())
    if (o->BoundsRect().intersects(KOpenedView)) {
      QStaticText text(o->Text());
      text.setTextFormat(Qt::PlainText);
      text.prepare(QTransform(), o->FontBold() ? bold : regular);
      cells.push_back({o->BoundsRect(), o->BorderShape(), o->FontBold(), text});
    }
  QImage target(KOpenedView.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&target);
    p.fillRect(KOpenedView, Qt::white);
    for (const TCell& c : cells) {
      p.setClipRect(c.r);
      p.setPen(QPen(Qt::black, 0));
      p.setBrush(Qt::white);
      const QRect box = c.r.adjusted(0, 0, -1, -1);
      switch (c.shape) {
      case bshRect: p.drawRect(box); break;
      case bshRoundRect: p.drawRoundedRect(box, 3, 3); break;
      case bshEllipse:
      case bshCircle: p.drawEllipse(box); break;
      case bshHLine: p.drawLine(box.left(), box.center().y(), box.right(), box.center().y()); break;
      default: break;
      }
      p.setFont(c.bold ? bold : regular);
      p.drawStaticText(c.r.topLeft(), c.text);
    }
  }
  state.counters["objects"] = double(cells.size());
}
BENCHMARK(BM_PaintOpened10000BareQPainter)->Unit(benchmark::kMillisecond);

// A layout of Count objects of mixed kinds: data fields, tables with columns, charts
// with series, and autoshapes, in turn, each with its own elements filled in.
QString MakeMixedKindsLayout(int Count)
{
  const QString content = QStringLiteral("<Content>Orders.Amount</Content><Format>#,##0.00</Format>"
                                         "<Summary>2</Summary><DataType>3</DataType>");
  QString columns;
  for (int c = 0; c < 3; ++c)
    columns += QStringLiteral("<Column><Content>Item.F%1</Content><Caption>Field %1</Caption><Format/>"
                              "<DataType>0</DataType><Width>250</Width><Color>0</Color>"
                              "<BackColor>16777215</BackColor><HAlign>%2</HAlign><VAlign>0</VAlign>"
                              "<Font>Arial</Font></Column>")
                   .arg(c)
                   .arg(c % 3);
  const QString chart = QStringLiteral("<ChartType>1</ChartType><DrawTitle>-1</DrawTitle><Title>Sales</Title>"
                                       "<MinAxis>0</MinAxis><MaxAxis>100.5</MaxAxis>"
                                       "<Legends><Legend>Q1</Legend><Legend>Q2</Legend></Legends>"
                                       "<Series><Series><Content>S.North</Content><Legend>North</Legend>"
                                       "<MinAxis>0</MinAxis><MaxAxis>50</MaxAxis><Color>255</Color></Series>"
                                       "<Series><Content>S.South</Content><Legend>South</Legend>"
                                       "<MinAxis>0</MinAxis><MaxAxis>75</MaxAxis><Color>65280</Color></Series>"
                                       "</Series>");
  const struct {
    const char* ClassName;
    QString Own;
  } kinds[] = {
      {"TDesignField", content},
      {"TDesignTableObject", content +
                                 QStringLiteral("<RowHeight>60</RowHeight><AutosizeRows>0</AutosizeRows><Columns>") +
                                 columns + QStringLiteral("</Columns>")},
      {"TDesignChart", content + chart},
      {"TDesignRightArrow", QString()},
      {"TDesignStar5", QString()},
      {"TDesignCallout", QString()},
  };
  Layout l;
  for (int i = 0; i < Count; ++i) {
    const auto& kind = kinds[size_t(i) % std::size(kinds)];
    TDesignObject* o = DesignObjectFromClassName(QString::fromLatin1(kind.ClassName));
    o->FromXMLString2(QStringLiteral("<DesignObject><TEXT>[%1]</TEXT><BORDERSHAPE>1</BORDERSHAPE>%2</DesignObject>")
                          .arg(QString::number(i), kind.Own));
    l.surface->AddControlAt(o, QRect((i % 40) * 19, (i / 40) * 4, 17, 3));
  }
  QString text;
  l.container.ToXMLString(&l.header, text);
  return text;
}

const QString& MixedKinds10000()
{
  static const QString text = MakeMixedKindsLayout(10000);
  return text;
}

void BM_ReadMixedKinds10000(benchmark::State& state) { ReadLayout(state, MixedKinds10000()); }
BENCHMARK(BM_ReadMixedKinds10000)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseMixedKinds10000(benchmark::State& state) { PugixmlParse(state, MixedKinds10000()); }
BENCHMARK(BM_PugixmlParseMixedKinds10000)->Unit(benchmark::kMillisecond);

void BM_ReadLayoutLargePictures(benchmark::State& state) { ReadLayout(state, LayoutWithPictures()); }
BENCHMARK(BM_ReadLayoutLargePictures)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseLargePictures(benchmark::State& state) { PugixmlParse(state, LayoutWithPictures()); }
BENCHMARK(BM_PugixmlParseLargePictures)->Unit(benchmark::kMillisecond);

void BM_WriteLayout10000(benchmark::State& state)
{
  Layout l;
  l.container.FromXMLString(&l.header, Layout10000());
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray text = l.container.ToXMLBytes(&l.header);
    size = text.size();
    benchmark::DoNotOptimize(text.constData());
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteLayout10000)->Unit(benchmark::kMillisecond);

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

void BM_PugixmlSerialise10000(benchmark::State& state)
{
  const QByteArray utf8 = Layout10000().toUtf8();
  pugi::xml_document doc;
  doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default & ~pugi::parse_eol);
  for (auto _ : state) {
    StringWriter w;
    w.out.reserve(size_t(utf8.size()));
    doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(w.out.data());
  }
  state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK(BM_PugixmlSerialise10000)->Unit(benchmark::kMillisecond);

// The start of a drag of 1,000 selected objects: one moved record each.
void BM_UndoSnapshot1000(benchmark::State& state)
{
  Layout l;
  l.container.FromXMLString(&l.header, MakeLayout(1000));
  TDesignUndoManager* undo = l.container.UndoManager();
  for (auto _ : state) {
    undo->StartUndo();
    for (TDesignObject* o : l.surface->Controls())
      undo->AddMoved(l.surface, o);
    undo->EndUndo();
    state.PauseTiming();
    undo->ClearAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UndoSnapshot1000)->Unit(benchmark::kMillisecond);

// Writing the same 1,000 objects as a layout does.
void BM_Write1000Objects(benchmark::State& state)
{
  Layout l;
  l.container.FromXMLString(&l.header, MakeLayout(1000));
  for (auto _ : state) {
    TXmlWriter w;
    w.Declaration();
    l.surface->ControlsToXML(w, false);
    benchmark::DoNotOptimize(w.TakeBytes().constData());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Write1000Objects)->Unit(benchmark::kMillisecond);

} // namespace
