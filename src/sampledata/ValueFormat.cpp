/*
 * Formats a sample value with a pattern for display and says whether the value suits that pattern.
 * FormatKind decides from the pattern's unquoted characters whether it is a number or a date
 * pattern, and FormatSampleValue routes each value to match, formatting a list element by element.
 * A number pattern is split into up to three sections, each tokenized into NumToken placeholders
 * and literals, and RenderNumber fills the chosen one. A date pattern becomes DateTokens that
 * FormatSampleDate fills from ISO text. A value that does not suit gets its plain text and a
 * message.
 */
#include "sampledata/ValueFormat.h"

#include "sampledata/SampleValues.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool IsDateLetter(QChar C)
{
  // Letters match in either case; n stands for minutes and z for milliseconds, as TokenizeDate
  // maps them.
  const char16_t c = C.toLower().unicode();
  return c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's' || c == u'z';
}

bool IsAmPm(const QString& Pattern, qsizetype I)
{
  // mid clips at the end of the pattern, so a tail shorter than five characters never matches.
  return QStringView(Pattern).mid(I, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0;
}

TFormatResult Invalid(const QString& Why)
{
  TFormatResult r;
  r.Suits = false;
  r.Message = Why;
  return r;
}

// The number's shortest exact form with the locale's decimal point and minus sign.
QString ShortestInLocale(double Value, const QLocale& Locale)
{
  // Only the decimal point and minus sign are localized; digits and the exponent's e and + stay as
  // ShortestNumberText wrote them.
  QString text = ShortestNumberText(Value);
  QString out;
  for (QChar c : text) {
    if (c == u'.')
      out += Locale.decimalPoint();
    else if (c == u'-')
      out += Locale.negativeSign();
    else
      out += c;
  }
  return out;
}

// ---- number patterns ----

struct NumToken {
  enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal } K;
  QString Text;      // a literal's text; an exponent's letter
  int ExpDigits = 0; // zeros after E+ / E-
  bool ExpPlus = false;
};

// Splits Pattern at semicolons outside quoted text; false on an unclosed quote.
bool SplitSections(const QString& Pattern, QStringList& Out)
{
  // The quotes stay in the sections so TokenizeNumber can still see quoted text: 0;(0);"none"
  // gives the sections 0, (0) and "none".
  QString cur;
  bool quoted = false;
  for (QChar c : Pattern) {
    if (c == u'"')
      quoted = !quoted;
    if (c == u';' && !quoted) {
      Out.append(cur);
      cur.clear();
    } else
      cur += c;
  }
  Out.append(cur);
  return !quoted;
}

bool TokenizeNumber(const QString& Section, std::vector<NumToken>& Out, QString& Error)
{
  bool point = false, exponent = false;
  for (qsizetype i = 0; i < Section.size(); ++i) {
    const QChar c = Section[i];
    if (c == u'"') {
      // SplitSections, which runs first, has already refused an unclosed quote, so end is found
      // here.
      const qsizetype end = Section.indexOf(u'"', i + 1);
      Out.push_back({NumToken::Literal, Section.mid(i + 1, end - i - 1)});
      i = end;
    } else if (c == u'0' || c == u'#') {
      Out.push_back({c == u'0' ? NumToken::Zero : NumToken::Hash, {}});
    } else if (c == u'.' && !point && !exponent) {
      point = true;
      Out.push_back({NumToken::Point, {}});
    } else if (c == u',' && !point && !exponent) {
      Out.push_back({NumToken::Comma, {}});
    } else if (c == u'%') {
      Out.push_back({NumToken::Percent, {}});
    } else if ((c == u'E' || c == u'e') && !exponent && i + 2 < Section.size() &&
               (Section[i + 1] == u'+' || Section[i + 1] == u'-') && Section[i + 2] == u'0') {
      NumToken t{NumToken::Exponent, QString(c)};
      t.ExpPlus = Section[i + 1] == u'+';
      i += 2;
      for (; i < Section.size() && Section[i] == u'0'; ++i)
        ++t.ExpDigits;
      // Steps back so that the loop's increment lands on the first character after the zeros.
      --i;
      exponent = true;
      Out.push_back(t);
    } else if (c.isLetterOrNumber()) {
      // Any other letter or digit, such as 9 or x, has to be quoted.
      Error = QStringLiteral("\"%1\" in a number format must be in quotes").arg(c);
      return false;
    } else {
      Out.push_back({NumToken::Literal, QString(c)});
    }
  }
  return true;
}

QString RenderNumber(double Value, const std::vector<NumToken>& Tokens, const QLocale& Locale, bool& AllZero)
{
  // Zones: integer part (before the point or exponent), fraction, exponent and after.
  size_t pointAt = Tokens.size(), expAt = Tokens.size();
  for (size_t i = 0; i < Tokens.size(); ++i) {
    // The first point splits integer from fraction; the integer part ends at the point or the
    // exponent, whichever comes first.
    if (Tokens[i].K == NumToken::Point && pointAt == Tokens.size())
      pointAt = i;
    if (Tokens[i].K == NumToken::Exponent)
      expAt = i;
  }
  const size_t intEnd = std::min(pointAt, expAt);
  int intPlaces = 0, intZeros = 0, maxDec = 0, minDec = 0, percents = 0;
  bool grouping = false;
  for (size_t i = 0; i < Tokens.size(); ++i) {
    const NumToken& t = Tokens[i];
    const bool digit = t.K == NumToken::Zero || t.K == NumToken::Hash;
    if (t.K == NumToken::Percent)
      ++percents;
    if (i < intEnd) {
      intPlaces += digit ? 1 : 0;
      intZeros += t.K == NumToken::Zero ? 1 : 0;
      grouping = grouping || t.K == NumToken::Comma;
    } else if (i > pointAt && i < expAt && digit) {
      ++maxDec;
      if (t.K == NumToken::Zero)
        minDec = maxDec;
    }
  }
  // The sign is dropped here; FormatSampleNumber adds it, or a negative section writes its own.
  // Each % multiplies the value by 100.
  double v = std::fabs(Value);
  for (int i = 0; i < percents; ++i)
    v *= 100;
  QString intStr, fracStr;
  int exponent = 0;
  if (expAt < Tokens.size()) {
    const int places = std::max(1, intPlaces);
    // The mantissa gets places - 1 + maxDec digits after the point. For 12345 with "00.0E+0" this
    // gives "1.23e+04", mantissa 123 and exponent 4 - 1 = 3, so the output is 12.3E+3.
    const QString e = QString::number(v, 'e', places - 1 + maxDec);
    const qsizetype ePos = e.indexOf(u'e');
    QString mantissa = e.left(ePos);
    mantissa.remove(u'.');
    exponent = v == 0 ? 0 : e.mid(ePos + 1).toInt() - (places - 1);
    intStr = mantissa.left(places);
    fracStr = mantissa.mid(places);
  } else {
    // The fixed form rounds to maxDec places, and trailing zeros are then trimmed back to minDec.
    const QString f = QString::number(v, 'f', maxDec);
    const qsizetype dot = f.indexOf(u'.');
    intStr = dot < 0 ? f : f.left(dot);
    fracStr = dot < 0 ? QString() : f.mid(dot + 1);
  }
  while (fracStr.size() > minDec && fracStr.endsWith(u'0'))
    fracStr.chop(1);
  // AllZero lets the caller leave out the minus when rounding leaves only zeros, as with -0.004
  // and "0.00".
  AllZero = true;
  for (QChar c : intStr + fracStr)
    AllZero = AllZero && c == u'0';
  // A lone integer 0 is dropped when no 0 placeholder asks for it, so 0.5 with "#.##" gives ".5".
  if (intStr == QLatin1String("0") && intZeros == 0)
    intStr.clear();

  // The integer part is filled from the right; digits beyond the placeholders go before
  // the first one.
  size_t firstDigit = intEnd;
  for (size_t i = 0; i < intEnd; ++i)
    if (Tokens[i].K == NumToken::Zero || Tokens[i].K == NumToken::Hash) {
      firstDigit = i;
      break;
    }
  QString left; // built reversed
  qsizetype di = intStr.size() - 1;
  int emitted = 0;
  const QString group = Locale.groupSeparator();
  // A group separator goes before every fourth digit counted from the right; multi-character
  // strings are pushed reversed because the whole part is reversed at the end.
  const auto emitDigit = [&](QChar d) {
    if (grouping && emitted > 0 && emitted % 3 == 0)
      for (qsizetype k = group.size() - 1; k >= 0; --k)
        left += group[k];
    left += d;
    ++emitted;
  };
  // Walks the integer tokens from right to left. For 12345 with "#,##0" it takes 5, 4 and 3, then
  // a separator, then 2 at the leftmost # followed by the overflow 1, giving 12,345.
  for (size_t i = intEnd; i-- > 0;) {
    const NumToken& t = Tokens[i];
    if (t.K == NumToken::Zero || t.K == NumToken::Hash) {
      // Surplus # places stay blank and surplus 0 places show 0, so 7 with "000" gives 007.
      if (di >= 0)
        emitDigit(intStr[di--]);
      else if (t.K == NumToken::Zero)
        emitDigit(u'0');
      if (i == firstDigit)
        while (di >= 0)
          emitDigit(intStr[di--]);
    } else if (t.K == NumToken::Literal) {
      for (qsizetype k = t.Text.size() - 1; k >= 0; --k)
        left += t.Text[k];
    } else if (t.K == NumToken::Percent) {
      const QString p = Locale.percent();
      for (qsizetype k = p.size() - 1; k >= 0; --k)
        left += p[k];
    }
  }
  // No integer placeholder: the digits stand where the part ends, unless the section has no
  // placeholder at all (then it is text only, as "\"none\"" in a zero section).
  if (firstDigit == intEnd && (maxDec > 0 || expAt < Tokens.size()))
    while (di >= 0)
      emitDigit(intStr[di--]);
  std::reverse(left.begin(), left.end());
  QString out = left;
  qsizetype fi = 0;
  for (size_t i = intEnd; i < Tokens.size(); ++i) {
    const NumToken& t = Tokens[i];
    switch (t.K) {
    case NumToken::Point:
      // The point shows only when a fraction digit remains, so 3 with "0.##" gives "3" and not
      // "3.".
      if (i == pointAt && !fracStr.isEmpty())
        out += Locale.decimalPoint();
      break;
    case NumToken::Zero:
    case NumToken::Hash:
      // Fraction places beyond the remaining digits print nothing, and ExpDigits has already taken
      // the zeros after the exponent.
      if (i < expAt && fi < fracStr.size())
        out += fracStr[fi++];
      break;
    case NumToken::Exponent: {
      out += t.Text;
      // The exponent's sign always shows when it is negative, and also when positive with E+; its
      // digits are padded to the number of zeros written.
      if (exponent < 0)
        out += Locale.negativeSign();
      else if (t.ExpPlus)
        out += Locale.positiveSign();
      out += QString::number(std::abs(exponent)).rightJustified(t.ExpDigits, u'0');
      break;
    }
    case NumToken::Percent: out += Locale.percent(); break;
    case NumToken::Literal: out += t.Text; break;
    case NumToken::Comma: break;
    }
  }
  return out;
}

// ---- date patterns ----

struct DateToken {
  enum Kind { Day, Month, Year, Hour, Minute, Second, Ms, AmPm, Literal } K;
  int Width = 0;
  QString Text;
};

bool TokenizeDate(const QString& Pattern, std::vector<DateToken>& Out, QString& Error)
{
  bool afterHour = false;
  for (qsizetype i = 0; i < Pattern.size(); ++i) {
    const QChar c = Pattern[i];
    if (c == u'"') {
      // Date patterns are not split into sections, so the closing quote is checked here.
      const qsizetype end = Pattern.indexOf(u'"', i + 1);
      if (end < 0) {
        Error = QStringLiteral("the format has a quote that is not closed");
        return false;
      }
      Out.push_back({DateToken::Literal, 0, Pattern.mid(i + 1, end - i - 1)});
      i = end;
    } else if (IsAmPm(Pattern, i)) {
      Out.push_back({DateToken::AmPm, 0, {}});
      // Skips the rest of "am/pm", since the loop steps past the last character.
      i += 4;
    } else if (IsDateLetter(c)) {
      const QChar lower = c.toLower();
      int width = 1;
      while (i + width < Pattern.size() && Pattern[i + width].toLower() == lower)
        ++width;
      i += width - 1;
      DateToken t{DateToken::Literal, width, {}};
      bool ok = true;
      switch (lower.unicode()) {
      case u'd': t.K = DateToken::Day, ok = width <= 4; break;
      case u'm':
        // m or mm right after an hour means minutes, so "hh:mm" is a time and "mm/dd" a date.
        // Literals between them do not reset this, because afterHour changes only at letter
        // tokens.
        t.K = afterHour && width <= 2 ? DateToken::Minute : DateToken::Month;
        ok = width <= 4;
        break;
      case u'y': t.K = DateToken::Year, ok = width == 2 || width == 4; break;
      case u'h': t.K = DateToken::Hour, ok = width <= 2; break;
      case u'n': t.K = DateToken::Minute, ok = width <= 2; break;
      case u's': t.K = DateToken::Second, ok = width <= 2; break;
      default: t.K = DateToken::Ms, ok = width == 1 || width == 3; break;
      }
      if (!ok) {
        Error = QStringLiteral("\"%1\" is not an element of a date format").arg(Pattern.mid(i - width + 1, width));
        return false;
      }
      afterHour = t.K == DateToken::Hour;
      Out.push_back(t);
    } else if (c == u'/' || c == u'-' || c == u':' || c == u'.' || c == u',' || c == u' ') {
      Out.push_back({DateToken::Literal, 0, QString(c)});
    } else {
      Error = QStringLiteral("\"%1\" in a date format must be in quotes").arg(c);
      return false;
    }
  }
  return true;
}

} // namespace

TFormatKind FormatKind(const QString& Format)
{
  if (Format.isEmpty())
    return TFormatKind::Empty;
  bool quoted = false, date = false;
  for (qsizetype i = 0; i < Format.size(); ++i) {
    const QChar c = Format[i];
    if (c == u'"')
      quoted = !quoted;
    else if (quoted)
      continue;
    else if (c == u'0' || c == u'#')
      return TFormatKind::Number;
    else if (IsDateLetter(c) || IsAmPm(Format, i))
      date = true;
  }
  return date ? TFormatKind::Date : TFormatKind::Number;
}

TFormatResult FormatSampleNumber(double Number, const QString& Pattern, const QLocale& Locale)
{
  QStringList sections;
  if (!SplitSections(Pattern, sections))
    return Invalid(QStringLiteral("the format has a quote that is not closed"));
  if (sections.size() > 3)
    return Invalid(QStringLiteral("a number format has at most three sections (positive;negative;zero)"));
  std::vector<std::vector<NumToken>> tokens(size_t(sections.size()));
  for (qsizetype i = 0; i < sections.size(); ++i) {
    QString error;
    if (!TokenizeNumber(sections[i], tokens[size_t(i)], error))
      return Invalid(error);
  }
  size_t section = 0;
  // Sections are positive;negative;zero. A negative value uses the second section when there is
  // one; zero uses the third only when all three are given, and otherwise the first.
  if (Number < 0 && sections.size() >= 2)
    section = 1;
  else if (Number == 0 && sections.size() >= 3)
    section = 2;
  bool allZero = false;
  TFormatResult r;
  r.Text = RenderNumber(Number, tokens[section], Locale, allZero);
  // One section for every sign: a negative value that shows some digit gets the minus.
  if (Number < 0 && section == 0 && !allZero)
    r.Text.prepend(Locale.negativeSign());
  return r;
}

TFormatResult FormatSampleDate(const QString& IsoText, const QString& Pattern, const QLocale& Locale)
{
  std::vector<DateToken> tokens;
  QString error;
  if (!TokenizeDate(Pattern, tokens, error))
    return Invalid(error);
  TSampleDate value;
  if (!ParseSampleDate(IsoText, value))
    return Invalid(QStringLiteral("\"%1\" is not a date").arg(IsoText));
  bool twelve = false;
  for (const DateToken& t : tokens)
    twelve = twelve || t.K == DateToken::AmPm;
  const QDate d = value.Date;
  // A date without a time shows as midnight.
  const QTime time = value.Time.isValid() ? value.Time : QTime(0, 0);
  TFormatResult r;
  for (const DateToken& t : tokens) {
    const bool datePart = t.K == DateToken::Day || t.K == DateToken::Month || t.K == DateToken::Year;
    // Day, month or year parts need a date, so a value that is only a time fails here.
    if (datePart && !d.isValid())
      return Invalid(QStringLiteral("the time \"%1\" has no date to show").arg(IsoText));
    const auto num = [&](int v) {
      // A width of 2 or more pads to two digits; a single letter shows the bare number.
      return t.Width >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v);
    };
    switch (t.K) {
    case DateToken::Day:
      // d and dd give the day of the month, and ddd and dddd the short and long weekday name; mmm
      // and mmmm name the month the same way.
      r.Text += t.Width <= 2 ? num(d.day())
                             : Locale.dayName(d.dayOfWeek(), t.Width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      break;
    case DateToken::Month:
      r.Text += t.Width <= 2 ? num(d.month())
                             : Locale.monthName(d.month(), t.Width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      break;
    case DateToken::Year:
      // yy keeps the last two digits, zero-padded, so 2005 gives 05.
      r.Text += t.Width == 2 ? QString::number(d.year() % 100).rightJustified(2, u'0') : QString::number(d.year());
      break;
    case DateToken::Hour: {
      int h = time.hour();
      if (twelve)
        h = h % 12 == 0 ? 12 : h % 12;
      r.Text += num(h);
      break;
    }
    case DateToken::Minute: r.Text += num(time.minute()); break;
    case DateToken::Second: r.Text += num(time.second()); break;
    case DateToken::Ms:
      r.Text += t.Width == 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
      break;
    case DateToken::AmPm: r.Text += time.hour() < 12 ? Locale.amText() : Locale.pmText(); break;
    case DateToken::Literal: r.Text += t.Text; break;
    }
  }
  return r;
}

TFormatResult FormatSampleValue(const QJsonValue& Value, const QString& Format, const QLocale& Locale)
{
  TFormatResult r;
  if (Value.isArray()) {
    QStringList parts;
    for (const QJsonValue& v : Value.toArray()) {
      const TFormatResult one = FormatSampleValue(v, Format, Locale);
      parts.append(one.Text);
      // The first unsuitable element's message is kept; once Suits is false, later messages are
      // ignored.
      if (!one.Suits && r.Suits) {
        r.Suits = false;
        r.Message = one.Message;
      }
    }
    r.Text = parts.join(QStringLiteral(", "));
    return r;
  }
  const TFormatKind kind = FormatKind(Format);
  // Any empty value gives the default result with empty text, whatever the format.
  if (IsEmptySampleValue(Value))
    return r;
  if (kind == TFormatKind::Empty) {
    // With no format, numbers take their shortest form in the locale and other values their plain
    // text.
    r.Text = Value.isDouble() ? ShortestInLocale(Value.toDouble(), Locale) : SampleValueText(Value);
    return r;
  }
  double number = 0;
  // A number pattern takes JSON numbers or numeric text, and a date pattern only text; any other
  // pairing fails with no reason.
  if (kind == TFormatKind::Number && SampleValueNumber(Value, number))
    r = FormatSampleNumber(number, Format, Locale);
  else if (kind == TFormatKind::Date && Value.isString())
    r = FormatSampleDate(Value.toString(), Format, Locale);
  else
    r = Invalid(QString());
  // On failure the value shows as its plain text, and the message names both the value and the
  // format.
  if (!r.Suits) {
    const QString text = SampleValueText(Value);
    const QString why = r.Message.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.Message);
    r.Message = QStringLiteral("the value \"%1\" does not suit the format \"%2\"%3").arg(text, Format, why);
    r.Text = text;
  }
  return r;
}
