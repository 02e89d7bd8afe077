// The dictionary's get, replacing set and remove+set at 1 to 1,000 keys, beside the same
// operations on a vector of pairs scanned linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "collections/classdict.h"
#include "runtime/lifecycle.h"
#include "runtime/nonvisualobject.h"

using runtime::integer;
using runtime::powerobject;
using runtime::ref;

namespace {

class token : public runtime::nonvisualobject {};

struct filled {
  ref<classdict> dict = runtime::create<classdict>();
  ref<powerobject> object = runtime::create<token>();
  explicit filled(integer keys) {
    for (integer k = 1; k <= keys; ++k) dict->set(k, object);
  }
  ~filled() {
    runtime::destroy(dict);
    runtime::destroy(object);
  }
};

using pairs = std::vector<std::pair<int, powerobject*>>;

pairs filled_pairs(int keys, powerobject* object) {
  pairs v;
  for (int k = 1; k <= keys; ++k) v.emplace_back(k, object);
  return v;
}

// The linear scan the dictionary is measured against. The data pointer escapes so the scan
// is not hoisted out of the loop.
pairs::iterator scan(pairs& v, int key) {
  benchmark::DoNotOptimize(v.data());
  return std::find_if(v.begin(), v.end(), [key](const auto& p) { return p.first == key; });
}

// The last key: the longest walk for a present key.
void dict_get(benchmark::State& state) {
  const auto keys = integer(state.range(0));
  filled f{keys};
  const runtime::any key{keys};
  for (auto _ : state) benchmark::DoNotOptimize(f.dict->get(key));
}

void dict_set_replace(benchmark::State& state) {
  const auto keys = integer(state.range(0));
  filled f{keys};
  const runtime::any key{keys};
  for (auto _ : state) f.dict->set(key, f.object);
}

void dict_remove_set(benchmark::State& state) {
  const auto keys = integer(state.range(0));
  filled f{keys};
  const runtime::any first{1};
  for (auto _ : state) {
    f.dict->remove(first);
    f.dict->set(first, f.object);
  }
}

void vector_get(benchmark::State& state) {
  const int keys = int(state.range(0));
  token object;
  pairs v = filled_pairs(keys, &object);
  for (auto _ : state) benchmark::DoNotOptimize(scan(v, keys)->second);
}

void vector_set_replace(benchmark::State& state) {
  const int keys = int(state.range(0));
  token object;
  pairs v = filled_pairs(keys, &object);
  for (auto _ : state) {
    scan(v, keys)->second = &object;
    benchmark::ClobberMemory();
  }
}

void vector_remove_set(benchmark::State& state) {
  const int keys = int(state.range(0));
  token object;
  pairs v = filled_pairs(keys, &object);
  for (auto _ : state) {
    v.erase(scan(v, 1));
    if (scan(v, 1) == v.end()) v.emplace_back(1, &object);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(dict_get)->Arg(1)->Arg(9)->Arg(100)->Arg(1000);
BENCHMARK(vector_get)->Arg(1)->Arg(9)->Arg(100)->Arg(1000);
BENCHMARK(dict_set_replace)->Arg(1)->Arg(9)->Arg(100)->Arg(1000);
BENCHMARK(vector_set_replace)->Arg(1)->Arg(9)->Arg(100)->Arg(1000);
BENCHMARK(dict_remove_set)->Arg(1)->Arg(9)->Arg(100)->Arg(1000);
BENCHMARK(vector_remove_set)->Arg(1)->Arg(9)->Arg(100)->Arg(1000);
