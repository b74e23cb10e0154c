#pragma once
// The mixed plain objects of the benchmarks' large layouts: number I of them, with every
// border shape in turn, some bold and some carrying a property, placed on a grid.
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include <QRect>
#include <QString>

#include <vector>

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

// Text boxes, rectangles, ellipses, lines and marked-up texts on a grid of Columns cells
// of CellW x CellH pixels, each inset by Inset on every side: the same mix for the
// object side and the bare painter side of a benchmark.
struct TMixedCell {
  QRect r;
  int kind; // 0 text box, 1 rectangle, 2 ellipse, 3 line, 4 marked-up text
  QString text;
};

inline std::vector<TMixedCell> MixedCells(int Count, int Columns, int CellW, int CellH, int Inset)
{
  std::vector<TMixedCell> cells;
  for (int i = 0; i < Count; ++i) {
    const QRect r((i % Columns) * CellW + Inset, (i / Columns) * CellH + Inset, CellW - 2 * Inset, CellH - 2 * Inset);
    const int kind = i % 5;
    QString text;
    if (kind == 0)
      text = QStringLiteral("Item %1").arg(i);
    else if (kind == 4)
      text = QStringLiteral("<b>%1</b> x").arg(i);
    cells.push_back({r, kind, text});
  }
  return cells;
}
