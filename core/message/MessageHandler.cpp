/*
 * Holds the one table behind the message bus, from id to an immutable chain. Adding or removing a
 * subscriber stores a new chain over the old, so the shared pointer handed out here keeps a
 * running post on the chain it began with, even if the table is cleared meanwhile.
 */
#include "core/message/MessageHandler.h"

#include <unordered_map>

#include "engine/core/StateReset.h"

namespace ScriptsCode::Message {
namespace detail {
namespace {

// id -> chain; an id once added keeps its entry (possibly with no chain).
using Table = std::unordered_map<int, std::shared_ptr<const ChainBase>>;

Table& GetTable() {
  static Table* table = [] {
    engine::StateReset::Add("MessageHandler", [] { GetTable().clear(); });
    return new Table();
  }();
  return *table;
}

}  // namespace

// Null means either no entry or an emptied chain; only HasEntry tells them apart.
std::shared_ptr<const ChainBase> Stored(MessageType id) {
  const Table& table = GetTable();
  auto it = table.find(static_cast<int>(id));
  return it == table.end() ? nullptr : it->second;
}

bool HasEntry(MessageType id) { return GetTable().count(static_cast<int>(id)) > 0; }

void Store(MessageType id, std::shared_ptr<const ChainBase> chain) { GetTable()[static_cast<int>(id)] = std::move(chain); }

void ThrowSignatureMismatch(MessageType id, const ChainBase& stored, const std::string& offered, bool adding) {
  throw std::invalid_argument(std::string("[MessageHandler] ") + (adding ? "Add" : "Remove") + " on " +
                              engine::EnumToString(id) + ": the callback type " + offered +
                              " differs from the type " + stored.Name() + " of the callbacks already subscribed");
}

}  // namespace detail

// Drops the entries themselves, so HasEntry turns false for every id.
void MessageHandler::Clear() { detail::GetTable().clear(); }

int MessageHandler::SubscriberCount(MessageType id) {
  auto stored = detail::Stored(id);
  return stored ? stored->LiveCount() : 0;
}

}  // namespace ScriptsCode::Message
