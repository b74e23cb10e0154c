/*
 * Builds the ribbon: a tab bar whose pages each sit in a sideways-scrolling area, with groups
 * separated by thin frames. A group packs large buttons as columns of their own and stacks small
 * and medium rows into columns up to a set count. One style sheet, set on the bar, styles
 * everything beneath it through object names and the "ribbonSize" property assigned here. The
 * colour, width and style selectors are tool buttons whose drop-down is a menu holding one panel
 * widget. Each selector's face is rebuilt from an SVG glyph plus a drawn bar whenever its value
 * changes. Combo boxes can be told to leave the window's own shortcut keys to the window.
 */
#include "app/RibbonWidgets.h"

#include <QScrollArea>

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <functional>

namespace {

// Height of a small row: small buttons and any other control in a row get this fixed height, and a
// small gap reserves it.
constexpr int kRowHeight = 21;
// Fixed height of a medium button and the extent of a medium gap.
constexpr int kMediumHeight = 30;
// Pen colour of the sample lines in the width and style lists; it matches the tab text colour of
// the style sheet.
const QColor kInk(0x3b, 0x45, 0x52);

// The popupMode selectors match the QToolButton enum values: 1 is MenuButtonPopup (split arrow,
// 13px room) and 2 is InstantPopup (arrow inside the button, 11px). The ribbonSize rules depend on
// StyleRibbonButton setting that property.
const char* const kRibbonStyle = R"(
TRibbonBar::pane { border: none; border-top: 1px solid #d3d9e1; border-bottom: 1px solid #d3d9e1;
  background: #fbfcfd; top: -1px; }
TRibbonBar::tab-bar { left: 8px; }
TRibbonBar > QTabBar { background: transparent; }
TRibbonBar > QTabBar::tab { color: #3b4552; background: transparent; padding: 3px 16px 4px 16px;
  margin-right: 2px; border: 1px solid transparent; border-bottom: none;
  border-top-left-radius: 3px; border-top-right-radius: 3px; }
TRibbonBar > QTabBar::tab:hover:!selected { background: #e7edf4; }
TRibbonBar > QTabBar::tab:selected { color: #1f5391; background: #fbfcfd; border-color: #d3d9e1;
  border-top: 2px solid #2e6db4; }
TRibbonPage { background: #fbfcfd; }
QScrollArea#ribbonScroller { background: #fbfcfd; border: none; }
QScrollArea#ribbonScroller QScrollBar:horizontal { height: 6px; background: transparent; }
QScrollArea#ribbonScroller QScrollBar::handle:horizontal { background: #c5ccd6; border-radius: 3px; min-width: 24px; }
QScrollArea#ribbonScroller QScrollBar::add-line, QScrollArea#ribbonScroller QScrollBar::sub-line { width: 0; }
QLabel#ribbonGroupTitle { color: #6a7684; }
QFrame#ribbonSeparator { background: #dfe3e9; margin-top: 5px; margin-bottom: 5px; border: none; }
TRibbonPage QToolButton { color: #2c3440; background: transparent; border: 1px solid transparent;
  border-radius: 3px; padding: 1px 2px; }
TRibbonPage QToolButton:hover { background: #e4eef9; border-color: #b9d1ec; }
TRibbonPage QToolButton:pressed, TRibbonPage QToolButton:checked { background: #cde0f5; border-color: #8db3de; }
TRibbonPage QToolButton[popupMode="1"] { padding-right: 13px; }
TRibbonPage QToolButton[popupMode="2"] { padding-right: 11px; }
TRibbonPage QToolButton::menu-button { width: 12px; border: 1px solid transparent;
  border-top-right-radius: 3px; border-bottom-right-radius: 3px; }
TRibbonPage QToolButton::menu-button:hover { border-left-color: #b9d1ec; }
TRibbonPage QToolButton::menu-arrow, TRibbonPage QToolButton::menu-indicator {
  image: url(:/icons/menu-arrow.svg); width: 12px; height: 12px; }
TRibbonPage QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right; }
TRibbonPage QToolButton[ribbonSize="large"]::menu-indicator { subcontrol-origin: padding;
  subcontrol-position: bottom right; }
TRibbonPage QToolButton[ribbonSize="large"][popupMode="2"] { padding-right: 2px; padding-bottom: 1px; }
TRibbonPage QComboBox { color: #2c3440; background: #ffffff; border: 1px solid #c5cdd7; border-radius: 2px;
  padding: 0px 4px; }
TRibbonPage QComboBox:hover { border-color: #8db3de; }
TRibbonPage QComboBox::drop-down { border: none; width: 14px; }
TRibbonPage QComboBox::down-arrow { image: url(:/icons/menu-arrow.svg); width: 12px; height: 12px; }
QMenu { background: #ffffff; border: 1px solid #c5cdd7; padding: 4px 0px; color: #2c3440; }
QMenu::item { padding: 4px 24px 4px 8px; background: transparent; }
QMenu::item:selected { background: #e4eef9; }
QMenu::icon { padding-left: 6px; }
QMenu::separator { height: 1px; background: #e2e6eb; margin: 3px 6px; }
QWidget#ribbonDropPanel { background: #ffffff; }
QWidget#ribbonDropPanel QToolButton { color: #2c3440; background: transparent; border: 1px solid transparent;
  border-radius: 2px; padding: 2px; }
QWidget#ribbonDropPanel QToolButton:hover { background: #e4eef9; border-color: #8db3de; }
QWidget#ribbonDropPanel QToolButton:checked { background: #cde0f5; border-color: #8db3de; }
QWidget#ribbonDropPanel QLabel { color: #6a7684; }
)";

// A resource path, e.g. "bold" gives ":/icons/bold.svg".
QString IconPath(const QString& icon) { return QStringLiteral(":/icons/%1.svg").arg(icon); }

// An icon drawn at one and at two device pixels per pixel, so that it stays sharp on
// high-resolution screens; the painter works in the icon's own pixels either way.
QIcon SharpIcon(QSize size, const std::function<void(QPainter&)>& draw)
{
  QIcon result;
  for (qreal ratio : {1.0, 2.0}) {
    // At ratio 2 a 72x14 icon is a 144x28 pixmap; the device pixel ratio set next keeps the
    // painter's coordinates at 72x14.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

// An icon drawn at the ribbon's sizes: the glyph of the resources, then the overlay
// (the selectors' bar of the current colour, width or style) in a 24-unit square.
QIcon ComposeIcon(const QString& icon, const std::function<void(QPainter&)>& overlay)
{
  // Loaded once and rendered again at each size, so the glyph is drawn as a vector at every size
  // rather than scaled from a pixmap.
  QSvgRenderer renderer(IconPath(icon));
  QIcon result;
  // The larger sizes serve the same buttons on screens of two device pixels per pixel.
  for (int size : {16, 24, 32, 48, 64, 96}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The glyph fills the whole square first; only the overlay is scaled, so overlays use 24-unit
    // coordinates at every size (at 48 the scale is 2 and y 18.5 lands on 37).
    painter.scale(size / 24.0, size / 24.0);
    overlay(painter);
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

// Maps the style numbers the style list uses (the index into kStyleNames) to Qt pen styles; any
// number outside 1 to 5 draws solid.
Qt::PenStyle QtPenStyle(int style)
{
  switch (style) {
  case 1: return Qt::DashLine;
  case 2: return Qt::DotLine;
  case 3: return Qt::DashDotLine;
  case 4: return Qt::DashDotDotLine;
  case 5: return Qt::NoPen;
  default: return Qt::SolidLine;
  }
}

// A sample line for the width and style lists.
QIcon LineSample(int width, int style)
{
  return SharpIcon(QSize(72, 14), [=](QPainter& painter) {
    QPen pen(kInk, width, QtPenStyle(style), Qt::FlatCap);
    painter.setPen(pen);
    // An odd-width line centred on a whole coordinate straddles pixel rows and blurs. The half
    // offset puts width 1 on exactly row 7 (7.5 spans 7 to 8), while width 2 at y 7 fills rows 6
    // and 7.
    const qreal y = 7 + (width % 2 ? 0.5 : 0.0);
    painter.drawLine(QPointF(2, y), QPointF(70, y));
  });
}

QIcon Swatch(const QColor& colour, int size)
{
  return SharpIcon(QSize(size, size), [=](QPainter& painter) {
    painter.setPen(QColor(0x9a, 0xa5, 0xb1));
    painter.setBrush(colour);
    // The half-pixel inset puts the one-pixel outline on whole pixels: a 14-unit swatch is
    // outlined from 0.5 to 13.5.
    painter.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
  });
}

// The drop-down panel of a selector: a menu holding one widget; returns the widget.
QWidget* AttachPanel(QToolButton* button)
{
  // The menu is parented to the button, and the widget action is given the panel as its default
  // widget.
  auto* menu = new QMenu(button);
  auto* action = new QWidgetAction(menu);
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("ribbonDropPanel"));
  action->setDefaultWidget(panel);
  menu->addAction(action);
  button->setMenu(menu);
  // Split popup: the arrow part opens the panel.
  button->setPopupMode(QToolButton::MenuButtonPopup);
  return panel;
}

QToolButton* PanelButton(QWidget* panel, const QString& text)
{
  auto* button = new QToolButton(panel);
  button->setText(text);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Expanding, so every entry spans the panel's width and the entries line up.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

// Hides the drop-down once an entry has been chosen; buttons without a menu are left alone.
void ClosePanel(QToolButton* button)
{
  if (button->menu())
    button->menu()->hide();
}

} // namespace

QIcon RibbonIcon(const QString& icon) { return QIcon(IconPath(icon)); }

namespace {

// True when the key is the shortcut of one of the window's commands that acts wherever
// the focus is in the window.
bool WindowBindsKey(const QWidget* window, const QKeyEvent* key)
{
  // The keypad flag is dropped so that a keypad key matches the same shortcut typed on the main
  // keyboard.
  const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
  // Searches every action below the window. Widget-scoped shortcuts are skipped because they would
  // not fire from the box anyway, and disabled actions do not fire either.
  for (const QAction* action : window->findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcutContext() != Qt::WidgetShortcut &&
        action->shortcutContext() != Qt::WidgetWithChildrenShortcut && action->shortcuts().contains(pressed))
      return true;
  }
  return false;
}

// Refuses, on the box's behalf, the keys its window binds: a key whose shortcut override
// nobody accepts goes to the window's shortcuts instead of the box.
class TWindowShortcutsFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // Qt offers a key as ShortcutOverride to the focus widget before trying shortcuts; a box that
    // accepted it would keep the key as typing.
    if (event->type() == QEvent::ShortcutOverride) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && WindowBindsKey(widget->window(), static_cast<QKeyEvent*>(event))) {
        // Ignored and consumed, so the box never sees the override and the window's shortcut
        // fires.
        event->ignore();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

void LeaveWindowShortcutsToWindow(QComboBox* box)
{
  // Parented to the box, so the filter is deleted together with it; one filter serves both the box
  // and its line edit.
  auto* filter = new TWindowShortcutsFilter(box);
  box->installEventFilter(filter);
  // The box hands the keys on to its line edit, which may be asked as well.
  if (QLineEdit* edit = box->lineEdit())
    edit->installEventFilter(filter);
}

void StyleRibbonButton(QToolButton* button, TRibbonButtonSize size)
{
  button->setAutoRaise(true);
  switch (size) {
  case TRibbonButtonSize::Large:
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Large buttons grow to the group's full body height, with the caption below the icon.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->setProperty("ribbonSize", QStringLiteral("large"));
    break;
  case TRibbonButtonSize::Small:
    button->setIconSize(QSize(16, 16));
    // A small button without text shows only its icon, so it does not reserve empty text space.
    button->setToolButtonStyle(button->text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setFixedHeight(kRowHeight);
    button->setProperty("ribbonSize", QStringLiteral("small"));
    break;
  case TRibbonButtonSize::Medium:
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedHeight(kMediumHeight);
    button->setProperty("ribbonSize", QStringLiteral("medium"));
    break;
  }
}

QToolButton* MakeRibbonButton(const QString& icon, const QString& caption, const QString& hint, QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setIcon(RibbonIcon(icon));
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

QToolButton* MakeDropDownButton(const QString& icon, const QString& caption, const QString& hint, QMenu* menu,
                                QWidget* parent)
{
  QToolButton* button = MakeRibbonButton(icon, caption, hint, parent);
  button->setMenu(menu);
  // Instant popup: clicking anywhere on the button opens the menu, unlike the split selectors.
  button->setPopupMode(QToolButton::InstantPopup);
  return button;
}

// --- TSplitButton

TSplitButton::TSplitButton(const QString& caption, const QString& hint, QMenu* menu, QWidget* parent)
  : QToolButton(parent)
{
  setText(caption);
  setToolTip(hint);
  setAutoRaise(true);
  setMenu(menu);
  setPopupMode(QToolButton::MenuButtonPopup);
  // Every entry triggered in the menu becomes the button's remembered action.
  connect(menu, &QMenu::triggered, this, &TSplitButton::Remember);
  for (QAction* action : menu->actions()) {
    // The first entry that is neither a separator nor a submenu becomes the initial remembered
    // action and gives the button its icon.
    if (!action->isSeparator() && !action->menu()) {
      FLastAction = action;
      setIcon(action->icon());
      break;
    }
  }
}

QAction* TSplitButton::lastAction() const { return FLastAction; }

void TSplitButton::Remember(QAction* action)
{
  // Triggering the remembered action again changes nothing and emits nothing.
  if (action == FLastAction)
    return;
  FLastAction = action;
  // An action without an icon leaves the previous icon on the button.
  if (!action->icon().isNull())
    setIcon(action->icon());
  Q_EMIT lastActionChanged(action);
}

// --- TRibbonGroup

TRibbonGroup::TRibbonGroup(const QString& title, QWidget* parent)
  : QWidget(parent)
  , FTitle(title)
{
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 3, 4, 1);
  root->setSpacing(1);
  FBody = new QHBoxLayout;
  FBody->setSpacing(2);
  FBody->setContentsMargins(0, 0, 0, 0);
  // The body takes all spare height, so the title label stays pinned to the bottom of the group.
  root->addLayout(FBody, 1);
  auto* caption = new QLabel(title, this);
  caption->setObjectName(QStringLiteral("ribbonGroupTitle"));
  caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  root->addWidget(caption);
}

QString TRibbonGroup::Title() const { return FTitle; }

void TRibbonGroup::AddLarge(QToolButton* button)
{
  // A large button closes the current column, so rows added after it start a fresh column to its
  // right.
  EndColumn();
  button->setParent(this);
  StyleRibbonButton(button, TRibbonButtonSize::Large);
  FBody->addWidget(button);
}

void TRibbonGroup::AddSmall(QWidget* control) { AddRow({control}); }

void TRibbonGroup::AddMedium(QToolButton* button)
{
  // Unlike AddLarge, this does not end the column: a medium button takes one row slot, shared with
  // small rows.
  button->setParent(this);
  StyleRibbonButton(button, TRibbonButtonSize::Medium);
  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  row->addWidget(button);
  AddToColumn(row);
}

void TRibbonGroup::AddRow(std::initializer_list<QWidget*> controls)
{
  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  for (QWidget* control : controls) {
    // Reparenting here lets callers build controls without a parent.
    control->setParent(this);
    if (auto* button = qobject_cast<QToolButton*>(control))
      StyleRibbonButton(button, TRibbonButtonSize::Small);
    else
      control->setFixedHeight(kRowHeight);
    row->addWidget(control);
  }
  // The trailing stretch keeps the row's controls packed to the left.
  row->addStretch(1);
  AddToColumn(row);
}

void TRibbonGroup::AddGap(TRibbonButtonSize size)
{
  const int extent = size == TRibbonButtonSize::Medium ? kMediumHeight : kRowHeight;
  auto* row = new QHBoxLayout;
  row->addSpacing(extent);
  // The strut keeps the otherwise empty row at full height, so the gap occupies a real row slot.
  row->addStrut(extent);
  AddToColumn(row);
}

void TRibbonGroup::EndColumn()
{
  // The next row opens a new column.
  FColumn = nullptr;
  FRowsInColumn = 0;
}

void TRibbonGroup::SetRowsPerColumn(int rows)
{
  // Ends the column first, so the new limit applies from a fresh column and never to a partly
  // filled one.
  EndColumn();
  FRowsPerColumn = rows;
}

QVBoxLayout* TRibbonGroup::Column()
{
  // A full column is closed: with 3 rows per column, the fourth row opens a second column.
  if (FColumn && FRowsInColumn >= FRowsPerColumn)
    EndColumn();
  if (!FColumn) {
    FColumn = new QVBoxLayout;
    FColumn->setSpacing(0);
    FColumn->setContentsMargins(0, 0, 0, 0);
    FBody->addLayout(FColumn);
  }
  return FColumn;
}

void TRibbonGroup::AddToColumn(QBoxLayout* row)
{
  QVBoxLayout* column = Column();
  // Stretch only between rows, never before the first, so the rows spread over the body height.
  // Three rows sit at top, middle and bottom.
  if (FRowsInColumn > 0)
    column->addStretch(1);
  column->addLayout(row);
  ++FRowsInColumn;
}

// --- TRibbonPage

TRibbonPage::TRibbonPage(QWidget* parent)
  : QWidget(parent)
{
  // Without this, a plain QWidget subclass would not paint the style sheet's background.
  setAttribute(Qt::WA_StyledBackground);
  FRow = new QHBoxLayout(this);
  FRow->setContentsMargins(2, 0, 2, 0);
  FRow->setSpacing(0);
  // The trailing stretch keeps groups packed to the left; AddGroup always inserts in front of it.
  FRow->addStretch(1);
}

TRibbonGroup* TRibbonPage::AddGroup(const QString& title)
{
  // The index of the stretch. With [g1, stretch], the separator goes in at 1, and the group then
  // goes in at the new count minus 1, giving [g1, sep, g2, stretch].
  const int at = FRow->count() - 1;
  if (!FGroups.isEmpty()) {
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("ribbonSeparator"));
    separator->setFixedWidth(1);
    FRow->insertWidget(at, separator);
  }
  auto* group = new TRibbonGroup(title, this);
  FRow->insertWidget(FRow->count() - 1, group);
  FGroups.append(group);
  return group;
}

QList<TRibbonGroup*> TRibbonPage::Groups() const { return FGroups; }

// --- TRibbonBar

TRibbonBar::TRibbonBar(QWidget* parent)
  : QTabWidget(parent)
{
  setObjectName(QStringLiteral("ribbonBar"));
  setStyleSheet(QString::fromLatin1(kRibbonStyle));
  // Fixed height, so changing tabs never resizes the window's content below.
  setFixedHeight(FixedHeight);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TRibbonPage* TRibbonBar::AddPage(const QString& title)
{
  // On a narrow window the groups that do not fit are scrolled into view sideways
  // (with the wheel or the scroll bar) instead of being cut off or widening the window.
  auto* scroller = new QScrollArea;
  scroller->setObjectName(QStringLiteral("ribbonScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // An ignored horizontal policy keeps the page's width from setting the bar's minimum width; the
  // scroll bar covers the rest.
  scroller->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* page = new TRibbonPage;
  scroller->setWidget(page);
  // The tab holds the scroller, not the page, which is why Page unwraps it.
  addTab(scroller, title);
  return page;
}

void TRibbonBar::ShowPage(TRibbonPage* Page)
{
  // Tabs whose page does not match stay unchanged; a page that is not in the bar leaves the
  // current tab as it is.
  for (int i = 0; i < count(); ++i)
    if (this->Page(i) == Page)
      setCurrentIndex(i);
}

TRibbonPage* TRibbonBar::Page(int index) const
{
  // Null when the index has no tab or its tab is not a scroller holding a page.
  auto* scroller = qobject_cast<QScrollArea*>(widget(index));
  return scroller ? qobject_cast<TRibbonPage*>(scroller->widget()) : nullptr;
}

// --- TColorSelector

// The classic 40-colour office palette, row by row.
const TColorSelector::TPaletteEntry TColorSelector::Palette[40] = {
    {"Black", RGBColor(0x00, 0x00, 0x00)},
    {"Brown", RGBColor(0x99, 0x33, 0x00)},
    {"Olive Green", RGBColor(0x33, 0x33, 0x00)},
    {"Dark Green", RGBColor(0x00, 0x33, 0x00)},
    {"Dark Teal", RGBColor(0x00, 0x33, 0x66)},
    {"Dark Blue", RGBColor(0x00, 0x00, 0x80)},
    {"Indigo", RGBColor(0x33, 0x33, 0x99)},
    {"Gray-80%", RGBColor(0x33, 0x33, 0x33)},
    {"Dark Red", RGBColor(0x80, 0x00, 0x00)},
    {"Orange", RGBColor(0xFF, 0x66, 0x00)},
    {"Dark Yellow", RGBColor(0x80, 0x80, 0x00)},
    {"Green", RGBColor(0x00, 0x80, 0x00)},
    {"Teal", RGBColor(0x00, 0x80, 0x80)},
    {"Blue", RGBColor(0x00, 0x00, 0xFF)},
    {"Blue-Gray", RGBColor(0x66, 0x66, 0x99)},
    {"Gray-50%", RGBColor(0x80, 0x80, 0x80)},
    {"Red", RGBColor(0xFF, 0x00, 0x00)},
    {"Light Orange", RGBColor(0xFF, 0x99, 0x00)},
    {"Lime", RGBColor(0x99, 0xCC, 0x00)},
    {"Sea Green", RGBColor(0x33, 0x99, 0x66)},
    {"Aqua", RGBColor(0x33, 0xCC, 0xCC)},
    {"Light Blue", RGBColor(0x33, 0x66, 0xFF)},
    {"Violet", RGBColor(0x80, 0x00, 0x80)},
    {"Gray-40%", RGBColor(0x96, 0x96, 0x96)},
    {"Pink", RGBColor(0xFF, 0x00, 0xFF)},
    {"Gold", RGBColor(0xFF, 0xCC, 0x00)},
    {"Yellow", RGBColor(0xFF, 0xFF, 0x00)},
    {"Bright Green", RGBColor(0x00, 0xFF, 0x00)},
    {"Turquoise", RGBColor(0x00, 0xFF, 0xFF)},
    {"Sky Blue", RGBColor(0x00, 0xCC, 0xFF)},
    {"Plum", RGBColor(0x99, 0x33, 0x66)},
    {"Gray-25%", RGBColor(0xC0, 0xC0, 0xC0)},
    {"Rose", RGBColor(0xFF, 0x99, 0xCC)},
    {"Tan", RGBColor(0xFF, 0xCC, 0x99)},
    {"Light Yellow", RGBColor(0xFF, 0xFF, 0x99)},
    {"Light Green", RGBColor(0xCC, 0xFF, 0xCC)},
    {"Light Turquoise", RGBColor(0xCC, 0xFF, 0xFF)},
    {"Pale Blue", RGBColor(0x99, 0xCC, 0xFF)},
    {"Lavender", RGBColor(0xCC, 0x99, 0xFF)},
    {"White", RGBColor(0xFF, 0xFF, 0xFF)},
};

TColorSelector::TColorSelector(const QString& icon, const QString& caption, const QString& hint, TColor initial,
                               QWidget* parent)
  : QToolButton(parent)
  , FIcon(icon)
  , FColour(initial)
{
  setText(caption);
  setToolTip(hint);
  setAutoRaise(true);
  FPanel = AttachPanel(this);
  auto* layout = new QVBoxLayout(FPanel);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);

  auto* automatic = PanelButton(FPanel, QStringLiteral("Automatic"));
  automatic->setObjectName(QStringLiteral("automatic"));
  automatic->setIcon(Swatch(ColorToQColor(FAutomatic), 14));
  // FAutomatic is read at click time, so a later SetAutomaticColour applies without reconnecting.
  connect(automatic, &QToolButton::clicked, this, [this] { Choose(FAutomatic); });
  layout->addWidget(automatic);

  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  for (int i = 0; i < 40; ++i) {
    auto* swatch = new QToolButton(FPanel);
    swatch->setAutoRaise(true);
    swatch->setIcon(Swatch(ColorToQColor(Palette[i].Colour), 14));
    swatch->setIconSize(QSize(14, 14));
    swatch->setFixedSize(20, 20);
    swatch->setToolTip(QString::fromLatin1(Palette[i].Name));
    // Copied per swatch, so each lambda keeps its own colour.
    const TColor colour = Palette[i].Colour;
    connect(swatch, &QToolButton::clicked, this, [this, colour] { Choose(colour); });
    // Eight per row: entry 9 goes to row 1, column 1, and the forty entries fill five rows.
    grid->addWidget(swatch, i / 8, i % 8);
  }
  layout->addLayout(grid);

  auto* more = PanelButton(FPanel, QStringLiteral("More Colors..."));
  more->setObjectName(QStringLiteral("moreColors"));
  more->setIcon(RibbonIcon(QStringLiteral("more-colours")));
  connect(more, &QToolButton::clicked, this, &TColorSelector::OpenColorDialog);
  layout->addWidget(more);
  // Draws the initial colour onto the face.
  UpdateFace();
}

TColor TColorSelector::Colour() const { return FColour; }

void TColorSelector::SetColour(TColor colour)
{
  // An unchanged colour skips rebuilding the icon; SetColour never emits, whereas Choose emits
  // even for the same colour.
  if (colour == FColour)
    return;
  FColour = colour;
  UpdateFace();
}

TColor TColorSelector::AutomaticColour() const { return FAutomatic; }

void TColorSelector::SetAutomaticColour(TColor colour)
{
  FAutomatic = colour;
  if (auto* automatic = FPanel->findChild<QToolButton*>(QStringLiteral("automatic")))
    automatic->setIcon(Swatch(ColorToQColor(FAutomatic), 14));
}

QWidget* TColorSelector::Panel() const { return FPanel; }

void TColorSelector::OpenColorDialog()
{
  // The panel is closed first, so it does not stay open behind the dialog.
  ClosePanel(this);
  // Parented to the window, so that the ribbon's look stays out of the dialog.
  auto* dialog = new QColorDialog(ColorToQColor(FColour), window());
  // Opened with open() and deleted on close; the colour changes only when the dialog reports a
  // selection.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Colors"));
  connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& c) { Choose(QColorToColor(c)); });
  dialog->open();
}

void TColorSelector::Choose(TColor colour)
{
  ClosePanel(this);
  SetColour(colour);
  Q_EMIT colourChosen(colour);
}

void TColorSelector::UpdateFace()
{
  const QColor colour = ColorToQColor(FColour);
  setIcon(ComposeIcon(FIcon, [colour](QPainter& painter) {
    // The bar spans x 3 to 21 and y 18.5 to 22.5 of the 24-unit square, below the glyph.
    const QRectF bar(3, 18.5, 18, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(bar);
    // Transparent or near-white colours (lightness above 235) get a grey outline so the bar stays
    // visible; the 0.45 inset keeps the outline inside the bar.
    if (colour.alpha() == 0 || colour.lightness() > 235) {
      painter.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 0.9));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(bar.adjusted(0.45, 0.45, -0.45, -0.45));
    }
  }));
}

// --- TPenSelector

TPenSelector::TPenSelector(const QString& icon, const QString& caption, const QString& hint, const QString& entryPrefix,
                           QWidget* parent)
  : QToolButton(parent)
  , FIcon(icon)
  , FEntryPrefix(entryPrefix)
{
  setText(caption);
  setToolTip(hint);
  setAutoRaise(true);
  FPanel = AttachPanel(this);
  auto* layout = new QVBoxLayout(FPanel);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(1);
}

void TPenSelector::AddEntry(int value, const QString& caption, const QIcon& sample)
{
  auto* entry = PanelButton(FPanel, caption);
  // The object name, such as "width3" or "style2", is how Entry finds the entry again.
  entry->setObjectName(FEntryPrefix + QString::number(value));
  entry->setIcon(sample);
  entry->setIconSize(QSize(72, 14));
  entry->setCheckable(true);
  connect(entry, &QToolButton::clicked, this, [this, value] {
    ClosePanel(this);
    SetCurrent(value);
    // The chosen value is set as current before Chosen is called with it.
    Chosen(value);
  });
  FPanel->layout()->addWidget(entry);
}

void TPenSelector::SetCurrent(int value)
{
  FCurrent = value;
  const QAbstractButton* current = Entry(value);
  // Only the matching entry is checked; a value without an entry unchecks them all.
  for (QToolButton* entry : FPanel->findChildren<QToolButton*>())
    entry->setChecked(entry == current);
  UpdateFace();
}

QWidget* TPenSelector::Panel() const { return FPanel; }

QAbstractButton* TPenSelector::Entry(int value) const
{
  // Null when no entry was added for that value.
  return FPanel->findChild<QToolButton*>(FEntryPrefix + QString::number(value));
}

void TPenSelector::SetFace(const std::function<void(QPainter&)>& overlay) { setIcon(ComposeIcon(FIcon, overlay)); }

// --- TPenWidthSelector

TPenWidthSelector::TPenWidthSelector(const QString& icon, const QString& caption, const QString& hint, QWidget* parent)
  : TPenSelector(icon, caption, hint, QStringLiteral("width"), parent)
{
  for (int width = 1; width <= MaxWidth; ++width)
    AddEntry(width, QStringLiteral("%1 px").arg(width), LineSample(width, 0));
  SetWidth(1);
}

void TPenWidthSelector::UpdateFace()
{
  const int width = Width();
  SetFace([width](QPainter& painter) {
    // Thickness in 24-unit square coordinates: width 1 gives 1 (0.75 raised), width 4 gives 3, and
    // width 8 is capped at 4.5. The bar is centred on y 21.
    const qreal thickness = qBound(1.0, width * 0.75, 4.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x6d, 0xb4));
    painter.drawRect(QRectF(3, 21 - thickness / 2, 18, thickness));
  });
}

// --- TPenStyleSelector

namespace {
// Index order is the style numbering QtPenStyle maps, so "Clear" (5) draws no line.
const char* const kStyleNames[] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "Clear"};
}

TPenStyleSelector::TPenStyleSelector(const QString& icon, const QString& caption, const QString& hint, QWidget* parent)
  : TPenSelector(icon, caption, hint, QStringLiteral("style"), parent)
{
  // Style samples use width 2, so dots and dashes remain distinct.
  for (int style = 0; style < int(std::size(kStyleNames)); ++style)
    AddEntry(style, QString::fromLatin1(kStyleNames[style]), LineSample(2, style));
  SetPenStyle(0);
}

void TPenStyleSelector::UpdateFace()
{
  const int style = PenStyle();
  SetFace([style](QPainter& painter) {
    QPen pen(QColor(0x2e, 0x6d, 0xb4), 2, QtPenStyle(style), Qt::FlatCap);
    painter.setPen(pen);
    // At y 20.5 the line sits low in the face, below the glyph.
    painter.drawLine(QPointF(3, 20.5), QPointF(21, 20.5));
  });
}
