#include "objects/Metafiles.h"

#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool StartsWith(const QByteArray& Data, const char* Magic, qsizetype Length, qsizetype At = 0)
{
  return Data.size() >= At + Length && std::memcmp(Data.constData() + At, Magic, size_t(Length)) == 0;
}

constexpr int kScreenDpi = 96;
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr qsizetype kEmfHeaderSize = 88;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kWmfHeaderSize = 18;

quint32 ReadU32(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }
qint32 ReadI32(const QByteArray& d, qsizetype at) { return qFromLittleEndian<qint32>(d.constData() + at); }
quint16 ReadU16(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint16>(d.constData() + at); }
qint16 ReadI16(const QByteArray& d, qsizetype at) { return qFromLittleEndian<qint16>(d.constData() + at); }

bool IsPlaceableMetafile(const QByteArray& Data) { return StartsWith(Data, "\xD7\xCD\xC6\x9A", 4); }

// Whether the parts the enhanced metafile header points at, its description and its
// pixel format, lie inside the header record of HeaderSize bytes. The converter reads
// them where the header says, without bounds of its own (a description with an offset
// but no length is read up to a terminator).
bool HeaderPartsInside(const QByteArray& Data, quint32 HeaderSize)
{
  const auto inside = [HeaderSize](quint32 Offset, quint64 Bytes) {
    return Offset >= kEmfHeaderSize && quint64(Offset) + Bytes <= HeaderSize;
  };
  const quint32 descChars = ReadU32(Data, 60), descOffset = ReadU32(Data, 64);
  if ((descChars != 0 || descOffset != 0) && (descChars == 0 || !inside(descOffset, quint64(descChars) * 2)))
    return false;
  constexpr quint32 kWithPixelFormat = 100;
  if (HeaderSize >= kWithPixelFormat) {
    const quint32 formatBytes = ReadU32(Data, 88), formatOffset = ReadU32(Data, 92);
    if (formatBytes != 0 && !inside(formatOffset, formatBytes))
      return false;
  }
  return true;
}

// The length of the record list up to and including its end record, or nothing when a
// record is malformed or the list has no end. The converters are handed only data that
// passes this walk.
std::optional<qsizetype> EnhancedMetafileLength(const QByteArray& Data)
{
  if (!IsEnhancedMetafile(Data))
    return std::nullopt;
  qsizetype pos = 0;
  while (Data.size() - pos >= 8) {
    const quint32 type = ReadU32(Data, pos), size = ReadU32(Data, pos + 4);
    if (size < 8 || size % 4 != 0 || size > quint64(Data.size() - pos))
      return std::nullopt;
    if (pos == 0 && (size < kEmfHeaderSize || !HeaderPartsInside(Data, size)))
      return std::nullopt;
    pos += size;
    if (type == kEmrEof)
      return pos;
  }
  return std::nullopt;
}

std::optional<qsizetype> WindowsMetafileLength(const QByteArray& Data)
{
  const qsizetype start = IsPlaceableMetafile(Data) ? kPlaceableSize : 0;
  if (Data.size() < start + kWmfHeaderSize)
    return std::nullopt;
  const quint16 kind = ReadU16(Data, start), headerWords = ReadU16(Data, start + 2);
  if ((kind != 1 && kind != 2) || headerWords != 9)
    return std::nullopt;
  qsizetype pos = start + kWmfHeaderSize;
  while (Data.size() - pos >= 6) {
    const quint64 bytes = quint64(ReadU32(Data, pos)) * 2;
    const quint16 function = ReadU16(Data, pos + 4);
    if (bytes < 6 || bytes > quint64(Data.size() - pos))
      return std::nullopt;
    pos += qsizetype(bytes);
    if (function == 0)
      return pos;
  }
  return std::nullopt;
}

int MulDivRound(long long a, long long b, long long c)
{
  return c == 0 ? 0 : int(std::llround(double(a) * double(b) / double(c)));
}

// An enhanced metafile as SVG text. The converter maps the metafile's bounds (where it
// drew) onto the SVG canvas; the returned view box is the metafile's frame in the same
// units, so that stretching the picture stretches its frame as the metafile intends.
std::optional<QByteArray> EnhancedMetafileToSvg(const QByteArray& Data, QRectF& ViewBox)
{
  const std::optional<qsizetype> length = EnhancedMetafileLength(Data);
  if (!length)
    return std::nullopt;
  QByteArray records = Data.left(*length);
  static char noNameSpace[] = "";
  generatorOptions options{};
  options.nameSpace = noNameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t outLength = 0;
  const int ok = emf2svg(records.data(), size_t(records.size()), &out, &outLength, &options);
  std::optional<QByteArray> svg;
  if (ok && out && outLength > 0)
    svg = QByteArray(out, qsizetype(outLength));
  std::free(out);
  // The frame in device pixels, from the reference device's size in pixels and millimetres.
  const qint32 devW = ReadI32(Data, 72), devH = ReadI32(Data, 76), mmW = ReadI32(Data, 80), mmH = ReadI32(Data, 84);
  const qint32 fl = ReadI32(Data, 24), ft = ReadI32(Data, 28), fr = ReadI32(Data, 32), fb = ReadI32(Data, 36);
  if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0 && fr > fl && fb > ft) {
    const double sx = double(devW) / (mmW * 100.0), sy = double(devH) / (mmH * 100.0);
    // In reals: a frame may span more than an int holds.
    ViewBox =
        QRectF(fl * sx - ReadI32(Data, 8), ft * sy - ReadI32(Data, 12), (double(fr) - fl) * sx, (double(fb) - ft) * sy);
  }
  return svg;
}

// A Windows metafile (placeable or plain) as SVG text through libwmf's SVG device.
std::optional<QByteArray> WindowsMetafileToSvg(const QByteArray& Data)
{
  const std::optional<qsizetype> length = WindowsMetafileLength(Data);
  if (!length)
    return std::nullopt;
  QByteArray records = Data.left(*length);
  wmfAPI* api = nullptr;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    if (api)
      wmf_api_destroy(api);
    return std::nullopt;
  }
  std::optional<QByteArray> svg;
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(records.data()), long(records.size())) == wmf_E_None) {
    wmfD_Rect bbox{};
    unsigned int w = 0, h = 0;
    if (wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &w, &h, kScreenDpi, kScreenDpi) == wmf_E_None &&
        w > 0 && h > 0) {
      // A placeable metafile's picture is its box, not just where it drew: the device
      // works in points from the box's corner.
      const QSize natural = MetafileSize(records);
      if (IsPlaceableMetafile(records) && natural.isValid()) {
        const int inch = ReadU16(records, 14);
        bbox.TL.x = 0;
        bbox.TL.y = 0;
        bbox.BR.x = float((ReadI16(records, 10) - ReadI16(records, 6)) * 72.0 / inch);
        bbox.BR.y = float((ReadI16(records, 12) - ReadI16(records, 8)) * 72.0 / inch);
      }
      wmf_svg_t* device = WMF_SVG_GetData(api);
      device->out = wmf_stream_create(api, nullptr);
      device->Description = nullptr;
      device->bbox = bbox;
      device->width = w;
      device->height = h;
      // Raster parts go inline into the SVG rather than into files beside it.
      device->flags |= WMF_SVG_INLINE_IMAGES;
      const bool played = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
      char* text = nullptr;
      unsigned long textLength = 0;
      if (device->out)
        wmf_stream_destroy(api, device->out, &text, &textLength);
      // The text belongs to the library's memory and goes with the library's handle.
      if (played && text && textLength > 0)
        svg = QByteArray(text, qsizetype(textLength));
    }
    wmf_mem_close(api);
  }
  wmf_api_destroy(api);
  return svg;
}

} // namespace

// Enhanced metafiles carry " EMF" at offset 40; placeable metafiles start D7 CD C6 9A;
// plain Windows metafiles start with a type word of 1 or 2 and a header size of 9.
bool LooksLikeMetafile(const QByteArray& Data)
{
  return StartsWith(Data, " EMF", 4, 40) || StartsWith(Data, "\xD7\xCD\xC6\x9A", 4) ||
         StartsWith(Data, "\x01\x00\x09\x00", 4) || StartsWith(Data, "\x02\x00\x09\x00", 4);
}

bool IsEnhancedMetafile(const QByteArray& Data)
{
  return Data.size() >= kEmfHeaderSize && ReadU32(Data, 0) == kEmrHeader && StartsWith(Data, " EMF", 4, 40);
}

// The natural size in screen pixels: an enhanced metafile's frame (hundredths of a
// millimetre), or else its bounds; a placeable metafile's box in its units per inch.
// A plain Windows metafile states no size.
QSize MetafileSize(const QByteArray& Data)
{
  if (IsEnhancedMetafile(Data)) {
    const qint64 fw = qint64(ReadI32(Data, 32)) - ReadI32(Data, 24), fh = qint64(ReadI32(Data, 36)) - ReadI32(Data, 28);
    if (fw > 0 && fh > 0 && fw < 10'000'000 && fh < 10'000'000)
      return QSize(MulDivRound(fw, kScreenDpi, 2540), MulDivRound(fh, kScreenDpi, 2540));
    const qint64 bw = qint64(ReadI32(Data, 16)) - ReadI32(Data, 8) + 1,
                 bh = qint64(ReadI32(Data, 20)) - ReadI32(Data, 12) + 1;
    if (bw > 0 && bh > 0 && bw < 1'000'000 && bh < 1'000'000)
      return QSize(int(bw), int(bh));
    return QSize();
  }
  if (IsPlaceableMetafile(Data) && Data.size() >= kPlaceableSize) {
    const int w = ReadI16(Data, 10) - ReadI16(Data, 6), h = ReadI16(Data, 12) - ReadI16(Data, 8),
              inch = ReadU16(Data, 14);
    if (w > 0 && h > 0 && inch > 0)
      return QSize(MulDivRound(w, kScreenDpi, inch), MulDivRound(h, kScreenDpi, inch));
  }
  return QSize();
}

std::optional<QByteArray> MetafileToSvg(const QByteArray& Data, QRectF& ViewBox)
{
  return IsEnhancedMetafile(Data) ? EnhancedMetafileToSvg(Data, ViewBox) : WindowsMetafileToSvg(Data);
}
