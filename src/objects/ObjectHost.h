#pragma once
// TObjectHost: what an object asks of the surface that shows it. The design surface
// implements it; objects know their surface only through it, so the objects do not
// depend on the surface's own header.
class QPoint;
class QRect;
class QWidget;
class TDesignObject;
class TDesignSurface;

// Whether a press on the surface selects or makes a new object.
enum TDesignMode : int { dmSelect = 0, dmCreate = 1 };

class TObjectHost {
public:
  // The surface itself, as the objects' owners see it.
  virtual TDesignSurface* AsSurface() = 0;
  // The widget that shows the objects (the parent of an in-place editor).
  virtual QWidget* HostWidget() = 0;
  virtual TDesignMode DesignMode() const = 0;
  // Tells the host that Obj moved or was resized from OldBounds (surface pixels).
  virtual void ObjectBoundsChanged(TDesignObject* Obj, const QRect& OldBounds) = 0;
  // Asks the host to repaint a rectangle of surface pixels.
  virtual void InvalidateObjectRect(const QRect& R) = 0;
  // A drag of Sender ended: the objects dragged along stop moving.
  virtual void EndControlMove(TDesignObject* Sender) = 0;
  // Snaps every selected object to the grid when snapping is on.
  virtual void SnapSelected() = 0;
  // The content editor was asked for on Obj.
  virtual void ContentPopup(TDesignObject* Obj) = 0;
  // The view's scale and the widget pixels that show a rectangle of surface pixels.
  virtual double Zoom() const = 0;
  virtual QRect ToWidget(const QRect& DesignRect) const = 0;

protected:
  ~TObjectHost() = default;
};
