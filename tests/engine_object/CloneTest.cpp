/*
 * Checks how object trees are copied, built from templates, searched and positioned. The tests
 * build small GameObject trees, act on them and read the results straight back without running a
 * frame, since cloning, waking, lookup and transform maths all answer inside the call. Holder
 * carries references and a wake counter, so one copy shows both how references are remapped and
 * whether Awake ran. The lookups go by name or type across the whole engine, so they depend on the
 * fixture's reset before each test.
 */
#include "ObjectTestSupport.h"

#include "engine/object/RectTransform.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"

using namespace objtest;
using engine::GameObject;
using engine::Ref;

// Holds one field for each case a copy must handle: a reference into the copied tree, one out of
// it, a list mixing both, and plain values.
struct Holder : engine::Component {
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  std::vector<Ref<engine::Transform>> list;
  int value = 0;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST_F(EngineTest, CloneRemapsRefsInsideTheTreeAndKeepsRefsOutside) {
  GameObject* other = GameObject::Create("other");
  GameObject* original = GameObject::Create("pipe");
  GameObject* child = GameObject::Create("cork", original);
  auto* h = original->AddComponent<Holder>();
  h->inside = child;
  h->outside = other;
  // The list holds Transforms rather than GameObjects, so remapping has to work for component
  // references and separately for each element.
  h->list = {child->transform(), other->transform()};
  h->value = 7;
  child->transform()->SetLocalPosition({3, 4, 0});

  GameObject* copy = engine::Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "pipe(Clone)");
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  GameObject* copiedChild = copy->Find("cork");
  ASSERT_NE(copiedChild, nullptr);
  // Without this check, a clone that shared the original's child would also pass the comparison
  // with inside below.
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(hc->inside.get(), copiedChild);
  EXPECT_EQ(hc->outside.get(), other);
  EXPECT_EQ(hc->list[0].get(), copiedChild->transform());
  EXPECT_EQ(hc->list[1].get(), other->transform());
  EXPECT_EQ(hc->value, 7);
  // Adding Holder to the active original woke it once, so the clone starts at 1 and its own Awake
  // makes 2.
  EXPECT_EQ(hc->awakes, 2);  // the copied count plus its own wake
  EXPECT_EQ(copiedChild->transform()->localPosition(), (engine::Vector3{3, 4, 0}));
  // The original is untouched.
  EXPECT_EQ(h->inside.get(), child);
}

TEST_F(EngineTest, TemplateFieldsAreSetBeforeAwake) {
  // The three values tell the cases apart: -1 means Awake never ran, 0 means it ran before the
  // field was set, 5 means it ran after.
  struct Seen : engine::Component {
    int configured = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = configured; }
  };
  // The builder sets the field only after AddComponent has returned, so waking must be held back
  // until the builder is done. On an ordinary active object Awake would already have run inside
  // AddComponent.
  engine::Templates::Register("UI/Thing", [](GameObject& root) {
    root.AddComponent<Seen>()->configured = 5;
    GameObject::Create("child", &root, true);
  }, true);
  GameObject* parent = GameObject::Create("parent");
  GameObject* made = engine::Templates::Instantiate("UI/Thing", parent);
  ASSERT_NE(made, nullptr);
  // The name is the last part of the template path, without the "(Clone)" suffix that copying an
  // object adds.
  EXPECT_EQ(made->name(), "Thing");
  EXPECT_EQ(made->parent(), parent);
  EXPECT_NE(made->rectTransform(), nullptr);
  EXPECT_EQ(made->GetComponent<Seen>()->seenInAwake, 5);
  EXPECT_EQ(engine::Templates::Instantiate("UI/Missing"), nullptr);
}

TEST_F(EngineTest, FindByPathAndSiblingOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", a);
  GameObject::Create("c", root);
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->Find("a/x"), nullptr);
  // Find follows a path from direct children, while FindRecursive reaches the grandchild by its
  // bare name.
  EXPECT_EQ(root->FindRecursive("b"), b);
  EXPECT_EQ(b->Path(), "root/a/b");
  // The children go from a, c to c, a, so a moves from index 0 to 1.
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(1), a);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
}

TEST_F(EngineTest, WorldPoseFollowsParents) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetLocalPosition({100, 0, 0});
  parent->transform()->SetLocalRotationZ(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("c", parent);
  child->transform()->SetLocalPosition({10, 0, 0});
  // The child's offset goes through scale, rotation, then translation: (10, 0) doubled is (20, 0),
  // turned 90 degrees is (0, 20), and moved by the parent is (100, 20).
  auto w = child->transform()->position();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 20, 1e-3);
  // Re-parenting to the root keeps the world position.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->position().y, 20, 1e-3);
  // The lost parent's scale of 2 has to move into the child's own local scale, or the child would
  // shrink to half its size.
  EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-3);
}

TEST_F(EngineTest, RectTransformAnchorsPivotAndCorners) {
  GameObject* canvas = GameObject::CreateUI("canvas");
  auto* crt = canvas->rectTransform();
  // The canvas is centred on the origin, so it spans -540 to 540 across and -960 to 960 up; the
  // expected corners below start from these edges.
  crt->SetSizeDelta({1080, 1920});
  GameObject* panel = GameObject::CreateUI("panel", canvas);
  auto* rt = panel->rectTransform();
  rt->StretchToParent();
  // The minimum offset is measured from the parent's lower-left corner and the maximum from its
  // upper-right, so an inset there is negative. The size is 1080 - 10 - 30 = 1040 by 1920 - 20 -
  // 40 = 1860.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->rect().size(), (engine::Vector2{1040, 1860}));
  auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, -540 + 10, 1e-3);
  EXPECT_NEAR(corners[0].y, -960 + 20, 1e-3);
  EXPECT_NEAR(corners[2].x, 540 - 30, 1e-3);
  EXPECT_NEAR(corners[2].y, 960 - 40, 1e-3);

  GameObject* button = GameObject::CreateUI("button", canvas);
  auto* b = button->rectTransform();
  b->SetAnchors({0, 1}, {0, 1});  // top-left
  b->SetPivot({0, 1});
  b->SetSizeDelta({200, 100});
  b->SetAnchoredPosition({50, -60});
  // The anchored position counts from the parent's top-left corner at (-540, 960), while the local
  // position counts from its centre, giving (-490, 900).
  EXPECT_NEAR(b->localPosition().x, -540 + 50, 1e-3);
  EXPECT_NEAR(b->localPosition().y, 960 - 60, 1e-3);
  // Writing the local position must update the anchored one: x = 0 lies 540 to the right of the
  // anchor at -540.
  b->SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(b->anchoredPosition().x, 540, 1e-3);
}

TEST_F(EngineTest, FindObjectOfTypeSeesActiveObjectsOnly) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Holder>();
  a->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Holder>(), nullptr);
  a->SetActive(true);
  EXPECT_EQ(engine::FindObjectOfType<Holder>(), a->GetComponent<Holder>());
  EXPECT_EQ(engine::FindGameObject("a"), a);
}

TEST_F(EngineTest, FindGameObjectTakesRootPathsAndPathsFromANamedObject) {
  GameObject* root = GameObject::Create("Root");
  GameObject* layer = GameObject::Create("Layer", root);
  GameObject* window = GameObject::Create("Window", layer);
  GameObject* button = GameObject::Create("Button", GameObject::Create("Card", window));
  EXPECT_EQ(engine::FindGameObject("Root/Layer/Window/Card/Button"), button);
  EXPECT_EQ(engine::FindGameObject("Window/Card/Button"), button) << "no root is called Window";
  // Card is below Root but not its direct child, and a path may not skip levels.
  EXPECT_EQ(engine::FindGameObject("Root/Card/Button"), nullptr) << "a root's path starts at that root";
  // The same holds when the path starts at a named object that is not a root: Button sits under
  // Card, not directly under Window.
  EXPECT_EQ(engine::FindGameObject("Window/Button"), nullptr);
  button->SetActive(false);
  EXPECT_EQ(engine::FindGameObject("Window/Card/Button"), nullptr) << "active objects only";
}
