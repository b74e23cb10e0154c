/*
 * Builds the image properties dialog on top of TPropListDialog. It has a list of image modes: when
 * the user picks one, its position is recorded under IMAGEMODE. Its three buttons call the
 * OnReloadImage, OnResizeImage and OnChangeImage callbacks that the owner sets. SetFromPropList
 * shows the stored mode, or no entry when IMAGEMODE is absent, and ShowDialog hands both lists to
 * RunOn.
 */
#include "app/ImageDialog.h"

#include "app/DialogButtons.h"
#include "platform/TextHelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfDesignImage::TfDesignImage(QWidget* Parent)
  : TPropListDialog(Parent)
{
  setWindowTitle(QStringLiteral("Image Properties"));

  // The list positions are the image modes "none" (0) and "stretch" (1).
  auto* properties = new QGroupBox(QStringLiteral("Image Properties : "));
  auto* propertiesLayout = new QVBoxLayout(properties);
  FImageMode = new QComboBox;
  FImageMode->addItem(QStringLiteral("Crop to Container"));
  FImageMode->addItem(QStringLiteral("Resize to Container"));
  FImageMode->setMinimumWidth(220);
  propertiesLayout->addWidget(FImageMode);

  auto* actions = new QHBoxLayout;
  FReload = new QPushButton(QStringLiteral("Reload Image"));
  FReload->setToolTip(QStringLiteral("Read the pictures again from their files"));
  FResize = new QPushButton(QStringLiteral("Resize"));
  FResize->setToolTip(QStringLiteral("Give the objects the size of their pictures"));
  FChange = new QPushButton(QStringLiteral("Change..."));
  FChange->setToolTip(QStringLiteral("Choose another picture file"));
  // Without auto-default, pressing Enter while one of these buttons has focus would press that
  // button instead of the default Ok.
  for (QPushButton* b : {FReload, FResize, FChange}) {
    b->setAutoDefault(false);
    actions->addWidget(b);
  }
  actions->addStretch();
  propertiesLayout->addLayout(actions);

  const TOkCancel buttons = MakeOkCancel(this);
  FOk = buttons.Ok;
  FCancel = buttons.Cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(properties);
  layout->addStretch();
  layout->addWidget(buttons.Box);

  // activated fires only on a choice made by the user, not on setCurrentIndex, so filling the list
  // from SetFromPropList records nothing. For example, picking "Resize to Container" records
  // IMAGEMODE as "1".
  connect(FImageMode, &QComboBox::activated, this,
          [this](int index) { Record(QStringLiteral("IMAGEMODE"), QString::number(index)); });
  // Each callback is reached through a pointer to a member and read when the button is clicked,
  // not when it is connected. This means a callback assigned after construction still takes
  // effect, and an empty one makes the click do nothing.
  const auto run = [this](QPushButton* button, std::function<void()> TfDesignImage::*action) {
    connect(button, &QPushButton::clicked, this, [this, action] {
      if (this->*action)
        (this->*action)();
    });
  };
  run(FReload, &TfDesignImage::OnReloadImage);
  run(FResize, &TfDesignImage::OnResizeImage);
  run(FChange, &TfDesignImage::OnChangeImage);

  // Starts with no entry shown, so a list without IMAGEMODE leaves the mode visibly unset.
  FImageMode->setCurrentIndex(-1);
}

void TfDesignImage::SetFromPropList(const TNameValueList& PropList)
{
  // FLoading stays true only while the stored mode is copied into the box.
  FLoading = true;
  const bool has = PropList.IndexOfName(QStringLiteral("IMAGEMODE")) >= 0;
  FImageMode->setCurrentIndex(has ? StrToIntLenient(PropList.Values(QStringLiteral("IMAGEMODE"))) : -1);
  FLoading = false;
}

bool TfDesignImage::ShowDialog(const TNameValueList& PropList, TNameValueList& NewPropList)
{
  return RunOn(PropList, NewPropList);
}
