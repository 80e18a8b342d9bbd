#pragma once
// Underlines a text with a row of "_" in a child text of the same look,
// as many as fit the text's width (at least one).
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace Brantle {

class TextUnderLine : public engine::Component {
public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> underline;

  // Rebuilds the underline for the text as it is now.
  void updateUnderLine();
  // How many "_" span textWidth: rounded half to even, at least one. A zero
  // underscore width gives one rather than dividing by it.
  static int UnderscoreCount(float textWidth, float underscoreWidth);

  void Awake() override;
  void Start() override { updateUnderLine(); }
};

}  // namespace Brantle
