#pragma once
// The framework's shared scratch: one text builder, four reusable result
// buffers for physics queries, the engine layer names and a byte-size text.
// Everything here is shared without a lock (main thread only): take the text
// or the buffer's contents before anyone else asks for it.
#include <string>
#include <vector>

#include "core/extensions/PhysicsTypes.h"

namespace ZelmoCoreEx::Tools {

class GlobleUtil {
public:
  static std::string& GetGlobleStringBuilder(bool clearStringBuilder = true);

  static void RefreshEngineLayerNamesData() {}
  // Nothing fills the table in this program: always null.
  static const std::vector<std::string>* GetEngineLayerNames() { return nullptr; }

  // The shared buffer: unchanged for newSize <= 0 (possibly null) or when it
  // already holds newSize slots and forceNew is false; else a new buffer of
  // exactly newSize empty slots.
  static std::vector<const core::physics::Collider*>* GetGlobleColliderArray(int newSize, bool forceNew = false);
  static std::vector<const core::physics::Collider2D*>* GetGlobleCollider2DArray(int newSize, bool forceNew = false);
  static std::vector<core::physics::RaycastHit>* GetGlobleRaycastHitArray(int newSize, bool forceNew = false);
  static std::vector<core::physics::RaycastHit2D>* GetGlobleRaycastHit2DArray(int newSize, bool forceNew = false);

  // Bytes in B, K, M, G, T or P, rounded half to even after the unit is
  // chosen (1536 gives "2K", 1048575 gives "1024K"). 1024^6 and more (an
  // infinite size too) throws std::out_of_range.
  static std::string FormatFileSize(double size);
};

}  // namespace ZelmoCoreEx::Tools
