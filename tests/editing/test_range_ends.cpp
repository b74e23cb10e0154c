// Positions and sizes at the ends of the 32-bit range a layout file holds: commands that
// move or size objects there stay at the end instead of wrapping round.
#include "editing/Container.h"
#include "format/DesignHeader.h"
#include "model/Band.h"
#include "model/Surface.h"
#include "objects/DesignObject.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

QString Layout(const QString& Objects)
{
  return "<PageDesign10><DesignContainer><DesignBands><DesignBand><DesignObjects>" + Objects +
         "</DesignObjects></DesignBand></DesignBands></DesignContainer></PageDesign10>";
}

QString Object(long long Left, long long Top, long long Width, long long Height)
{
  return QStringLiteral("<DesignObject><TYPE>TDesignObject</TYPE><LEFT>%1</LEFT><TOP>%2</TOP><WIDTH>%3</WIDTH>"
                        "<HEIGHT>%4</HEIGHT><TEXT>t</TEXT></DesignObject>")
      .arg(Left)
      .arg(Top)
      .arg(Width)
      .arg(Height);
}

// The values of one element of the objects, in file order, as the saved text has them
// (space-separated).
std::string Values(const QString& Saved, const QString& Name)
{
  QStringList out;
  const QRegularExpression re("<" + Name + ">([^<]*)</" + Name + ">");
  for (auto it = re.globalMatch(Saved.mid(Saved.indexOf(u"<DesignObjects>"))); it.hasNext();)
    out << it.next().captured(1);
  return out.join(u' ').toStdString();
}

struct RangeEnds : ::testing::Test {
  TDesignContainer container;
  TDesignHeader header;

  void Read(const QString& Objects)
  {
    TLayoutReadResult result;
    ASSERT_TRUE(container.FromXMLString(&header, Layout(Objects), &result)) << result.Message.toStdString();
  }
  QString Saved()
  {
    QString text;
    container.ToXMLString(&header, text);
    return text;
  }
};

} // namespace

TEST_F(RangeEnds, NudgingAtTheEndsOfTheRangeStaysThere)
{
  struct Case {
    const char* Name;
    std::function<void(TDesignContainer&)> Command;
    const char* Element;
    const char* Expected;
  } cases[] = {
      {"left at the minimum", [](TDesignContainer& c) { c.NudgeX(-1); }, "LEFT", "-2147483648"},
      {"right at the maximum", [](TDesignContainer& c) { c.NudgeX(1); }, "LEFT", "2147483647"},
      {"up at the minimum", [](TDesignContainer& c) { c.NudgeY(-1); }, "TOP", "-2147483648"},
      {"down at the maximum", [](TDesignContainer& c) { c.NudgeY(1); }, "TOP", "2147483647"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const bool atMax = QString(k.Expected) == "2147483647";
    const long long end = atMax ? INT_MAX : INT_MIN;
    Read(QString(k.Element) == "LEFT" ? Object(end, 100, 200, 100) : Object(100, end, 200, 100));
    container.SelectAll();
    k.Command(container);
    k.Command(container);
    EXPECT_EQ(Values(Saved(), k.Element), std::string(k.Expected));
  }
}

TEST_F(RangeEnds, NudgingNearTheEndMovesUpToIt)
{
  Read(Object(-2147483640, 2147483640, 200, 100));
  container.SelectAll();
  container.NudgeX(-1);
  container.NudgeY(1);
  const QString saved = Saved();
  EXPECT_EQ(Values(saved, "LEFT"), "-2147483648");
  EXPECT_EQ(Values(saved, "TOP"), "2147483647");
}

TEST_F(RangeEnds, AligningAndSizingAtTheEndsStayInRange)
{
  // The first object (the reference) sits at the far end with the largest size; aligning
  // the second one's right or bottom edge with it would put it beyond the range.
  Read(Object(INT_MAX, INT_MAX, INT_MAX, INT_MAX) + Object(INT_MIN, INT_MIN, 10, 10));
  container.SelectAll();
  container.AlignRights();
  container.AlignBases();
  QString saved = Saved();
  EXPECT_EQ(Values(saved, "LEFT"), "2147483647 2147483647");
  EXPECT_EQ(Values(saved, "TOP"), "2147483647 2147483647");

  Read(Object(INT_MIN, INT_MIN, 0, 0) + Object(0, 0, INT_MAX, INT_MAX));
  container.SelectAll();
  container.AlignHCentres();
  container.AlignVCentres();
  saved = Saved();
  EXPECT_EQ(Values(saved, "LEFT"), "-2147483648 -2147483648");
  EXPECT_EQ(Values(saved, "TOP"), "-2147483648 -2147483648");

  // The average of the largest sizes, snapped to whole millimetres, is the largest whole
  // millimetre the range holds.
  Read(Object(0, 0, INT_MAX, INT_MAX) + Object(0, 0, INT_MAX, INT_MAX));
  container.Surface()->SetSnapToGrid(true);
  container.SelectAll();
  container.SizeAvgWidth();
  container.SizeAvgHeight();
  saved = Saved();
  EXPECT_EQ(Values(saved, "WIDTH"), "2147483640 2147483640");
  EXPECT_EQ(Values(saved, "HEIGHT"), "2147483640 2147483640");
}

TEST_F(RangeEnds, SnappingAtTheEndsStaysInRange)
{
  Read(Object(INT_MAX, INT_MIN, INT_MAX, 2147483645));
  TDesignSurface* s = container.Surface();
  s->SetSnapToGrid(true);
  s->SnapControl(s->Controls()[0]);
  const QString saved = Saved();
  // Whole millimetres nearest to the ends that the range still holds.
  EXPECT_EQ(Values(saved, "LEFT"), "2147483640");
  EXPECT_EQ(Values(saved, "TOP"), "-2147483640");
  EXPECT_EQ(Values(saved, "WIDTH"), "2147483640");
  EXPECT_EQ(Values(saved, "HEIGHT"), "2147483640");
}

TEST_F(RangeEnds, DraggingAnObjectAtTheEndOfTheRange)
{
  Read(Object(INT_MIN, INT_MIN, 100, 100));
  TDesignObject* o = container.Surface()->Controls()[0];
  const QRect before = o->BoundsRect();
  o->Move(mmMove, -50, -50);
  o->Move(mmW, -50, 0);
  EXPECT_EQ(Values(Saved(), "LEFT"), "-2147483648");
  EXPECT_EQ(Values(Saved(), "TOP"), "-2147483648");
  EXPECT_LE(o->BoundsRect().left(), before.left());
}
