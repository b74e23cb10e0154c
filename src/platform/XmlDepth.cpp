#include "platform/XmlDepth.h"

namespace {

// pugixml walks its own tree and tells each node's depth: the document's children are at
// depth 0, so an element at depth MaxDepth is one level too deep. Only elements count: a
// text or CDATA section at that depth belongs to an element at the limit.
class TTooDeepWalker : public pugi::xml_tree_walker {
public:
  explicit TTooDeepWalker(int MaxDepth)
    : FMaxDepth(MaxDepth)
  {}
  bool for_each(pugi::xml_node& Node) override
  {
    if (depth() < FMaxDepth || Node.type() != pugi::node_element)
      return true;
    Found = Node;
    return false;
  }
  pugi::xml_node Found;

private:
  int FMaxDepth;
};

} // namespace

long long XmlTooDeepOffset(const pugi::xml_document& Doc, int MaxDepth)
{
  TTooDeepWalker walker(MaxDepth);
  // traverse() only reads, though it is not const: it walks a copy of the handle.
  pugi::xml_node top = Doc;
  if (top.traverse(walker) || XmlIsNullNode(walker.Found))
    return -1;
  // The offset of an element is that of its name, just after the "<"; pugixml knows it
  // while the document holds the one buffer it parsed, as here.
  const auto offset = walker.Found.offset_debug();
  return offset > 0 ? static_cast<long long>(offset) - 1 : 0;
}
