// The clip-animation player, on the fake clock: the advance counted in
// frames per play type, the quad of each flip code, sub-meshes by texture,
// arrays that only grow, the mirror, suits and what a bad index does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/testing/HeadlessApp.h"
#include "runtime/animation/ClipAnimation.h"
#include "tests/runtime_animation/ClipFixtures.h"

namespace {

using namespace cliptest;
using ZelmoCoreEx::ClipAnimation;
using PlayType = ZelmoCoreEx::ClipAnimation::PlayType;

// Sprites are 10 x 4 modules cut at (2, 3) out of 64 x 32 textures; a world
// unit is a pixel (DefaultScale_ 1), so positions read as frame pixels.
json Clip(const json& frames, const json& actions, const json& transforms = json::array()) {
  json d = json::parse(R"({
    "textures": [{"name": "T0"}, {"name": "T1"}],
    "modules": [{"name": "m0", "texture": 0, "rect": [2, 3, 10, 4]},
                {"name": "m1", "texture": 1, "rect": [2, 3, 10, 4]}],
    "mech": [[0, 0, 0, 0, 0]]
  })");
  // The frames and actions vary per test, while both modules share one rectangle and differ only
  // in texture. A change of texture therefore never moves a corner.
  d["frames"] = frames;
  d["actions"] = actions;
  d["transforms"] = transforms;
  return d;
}

json OneSpriteFrames(int count) {
  json frames = json::array();
  // Frame i puts its sprite at x = i, so frames can be told apart. The extra pair of braces around
  // the sprite matters: without it the list of pairs would become one object instead of an array
  // holding one.
  for (int i = 0; i < count; ++i) frames.push_back({{"sprites", {{{"module", "m0"}, {"at", {i, 0}}}}}});
  return frames;
}

json Steps(std::initializer_list<int> durations) {
  // Made as an array explicitly, so that an empty list of durations still gives an array.
  json seqs = json::array();
  int frame = 0;
  for (int d : durations) seqs.push_back({{"frame", frame++}, {"duration", d}});
  return {{"sequences", seqs}};
}

// Runs players in a headless app in which Step passes whole frames. Spawn builds the file, the
// asset and the player in one go; the helpers read back the step reached and the mesh built. Tests
// that loop over cases destroy their player at the end of each, so that it does not run on beside
// the next one.
class ClipPlayer : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;

  ClipAnimation* Spawn(const json& description, std::vector<engine::MaterialPtr> materials = {}) {
    if (materials.empty()) materials = {TexturedMaterial(64, 32), TexturedMaterial(64, 32)};
    asset = MakeAsset(Write(description), materials);
    // Set before the player receives the asset, so that its first build already works in pixels.
    asset->DefaultScale_ = 1;
    engine::GameObject* go = engine::GameObject::Create("Player");
    auto* p = go->AddComponent<ClipAnimation>();
    p->SetClipAnimationDataAsset_(asset);
    return p;
  }
  // The step after each of n frames.
  std::vector<int> StepsOver(ClipAnimation* p, int n) {
    std::vector<int> steps;
    for (int i = 0; i < n; ++i) {
      app.Step();
      steps.push_back(p->GetCurrentSequenceID());
    }
    return steps;
  }
  static const engine::Mesh& MeshOf(ClipAnimation* p) { return *p->mesh(); }
  // Vertex arrays never shrink, so their size says nothing about what is drawn. A frame that shows
  // nothing is one whose sub-meshes all have empty triangle lists.
  static bool NoTriangles(ClipAnimation* p) {
    for (int i = 0; i < p->mesh()->subMeshCount(); ++i) {
      if (!p->mesh()->GetTriangles(i).empty()) return false;
    }
    return true;
  }
  // The asset of the latest Spawn; a second call replaces it.
  std::shared_ptr<ZelmoCoreEx::ClipAnimationDataAsset> asset;
};

TEST_F(ClipPlayer, StepsAdvanceByCountedFramesForEachPlayType) {
  struct Case {
    const char* what;
    std::initializer_list<int> durations;
    PlayType type;
    float timeScale;
    std::vector<int> steps;
  };
  // The counter goes up by the time scale each frame, and the step changes when it reaches the
  // duration. With durations 2 and 3 the second frame reaches 2 and enters step 1, and three
  // frames later it wraps to 0. At half speed the counter needs four frames to reach 2.
  const Case cases[] = {
      {"loop of 2 and 3", {2, 3}, PlayType::eCircle, 1, {0, 1, 1, 1, 0, 0, 1}},
      {"steps of 0 advance every frame", {0, 0, 0}, PlayType::eCircle, 1, {1, 2, 0, 1, 2}},
      {"half speed", {2, 3}, PlayType::eCircle, 0.5f, {0, 0, 0, 1, 1}},
      {"play once stops on the last", {1, 1, 1}, PlayType::eNotCircle, 1, {1, 2, 2, 2, 2}},
      {"hold never moves", {1, 1}, PlayType::eHold, 1, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClipAnimation* p = Spawn(Clip(OneSpriteFrames(3), json::array({Steps(c.durations)})));
    app.Step();  // first frame: Start
    // Set after the first frame and before PlayAction, so the whole counted stretch runs at this
    // scale.
    p->TimeScale_ = c.timeScale;
    p->PlayAction(0, c.type, false);
    EXPECT_EQ(StepsOver(p, static_cast<int>(c.steps.size())), c.steps);
    engine::GameObject::DestroyImmediate(p->gameObject());
  }
}

TEST_F(ClipPlayer, PlayOnceRaisesItsEndOncePerPlaythrough) {
  ClipAnimation* p = Spawn(Clip(OneSpriteFrames(3), json::array({Steps({1, 1, 1})})));
  p->SetPlayType(PlayType::eNotCircle);
  int ends = 0;
  p->OnPlayOverWhenNotCircle().Add([&] { ++ends; });
  app.Step(20);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(p->IsPlayEndWhenNotCircle_);
  EXPECT_EQ(p->GetCurrentSequenceID(), 2);
  // The false makes the action start over even though it is already the current one; with true the
  // call would do nothing.
  p->PlayAction(0, false);
  app.Step(20);
  EXPECT_EQ(ends, 2) << "a new playthrough ends again";

  // A handler that starts the action over keeps its restart and hears the next end.
  p->OnPlayOverWhenNotCircle().Add([&] {
    if (ends < 4) p->PlayAction(0, false);
  });
  p->PlayAction(0, false);
  app.Step(3);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(p->GetCurrentSequenceID(), 0);
  app.Step(3);
  EXPECT_EQ(ends, 4);
}

TEST_F(ClipPlayer, HoldRebuildsOnlyWhenTheStepIsChangedAndForced) {
  ClipAnimation* p = Spawn(Clip(OneSpriteFrames(2), json::array({Steps({1, 1})})));
  p->SetPlayType(PlayType::eHold);
  app.Step(3);
  EXPECT_EQ(p->PreFrameID_, 0);
  // Writing the field alone is not enough under hold: PreFrameID_ tells which frame was built
  // last, and it stays 0 until a rebuild is asked for.
  p->CurrentSequenceID_ = 1;
  app.Step();
  EXPECT_EQ(p->PreFrameID_, 0) << "nothing asked for a rebuild";
  p->OnCurrentSequenceIDChanged();
  app.Step();
  EXPECT_EQ(p->PreFrameID_, 1);
  EXPECT_TRUE(p->IsShowSequenceIDInInspector());
}

TEST_F(ClipPlayer, AnActionOutsideTheTableNeitherAdvancesNorDraws) {
  ClipAnimation* p = Spawn(Clip(OneSpriteFrames(2), json::array({Steps({1, 1})})));
  app.Step();
  p->PlayAction(1, false);  // ActionCount_ itself: its step lies past the sequence table
  app.Step(3);
  EXPECT_EQ(p->GetCurrentSequenceID(), 0);
  // Action 1 resolves through the offset table's extra end entry to step 2 of a table of two. The
  // frame counter runs, 3 after three frames, but there is no step to advance from or frame to
  // draw. Action 7 has no offset at all, so not even the counter moves.
  EXPECT_FLOAT_EQ(p->GetCurrentSequenceDuration(), 3);
  EXPECT_EQ(p->PreFrameID_, -1);
  EXPECT_TRUE(NoTriangles(p));
  p->PlayAction(7, false);
  app.Step(3);
  EXPECT_FLOAT_EQ(p->GetCurrentSequenceDuration(), 0) << "past ActionCount_: no counting at all";
  EXPECT_TRUE(app.log().Errors().empty());
}

// One sprite of the 10 x 4 module at (0, 0) with each flip code: where its
// four slots land and which texture corners they take.
TEST_F(ClipPlayer, EachFlipCodePlacesTurnsAndMirrorsTheQuad) {
  // Texture coordinates of the module, half a texel inside.
  const float uL = 5 / 128.f, uR = 23 / 128.f, vB = 51 / 64.f, vT = 57 / 64.f;
  struct Case {
    int code;
    engine::Vector2 corners[4];
    bool uSwapped;
  };
  // Slots 0 to 3 are bottom left, bottom right, top left and top right before turning. Frame y
  // points down and world y up, so the quad lies below 0. The angles run clockwise: for code 3,
  // slot 0 is (-5, -2) from the centre, turns to (-2, 5), and added to (2, -5) lands on (0, 0).
  const Case cases[] = {
      {0, {{0, -4}, {10, -4}, {0, 0}, {10, 0}}, false},
      {1, {{4, -10}, {4, 0}, {0, -10}, {0, 0}}, false},  // 270: turned a quarter, centre (2, -5)
      {2, {{10, 0}, {0, 0}, {10, -4}, {0, -4}}, false},
      {3, {{0, 0}, {0, -10}, {4, 0}, {4, -10}}, false},  // 90
      {4, {{0, -4}, {10, -4}, {0, 0}, {10, 0}}, true},
      {5, {{10, 0}, {0, 0}, {10, -4}, {0, -4}}, true},
      {6, {{0, 0}, {0, -10}, {4, 0}, {4, -10}}, true},   // centred at (2, 5) frame pixels, turned 90
      {7, {{4, -10}, {4, 0}, {0, -10}, {0, 0}}, true},
      {9, {{-5, -2}, {5, -2}, {-5, 2}, {5, 2}}, false},  // not a code: no turn, no offset
  };
  for (const auto& c : cases) {
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE("code " + std::to_string(c.code) + (mirrored ? " mirrored" : ""));
      json frames = json::array({{{"sprites", {{{"module", "m0"}, {"flip", c.code}}}}}});
      ClipAnimation* p = Spawn(Clip(frames, json::array({Steps({5})})));
      // The mirror negates x about the object's origin, not about the sprite's centre, so a sprite
      // from 0 to 10 goes to 0 to -10.
      p->SetFlipY(mirrored);
      p->OnFilpYChanged();
      app.Step();
      const engine::Mesh& m = MeshOf(p);
      ASSERT_EQ(m.vertices.size(), 4u);
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(m.vertices[k].x, mirrored ? -c.corners[k].x : c.corners[k].x, 1e-5) << "slot " << k;
        EXPECT_NEAR(m.vertices[k].y, c.corners[k].y, 1e-5) << "slot " << k;
      }
      // Half a texel in from each edge of a module 10 wide at x = 2: 2.5 / 64 = 5 / 128 and 11.5 /
      // 64 = 23 / 128. Codes 4 to 7 swap the two.
      const float left = c.uSwapped ? uR : uL, right = c.uSwapped ? uL : uR;
      EXPECT_FLOAT_EQ(m.uv[0].x, left);
      EXPECT_FLOAT_EQ(m.uv[1].x, right);
      EXPECT_FLOAT_EQ(m.uv[2].x, left);
      EXPECT_FLOAT_EQ(m.uv[3].x, right);
      // v counts from the bottom of the texture: the top edge is 1 - 3.5 / 32 = 57 / 64, the
      // bottom 1 - 6.5 / 32 = 51 / 64. No flip code swaps them.
      EXPECT_FLOAT_EQ(m.uv[0].y, vB);
      EXPECT_FLOAT_EQ(m.uv[3].y, vT);
      // The index order is the same with and without the mirror, so mirroring reverses the
      // winding.
      EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 2, 1, 2, 3, 1}));
      engine::GameObject::DestroyImmediate(p->gameObject());
    }
  }
}

TEST_F(ClipPlayer, TransformsTurnScaleAndTint) {
  const json transforms = json::parse(R"([
    {"rotation": 90, "scale": [2, 0.5], "color": "#80FF4000"},
    {"rotation": 0, "scale": [3, 1], "color": [0.5, 0.25, 1, 1]}])");
  struct Case {
    int code, transform;
    engine::Vector2 corners[4];
    engine::Color32 colour;
  };
  // For the first row, slot 0 starts at (-10, -1) from the centre, turns clockwise to (-1, 10) and
  // lands on (4, 8). For the second it starts at (-5, -6), turns to (6, -5) and lands on (8, -10).
  // The second tint rounds 127.5 to 128 and 63.75 to 64.
  const Case cases[] = {
      // Code 0 turned 90 by its transform, half extents 10 x 1 around (5, -2).
      {0, 0, {{4, 8}, {4, -12}, {6, 8}, {6, -12}}, {255, 64, 0, 128}},
      // Code 1 swaps the scales: (1, 3) for (3, 1); base angle 270 around (2, -5).
      {1, 1, {{8, -10}, {8, 0}, {-4, -10}, {-4, 0}}, {128, 64, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    json frames = json::array({{{"sprites", {{{"module", "m0"}, {"flip", c.code}, {"transform", c.transform}}}}}});
    ClipAnimation* p = Spawn(Clip(frames, json::array({Steps({5})}), transforms));
    app.Step();
    const engine::Mesh& m = MeshOf(p);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(m.vertices[k].x, c.corners[k].x, 1e-5) << "slot " << k;
      EXPECT_NEAR(m.vertices[k].y, c.corners[k].y, 1e-5) << "slot " << k;
      EXPECT_EQ(m.colors[k], c.colour);
    }
    engine::GameObject::DestroyImmediate(p->gameObject());
  }
}

TEST_F(ClipPlayer, TintChannelsRoundHalfToEven) {
  // Every byte must survive the way to float and back.
  for (int k = 0; k <= 255; ++k) EXPECT_EQ(ZelmoCoreEx::ClipColorByte(k / 255.f), k);
  EXPECT_EQ(ZelmoCoreEx::ClipColorByte(0.5f), 128);           // 127.5: to the even neighbour
  EXPECT_EQ(ZelmoCoreEx::ClipColorByte(2.5f / 255.f), 2);  // where rounding half up would give 3
  EXPECT_EQ(ZelmoCoreEx::ClipColorByte(-1), 0);
  EXPECT_EQ(ZelmoCoreEx::ClipColorByte(7), 255);
  // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast.
  EXPECT_EQ(ZelmoCoreEx::ClipColorByte(std::nanf("")), 0);
}

TEST_F(ClipPlayer, TextureRunsMakeSubMeshesAndArraysOnlyGrow) {
  json frames = json::parse(R"([
    {"sprites": [{"module": "m0"}, {"module": "m0", "at": [20, 0]}, {"module": "m1", "at": [40, 0]},
                 {"module": "m0", "at": [60, 0]}, {"module": "m0", "at": [80, 0]}]},
    {"sprites": [{"module": "m0"}, {"module": "m0", "at": [20, 0]}]}])");
  auto m0 = TexturedMaterial(64, 32), m1 = TexturedMaterial(64, 32);
  ClipAnimation* p = Spawn(Clip(frames, json::array({Steps({1, 1})})), {m0, m1});
  // Holds the first frame, so that only the forced rebuilds below change the mesh.
  p->SetPlayType(PlayType::eHold);
  p->ZSpacing_ = 0.5f;
  p->OnFilpYChanged();  // rebuild with the spacing
  app.Step();
  const engine::Mesh& m = MeshOf(p);
  // Three and not two: a sub-mesh is a run of neighbouring sprites with one texture. Joining both
  // runs of m0 would draw the last two sprites out of order.
  ASSERT_EQ(m.subMeshCount(), 3);
  EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
  EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{8, 10, 9, 10, 11, 9}));
  EXPECT_EQ(m.GetTriangles(2), (std::vector<int>{12, 14, 13, 14, 15, 13, 16, 18, 17, 18, 19, 17}));
  EXPECT_EQ(p->materialIndexBuffer, (std::vector<int>{0, 1, 0}));
  auto* renderer = p->gameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<engine::MaterialPtr>{m0, m1, m0}));
  // Vertex 8 is the first of sprite 2, with two sprites drawn before it: 2 * 0.5 = 1.
  EXPECT_FLOAT_EQ(m.vertices[8].z, 1.0f) << "z steps after each drawn sprite";
  ASSERT_EQ(m.vertices.size(), 20u);

  p->CurrentSequenceID_ = 1;
  p->OnCurrentSequenceIDChanged();
  app.Step();
  // m is still the same mesh object, filled again in place. The smaller frame is drawn by its
  // triangle lists alone, while the old vertices stay unused behind it.
  EXPECT_EQ(m.vertices.size(), 20u) << "the arrays keep their 20 slots";
  EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
  EXPECT_EQ(m.subMeshCount(), 3);
  EXPECT_TRUE(m.GetTriangles(1).empty());
  EXPECT_TRUE(m.GetTriangles(2).empty());
  EXPECT_EQ(renderer->sharedMaterials().size(), 3u) << "unused slots keep their materials";
}

TEST_F(ClipPlayer, TheOverrideMirrorReplacesThePlayersOwn) {
  ClipAnimation* p = Spawn(Clip(OneSpriteFrames(1), json::array({Steps({5})})));
  p->SetFlipY(true);
  // These fields are written directly, so the rebuild has to be asked for. SetOverrideFlipY at the
  // end of the test asks for its own.
  p->UseOverrideFlip_ = true;
  p->OverrideFlipY_ = false;
  p->OnFilpYChanged();
  app.Step();
  EXPECT_NEAR(MeshOf(p).vertices[1].x, 10, 1e-5) << "FlipY_ has no effect under the override";
  p->DisableOverrideFlipY();
  p->OnFilpYChanged();
  app.Step();
  EXPECT_NEAR(MeshOf(p).vertices[1].x, -10, 1e-5);
  p->SetOverrideFlipY(false);
  app.Step();
  EXPECT_NEAR(MeshOf(p).vertices[1].x, 10, 1e-5);
}

TEST_F(ClipPlayer, SpritesThatFailACheckAreSkippedAndLoggedOnce) {
  json frames = json::parse(R"([
    {"sprites": [{"module": "m0"}, {"module": "m0", "at": [20, 0]}, {"module": "m0", "at": [40, 0]}]},
    {"sprites": [{"module": "m0"}, {"module": "m1", "at": [20, 0]}, {"module": 9, "at": [40, 0]},
                 {"module": "m0", "transform": 4}, {"module": "m0", "at": [60, 0]}]},
    {"sprites": [{"module": "m0"}]}])");
  json d = Clip(frames, json::array({Steps({1, 1, 1})}));
  // The middle frame begins at sprite 3 as usual. Only the last one is sent to 60000, in a table
  // of nine.
  d["frameOffsets"] = json::parse("[0, 3, 60000, 60001]");  // the last frame's sprite lies past the table
  auto plain = std::make_shared<engine::Material>();     // no main texture: as good as none
  ClipAnimation* p = Spawn(d, {TexturedMaterial(64, 32), plain});
  p->SetPlayType(PlayType::eHold);
  p->ZSpacing_ = 1;
  p->OnFilpYChanged();
  app.Step();
  const engine::Mesh& m = MeshOf(p);
  // A copy and not a reference, because the next build writes into the same array.
  const engine::Vector3 third = m.vertices[8];
  p->CurrentSequenceID_ = 1;
  p->OnCurrentSequenceIDChanged();
  app.Step();
  // Drawn: sprites 0 and 4 of the frame; 1 (no texture), 2 (no module), 3 (no transform) skipped.
  EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 2, 1, 2, 3, 1, 16, 18, 17, 18, 19, 17}));
  EXPECT_EQ(m.vertices[8].x, third.x) << "a skipped sprite's slots keep what they held";
  EXPECT_FLOAT_EQ(m.vertices[16].z, 1) << "skipped sprites add no depth";
  p->CurrentSequenceID_ = 2;
  p->OnCurrentSequenceIDChanged();
  app.Step();
  EXPECT_TRUE(NoTriangles(p));
  // Goes back to the frame with three bad sprites, to show that meeting them again logs nothing
  // new.
  p->CurrentSequenceID_ = 1;
  p->OnCurrentSequenceIDChanged();
  app.Step(3);
  const auto errors = app.log().Errors();
  ASSERT_EQ(errors.size(), 4u) << "texture, module, transform and sprite: once each";
  EXPECT_NE(errors[0].find("texture 1 of 2 has no material with a main texture"), std::string::npos) << errors[0];
}

TEST_F(ClipPlayer, SuitsSwapTheMaterialOfOneTexture) {
  auto source = TexturedMaterial(64, 32), suit = TexturedMaterial(64, 32);
  ClipAnimation* p = Spawn(Clip(OneSpriteFrames(1), json::array({Steps({5})})), {source, TexturedMaterial(64, 32)});
  // Added after the player has its asset: SetSuit looks the suits up when it is called.
  asset->SuitMaterialsDic_[0] = {suit};
  auto* renderer = p->gameObject()->GetComponent<engine::MeshRenderer>();
  p->SetSuit(0, 0);
  app.Step();
  EXPECT_EQ(p->GetSuit(0), 0);
  EXPECT_EQ(renderer->sharedMaterials()[0], suit);
  p->SetSuit(0, 3);  // past the suits: nothing changes
  EXPECT_EQ(p->GetSuit(0), 0);
  EXPECT_EQ(p->RunningMaterialList_[0], suit);
  p->SetSuit(0, -1);
  EXPECT_EQ(p->GetSuit(0), -1);
  EXPECT_EQ(p->RunningMaterialList_[0], source);
  // Stands in for a recorded suit. Writing the entry changes no material by itself; RefreshSuit
  // puts it on.
  p->SuitChangeDic_[0] = 0;
  p->RefreshSuit(0);
  EXPECT_EQ(p->RunningMaterialList_[0], suit);
  p->ClearAllSuitInfo();
  EXPECT_EQ(p->RunningMaterialList_[0], source);
  EXPECT_EQ(p->GetSuit(0), -1);

  // Positions outside the running materials change nothing, the saved ones included.
  p->SetSuit(5, 0);
  // Planted directly, because a saved entry can hold a position that SetSuit would have refused.
  // RefreshSuit has to check it as well.
  p->SuitChangeDic_[-2] = 0;
  p->RefreshSuit(-2);
  EXPECT_EQ(p->GetSuit(5), -1);
  EXPECT_EQ(p->RunningMaterialList_.size(), 2u);
  EXPECT_EQ(app.log().Errors().size(), 1u) << "logged once";

  // Suits recorded before the first frame are put on then.
  engine::GameObject* go = engine::GameObject::Create("Recorded");
  auto* q = go->AddComponent<ClipAnimation>();
  q->SuitChangeDic_[0] = 0;
  q->SetClipAnimationDataAsset_(asset);  // a new asset forgets the suits...
  EXPECT_EQ(q->GetSuit(0), -1);
  q->SuitChangeDic_[0] = 0;  // ...so record it again, as a loaded scene would
  app.Step();
  EXPECT_EQ(q->RunningMaterialList_[0], suit);
}

TEST_F(ClipPlayer, ANewAssetStartsOverAndANewStartReleasesTheOldMesh) {
  ClipAnimation* p = Spawn(Clip(OneSpriteFrames(2), json::array({Steps({1, 1}), Steps({1, 1})})));
  app.Step();
  p->PlayAction(1, false, 1, 0.5f);
  p->Pause();
  EXPECT_TRUE(p->IsPause());
  EXPECT_EQ(p->GetCurrentActionID(), 1);
  // Had it restarted the action, the pause would have been lifted.
  p->PlayAction(1, true);  // the same action: nothing happens
  EXPECT_TRUE(p->IsPause());
  const engine::MeshPtr old = p->mesh();
  auto* filter = p->gameObject()->GetComponent<engine::MeshFilter>();
  // Has a single action, so keeping action 1 from the old asset would point outside its table.
  auto other = MakeAsset(Write(Clip(OneSpriteFrames(1), json::array({Steps({3})}))), {TexturedMaterial(64, 32)});
  p->SetClipAnimationDataAsset_(other);
  EXPECT_EQ(p->GetCurrentActionID(), 0);
  EXPECT_EQ(p->GetCurrentSequenceID(), 0);
  EXPECT_FALSE(p->IsPause());
  // The change happens inside the call, with no frame in between. old keeps the first mesh alive,
  // so its address cannot be reused, and a use count of 1 shows that both the player and its
  // filter have let go.
  EXPECT_NE(p->mesh(), old);
  EXPECT_EQ(filter->mesh, p->mesh());
  EXPECT_EQ(old.use_count(), 1) << "only this test still holds the old mesh";
}

TEST_F(ClipPlayer, AnUnreadableAssetShowsNothingAndLogsOnce) {
  json d = Clip(OneSpriteFrames(1), json::array({Steps({1})}));
  d["mech"] = json::array();  // fails to load
  ClipAnimation* p = Spawn(d);
  app.Step(10);
  EXPECT_FALSE(p->valid);
  EXPECT_FALSE(p->mesh());
  // The one line comes from the load that is allowed to log. Asking loudly in each build would
  // have added one per frame.
  EXPECT_EQ(app.log().Errors().size(), 1u) << "the per-frame build asks quietly";
}

TEST_F(ClipPlayer, TheAttackBoxOutlineFollowsTheObjectAndTheMirror) {
  json d = Clip(OneSpriteFrames(1), json::array({Steps({5})}));
  // The second number picks the attack box, here the one that has a size.
  d["frames"][0]["boxes"] = {0, 1};
  d["attackBoxes"] = json::parse("[[0, 0, 0, 0], [4, 6, 14, 26]]");  // (4, 6) 10 x 20
  ClipAnimation* p = Spawn(d);
  asset->DefaultScale_ = 0.5f;
  p->transform()->SetLocalPosition({1, 2, 3});
  p->transform()->SetLocalScale({2, 3, 1});
  auto box = p->AttackBoxOutline();
  ASSERT_TRUE(box);
  // The box's centre is (9, 16) in frame pixels. Times 0.5 with y turned over it is (4.5, -8),
  // times the local scale (9, -24), plus the position (10, -22). The size is 10 * 0.5 * 2 = 10 by
  // 20 * 0.5 * 3 = 30.
  EXPECT_FLOAT_EQ(box->centre.x, 10);
  EXPECT_FLOAT_EQ(box->centre.y, -22);
  EXPECT_FLOAT_EQ(box->centre.z, 3);
  EXPECT_FLOAT_EQ(box->size.x, 10);
  EXPECT_FLOAT_EQ(box->size.y, 30);
  p->SetFlipY(true);
  // Only the offset from the object is mirrored: 1 - 9 = -8. No frame has been stepped, so the
  // outline is worked out when asked for and not taken from the mesh.
  EXPECT_FLOAT_EQ(p->AttackBoxOutline()->centre.x, -8);
  d["frames"][0]["boxes"] = {0, 0};  // box 0 has no size
  EXPECT_FALSE(Spawn(d)->AttackBoxOutline());
}

}  // namespace
