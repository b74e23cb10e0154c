#include "app/DesignPage.h"
#include "app/ImageDialog.h"
#include "app/ImagePathDialog.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/Prompts.h"

#include "support/Support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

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
