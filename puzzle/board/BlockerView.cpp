/*
 * Puts a curtain cover and key badges over a pipe's glass and keeps them in step with the pipe's
 * model. Nothing tells the view of a change: each LateUpdate reads the model again through
 * Refresh. Build has to run first, and until it does Refresh stops at its check of pipe_. Refresh
 * decides which parts should be seen, and Show turns that into an instant switch on or a fade out,
 * with running fades kept in vanishing_.
 */
#include "puzzle/board/BlockerView.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/model/PipeModel.h"
#include "ui/art/Art.h"

namespace ScriptsCode::Pipe {

namespace {

namespace art = Zelmo::art;
// The parts are plain fills (art::Fill): a press still reaches the pipe, whose rules refuse it.

engine::GameObject* Part(engine::GameObject& parent, const char* name, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* go = art::Node(&parent, name, pos, size);
  go->AddComponent<engine::CanvasGroup>();  // faded as a whole when it goes
  go->SetActive(false);
  return go;
}

engine::Image* Strip(engine::GameObject& parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                     engine::Color color) {
  return art::Fill(art::Node(&parent, name, pos, size), color);
}

void Caption(engine::GameObject& parent, const char* text, int size, engine::Color color) {
  art::Label(art::Stretch(&parent, "Text"), text, size, color);
}

}  // namespace

void BlockerView::Build(PipeControl& pipe, engine::GameObject& parent, engine::Vector2 size) {
  pipe_ = &pipe;
  const float w = size.x, h = size.y;
  const engine::Vector2 glass{w - 16, h - 30};
  const engine::Vector2 centre{0, -5};

  // A curtain drawn over the pipe until its key is collected.
  curtain = Part(parent, "Curtain", centre, {glass.x + 12, glass.y + 8});
  art::Fill(curtain.get(), engine::Color::FromBytes(128, 64, 160));
  for (int i = 0; i < 4; ++i) {
    // The pleats stand at -0.375, -0.125, 0.125 and 0.375 of the glass width, the middles of its
    // four equal quarters.
    Strip(*curtain, "Pleat", {-glass.x * 0.375f + glass.x * 0.25f * static_cast<float>(i), 0}, {5, glass.y},
          {1, 1, 1, 0.15f});
  }
  Caption(*curtain, "KEY", 28, {1, 0.9f, 0.5f, 1});

  // Curtain keys sit on their layer, where the hidden-layer marks go.
  const int slots = std::max(1, pipe.model().maxVolume);
  const float layer = (h - 109) / static_cast<float>(slots);
  for (int k = 0; k < slots; ++k) {
    engine::GameObject* key = Part(parent, "Key", {}, {54, 54});
    // Slot 0 is the top one. With h = 420 and 4 slots a layer is 77.75 high, so key 0 sits at -395
    // + 77.75 * 3.5 = -122.875 and key 3 at -395 + 77.75 * 0.5 = -356.125.
    key->transform()->SetLocalPosition({w / 2 - 18, -(h - 25) + layer * (static_cast<float>(slots - k) - 0.5f), 0});
    art::Fill(key, engine::Color::FromBytes(246, 196, 64));
    Caption(*key, "K", 34, engine::Color::FromBytes(110, 60, 10));
    keys.push_back(key);
  }
}

void BlockerView::LateUpdate() { Refresh(); }

void BlockerView::Show(engine::GameObject* part, bool shown) {
  if (!part) return;
  auto running = vanishing_.find(part);
  if (shown) {
    // Back before its fade ended (an undo): whole again at once.
    if (running != vanishing_.end()) {
      // The copy keeps the tween alive once its map entry is erased, so it can still be killed.
      std::shared_ptr<engine::Tween> tween = running->second;
      vanishing_.erase(running);
      if (tween) tween->Kill();  // its kill puts the part back in place
    }
    if (!part->activeSelf()) part->SetActive(true);
    return;
  }
  // Refresh asks again every frame, so a part that is hidden or already fading is left alone; a
  // second fade would take the half-dropped position as its home.
  if (!part->activeSelf() || running != vanishing_.end()) return;
  auto* group = part->GetComponent<engine::CanvasGroup>();
  engine::Transform* t = part->transform();
  const engine::Vector3 home = t->localPosition();
  engine::Ref<engine::GameObject> ref(part);
  std::function<void(float)> fade = [ref, group, t, home](float k) {
    if (!ref) return;
    if (group) group->SetAlpha(1 - k);
    t->SetLocalPosition(home + engine::Vector3{0, -60 * k, 0});
  };
  auto tween = engine::TweenManager::Value(0.f, 1.f, kVanishSeconds, fade);
  // The part is switched off first, then gets its alpha and position back, so showing it later
  // needs only SetActive.
  tween->SetLink(part).OnComplete([this, ref, group, t, home] {
    vanishing_.erase(ref.get());
    if (!ref) return;
    ref->SetActive(false);
    if (group) group->SetAlpha(1);
    t->SetLocalPosition(home);
  });
  tween->OnKill([ref, group, t, home] {
    if (!ref) return;
    if (group) group->SetAlpha(1);
    t->SetLocalPosition(home);
  });
  vanishing_[part] = tween;
}

void BlockerView::Refresh() {
  if (!pipe_) return;
  const PipeModel& m = pipe_->model();
  Show(curtain.get(), m.curtainType > 0);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    bool lies = false;
    // waterLayer counts from 1 and keys from 0: a key on layer 1 lights keys[0].
    for (const auto& key : m.curtainKeyControls) lies = lies || key.waterLayer == static_cast<int>(k) + 1;
    Show(keys[k].get(), lies);
  }
}

}  // namespace ScriptsCode::Pipe
