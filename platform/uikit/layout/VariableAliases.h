#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/uikit/layout/solver/Variable.h"

namespace platform {

// Variables tied to one another or to a constant by equalities, each known
// as `scale * root + offset` over a root variable (a scale of 1 or -1), or
// as a constant. A forest: a tied variable keeps the link it was tied by,
// to the root its parent was then, so taking a link back changes only the
// variables below it. A link goes under the larger tree, which keeps the
// forest shallow. A plain value; one thread owns it.
class VariableAliases {
public:
  using Variable = solver::Variable;

  struct Alias {
    std::optional<Variable> root;  // none: a constant
    double scale = 1;
    double offset = 0;
  };

  // A variable never tied is its own root.
  Alias resolve(Variable variable) const;
  bool isLinked(Variable variable) const;
  // The variables in the tree below `variable`, itself included.
  std::size_t treeSize(Variable variable) const;

  // Ties the root `root` as `scale * parent + offset`, `parent` another
  // root, or as the constant `offset`. Calls `changed(variable)` for each
  // variable whose alias changed: `root`'s tree.
  template <typename Changed>
  void link(Variable root, std::optional<Variable> parent, double scale, double offset, Changed&& changed);
  // Takes back the link of a tied variable, which becomes a root with its
  // tree. Calls `changed(variable)` for each variable of that tree.
  template <typename Changed>
  void unlink(Variable variable, Changed&& changed);
  // Drops what is kept of a root that nothing is tied to.
  void forget(Variable variable);

private:
  struct Node {
    // First, so a lookup reads what resolve answers from the node's first line.
    bool linked = false;
    Alias alias;
    // The link: this = scale * parent + offset, or the constant offset.
    std::optional<Variable> parent;
    double scale = 1;
    double offset = 0;
    std::vector<Variable> children;
    std::size_t indexInParent = 0;
    std::size_t size = 1;
  };

  Node& nodeFor(Variable variable);
  // Sets the aliases of the tree below `top` from its own, visiting each.
  template <typename Changed>
  void propagate(Variable top, Changed&& changed);

  std::unordered_map<Variable, Node> nodes_;
  std::vector<Variable> pending_;  // scratch for propagate
};

template <typename Changed>
void VariableAliases::link(Variable root, std::optional<Variable> parent, double scale, double offset,
                           Changed&& changed) {
  Node& node = nodeFor(root);
  node.linked = true;
  node.parent = parent;
  node.scale = parent ? scale : 1;
  node.offset = offset;
  if (parent) {
    Node& above = nodeFor(*parent);
    node.indexInParent = above.children.size();
    above.children.push_back(root);
    above.size += node.size;
    node.alias = {parent, node.scale, offset};
  } else {
    node.alias = {std::nullopt, 1, offset};
  }
  propagate(root, changed);
}

template <typename Changed>
void VariableAliases::unlink(Variable variable, Changed&& changed) {
  Node& node = nodes_.at(variable);
  if (node.parent) {
    Node* above = &nodes_.at(*node.parent);
    const Variable moved = above->children.back();
    above->children[node.indexInParent] = moved;
    nodes_.at(moved).indexInParent = node.indexInParent;
    above->children.pop_back();
    for (;;) {
      above->size -= node.size;
      if (!above->linked || !above->parent) {
        break;
      }
      above = &nodes_.at(*above->parent);
    }
  }
  node.linked = false;
  node.parent.reset();
  node.alias = {variable, 1, 0};
  propagate(variable, changed);
}

template <typename Changed>
void VariableAliases::propagate(Variable top, Changed&& changed) {
  pending_.assign(1, top);
  while (!pending_.empty()) {
    const Variable variable = pending_.back();
    pending_.pop_back();
    const Node& node = nodes_.at(variable);
    for (const Variable child : node.children) {
      Node& below = nodes_.at(child);
      below.alias = {node.alias.root, node.alias.root ? below.scale * node.alias.scale : 1,
                     below.scale * node.alias.offset + below.offset};
      pending_.push_back(child);
    }
    changed(variable);
  }
}

}  // namespace platform
