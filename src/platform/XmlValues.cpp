#include "platform/XmlValues.h"

#include "platform/TextHelpers.h"

#include "platform/XmlReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
thread_local TReadReport* gReport = nullptr;
}

namespace {

// An integer as written: blanks, an optional sign, digits, blanks, and nothing else; -1
// for anything else or a value outside 32 bits. AtEnd tells where the text ends, so a
// zero-ended text is read without being measured first.
template <class TEnd> int ReadXmlInt(const char* p, TEnd AtEnd)
{
  while (!AtEnd(p) && (*p == ' ' || *p == '\t'))
    ++p;
  bool negative = false;
  if (!AtEnd(p) && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  if (AtEnd(p) || *p < '0' || *p > '9')
    return -1;
  long long v = 0;
  for (; !AtEnd(p) && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL)
      return -1;
  }
  while (!AtEnd(p) && (*p == ' ' || *p == '\t'))
    ++p;
  if (!AtEnd(p))
    return -1;
  if (negative)
    v = -v;
  if (v > 2147483647LL)
    return -1;
  return int(v);
}

} // namespace

int XmlInt(QByteArrayView Text)
{
  const char* end = Text.data() + Text.size();
  return ReadXmlInt(Text.data(), [end](const char* p) { return p == end; });
}

int XmlInt(const char* Text)
{
  return ReadXmlInt(Text, [](const char* p) { return *p == 0; });
}

bool XmlBool(const char* Text)
{
  // The written forms without measuring the text.
  if ((Text[0] == '-' && Text[1] == '1' && Text[2] == 0) || (Text[0] == '1' && Text[1] == 0))
    return true;
  if (Text[0] == '0' && Text[1] == 0)
    return false;
  return XmlBool(QByteArrayView(Text));
}

bool XmlBool(QByteArrayView Text)
{
  // The written forms first.
  if (Text == "-1" || Text == "1")
    return true;
  if (Text == "0")
    return false;
  const QByteArray t = Text.trimmed().toByteArray().toLower();
  if (t == "true")
    return true;
  if (t == "false" || t.isEmpty())
    return false;
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok && v != 0;
}

double XmlReal(QByteArrayView Text)
{
  // The written form (an optional minus, digits, a full stop) is read directly; anything
  // else takes the lenient path.
  const QByteArrayView t = Text.trimmed();
  double v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (error == std::errc() && end == t.data() + t.size() && !t.isEmpty())
    return std::isfinite(v) ? v : 0;
  return XmlReal(QString::fromUtf8(Text));
}

double XmlReal(const QString& Text)
{
  QString t = Text.trimmed();
  if (!t.contains(u'.'))
    t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

QString XmlRealText(double V) { return FormatRealWith(V, u'.'); }

TReadReport::TReadReport()
  : FOuter(gReport)
{
  gReport = this;
}

TReadReport::~TReadReport() { gReport = FOuter; }

TReadReport* TReadReport::Current() { return gReport; }

void TReadReport::Warn(const QString& Message)
{
  if (gReport && !gReport->Warnings.contains(Message))
    gReport->Warnings << Message;
}

TXmlNames::TXmlNames(std::initializer_list<const char*> Names)
{
  FNames.reserve(Names.size());
  for (const char* name : Names)
    FNames.push_back({name, std::strlen(name)});
}

int TXmlNames::IndexOf(const char* Name) const
{
  const size_t length = std::strlen(Name);
  for (size_t i = 0; i < FNames.size(); ++i)
    if (FNames[i].Length == length && std::memcmp(FNames[i].Text, Name, length) == 0)
      return int(i);
  return -1;
}

int TXmlNames::IndexOf(const TXmlElement& Element) const { return IndexOf(Element.NameUtf8()); }
