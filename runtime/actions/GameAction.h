#pragma once
// A named, described action of the designers' asset: its root sequence of
// steps is built into one tween sequence each time it runs on an object.
#include <memory>
#include <string>

#include "runtime/actions/ActionSequence.h"

namespace ZelmoCoreEx {

struct GameAction {
  std::string m_Name;
  std::string m_Description;  // the key windows and pointer components ask for
  std::shared_ptr<ActionSequence> m_Action = std::make_shared<ActionSequence>(false);

  GameAction() = default;
  GameAction(std::string name, std::string des) : m_Name(std::move(name)), m_Description(std::move(des)) {}
  // The root is a deep copy of clone (a fresh empty root without one).
  GameAction(std::string name, std::string des, const ActionSequence* clone)
      : m_Name(std::move(name)), m_Description(std::move(des)) {
    if (clone) m_Action = std::make_shared<ActionSequence>(*clone);
  }
};

}  // namespace ZelmoCoreEx
