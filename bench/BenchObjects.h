#pragma once
// The mixed plain objects of the benchmarks' large layouts: number I of them, with every
// border shape in turn, some bold and some carrying a property, placed on a grid.
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include <QRect>
#include <QString>

inline TDesignObject* AddMixedObject(TDesignSurface* Surface, int I)
{
  auto* o = new TDesignObject;
  o->SetBorderShape(TBorderShape(I % 6));
  o->SetText(QStringLiteral("Object %1 with some text & symbols").arg(I));
  o->SetFontBold(I % 3 == 0);
  if (I % 10 == 0)
    o->PropList().Add("Field", QStringLiteral("value=%1").arg(I));
  Surface->AddControlAt(o, QRect((I % 40) * 19, (I / 40) * 4, 17, 3));
  return o;
}
