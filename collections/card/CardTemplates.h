#pragma once
// Registers the card collection's templates (the card view, the page's
// parts, the card windows) and lists its windows with the window manager.
// Called once by the start-up (and by tests) before anything opens them.
namespace Card::View {

class CardTemplates {
public:
  static void Register();
};

}  // namespace Card::View
