/*
 * Converts between bytes and Base64 text. Encoding goes through Qt's toBase64; decoding is done by
 * hand against a 256-entry lookup built at compile time from the standard alphabet. Decoding takes
 * the text in groups of four characters, refuses a length that is not a multiple of four or any
 * character outside the alphabet, and accepts '=' padding only in the last group.
 */
#include "platform/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each of the 64 alphabet characters maps to its index; every other byte, '=' included, stays -1.
constexpr std::array<signed char, 256> MakeTable()
{
  std::array<signed char, 256> t{};
  for (auto& v : t)
    v = -1;
  for (int i = 0; i < 64; ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return t;
}
constexpr std::array<signed char, 256> kTable = MakeTable();

} // namespace

QByteArray Base64Encode(QByteArrayView Data) { return QByteArray::fromRawData(Data.data(), Data.size()).toBase64(); }

bool Base64Decode(QByteArrayView Text, QByteArray& Out, QString& Error)
{
  const auto* s = reinterpret_cast<const unsigned char*>(Text.data());
  qsizetype n = Text.size();
  if (n % 4 != 0) {
    Error = QStringLiteral("the text length %1 is not a multiple of 4").arg(n);
    return false;
  }
  // One or two trailing '=' shrink the output: eight characters ending in one '=' give 6 - 1 = 5
  // bytes. Empty text gives empty output and success.
  int pad = 0;
  if (n > 0 && s[n - 1] == '=')
    ++pad;
  if (n > 1 && s[n - 2] == '=')
    ++pad;
  Out.resize(n / 4 * 3 - pad);
  auto* o = reinterpret_cast<unsigned char*>(Out.data());
  const qsizetype full = pad ? n - 4 : n;
  for (qsizetype i = 0; i < full; i += 4) {
    const int a = kTable[s[i]], b = kTable[s[i + 1]], c = kTable[s[i + 2]], d = kTable[s[i + 3]];
    // A -1 from any lookup makes the OR negative, so one test covers all four characters.
    if ((a | b | c | d) < 0) {
      Error = QStringLiteral("an invalid character near position %1").arg(i + 1);
      Out.clear();
      return false;
    }
    const unsigned v = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
    *o++ = static_cast<unsigned char>(v >> 16);
    *o++ = static_cast<unsigned char>(v >> 8);
    *o++ = static_cast<unsigned char>(v);
  }
  if (pad) {
    const qsizetype i = n - 4;
    const int a = kTable[s[i]], b = kTable[s[i + 1]];
    const int c = pad == 2 ? 0 : kTable[s[i + 2]];
    if ((a | b | c) < 0) {
      Error = QStringLiteral("an invalid character near position %1").arg(i + 1);
      Out.clear();
      return false;
    }
    // For "TWE=" the indexes 19, 22 and 4 give v = 5071104, whose top two bytes are 77 and 97,
    // "Ma"; the third byte is dropped.
    const unsigned v = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6;
    *o++ = static_cast<unsigned char>(v >> 16);
    if (pad == 1)
      *o++ = static_cast<unsigned char>(v >> 8);
  }
  return true;
}
