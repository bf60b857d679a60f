/*
 * Answers lookups on the alias forest from its node map. A variable with no node, or with a node
 * that is not linked, reads as its own root with scale 1 and offset 0. nodeFor creates such a node
 * on first use, for link to fill in.
 */
#include "platform/uikit/layout/VariableAliases.h"

namespace platform {

VariableAliases::Alias VariableAliases::resolve(Variable variable) const {
  const auto found = nodes_.find(variable);
  return found == nodes_.end() || !found->second.linked ? Alias{variable, 1, 0} : found->second.alias;
}

bool VariableAliases::isLinked(Variable variable) const {
  const auto found = nodes_.find(variable);
  return found != nodes_.end() && found->second.linked;
}

std::size_t VariableAliases::treeSize(Variable variable) const {
  const auto found = nodes_.find(variable);
  return found == nodes_.end() ? 1 : found->second.size;
}

void VariableAliases::forget(Variable variable) {
  const auto found = nodes_.find(variable);
  // Only an untied root without children is dropped. Erasing a tied node would lose its link, and
  // erasing a parent would strand its children.
  if (found != nodes_.end() && !found->second.linked && found->second.children.empty()) {
    nodes_.erase(found);
  }
}

VariableAliases::Node& VariableAliases::nodeFor(Variable variable) {
  auto [position, inserted] = nodes_.try_emplace(variable);
  if (inserted) {
    position->second.alias = {variable, 1, 0};
  }
  return position->second;
}

}  // namespace platform
