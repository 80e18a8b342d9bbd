#pragma once
// Game assets by path. Owns the asset root, the registered asset kinds (a
// loader per C++ type, with the file extensions it reads), the cache of
// loaded assets, the queue of asynchronous loads and the addressable key
// table with its reference counts. Paths are confined to the asset root.
// Main thread only; the frame loop calls Resources::Tick() once a frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/io/Files.h"

namespace engine {

// A text file from the assets (.json, .txt, .bytes). name is the file name
// without extension; text is the content (a UTF-8 byte-order mark dropped,
// except in .bytes files, which stay byte for byte).
struct TextAsset {
  std::string name;
  std::string text;
};

class Resources;
class Addressables;

// Something that finishes on a later Resources::Tick(). Poll isDone() once
// a frame, or add a callback.
class AsyncOperation {
public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Runs once when the operation finishes; at once if it already has.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

protected:
  void AddCallback(std::function<void()> callback);

private:
  friend class Resources;
  friend class Addressables;
  void Finish();  // marks done and runs the callbacks (each guarded)
  bool done_ = false;
  std::vector<std::function<void()>> callbacks_;
};

template <class T>
class ResourceRequest : public AsyncOperation {
public:
  // The loaded asset; null until done, and null after a miss.
  const std::shared_ptr<T>& asset() const { return asset_; }
  // Hides the base form; a callback taking AsyncOperation& still fits.
  void OnCompleted(std::function<void(ResourceRequest<T>&)> callback) {
    AddCallback([this, cb = std::move(callback)] { cb(*this); });
  }

private:
  friend class Resources;
  std::shared_ptr<T> asset_;
};

class Resources {
public:
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::string& filePath, const std::string& bytes)>;

  // Loads a T from "<root>/<path>.<ext>", trying T's extensions in order.
  // A miss gives null and logs nothing (callers log in their own words); a
  // rejected path (see CheckPath) logs an error. Loaded assets are shared:
  // the same (type, path) gives the same object while anyone holds it.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }

  // Starts a load that completes on the next Tick, never inside this call.
  template <class T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>();
    if (!CheckPath(path)) {
      Enqueue(request, nullptr);
    } else {
      Enqueue(request, [p = std::string(path)](AsyncOperation& op) {
        static_cast<ResourceRequest<T>&>(op).asset_ = Load<T>(p);
      });
    }
    return request;
  }

  // An asset kind: the loader turns a file's bytes into a T (null or a
  // throw when the bytes are bad; the loader logs why). A file larger than
  // maxBytes is refused before it is read (logged). Registering a type
  // again replaces its loader.
  template <class T>
  static void RegisterKind(
      std::vector<std::string> extensions,
      std::function<std::shared_ptr<T>(const std::string& filePath, const std::string& bytes)> loader,
      std::size_t maxBytes = ReadLimit::Asset) {
    RegisterErased(
        std::type_index(typeid(T)), std::move(extensions),
        [loader = std::move(loader)](const std::string& file, const std::string& bytes) -> std::shared_ptr<void> {
          return loader(file, bytes);
        },
        maxBytes);
  }
  template <class T>
  static bool IsKindRegistered() {
    return IsRegistered(std::type_index(typeid(T)));
  }

  // The cache keeps every loaded asset until it is released here, or until
  // UnloadUnusedAssets finds nobody else holding it.
  static void Release(std::string_view path);  // every type loaded from path
  template <class T>
  static void Release(const std::shared_ptr<T>& asset) {
    ReleaseErased(std::static_pointer_cast<const void>(std::shared_ptr<const T>(asset)));
  }
  // Drops the assets only the cache still holds; done on a later Tick.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

  // Finishes the operations queued before this call. Ones queued by their
  // callbacks wait for the next Tick.
  static void Tick();

  // The asset root: SetRoot's path, else $POURWELL_ASSETS, else the build's
  // assets folder. An empty path goes back to that choice. Clears the cache.
  static void SetRoot(const std::string& path);
  static std::string Root();

  // True when path may be looked up: relative, '/'-separated, no "..",
  // no backslash, no control character. False logs
  // "[Resources] rejected path: ..." as an error. An empty path is a plain miss.
  static bool CheckPath(std::string_view path);

  // Forgets the cache, the queue, the root override and the addressable
  // tables. Registered kinds stay.
  static void ResetForTests();

private:
  friend class Addressables;
  static std::shared_ptr<void> LoadErased(const std::type_info& type, std::string_view path);
  static void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader,
                             std::size_t maxBytes);
  static bool IsRegistered(std::type_index type);
  static void ReleaseErased(const std::shared_ptr<const void>& asset);
  static void Enqueue(std::shared_ptr<AsyncOperation> op, std::function<void(AsyncOperation&)> run);
};

// ---- Addressables ------------------------------------------------------------

enum class AsyncStatus { Pending, Ok, Failed };

namespace detail {
struct AddressableLoad : AsyncOperation {
  std::string key;
  const std::type_info* type = &typeid(void);
  std::shared_ptr<void> asset;
  AsyncStatus status = AsyncStatus::Pending;
  bool released = false;
  using AsyncOperation::AddCallback;
};
}  // namespace detail

// A load by key. Copies share one load; Addressables::Release ends it for all.
template <class T>
class AsyncHandle {
public:
  AsyncHandle() = default;
  bool IsValid() const { return state_ && !state_->released; }
  bool isDone() const { return state_ && state_->isDone(); }
  AsyncStatus Status() const { return state_ ? state_->status : AsyncStatus::Failed; }
  // The asset once loaded; null while pending, after a failure or after release.
  std::shared_ptr<T> Result() const { return state_ ? std::static_pointer_cast<T>(state_->asset) : nullptr; }
  const std::string& Key() const {
    static const std::string none;
    return state_ ? state_->key : none;
  }
  // Runs once when the load finishes; at once if it already has.
  void Completed(std::function<void(AsyncHandle<T>)> callback) {
    if (!state_) return;
    AsyncHandle<T> self = *this;
    state_->AddCallback([self, cb = std::move(callback)] { cb(self); });
  }
  // Finishes the load now (a blocking load) and returns the result.
  std::shared_ptr<T> WaitForCompletion();

private:
  friend class Addressables;
  explicit AsyncHandle(std::shared_ptr<detail::AddressableLoad> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::AddressableLoad> state_;
};

// Loads by key. Keys map to resource paths through "addressables.json" in
// the asset root ({"key": "path", ...}); with no such file, or for a key it
// does not list, the key is the path. Every load adds one reference to its
// key; every Release of a handle takes one away.
class Addressables {
public:
  // Resolves on a later Resources::Tick (or at WaitForCompletion). A miss is
  // a Failed status, not a log line.
  template <class T>
  static AsyncHandle<T> LoadAssetAsync(std::string_view key) {
    return AsyncHandle<T>(Start(typeid(T), key));
  }
  // Drops the handle's reference and its hold on the asset. A second release
  // of the same load does nothing and returns false. A load released before
  // it finished ends Failed without calling its callbacks.
  template <class T>
  static bool Release(AsyncHandle<T>& handle) {
    return ReleaseState(handle.state_);
  }
  static int RefCount(std::string_view key);
  // The resource path a key stands for.
  static std::string PathOf(std::string_view key);

private:
  friend class Resources;
  template <class T>
  friend class AsyncHandle;
  static std::shared_ptr<detail::AddressableLoad> Start(const std::type_info& type, std::string_view key);
  static bool ReleaseState(const std::shared_ptr<detail::AddressableLoad>& state);
  static void Resolve(detail::AddressableLoad& load);
  static void Finish(detail::AddressableLoad& load);  // resolve now unless done
  static void ResetForTests();
};

template <class T>
std::shared_ptr<T> AsyncHandle<T>::WaitForCompletion() {
  if (!state_) return nullptr;
  Addressables::Finish(*state_);
  return Result();
}

}  // namespace engine
