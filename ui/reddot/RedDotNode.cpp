/*
 * Sets a counter, tells its listeners, then has the parent re-add its children, so leaves report
 * before the root.
 */
#include "ui/reddot/RedDotNode.h"

void RedDotNode::SetValue(int value, bool isForce) {
  if (value == Value_ && !isForce) return;
  Value_ = value;
  OnValueChanged.Invoke(value);
  if (Parent_) Parent_->UpdateParentValue(isForce);
}

void RedDotNode::UpdateParentValue(bool isForce) {
  int sum = 0;
  for (const auto& [name, child] : Children_) sum += child->Value();
  SetValue(sum, isForce);
}
