/*
 * Helpers that build demo screens from code. DemoScreen makes the root with its canvas, scaler and
 * background, and the other functions hang sprites and labels below a given parent. DemoImage and
 * DemoLabel both place their object through DemoRect.
 */
#include "engine/testing/DemoWidgets.h"

#include <memory>

#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::testing {

SpritePtr DemoSprite(const char* name) {
  // Shared by all calls and kept for the life of the program. A failed load leaves it null, so the
  // next call tries again.
  static std::shared_ptr<SpriteAtlas> atlas;
  if (!atlas) atlas = SpriteAtlas::Load("Atlas/Common_Atlas");
  return atlas ? atlas->GetSprite(name) : nullptr;
}

GameObject* DemoRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor) {
  GameObject* go = GameObject::CreateUI(name, parent);
  auto* rt = go->rectTransform();
  // Both anchors get the same point, so the rectangle does not stretch with its parent.
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return go;
}

Image* DemoImage(GameObject* parent, const std::string& name, const char* sprite, Vector2 pos, Vector2 size,
                 Image::Type type, Color color) {
  auto* img = DemoRect(parent, name, pos, size)->AddComponent<Image>();
  img->SetSprite(DemoSprite(sprite));
  img->SetType(type);
  img->SetColor(color);
  return img;
}

Text* DemoLabel(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 pos, Vector2 box,
                TextAnchor align, Color color, bool bold) {
  auto* t = DemoRect(parent, name, pos, box)->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(align);
  t->SetColor(color);
  if (bold) t->SetFontStyle(FontStyle::Bold);
  // Labels take no pointer hits, so they do not block what lies beneath them.
  t->SetRaycastTarget(false);
  return t;
}

GameObject* DemoScreen(const std::string& name, Color background) {
  // One demo at a time: the next one replaces it.
  static Ref<GameObject> shown;
  // The reference is static, so a new screen first destroys the previous one.
  if (shown) GameObject::Destroy(shown.get());
  SortingLayer::Add("Demo");
  GameObject* root = GameObject::CreateUI(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingLayerName("Demo");
  canvas->SetSortingOrder(kDemoSortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  root->AddComponent<GraphicRaycaster>();
  // The zero size is a placeholder until StretchToParent. Created here, the background is the
  // root's first child, ahead of whatever the caller adds.
  Image* bg = DemoImage(root, "Background", "white", {0, 0}, {0, 0}, Image::Type::Sliced, background);
  bg->rectTransform()->StretchToParent();
  shown = root;
  return root;
}

}  // namespace engine::testing
