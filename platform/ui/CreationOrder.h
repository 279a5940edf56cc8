#pragma once
// The order in which a window's controls are created, which is their z-order among their siblings:
// Tab follows it, and screen readers take a box's name from the label just before it.
#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/errors/TextError.h"
#include "platform/ui/ControlTable.h"

namespace vora {

// A control table that cannot be built: a mistake in the program, found when its window is made.
class ControlTableError : public TextError {
 public:
  using TextError::TextError;
};

// Controls that take the focus come first, in tab order; those that never take it follow, as listed.
inline bool TabOrderBefore(int left, int right) {
  if (left == kNoTabStop) return false;
  if (right == kNoTabStop) return true;
  return left < right;
}

// The children of one parent in z-order: by tab order, each label right before the control it names
// (labels take no focus, so Tab passes over them).
template <typename FormType>
std::vector<std::size_t> ChildrenInZOrder(std::span<const ControlRow<FormType>> controls,
                                          HWND FormType::*parent) {
  std::vector<std::size_t> children;
  std::vector<std::size_t> labels;
  for (std::size_t index = 0; index < controls.size(); ++index) {
    if (controls[index].parent != parent) continue;
    (controls[index].names != nullptr ? labels : children).push_back(index);
  }
  // A stable insertion sort: a window has a handful of controls, and the library's stable sort would
  // bring kilobytes of merging machinery into a size-limited executable.
  for (std::size_t sorted = 1; sorted < children.size(); ++sorted) {
    for (std::size_t at = sorted;
         at > 0 && TabOrderBefore(controls[children[at]].tab_order, controls[children[at - 1]].tab_order);
         --at) {
      std::swap(children[at], children[at - 1]);
    }
  }
  for (const std::size_t label : labels) {
    const auto named = std::find_if(children.begin(), children.end(), [&](std::size_t child) {
      return controls[child].field == controls[label].names;
    });
    if (named == children.end()) throw ControlTableError("A label names a control that is not beside it");
    children.insert(named, label);
  }
  return children;
}

// The order to create the controls in: every parent before its children, and within one parent
// their z-order (a new child goes below its siblings).
template <typename FormType>
std::vector<std::size_t> CreationOrder(std::span<const ControlRow<FormType>> controls) {
  std::vector<std::size_t> order;
  std::vector<HWND FormType::*> parents{nullptr};
  for (std::size_t next_parent = 0; next_parent < parents.size(); ++next_parent) {
    for (const std::size_t child : ChildrenInZOrder(controls, parents[next_parent])) {
      order.push_back(child);
      parents.push_back(controls[child].field);
    }
  }
  if (order.size() != controls.size()) throw ControlTableError("A control's parent is not in the table");
  return order;
}

}  // namespace vora
