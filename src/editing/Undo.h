#pragma once
// The undo history of a design: before a surface changes objects it records each one's
// XML (kept as a copy of its settings until needed) with its name and the kind of
// change; changes of one command form a group, Undo
// puts the newest group back, and at most ten groups are kept. Redo re-applies what
// Undo took back, group by group, until the next change.
#include "editing/LimitedStack.h"
#include "model/ChangeRecorder.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

class TDesignObject;
class TDesignSurface;

enum TUndoKind : int { uaCreated = 1, uaDeleted = 2, uaMoved = 3, uaSized = 4, uaChanged = 5, uaZOrder = 6 };

// One recorded object and change.
struct TDesignUndoAction {
  TDesignUndoAction();
  ~TDesignUndoAction();
  int actionType = 0;
  TDesignSurface* owner = nullptr;
  QString elementId;
  int index = -1;
  int secType = 0, level = 0, series = 0;
  // The object's XML text (UTF-8). A recording keeps a copy of the object's settings
  // instead, which costs far less than writing it, and the text is written from that
  // copy the first time it is asked for: it is the text the object had when recorded.
  const QByteArray& Data();
  QByteArray data;
  std::unique_ptr<TDesignObject> settings;
};

class TDesignUndoManager : public TChangeRecorder {
public:
  using TGroup = std::vector<std::unique_ptr<TDesignUndoAction>>;
  using TUndoActionEvent = std::function<void(TDesignUndoManager* Sender, TDesignUndoAction* Action)>;

  TDesignUndoManager();
  virtual ~TDesignUndoManager();

  // Receives band actions (kinds 11 to 14) during Undo.
  TUndoActionEvent OnUndo;
  bool Blocked() const override { return fBlocked; }
  void SetBlocked(bool v) override { fBlocked = v; }

  // Starts a grouped command: whatever is pending is closed as a group of its own first.
  void StartUndo() override;
  // Closes the pending group and puts it on the stack.
  void EndUndo() override;
  void AddCreated(TDesignSurface* Owner, TDesignObject* Element) override;
  void AddDeleted(TDesignSurface* Owner, TDesignObject* Element, int ZIndex) override;
  // Recorded once per object in a run of moves (the state before the first).
  void AddMoved(TDesignSurface* Owner, TDesignObject* Element) override;
  void AddSized(TDesignSurface* Owner, TDesignObject* Element) override;
  void AddChanged(TDesignSurface* Owner, TDesignObject* Element) override;
  void AddZOrder(TDesignSurface* Owner, TDesignObject* Element, int ZIndex) override;
  // Undoes the newest group; nothing without history.
  void Undo();
  // Re-applies the group the last Undo took back and returns it to the history exactly
  // as it was; nothing when there is nothing to redo.
  void Redo();
  int RedoCount() const { return int(fRedo.size()); }
  // Drops the newest pending action, if any.
  void Rewind();
  void ClearAll();
  // True while anything is recorded, and also after changes left the history without
  // being undone (the oldest groups dropped at the limit), so that leaving such a design
  // still asks to save it.
  bool Changed() const;
  // A change the history does not hold (a setting of the design rather than of an
  // object): the design counts as changed until the history is next cleared.
  void MarkChanged() { fLost = true; }
  // True when the history holds nothing to undo or close.
  bool Empty() const;
  int GroupCount() const { return fStack.Count(); }
  int PendingCount() const { return int(fCurrent.size()); }

private:
  void Record(int Kind, TDesignSurface* Owner, TDesignObject* Element, int Index);
  bool PendingHas(const QString& Name) const;
  void Apply(TDesignUndoAction& A);
  // The action that takes A back again, taken from the design just before A is applied.
  std::unique_ptr<TDesignUndoAction> Inverse(const TDesignUndoAction& A) const;
  static void ApplyInverse(TDesignUndoAction& A);
  // Undoes the creations [Begin, End), all on one surface, in one pass over its list, and
  // appends the action that takes each back again to Inverses.
  void UndoCreations(TGroup::iterator Begin, TGroup::iterator End, TGroup& Inverses);
  // Redoes the creations [Begin, End) (taken back by UndoCreations), all on one surface:
  // each object is rebuilt, and all go to their places in one pass over its list.
  static void RedoCreations(const TGroup::reverse_iterator& Begin, const TGroup::reverse_iterator& End);

  // What Undo took back: the actions that restore the state before it, and the group
  // itself, which Redo puts back on the history unchanged.
  struct TRedoEntry {
    TGroup Inverse;
    std::unique_ptr<TGroup> Original;
  };

  TLimitedStack<std::unique_ptr<TGroup>> fStack;
  TGroup fList;
  TGroup fCurrent;
  std::vector<TRedoEntry> fRedo;
  // Names are hashed by their code units with the standard library's hash, much cheaper
  // than Qt's seeded one: a drag of thousands of objects asks once for each of them.
  struct TNameHash {
    size_t operator()(const QString& Name) const noexcept
    {
      const auto* units = reinterpret_cast<const char16_t*>(Name.utf16());
      return std::hash<std::u16string_view>{}(std::u16string_view(units, size_t(Name.size())));
    }
  };
  // The names of the moves or sizes in fCurrent, for the once-per-run checks.
  std::unordered_set<QString, TNameHash> fCurrentNames;
  int fAction = 0;
  bool fBlocked = false;
  bool fLost = false;
};
