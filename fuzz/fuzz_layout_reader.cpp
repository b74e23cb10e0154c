// Feeds arbitrary bytes to the layout reader: decoded as UTF-8, read into a container,
// and, when something was read, written out again.
#include "editing/Container.h"
#include "format/DesignHeader.h"

#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  EnsureFuzzApp("fuzz_layout_reader");
  TDesignContainer container;
  TDesignHeader header;
  TLayoutReadResult result;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));
  container.FromXMLString(&header, text, &result);
  if (result.Status == TLayoutReadResult::Ok) {
    QString again;
    container.ToXMLString(&header, again);
  }
  return 0;
}
