/*
 * Holds the page layout dialog and two helpers it shares: the picture file filter and the parser
 * for typed custom paper sizes. ShowDialog runs FillFrom, which copies a page's paper,
 * orientation, margins and background picture into the controls. It then runs the dialog modally
 * and, on Ok, calls ApplyTo to write the values back. The paper box takes a list entry, a typed
 * WIDTHxHEIGHT, or the Custom entry, which opens a second dialog. ChosenPaper turns the box's text
 * into a paper name, and accept keeps the dialog open while that name is empty.
 */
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
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// The filter string is pairs separated by "|": a description, then its semicolon-separated
// patterns.
QString PictureFileFilter()
{
  return QStringLiteral(
      "All (*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.emf;*.wmf|"
      "JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Image File (*.png)|*.png|"
      "GIF Image (*.gif)|*.gif|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

// Accepts text such as " 123 x 77 " (spaces allowed, x in either case) and returns "123X77" with a
// capital X. Returns an empty string when the form does not match or either side lies outside
// MinCustomPaperMM to MaxCustomPaperMM.
QString CustomPaperName(const QString& Typed)
{
  // At most nine digits per side keeps toInt below the int limit, so the range check sees the real
  // number.
  static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,9})\\s*[xX]\\s*(\\d{1,9})\\s*$"));
  const QRegularExpressionMatch m = form.match(Typed);
  if (!m.hasMatch())
    return QString();
  const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
  const auto fits = [](int V) { return V >= MinCustomPaperMM && V <= MaxCustomPaperMM; };
  if (!fits(w) || !fits(h))
    return QString();
  return QStringLiteral("%1X%2").arg(w).arg(h);
}

namespace {
constexpr int kMarginMax = 1000;

QString CustomEntry() { return QStringLiteral("Custom\u2026"); }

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
  // Typed text is never added as a new list entry; it only stays in the edit field.
  FPaperSize->setInsertPolicy(QComboBox::NoInsert);
  const TDesignPageSize sizes;
  for (int i = 0; i < sizes.Count(); ++i)
    FPaperSize->addItem(sizes.GetSize(i));
  // The Custom entry is always the last item, after every known size.
  FCustomIndex = FPaperSize->count();
  FPaperSize->addItem(CustomEntry());
  FPaperSize->setToolTip(QStringLiteral("A size of the list, or width x height in millimetres (for example 123x77)"));
  // Picking Custom opens the size dialog. Picking any other entry remembers it in FPaperBefore,
  // which AskCustomSize starts from and restores on cancel.
  connect(FPaperSize, &QComboBox::activated, this, [this](int Index) {
    if (Index == FCustomIndex)
      AskCustomSize();
    else
      FPaperBefore = FPaperSize->itemText(Index);
  });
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
  // Without a TPrompts object no file chooser is shown, and the path stays as typed.
  const QString file = FPrompts ? FPrompts->ChooseOpenFile(spec) : QString();
  if (!file.isEmpty())
    FImagePath->setText(file);
}

void TfDesignLayout::AskCustomSize()
{
  // The box shows the paper it had, in millimetres, to start from.
  int width = 210, height = 297;
  const QString before = FPaperBefore;
  {
    int w = -1, h = -1;
    LookupPaperSize(before, h, w);
    if (w > 0 && h > 0) {
      // The values are clamped so the spin boxes, which share the same limits, accept them without
      // changing them.
      width = std::clamp(w, MinCustomPaperMM, MaxCustomPaperMM);
      height = std::clamp(h, MinCustomPaperMM, MaxCustomPaperMM);
    }
  }
  QDialog ask(this);
  ask.setWindowTitle(QStringLiteral("Custom Paper Size"));
  auto* form = new QFormLayout;
  const auto sizeBox = [](const char* Name, int Value) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(Name));
    box->setRange(MinCustomPaperMM, MaxCustomPaperMM);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(Value);
    return box;
  };
  QSpinBox* widthBox = sizeBox("customWidth", width);
  QSpinBox* heightBox = sizeBox("customHeight", height);
  form->addRow(QStringLiteral("Width:"), widthBox);
  form->addRow(QStringLiteral("Height:"), heightBox);
  const TOkCancel buttons = MakeOkCancel(&ask);
  auto* layout = new QVBoxLayout(&ask);
  layout->addLayout(form);
  layout->addWidget(buttons.Box);
  // Selecting the width lets the user type over it at once.
  widthBox->selectAll();
  const bool ok = ask.exec() == QDialog::Accepted;
  // On cancel the previous paper is put back, so the box is not left showing "Custom…".
  const QString paper = ok ? QStringLiteral("%1X%2").arg(widthBox->value()).arg(heightBox->value()) : before;
  const int index = FPaperSize->findText(paper, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A size that is not in the list leaves no entry selected and is shown as typed text instead.
  FPaperSize->setCurrentIndex(index);
  if (index < 0)
    FPaperSize->setEditText(paper);
  FPaperBefore = paper;
}

QString TfDesignLayout::ChosenPaper() const
{
  const QString typed = FPaperSize->currentText();
  // The page's own paper, untouched, stays what it is, even a name this dialog would
  // not take (one read from a file).
  if (typed == FPagePaper && !typed.isEmpty())
    return typed;
  // MatchFixedString compares without case, and the list's own spelling is returned. The Custom
  // entry is excluded, so choosing it without a size gives an empty name.
  const int entry = FPaperSize->findText(typed.trimmed(), Qt::MatchFixedString);
  if (entry >= 0 && entry != FCustomIndex)
    return FPaperSize->itemText(entry);
  return CustomPaperName(typed);
}

void TfDesignLayout::accept()
{
  // An empty name means the text is neither a list entry, the page's own paper, nor a valid
  // WIDTHxHEIGHT.
  if (ChosenPaper().isEmpty()) {
    const QString text =
        QStringLiteral("\"%1\" is not a paper size. Choose a size from the list, or type the width and height in "
                       "millimetres as WIDTHxHEIGHT (for example 123x77), each from %2 to %3.")
            .arg(FPaperSize->currentText())
            .arg(MinCustomPaperMM)
            .arg(MaxCustomPaperMM);
    if (FPrompts)
      FPrompts->Notice(text);
    else
      QMessageBox::information(this, windowTitle(), text);
    FPaperSize->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* edit = FPaperSize->lineEdit())
      edit->selectAll();
    // Returning without calling QDialog::accept keeps the dialog open, with the bad text selected
    // for retyping.
    return;
  }
  QDialog::accept();
}

void TfDesignLayout::FillFrom(const TDesignPage* Page)
{
  FPagePaper = Page->PaperSize();
  FPaperBefore = FPagePaper;
  const int index = FPaperSize->findText(Page->PaperSize(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A page paper that is spelled exactly like the Custom entry is shown as typed text, so that
  // entry is never selected here.
  FPaperSize->setCurrentIndex(index == FCustomIndex ? -1 : index);
  if (index < 0 || index == FCustomIndex)
    FPaperSize->setEditText(Page->PaperSize());
  (Page->Orientation() == poLandscape ? FLandscape : FPortrait)->setChecked(true);
  ShowMargin(FLeft, Page->LeftMarginMM());
  ShowMargin(FTop, Page->TopMarginMM());
  ShowMargin(FRight, Page->RightMarginMM());
  ShowMargin(FBottom, Page->BaseMarginMM());
  if (Page->HasImage()) {
    FUseImage->setChecked(true);
    FImagePath->setText(Page->ImagePath());
    // A stored mode outside the three buttons leaves the scaling choice as it was.
    if (QAbstractButton* b = FScaling->button(int(Page->ImageMode())))
      b->setChecked(true);
  } else {
    FNoImage->setChecked(true);
  }
}

bool TfDesignLayout::ApplyTo(TDesignPage* Page, QString* Error) const
{
  // The paper the box names; text that names none (Ok refuses it) leaves the paper as
  // it was.
  const QString paper = ChosenPaper();
  if (!paper.isEmpty())
    Page->SetPaperSize(paper);
  Page->SetOrientation(FPortrait->isChecked() ? poPortrait : poLandscape);
  Page->SetLeftMarginMM(FLeft->value());
  Page->SetTopMarginMM(FTop->value());
  Page->SetRightMarginMM(FRight->value());
  Page->SetBaseMarginMM(FBottom->value());
  // This stays true unless a new picture path is given and SetImagePath reports failure.
  bool loaded = true;
  if (FNoImage->isChecked()) {
    Page->SetImagePath(QString());
  } else {
    // The page's picture under an unchanged path is kept exactly as it is: it was read
    // from the layout file, and the file it once came from need not exist here.
    const QString path = FImagePath->text();
    if (!Page->HasImage() || path != Page->ImagePath())
      loaded = Page->SetImagePath(path, Error);
    // When no scaling button is checked, checkedId is -1 and the page keeps its image mode.
    if (FScaling->checkedId() >= 0)
      Page->SetImageMode(TImageMode(FScaling->checkedId()));
  }
  return loaded;
}

// Returns false only when the dialog is cancelled. A picture that fails to load still returns
// true, and the failure is reported only when a TPrompts object exists.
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
