/*
 * Checks what each ribbon tool makes when dragged on the design surface and how the tools return
 * to selection. The fixture builds a page around scripted prompts and keeps its ribbon and
 * surface. Its Draw helper clicks a tool button and drags a rectangle, returning the newest
 * control, or nullptr if none was added. Tests read class names, border shapes, text, formatting
 * and the outline side flags from GetPropertyList. They also save designs to check the stored type
 * and load layouts to check that the Select tool is chosen again.
 */
#include "app/DesignPage.h"
#include "app/DesignRibbon.h"
#include "editing/Container.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"
#include "platform/NameValueList.h"

#include "support/Support.h"

#include <QApplication>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Members are initialised in declaration order. prompts comes first, so the raw pointer stays
// usable after the page takes it over by unique_ptr; the ribbon and surface pointers are then read
// from the finished page.
struct ToolsFixture : ::testing::Test {
  TScriptedPrompts* prompts = new TScriptedPrompts;
  TfDesignPage w{std::unique_ptr<TPrompts>(prompts)};
  TDesignRibbon* r = w.Ribbon();
  TDesignSurface* s = w.Designer()->Surface();

  // Chooses a tool with its ribbon button and drags a rectangle on the surface.
  TDesignObject* Draw(QToolButton* Tool, QRect Area = QRect(100, 100, 120, 60))
  {
    Tool->click();
    // Counting before and after the drag tells a drag that made an object from one that only
    // selected or was refused, as with a cancelled picture file.
    const int before = s->ControlCount();
    Mouse::Drag(s, Area.topLeft(), Area.bottomRight());
    // Assumes a new control is added at the end of the surface's list.
    return s->ControlCount() > before ? s->GetControl(s->ControlCount() - 1) : nullptr;
  }
};

} // namespace

TEST_F(ToolsFixture, RectangleAndTextBoxMakeTheSameObject)
{
  // Both buttons are expected to make the same plain rectangle object, so one loop checks them
  // against the same expectations.
  for (QToolButton* tool : {r->tbToolRect, r->tbToolText}) {
    TDesignObject* o = Draw(tool);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ClassName(), "TDesignObject");
    EXPECT_EQ(o->BorderShape(), bshRect);
    EXPECT_EQ(o->Text(), "New Object Text");
    EXPECT_TRUE(o->WordWrap());
    EXPECT_TRUE(o->CanEdit());
    EXPECT_TRUE(o->InDesigner());
    EXPECT_EQ(o->Surface(), s);
    EXPECT_EQ(o->FontName(), "Arial");
    EXPECT_EQ(o->FontSize(), 9);
    EXPECT_EQ(o->BorderWidth(), 1);
    EXPECT_EQ(o->FillStyle(), bsSolid);
    EXPECT_EQ(o->StoreLeft() % 10, 0) << "snapped on adoption";
    // After each object is made, the surface goes back to select mode and the Select button is
    // checked, so each round must click its tool again through Draw.
    EXPECT_EQ(s->DesignMode(), dmSelect);
    EXPECT_TRUE(r->tbSelect->isChecked()) << "the Select button shows down again";
  }
}

TEST_F(ToolsFixture, OneDragMakesOneObject)
{
  ASSERT_NE(Draw(r->tbToolEllipse), nullptr);
  EXPECT_EQ(s->GetControl(0)->BorderShape(), bshEllipse);
  // With the tool released, this drag makes nothing. Its area, 50,300 to 400,500, does not take in
  // the object at 100,100, so the ellipse ends unselected.
  Mouse::Drag(s, QPoint(50, 300), QPoint(400, 500));
  EXPECT_EQ(s->ControlCount(), 1) << "the second drag selects";
  EXPECT_EQ(s->GetControl(0)->SelectMode(), smNone);
}

TEST_F(ToolsFixture, EachToolSetsItsShapeAndFormat)
{
  const struct {
    // A pointer to member lets one table name each ribbon button, and r->*c.button reads it from
    // this fixture's ribbon. text says whether the new object starts with text.
    QToolButton* TDesignRibbon::*button;
    TBorderShape shape;
    bool text;
  } cases[] = {
      {&TDesignRibbon::tbToolRoundRect, bshRoundRect, true}, {&TDesignRibbon::tbToolEllipse, bshEllipse, true},
      {&TDesignRibbon::tbToolVLine, bshVLine, false},        {&TDesignRibbon::tbToolHLine, bshHLine, false},
      {&TDesignRibbon::tbToolLabel, bshNone, true},          {&TDesignRibbon::tbToolBarcode, bshNone, true},
      {&TDesignRibbon::tbToolImage, bshNone, true},
  };
  // Each 40-pixel-high rectangle starts 60 below the last, so no drag begins on an earlier object.
  int y = 20;
  for (const auto& c : cases) {
    TDesignObject* o = Draw(r->*c.button, QRect(100, y, 100, 40));
    y += 60;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->BorderShape(), c.shape);
    EXPECT_EQ(o->Text().isEmpty(), !c.text);
    EXPECT_TRUE(o->CanEdit());
  }
  // The label tool is checked again for a clear border of width 0, and for a clear fill that still
  // keeps white as its colour.
  TDesignObject* label = Draw(r->tbToolLabel, QRect(400, 20, 100, 40));
  EXPECT_EQ(label->BorderStyle(), psClear);
  EXPECT_EQ(label->BorderWidth(), 0);
  EXPECT_EQ(label->FillStyle(), bsClear);
  EXPECT_EQ(label->FillColour(), clWhite);
}

TEST_F(ToolsFixture, NewObjectsTakeTheDefaultFormat)
{
  // Changes to the page's default object carry into objects drawn afterwards: font size and name,
  // alignment, fill colour and text margin.
  TDesignObject* d = w.DefaultObject();
  d->SetFontSize(12);
  d->SetFontName("Courier New");
  d->SetHAlign(daCenter);
  d->SetFillColour(clYellow);
  d->SetTextMargin(3);
  TDesignObject* o = Draw(r->tbToolRect);
  EXPECT_EQ(o->FontSize(), 12);
  EXPECT_EQ(o->FontName(), "Courier New");
  EXPECT_EQ(o->HAlign(), daCenter);
  EXPECT_EQ(o->FillColour(), clYellow);
  EXPECT_EQ(o->TextMargin(), 3);

  // Objects made from pasted text take the font, fill and border through DoSetDefaults.
  TDesignObject pasted;
  // A stack object never added to the surface, so it needs no deletion.
  w.DoSetDefaults(s, &pasted);
  EXPECT_EQ(pasted.FontSize(), 12);
  EXPECT_EQ(pasted.FillColour(), clYellow);
  EXPECT_EQ(pasted.HAlign(), daLeft) << "not the alignment";
}

TEST_F(ToolsFixture, PictureToolAsksForItsFileFirst)
{
  // Cancelled: nothing is made and the tool stays chosen.
  EXPECT_EQ(Draw(r->tbToolPicture), nullptr);
  // No open file is queued in the prompts, so the file question is answered as cancelled and Draw
  // returns nullptr. The surface stays in create mode, ToolSelected still reads 6, and the prompt
  // log records the question.
  EXPECT_EQ(s->DesignMode(), dmCreate);
  EXPECT_EQ(w.ToolSelected(), 6);
  EXPECT_TRUE(prompts->Log.last().startsWith("open: "));

  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString file = TestTempDir() + "/tool-picture.png";
  ASSERT_TRUE(img.save(file));
  // With a file queued, a second drag with the still-chosen tool answers the question. It makes
  // one stretched, rectangular picture object holding that path.
  prompts->OpenFiles.push_back(file);
  Mouse::Drag(s, QPoint(100, 100), QPoint(220, 160));
  ASSERT_EQ(s->ControlCount(), 1);
  TDesignObject* o = s->GetControl(0);
  EXPECT_TRUE(o->HasImage());
  EXPECT_EQ(o->ImageMode(), imStretch);
  EXPECT_EQ(o->ImagePath(), file);
  EXPECT_EQ(o->BorderShape(), bshRect);
}

TEST_F(ToolsFixture, SelectButtonsReturnToSelectMode)
{
  r->tbToolRect->click();
  // The tool click puts the surface in create mode, and both tbSelect and tbSelect2 put it back.
  // ToolSelected reads 0 for select and 43 after the up-arrow tool.
  EXPECT_EQ(s->DesignMode(), dmCreate);
  r->tbSelect->click();
  EXPECT_EQ(s->DesignMode(), dmSelect);
  EXPECT_EQ(w.ToolSelected(), 0);
  r->tbArrowUp->click();
  EXPECT_EQ(w.ToolSelected(), 43);
  r->tbSelect2->click();
  EXPECT_EQ(s->DesignMode(), dmSelect);
}

TEST_F(ToolsFixture, ObjectsMadeByNameAreReadyForTheDesigner)
{
  TDesignObject* o = nullptr;
  r->tbToolRect->click();
  // An unknown class name still gives a TDesignObject prepared for editing, and making it resets
  // the rectangle tool's create mode to select.
  w.DoCreateObjectByName(s, "TDesignNoSuchKind", o);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->ClassName(), "TDesignObject");
  EXPECT_TRUE(o->CanEdit());
  EXPECT_EQ(s->DesignMode(), dmSelect);
  // The object was never added to the surface, so the test deletes it.
  delete o;
}

TEST_F(ToolsFixture, DrawnObjectsAppearInTheWindow)
{
  w.resize(1280, 900);
  w.show();
  // Five objects of different shapes are drawn, and the last is clicked afterwards so the grab
  // also shows a selected object.
  TDesignObject* rect = Draw(r->tbToolRect, QRect(80, 80, 200, 80));
  Draw(r->tbToolEllipse, QRect(320, 80, 160, 80));
  Draw(r->tbToolLabel, QRect(80, 200, 200, 40));
  Draw(r->tbToolHLine, QRect(320, 200, 160, 20));
  TDesignObject* selected = Draw(r->tbToolRoundRect, QRect(80, 280, 200, 80));
  Mouse::Click(s, selected->BoundsRect().center());
  QApplication::processEvents();
  const QImage shot = w.grab().toImage();
  SaveShot(shot, "objects-window");
  // The rectangle's top-left corner is mapped into window coordinates. 50 across on its top edge
  // is the black border, and 60 down lies inside its 80-pixel height and is white.
  const QPoint origin = s->mapTo(&w, rect->BoundsRect().topLeft());
  EXPECT_EQ(PixelRgb(shot, origin.x() + 50, origin.y()), 0u) << "the rectangle's top border";
  EXPECT_EQ(PixelRgb(shot, origin.x() + 50, origin.y() + 60), 0xFFFFFFu);
}

TEST_F(ToolsFixture, EveryToolMakesItsOwnKind)
{
  const struct {
    // The button names do not all match the kinds they make, so each is paired with the class name
    // it must produce; tbTopleft and tbTVB both make TDesignOutline.
    QToolButton* TDesignRibbon::*button;
    const char* kind;
  } cases[] = {
      {&TDesignRibbon::tbToolBarcode, "TDesignBarcode"},
      {&TDesignRibbon::tbTool2D, "TDesignBarcode2D"},
      {&TDesignRibbon::tbToolImage, "TDesignImagePath"},
      {&TDesignRibbon::tbArrowLeft, "TDesignLeftArrow"},
      {&TDesignRibbon::tbArrowRight, "TDesignRightArrow"},
      {&TDesignRibbon::tbArrowUp, "TDesignUpArrow"},
      {&TDesignRibbon::tbArrowDown, "TDesignDownArrow"},
      {&TDesignRibbon::tbStar, "TDesignStar5"},
      {&TDesignRibbon::tbCallout, "TDesignCallout"},
      {&TDesignRibbon::tbAll, "TDesignLeftTriangle"},
      {&TDesignRibbon::tbPointerRight, "TDesignRightTriangle"},
      {&TDesignRibbon::tbPointerUp, "TDesignUpTriangle"},
      {&TDesignRibbon::tbPointerDown, "TDesignDownTriangle"},
      {&TDesignRibbon::tbLeftBox, "TDesignPLLeft"},
      {&TDesignRibbon::tbRightBox, "TDesignPLRight"},
      {&TDesignRibbon::tbTopleft, "TDesignOutline"},
      {&TDesignRibbon::tbTVB, "TDesignOutline"},
  };
  // Rectangles 20 high placed 28 apart keep each drag off the objects already made.
  int y = 10;
  for (const auto& c : cases) {
    TDesignObject* o = Draw(r->*c.button, QRect(100, y, 60, 20));
    y += 28;
    ASSERT_NE(o, nullptr) << c.kind;
    EXPECT_EQ(o->ClassName().toStdString(), c.kind);
    // Shapes and outlines carry no text; barcodes and dynamic images hold their data in it.
    EXPECT_EQ(o->Text().isEmpty(), o->IsOutline()) << c.kind;
  }
}

TEST_F(ToolsFixture, TheStarIsSavedAsAStarAndTheBoxToolDrawsFourSides)
{
  ASSERT_NE(Draw(r->tbStar), nullptr);
  const QString file = TestTempDir() + "/star.qzpage";
  // DoSaveDesign writes the layout, and the file is read back as raw bytes and searched for the
  // star's TYPE element.
  ASSERT_TRUE(w.DoSaveDesign(file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("<TYPE>TDesignStar5</TYPE>"));

  EXPECT_EQ(r->tbBox->toolTip(), "All");
  // tbBox, whose tooltip reads All, makes an outline with all four border sides set and neither
  // inner line.
  TDesignObject* box = Draw(r->tbBox, QRect(300, 300, 100, 80));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ClassName(), "TDesignOutline");
  EXPECT_TRUE(box->Text().isEmpty());
  TNameValueList list;
  // GetPropertyList fills the name-value list with the object's properties, read here by key, and
  // the side flags come back as the strings 1 and 0.
  box->GetPropertyList(list, false);
  for (const char* side : {"LEFTBORDER", "TOPBORDER", "RIGHTBORDER", "BOTTOMBORDER"})
    EXPECT_EQ(list.Values(side), "1") << side;
  for (const char* line : {"VERTICAL", "HORIZONTAL"})
    EXPECT_EQ(list.Values(line), "0") << line;
}

TEST_F(ToolsFixture, OutlineToolsSetTheirSides)
{
  // Left, top, right, bottom, vertical, horizontal.
  const struct {
    QToolButton* TDesignRibbon::*button;
    const char* sides;
  } cases[] = {
      {&TDesignRibbon::tbTopleft, "110000"},    {&TDesignRibbon::tbBottom, "101100"},
      {&TDesignRibbon::tbHorizontal, "000001"}, {&TDesignRibbon::tbVertical, "000010"},
      {&TDesignRibbon::tbLT, "100001"},         {&TDesignRibbon::tbX, "000011"},
      {&TDesignRibbon::tbTVB, "010110"},
  };
  // The six keys follow the order of each row's string, so got joins one flag per key; tbTopleft's
  // 110000 means left and top only.
  const char* keys[] = {"LEFTBORDER", "TOPBORDER", "RIGHTBORDER", "BOTTOMBORDER", "VERTICAL", "HORIZONTAL"};
  int y = 10;
  for (const auto& c : cases) {
    TDesignObject* o = Draw(r->*c.button, QRect(100, y, 60, 20));
    y += 28;
    ASSERT_NE(o, nullptr);
    TNameValueList list;
    o->GetPropertyList(list, false);
    QString got;
    for (const char* key : keys)
      got += list.Values(key);
    EXPECT_EQ(got, c.sides);
  }
}

TEST_F(ToolsFixture, OpeningALayoutReturnsToTheSelectTool)
{
  // A layout without objects: no object made by name resets the tools, the open does.
  const QString file = TestTempDir() + "/tools-empty.qzpage";
  // The fresh page is saved first to give a layout with no objects. That layout and one holding
  // every kind are then each loaded with the star tool chosen.
  ASSERT_TRUE(w.DoSaveDesign(file));
  for (const QString& layout : {file, QStringLiteral(ZENTAF_TEST_DATA "/every-kind.qzpage")}) {
    r->tbStar->click();
    ASSERT_TRUE(r->tbStar->isChecked());
    ASSERT_TRUE(w.DoLoadDesign(layout));
    // The surface is read through Designer() again after the load instead of through the fixture's
    // pointer.
    TDesignSurface* surface = w.Designer()->Surface();
    EXPECT_EQ(surface->DesignMode(), dmSelect);
    EXPECT_TRUE(r->tbSelect->isChecked()) << layout.toStdString();
    EXPECT_FALSE(r->tbStar->isChecked());
  }
}
