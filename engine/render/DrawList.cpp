/*
 * Builds a frame's batches over shared vertex and index arrays, and hashes the result. Begin fixes
 * where a batch's indices start, AddTriangle extends the last batch, and End removes that batch if
 * it stayed empty, so a triangle needs a Begin before it. Fingerprint covers the whole list and
 * BatchKey one batch; both pass the drawing settings through the same helper, which leaves out the
 * batch's source.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

DrawBatch& DrawList::Begin(const DrawBatch& settings) { return Begin(DrawBatch(settings)); }

DrawBatch& DrawList::Begin(DrawBatch&& settings) {
  batches.push_back(std::move(settings));
  // Overwrites the range that came with the settings, so an earlier batch can serve as a template:
  // with 12 indices in the list, the new batch starts at 12 and counts from 0.
  batches.back().firstIndex = static_cast<uint32_t>(indices.size());
  batches.back().indexCount = 0;
  return batches.back();
}

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 1099511628211ull;
      // Multiplying carries a change only towards higher bits, so the high bits are folded back
      // into the low ones after each word.
      h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};
// What a batch draws with, beside its triangles.
void Settings(Fnv& f, const DrawBatch& b) {
  // By id, not address: a new texture may take a freed one's place.
  f.Value(b.texture ? b.texture->id() : 0);
  f.Value(b.texture ? b.texture->version() : 0);
  f.Value(b.shader);
  for (const auto& [id, value] : b.properties.values()) {
    f.Value(id);
    f.Value(value);
  }
  f.Value(b.clipped);
  f.Value(b.clip);
  f.Value(b.screenToRect);
  f.Value(b.shine);
  f.Value(b.shineParams);
}
}  // namespace

uint64_t DrawList::Fingerprint() const {
  Fnv f;
  f.Value(width);
  f.Value(height);
  f.Value(clearColor);
  f.Bytes(vertices.data(), vertices.size() * sizeof(DrawVertex));
  f.Bytes(indices.data(), indices.size() * sizeof(uint32_t));
  for (const DrawBatch& b : batches) {
    Settings(f, b);
    f.Value(b.firstIndex);
    f.Value(b.indexCount);
  }
  return f.h;
}

uint64_t DrawList::BatchKey(size_t i) const {
  Fnv f;
  const DrawBatch& b = batches[i];
  Settings(f, b);
  // Clamped so that a batch whose range runs past the index array reads only what exists.
  const size_t end = std::min<size_t>(static_cast<size_t>(b.firstIndex) + b.indexCount, indices.size());
  for (size_t k = b.firstIndex; k < end; ++k) {
    const uint32_t v = indices[k];
    if (v < vertices.size()) {
      f.Value(vertices[v]);
    } else {
      f.Value(v);  // out of range: drawn as nothing, still told apart
    }
  }
  f.Value(b.indexCount);
  return f.h;
}

void DrawList::End() {
  if (!batches.empty() && batches.back().indexCount == 0) batches.pop_back();
}

}  // namespace engine
