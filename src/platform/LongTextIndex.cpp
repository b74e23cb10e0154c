/*
 * Builds and caches block summaries of very long texts so that searches for line breaks, spaces,
 * tabs and markup characters can skip blocks that hold none. For hands out one shared index per
 * text. The constructor records which kinds each block holds and how many CR and LF characters
 * come before it. Next and LineEnds scan only the partial blocks at either end and take the rest
 * from those tables.
 */
#include "platform/LongTextIndex.h"

#include <algorithm>

namespace {

unsigned KindOf(char16_t c)
{
  switch (c) {
  case u'\r': return TLongTextIndex::ckCR;
  case u'\n': return TLongTextIndex::ckLF;
  case u' ': return TLongTextIndex::ckSpace;
  case u'\t': return TLongTextIndex::ckTab;
  case u'<': return TLongTextIndex::ckLess;
  case u'&': return TLongTextIndex::ckAmpersand;
  case 0x00FC:
  case 0x00FD: return TLongTextIndex::ckValueMark;
  default: return 0;
  }
}

// The characters of the kinds in Mask, in Buffer.
QStringView CharsOf(unsigned Mask, char16_t (&Buffer)[8])
{
  static const char16_t kChars[] = {u'\r', u'\n', u' ', u'\t', u'<', u'&', 0x00FC, 0x00FD};
  qsizetype n = 0;
  for (const char16_t c : kChars)
    if (KindOf(c) & Mask)
      Buffer[n++] = c;
  return QStringView(Buffer, n);
}

} // namespace

qsizetype FirstOf(QStringView Text, qsizetype From, qsizetype To, QStringView Chars)
{
  const QStringView v = Text.mid(From, To - From);
  qsizetype best = v.size();
  for (const QChar c : Chars) {
    // Each later search looks only before the best hit so far. With no hit, best stays at the
    // view's size and the result is To.
    const qsizetype k = v.first(best).indexOf(c);
    if (k >= 0)
      best = k;
  }
  return From + best;
}

const TLongTextIndex* TLongTextIndex::For(const QString& Text)
{
  // A few indexes are kept, so that a page with several very long texts does not build
  // them anew at each repaint; an index whose text is used nowhere else goes.
  static std::vector<std::unique_ptr<TLongTextIndex>> kept;
  // isDetached means no other QString shares these characters any more, so the index describes a
  // text used nowhere else and its reference is dropped here.
  std::erase_if(kept, [](const std::unique_ptr<TLongTextIndex>& i) { return i->FText.isDetached(); });
  if (Text.size() < kIndexed)
    return nullptr;
  for (const std::unique_ptr<TLongTextIndex>& i : kept)
    if (i->FText.constData() == Text.constData() && i->FText.size() == Text.size())
      return i.get();
  if (kept.size() >= kKept)
    kept.erase(kept.begin());
  kept.push_back(std::make_unique<TLongTextIndex>(Text));
  return kept.back().get();
}

TLongTextIndex::TLongTextIndex(const QString& Text)
  : FText(Text)
{
  const qsizetype n = FText.size();
  // Rounded up: 3*65536+1 characters make 4 blocks, the last of them holding one character.
  FBlocks = (n + kBlock - 1) / kBlock;
  for (auto& next : FNext)
    next.assign(size_t(FBlocks) + 1, FBlocks);
  FLineEndsBefore.assign(size_t(FBlocks) + 1, 0);
  std::vector<unsigned> kinds(size_t(FBlocks), 0);
  const char16_t* d = reinterpret_cast<const char16_t*>(FText.constData());
  for (qsizetype b = 0; b < FBlocks; ++b) {
    unsigned k = 0;
    qsizetype lineEnds = 0;
    for (qsizetype i = b * kBlock, e = std::min(n, i + kBlock); i < e; ++i) {
      const char16_t c = d[i];
      // Every indexed character is at most '<' apart from U+00FC and U+00FD, so most characters
      // are skipped without calling KindOf.
      if (c > u'<' && c != 0x00FC && c != 0x00FD)
        continue;
      const unsigned kind = KindOf(c);
      k |= kind;
      lineEnds += (kind & (ckCR | ckLF)) != 0;
    }
    kinds[size_t(b)] = k;
    FLineEndsBefore[size_t(b) + 1] = FLineEndsBefore[size_t(b)] + lineEnds;
  }
  // Walking backwards lets each block copy its successor's entry, so the nearest block holding
  // each kind is found in one pass.
  for (qsizetype b = FBlocks - 1; b >= 0; --b)
    for (int kind = 0; kind < kKinds; ++kind)
      FNext[kind][size_t(b)] = (kinds[size_t(b)] & (1u << kind)) ? b : FNext[kind][size_t(b) + 1];
}

qsizetype TLongTextIndex::Next(qsizetype From, unsigned Mask) const
{
  const QStringView text(FText);
  const qsizetype n = text.size();
  if (From >= n)
    return n;
  char16_t buffer[8];
  const QStringView chars = CharsOf(Mask, buffer);
  const qsizetype b = From / kBlock;
  const qsizetype blockEnd = std::min(n, (b + 1) * kBlock);
  const qsizetype hit = FirstOf(text, From, blockEnd, chars);
  if (hit < blockEnd || blockEnd >= n)
    return hit;
  qsizetype next = FBlocks;
  for (int kind = 0; kind < kKinds; ++kind)
    if (Mask & (1u << kind))
      next = std::min(next, FNext[kind][size_t(b) + 1]);
  // No later block holds a wanted kind. A zero Mask also ends here, since chars is then empty.
  if (next >= FBlocks)
    return n;
  // The block found holds a wanted character, so this scan hits inside it.
  return FirstOf(text, next * kBlock, std::min(n, (next + 1) * kBlock), chars);
}

qsizetype TLongTextIndex::LineEnds(qsizetype From, qsizetype To) const
{
  const QStringView text(FText);
  To = std::min(To, text.size());
  if (From >= To)
    return 0;
  auto countIn = [&](qsizetype a, qsizetype e) {
    const QStringView v = text.mid(a, e - a);
    return v.count(u'\r') + v.count(u'\n');
  };
  // With From 100 and To 200000, first is 1 and last is 3. So [100, 65536) and [196608, 200000)
  // are counted directly, and blocks 1 and 2 come from the prefix sums.
  const qsizetype first = From / kBlock + 1, last = To / kBlock; // whole blocks [first, last)
  if (first >= last)
    return countIn(From, To);
  return countIn(From, first * kBlock) + (FLineEndsBefore[size_t(last)] - FLineEndsBefore[size_t(first)]) +
         countIn(last * kBlock, To);
}
