#pragma once
// The picture kinds. A picture object shows the picture it carries and nothing else. A
// dynamic image names a picture file in its text (or content the generator turns into a
// path) and loads that file when it is output; in the designer it shows a heavy frame
// with a grey "Image" under its picture and its path.
#include "objects/ContentObjects.h"

#include <QStringList>

#include <memory>
#include <vector>

// A static picture: its picture travels inside the layout.
class TDesignPicture : public TDesignObject {
public:
  QString ClassName() const override { return QStringLiteral("TDesignPicture"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  // No fill and no border shape, on screen or in output.
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
  // Only the picture: no text in output.
  void DrawOn(TCanvas& Canvas, bool WithOffset) override;
  void DrawBackgroundOn(TCanvas& Canvas, bool WithOffset) override;
};

// A dynamic image: the picture of the file its text names. The picture read for output
// is kept beside the object's own picture (the one stored in the layout), never in its
// place: output does not change the design.
class TDesignImagePath : public TDesignContentObject {
public:
  // Stretched to the object.
  TDesignImagePath();
  // A copy of the settings; it reads its file again when it is output.
  TDesignImagePath(const TDesignImagePath& Other);
  // Takes the settings of another dynamic image (RestoreSettings), with what it has read
  // for output; this one keeps its name and its place.
  TDesignImagePath& operator=(TDesignImagePath&& Other) = default;
  QString ClassName() const override { return QStringLiteral("TDesignImagePath"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  // In the designer only: a black frame three pixels wide around the object and a grey
  // "Image" centred in it.
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
  // The picture read from the file the text names when there is one, else the object's
  // own picture.
  void DrawObjectImageOn(TCanvas& Canvas, bool WithOffset) override;
  // The picture of the file the text names (read when the text changed), nothing else.
  void DrawOn(TCanvas& Canvas, bool WithOffset) override;
  void DrawBackgroundOn(TCanvas& Canvas, bool WithOffset) override;
  // Output shows no path text.
  void DrawObjectTextOn(TCanvas& Canvas, bool WithOffset) override;
  void DrawObjectTextAt(TCanvas& Canvas, int OffSetY) override;
  // The content lines, then ImageMode.
  void GetPropertyList(TNameValueList& List, bool Merging) override;
  // The content names, then ImageMode (0 to 2; other values are ignored).
  void SetExtPropertyByName(const QString& Name, const QString& Value) override;
  // The content elements, then "ImageMode".
  void PropertiesToXML(TXmlWriter& Writer) override;
  void PropertiesFromXML(const TXmlElement& Child) override;

  // Reads the file the text names unless it is the one already read: each distinct path
  // is read once, and an empty text reads nothing. The object's own picture, path and
  // kind are never touched. A file that cannot be read leaves the object's own picture
  // to be drawn, and is tried again on the next output.
  void LoadIfChanged();
  // The path whose picture was read for output (empty when none was).
  QString ImageLoaded() const { return FImageLoaded; }
  // The picture read from ImageLoaded; null when none was.
  const TDesignImage* LoadedImage() const { return FLoaded.get(); }
  // Why the file the text names could not be read, when it is a file on this machine
  // (a pipe, a folder, no permission, not a picture): "Could not load image ...". Empty
  // when it was read, when the text is empty, and when it names no file here (content
  // for the generator, or a path of another computer).
  QString LoadProblem() const { return FLoadProblem; }

private:
  QString FImageLoaded;
  std::shared_ptr<const TDesignImage> FLoaded;
  QString FLoadProblem;
};

// Reads the file of every dynamic image among Objects ahead of output (LoadIfChanged).
// One line for each whose path names a file on this machine that cannot be read as a
// picture: the path, then the reason.
QStringList LoadDynamicImages(const std::vector<TDesignObject*>& Objects);
