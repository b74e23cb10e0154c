#pragma once
// Metafiles as the picture holder keeps them: recognising enhanced, placeable and plain
// Windows metafiles, their natural size from the header, and their conversion to SVG
// (libemf2svg for enhanced metafiles, libwmf's SVG device for Windows metafiles), which
// is how they are drawn as vectors.
#include <QByteArray>
#include <QRectF>
#include <QSize>

#include <optional>

// True when Data starts as a metafile does: an enhanced one (" EMF" at offset 40), a
// placeable one (D7 CD C6 9A) or a plain Windows one (type word 1 or 2, header size 9).
bool LooksLikeMetafile(const QByteArray& Data);
// True for data that begins with an enhanced metafile's header.
bool IsEnhancedMetafile(const QByteArray& Data);
// The natural size in screen pixels: an enhanced metafile's frame, or else its bounds; a
// placeable metafile's box. An invalid size when the header states none (a plain Windows
// metafile, a frame and bounds that cannot be used).
QSize MetafileSize(const QByteArray& Data);
// The metafile as SVG text; nothing when its records are malformed or the converter
// fails. For an enhanced metafile ViewBox receives its frame in the SVG's units (it is
// left as it was when the header gives none, and for Windows metafiles).
std::optional<QByteArray> MetafileToSvg(const QByteArray& Data, QRectF& ViewBox);
