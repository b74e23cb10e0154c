#include "app/RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QSettings>
#include <QStyleOptionMenuItem>

namespace {

const QString Key = QStringLiteral("recent/files");

// One spelling per file, so that the same layout reached by two paths is listed once.
QString Normalised(const QString& FileName) { return QFileInfo(FileName).absoluteFilePath(); }

void Store(const QStringList& Files) { QSettings().setValue(Key, Files); }

} // namespace

namespace RecentFiles {

QStringList List()
{
  QStringList files;
  for (const QString& f : QSettings().value(Key).toStringList())
    if (!f.isEmpty() && !files.contains(f) && files.size() < MaxCount)
      files << f;
  return files;
}

void Add(const QString& FileName)
{
  const QString file = Normalised(FileName);
  QStringList files = List();
  // Opened again while it heads the list: the stored list stays as it is, unwritten.
  if (!files.isEmpty() && files.front() == file)
    return;
  files.removeAll(file);
  files.prepend(file);
  while (files.size() > MaxCount)
    files.removeLast();
  Store(files);
}

void Remove(const QString& FileName)
{
  QStringList files = List();
  files.removeAll(FileName);
  files.removeAll(Normalised(FileName));
  Store(files);
}

void Clear() { Store({}); }

} // namespace RecentFiles

void TRecentFilesMenu::initStyleOption(QStyleOptionMenuItem* Option, const QAction* Action) const
{
  QMenu::initStyleOption(Option, Action);
  if (!Action || !Action->property(MissingProperty).toBool())
    return;
  // The text colours of a disabled entry, while the entry itself stays enabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      Option->palette.setColor(group, role, Option->palette.color(QPalette::Disabled, QPalette::Text));
  }
}
