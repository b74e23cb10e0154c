#include "editing/Undo.h"

#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/XmlReader.h"

#include <QSet>

#include <algorithm>
#include <cstddef>

namespace {
// A run of creations longer than this is undone and redone in one pass over the list;
// shorter ones go one by one, cheaper than hashing every name of the list.
constexpr std::ptrdiff_t KLongRun = 16;

// Puts an object back exactly as its record holds it: the object takes the settings of
// a new object of its kind that read the record, so nothing read is added to what it
// has, and whatever points to it (the surface's list, the selection) still does.
void Restore(TDesignObject& Object, const QByteArray& Data)
{
  TXmlDocument doc;
  if (!doc.ParseUtf8(Data).Ok || !doc.Root().NameIs("DesignObject"))
    return;
  // A kind that does not restore itself (none of the designer's own) reads the record
  // over the settings it has.
  if (!Object.RestoreSettings(doc.Root()))
    Object.FromXML(doc.Root());
}
} // namespace

TDesignUndoAction::TDesignUndoAction() = default;
TDesignUndoAction::~TDesignUndoAction() = default;

const QByteArray& TDesignUndoAction::Data()
{
  if (settings) {
    data = settings->ToXMLBytes2();
    settings.reset();
  }
  return data;
}

TDesignUndoManager::TDesignUndoManager()
{
  fStack.SetLimit(10);
  fStack.OnFreeItem = [](TLimitedStack<std::unique_ptr<TGroup>>*, std::unique_ptr<TGroup>& Group) {
    // Freed from the last action to the first, then the group.
    if (Group)
      while (!Group->empty())
        Group->pop_back();
    Group.reset();
  };
}

TDesignUndoManager::~TDesignUndoManager()
{
  fRedo.clear();
  fCurrent.clear();
  fList.clear();
  fStack.Clear();
}

void TDesignUndoManager::StartUndo()
{
  if (fBlocked)
    return;
  // What is pending has no group of its own (a drawn or pasted object, a run of nudges):
  // it becomes one, so that it can still be undone after the command that starts now.
  EndUndo();
}

void TDesignUndoManager::EndUndo()
{
  if (!fCurrent.empty()) {
    fList.clear();
    fList = std::move(fCurrent);
    fCurrent.clear();
    fCurrentNames.clear();
  }
  if (!fList.empty()) {
    auto group = std::make_unique<TGroup>(std::move(fList));
    fList.clear();
    if (fStack.Count() >= fStack.Limit())
      fLost = true; // the oldest group is about to be dropped
    fStack.Push(std::move(group));
  }
  fAction = 0;
}

bool TDesignUndoManager::PendingHas(const QString& Name) const { return fCurrentNames.contains(Name); }

void TDesignUndoManager::Record(int Kind, TDesignSurface* Owner, TDesignObject* Element, int Index)
{
  if (fBlocked || !Element)
    return;
  // A new change makes what was undone unreachable.
  fRedo.clear();
  if (Kind != fAction) {
    EndUndo();
    StartUndo();
    fAction = Kind;
  }
  auto action = std::make_unique<TDesignUndoAction>();
  action->actionType = Kind;
  action->elementId = Element->Name();
  action->owner = Owner;
  action->index = Index;
  // Undoing a creation only deletes the object by name, so its XML is not needed (and a
  // large pasted picture is not encoded just to be thrown away). Other kinds keep a copy
  // of the object's settings, written as XML only when it is undone.
  if (Kind != uaCreated) {
    action->settings = Element->CopySettings();
    if (!action->settings)
      action->data = Element->ToXMLBytes2();
  }
  // Only moves and sizes are recorded once per run, and a run holds one kind.
  if (Kind == uaMoved || Kind == uaSized)
    fCurrentNames.insert(action->elementId);
  fCurrent.push_back(std::move(action));
}

void TDesignUndoManager::AddCreated(TDesignSurface* Owner, TDesignObject* Element)
{
  Record(uaCreated, Owner, Element, 0);
}

void TDesignUndoManager::AddDeleted(TDesignSurface* Owner, TDesignObject* Element, int ZIndex)
{
  Record(uaDeleted, Owner, Element, ZIndex);
}

void TDesignUndoManager::AddMoved(TDesignSurface* Owner, TDesignObject* Element)
{
  if (fBlocked || !Element || (fAction == uaMoved && PendingHas(Element->Name())))
    return;
  Record(uaMoved, Owner, Element, 0);
}

void TDesignUndoManager::AddSized(TDesignSurface* Owner, TDesignObject* Element)
{
  if (fBlocked || !Element || (fAction == uaSized && PendingHas(Element->Name())))
    return;
  Record(uaSized, Owner, Element, 0);
}

void TDesignUndoManager::AddChanged(TDesignSurface* Owner, TDesignObject* Element)
{
  Record(uaChanged, Owner, Element, 0);
}

void TDesignUndoManager::AddZOrder(TDesignSurface* Owner, TDesignObject* Element, int ZIndex)
{
  Record(uaZOrder, Owner, Element, ZIndex);
}

void TDesignUndoManager::Apply(TDesignUndoAction& A)
{
  TDesignSurface* s = A.owner;
  if (!s)
    return;
  switch (A.actionType) {
  case uaCreated: s->DeleteControl(s->ControlIndexByName(A.elementId)); break;
  case uaDeleted: {
    // The recorded text is read as the UTF-8 it is, without a trip through UTF-16.
    TXmlDocument doc;
    if (doc.ParseUtf8(A.Data()).Ok && doc.Root().NameIs("DesignObject"))
      // The object takes back the name it was recorded with, so that the records made
      // before it was deleted find it again.
      s->ControlFromXML(doc.Root(), true)->SetName(A.elementId);
    break;
  }
  case uaZOrder: s->SetControlIndex(A.elementId, A.index); break;
  case 11:
  case 12:
  case 13:
  case 14:
    if (OnUndo)
      OnUndo(this, &A);
    break;
  default:
    if (TDesignObject* obj = s->ControlByName(A.elementId))
      Restore(*obj, A.Data());
    break;
  }
}

void TDesignUndoManager::Undo()
{
  if (!fCurrent.empty())
    EndUndo();
  if (fStack.Count() == 0)
    return;
  fBlocked = true;
  std::unique_ptr<TGroup> group = fStack.Pop();
  // Each surface asks for its repaint once, when the whole group is back.
  std::vector<std::unique_ptr<TDesignSurface::TUpdateBatch>> batches;
  QSet<TDesignSurface*> batched;
  for (const auto& action : *group)
    if (action->owner && !batched.contains(action->owner)) {
      batched.insert(action->owner);
      batches.push_back(std::make_unique<TDesignSurface::TUpdateBatch>(action->owner));
    }
  // Deleted objects come back in front of the others, in the order they had among
  // themselves; a delete records them from the last down, so they are rebuilt reversed.
  struct TRebuilt {
    TDesignSurface* Owner;
    int Index;
    TDesignObject* Object;
  };
  std::vector<TRebuilt> rebuilt;
  TRedoEntry redo;
  for (auto it = group->begin(); it != group->end(); ++it) {
    auto& action = *it;
    TDesignSurface* s = action->owner;
    if (action->actionType == uaCreated && s) {
      // A long run of creations on one surface (a paste) leaves the list in one pass; a
      // few are looked up one by one, cheaper than hashing every name of the list.
      auto end = it;
      while (end != group->end() && (*end)->actionType == uaCreated && (*end)->owner == s)
        ++end;
      if (end - it > KLongRun) {
        UndoCreations(it, end, redo.Inverse);
        it = end - 1;
        continue;
      }
    }
    const int before = s ? s->ControlCount() : 0;
    auto inverse = Inverse(*action);
    Apply(*action);
    if (action->actionType == uaDeleted && s && s->ControlCount() > before) {
      TDesignObject* obj = s->GetControl(s->ControlCount() - 1);
      rebuilt.push_back({s, action->index, obj});
    } else if (action->actionType == uaDeleted) {
      inverse.reset(); // nothing was rebuilt, so there is nothing to delete again
    }
    if (inverse)
      redo.Inverse.push_back(std::move(inverse));
  }
  std::stable_sort(rebuilt.begin(), rebuilt.end(),
                   [](const TRebuilt& a, const TRebuilt& b) { return a.Index < b.Index; });
  // Moved to the front in that order, in one pass over each surface's list.
  std::vector<TDesignSurface*> owners;
  for (const TRebuilt& r : rebuilt)
    if (std::find(owners.begin(), owners.end(), r.Owner) == owners.end())
      owners.push_back(r.Owner);
  for (TDesignSurface* owner : owners) {
    std::vector<TDesignObject*> objects;
    for (const TRebuilt& r : rebuilt)
      if (r.Owner == owner)
        objects.push_back(r.Object);
    owner->BringControlsToFront(objects);
  }
  redo.Original = std::move(group);
  fRedo.push_back(std::move(redo));
  fList.clear();
  fBlocked = false;
}

void TDesignUndoManager::UndoCreations(TGroup::iterator Begin, TGroup::iterator End, TGroup& Inverses)
{
  TDesignSurface* s = (*Begin)->owner;
  const std::vector<TDesignObject*>& controls = s->Controls();
  // Each name takes the first object of that name still there, as deleting them one by
  // one would: the objects of each name in list order, taken from the front.
  QHash<QString, std::vector<int>> byName;
  for (int i = int(controls.size()) - 1; i >= 0; --i)
    byName[controls[size_t(i)]->Name()].push_back(i); // each list back to front
  // The list position each object has when its turn comes, after the ones before it in
  // the run are gone: its first position less the number gone from before it, counted
  // in a Fenwick tree over the first positions.
  std::vector<int> goneBefore(controls.size() + 1, 0);
  const auto countGone = [&goneBefore](int Index) {
    int n = 0;
    for (int i = Index; i > 0; i -= i & -i)
      n += goneBefore[size_t(i)];
    return n;
  };
  const auto markGone = [&goneBefore](int Index) {
    for (size_t i = size_t(Index) + 1; i < goneBefore.size(); i += i & (0 - i))
      ++goneBefore[i];
  };
  std::vector<TDesignObject*> doomed;
  for (auto it = Begin; it != End; ++it) {
    const auto found = byName.find((*it)->elementId);
    if (found == byName.end() || found->empty())
      continue; // the object is gone: its action is skipped, and so is its redo
    const int first = found->back();
    found->pop_back();
    TDesignObject* obj = controls[size_t(first)];
    // The action that takes this one back again, as Inverse makes it.
    auto inverse = std::make_unique<TDesignUndoAction>();
    inverse->actionType = uaCreated;
    inverse->owner = s;
    inverse->elementId = (*it)->elementId;
    inverse->index = first - countGone(first);
    inverse->data = obj->ToXMLBytes2();
    Inverses.push_back(std::move(inverse));
    markGone(first);
    doomed.push_back(obj);
  }
  s->DeleteControls(doomed);
}

std::unique_ptr<TDesignUndoAction> TDesignUndoManager::Inverse(const TDesignUndoAction& A) const
{
  TDesignSurface* s = A.owner;
  if (!s)
    return nullptr;
  auto inverse = std::make_unique<TDesignUndoAction>();
  inverse->actionType = A.actionType;
  inverse->owner = s;
  inverse->elementId = A.elementId;
  switch (A.actionType) {
  case uaDeleted: break; // undoing a delete rebuilds the object: redo deletes it again
  case uaCreated:
  case uaMoved:
  case uaSized:
  case uaChanged:
  case uaZOrder: {
    // Looked up here only: a deleted object's name is in no list.
    const int index = s->ControlIndexByName(A.elementId);
    if (index < 0)
      return nullptr; // the object is gone: its action is skipped, and so is its redo
    inverse->index = index;
    if (A.actionType != uaZOrder)
      inverse->data = s->GetControl(index)->ToXMLBytes2();
    break;
  }
  default: return nullptr;
  }
  return inverse;
}

void TDesignUndoManager::ApplyInverse(TDesignUndoAction& A)
{
  TDesignSurface* s = A.owner;
  switch (A.actionType) {
  case uaCreated: {
    // Undo deleted the created object; it comes back where it stood, under its own name,
    // so that the group put back on the history finds it again.
    const int before = s->ControlCount();
    s->ControlFromXMLString(QString::fromUtf8(A.Data()));
    if (s->ControlCount() > before) {
      // The rebuilt object is the last one: it goes straight back to its place, without
      // a search of the list by name for each of a paste's objects.
      TDesignObject* obj = s->GetControl(s->ControlCount() - 1);
      obj->SetName(A.elementId);
      s->MoveControl(s->ControlCount() - 1, A.index);
      obj->Invalidate();
    }
    break;
  }
  case uaDeleted:
    if (const int i = s->ControlIndexByName(A.elementId); i >= 0)
      s->DeleteControl(i);
    break;
  case uaZOrder: s->SetControlIndex(A.elementId, A.index); break;
  default:
    if (TDesignObject* obj = s->ControlByName(A.elementId))
      Restore(*obj, A.Data());
    break;
  }
}

void TDesignUndoManager::RedoCreations(const TGroup::reverse_iterator& Begin, const TGroup::reverse_iterator& End)
{
  TDesignSurface* s = (*Begin)->owner;
  const int base = s->ControlCount();
  // Rebuilt one after another, each as the last object, as one by one; each would then
  // move to its recorded index in the list as it stood at that moment.
  std::vector<std::pair<TDesignObject*, int>> placed;
  for (auto it = Begin; it != End; ++it) {
    const int before = s->ControlCount();
    s->ControlFromXMLString(QString::fromUtf8((*it)->Data()));
    if (s->ControlCount() > before) {
      TDesignObject* obj = s->GetControl(s->ControlCount() - 1);
      obj->SetName((*it)->elementId);
      placed.emplace_back(obj, std::clamp((*it)->index, 0, base + int(placed.size())));
    }
  }
  // Where each ends: no later object moves the last one placed, and each earlier one
  // takes the place its index names among the places later ones leave free. Free places
  // are counted in a Fenwick tree over the final list.
  const int count = base + int(placed.size());
  std::vector<int> tree(size_t(count) + 1, 0);
  for (int i = 1; i <= count; ++i) {
    tree[size_t(i)] += 1;
    if (const int parent = i + (i & -i); parent <= count)
      tree[size_t(parent)] += tree[size_t(i)];
  }
  int top = 1;
  while (top * 2 <= count)
    top *= 2;
  for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
    // The position of the (index + 1)-th free place.
    int position = 0, left = p->second + 1;
    for (int step = top; step > 0; step /= 2)
      if (const int next = position + step; next <= count && tree[size_t(next)] < left) {
        position += step;
        left -= tree[size_t(position)];
      }
    p->second = position; // zero-based: the place after the `position` places passed over
    for (int i = position + 1; i <= count; i += i & -i)
      --tree[size_t(i)];
  }
  s->PlaceControlsAt(placed);
}

void TDesignUndoManager::Redo()
{
  if (!fCurrent.empty())
    EndUndo(); // a pending change is newer than anything undone
  if (fRedo.empty())
    return;
  TRedoEntry entry = std::move(fRedo.back());
  fRedo.pop_back();
  fBlocked = true;
  // The inverses were taken one before each undone action, so they run newest first.
  // A run of deletions on one surface (a whole undone delete) leaves its list in one
  // pass: each name takes the first object of that name still there, as one by one.
  for (auto it = entry.Inverse.rbegin(); it != entry.Inverse.rend();) {
    TDesignSurface* s = (*it)->owner;
    if ((*it)->actionType == uaCreated && s) {
      // A long run of creations (an undone paste) is rebuilt and placed in one pass.
      auto end = it;
      while (end != entry.Inverse.rend() && (*end)->actionType == uaCreated && (*end)->owner == s)
        ++end;
      if (end - it > KLongRun) {
        RedoCreations(it, end);
        it = end;
        continue;
      }
    }
    if ((*it)->actionType != uaDeleted || !s) {
      ApplyInverse(**it);
      ++it;
      continue;
    }
    QHash<QString, std::vector<TDesignObject*>> byName;
    for (auto o = s->Controls().rbegin(); o != s->Controls().rend(); ++o)
      byName[(*o)->Name()].push_back(*o); // each list back to front, so the first is last
    std::vector<TDesignObject*> doomed;
    for (; it != entry.Inverse.rend() && (*it)->actionType == uaDeleted && (*it)->owner == s; ++it) {
      const auto found = byName.find((*it)->elementId);
      if (found != byName.end() && !found->empty()) {
        doomed.push_back(found->back());
        found->pop_back();
      }
    }
    s->DeleteControls(doomed);
  }
  fBlocked = false;
  fStack.Push(std::move(entry.Original));
  fAction = 0;
}

void TDesignUndoManager::Rewind()
{
  if (!fCurrent.empty()) {
    fCurrentNames.erase(fCurrent.back()->elementId);
    fCurrent.pop_back();
  }
}

void TDesignUndoManager::ClearAll()
{
  fRedo.clear();
  fCurrent.clear();
  fCurrentNames.clear();
  fList.clear();
  fStack.Clear();
  fAction = 0;
  fLost = false;
}

bool TDesignUndoManager::Empty() const { return fCurrent.empty() && fList.empty() && fStack.Count() == 0; }

bool TDesignUndoManager::Changed() const { return !Empty() || fLost; }
