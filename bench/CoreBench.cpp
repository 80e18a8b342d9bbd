// The core library's hot paths: a message post to many subscribers.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/testing/HeadlessApp.h"

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// A scoped enum does not convert to or from int implicitly, which the last benchmark relies on
// when it posts a plain 3.
enum class BenchPropType { Gold = 3 };

struct CoinCounter : engine::Component {
  long total = 0;
  void OnPropChange(BenchPropType, int count) { total += count; }
};

struct PlainCounter {
  long total = 0;
  void OnPropChange(BenchPropType, int count) { total += count; }
};

// Goal: under 5 microseconds for two arguments to 100 subscribers.
void BM_DispatchTwoArgsTo100Components(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  std::vector<CoinCounter*> counters;
  for (int i = 0; i < 100; ++i) {
    auto* c = engine::GameObject::Create("counter")->AddComponent<CoinCounter>();
    // Subscribes the component by pointer and member function, so one post of 10 should add 10 to
    // its total.
    MessageHandler::Add(MessageType::PropChange, c, &CoinCounter::OnPropChange);
    counters.push_back(c);
  }
  for (auto _ : state) MessageHandler::Dispatch(MessageType::PropChange, BenchPropType::Gold, 10);
  // Reading one total after the loop keeps the handlers' additions observable to the optimiser.
  benchmark::DoNotOptimize(counters.front()->total);
}
BENCHMARK(BM_DispatchTwoArgsTo100Components);

void BM_DispatchTwoArgsTo100PlainObjects(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  // Sized up front because the subscriptions hold the elements' addresses; growing the vector
  // afterwards could move them.
  std::vector<PlainCounter> counters(100);
  for (auto& c : counters) MessageHandler::Add(MessageType::PropChange, &c, &PlainCounter::OnPropChange);
  for (auto _ : state) MessageHandler::Dispatch(MessageType::PropChange, BenchPropType::Gold, 10);
  benchmark::DoNotOptimize(counters.front().total);
}
BENCHMARK(BM_DispatchTwoArgsTo100PlainObjects);

void BM_DispatchWithoutMatchingSubscribers(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  std::vector<PlainCounter> counters(100);
  for (auto& c : counters) MessageHandler::Add(MessageType::PropChange, &c, &PlainCounter::OnPropChange);
  // Posts an int where the handlers take BenchPropType. The number equals Gold, but the argument
  // types differ, so this times a post whose signature does not fit the 100 subscribers.
  for (auto _ : state) MessageHandler::Dispatch(MessageType::PropChange, 3, 10);
}
BENCHMARK(BM_DispatchWithoutMatchingSubscribers);

}  // namespace
