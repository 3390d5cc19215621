/*
 * Converts between libplist's node trees and PropertyList values. Parsing chooses the binary or
 * the XML path by the leading bytes, runs the matching check, lets libplist build a tree and
 * copies it recursively through fromNode. One unacceptable value at any level makes the whole
 * parse give nothing. Writing goes the other way: toNode builds a tree, and encode serialises it.
 */
#include "platform/property_list.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

#include "platform/property_list_checks.h"

namespace platform {
namespace {

// Frees a node with everything below it, so a Node must only hold the root of a tree, never a
// child that still belongs to a parent.
struct FreeNode {
  void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, FreeNode>;

struct FreeMemory {
  void operator()(void* memory) const { std::free(memory); }
};
using Memory = std::unique_ptr<void, FreeMemory>;

// `reader` is plist_from_xml or plist_from_bin.
Node decode(std::string_view bytes, auto reader) {
  // Stays null if the reader builds nothing. The Node is then empty, and fromNode turns that into
  // no value.
  plist_t node = nullptr;
  reader(bytes.data(), static_cast<uint32_t>(bytes.size()), &node);
  return Node(node);
}

// `writer` is plist_to_xml or plist_to_bin.
std::string encode(plist_t node, auto writer) {
  char* bytes = nullptr;
  uint32_t length = 0;
  writer(node, &bytes, &length);
  // Takes the buffer before the string is made, so that it is freed even if the copy throws.
  const Memory owner(bytes);
  return {bytes, length};
}

// Lets a getter that writes through a pointer be used as an expression. T follows from the getter,
// which is why the two functions that create iterators fit as well. The result is zero or null if
// the getter writes nothing.
template <typename T>
T scalar(plist_t node, void (*getter)(plist_t, T*)) {
  T result{};
  getter(node, &result);
  return result;
}

// Declared ahead because arrays and dictionaries call back into it for their elements.
std::optional<PropertyList> fromNode(plist_t node, int depth);

std::optional<PropertyList> fromString(plist_t node) {
  uint64_t length = 0;
  const char* bytes = plist_get_string_ptr(node, &length);
  std::string text(bytes, length);
  if (!isValidUtf8(text)) return std::nullopt;
  return text;
}

std::optional<PropertyList> fromArray(plist_t node, int depth) {
  const Memory iterator(scalar(node, plist_array_new_iter));
  PropertyList::Array array;
  // Counts the elements instead of stopping at a null child, so that a null child is a failure in
  // fromNode and not an early end.
  for (uint32_t left = plist_array_get_size(node); left > 0; --left) {
    plist_t child = nullptr;
    plist_array_next_item(node, iterator.get(), &child);
    std::optional<PropertyList> element = fromNode(child, depth + 1);
    if (!element) return std::nullopt;
    array.push_back(std::move(*element));
  }
  return array;
}

std::optional<PropertyList> fromDictionary(plist_t node, int depth) {
  const Memory iterator(scalar(node, plist_dict_new_iter));
  PropertyList::Dictionary dictionary;
  for (uint32_t left = plist_dict_get_size(node); left > 0; --left) {
    char* key = nullptr;
    plist_t child = nullptr;
    plist_dict_next_item(node, iterator.get(), &key, &child);
    // The key is a copy that the caller must free, and owning it here covers the early return too.
    // The child is only borrowed from the tree.
    const Memory owner(key);
    std::optional<PropertyList> value = fromNode(child, depth + 1);
    // The null test has to come before isValidUtf8, which would read the key.
    if (!key || !isValidUtf8(key) || !value) return std::nullopt;
    dictionary.insert_or_assign(key, std::move(*value));
  }
  return dictionary;
}

std::optional<PropertyList> fromNode(plist_t node, int depth) {
  // The root has depth 0, so a value at depth 512 is still taken and one at 513 is refused.
  if (!node || depth > maxPropertyListDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
      return scalar(node, plist_get_bool_val) != 0;
    case PLIST_UINT:
      // Keeps the 64 bits and reads them as signed: 18446744073709551615 becomes -1. The cast in
      // toNode restores the same bits.
      return static_cast<std::int64_t>(scalar(node, plist_get_uint_val));
    case PLIST_REAL:
      return scalar(node, plist_get_real_val);
    case PLIST_STRING:
      return fromString(node);
    case PLIST_ARRAY:
      return fromArray(node, depth);
    case PLIST_DICT:
      return fromDictionary(node, depth);
    case PLIST_DATA:
    case PLIST_DATE:
    case PLIST_UID:
      // The node is stored as a small binary list of its own, which toNode decodes again when the
      // list is written.
      return PropertyList::Opaque{encode(node, plist_to_bin)};
    default:
      return std::nullopt;
  }
}

// Builds a new tree that the caller owns. A container takes over its children, hence the release
// calls: a child still held by its Node would be freed twice.
Node toNode(const PropertyList& list) {
  if (const auto* array = list.as<PropertyList::Array>()) {
    Node node(plist_new_array());
    for (const auto& element : *array) {
      plist_array_append_item(node.get(), toNode(element).release());
    }
    return node;
  }
  if (const auto* dictionary = list.as<PropertyList::Dictionary>()) {
    Node node(plist_new_dict());
    for (const auto& [key, value] : *dictionary) {
      plist_dict_set_item(node.get(), key.c_str(), toNode(value).release());
    }
    return node;
  }
  if (const auto* text = list.as<std::string>()) return Node(plist_new_string(text->c_str()));
  if (const auto* boolean = list.as<bool>()) return Node(plist_new_bool(*boolean));
  if (const auto* real = list.as<double>()) return Node(plist_new_real(*real));
  if (const auto* integer = list.as<std::int64_t>()) {
    return Node(plist_new_uint(static_cast<uint64_t>(*integer)));
  }
  // Opaque is the only alternative left here, so the pointer is not null.
  return decode(list.as<PropertyList::Opaque>()->encoded, plist_from_bin);
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view bytes) {
  if (bytes.starts_with("bplist00")) {
    if (!isSafeBinaryPropertyList(bytes)) return std::nullopt;
    // The temporary Node lives until the end of the full expression, so the tree outlasts the
    // copying.
    return fromNode(decode(bytes, plist_from_bin).get(), 0);
  }
  // Some editors write one, and libplist does not know it.
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  if (!isSafeXmlPropertyList(bytes)) return std::nullopt;
  return fromNode(decode(bytes, plist_from_xml).get(), 0);
}

std::string PropertyList::toXml() const { return encode(toNode(*this).get(), plist_to_xml); }

// An empty array gives an empty list, not nothing. A single element of another type makes the
// whole call give nothing.
std::optional<Strings> PropertyList::asStrings() const {
  const auto* array = as<Array>();
  if (!array) return std::nullopt;
  Strings texts;
  texts.reserve(array->size());
  for (const PropertyList& element : *array) {
    const auto* text = element.as<std::string>();
    if (!text) return std::nullopt;
    texts.push_back(*text);
  }
  return texts;
}

// The pointer leads into this list and is good only as long as the entry stays in place.
const PropertyList* PropertyList::find(const std::string& key) const {
  const auto* dictionary = as<Dictionary>();
  if (!dictionary) return nullptr;
  const auto entry = dictionary->find(key);
  return entry == dictionary->end() ? nullptr : &entry->second;
}

// Compares the type as well as the value: the integer 1 differs from the real 1.0. Strings are
// compared byte by byte, without Unicode equivalence.
bool PropertyList::operator==(const PropertyList& other) const { return value == other.value; }

}  // namespace platform
