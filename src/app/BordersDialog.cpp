/*
 * Builds the background and border controls in two form groups whose labels share one width, and
 * ties each control's change signal to Record under a fixed upper-case key holding the new value
 * as a decimal string. Colours are recorded as their number, the two lists as their position, the
 * width as its value. FLoading is held true for the whole time the code itself sets the controls,
 * both at construction and in SetFromPropList. SetFromPropList always resets every control before
 * applying the keys it finds, so a list without a key shows the initial value rather than one left
 * from an earlier list.
 */
#include "app/BordersDialog.h"

#include "app/DialogButtons.h"
#include "app/RibbonWidgets.h"
#include "platform/TextHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list positions are the brush and pen style ordinals of the property lists.
const char* const kFillStyles[] = {"solid",        "clear",         "horizontal", "vertical",
                                   "forward diag", "backward diag", "cross",      "cross diag"};
const char* const kBorderStyles[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "Inside Frame"};

// The automatic colour goes both to the constructor and to SetAutomaticColour. InstantPopup opens
// the palette on the first press, with no separate arrow to click.
TColorSelector* ColourBox(const QString& Icon, const QString& Hint, TColor Automatic)
{
  auto* selector = new TColorSelector(Icon, QString(), Hint, Automatic);
  selector->SetAutomaticColour(Automatic);
  selector->setAutoRaise(false);
  selector->setPopupMode(QToolButton::InstantPopup);
  selector->setIconSize(QSize(20, 20));
  selector->setMinimumWidth(52);
  return selector;
}

// Taking the array by reference keeps its size N, so the loop adds each entry in order and an
// entry's list position is its index in the array.
template <std::size_t N> QComboBox* ListBox(const char* const (&Items)[N])
{
  auto* box = new QComboBox;
  for (const char* item : Items)
    box->addItem(QString::fromLatin1(item));
  box->setMinimumWidth(140);
  return box;
}

// Gives the labels of several forms one width, so that their fields line up.
void AlignLabels(std::initializer_list<QFormLayout*> Forms)
{
  // Width starts at 0 and ends as the widest label's size hint. Rows without a label widget, such
  // as a field spanning the row, have no LabelRole item and are skipped.
  int width = 0;
  QList<QWidget*> labels;
  for (QFormLayout* form : Forms)
    for (int row = 0; row < form->rowCount(); ++row)
      if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
        labels << item->widget();
        width = std::max(width, item->widget()->sizeHint().width());
      }
  for (QWidget* label : labels)
    label->setMinimumWidth(width);
}

} // namespace

TfDesignBorders::TfDesignBorders(QWidget* Parent)
  : TPropListDialog(Parent)
{
  setWindowTitle(QStringLiteral("Borders and Shading"));

  auto* background = new QGroupBox(QStringLiteral("Background:"));
  auto* backgroundForm = new QFormLayout(background);
  // The automatic colours, white for the fill and black for the line, match what ResetControls
  // shows before any list.
  FFillColour = ColourBox(QStringLiteral("fill-colour"), QStringLiteral("Background Colour"), clWhite);
  FFillStyle = ListBox(kFillStyles);
  backgroundForm->addRow(QStringLiteral("Background Colour:"), FFillColour);
  backgroundForm->addRow(QStringLiteral("Background Style:"), FFillStyle);

  auto* borders = new QGroupBox(QStringLiteral("Borders:"));
  auto* bordersForm = new QFormLayout(borders);
  FBorderColour = ColourBox(QStringLiteral("outline-colour"), QStringLiteral("Line Colour"), clBlack);
  FBorderStyle = ListBox(kBorderStyles);
  FBorderWidth = new QSpinBox;
  // A width from a property list outside 0 to 999 is clamped by the spin box to the nearer end.
  FBorderWidth->setRange(0, 999);
  bordersForm->addRow(QStringLiteral("Line Colour:"), FBorderColour);
  bordersForm->addRow(QStringLiteral("Line Style:"), FBorderStyle);
  bordersForm->addRow(QStringLiteral("Border Width:"), FBorderWidth);

  // Called only after every row is added, so each label is counted.
  AlignLabels({backgroundForm, bordersForm});

  const TOkCancel buttons = MakeOkCancel(this);
  FOk = buttons.Ok;
  FCancel = buttons.Cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(background);
  layout->addWidget(borders);
  layout->addStretch();
  layout->addWidget(buttons.Box);

  connect(FFillColour, &TColorSelector::colourChosen, this,
          [this](TColor colour) { Record(QStringLiteral("FILLCOLOUR"), QString::number(colour)); });
  connect(FBorderColour, &TColorSelector::colourChosen, this,
          [this](TColor colour) { Record(QStringLiteral("BORDERCOLOUR"), QString::number(colour)); });
  const auto recordPosition = [this](QComboBox* box, const QString& key) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, key](int index) {
      // ResetControls sets the lists to -1 and the combo box then reports index -1; without this
      // test that blank state would be recorded as "-1".
      if (index >= 0)
        Record(key, QString::number(index));
    });
  };
  recordPosition(FFillStyle, QStringLiteral("FILLSTYLE"));
  recordPosition(FBorderStyle, QStringLiteral("BORDERSTYLE"));
  connect(FBorderWidth, &QSpinBox::valueChanged, this,
          [this](int value) { Record(QStringLiteral("BORDERWIDTH"), QString::number(value)); });

  FLoading = true;
  ResetControls();
  FLoading = false;
}

// Before any list: a white background, a black line, both styles blank, width 0.
void TfDesignBorders::ResetControls()
{
  FFillColour->SetColour(clWhite);
  FFillStyle->setCurrentIndex(-1);
  FBorderColour->SetColour(clBlack);
  FBorderStyle->setCurrentIndex(-1);
  FBorderWidth->setValue(0);
}

void TfDesignBorders::SetFromPropList(const TNameValueList& PropList)
{
  FLoading = true;
  ResetControls();
  // A key counts as present by its name alone, so a key with an empty value still sets its
  // control, to whatever StrToIntLenient gives for it.
  const auto has = [&PropList](const char* key) { return PropList.IndexOfName(QString::fromLatin1(key)) >= 0; };
  const auto number = [&PropList](const char* key) {
    return StrToIntLenient(PropList.Values(QString::fromLatin1(key)));
  };
  if (has("FILLCOLOUR"))
    FFillColour->SetColour(number("FILLCOLOUR"));
  if (has("BORDERCOLOUR"))
    FBorderColour->SetColour(number("BORDERCOLOUR"));
  if (has("FILLSTYLE"))
    FFillStyle->setCurrentIndex(number("FILLSTYLE"));
  if (has("BORDERSTYLE"))
    FBorderStyle->setCurrentIndex(number("BORDERSTYLE"));
  if (has("BORDERWIDTH"))
    FBorderWidth->setValue(number("BORDERWIDTH"));
  FLoading = false;
}

bool TfDesignBorders::ShowBorderDialog(const TNameValueList& PropList, TNameValueList& NewPropList)
{
  // The fill and the modal run belong to the base class's RunOn; this only forwards both lists.
  return RunOn(PropList, NewPropList);
}
