#include "platform/uikit/layout/VariableAliases.h"

namespace platform {

VariableAliases::Alias VariableAliases::resolve(Variable variable) const {
  const Node* node = nodes_.find(variable);
  return node == nullptr || !node->linked ? Alias{variable, 1, 0} : node->alias;
}

bool VariableAliases::isLinked(Variable variable) const {
  const Node* node = nodes_.find(variable);
  return node != nullptr && node->linked;
}

std::size_t VariableAliases::treeSize(Variable variable) const {
  const Node* node = nodes_.find(variable);
  return node == nullptr ? 1 : node->size;
}

void VariableAliases::forget(Variable variable) {
  const Node* node = nodes_.find(variable);
  if (node != nullptr && !node->linked && node->children.empty()) {
    nodes_.erase(variable);
  }
}

VariableAliases::Node& VariableAliases::nodeFor(Variable variable) {
  auto [node, inserted] = nodes_.tryEmplace(variable);
  if (inserted) {
    node->alias = {variable, 1, 0};
  }
  return *node;
}

}  // namespace platform
