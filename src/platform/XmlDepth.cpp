#include "platform/XmlDepth.h"

long long XmlTooDeepOffset(const pugi::xml_document& Doc, int MaxDepth)
{
  // Depth first, climbing back through the parents. Only elements have children, so a
  // node's type is asked only of the children one level too deep.
  const pugi::xml_node top = Doc;
  pugi::xml_node n = top.first_child();
  int depth = 1;
  while (!XmlIsNullNode(n)) {
    const pugi::xml_node child = n.first_child();
    if (!XmlIsNullNode(child)) {
      n = child;
      if (++depth > MaxDepth)
        for (pugi::xml_node c = n; !XmlIsNullNode(c); c = c.next_sibling())
          if (c.type() == pugi::node_element) {
            // The offset of an element is that of its name, just after the "<"; pugixml
            // knows it while the document holds the one buffer it parsed, as here.
            const auto offset = c.offset_debug();
            return offset > 0 ? static_cast<long long>(offset) - 1 : 0;
          }
      continue;
    }
    pugi::xml_node next = n.next_sibling();
    while (XmlIsNullNode(next)) {
      n = n.parent();
      if (n == top)
        return -1;
      --depth;
      next = n.next_sibling();
    }
    n = next;
  }
  return -1;
}
