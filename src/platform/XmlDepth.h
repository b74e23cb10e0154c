#pragma once
// The nesting check of parsed documents, and the null test of pugixml's handles that it
// shares with the reader; included by the reader's sources only.
#include <pugixml.hpp>

#include <cstring>
#include <type_traits>

// A null handle, made once.
inline const pugi::xml_node KXmlNullNode;

// True when N is a null handle. A handle is a trivially copyable value, so one whose
// bytes are those of a default-constructed handle is one: the test is a comparison in
// place of a call into the library.
inline bool XmlIsNullNode(const pugi::xml_node& N)
{
  static_assert(std::is_trivially_copyable_v<pugi::xml_node>);
  return std::memcmp(static_cast<const void*>(&N), static_cast<const void*>(&KXmlNullNode), sizeof(pugi::xml_node)) ==
         0;
}

// The byte offset, in the text the document was parsed from, of the start tag of the
// first element in document order that lies deeper than MaxDepth levels (the root
// element is level 1); -1 when there is none. The walk keeps no stack of its own.
long long XmlTooDeepOffset(const pugi::xml_document& Doc, int MaxDepth);
