/*
 * Decides which layout roots need a new layout and runs it over their subtrees. Marks collect in a
 * pending list, and tracked controllers add their own marks when a hash of their inputs differs
 * from the stored one. RebuildPending then rebuilds the live roots from the top of the hierarchy
 * down and stores fresh hashes, so its own effects don't count as changes. The utility functions
 * at the end merge the sizes offered by the elements on one object; the hashes use them too.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/StateReset.h"
#include "engine/object/GameObject.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

// One watched controller and the hash of its inputs at the last look. A signature of 0 means not
// measured yet, so the next look finds a difference for a controller with a rect.
struct Tracked {
  Ref<Component> controller;
  uint64_t signature = 0;
};

struct State {
  std::vector<Ref<RectTransform>> pending;
  std::vector<Tracked> tracked;
};
// Built on first use, so it is ready even when another file's static initialiser reaches it before
// main.
State& S() {
  static State s;
  return s;
}
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kResetRegistered = [] {
  StateReset::Add("LayoutRebuilder", [] { LayoutRebuilder::ResetForTests(); });
  return true;
}();

bool Usable(Component* c) { return c && !c->destroying() && c->isActiveAndEnabled(); }

template <class I>
bool HasUsable(const GameObject* go) {
  if (!go) return false;
  for (auto& owned : go->components()) {
    if (ComponentCast<I>(owned.get()) && Usable(owned.get())) return true;
  }
  return false;
}

RectTransform* AsRect(GameObject* go) { return go ? go->rectTransform() : nullptr; }

// Works from the leaves up: children are calculated before the object's own elements, because a
// group derives its sizes from what its children report. The descent stops at an inactive object
// or one with neither a usable element nor a usable group, so nothing below such an object is
// calculated in this pass.
void PerformLayoutCalculation(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  std::vector<ILayoutElement*> elements;
  for (auto& owned : go->components()) {
    if (auto* e = ComponentCast<ILayoutElement>(owned.get()); e && Usable(owned.get())) elements.push_back(e);
  }
  if (elements.empty() && !HasUsable<ILayoutGroup>(go)) return;
  for (auto& child : go->children()) PerformLayoutCalculation(child->rectTransform(), horizontal);
  for (ILayoutElement* e : elements) {
    if (horizontal) {
      e->CalculateLayoutInputHorizontal();
    } else {
      e->CalculateLayoutInputVertical();
    }
  }
}

// Works from the top down: an object's controllers run before its children are visited, so a
// nested group places its children inside a rect its parent has already sized. An object without a
// usable controller ends the descent; a controller further down is reached through a root of its
// own.
void PerformLayoutControl(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  std::vector<ILayoutController*> self, others;
  for (auto& owned : go->components()) {
    auto* c = ComponentCast<ILayoutController>(owned.get());
    if (!c || !Usable(owned.get())) continue;
    (dynamic_cast<ILayoutSelfController*>(c) ? self : others).push_back(c);
  }
  if (self.empty() && others.empty()) return;
  // Self controllers go first because they size this very rect, and the groups then divide the
  // resulting space among the children.
  for (auto* list : {&self, &others}) {
    for (ILayoutController* c : *list) {
      if (horizontal) {
        c->SetLayoutHorizontal();
      } else {
        c->SetLayoutVertical();
      }
    }
  }
  for (auto& child : go->children()) PerformLayoutControl(child->rectTransform(), horizontal);
}

// The order of the four passes matters. Widths are final before heights are calculated, so an
// element whose height depends on its width, such as wrapped text, can report the right one.
void Rebuild(RectTransform* root) {
  PerformLayoutCalculation(root, true);
  PerformLayoutControl(root, true);
  PerformLayoutCalculation(root, false);
  PerformLayoutControl(root, false);
}

// Inputs of a controller that should trigger a new layout when they change.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  // Xor followed by a multiply makes the result depend on order, so swapping two children changes
  // the hash.
  void Add(uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  }
  // Rounds to thousandths so float noise doesn't start a layout: 100.0004 and 100 both give
  // 100000. The step through uint32_t keeps negatives from being sign-extended: -1.5 becomes -1500
  // and then 4294965796.
  void Add(float f) {
    int32_t q = static_cast<int32_t>(std::lround(f * 1000.f));
    Add(static_cast<uint64_t>(static_cast<uint32_t>(q)));
  }
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
};

void AddLayoutInputs(Hasher& h, const RectTransform* rt) {
  for (int axis = 0; axis < 2; ++axis) {
    auto sizes = LayoutUtility::GetSizes(rt, axis);
    h.Add(sizes.min);
    h.Add(sizes.preferred);
    h.Add(sizes.flexible);
  }
}

// Hashes the sizes as they stand and calculates nothing. A group hashes its own rect and its
// children; another controller hashes its rect and the sizes its own object reports. Child
// positions are left out, since placing children is the group's output. Without a rect the result
// is 0, equal to the unmeasured signature, so such a controller causes no mark.
uint64_t SignatureOf(Component* c) {
  Hasher h;
  RectTransform* rt = c->rectTransform();
  if (!rt) return 0;
  Rect r = rt->rect();
  h.Add(r.width);
  h.Add(r.height);
  if (ComponentCast<LayoutGroup>(c)) {
    for (auto& child : c->gameObject()->children()) {
      RectTransform* crt = child->rectTransform();
      // The pointer goes in for inactive children too, so adding, removing or reordering them
      // shows up. Their sizes are skipped, so resizing a hidden child costs no layout.
      h.Add(child.get());
      // The cast picks the integer overload; a bare bool would be ambiguous between the integer
      // and float versions.
      h.Add(static_cast<uint64_t>(child->activeSelf()));
      if (!crt || !child->activeSelf()) continue;
      h.Add(crt->sizeDelta().x);
      h.Add(crt->sizeDelta().y);
      h.Add(crt->localScale().x);
      h.Add(crt->localScale().y);
      for (auto& owned : child->components()) {
        if (auto* ig = ComponentCast<ILayoutIgnorer>(owned.get()); ig && Usable(owned.get())) {
          h.Add(static_cast<uint64_t>(ig->ignoreLayout()));
        }
      }
      // A nested group reports what it computed last; its own tracking
      // catches changes below it.
      AddLayoutInputs(h, crt);
    }
  } else {
    AddLayoutInputs(h, rt);
  }
  return h.h;
}

int Depth(const GameObject* go) {
  int d = 0;
  for (const GameObject* p = go->parent(); p; p = p->parent()) ++d;
  return d;
}


}  // namespace

// Climbs while the direct parent has a usable group, because a changed child size can alter each
// group above it. A label in a column inside a row marks the row's rect. The climb ends at the
// first parent without a group, even if there is another group higher up.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  RectTransform* root = rect;
  while (true) {
    RectTransform* parent = AsRect(root->gameObject()->parent());
    if (!parent || !HasUsable<ILayoutGroup>(parent->gameObject())) break;
    root = parent;
  }
  // No climb happened, so the rect itself must hold a controller, or there is nothing to lay out.
  if (root == rect && !HasUsable<ILayoutController>(root->gameObject())) return;
  // Each root is queued once, however many of its descendants are marked.
  for (auto& p : S().pending) {
    if (p.get() == root) return;
  }
  S().pending.push_back(Ref<RectTransform>(root));
}

// Starts at exactly the given rect without climbing to a parent group. The pending list is left
// alone, so a root already marked is still rebuilt later.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  Rebuild(root);
}

bool LayoutRebuilder::HasPending() { return !S().pending.empty(); }

void LayoutRebuilder::RebuildPending() {
  auto& s = S();
  // Notice changed inputs of the layout controllers that are in use.
  std::erase_if(s.tracked, [](const Tracked& t) { return !t.controller; });
  for (auto& t : s.tracked) {
    Component* c = t.controller.get();
    if (!Usable(c)) continue;
    uint64_t sig = SignatureOf(c);
    if (sig != t.signature) {
      t.signature = sig;
      // Marking only appends to the pending list, so the loop over the tracked list stays valid.
      MarkLayoutForRebuild(c->rectTransform());
    }
  }
  if (s.pending.empty()) return;
  // Takes the list away first, so marks made during the rebuild land in a fresh list and can't
  // disturb this loop.
  auto roots = std::move(s.pending);
  s.pending.clear();
  std::vector<RectTransform*> live;
  for (auto& r : roots) {
    if (r && r->gameObject()->activeInHierarchy()) live.push_back(r.get());
  }
  // Shallow roots go first because their layout can resize the rects that deeper roots work in.
  // Roots of equal depth keep the order in which they were marked.
  std::stable_sort(live.begin(), live.end(),
                   [](RectTransform* a, RectTransform* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
  for (RectTransform* r : live) Rebuild(r);
  // What the rebuild itself changed is the new normal, not a new change.
  for (auto& t : s.tracked) {
    if (Usable(t.controller.get())) t.signature = SignatureOf(t.controller.get());
  }
  // Drops marks made by the rebuild itself; otherwise setters called during layout could queue the
  // same roots again every frame.
  s.pending.clear();
}

void LayoutRebuilder::ResetForTests() { S() = State{}; }

namespace detail {
// Keeps one entry per controller. Registering again zeroes the signature, so a controller that was
// switched off and on is laid out anew.
void TrackLayoutController(Component* controller) {
  auto& tracked = S().tracked;
  for (auto& t : tracked) {
    if (t.controller.get() == controller) {
      t.signature = 0;
      return;
    }
  }
  tracked.push_back({Ref<Component>(controller), 0});
}
}  // namespace detail

// ---- LayoutUtility ----------------------------------------------------------

namespace {
// The highest priority wins; equal priorities take the largest value;
// negative values mean "no opinion".
struct PriorityPick {
  // Has no initialiser, so a pick must be created with its default value, which stays if no offer
  // counts.
  float result;
  int maxPriority = INT32_MIN;
  void Offer(int priority, float prop) {
    // Negative offers return before the priority is recorded, so a high-priority element without
    // an opinion doesn't block lower ones. Offers of (0, 50), (1, 30), (0, 80) and (2, -1) end at
    // 30.
    if (priority < maxPriority || prop < 0) return;
    if (priority > maxPriority) {
      result = prop;
      maxPriority = priority;
    } else if (prop > result) {
      result = prop;
    }
  }
};

template <class Getter>
float GetLayoutProperty(const RectTransform* rect, Getter getter, float defaultValue) {
  // Without a rect or object the answer is 0, not the given default.
  if (!rect || !rect->gameObject()) return 0;
  PriorityPick pick{defaultValue};
  for (auto& owned : rect->gameObject()->components()) {
    auto* e = ComponentCast<ILayoutElement>(owned.get());
    if (e && owned->isActiveAndEnabled()) pick.Offer(e->layoutPriority(), getter(*e));
  }
  return pick.result;
}
}  // namespace

// Has to agree with the single getters below: same filter, same picks, and the same rule that
// preferred is at least min.
LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
  if (!rect || !rect->gameObject()) return {};
  PriorityPick min{0}, preferred{0}, flexible{0};
  for (auto& owned : rect->gameObject()->components()) {
    auto* e = ComponentCast<ILayoutElement>(owned.get());
    if (!e || !owned->isActiveAndEnabled()) continue;
    int priority = e->layoutPriority();
    if (axis == 0) {
      min.Offer(priority, e->minWidth());
      preferred.Offer(priority, e->preferredWidth());
      flexible.Offer(priority, e->flexibleWidth());
    } else {
      min.Offer(priority, e->minHeight());
      preferred.Offer(priority, e->preferredHeight());
      flexible.Offer(priority, e->flexibleHeight());
    }
  }
  // A min of 120 with a preferred of 80 gives a preferred of 120, so a caller can subtract min
  // from preferred without going negative.
  return {min.result, std::max(min.result, preferred.result), flexible.result};
}

float LayoutUtility::GetMinWidth(const RectTransform* r) {
  return GetLayoutProperty(r, [](ILayoutElement& e) { return e.minWidth(); }, 0);
}
float LayoutUtility::GetPreferredWidth(const RectTransform* r) {
  // Walks the components twice, once for min and once for preferred; GetSizes gets both in one
  // walk.
  return std::max(GetMinWidth(r), GetLayoutProperty(r, [](ILayoutElement& e) { return e.preferredWidth(); }, 0));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* r) {
  return GetLayoutProperty(r, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform* r) {
  return GetLayoutProperty(r, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}
float LayoutUtility::GetPreferredHeight(const RectTransform* r) {
  return std::max(GetMinHeight(r), GetLayoutProperty(r, [](ILayoutElement& e) { return e.preferredHeight(); }, 0));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* r) {
  return GetLayoutProperty(r, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}
// Axis 0 is width, and any other value is read as height.
float LayoutUtility::GetMinSize(const RectTransform* r, int axis) { return axis == 0 ? GetMinWidth(r) : GetMinHeight(r); }
float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
  return axis == 0 ? GetPreferredWidth(r) : GetPreferredHeight(r);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
  return axis == 0 ? GetFlexibleWidth(r) : GetFlexibleHeight(r);
}

}  // namespace engine
