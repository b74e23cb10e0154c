#include "app/DesignPage.h"
#include "app/ImageDialog.h"
#include "app/ImagePathDialog.h"
#include "editing/Container.h"
#include "editing/Undo.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Properties opens the image dialog for a picture object and the dynamic image dialog for
// a dynamic image, whose Ok applies the path it shows.
TEST(PictureDialogs, PropertiesOpensTheDialogOfEachPictureKind)
{
  TfDesignPage w{std::make_unique<TScriptedPrompts>()};
  TDesignSurface* s = w.Designer()->Surface();
  auto Add = [&](const char* Class, const QString& Text) {
    TDesignObject* o = nullptr;
    w.DoCreateObjectByName(s, Class, o);
    s->AddControl(o);
    o->SetText(Text);
    return o;
  };
  TDesignObject* picture = Add("TDesignPicture", "");
  TDesignObject* image = Add("TDesignImagePath", "photo.png");
  QAction* properties = w.Action("actObjProperties");
  ASSERT_NE(properties, nullptr);

  QString opened;
  picture->SetSelectMode(smFirst);
  WhenModalOpens([&opened](QWidget* dialog) {
    auto* d = qobject_cast<TfDesignImage*>(dialog);
    ASSERT_NE(d, nullptr) << dialog->metaObject()->className();
    opened = d->windowTitle();
    d->CancelButton()->click();
  });
  properties->trigger();
  EXPECT_EQ(opened, "Image Properties");

  picture->SetSelectMode(smNone);
  image->SetSelectMode(smFirst);
  opened.clear();
  WhenModalOpens([&opened](QWidget* dialog) {
    auto* d = qobject_cast<TfDesignImagePath*>(dialog);
    ASSERT_NE(d, nullptr) << dialog->metaObject()->className();
    opened = d->windowTitle();
    EXPECT_EQ(d->Content()->text(), "photo.png");
    d->Content()->setText("logo.png");
    d->OkButton()->click();
  });
  properties->trigger();
  EXPECT_EQ(opened, "Design Image");
  EXPECT_EQ(image->Text(), "logo.png");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

QByteArray PngBytes(QColor C, int W = 6, int H = 4) { return FilledPng(C, W, H); }

void WriteFile(const QString& File, const QByteArray& Bytes)
{
  QFile f(File);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(Bytes);
}

// A main window with one selected picture object loaded from File.
struct TPictureWindow {
  TScriptedPrompts* Prompts = new TScriptedPrompts;
  TfDesignPage Window{std::unique_ptr<TPrompts>(Prompts)};
  TDesignObject* Picture = nullptr;

  explicit TPictureWindow(const QString& File)
  {
    TDesignSurface* s = Window.Designer()->Surface();
    Window.DoCreateObjectByName(s, "TDesignPicture", Picture);
    s->AddControlAt(Picture, QRect(40, 40, 120, 80));
    EXPECT_TRUE(Picture->SetImagePath(File));
    Window.Designer()->UndoManager()->ClearAll();
    Picture->SetSelectMode(smFirst);
  }

  // Opens the object's Properties (the image dialog), clicks Button, then Cancel.
  void ClickInImageDialog(QPushButton* (TfDesignImage::*Button)() const)
  {
    bool shown = false;
    WhenModalOpens([&](QWidget* dialog) {
      auto* d = qobject_cast<TfDesignImage*>(dialog);
      ASSERT_NE(d, nullptr);
      shown = true;
      QTest::mouseClick((d->*Button)(), Qt::LeftButton);
      QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
    });
    Window.Action("actObjProperties")->trigger();
    EXPECT_TRUE(shown);
  }
};

} // namespace

// Reload Image with a path that cannot be read here keeps the embedded picture and names
// the file and the reason.
TEST(PictureDialogs, ReloadImageKeepsAPictureWhoseFileCannotBeRead)
{
  const QString dir = TestTempDir() + "/reload";
  QDir().mkpath(dir);
  const QString file = dir + "/photo.png";
  WriteFile(file, PngBytes(Qt::darkGreen));
  TPictureWindow w(file);
  const QByteArray stored = w.Picture->EncodedImage();

  QFile::remove(file);
  w.ClickInImageDialog(&TfDesignImage::ReloadButton);
  ASSERT_TRUE(w.Picture->HasImage());
  EXPECT_EQ(w.Picture->EncodedImage(), stored);
  EXPECT_EQ(w.Picture->ImagePath(), file);
  ASSERT_EQ(w.Prompts->Notices().size(), 1);
  const QString notice = w.Prompts->Notices().last();
  EXPECT_TRUE(notice.contains(file + ": Could not load image The file does not exist")) << notice.toStdString();

  // The file comes back changed: Reload takes it, and says nothing.
  WriteFile(file, PngBytes(Qt::blue));
  w.ClickInImageDialog(&TfDesignImage::ReloadButton);
  EXPECT_EQ(w.Picture->EncodedImage(), PngBytes(Qt::blue).toBase64());
  EXPECT_EQ(w.Prompts->Notices().size(), 1);
}

// Change... to a file that cannot be read (here a pipe nothing writes to) changes no
// object, records nothing, and names the file.
TEST(PictureDialogs, ChangeToAFileThatCannotBeReadKeepsThePicture)
{
  const QString file = TestTempDir() + "/change.png";
  WriteFile(file, PngBytes(Qt::red));
  TPictureWindow w(file);
  const QByteArray stored = w.Picture->EncodedImage();
  TFifo fifo("change-pipe.png");
  ASSERT_FALSE(fifo.Path().isEmpty());
  w.Prompts->OpenFiles.push_back(fifo.Path());
  w.ClickInImageDialog(&TfDesignImage::ChangeButton);
  EXPECT_FALSE(fifo.Release()) << "the pipe was opened and waited on";
  EXPECT_EQ(w.Picture->EncodedImage(), stored);
  EXPECT_EQ(w.Picture->ImagePath(), file);
  EXPECT_FALSE(w.Window.Designer()->Changed());
  ASSERT_EQ(w.Prompts->Notices().size(), 1);
  EXPECT_TRUE(w.Prompts->Notices().last().contains(fifo.Path() + ": Could not load image It is not a regular file"))
      << w.Prompts->Notices().last().toStdString();
}

// Resize on a picture that states no size (a plain Windows metafile) leaves the object's
// size alone; Save then writes the size it had, never a negative one.
TEST(PictureDialogs, ResizeOnAPictureWithoutASizeKeepsTheObjectsSize)
{
  // A plain Windows metafile: header, one rectangle, end record.
  QByteArray wmf;
  for (int v : {1, 9, 0x0300, 0, 0, 0, 0, 0, 0, 7, 0, 0x041B, 40, 90, 10, 10, 3, 0, 0})
    wmf.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF));
  const QString file = TestTempDir() + "/plain.wmf";
  WriteFile(file, wmf);
  TPictureWindow w(file);
  ASSERT_TRUE(w.Picture->Image()->IsMetafile());
  EXPECT_EQ(w.Picture->Image()->PictureWidth(), 0);
  const QRect before = w.Picture->BoundsRect();
  const int storeW = w.Picture->StoreWidth(), storeH = w.Picture->StoreHeight();
  w.ClickInImageDialog(&TfDesignImage::ResizeButton);
  EXPECT_EQ(w.Picture->BoundsRect(), before);
  EXPECT_EQ(w.Picture->StoreWidth(), storeW);
  EXPECT_EQ(w.Picture->StoreHeight(), storeH);

  const QString layout = TestTempDir() + "/plain-wmf.qzpage";
  w.Prompts->SaveFiles.push_back(layout);
  ASSERT_TRUE(w.Window.DoSaveAs());
  QFile saved(layout);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  EXPECT_TRUE(text.contains("<WIDTH>" + QByteArray::number(storeW) + "</WIDTH>")) << text.toStdString();
  EXPECT_FALSE(text.contains("<WIDTH>-")) << text.toStdString();
  EXPECT_FALSE(text.contains("<HEIGHT>-")) << text.toStdString();
}
