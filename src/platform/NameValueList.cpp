/*
 * Keeps an ordered list of name=value lines, each split at its first '='. The free functions do
 * the case-insensitive lookup and replace-or-append that the class methods and other lists share.
 */
#include "platform/NameValueList.h"

int IndexOfNamedLine(const QStringList& Lines, QStringView Name, bool WholeLineIsName)
{
  for (qsizetype i = 0; i < Lines.size(); ++i) {
    const QStringView line = Lines.at(i);
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 && !WholeLineIsName)
      continue;
    // A line without '=' is compared whole here. Only the first match counts, so a later line with
    // the same name is never found.
    if ((eq < 0 ? line : line.left(eq)).compare(Name, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return -1;
}

void SetNamedLine(QStringList& Lines, const QString& Name, const QString& Value, bool WholeLineIsName)
{
  const int i = IndexOfNamedLine(Lines, Name, WholeLineIsName);
  // The whole line is replaced, so the stored name takes Name's letter case.
  const QString line = Name + u'=' + Value;
  if (i >= 0)
    Lines[i] = line;
  else
    Lines.append(line);
}

QString TNameValueList::Strings(int Index) const
{
  return Index >= 0 && Index < Count() ? FLines.at(Index) : QString();
}

QString TNameValueList::Names(int Index) const
{
  const QString line = Strings(Index);
  const qsizetype eq = line.indexOf(u'=');
  // The split is at the first '=': "a=b=c" has name "a" and value "b=c".
  return eq < 0 ? line : line.left(eq);
}

QString TNameValueList::ValueFromIndex(int Index) const
{
  const QString line = Strings(Index);
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1);
}

int TNameValueList::IndexOfName(const QString& Name) const { return IndexOfNamedLine(FLines, Name, false); }

QString TNameValueList::Values(const QString& Name) const
{
  const int i = IndexOfName(Name);
  return i < 0 ? QString() : ValueFromIndex(i);
}

void TNameValueList::SetValue(const QString& Name, const QString& Value) { SetNamedLine(FLines, Name, Value, false); }

int TNameValueList::Add(const QString& Line)
{
  FLines.append(Line);
  return Count() - 1;
}

void TNameValueList::Delete(int Index)
{
  if (Index >= 0 && Index < Count())
    FLines.removeAt(Index);
}

// An out-of-range index is clamped: -5 inserts at the front, and anything past the end appends.
void TNameValueList::Insert(int Index, const QString& Line) { FLines.insert(qBound(0, Index, Count()), Line); }

QString TNameValueList::Text() const
{
  QString s;
  for (const QString& line : FLines) {
    // Every line, the last one too, ends with CR LF. SetText ignores that final break, so the same
    // lines come back.
    s += line;
    s += QStringLiteral("\r\n");
  }
  return s;
}

void TNameValueList::SetText(const QString& Text)
{
  FLines.clear();
  qsizetype start = 0;
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = Text.at(i);
    if (c == u'\r' || c == u'\n') {
      FLines.append(Text.mid(start, i - start));
      // CR LF counts as one break, so "a\r\n\r\nb" gives "a", "" and "b".
      if (c == u'\r' && i + 1 < n && Text.at(i + 1) == u'\n')
        ++i;
      start = i + 1;
    }
  }
  // Text after the last break becomes a line only when it is not empty.
  if (start < n)
    FLines.append(Text.mid(start));
}
