#pragma once
// TChangeRecorder: where a design surface records its objects before it changes them.
// The undo history implements it; the surface and the commands see only this, so the
// design's parts do not depend on the history. A change of one command forms a group;
// TUndoGroup and TUndoBlock are the one way to open a group and to stop recording.
class TDesignObject;
class TDesignSurface;

class TChangeRecorder {
public:
  // Starts a grouped command: whatever is pending is closed as a group of its own first.
  virtual void StartUndo() = 0;
  // Closes the pending group and puts it on the history.
  virtual void EndUndo() = 0;
  virtual void AddCreated(TDesignSurface* Owner, TDesignObject* Element) = 0;
  virtual void AddDeleted(TDesignSurface* Owner, TDesignObject* Element, int ZIndex) = 0;
  // Recorded once per object in a run of moves (the state before the first).
  virtual void AddMoved(TDesignSurface* Owner, TDesignObject* Element) = 0;
  virtual void AddSized(TDesignSurface* Owner, TDesignObject* Element) = 0;
  virtual void AddChanged(TDesignSurface* Owner, TDesignObject* Element) = 0;
  virtual void AddZOrder(TDesignSurface* Owner, TDesignObject* Element, int ZIndex) = 0;
  virtual bool Blocked() const = 0;
  virtual void SetBlocked(bool v) = 0;

protected:
  ~TChangeRecorder() = default;
};

// One undoable command: the group opens when the guard is made (whatever is pending
// becomes a group of its own first) and closes when it goes, however the command ends.
// Without a recorder (a surface outside a design) it does nothing.
class TUndoGroup {
public:
  explicit TUndoGroup(TChangeRecorder* Manager)
    : FManager(Manager)
  {
    if (FManager)
      FManager->StartUndo();
  }
  ~TUndoGroup()
  {
    if (FManager)
      FManager->EndUndo();
  }
  TUndoGroup(const TUndoGroup&) = delete;
  TUndoGroup& operator=(const TUndoGroup&) = delete;
  TChangeRecorder* Manager() const { return FManager; }

private:
  TChangeRecorder* FManager;
};

// Nothing is recorded while the guard lives (reading a design, for one); afterwards the
// recorder records again as it did before.
class TUndoBlock {
public:
  explicit TUndoBlock(TChangeRecorder* Manager)
    : FManager(Manager)
  {
    if (FManager) {
      FWasBlocked = FManager->Blocked();
      FManager->SetBlocked(true);
    }
  }
  ~TUndoBlock()
  {
    if (FManager)
      FManager->SetBlocked(FWasBlocked);
  }
  TUndoBlock(const TUndoBlock&) = delete;
  TUndoBlock& operator=(const TUndoBlock&) = delete;

private:
  TChangeRecorder* FManager;
  bool FWasBlocked = false;
};
