#pragma once
// TLongTextIndex: where the line breaks, spaces, tabs and markup characters of one very
// long text lie, block by block, so that drawing finds the end of a long line or word
// without reading the whole text again at every repaint.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class TLongTextIndex {
public:
  // Texts at least this long are indexed.
  static constexpr qsizetype kIndexed = qsizetype(1) << 20;
  static constexpr qsizetype kBlock = qsizetype(1) << 16;
  // How many indexes are kept at once, the oldest going first.
  static constexpr size_t kKept = 16;

  // The characters the index knows about, as bits of a mask.
  enum : unsigned {
    ckCR = 1,
    ckLF = 2,
    ckSpace = 4,
    ckTab = 8,
    ckLess = 16,      // "<"
    ckAmpersand = 32, // "&"
    ckValueMark = 64, // U+00FC and U+00FD
  };

  // The index of Text, made when Text is new and kept while Text lives; null for a text
  // too short to need one. Calling it when a text is set builds the index there rather
  // than at the first paint. The index holds a reference to its text, so the characters it
  // describes cannot change or move; it lets go of it once the text is used nowhere else.
  static const TLongTextIndex* For(const QString& Text);

  explicit TLongTextIndex(const QString& Text);

  // The first character of the kinds in Mask at or after From, or the text's length.
  qsizetype Next(qsizetype From, unsigned Mask) const;
  // The number of CR and LF characters in [From, To).
  qsizetype LineEnds(qsizetype From, qsizetype To) const;

private:
  static constexpr int kKinds = 7;
  QString FText;
  qsizetype FBlocks = 0;
  // Per kind and block: the first block at or after it holding that kind (FBlocks if none).
  std::vector<qsizetype> FNext[kKinds];
  // Per block: CR and LF characters before it.
  std::vector<qsizetype> FLineEndsBefore;
};

// The first character of Chars in Text[From, To), or To.
qsizetype FirstOf(QStringView Text, qsizetype From, qsizetype To, QStringView Chars);
