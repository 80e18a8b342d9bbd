/*
 * Runs the engine-facing extension helpers against a headless application: image fitting, child
 * search and destruction, world-space rectangles, vectors, mesh normals, tasks, atlas sprites and
 * picture files. Tests that need objects, frames or the log use a fixture that owns the
 * application; the purely numeric ones do without it. Time passes only when a test calls Step or
 * RunFor, so delayed effects are checked before and after such a call. The atlas tests extend the
 * fixture with generated files on disk and point the resource root at them. Errors are mostly
 * observed through the application's log.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/extensions/BrantleEngineExten.h"
#include "core/extensions/EngineExten.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/extensions/ImageExtension.h"
#include "core/extensions/RectTransformExtension.h"
#include "core/extensions/RendererShaderPropertyRandomControl.h"
#include "core/extensions/TaskExtension.h"
#include "core/extensions/TransformExtension.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/extensions/VectorExtension.h"
#include "engine/io/Resources.h"
#include "engine/object/RectTransform.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Unnamed is left out of the name table below, which lets a test see what a value without a name
// turns into.
enum class AdPlace { Banner = 0, Reward = 1, Unnamed = 7 };
ENGINE_ENUM_NAMES(AdPlace, {AdPlace::Banner, "Banner"}, {AdPlace::Reward, "Reward"})

engine::SpritePtr SpriteOf(float w, float h) {
  // The sprite covers its whole texture. Sizes are cut to whole pixels for the texture but not for
  // the rectangle, so pass whole numbers.
  auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(w), static_cast<int>(h));
  return engine::Sprite::Create(texture, engine::Rect(0, 0, w, h));
}

class ExtensionsTest : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;

  engine::Image* MakeImage(bool autoSize) {
    GameObject* go = GameObject::CreateUI("icon");
    // Automatic fitting is switched off so that a test sees only the effect of its own call. The
    // component must still be present, since SetFitSize leaves an image without it alone.
    if (autoSize) go->AddComponent<UIImageAutoSize>()->isAutoFitSize = false;
    return go->AddComponent<engine::Image>();
  }
};

TEST_F(ExtensionsTest, ImagesFitTheirBoxKeepingTheAspect) {
  struct Case {
    float w, h, scale, fitW, fitH;
  } cases[] = {{200, 50, 0.5f, 100, 25}, {20, 10, 4, 80, 40}, {100, 40, 1, 100, 40}};
  // The expected sizes match a box of 100 by 40, with the smaller of the two ratios as the scale.
  // 200x50 gives min(0.5, 0.8) = 0.5, so 100x25; 20x10 gives min(5, 4) = 4, so 80x40. Small
  // sprites are therefore enlarged.
  for (const auto& c : cases) {
    engine::Image* image = MakeImage(true);
    image->SetSprite(SpriteOf(c.w, c.h));
    EXPECT_FLOAT_EQ(EngineExten::SetFitSize(image), c.scale);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, c.fitW);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, c.fitH);
  }
  engine::Image* plain = MakeImage(false);
  plain->SetSprite(SpriteOf(200, 50));
  // A scale of 1 also stands for "nothing done".
  EXPECT_EQ(EngineExten::SetFitSize(plain), 1);
  EXPECT_FLOAT_EQ(plain->rectTransform()->rect().width, 100);  // the default size, untouched
}

TEST_F(ExtensionsTest, AutoSizeFitsWhenEnabledAndSpriteHelpersShowOrHide) {
  GameObject* go = GameObject::CreateUI("cell");
  // The object stays inactive while it is put together, so that the fit happens on activation,
  // when the sprite is already set.
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(SpriteOf(400, 100));
  go->AddComponent<UIImageAutoSize>();
  go->SetActive(true);
  // 400x100 in the 100 by 40 box scales by min(0.25, 0.4), which gives 100x25.
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 100);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 25);

  // 10x40 already fills the height of the box and keeps its size. The previous fit had left the
  // rectangle at 100x25, so the box can't be the current rectangle.
  ScriptsCode::Extension::ImageExtension::SetFitSizeImage(image, SpriteOf(10, 40));
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 40);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 10);

  // A null sprite hides the whole object, and a later valid sprite shows it again.
  ScriptsCode::Extension::ImageExtension::SetSpriteSafe(image, nullptr);
  EXPECT_FALSE(go->activeSelf());
  ScriptsCode::Extension::ImageExtension::SetSpriteSafe(image, SpriteOf(30, 30), true);
  EXPECT_TRUE(go->activeSelf());
  // The 30x30 sprite scales by min(100/30, 40/30), so the height decides and both sides become 40.
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 40);  // native 30, then refitted as it re-enabled

  ScriptsCode::Extension::ImageExtension::SetAlpha(image, 0.25f);
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  EXPECT_FLOAT_EQ(image->color().r, 1);

  ScriptsCode::Extension::ImageExtension::SetSpriteSafe(nullptr, nullptr);
  ScriptsCode::Extension::ImageExtension::SetFitSizeImage(nullptr, nullptr);
  EngineExten::SetDynamicSprite(image, nullptr);
  // The whole list is compared, so no earlier step of this test may log an error either. Clearing
  // the sprite of a valid image is thus a normal operation, while a null image is reported and
  // otherwise ignored.
  EXPECT_EQ(app.log().Errors(), (std::vector<std::string>{"SetSpriteSafe Image is null", "SetAutoSizeImage Image is null",
                                                          "sprite== null"}));
}

TEST_F(ExtensionsTest, ContainerSizeOnlyShrinks) {
  GameObject* parent = GameObject::CreateUI("frame");
  parent->rectTransform()->SetSizeDelta({100, 100});
  GameObject* child = GameObject::CreateUI("picture", parent);
  auto* image = child->AddComponent<engine::Image>();
  image->SetSprite(SpriteOf(400, 200));
  // The parent's 100x100 is the limit: 400x200 shrinks by 0.25 to 100x50. A 20x10 sprite already
  // fits and keeps its own size, unlike with SetFitSize, which would enlarge it.
  EngineExten::SetContainerSize(image);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 100);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 50);
  image->SetSprite(SpriteOf(20, 10));
  EngineExten::SetContainerSize(image);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 20);
}

TEST_F(ExtensionsTest, ChildAndParentSearchByName) {
  GameObject* root = GameObject::Create("root");
  // The order of creation matters: "a" comes before the second "target", so a depth-first search
  // meets the nested one first, although the other is nearer to the root.
  GameObject* a = GameObject::Create("a", root);
  GameObject* target1 = GameObject::Create("target", a);
  GameObject* target2 = GameObject::Create("target", root);
  GameObject::Create("b", root);

  EXPECT_EQ(TransformExtension::GetChildByName(root->transform(), "target"), target2->transform());  // no grandchildren
  EXPECT_EQ(TransformExtension::GetChildByName(root->transform(), "target", true), target1->transform());
  EXPECT_EQ(TransformExtension::GetChildByName(nullptr, "target", true), nullptr);
  // The list follows the same depth-first order. Without the flag only direct children count,
  // which leaves one.
  EXPECT_EQ(TransformExtension::GetChildrenByName(root->transform(), "target", true),
            (std::vector<engine::Transform*>{target1->transform(), target2->transform()}));
  EXPECT_EQ(TransformExtension::GetChildrenByName(root->transform(), "target").size(), 1u);
  // Without the flag only the direct parent is compared, here "a". The search starts above the
  // given transform, so the root does not find itself.
  EXPECT_EQ(TransformExtension::GetParentByName(target1->transform(), "root"), nullptr);
  EXPECT_EQ(TransformExtension::GetParentByName(target1->transform(), "root", true), root->transform());
  EXPECT_EQ(TransformExtension::GetParentByName(root->transform(), "root", true), nullptr);
  EXPECT_EQ(EngineExten::FindChildIteration(root->transform(), "target"), target1->transform());

  // The flag carries the layer down to all descendants. With false only the object itself changes,
  // so the grandchild keeps 5.
  EngineExten::SetLayer(root, 5, true);
  EXPECT_EQ(target1->layer, 5);
  Brantle::EngineExten::SetLayer(root, 2, false);
  EXPECT_EQ(root->layer, 2);
  EXPECT_EQ(target1->layer, 5);
}

TEST_F(ExtensionsTest, DestroyingChildren) {
  GameObject* layer = GameObject::Create("PopupUI");
  for (const char* name : {"keep", "w1", "w2"}) GameObject::Create(name, layer);
  // The filter picks what is destroyed, not what is kept: it returns true for "w1" and "w2".
  TransformExtension::DestoryAllChildren(layer->transform(), 0.5f,
                                         [](engine::Transform* t) { return t->gameObject()->name() != "keep"; });
  app.Step();
  EXPECT_EQ(layer->childCount(), 3u);  // not yet: half a second
  app.RunFor(0.6);
  ASSERT_EQ(layer->childCount(), 1u);
  EXPECT_EQ(layer->GetChild(0)->name(), "keep");
  // No frame is stepped before the next check, because this variant removes the children within
  // the call.
  TransformExtension::DestoryAllChildrenDestroyImmediate(layer->transform());
  EXPECT_EQ(layer->childCount(), 0u);

  GameObject* panel = GameObject::Create("panel");
  ScriptsCode::Extension::GameObjectExtension::SetActiveSafe(panel, false);
  EXPECT_FALSE(panel->activeSelf());
  ScriptsCode::Extension::GameObjectExtension::SetActiveSafe(nullptr, true);
}

TEST_F(ExtensionsTest, RectsInWorldSpace) {
  GameObject* go = GameObject::CreateUI("button");
  auto* rect = go->rectTransform();
  rect->SetSizeDelta({100, 40});
  rect->SetLocalPosition({10, 20, 0});
  // The uneven scale shows that size and position are both converted: 100x40 becomes 200x40 around
  // (10, 20), so the left edge is 10 - 100 = -90 and the lower edge 20 - 20 = 0.
  rect->SetLocalScale({2, 1, 1});
  using ScriptsCode::Extension::RectTransformExtension;
  EXPECT_EQ(RectTransformExtension::WordSize(*rect), (engine::Vector2{200, 40}));
  EXPECT_EQ(RectTransformExtension::WordRect(*rect), (engine::Rect{-90, 0, 200, 40}));
  // The factor shrinks the rectangle around its centre: 100x20 starts at 10 - 50 = -40 and 20 - 10
  // = 10.
  EXPECT_EQ(RectTransformExtension::GetRect(*rect, 0.5f), (engine::Rect{-40, 10, 100, 20}));
  // This point is the lower left corner, which belongs to the rectangle.
  EXPECT_TRUE(RectTransformExtension::InRect(*rect, {-90, 0, 0}, true, 1));
  EXPECT_FALSE(RectTransformExtension::InRect(*rect, {110, 20, 0}, true, 1));  // the far edge is open
  EXPECT_TRUE(RectTransformExtension::InRect(*rect, {100, 30, 0}, true, 0.1f));  // rectScale is not applied
  // The overload for a plain Transform works when the object really has a RectTransform; otherwise
  // it answers false instead of failing.
  EXPECT_TRUE(RectTransformExtension::InRect(static_cast<engine::Transform*>(rect), {0, 10, 0}, true));
  EXPECT_FALSE(RectTransformExtension::InRect(GameObject::Create("plain")->transform(), {0, 10, 0}, true));
}

TEST(EngineExtenTest, NumbersAndVectors) {
  // Ties go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4.
  EXPECT_FLOAT_EQ(EngineExten::Fixed(2.5f, 0), 2);
  EXPECT_FLOAT_EQ(EngineExten::Fixed(3.5f, 0), 4);
  EXPECT_NEAR(EngineExten::Fixed(1.23456f, 2), 1.23f, 1e-6);
  // 3e9 does not fit a 32-bit int and NaN has no integer value; both raise an error instead of
  // returning a wrong number.
  EXPECT_THROW(EngineExten::Fixed(3e9f, 0), std::overflow_error);
  EXPECT_THROW(EngineExten::Fixed(NAN, 1), std::overflow_error);
  // Tiny values snap to zero; larger ones pass unchanged, sign included.
  EXPECT_EQ(EngineExten::Decimal(0.000009f), 0);
  EXPECT_EQ(EngineExten::Decimal(-0.5f), -0.5f);
  EXPECT_EQ(EngineExten::GetAbs({-1, 2, -3}), (Vector3{1, 2, 3}));
  // Rows become columns: the first result collects the x of all three vectors.
  EXPECT_EQ(EngineExten::T({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), (std::vector<Vector3>{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}));

  EXPECT_EQ(EngineExten::ToEnumStr(AdPlace::Reward), "Reward");
  // A value missing from the name table gives empty text, not its number and not an error.
  EXPECT_EQ(Brantle::EngineExten::ToEnumStr(AdPlace::Unnamed), "");
  EXPECT_EQ(Brantle::EngineExten::ToLanguageKey(AdPlace::Banner), "enum_Banner");

  // Height is ignored, so only the 3 and 4 on x and z count, giving 5.
  EXPECT_FLOAT_EQ(Brantle::EngineExten::FlatDisWith({0, 5, 0}, {3, -5, 4}), 5);
  EXPECT_EQ(Brantle::EngineExten::GetFlat({1, 2, 3}), (Vector3{1, 0, 3}));
  // The direction need not have length 1: from y = 5, going down by 2 per unit, the line meets the
  // plane y = 1 after 2 units.
  EXPECT_EQ(Brantle::EngineExten::GetIntersectWithLineAndPlane({0, 5, 0}, {0, -2, 0}, {0, 1, 0}, {0, 1, 0}), (Vector3{0, 1, 0}));
  const Vector3 parallel = Brantle::EngineExten::GetIntersectWithLineAndPlane({0, 5, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0});
  // A line parallel to the plane never meets it. The result is then not finite and nothing is
  // thrown, so a caller has to check for it.
  EXPECT_FALSE(std::isfinite(parallel.x));

  EXPECT_EQ(VectorExtension::Multiply({1, 2, 3}, {2, 3, 4}), (Vector3{2, 6, 12}));
  EXPECT_FLOAT_EQ(VectorExtension::Distance(Vector3{0, 0, 0}, Vector3{3, 4, 0}), 5);
  // This variant returns the squared distance, 9 + 16, and so stays in whole numbers.
  EXPECT_EQ(VectorExtension::DistanceWithOutSqrt(core::Vector2Int{0, 0}, core::Vector2Int{3, 4}), 25);
  EXPECT_FLOAT_EQ(VectorExtension::Distance(core::Vector3Int{1, 1, 1}, core::Vector3Int{1, 4, 5}), 5);
}

TEST(EngineExtenTest, RandomVectorsScatterWithinHalfTheirSize) {
  // A fixed seed makes a failure repeatable.
  engine::Random::InitState(4);
  for (int i = 0; i < 200; ++i) {
    // Whole-number sizes are halved downwards: 5 scatters from -2 to 2, both included. A size of 0
    // stays 0, and the sign of a size does not matter, as -4 below shows.
    const core::Vector2Int v = VectorExtension::Random(core::Vector2Int{5, 0});
    ASSERT_TRUE(v.x >= -2 && v.x <= 2) << v.x;
    ASSERT_EQ(v.y, 0);
    const Vector3 f = VectorExtension::Random(Vector3{-4, 2, 0});
    ASSERT_TRUE(f.x >= -2 && f.x <= 2 && f.y >= -1 && f.y <= 1 && f.z == 0);
  }
}

TEST(EngineExtenTest, ClonedRanges) {
  // Clone counts itself, which tells a real clone from a plain copy of the element.
  struct Card {
    int id = 0;
    int clones = 0;
    Card Clone() const { return {id, clones + 1}; }
  };
  const std::vector<Card> cards{{1}, {2}, {3}};
  // Both bounds are inclusive, so 1 to 2 yields two cards.
  auto tail = EngineExten::GetRangeByClone(cards, 1, 2);
  ASSERT_TRUE(tail.has_value());
  ASSERT_EQ(tail->size(), 2u);
  EXPECT_EQ((*tail)[0].id, 2);
  EXPECT_EQ((*tail)[1].clones, 1);
  // A start after the end, a negative start and an end past the last index give no list at all,
  // which a caller can tell from an empty one.
  EXPECT_FALSE(EngineExten::GetRangeByClone(cards, 2, 1).has_value());
  EXPECT_FALSE(EngineExten::GetRangeByClone(cards, -1, 1).has_value());
  EXPECT_FALSE(EngineExten::GetRangeByClone(cards, 0, 3).has_value());
  // A type without a Clone method is simply copied.
  EXPECT_EQ(EngineExten::GetRangeByClone(std::vector<int>{4, 5}, 0, 0), std::vector<int>{4});
}

TEST(EngineExtenTest, SmoothedNormalsBlendTheHitTriangle) {
  auto mesh = std::make_shared<core::physics::Mesh>();
  // One triangle whose corners have the three axes as normals, so each part of the result shows
  // how much its corner contributed.
  mesh->normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh->triangles = {0, 1, 2};
  core::physics::MeshCollider collider;
  collider.sharedMesh = mesh;
  core::physics::RaycastHit hit;
  hit.collider = &collider;
  hit.triangleIndex = 0;
  // Half of the first normal and half of the second give (0.5, 0.5, 0), which normalises to about
  // 0.707 on x and y.
  hit.barycentricCoordinate = {0.5f, 0.5f, 0};
  // Points away from every blend of the corner normals, so the fallback at the end can't be
  // mistaken for a blend.
  hit.normal = {0, 0, -1};
  const Vector3 n = EngineExten::SmoothedNormal(hit);
  EXPECT_NEAR(n.x, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5);

  std::unordered_map<const core::physics::Mesh*, MeshDataChche> cache;
  // The cached variant must agree exactly with the plain one and leaves one entry per mesh, keyed
  // by the mesh's address.
  EXPECT_EQ(EngineExten::SmoothedNormalWithCacheMNT(hit, cache), n);
  EXPECT_EQ(cache.size(), 1u);
  hit.barycentricCoordinate = {0, 0, 0};  // a zero blend normalises to zero
  EXPECT_EQ(Brantle::EngineExten::SmoothedNormal(hit), Vector3::zero());

  // A collider without a mesh has no corner normals to blend, so the normal of the hit itself
  // comes back.
  core::physics::Collider box;
  hit.collider = &box;
  EXPECT_EQ(EngineExten::SmoothedNormal(hit), (Vector3{0, 0, -1}));
}

// The tasks are taken by value because the routine lives on after the call that started it. The
// flag behind done must outlive the routine; it is set between the two waits to show that the
// first one has ended.
engine::Routine WaitBoth(engine::Task<int> a, engine::Task<> b, bool* done) {
  co_await TaskExtension::AsIEnumerator(a);
  *done = true;
  co_await TaskExtension::AsIEnumerator(b);
}

TEST_F(ExtensionsTest, TaskRoutinesWaitAndRaiseTheTasksError) {
  // Coroutines are started through a component, and this empty one serves only as their owner.
  struct Host : engine::Component {};
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  engine::TaskCompletionSource<int> ok;
  engine::TaskCompletionSource<> failing;
  bool finished = false;
  host->StartCoroutine(WaitBoth(ok.Task(), failing.Task(), &finished));
  // Several frames pass with neither task complete, and the routine must still be at its first
  // wait.
  app.Step(3);
  EXPECT_FALSE(finished);
  ok.SetResult(5);
  app.Step(2);
  EXPECT_TRUE(finished);
  // The error of the second task is raised inside the routine at its wait. Nothing there catches
  // it, so its message ends up in the log.
  failing.SetException(std::make_exception_ptr(std::runtime_error("download failed")));
  app.Step(2);
  EXPECT_TRUE(app.log().Contains("download failed"));
}


class AtlasTest : public ExtensionsTest {
protected:
  void SetUp() override {
    // The files live in the application's own data folder. They are all written before the
    // resource root is pointed at them.
    root = app.dataDir() / "assets";
    std::filesystem::create_directories(root / "Sprites");
    WriteAtlas("Props", {"coin", "gem"});
    WriteAtlas("DefaultAtlas", {"coin"});
    WriteAtlas("ItemAtlas", {"key"});
    WriteAtlas("AvatarAtlas", {"head_1"});
    engine::Resources::SetRoot(root.string());
  }
  // The root is set through a static call and outlives the fixture, so it must be replaced here or
  // later tests would go on using this folder.
  void TearDown() override { engine::Resources::SetRoot(""); }

  void WriteAtlas(const std::string& name, std::vector<std::string> sprites) {
    std::string json = R"({"sprites": [)";
    for (size_t i = 0; i < sprites.size(); ++i) {
      // The width grows with the position, 10 for the first sprite and 11 for the second, so a
      // test can tell from its size which sprite it was given.
      json += (i ? "," : "") + std::string(R"({"name": ")") + sprites[i] + R"(", "size": [)" + std::to_string(10 + i) +
              R"(, 8], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": "#ffffff"}]})";
    }
    json += "]}";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "Sprites" / (name + ".json")) << json;
  }

  std::filesystem::path root;
};

TEST_F(AtlasTest, SpritesByAtlasAndName) {
  engine::Image* image = MakeImage(false);
  // The part before the slash names the atlas and the rest the sprite. A width of 11 proves that
  // the second entry was picked.
  EngineExten::SetSprite(image, "Props/gem");
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->rect().width, 11);
  EngineExten::SetSprite(image, "coin");  // DefaultAtlas
  ASSERT_NE(image->sprite(), nullptr);
  // Pointers are compared: repeated lookups must hand out the same sprite object, whichever way
  // the atlas is given.
  EXPECT_EQ(image->sprite(), EngineExten::GetSprite("coin", "DefaultAtlas"));
  EXPECT_EQ(EngineExten::GetSprite("Props/coin"), EngineExten::GetSprite("coin", "Props"));
  EXPECT_EQ(EngineExten::GetSprite("/coin"), nullptr);  // a leading "/" keeps the whole name, in DefaultAtlas

  EngineExten::SetSprite(image, "Nowhere/coin");  // no such atlas: unchanged
  EXPECT_NE(image->sprite(), nullptr);
  EngineExten::SetSprite(image, "Props/missing");  // the atlas lacks it: blank
  EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(AtlasTest, ItemAndAvatarSprites) {
  engine::Image* image = MakeImage(false);
  EngineExten::SetItemSprite(image, "key");
  const engine::SpritePtr key = image->sprite();
  ASSERT_NE(key, nullptr);
  // Unlike SetSprite, which blanks the image when the atlas lacks the name, this leaves the old
  // sprite in place and logs the reason.
  EngineExten::SetItemSprite(image, "lock");
  EXPECT_EQ(image->sprite(), key);
  EXPECT_TRUE(app.log().Contains("Sprites/ItemAtlas 图集中没有 : lock"));

  // A web address is not looked up as an atlas sprite, so the image stays as it was.
  EngineExten::SetAvatarSprite(image, "https://cdn/head.png");
  EXPECT_EQ(image->sprite(), key);
  EngineExten::SetAvatarSprite(image, "head_1");
  EXPECT_NE(image->sprite(), key);
  EngineExten::SetMainBGSprite(image, "bg");  // no such atlas here
  EXPECT_NE(image->sprite(), nullptr);

  std::filesystem::remove(root / "Sprites" / "ItemAtlas.json");
  engine::Resources::SetRoot(root.string());  // forget the cached atlas
  EngineExten::SetItemSprite(image, "key");
  // A missing atlas has its own message, distinct from the one for a sprite missing from an
  // existing atlas.
  EXPECT_TRUE(app.log().Contains("Sprites/ItemAtlas 图集不存在"));
}

TEST_F(AtlasTest, PictureFilesAreReadOnlyFromTheGameFolders) {
  engine::Image* image = MakeImage(false);
  // The refused path appears in the log. The second path is inside an allowed folder but has no
  // file, and the image still ends up without a sprite.
  EngineExten::LoadSpriteInFile(image, "/etc/passwd", 64, 64);
  EXPECT_TRUE(app.log().Contains("[EngineExten] refused a path outside the game's folders: /etc/passwd"));
  EngineExten::LoadSpriteInFile(image, (app.dataDir() / "missing.png").string(), 64, 64);
  EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(AtlasTest, PictureFilesBecomeSpritesOfTheirOwnSize) {
  engine::Image* image = MakeImage(false);
  // Our writer's RGBA, and a grey picture from the system's PNG library.
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255,
                          10, 20, 30, 255, 40, 50, 60, 0, 70, 80, 90, 255};
  const auto colour = (app.dataDir() / "colour.png").string();
  ASSERT_TRUE(engine::PngWriter::Write(colour, 3, 2, rgba));
  // The 64 by 64 passed here does not decide the size: the texture takes 3x2 from the file.
  EngineExten::LoadSpriteInFile(image, colour, 64, 64);
  ASSERT_TRUE(image->sprite());
  const auto& texture = *image->sprite()->texture();
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_TRUE(std::equal(std::begin(rgba), std::end(rgba), texture.data()));
  EXPECT_EQ(image->sprite()->rect().width, 3);
  EXPECT_EQ(image->sprite()->pivot(), (engine::Vector2{0.5f, 0.5f}));

  // One byte per pixel with no alpha. Loading has to spread each value over red, green and blue
  // and add full opacity.
  const uint8_t grey[] = {0, 64, 128, 255};
  // libpng's simplified interface expects a zeroed structure with its version set before the call.
  // The row stride of 0 further down lets the library work it out from the width.
  png_image written{};
  written.version = PNG_IMAGE_VERSION;
  written.width = 2;
  written.height = 2;
  written.format = PNG_FORMAT_GRAY;
  const auto greyPath = (app.dataDir() / "grey.png").string();
  ASSERT_TRUE(png_image_write_to_file(&written, greyPath.c_str(), 0, grey, 0, nullptr));
  EngineExten::LoadSpriteInFile(image, greyPath, 64, 64);
  ASSERT_TRUE(image->sprite());
  // The last byte, 255, lands at (1, 1) and the first, 0, at (0, 0).
  EXPECT_EQ(image->sprite()->texture()->GetPixel(1, 1), engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(image->sprite()->texture()->GetPixel(0, 0), engine::Color32(0, 0, 0, 255));

  // A broken file leaves the sprite as it was and says why.
  const auto broken = (app.dataDir() / "broken.png").string();
  // The signature is valid, so the failure comes from the content behind it and not from a check
  // of the first bytes.
  std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n and nothing after";
  const engine::SpritePtr before = image->sprite();
  EngineExten::LoadSpriteInFile(image, broken, 64, 64);
  EXPECT_EQ(image->sprite(), before);
  EXPECT_TRUE(app.log().Contains("[EngineExten] LoadSpriteInFile: " + broken));
}


TEST_F(ExtensionsTest, ShaderPropertyTakesRandomWholeNumbersOnItsTimer) {
  GameObject* go = GameObject::Create("flame");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* control = go->AddComponent<RendererShaderPropertyRandomControl>();
  // The fields are filled in before the first Step, because that is when Start runs.
  control->mPropertyName_ = "_Frame";
  control->mMaxVal_ = 3;
  control->mChangeTime_ = 0.1f;
  app.Step();  // Start: the timer is set, nothing written yet
  EXPECT_FALSE(renderer->propertyBlock().Has(engine::Shader::PropertyToID("_Frame")));
  // A quarter of a second covers two periods of 0.1, so at least one value must have been written.
  app.RunFor(0.25);
  ASSERT_TRUE(renderer->propertyBlock().Has(engine::Shader::PropertyToID("_Frame")));
  for (int i = 0; i < 30; ++i) {
    app.Step();
    // The maximum is exclusive: 3 allows 0, 1 and 2. The value is checked on each of 30 frames,
    // since a new one may arrive on any of them.
    const float v = renderer->propertyBlock().GetFloat("_Frame");
    ASSERT_TRUE(v == 0 || v == 1 || v == 2) << v;
  }
  // Without a renderer it never writes anything.
  GameObject::Create("bare")->AddComponent<RendererShaderPropertyRandomControl>();
  // There is nothing to compare here; stepping through Start and the updates without a failure is
  // the whole check.
  app.Step(3);
}

}  // namespace
