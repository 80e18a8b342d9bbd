#pragma once
// The designer asset of one clip animation: the raw clip file, the world
// size of a texture pixel and the materials of its textures (with their
// suits, the alternative materials a player may swap in). The file is parsed
// on first use and the record shared by every player of the asset.
//
// Our asset files are JSON ("<name>.asset.json", loaded through Resources):
//   { "ClipAnimationBin_": "ClipAnimation/DemoClip",       the raw file (.bytes)
//     "DefaultScale_": 0.01,
//     "SourceMaterialList_": [ MATERIAL, ... ],              one per texture index
//     "SuitMaterialsDic_": { "0": [ MATERIAL, ... ] } }      texture index -> suits
// where MATERIAL is null (none), a material path (Material::Load), or
// { "texture": ATLAS, "material": PATH, "color": [r, g, b, a] }: a private
// copy of the material (default: the plain UI one) whose main texture is the
// sprite atlas ATLAS's picture. Texture coordinates come from its pixel size.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/Material.h"
#include "runtime/animation/ClipAnimationData.h"

namespace ZelmoCoreEx {

class ZelmoBinaryReader;
class ClipAnimationDataAsset;

// A clip file's bytes, as they are on disk (the ".bytes" asset kind).
struct ClipAnimationBin {
  std::string name;
  std::vector<uint8_t> bytes;
};

// One line of the import list (ReadMaterialsInfo).
struct ClipAnimationMaterialInfo {
  std::string TextureName_;
  ClipAnimationDataAsset* Data_ = nullptr;
  int SourceMaterialIndex_ = -1;
  int SuitPositionIndex_ = -1;
  int SuitChangeIndex_ = -1;
};

class ClipAnimationDataAsset {
public:
  std::string name;
  std::shared_ptr<ClipAnimationBin> ClipAnimationBin_;
  std::shared_ptr<ClipAnimationData> ClipAnimationData_;
  float DefaultScale_ = 0.01f;
  std::vector<engine::MaterialPtr> SourceMaterialList_;
  std::map<int, std::vector<engine::MaterialPtr>> SuitMaterialsDic_;

  // The parsed record, parsing the file on first use; null (logged unless
  // quiet) without a file or when it does not read. A failure caches
  // nothing, so the next call tries again.
  std::shared_ptr<ClipAnimationData> GetClipAnimationData(bool quiet);
  bool IsLoaded() const { return ClipAnimationData_ != nullptr; }
  void Clear() { ClipAnimationData_.reset(); }
  void DefaultScaleChanged();

  // Parses a whole clip file; throws what the reader throws.
  static std::shared_ptr<ClipAnimationData> ReadClipAnimationData(std::span<const uint8_t> bytes);
  // The import list of the file's header: the texture names (suits with
  // ".png"); makes SourceMaterialList_ and the suit lists empty slots to fill.
  std::vector<ClipAnimationMaterialInfo> ReadMaterialsInfo(ZelmoBinaryReader& reader);

  // An asset by resource path ("ClipAnimation/DemoClip"); null (logged) when
  // there is none or it is broken.
  static std::shared_ptr<ClipAnimationDataAsset> Load(const std::string& path);
  static std::shared_ptr<ClipAnimationDataAsset> FromJson(const std::string& fileName, const std::string& text);
  // Registers the asset and bytes kinds with Resources (done on first Load too).
  static void RegisterKinds();
};

}  // namespace ZelmoCoreEx
