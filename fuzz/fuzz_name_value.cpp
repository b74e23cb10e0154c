// Feeds arbitrary text to the two name/value parsers: the property-list protocol's
// name=value list (split into lines, looked up and changed by name) and the extra pairs an
// object carries through a layout file.
#include "FuzzApp.h"
#include "platform/NameValueList.h"
#include "platform/PropList.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_name_value");
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));

  TNameValueList list;
  list.SetText(text);
  TNameValueList again;
  again.SetText(list.Text());
  for (int i = 0; i < list.Count(); ++i) {
    const QString name = list.Names(i);
    // Lookups find the first line that has this name and an "=".
    if (list.Strings(i).contains(u'=') && (list.IndexOfName(name) < 0 || list.IndexOfName(name) > i))
      __builtin_trap();
    (void)list.Values(name);
    (void)list.ValueFromIndex(i);
    again.SetValue(name, list.ValueFromIndex(i));
  }
  (void)list.Strings(list.Count());
  if (list.Count() > 0) {
    list.Insert(list.Count() / 2, text.left(16));
    list.Delete(0);
  }

  TDesignPropList props;
  for (const QString& line : text.split(u'\n')) {
    const qsizetype eq = line.indexOf(u'=');
    props.SetValueByName(eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1));
  }
  for (int i = 0; i <= props.Count(); ++i)
    (void)props.GetValueByName(props.GetKey(i)), (void)props.GetValue(i);
  return 0;
}
