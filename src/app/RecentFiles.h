#pragma once
// The layouts opened or saved last, kept between runs, and the File menu that lists them.
#include <QMenu>
#include <QString>
#include <QStringList>

namespace RecentFiles {
// How many layouts the list keeps.
constexpr int MaxCount = 10;
// The full paths, the most recent first.
QStringList List();
// Puts a layout at the top of the list (once), dropping the oldest beyond MaxCount.
void Add(const QString& FileName);
void Remove(const QString& FileName);
void Clear();
} // namespace RecentFiles

// A menu that draws the entries of layouts that no longer exist greyed, while they can
// still be chosen (choosing one takes it off the list).
class TRecentFilesMenu : public QMenu {
  Q_OBJECT
public:
  using QMenu::QMenu;
  // The property that marks an entry whose file is missing.
  static constexpr const char* MissingProperty = "recentFileMissing";

protected:
  void initStyleOption(QStyleOptionMenuItem* Option, const QAction* Action) const override;
};
