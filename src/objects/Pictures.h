#pragma once
// The picture kinds. A picture object shows the picture it carries and nothing else. A
// dynamic image names a picture file in its text (or content the generator turns into a
// path) and loads that file when it is output; in the designer it shows a heavy frame
// with a grey "Image" under its picture and its path.
#include "objects/ContentObjects.h"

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

// A dynamic image: the picture of the file its text names.
class TDesignImagePath : public TDesignContentObject {
public:
  // Stretched to the object.
  TDesignImagePath();
  QString ClassName() const override { return QStringLiteral("TDesignImagePath"); }
  std::unique_ptr<TDesignObject> CopySettings() const override { return CopyOf(*this); }
  bool RestoreSettings(const TXmlElement& Node) override { return RestoreOf(*this, Node); }
  // In the designer only: a black frame three pixels wide around the object and a grey
  // "Image" centred in it.
  void DrawObjectBordersOn(TCanvas& Canvas, bool WithOffset) override;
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

  // Loads the file the text names unless it is the one already loaded: each distinct
  // path is read once, and an empty text loads nothing. A file that cannot be loaded
  // leaves no picture and is tried again on the next output.
  void LoadIfChanged();
  // The path whose picture the object holds.
  QString ImageLoaded() const { return FImageLoaded; }

private:
  QString FImageLoaded;
};
