/*
 * A band is a widget that holds one design surface and, when shown, a top and a left ruler, and
 * places the surface beside them. Its height follows the surface's height plus room for the top
 * ruler and the caption. The pointer position the surface reports reaches the rulers scaled by the
 * zoom, and reaches the container unscaled. Every setting that changes the band's size ends in
 * SizeChanged, which has the container lay out its bands again.
 */
#include "model/Band.h"

#include "model/Surface.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Rounding.h"
#include "platform/Ruler.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
// The rulers are drawn 25 pixels thick, while the size allowances in DesignWidth and UpdateHeight
// use 30 (ruler plus a 5 pixel gap) or just 5 without a ruler.
constexpr int kRulerThickness = 25;
}

TDesignBand::TDesignBand(QWidget* Parent)
  : QWidget(Parent)
{
  // paintEvent fills its whole update rectangle, so Qt does not need to clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FSurface = new TDesignSurface(this);
  FSurface->SetColor(clWhite);
  // The surface's position reports come here, and ShowPosition passes them on to the rulers and
  // the container.
  FSurface->OnShowPosition = [this](TDesignSurface*, int X, int Y) { ShowPosition(X, Y); };
  FSurface->show();
}

TDesignBand::~TDesignBand()
{
  // The surface frees its objects first, while the rulers still exist.
  delete FTopRuler;
  FTopRuler = nullptr;
  delete FLeftRuler;
  FLeftRuler = nullptr;
  delete FSurface;
  FSurface = nullptr;
}

int TDesignBand::StoreWidth() const { return FSurface->StoreWidth(); }

void TDesignBand::SetStoreWidth(int v)
{
  FSurface->SetStoreWidth(v);
  // Only the top ruler's width follows the surface's width here; SizeChanged then asks the
  // container for a new layout.
  if (FTopRuler)
    FTopRuler->resize(FSurface->width(), FTopRuler->height());
  SizeChanged();
}

int TDesignBand::StoreHeight() const { return FSurface->StoreHeight(); }

// For example, a 600 pixel surface with the left ruler shown gives 600 + 30 = 630, and without it
// 605.
int TDesignBand::DesignWidth() const { return FSurface->width() + (FShowLeftRuler ? 30 : 5); }

void TDesignBand::SetStoreHeight(int v)
{
  FSurface->SetStoreHeight(v);
  UpdateHeight();
}

void TDesignBand::SetImperial(bool v)
{
  FImperial = v;
  const TRulerUnits units = v ? ruInch : ruCM;
  if (FTopRuler)
    FTopRuler->SetUnits(units);
  if (FLeftRuler)
    FLeftRuler->SetUnits(units);
}

void TDesignBand::SetSizeable(bool v)
{
  FSizeable = v;
  UpdateHeight();
}

// Ruler is a reference to FTopRuler or FLeftRuler, so creating or deleting it updates that member.
// The zoom is copied from the surface when the ruler is made, and later zoom changes reach it
// through SetZoom.
void TDesignBand::ShowRuler(TDesignRuler*& Ruler, bool Show, int Orientation)
{
  if (Show) {
    // Its marks face the page; it follows the pointer.
    Ruler = new TDesignRuler(this);
    Ruler->SetOrientation(TRulerOrientation(Orientation));
    Ruler->SetShowPosition(true);
    Ruler->SetZoom(FSurface->Zoom());
    Ruler->show();
  } else {
    delete Ruler;
    Ruler = nullptr;
  }
}

void TDesignBand::SetShowTopRuler(bool v)
{
  // An unchanged value returns here, so a second ruler is never created over an existing one.
  if (v == FShowTopRuler)
    return;
  FShowTopRuler = v;
  ShowRuler(FTopRuler, v, roBottom);
  // A new ruler is given the band's current units.
  SetImperial(FImperial);
  UpdateHeight();
  ArrangeRulers();
}

void TDesignBand::SetShowLeftRuler(bool v)
{
  if (v == FShowLeftRuler)
    return;
  FShowLeftRuler = v;
  ShowRuler(FLeftRuler, v, roRight);
  SetImperial(FImperial);
  ArrangeRulers();
  SizeChanged();
}

void TDesignBand::SetCaption(const QString& v)
{
  FCaption = v;
  UpdateHeight();
  update();
}

void TDesignBand::ShowFocus(bool Value)
{
  FHasFocus = Value;
  update();
}

void TDesignBand::UpdateHeight()
{
  // For example, a 400 pixel surface with the top ruler and a caption gives 400 + 30 + 10 = 440;
  // with neither, and not sizeable, it gives 405.
  int h = FSurface->height() + (FShowTopRuler ? 30 : 5);
  if (FSizeable || !FCaption.isEmpty())
    h += 10;
  resize(width(), h);
  SizeChanged();
}

void TDesignBand::ArrangeRulers()
{
  const int w = FSurface->width(), h = FSurface->height();
  // With both rulers shown, the surface sits at (25, 25), the top ruler starts at x = 25 and the
  // left ruler at y = 25.
  const int left = FShowLeftRuler ? kRulerThickness : 0;
  const int top = FShowTopRuler ? kRulerThickness : 0;
  if (FTopRuler)
    FTopRuler->setGeometry(left, 0, w, kRulerThickness);
  if (FLeftRuler)
    FLeftRuler->setGeometry(0, top, kRulerThickness, h);
  FSurface->move(left, top);
  update();
}

void TDesignBand::SetZoom(double Value)
{
  FSurface->SetZoom(Value);
  // The rulers take the surface's Zoom() rather than Value, so they follow whatever zoom the
  // surface settled on.
  for (TDesignRuler* ruler : {FTopRuler, FLeftRuler})
    if (ruler)
      ruler->SetZoom(FSurface->Zoom());
  ArrangeRulers();
  UpdateHeight();
}

void TDesignBand::ShowPosition(int X, int Y)
{
  // The surface speaks its own pixels; the rulers measure the page as shown.
  const double zoom = FSurface->Zoom();
  // At zoom 1.0 the coordinate passes unchanged; otherwise it is scaled and rounded by RoundEven,
  // so X = 100 at zoom 1.5 gives 150.
  if (FTopRuler)
    FTopRuler->SetPosition(zoom == 1.0 ? X : RoundEven(X * zoom));
  if (FLeftRuler)
    FLeftRuler->SetPosition(zoom == 1.0 ? Y : RoundEven(Y * zoom));
  if (FContainer)
    FContainer->BandShowPosition(FSurface, X, Y);
}

void TDesignBand::SizeChanged()
{
  // A band without a container changes size without any relayout.
  if (FContainer)
    FContainer->LayoutBands();
}

void TDesignBand::paintEvent(QPaintEvent* Event)
{
  QPainter painter(this);
  // The desktop colour behind the page, so the white surface stands out from it.
  painter.fillRect(Event->rect(), ColorToQColor(clBackground));
  // Without a caption the fill is all that is drawn.
  if (FCaption.isEmpty())
    return;
  TCanvas canvas(&painter);
  canvas.Brush().Style = bsClear;
  // The caption is centred across the band's width, and its bottom is at the band's bottom edge,
  // in the 10 pixels that UpdateHeight adds for it.
  const int x = (width() - canvas.TextWidth(FCaption)) / 2;
  const int y = height() - canvas.TextHeight(QStringLiteral("A"));
  canvas.TextOut(x, y, FCaption);
}
