// Opening and saving a layout whose pictures cannot be decoded, as a user does it: the
// notice names them, and the saved file still holds every stored picture text.
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "app/LayoutDialog.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignImage.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& File)
{
  QFile f(File);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& File, const QByteArray& Bytes)
{
  QFile f(File);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(Bytes);
}

} // namespace

TEST(KeptPicturesInFiles, OpenAndSaveKeepEveryStoredPictureText)
{
  const QString dir = TestTempDir() + "/kept-pictures";
  QDir().mkpath(dir);
  QImage img(6, 4, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  const QString png = dir + "/green.png";
  ASSERT_TRUE(img.save(png));
  const QByteArray pngText = FileBytes(png).toBase64();

  // A layout as the designer writes it, with one picture object.
  auto* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignSurface* s = w.Designer()->Surface();
  TDesignObject* picture = nullptr;
  w.DoCreateObjectByName(s, "TDesignPicture", picture);
  ASSERT_NE(picture, nullptr);
  s->AddControlAt(picture, QRect(40, 40, 120, 80));
  picture->SetImagePath(png);
  const QString file = dir + "/broken.qzpage";
  prompts->SaveFiles.push_back(file);
  ASSERT_TRUE(w.DoSaveAs());
  QByteArray text = FileBytes(file);
  ASSERT_TRUE(text.contains("<IMAGE>" + pngText + "</IMAGE>"));

  // Its picture broken (a line break and characters outside base64), and a page
  // background whose text is no base64 and whose file does not exist here.
  const QByteArray brokenObject = pngText.left(20) + "\r\n" + pngText.mid(20) + "!*";
  text.replace("<IMAGE>" + pngText + "</IMAGE>", "<IMAGE>" + brokenObject + "</IMAGE>");
  const QByteArray layoutEnd = "      <IMPERIAL>0</IMPERIAL>\r\n";
  ASSERT_TRUE(text.contains(layoutEnd));
  const QByteArray background =
      "      <IMAGETYPE>3</IMAGETYPE>\r\n      <IMAGEPATH>D:\\nowhere\\page.jpg</IMAGEPATH>\r\n"
      "      <IMAGE>\r\n        <![CDATA[not base64 at all]]>\r\n      </IMAGE>\r\n";
  text.replace(layoutEnd, layoutEnd + background);
  WriteFile(file, text);

  // Open: the notice names what could not be read; the design is not changed.
  prompts->Answers.push_back(TPromptAnswer::No);
  prompts->OpenFiles.push_back(file);
  w.actOpen()->trigger();
  ASSERT_EQ(w.FileName(), file);
  s = w.Designer()->Surface();
  ASSERT_FALSE(prompts->Notices().isEmpty());
  const QString notice = prompts->Notices().last();
  EXPECT_TRUE(notice.startsWith("Parts of \"broken.qzpage\" could not be read:")) << notice.toStdString();
  EXPECT_TRUE(notice.contains("Could not decode image ")) << notice.toStdString();
  EXPECT_TRUE(notice.contains("The page background: Could not decode image ")) << notice.toStdString();
  // Opening makes the design's bands and surfaces anew.
  s = w.Designer()->Surface();
  ASSERT_EQ(s->ControlCount(), 1);
  EXPECT_TRUE(s->GetControl(0)->Image()->CannotBeShown());
  EXPECT_FALSE(w.Designer()->Changed());

  // Ok in Page Layout, touching nothing, keeps the background text it cannot show.
  bool shown = false;
  WhenModalOpens([&](QWidget* d) {
    auto* dialog = qobject_cast<TfDesignLayout*>(d);
    ASSERT_NE(dialog, nullptr);
    shown = true;
    dialog->OkButton()->click();
  });
  w.Ribbon()->btnPageLayout->click();
  EXPECT_TRUE(shown);

  // Save: the file comes out as it went in, to the byte.
  w.actSave()->trigger();
  EXPECT_EQ(prompts->Notices().last(), "Layout Saved");
  const QByteArray saved = FileBytes(file);
  EXPECT_TRUE(saved.contains("<IMAGE>" + brokenObject + "</IMAGE>"));
  EXPECT_TRUE(saved.contains(background));
  EXPECT_EQ(saved, text);
}
