#include "app/LayoutDialog.h"

#include "app/DialogButtons.h"
#include "model/PageLayout.h"
#include "platform/Prompts.h"
#include "platform/TextHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

QString PictureFileFilter()
{
  return QStringLiteral(
      "All (*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.emf;*.wmf|"
      "JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Image File (*.png)|*.png|"
      "GIF Image (*.gif)|*.gif|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

namespace {
constexpr int kMarginMax = 1000;

QSpinBox* MarginBox()
{
  auto* box = new QSpinBox;
  box->setRange(0, kMarginMax);
  box->setSuffix(QStringLiteral(" mm"));
  return box;
}

// Shows a margin as the page has it: the range of the box takes in a value from a
// file that lies outside 0 .. 1000 (-1 for a margin that could not be read), so an
// untouched box gives it back unchanged.
void ShowMargin(QSpinBox* Box, int Value)
{
  Box->setRange(std::min(0, Value), std::max(kMarginMax, Value));
  Box->setValue(Value);
}
} // namespace

TfDesignLayout::TfDesignLayout(TPrompts* Prompts, QWidget* Parent)
  : QDialog(Parent)
  , FPrompts(Prompts)
{
  setWindowTitle(QStringLiteral("Page Layout"));
  auto* tabs = new QTabWidget;

  // Page "Paper": size, orientation and margins.
  auto* paperPage = new QWidget;
  auto* paperForm = new QFormLayout;
  FPaperSize = new QComboBox;
  FPaperSize->setEditable(true);
  FPaperSize->setInsertPolicy(QComboBox::NoInsert);
  const TDesignPageSize sizes;
  for (int i = 0; i < sizes.Count(); ++i)
    FPaperSize->addItem(sizes.GetSize(i));
  paperForm->addRow(QStringLiteral("Paper Size:"), FPaperSize);

  auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
  auto* orientationLayout = new QHBoxLayout(orientation);
  FPortrait = new QRadioButton(QStringLiteral("Portrait"));
  FLandscape = new QRadioButton(QStringLiteral("Landscape"));
  orientationLayout->addWidget(FPortrait);
  orientationLayout->addWidget(FLandscape);
  orientationLayout->addStretch();

  auto* margins = new QGroupBox(QStringLiteral("Margins (mm):"));
  auto* marginForm = new QFormLayout(margins);
  FLeft = MarginBox();
  FTop = MarginBox();
  FRight = MarginBox();
  FBottom = MarginBox();
  marginForm->addRow(QStringLiteral("Left:"), FLeft);
  marginForm->addRow(QStringLiteral("Top:"), FTop);
  marginForm->addRow(QStringLiteral("Right:"), FRight);
  marginForm->addRow(QStringLiteral("Bottom:"), FBottom);

  auto* paperLayout = new QVBoxLayout(paperPage);
  paperLayout->addLayout(paperForm);
  paperLayout->addWidget(orientation);
  paperLayout->addWidget(margins);
  paperLayout->addStretch();
  tabs->addTab(paperPage, QStringLiteral("Paper"));

  // Page "Background": the picture behind the page.
  auto* backPage = new QWidget;
  auto* backLayout = new QVBoxLayout(backPage);
  FNoImage = new QRadioButton(QStringLiteral("No Background Image"));
  FUseImage = new QRadioButton(QStringLiteral("Use Background Image"));
  backLayout->addWidget(FNoImage);
  backLayout->addWidget(FUseImage);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(new QLabel(QStringLiteral("Image Path : ")));
  FImagePath = new QLineEdit;
  FImagePath->setMinimumWidth(260);
  pathRow->addWidget(FImagePath, 1);
  FBrowse = new QPushButton(QStringLiteral("..."));
  FBrowse->setToolTip(QStringLiteral("Choose the background picture"));
  FBrowse->setFixedWidth(32);
  pathRow->addWidget(FBrowse);
  backLayout->addLayout(pathRow);
  auto* scaling = new QGroupBox(QStringLiteral("Scaling Mode:"));
  auto* scalingLayout = new QHBoxLayout(scaling);
  FScaling = new QButtonGroup(this);
  const char* modes[] = {"None", "Stretch", "Scale"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(modes[i]));
    FScaling->addButton(b, i);
    scalingLayout->addWidget(b);
  }
  scalingLayout->addStretch();
  backLayout->addWidget(scaling);
  backLayout->addStretch();
  tabs->addTab(backPage, QStringLiteral("Background"));

  const TOkCancel buttons = MakeOkCancel(this);
  FOk = buttons.Ok;
  FCancel = buttons.Cancel;
  connect(FBrowse, &QPushButton::clicked, this, &TfDesignLayout::Browse);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons.Box);
}

void TfDesignLayout::Browse()
{
  TFileDialogSpec spec;
  spec.Title = QStringLiteral("Background Image");
  spec.Filter = PictureFileFilter();
  spec.InitialFile = FImagePath->text();
  const QString file = FPrompts ? FPrompts->ChooseOpenFile(spec) : QString();
  if (!file.isEmpty())
    FImagePath->setText(file);
}

void TfDesignLayout::FillFrom(const TDesignPage* Page)
{
  const int index = FPaperSize->findText(Page->PaperSize(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  FPaperSize->setCurrentIndex(index);
  if (index < 0)
    FPaperSize->setEditText(Page->PaperSize());
  (Page->Orientation() == poLandscape ? FLandscape : FPortrait)->setChecked(true);
  ShowMargin(FLeft, Page->LeftMarginMM());
  ShowMargin(FTop, Page->TopMarginMM());
  ShowMargin(FRight, Page->RightMarginMM());
  ShowMargin(FBottom, Page->BaseMarginMM());
  if (Page->HasImage()) {
    FUseImage->setChecked(true);
    FImagePath->setText(Page->ImagePath());
    if (QAbstractButton* b = FScaling->button(int(Page->ImageMode())))
      b->setChecked(true);
  } else {
    FNoImage->setChecked(true);
  }
}

bool TfDesignLayout::ApplyTo(TDesignPage* Page, QString* Error) const
{
  // The paper is the chosen entry; a typed name is kept when it resolves to a size of
  // its own (custom sizes such as "120X80"), otherwise the paper stays as it was.
  const QString typed = FPaperSize->currentText();
  if (FPaperSize->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
    Page->SetPaperSize(typed);
  } else {
    int w = -1, h = -1;
    LookupPaperSize(typed, h, w);
    if (w > 0 && h > 0)
      Page->SetPaperSize(typed);
  }
  Page->SetOrientation(FPortrait->isChecked() ? poPortrait : poLandscape);
  Page->SetLeftMarginMM(FLeft->value());
  Page->SetTopMarginMM(FTop->value());
  Page->SetRightMarginMM(FRight->value());
  Page->SetBaseMarginMM(FBottom->value());
  bool loaded = true;
  if (FNoImage->isChecked()) {
    Page->SetImagePath(QString());
  } else {
    // The page's picture under an unchanged path is kept exactly as it is: it was read
    // from the layout file, and the file it once came from need not exist here.
    const QString path = FImagePath->text();
    if (!Page->HasImage() || path != Page->ImagePath())
      loaded = Page->SetImagePath(path, Error);
    if (FScaling->checkedId() >= 0)
      Page->SetImageMode(TImageMode(FScaling->checkedId()));
  }
  return loaded;
}

bool TfDesignLayout::ShowDialog(TDesignPage* Page)
{
  FillFrom(Page);
  if (exec() != QDialog::Accepted)
    return false;
  QString error;
  if (!ApplyTo(Page, &error) && FPrompts)
    FPrompts->Notice(QStringLiteral("The background picture \"%1\" could not be loaded: %2")
                         .arg(QDir::toNativeSeparators(FImagePath->text()), error));
  return true;
}
