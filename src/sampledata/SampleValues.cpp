/*
 * Reads and classifies the plain values of sample data, using strict number and ISO 8601 date
 * parsers, a type inference built on them, and the text form of any JSON value. SampleValueType
 * tries a number, then true/false, then a date, so text that matches more than one takes the
 * first. ParseSampleDate uses ParseTime both for a time on its own and for the time after a date.
 */
#include "sampledata/SampleValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include <cmath>

namespace {

// Reads Count digits at Pos into Out; false when they are not all digits.
bool Digits(QStringView Text, qsizetype Pos, int Count, int& Out)
{
  // Bounds are checked first, so callers may probe past the end without checks of their own.
  if (Pos + Count > Text.size())
    return false;
  Out = 0;
  for (int i = 0; i < Count; ++i) {
    const char16_t c = Text[Pos + i].unicode();
    if (c < u'0' || c > u'9')
      return false;
    Out = Out * 10 + (c - u'0');
  }
  return true;
}

// Reads "hh:mm[:ss[.zzz]]" at Pos, advancing it; false when it is not there.
bool ParseTime(QStringView Text, qsizetype& Pos, QTime& Out, bool& HasMs)
{
  int h = 0, m = 0, s = 0, ms = 0;
  // Hours and minutes need two digits each and a colon between them: "14:05" passes and "4:05"
  // does not.
  if (!Digits(Text, Pos, 2, h) || Pos + 2 >= Text.size() || Text[Pos + 2] != u':' || !Digits(Text, Pos + 3, 2, m))
    return false;
  Pos += 5;
  if (Pos < Text.size() && Text[Pos] == u':') {
    if (!Digits(Text, Pos + 1, 2, s))
      return false;
    Pos += 3;
    if (Pos < Text.size() && (Text[Pos] == u'.' || Text[Pos] == u',')) {
      int digits = 0;
      qsizetype p = Pos + 1;
      // Any number of ASCII digits is accepted, but only the first three count and the result is
      // padded to milliseconds: ".5" gives 500 and ".1234" gives 123.
      for (; p < Text.size() && Text[p].isDigit() && Text[p].unicode() < 128; ++p, ++digits)
        if (digits < 3)
          ms = ms * 10 + (Text[p].unicode() - u'0');
      if (digits == 0)
        return false;
      for (int k = digits; k < 3; ++k)
        ms *= 10;
      HasMs = true;
      Pos = p;
    }
  }
  Out = QTime(h, m, s, ms);
  // QTime rejects out-of-range parts such as 24:00 or 12:60.
  return Out.isValid();
}

} // namespace

QString SampleTypeName(TSampleType Type)
{
  switch (Type) {
  case TSampleType::Number: return QStringLiteral("number");
  case TSampleType::Date: return QStringLiteral("date");
  case TSampleType::Bool: return QStringLiteral("true/false");
  case TSampleType::List: return QStringLiteral("list");
  case TSampleType::Text: break;
  }
  return QStringLiteral("text");
}

bool ParseSampleNumber(QStringView Text, double& Out)
{
  qsizetype i = 0;
  const qsizetype n = Text.size();
  const auto digit = [&](qsizetype k) { return k < n && Text[k].unicode() >= u'0' && Text[k].unicode() <= u'9'; };
  if (i < n && (Text[i] == u'-' || Text[i] == u'+'))
    ++i;
  int mantissa = 0;
  while (digit(i))
    ++i, ++mantissa;
  if (i < n && Text[i] == u'.') {
    ++i;
    while (digit(i))
      ++i, ++mantissa;
  }
  // mantissa counts digits on both sides of the point, so "5." and ".5" pass while a lone point or
  // sign fails.
  if (mantissa == 0)
    return false;
  if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
    ++i;
    if (i < n && (Text[i] == u'-' || Text[i] == u'+'))
      ++i;
    if (!digit(i))
      return false;
    while (digit(i))
      ++i;
  }
  if (i != n)
    return false;
  bool ok = false;
  const double v = Text.toString().toDouble(&ok);
  if (!ok || !std::isfinite(v))
    return false;
  Out = v;
  return true;
}

bool ParseSampleDate(QStringView Text, TSampleDate& Out)
{
  Out = TSampleDate();
  qsizetype pos = 0;
  int y = 0, mo = 0, d = 0;
  // The date must come first, as yyyy-MM-dd; QDate then rejects impossible days such as
  // 2026-02-30.
  if (Text.size() >= 10 && Digits(Text, 0, 4, y) && Text[4] == u'-' && Digits(Text, 5, 2, mo) && Text[7] == u'-' &&
      Digits(Text, 8, 2, d)) {
    Out.Date = QDate(y, mo, d);
    if (!Out.Date.isValid())
      return false;
    pos = 10;
    if (pos == Text.size())
      return true;
    // After a date only T, t or a space may introduce the time.
    if (Text[pos] != u'T' && Text[pos] != u't' && Text[pos] != u' ')
      return false;
    ++pos;
  }
  if (!ParseTime(Text, pos, Out.Time, Out.HasMs))
    return false;
  // A zone is accepted only after a full date-time; a time on its own must end where the time
  // ends.
  if (pos < Text.size() && Out.Date.isValid()) {
    // A zone ("Z" or "+hh:mm") is allowed; the time is shown as written.
    if (Text[pos] == u'Z' || Text[pos] == u'z')
      ++pos;
    else if (Text[pos] == u'+' || Text[pos] == u'-') {
      int oh = 0, om = 0;
      // The offset is +hh with optional minutes, with or without a colon: +05, +0530 and +05:30
      // all pass.
      if (!Digits(Text, pos + 1, 2, oh))
        return false;
      pos += 3;
      if (pos < Text.size() && Text[pos] == u':')
        ++pos;
      if (pos < Text.size()) {
        if (!Digits(Text, pos, 2, om))
          return false;
        pos += 2;
      }
      if (oh > 23 || om > 59)
        return false;
    }
  }
  return pos == Text.size();
}

bool SampleValueNumber(const QJsonValue& Value, double& Out)
{
  if (Value.isDouble()) {
    Out = Value.toDouble();
    return true;
  }
  return Value.isString() && ParseSampleNumber(Value.toString(), Out);
}

bool IsEmptySampleValue(const QJsonValue& Value)
{
  return Value.isNull() || Value.isUndefined() || (Value.isString() && Value.toString().isEmpty());
}

TSampleType SampleValueType(const QJsonValue& Value)
{
  if (Value.isDouble())
    return TSampleType::Number;
  if (Value.isBool())
    return TSampleType::Bool;
  if (Value.isArray())
    return TSampleType::List;
  if (!Value.isString())
    return TSampleType::Text;
  const QString text = Value.toString();
  double number = 0;
  TSampleDate date;
  // A number is tried before true/false and date, so "2026" is a number and not a year.
  if (ParseSampleNumber(text, number))
    return TSampleType::Number;
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
      text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return TSampleType::Bool;
  if (ParseSampleDate(text, date))
    return TSampleType::Date;
  return TSampleType::Text;
}

QString ShortestNumberText(double Value)
{
  if (Value == 0)
    return QStringLiteral("0");
  // Whole numbers that a double holds exactly show all their digits.
  if (std::fabs(Value) < 1e15 && Value == std::trunc(Value))
    return QString::number(qint64(Value));
  // Other values take the fewest digits that read back as the same double: 0.1 stays "0.1", and
  // 1e20 prints as "1e+20" because it is past the whole-number limit.
  return QString::number(Value, 'g', QLocale::FloatingPointShortest);
}

QString SampleValueText(const QJsonValue& Value)
{
  switch (Value.type()) {
  case QJsonValue::String: return Value.toString();
  case QJsonValue::Double: return ShortestNumberText(Value.toDouble());
  case QJsonValue::Bool: return Value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Array: {
    QStringList parts;
    // Nested arrays flatten the same way, so [1,[2,3]] reads "1, 2, 3".
    for (const QJsonValue& v : Value.toArray())
      parts.append(SampleValueText(v));
    return parts.join(QStringLiteral(", "));
  }
  case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(Value.toObject()).toJson(QJsonDocument::Compact));
  // Null and undefined become empty text.
  default: return {};
  }
}
