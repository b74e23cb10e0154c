#include "objects/ObjectKinds.h"

#include "objects/DesignObject.h"

#include <QHash>

#include <mutex>

// Each group of kinds registers its rows from its own file.
void RegisterPlainKinds();
void RegisterContentKinds();
void RegisterSeriesKinds();
void RegisterBarcodeKinds();
void RegisterAutoshapeKinds();
void RegisterPictureKinds();

namespace {

struct TKindTable {
  std::vector<TDesignKind> Rows;
  QHash<QString, int> ByName;
  QHash<int, int> ByTool;
};

TKindTable& Table()
{
  static TKindTable table;
  return table;
}

} // namespace

void RegisterDesignKind(TDesignKind Kind)
{
  TKindTable& t = Table();
  int row;
  const auto it = t.ByName.constFind(Kind.ClassName);
  if (it != t.ByName.constEnd()) {
    row = *it;
    t.Rows[size_t(row)] = std::move(Kind);
  } else {
    row = int(t.Rows.size());
    t.ByName.insert(Kind.ClassName, row);
    t.Rows.push_back(std::move(Kind));
  }
  for (int tool : t.Rows[size_t(row)].Tools)
    t.ByTool.insert(tool, row);
}

void RegisterDesignKinds()
{
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterPlainKinds();
    RegisterContentKinds();
    RegisterSeriesKinds();
    RegisterBarcodeKinds();
    RegisterAutoshapeKinds();
    RegisterPictureKinds();
  });
}

const std::vector<TDesignKind>& DesignKinds()
{
  RegisterDesignKinds();
  return Table().Rows;
}

const TDesignKind* FindDesignKind(const QString& ClassName)
{
  RegisterDesignKinds();
  const TKindTable& t = Table();
  // A layout being read asks for runs of one kind, object after object: the last name
  // found answers without hashing. Rows are only added at start-up, so a row found stays.
  thread_local QString lastName;
  thread_local int lastRow = -1;
  if (lastRow >= 0 && ClassName == lastName)
    return &t.Rows[size_t(lastRow)];
  const auto it = t.ByName.constFind(ClassName);
  if (it == t.ByName.constEnd())
    return nullptr;
  lastName = ClassName;
  lastRow = *it;
  return &t.Rows[size_t(lastRow)];
}

const TDesignKind& DesignKindOfTool(int Tool)
{
  RegisterDesignKinds();
  const TKindTable& t = Table();
  const auto it = t.ByTool.constFind(Tool);
  if (it != t.ByTool.constEnd())
    return t.Rows[size_t(*it)];
  return *FindDesignKind(QStringLiteral("TDesignObject"));
}

TDesignObject* DesignObjectFromClassName(const QString& ClassName)
{
  return DesignObjectOfKind(FindDesignKind(ClassName));
}

TDesignObject* DesignObjectOfKind(const TDesignKind* Kind) { return Kind ? Kind->Create() : new TDesignObject; }

// The plain object: text boxes, labels, rectangles, ellipses and lines, told apart by
// their border shape; every tool that no other kind claims makes one.
void RegisterPlainKinds()
{
  RegisterDesignKind({QStringLiteral("TDesignObject"),
                      [] { return new TDesignObject; },
                      {ttRect, ttRoundRect, ttEllipse, ttCircle, ttVLine, ttHLine, ttLabel},
                      TKindDialog::Text});
}
