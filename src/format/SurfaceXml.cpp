// The XML of a surface's object list: "DesignObjects" with one "DesignObject" per object,
// in layout files and on the clipboard; the surface's members forward here, and these
// functions use only its public operations.
#include "model/Surface.h"

#include "objects/DesignObject.h"
#include "objects/ObjectKinds.h"
#include "platform/XmlReader.h"
#include "platform/XmlValues.h"
#include "platform/XmlWriter.h"

namespace SurfaceXml {

void ControlsToXML(TDesignSurface& S, TXmlWriter& W, bool SelectedOnly)
{
  W.Begin(u"DesignObjects");
  for (TDesignObject* obj : S.Controls()) {
    if (SelectedOnly && obj->SelectMode() == smNone)
      continue;
    W.Begin(u"DesignObject");
    obj->ToXML(W);
    W.End();
  }
  W.End();
}

namespace {

// The kind named by the objects being read, kept from one object to the next: a list of
// objects holds runs of one kind, and a run's name is looked up once.
struct TKindOfRun {
  bool Known = false;
  QByteArray Utf8; // the class name as the element holds it
  QString ClassName;
  const TDesignKind* Kind = nullptr;
};

TDesignObject* ReadControl(TDesignSurface& Surface, const TXmlElement& Node, bool Selecting, TKindOfRun& Run)
{
  const TXmlElement first = Node.FirstChild();
  if (first.IsNull())
    throw EDesignReadError(QStringLiteral("A \"DesignObject\" element has no children, so the kind of object it "
                                          "holds is unknown."));
  const QByteArrayView type = first.TextUtf8();
  if (!Run.Known || Run.Utf8 != type) {
    Run.Known = true;
    Run.Utf8 = type.toByteArray();
    Run.ClassName = first.Text();
    Run.Kind = FindDesignKind(Run.ClassName);
  }
  TDesignObject* obj = nullptr;
  if (Surface.OnCreateObjectByName)
    Surface.OnCreateObjectByName(&Surface, Run.ClassName, obj);
  if (!obj)
    obj = DesignObjectOfKind(Run.Kind);
  Surface.AddControl(obj);
  obj->FromXML(Node);
  if (Selecting)
    obj->SetSelectMode(smAny);
  return obj;
}

} // namespace

TDesignObject* ControlFromXML(TDesignSurface& S, const TXmlElement& Node, bool Selecting)
{
  TKindOfRun run;
  return ReadControl(S, Node, Selecting, run);
}

void ControlsFromXML(TDesignSurface& S, const TXmlElement& Node, bool Selecting)
{
  // One repaint for the whole list instead of several for every object it adds.
  const bool updates = S.updatesEnabled();
  S.setUpdatesEnabled(false);
  struct TRestore {
    TDesignSurface* S;
    bool U;
    ~TRestore()
    {
      S->setUpdatesEnabled(U);
      S->update();
    }
  } restore{&S, updates};
  TKindOfRun run;
  for (TXmlElement c = Node.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.NameIs("DesignObject"))
      ReadControl(S, c, Selecting, run);
}

void ControlsToXMLString(TDesignSurface& S, QString& Value, bool SelectedOnly)
{
  TXmlWriter w;
  w.Declaration();
  S.ControlsToXML(w, SelectedOnly);
  Value = w.TakeString();
}

bool ControlsFromXMLString(TDesignSurface& S, const QString& Value)
{
  TXmlDocument doc;
  if (!doc.Parse(Value).Ok)
    return false;
  TXmlElement root = doc.Root();
  if (!root.NameIs("DesignObjects")) {
    TXmlElement found;
    for (TXmlElement c = root.FirstChild(); !c.IsNull(); c = c.NextSibling())
      if (c.NameIs("DesignObjects")) {
        found = c;
        break;
      }
    root = found;
  }
  if (root.IsNull())
    return true;
  S.ControlsFromXML(root, true);
  return true;
}

bool ControlFromXMLString(TDesignSurface& S, const QString& Value)
{
  TXmlDocument doc;
  if (!doc.Parse(Value).Ok)
    return false;
  if (doc.Root().NameIs("DesignObject"))
    S.ControlFromXML(doc.Root(), true);
  return true;
}

} // namespace SurfaceXml

void TDesignSurface::ControlsToXML(TXmlWriter& W, bool SelectedOnly)
{
  SurfaceXml::ControlsToXML(*this, W, SelectedOnly);
}
TDesignObject* TDesignSurface::ControlFromXML(const TXmlElement& Node, bool Selecting)
{
  return SurfaceXml::ControlFromXML(*this, Node, Selecting);
}
void TDesignSurface::ControlsFromXML(const TXmlElement& Node, bool Selecting)
{
  SurfaceXml::ControlsFromXML(*this, Node, Selecting);
}
void TDesignSurface::ControlsToXMLString(QString& Value, bool SelectedOnly)
{
  SurfaceXml::ControlsToXMLString(*this, Value, SelectedOnly);
}
bool TDesignSurface::ControlsFromXMLString(const QString& Value)
{
  return SurfaceXml::ControlsFromXMLString(*this, Value);
}
bool TDesignSurface::ControlFromXMLString(const QString& Value)
{
  return SurfaceXml::ControlFromXMLString(*this, Value);
}
