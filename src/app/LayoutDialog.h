#pragma once
// TfDesignLayout: the "Page Layout" dialog. It edits a page layout directly: paper size,
// orientation, margins and the background picture.
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDesignPage;
class TPrompts;

class TfDesignLayout : public QDialog {
  Q_OBJECT
public:
  // Prompts chooses the background picture file (the "..." button).
  TfDesignLayout(TPrompts* Prompts, QWidget* Parent = nullptr);

  // Fills the dialog from Page, runs it modally and, on Ok, writes it back. Returns
  // whether the dialog was closed with Ok; Cancel changes nothing. A background picture
  // that cannot be loaded is told to the user; the page keeps the one it had.
  bool ShowDialog(TDesignPage* Page);

  // Writes the dialog's settings into Page (what Ok does). Fields the user left alone
  // give back the page's own values; the background picture is loaded again only when
  // its path was changed. False when a newly chosen picture could not be loaded (the
  // reason in Error when given); everything else is written all the same.
  bool ApplyTo(TDesignPage* Page, QString* Error = nullptr) const;
  // Fills the controls from Page.
  void FillFrom(const TDesignPage* Page);
  // The paper the box names, as the page stores it: an entry of the list (in any letter
  // case), a width and height in millimetres typed as "WxH" or "WXH" (stored "WXH"), or
  // the page's own paper left as it was. Empty when the text is none of these.
  QString ChosenPaper() const;
  // Ok: closes the dialog only when the paper box names a paper; otherwise tells what
  // the box accepts and keeps the dialog open.
  void accept() override;

  QComboBox* PaperSize() const { return FPaperSize; }
  QRadioButton* Portrait() const { return FPortrait; }
  QRadioButton* Landscape() const { return FLandscape; }
  QSpinBox* LeftMargin() const { return FLeft; }
  QSpinBox* TopMargin() const { return FTop; }
  QSpinBox* RightMargin() const { return FRight; }
  QSpinBox* BottomMargin() const { return FBottom; }
  QRadioButton* NoBackground() const { return FNoImage; }
  QRadioButton* UseBackground() const { return FUseImage; }
  QLineEdit* ImagePath() const { return FImagePath; }
  QPushButton* BrowseButton() const { return FBrowse; }
  QButtonGroup* ScalingMode() const { return FScaling; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* CancelButton() const { return FCancel; }

  // The index of the "Custom…" entry, which asks for a width and a height.
  int CustomIndex() const { return FCustomIndex; }

private:
  void Browse();
  // Asks for the custom paper's width and height and puts them into the box; Cancel
  // puts the previous paper back.
  void AskCustomSize();

  TPrompts* FPrompts;
  QComboBox* FPaperSize;
  QRadioButton* FPortrait;
  QRadioButton* FLandscape;
  QSpinBox* FLeft;
  QSpinBox* FTop;
  QSpinBox* FRight;
  QSpinBox* FBottom;
  QRadioButton* FNoImage;
  QRadioButton* FUseImage;
  QLineEdit* FImagePath;
  QPushButton* FBrowse;
  QButtonGroup* FScaling;
  QPushButton* FOk;
  QPushButton* FCancel;
  int FCustomIndex = -1;
  // The page's paper when the dialog was filled, and the paper the box held before the
  // "Custom…" entry was chosen.
  QString FPagePaper;
  QString FPaperBefore;
};

// The paper name of a custom size typed as "WxH" or "WXH", each a whole number of
// millimetres from MinCustomPaperMM to MaxCustomPaperMM ("123x77" gives "123X77"); empty
// for any other text.
QString CustomPaperName(const QString& Typed);
constexpr int MinCustomPaperMM = 1;
constexpr int MaxCustomPaperMM = 5000;

// The picture filter of the picture file choosers.
QString PictureFileFilter();
