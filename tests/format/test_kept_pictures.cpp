// Pictures that cannot be decoded: the reading reports them, keeps their stored text and
// type exactly as read, writes them back unchanged (in objects and in the page
// background), shows a mark in their place, and lets a new picture replace them.
#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/PageLayout.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Canvas.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr unsigned kBackdrop = 0xCCDDEE;

struct Design {
  TDesignContainer container;
  TDesignHeader header;
  TLayoutReadResult result;
  Design()
  {
    TDesignBand* band = container.AppendBand();
    band->SetStoreWidth(2100);
    band->SetStoreHeight(2970);
  }
  bool Read(const QByteArray& Text) { return container.FromXMLString(&header, QString::fromUtf8(Text), &result); }
  QByteArray Text() { return container.ToXMLBytes(&header); }
  TDesignSurface* Surface() { return container.Surface(); }
  TDesignPage* Page() { return container.PageLayout(); }
};

QByteArray PngFile(QColor C, int W = 8, int H = 6) { return FilledPng(C, W, H); }

// The base64 text of a small red PNG picture.
QByteArray Png()
{
  static const QByteArray text = PngFile(Qt::red).toBase64();
  return text;
}

const QByteArray kPath = "C:\\Pictures\\missing here.png";

// A layout document with the given page layout and object elements.
QByteArray Document(const QByteArray& Layout, const QByteArray& Objects = QByteArray())
{
  return "<?xml version=\"1.0\"?><PageDesign10><DesignHeader><HEADER>PageDesign</HEADER><VERSION>10</VERSION>"
         "</DesignHeader><DesignContainer><DesignLayout><PAPER>A4</PAPER>" +
         Layout + "</DesignLayout><DesignBands><DesignBand><WIDTH>2100</WIDTH><HEIGHT>2970</HEIGHT><DesignObjects>" +
         Objects + "</DesignObjects></DesignBand></DesignBands></DesignContainer></PageDesign10>";
}

QByteArray PictureObject(const QByteArray& Type, const QByteArray& Image)
{
  return "<DesignObject><TYPE>TDesignPicture</TYPE><LEFT>100</LEFT><TOP>100</TOP><WIDTH>500</WIDTH>"
         "<HEIGHT>300</HEIGHT><IMAGETYPE>" +
         Type + "</IMAGETYPE><IMAGEPATH>" + kPath + "</IMAGEPATH><IMAGE>" + Image + "</IMAGE></DesignObject>";
}

// A stored picture that cannot be decoded: its type and its text as the file holds it in
// an element (Escaped) and as it reads (Raw, which a CDATA section holds unchanged).
struct TBrokenCase {
  const char* Name;
  QByteArray Type;
  QByteArray Escaped;
  QByteArray Raw;
};

std::vector<TBrokenCase> BrokenCases()
{
  const QByteArray notAPicture = QByteArray("this is not a picture").toBase64();
  const QByteArray kPng = Png();
  return {
      {"not base64", "5", "!!not base64!!", "!!not base64!!"},
      {"a length that is not a multiple of 4", "5", kPng.chopped(1), kPng.chopped(1)},
      {"broken by a CR LF line break", "5", kPng.left(40) + "\r\n" + kPng.mid(40),
       kPng.left(40) + "\r\n" + kPng.mid(40)},
      {"broken by a LF line break", "5", kPng.left(12) + "\n" + kPng.mid(12), kPng.left(12) + "\n" + kPng.mid(12)},
      {"white space around it", "5", "  " + kPng + "x\r\n  ", "  " + kPng + "x\r\n  "},
      {"data that is no picture", "0", notAPicture, notAPicture},
      {"a PNG stored as a JPEG", "3", kPng, kPng},
      {"a PNG stored as a metafile", "2", kPng, kPng},
      {"a type past the last one", "7", kPng, kPng},
      {"a negative type", "-1", kPng, kPng},
      {"characters that are escaped", "5", "a&lt;b&gt;c&amp;d&quot;e&apos;f", "a<b>c&d\"e'f"},
      {"characters outside ASCII", "5", "caf&#xE9; &#x20AC;", "caf\xC3\xA9 \xE2\x82\xAC"},
  };
}

// Paints an object as the screen does, on an image of the given size.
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

bool IsDark(unsigned rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 110; }

int CountDark(const QImage& Img, const QRect& Area)
{
  int n = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x)
      n += IsDark(PixelRgb(Img, x, y)) ? 1 : 0;
  return n;
}

// The framed mark filling a W x H image: the frame on every edge, the words in the
// middle, nothing near the corners inside the frame.
void ExpectMark(const QImage& Img, const std::string& Name)
{
  const int W = Img.width(), H = Img.height();
  EXPECT_TRUE(IsDark(PixelRgb(Img, 0, H / 2))) << Name;
  EXPECT_TRUE(IsDark(PixelRgb(Img, W - 1, H / 2))) << Name;
  EXPECT_TRUE(IsDark(PixelRgb(Img, W / 2, 0))) << Name;
  EXPECT_TRUE(IsDark(PixelRgb(Img, W / 2, H - 1))) << Name;
  EXPECT_GT(CountDark(Img, QRect(10, H / 2 - 8, W - 20, 16)), 40) << Name << ": the words";
  EXPECT_EQ(CountDark(Img, QRect(3, 3, 8, 6)), 0) << Name;
  EXPECT_EQ(CountDark(Img, QRect(W - 11, H - 9, 8, 6)), 0) << Name;
}

} // namespace

TEST(KeptPictures, AnObjectPictureThatCannotBeDecodedIsWrittenBackUnchanged)
{
  for (const TBrokenCase& c : BrokenCases()) {
    Design d;
    ASSERT_TRUE(d.Read(Document("", PictureObject(c.Type, c.Escaped)))) << c.Name;
    ASSERT_EQ(d.result.Warnings.size(), 1) << c.Name;
    EXPECT_TRUE(d.result.Warnings[0].startsWith("Could not decode image ") ||
                d.result.Warnings[0].startsWith("Could not load image "))
        << c.Name << ": " << d.result.Warnings[0].toStdString();
    ASSERT_EQ(d.Surface()->ControlCount(), 1) << c.Name;
    TDesignObject* o = d.Surface()->GetControl(0);
    EXPECT_EQ(o->ClassName(), "TDesignPicture");
    ASSERT_TRUE(o->HasImage()) << c.Name;
    EXPECT_TRUE(o->Image()->CannotBeShown()) << c.Name;
    EXPECT_EQ(o->EncodedImage(), c.Raw) << c.Name;

    const QByteArray saved = d.Text();
    EXPECT_TRUE(saved.contains("<IMAGETYPE>" + c.Type + "</IMAGETYPE>\r\n")) << c.Name << "\n" << saved.toStdString();
    EXPECT_TRUE(saved.contains("<IMAGEPATH>" + kPath + "</IMAGEPATH>\r\n")) << c.Name;
    EXPECT_TRUE(saved.contains("<IMAGE>" + c.Escaped + "</IMAGE>\r\n")) << c.Name << "\n" << saved.toStdString();

    // Opened and saved again, the file stays the same to the byte.
    Design again;
    ASSERT_TRUE(again.Read(saved)) << c.Name;
    EXPECT_EQ(again.result.Warnings.size(), 1) << c.Name;
    EXPECT_EQ(again.Text(), saved) << c.Name;
  }
}

TEST(KeptPictures, APageBackgroundThatCannotBeDecodedIsWrittenBackUnchanged)
{
  for (const TBrokenCase& c : BrokenCases()) {
    Design d;
    const QByteArray layout = "<IMAGETYPE>" + c.Type + "</IMAGETYPE><IMAGEPATH>" + kPath +
                              "</IMAGEPATH><IMAGE><![CDATA[" + c.Raw + "]]></IMAGE><IMAGEMODE>1</IMAGEMODE>";
    ASSERT_TRUE(d.Read(Document(layout))) << c.Name;
    ASSERT_EQ(d.result.Warnings.size(), 1) << c.Name;
    EXPECT_TRUE(d.result.Warnings[0].startsWith("The page background: Could not ")) << c.Name;
    ASSERT_TRUE(d.Page()->HasImage()) << c.Name;
    EXPECT_TRUE(d.Page()->Image()->CannotBeShown()) << c.Name;
    EXPECT_EQ(int(d.Page()->ImageType()), c.Type.toInt()) << c.Name;

    const QByteArray saved = d.Text();
    const QByteArray expected = "      <IMAGETYPE>" + c.Type + "</IMAGETYPE>\r\n      <IMAGEPATH>" + kPath +
                                "</IMAGEPATH>\r\n      <IMAGE>\r\n        <![CDATA[" + c.Raw +
                                "]]>\r\n      </IMAGE>\r\n      <IMAGEMODE>1</IMAGEMODE>\r\n";
    EXPECT_TRUE(saved.contains(expected)) << c.Name << "\n" << saved.toStdString();

    Design again;
    ASSERT_TRUE(again.Read(saved)) << c.Name;
    EXPECT_EQ(again.Text(), saved) << c.Name;
  }
}

TEST(KeptPictures, APageBackgroundStoredAsElementTextKeepsItsText)
{
  // Text without a CDATA section goes back into one; text that a section cannot hold
  // stays element text.
  const struct {
    const char* Name;
    QByteArray Stored;
    QByteArray Written;
  } cases[] = {
      {"plain text", "<IMAGE>@@@@</IMAGE>", "<![CDATA[@@@@]]>"},
      {"text that would close a section", "<IMAGE>a]]&gt;b</IMAGE>", "<IMAGE>a]]&gt;b</IMAGE>"},
  };
  for (const auto& c : cases) {
    Design d;
    ASSERT_TRUE(d.Read(Document("<IMAGETYPE>5</IMAGETYPE>" + c.Stored))) << c.Name;
    EXPECT_EQ(d.result.Warnings.size(), 1) << c.Name;
    const QByteArray saved = d.Text();
    EXPECT_TRUE(saved.contains(c.Written)) << c.Name << "\n" << saved.toStdString();
    Design again;
    ASSERT_TRUE(again.Read(saved)) << c.Name;
    EXPECT_EQ(again.Text(), saved) << c.Name;
  }
}

TEST(KeptPictures, Base64WithStrayBitsInItsPaddingIsShownAndWrittenAsRead)
{
  // The character before the padding carries bits that no byte uses; the picture
  // decodes as usual, and its text is still written as it was read.
  QByteArray png;
  for (int w = 8; png.isEmpty() || !png.endsWith('='); ++w)
    png = PngFile(Qt::blue, w).toBase64();
  const qsizetype last = png.indexOf('=') - 1;
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  png[last] = alphabet[std::strchr(alphabet, png[last]) - alphabet + 1];

  Design d;
  ASSERT_TRUE(d.Read(Document("", PictureObject("5", png))));
  EXPECT_TRUE(d.result.Warnings.isEmpty()) << d.result.Warnings.join("; ").toStdString();
  TDesignObject* o = d.Surface()->GetControl(0);
  ASSERT_TRUE(o->HasImage());
  EXPECT_FALSE(o->Image()->CannotBeShown());
  EXPECT_FALSE(o->Image()->Picture().isNull());
  EXPECT_TRUE(d.Text().contains("<IMAGE>" + png + "</IMAGE>\r\n"));
}

TEST(KeptPictures, TheMarkIsDrawnInPlaceOfThePicture)
{
  // Text that cannot be decoded, and a PNG whose pixel data is missing (its header is
  // read, so it is stored as it came, but its pixels cannot be).
  const QByteArray full = PngFile(Qt::green);
  const QByteArray headerOnly = full.left(full.indexOf("IDAT") + 6); // cut inside the pixel data
  Design d;
  ASSERT_TRUE(d.Read(Document("", PictureObject("5", "@@@@") + PictureObject("5", headerOnly.toBase64()))));
  ASSERT_EQ(d.Surface()->ControlCount(), 2);
  EXPECT_EQ(d.result.Warnings.size(), 1);
  for (int i = 0; i < 2; ++i) {
    TDesignObject* o = d.Surface()->GetControl(i);
    for (TImageMode mode : {imNone, imStretch, imScale}) {
      o->SetImageMode(mode);
      ExpectMark(Paint(*o, 200, 60), "object " + std::to_string(i) + ", mode " + std::to_string(mode));
    }
  }
  EXPECT_TRUE(d.Text().contains("<IMAGE>" + headerOnly.toBase64() + "</IMAGE>\r\n"));

  // Output shows the mark too, at the object's place.
  TDesignObject* o = d.Surface()->GetControl(0);
  o->SetBounds(20, 10, 200, 60);
  QImage out(260, 100, QImage::Format_RGB32);
  out.fill(QColor::fromRgb(kBackdrop));
  {
    QPainter p(&out);
    TCanvas c(&p);
    o->DrawOn(c, true);
  }
  ExpectMark(out.copy(20, 10, 200, 60), "output");
  SaveShot(out, "kept-picture-mark");
  EXPECT_EQ(CountDark(out, QRect(0, 0, 260, 8)), 0);
}

TEST(KeptPictures, ThePageBackgroundShowsTheMark)
{
  Design d;
  ASSERT_TRUE(d.Read(Document("<IMAGETYPE>5</IMAGETYPE><IMAGE><![CDATA[@@@@]]></IMAGE><IMAGEMODE>2</IMAGEMODE>")));
  TDesignSurface* s = d.Surface();
  s->SetDrawMargin(false);
  auto Render = [s] {
    QImage img(s->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    s->render(&img);
    return img;
  };
  const QImage plain = Render();
  const QRect middle(s->width() / 2 - 60, s->height() / 2 - 8, 120, 16);
  EXPECT_EQ(CountDark(plain, middle), 0);
  s->SetImage(d.Page()->Image());
  s->SetImageMode(d.Page()->ImageMode());
  s->SetHasImage(d.Page()->HasImage());
  const QImage marked = Render();
  SaveShot(marked, "kept-page-background-mark");
  EXPECT_GT(CountDark(marked, middle), 40) << "the words in the middle of the page";
  EXPECT_TRUE(IsDark(PixelRgb(marked, 0, s->height() / 2))) << "the frame along the page";
  EXPECT_TRUE(IsDark(PixelRgb(marked, s->width() / 2, 0)));
}

TEST(KeptPictures, CopyPasteDeleteAndUndoKeepTheText)
{
  Design d;
  ASSERT_TRUE(d.Read(Document("", PictureObject("7", "a&lt;b&#xE9;\r\nc"))));
  TDesignSurface* s = d.Surface();
  const QByteArray element = "<IMAGE>a&lt;b&#xE9;\r\nc</IMAGE>\r\n";
  auto Kept = [&element](TDesignObject* o) {
    return o->HasImage() && o->Image()->CannotBeShown() && o->ImageType() == TDesignImageType(7) &&
           o->ToXMLBytes2().contains(element);
  };
  TDesignObject* o = s->GetControl(0);
  ASSERT_TRUE(Kept(o));

  // Copy and paste.
  o->SetSelectMode(smFirst);
  s->DoCopy();
  o->SetSelectMode(smNone);
  s->DoPaste();
  ASSERT_EQ(s->ControlCount(), 2);
  EXPECT_TRUE(Kept(s->GetControl(1)));

  // A change recorded for undo, then undone: the snapshot brings the text back.
  o->SetSelectMode(smFirst);
  s->GetControl(1)->SetSelectMode(smNone);
  TNameValueList lines;
  lines.Add("FONTSIZE=20");
  ASSERT_TRUE(s->SetPropertyList(lines));
  d.container.Undo();
  EXPECT_TRUE(Kept(o));
  EXPECT_NE(o->FontSize(), 20);

  // Deleted and brought back by undo.
  s->DoDelete();
  ASSERT_EQ(s->ControlCount(), 1);
  d.container.Undo();
  ASSERT_EQ(s->ControlCount(), 2);
  EXPECT_TRUE(Kept(s->GetControl(0)));
  EXPECT_TRUE(d.Text().contains(element));
}

TEST(KeptPictures, ANewPictureReplacesTheKeptText)
{
  auto KeptObject = [](Design& d) {
    EXPECT_TRUE(d.Read(Document("", PictureObject("5", "@@@@"))));
    return d.Surface()->GetControl(0);
  };
  const QString file = TestTempDir() + "/kept-new.png";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PngFile(Qt::blue, 5, 4));
  }

  // A picture file (the Image dialog's Change...).
  {
    Design d;
    TDesignObject* o = KeptObject(d);
    o->SetImagePath(file);
    ASSERT_TRUE(o->HasImage());
    EXPECT_FALSE(o->Image()->CannotBeShown());
    EXPECT_EQ(o->EncodedImage(), PngFile(Qt::blue, 5, 4).toBase64());
    EXPECT_FALSE(d.Text().contains("@@@@"));
  }
  // A picture from the clipboard.
  {
    Design d;
    TDesignObject* o = KeptObject(d);
    QMimeData data;
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    data.setImageData(img);
    ASSERT_TRUE(o->Image()->LoadFromMimeData(&data));
    EXPECT_FALSE(o->Image()->CannotBeShown());
    EXPECT_EQ(o->Image()->PictureWidth(), 3);
    EXPECT_FALSE(d.Text().contains("@@@@"));
  }
  // Property lines: IMAGE text that cannot be decoded is refused and the kept text stays;
  // other lines leave it alone; IMAGE text that decodes replaces it.
  {
    Design d;
    TDesignObject* o = KeptObject(d);
    TNameValueList lines;
    lines.Add("IMAGEMODE=1");
    lines.Add("FONTSIZE=12");
    o->SetPropertyList(lines);
    EXPECT_TRUE(o->Image()->CannotBeShown());
    EXPECT_EQ(o->EncodedImage(), "@@@@");
    EXPECT_THROW(o->SetPropertyByName("IMAGE", "%%%%"), EDesignImageError);
    EXPECT_TRUE(o->HasImage());
    EXPECT_EQ(o->EncodedImage(), "@@@@");
    o->SetPropertyByName("IMAGE", QString::fromLatin1(Png()));
    EXPECT_FALSE(o->Image()->CannotBeShown());
    EXPECT_EQ(o->EncodedImage(), Png());
  }
  // Resize to the picture: a picture that cannot be shown has no size, so the object
  // keeps its own.
  {
    Design d;
    TDesignObject* o = KeptObject(d);
    const int w = o->StoreWidth(), h = o->StoreHeight();
    o->ResizeImage();
    EXPECT_EQ(o->StoreWidth(), w);
    EXPECT_EQ(o->StoreHeight(), h);
    EXPECT_GT(o->Width(), 0);
  }
}
