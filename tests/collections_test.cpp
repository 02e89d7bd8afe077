// The dictionary and its chain of elements: keys, replacement, removal, the walk, positions,
// ownership, and a long randomised run against a plain reference.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "collections/classdict.h"
#include "collections/dictelement.h"
#include "runtime/lifecycle.h"
#include "runtime/nonvisualobject.h"
#include "support/error_of.h"

using runtime::any;
using runtime::integer;
using runtime::powerobject;
using runtime::ref;

namespace {

// Adds nothing to nonvisualobject: the tests tell stored objects apart by identity, so an object
// needs no data of its own.
class token : public runtime::nonvisualobject {};

// Runs the action to its end on a thread with a stack of 256 KiB.
void on_small_stack(const std::function<void()>& action) {
  // The stack size has to be in the attributes before pthread_create reads them; changing it
  // afterwards has no effect on a running thread.
  pthread_attr_t small{};
  pthread_attr_init(&small);
  pthread_attr_setstacksize(&small, std::size_t{256} * 1024);
  pthread_t thread{};
  // The lambda captures nothing, so it converts to the plain function pointer that pthread_create
  // takes. The action reaches it through the void pointer instead.
  const auto run = [](void* what) -> void* {
    (*static_cast<const std::function<void()>*>(what))();
    return nullptr;
  };
  // pthread hands the action on as an untyped pointer.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
  ASSERT_EQ(pthread_create(&thread, &small, run, const_cast<std::function<void()>*>(&action)), 0);
  // The thread works on the caller's action through a bare pointer, so this function must not
  // return before the thread has ended.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&small);
}

// Its members are public so that the lambdas of a table row can work on the fixture from outside.
// A test that destroys the dictionary itself must set dict to null afterwards, because the
// destructor takes a non-null dict as still to be destroyed.
struct dictionary : testing::Test {
  ref<classdict> dict = runtime::create<classdict>();
  std::vector<ref<powerobject>> objects;

  dictionary() {
    for (int i = 0; i < 4; ++i) objects.emplace_back(runtime::create<token>());
  }
  ~dictionary() override {
    if (dict) runtime::destroy(dict);
    // The dictionary does not destroy the objects stored in it, so the fixture owns the four
    // tokens and ends them here, after the dictionary that refers to them.
    for (const auto& object : objects) runtime::destroy(object);
  }

  // Keys in walk order, read with firstkey / nextkey.
  std::vector<std::string> walk() const {
    std::vector<std::string> keys;
    // This moves the dictionary's own cursor and leaves it past the end, so a caller that was in
    // the middle of a walk loses its place. A null key ends the loop, which works because null is
    // refused as a key.
    for (any key = dict->firstkey(); !key.isnull(); key = dict->nextkey()) {
      // The described form keeps the key types apart: integer 1 gives 1, while string "1" gives
      // the same digit inside double quotes.
      keys.push_back(key.describe());
    }
    return keys;
  }

  // Every successor points back at its predecessor, and the count matches the chain.
  void expect_sound_chain() const {
    // Links are counted, not elements, because the chain begins with a head that holds no key.
    // Three keys make four elements and three links, so length is 3, the same as size().
    integer length = 0;
    for (ref<dictelement> element = dict->firstelement; element->nextelement;
         element = element->nextelement) {
      EXPECT_TRUE(element->nextelement->prevelement == element);
      ++length;
    }
    EXPECT_TRUE(dict->firstelement->prevelement.isnull());
    EXPECT_EQ(length, dict->size());
  }
};

// One scenario: steps builds the dictionary, walk lists the keys then expected in order, in
// described form, and check looks at the rest. Both functions take the fixture as an argument
// because the table is built apart from the fixture that will run the row.
struct dict_case {
  const char* name;
  std::function<void(dictionary&)> steps;
  std::vector<std::string> walk;
  std::function<void(dictionary&)> check;
};

// Each row starts from a new, empty dictionary and the fixture's four objects.
std::vector<dict_case> dict_cases() {
  return {
      {"a new dictionary is empty",
       [](dictionary&) {},
       {},
       [](dictionary& f) {
         EXPECT_EQ(f.dict->size(), 0);
         EXPECT_FALSE(f.dict->contains(1));
         EXPECT_TRUE(f.dict->get(1).isnull());
         EXPECT_TRUE(f.dict->firstobject().isnull());
         EXPECT_TRUE(f.dict->nextkey().isnull());
         // Removing an absent key must leave the count alone; a count lowered without a match
         // would show as -1 on the next line.
         f.dict->remove(1);
         EXPECT_EQ(f.dict->size(), 0);
       }},
      {"absent keys give null and false",
       [](dictionary& f) { f.dict->set(1, f.objects[0]); },
       {"1"},
       [](dictionary& f) {
         EXPECT_TRUE(f.dict->get(2).isnull());
         EXPECT_FALSE(f.dict->contains("1"));
         EXPECT_TRUE(f.dict->get("1").isnull()) << "an integer key is not a string key";
       }},
      {"replacing a present key keeps size and place",
       [](dictionary& f) {
         f.dict->set(1, f.objects[0]);
         f.dict->set(2, f.objects[1]);
         f.dict->set(3, f.objects[2]);
         // Key 2 is already present, so its element gets objects[3] and stays between 1 and 3
         // instead of moving to the end.
         f.dict->set(2, f.objects[3]);
       },
       {"1", "2", "3"},
       [](dictionary& f) {
         EXPECT_EQ(f.dict->size(), 3);
         EXPECT_TRUE(f.dict->get(2) == f.objects[3]);
       }},
      {"removing the first key",
       [](dictionary& f) {
         // Key k gets objects[k - 1], so keys 1 to 3 hold objects[0] to objects[2]; the rows below
         // fill the dictionary the same way.
         for (integer k = 1; k <= 3; ++k) f.dict->set(k, f.objects[std::size_t(k - 1)]);
         f.dict->remove(1);
       },
       {"2", "3"},
       [](dictionary& f) { EXPECT_EQ(f.dict->firstkey().describe(), "2"); }},
      {"removing an inner key links its neighbours both ways",
       [](dictionary& f) {
         for (integer k = 1; k <= 3; ++k) f.dict->set(k, f.objects[std::size_t(k - 1)]);
         f.dict->remove(2);
       },
       {"1", "3"},
       [](dictionary&) {}},
      {"removing the last key",
       [](dictionary& f) {
         for (integer k = 1; k <= 3; ++k) f.dict->set(k, f.objects[std::size_t(k - 1)]);
         f.dict->remove(3);
       },
       {"1", "2"},
       [](dictionary& f) {
         // Position 1 counted from the head is the second key, here 2. Its null successor shows
         // that the element of key 3 was unlinked as well as destroyed.
         EXPECT_TRUE(f.dict->firstelement->elementbyindex(1)->nextelement.isnull());
       }},
      {"a removed and re-set key goes to the end",
       [](dictionary& f) {
         for (integer k = 1; k <= 3; ++k) f.dict->set(k, f.objects[std::size_t(k - 1)]);
         f.dict->remove(1);
         f.dict->set(1, f.objects[0]);
       },
       {"2", "3", "1"},
       [](dictionary&) {}},
      {"null keys are refused or never found",
       [](dictionary& f) {
         f.dict->set(1, f.objects[0]);
         // The head's own key is null, so passing this call on to the chain would store the object
         // in the head. The dictionary has to refuse it first.
         f.dict->set(any{}, f.objects[1]);
         f.dict->remove(any{});
       },
       {"1"},
       [](dictionary& f) {
         EXPECT_EQ(f.dict->size(), 1);
         EXPECT_FALSE(f.dict->contains(any{}));
         EXPECT_TRUE(f.dict->get(any{}).isnull());
         EXPECT_TRUE(f.dict->firstelement->contents.isnull()) << "the head stays empty";
         EXPECT_EQ(f.dict->firstelement->contains(any{}), 0);
       }},
      {"a stored null object is present but gets null",
       [](dictionary& f) { f.dict->set("N", nullptr); },
       {"\"N\""},
       [](dictionary& f) {
         EXPECT_EQ(f.dict->size(), 1);
         // With a null object stored, get answers the same as for an absent key; contains is what
         // tells the two apart.
         EXPECT_TRUE(f.dict->contains("N"));
         EXPECT_TRUE(f.dict->get("N").isnull());
       }},
      {"the walk before any firstkey and past the end",
       [](dictionary& f) {
         f.dict->set(1, f.objects[0]);
         f.dict->set(2, f.objects[1]);
       },
       {"1", "2"},
       [](dictionary& f) {
         // The test body has already run walk() to its end, so the cursor stands past the last key
         // when this check begins.
         EXPECT_TRUE(f.dict->nextkey().isnull()) << "past the end";
         EXPECT_TRUE(f.dict->nextobject().isnull()) << "and it stays there";
         EXPECT_TRUE(f.dict->currentkey().isnull());
         EXPECT_EQ(f.dict->firstkey().describe(), "1");
         EXPECT_TRUE(f.dict->currentobject() == f.objects[0]);
         // firstkey put the cursor on key 1, so one nextobject call moves it to key 2, and
         // currentkey then reads from that same element.
         EXPECT_TRUE(f.dict->nextobject() == f.objects[1]) << "keys and objects share one cursor";
         EXPECT_EQ(f.dict->currentkey().describe(), "2");
       }},
      {"positions count from the successor",
       [](dictionary& f) {
         f.dict->set("a", f.objects[0]);
         f.dict->set("b", f.objects[1]);
       },
       {"\"a\"", "\"b\""},
       [](dictionary& f) {
         const ref<dictelement> head = f.dict->firstelement;
         // Position 0 is the element after the one asked, so the head does not count itself: 0 is
         // "a", 1 is "b" and 2 is past the end.
         EXPECT_EQ(head->keybyindex(0).describe(), "\"a\"");
         EXPECT_TRUE(head->objectbyindex(1) == f.objects[1]);
         EXPECT_TRUE(head->elementbyindex(2).isnull());
         EXPECT_TRUE(head->elementbyindex(-1).isnull());
         // This is the lowest 16-bit value. Counting down from it would wrap to 32767 and look
         // like a valid position, so a negative index has to be turned away before any counting.
         EXPECT_TRUE(head->keybyindex(-32768).isnull());
         EXPECT_TRUE(head->objectbyindex(5).isnull());
         EXPECT_TRUE(head->elementbyindex(1)->elementbyindex(0).isnull()) << "last element";
       }},
      {"string keys match exactly",
       [](dictionary& f) {
         f.dict->set("N", f.objects[0]);
         f.dict->set("NE", f.objects[1]);
       },
       {"\"N\"", "\"NE\""},
       [](dictionary& f) {
         EXPECT_TRUE(f.dict->get("N") == f.objects[0]);
         EXPECT_TRUE(f.dict->get("NE") == f.objects[1]);
         // The near misses differ from a stored key by case, by a trailing space and by being just
         // the tail of one, so neither a folded, a trimmed nor a partial comparison would pass.
         EXPECT_TRUE(f.dict->get("n").isnull());
         EXPECT_TRUE(f.dict->get("N ").isnull());
         EXPECT_TRUE(f.dict->get("E").isnull());
       }},
      {"contains answers exactly 1 or 0, from any element",
       [](dictionary& f) {
         f.dict->set(1, f.objects[0]);
         f.dict->set(2, f.objects[1]);
       },
       {"1", "2"},
       [](dictionary& f) {
         const ref<dictelement> head = f.dict->firstelement;
         EXPECT_EQ(head->contains(1), 1);
         EXPECT_EQ(head->contains(2), 1);
         EXPECT_EQ(head->nextelement->contains(1), 1) << "its own key";
         // The search runs from the element asked towards the end of the chain. This is the
         // element of key 2, and key 1 lies behind it.
         EXPECT_EQ(head->nextelement->nextelement->contains(1), 0) << "keys before it";
         EXPECT_EQ(head->contains(3), 0);
       }},
      {"an element with a null key answers a null key itself",
       [](dictionary& f) { f.dict->set(1, f.objects[0]); },
       {"1"},
       [](dictionary& f) {
         const ref<dictelement> head = f.dict->firstelement;
         EXPECT_TRUE(head->get(any{}).isnull()) << "the head holds nothing";
         // Called on the head directly, set skips the dictionary's refusal of null keys and
         // matches the head's own null key. The result 0 says that the chain did not grow, which
         // is why size() is still 1 below.
         EXPECT_EQ(head->set(any{}, f.objects[2]), 0) << "replaced in place, nothing appended";
         EXPECT_TRUE(head->contents == f.objects[2]);
         EXPECT_TRUE(head->get(any{}) == f.objects[2]);
         EXPECT_EQ(head->contains(any{}), 0) << "contains never matches a null key";
         EXPECT_TRUE(head->nextelement->get(any{}).isnull()) << "a keyed element is no match";
         EXPECT_EQ(f.dict->size(), 1);
         // Puts the head back to holding nothing, the state the dictionary itself keeps it in.
         head->contents = nullptr;
       }},
      {"an element never removes itself",
       [](dictionary& f) { f.dict->set(1, f.objects[0]); },
       {"1"},
       [](dictionary& f) {
         const ref<dictelement> only = f.dict->firstelement->nextelement;
         // remove looks at the elements after the one it is called on, so an element's own key
         // gives 0 and stays. Taking out the first key therefore has to start from the head.
         EXPECT_EQ(only->remove(1), 0);
         EXPECT_EQ(only->set(1, nullptr), 0) << "its own key is replaced in place";
         // The key is still there with a null object, and the chain check that follows still finds
         // one link for a size of 1.
         EXPECT_TRUE(f.dict->get(1).isnull());
       }},
  };
}

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages; without it the parameter would appear as raw bytes.
void PrintTo(const dict_case& row, std::ostream* out) { *out << row.name; }

// The fixture is already a testing::Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct dictionary_row : dictionary, testing::WithParamInterface<dict_case> {};

// A row's name as a test name: letters and digits, the rest as underscores.
std::string test_name(const testing::TestParamInfo<dict_case>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // GoogleTest accepts letters, digits and underscores in a parameter name, so "re-set key"
    // becomes "re_set_key". The cast matters because isalnum is undefined for a negative char.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name;
}

}  // namespace

TEST_P(dictionary_row, behaves_as_a_keyed_chain) {
  const dict_case& each = GetParam();
  // The order counts: the walk comes before check because some rows expect the cursor past the
  // end, and the chain is tested last so that changes made by check are covered too.
  each.steps(*this);
  EXPECT_EQ(walk(), each.walk);
  each.check(*this);
  expect_sound_chain();
}

INSTANTIATE_TEST_SUITE_P(dictionary, dictionary_row, testing::ValuesIn(dict_cases()), test_name);

TEST_F(dictionary, stored_objects_outlive_removal_and_the_dictionary) {
  dict->set(1, objects[0]);
  dict->set(2, objects[1]);
  const ref<dictelement> removed = dict->firstelement->nextelement;
  // This has to be read before the removal: afterwards the first element is destroyed and can no
  // longer lead to its successor.
  const ref<dictelement> kept = removed->nextelement;
  dict->remove(1);
  EXPECT_FALSE(removed.isvalid()) << "the element goes";
  EXPECT_TRUE(objects[0].isvalid()) << "its object stays";
  runtime::destroy(dict);
  EXPECT_FALSE(kept.isvalid());
  for (const auto& object : objects) EXPECT_TRUE(object.isvalid());
  // The dictionary is already gone, so the reference is cleared to keep the fixture's destructor
  // from destroying it again.
  dict = nullptr;
}

// The cursor used to stay on a destroyed element after its key was removed.
TEST_F(dictionary, removing_the_element_at_the_cursor_moves_the_walk_on) {
  for (integer k = 1; k <= 4; ++k) dict->set(k, objects[std::size_t(k - 1)]);
  EXPECT_EQ(dict->firstkey().describe(), "1");
  EXPECT_EQ(dict->nextkey().describe(), "2");
  dict->remove(2);
  // No element is current after the removal, but the dictionary still remembers that key 3 comes
  // next, and key 4 once 3 is removed as well.
  EXPECT_TRUE(dict->currentkey().isnull());
  EXPECT_TRUE(dict->currentobject().isnull());
  dict->remove(3);  // the element the walk would go on with goes too
  EXPECT_TRUE(dict->nextobject() == objects[3]);
  EXPECT_TRUE(dict->nextkey().isnull());

  // Keys 1 and 4 are left. Going back to the start drops the remembered place, and removing 1
  // under the cursor must then make 4 the next key.
  EXPECT_EQ(dict->firstkey().describe(), "1");
  dict->remove(1);
  EXPECT_EQ(dict->nextkey().describe(), "4");
}

// The count is 16 bits: one key past 32,767 wrapped it negative.
TEST_F(dictionary, holds_up_to_32767_keys_and_refuses_one_more_unchanged) {
  const integer most = std::numeric_limits<integer>::max();
  for (integer k = 1; k > 0 && k <= most; k = static_cast<integer>(k + 1)) {
    dict->set(k, objects[0]);
    // Leaves before the step, where 32767 + 1 would be cast back to 16 bits as -32768. One object
    // can serve for each key, since the dictionary does not ask for distinct objects.
    if (k == most) break;
  }
  ASSERT_EQ(dict->size(), most);
  // The loop began at 1, so key 0 is new and needs room. The refusal has to come before anything
  // is appended, as the size and lookup after it confirm.
  EXPECT_EQ(error_text_of([&] { dict->set(0, objects[1]); }), "Numeric error: dictionary is full")
      << "a 32,768th key is refused";
  EXPECT_EQ(dict->size(), most);
  EXPECT_FALSE(dict->contains(0));
  dict->set(most, objects[1]);  // replacing needs no room
  EXPECT_TRUE(dict->get(most) == objects[1]);
  // The chain goes one element after another, not one nested call per element: a stack of
  // a few hundred frames is enough for the longest.
  on_small_stack([&] { runtime::destroy(dict); });
  // The other thread has destroyed the dictionary and joined, so the fixture's destructor must
  // find null here.
  dict = nullptr;
}

namespace {

// The plain reference: a vector of key/object pairs in order of first setting, and a cursor
// that, when its element is removed, goes on with the one that followed.
struct reference_dict {
  using key = std::variant<integer, std::string>;
  struct entry {
    key k;
    int object;
    // Given once and not used again, so it still names the same entry after an erase has shifted
    // the positions. A key removed and set again gets a new one.
    int serial;
  };
  std::vector<entry> entries;
  // Serials start at 0, so -1 cannot be mistaken for an entry.
  static constexpr int none = -1;
  int cursor = none;  // serial of the element at the cursor
  int resume = none;  // serial the walk goes on with after a removal at the cursor
  int serials = 0;

  int find(const key& k) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Variants compare equal when they hold the same type and the same value, so integer 1 does
      // not match string "1".
      if (entries[i].k == k) return int(i);
    }
    return -1;
  }
  int position(int serial) const {
    for (std::size_t i = 0; serial != none && i < entries.size(); ++i) {
      if (entries[i].serial == serial) return int(i);
    }
    return -1;
  }
  int after(int i) const {
    if (i + 1 < int(entries.size())) return entries.at(std::size_t(i) + 1).serial;
    return none;
  }
  void set(const key& k, int object) {
    const int i = find(k);
    if (i >= 0) {
      // Replacing keeps the entry's position and serial, so a cursor on it stays where it was.
      entries[std::size_t(i)].object = object;
    } else {
      entries.push_back({k, object, serials++});
    }
  }
  void remove(const key& k) {
    const int i = find(k);
    if (i < 0) return;
    // Both positions are looked up before the erase, while the removed entry and its successor can
    // still be found.
    const int at_cursor = position(cursor);
    const int at_resume = position(resume);
    if (i == at_cursor) {
      cursor = none;
      // With keys 1 to 4 and the cursor on 2, removing 2 sets resume to 3's serial, and removing 3
      // then moves it to 4's. If the removed entry was the last, resume is none, and a key set
      // later is not picked up by the walk.
      resume = after(i);
    } else if (i == at_resume) {
      resume = after(i);
    }
    entries.erase(entries.begin() + i);
  }
  // The pointer goes into the vector, so it holds only until the next set or remove.
  const entry* current() const {
    const int i = position(cursor);
    return i < 0 ? nullptr : &entries[std::size_t(i)];
  }
  void first() {
    cursor = entries.empty() ? none : entries.front().serial;
    resume = none;
  }
  void next() {
    const int i = position(cursor);
    if (i >= 0) {
      cursor = after(i);
      return;
    }
    // With no entry at the cursor, the walk goes on at the remembered one, if there is one.
    // Clearing resume afterwards uses it up, so a cursor past the end stays there.
    cursor = resume;
    resume = none;
  }
};

// Has to give the same text as any::describe, quotes included, because the two are compared as
// strings.
std::string describe(const reference_dict::key& k) {
  if (const auto* number = std::get_if<integer>(&k)) return std::to_string(*number);
  return '"' + std::get<std::string>(k) + '"';
}

}  // namespace

TEST_F(dictionary, matches_a_plain_reference_over_100000_random_operations) {
  // A fixed seed, together with plain remainders instead of a library distribution, gives the same
  // sequence of operations wherever the test runs.
  const unsigned seed = 20261218;
  std::mt19937 random{seed};
  reference_dict reference;
  // Nine keys are few enough that 100,000 steps keep hitting present ones. They include close
  // pairs such as 1 and "1", "N" and "n", and "N" and "NE".
  const std::vector<reference_dict::key> keys{
      integer{1},       integer{2},        integer{3},       integer{9},      integer{-1},
      std::string{"N"}, std::string{"NE"}, std::string{"n"}, std::string{"1"}};
  // Object 0 is the null object, 1 to 4 are tokens.
  const auto object_of = [&](int object) {
    return object == 0 ? ref<powerobject>{} : objects[std::size_t(object - 1)];
  };
  const auto asany = [](const reference_dict::key& k) {
    return std::visit([](const auto& value) { return any{value}; }, k);
  };
  const auto expect_object = [&](const ref<powerobject>& got, const reference_dict::entry* want) {
    // A stored null object and a missing entry both expect null here; the contains check in
    // operation 5 tells them apart.
    EXPECT_TRUE(got == (want ? object_of(want->object) : ref<powerobject>{}));
  };
  const auto expect_key = [&](const any& got, const reference_dict::entry* want) {
    EXPECT_EQ(got.describe(), want ? describe(want->k) : "null");
  };

  for (int step = 0; step < 100000; ++step) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
    const reference_dict::key& k = keys[random() % keys.size()];
    // The twelve values set the weights: three for set, two for remove and one for each of the
    // other seven operations.
    const int operation = int(random() % 12);
    if (operation <= 2) {
      const int object = int(random() % 5);
      dict->set(asany(k), object_of(object));
      reference.set(k, object);
    } else if (operation <= 4) {
      dict->remove(asany(k));
      reference.remove(k);
    } else if (operation == 5) {
      const int i = reference.find(k);
      expect_object(dict->get(asany(k)), i < 0 ? nullptr : &reference.entries[std::size_t(i)]);
      EXPECT_EQ(dict->contains(asany(k)), i >= 0);
    } else if (operation == 6) {
      // The reference moves first, so that current() already names the entry the dictionary should
      // answer with.
      reference.first();
      expect_key(dict->firstkey(), reference.current());
    } else if (operation == 7) {
      reference.first();
      expect_object(dict->firstobject(), reference.current());
    } else if (operation == 8) {
      reference.next();
      expect_key(dict->nextkey(), reference.current());
    } else if (operation == 9) {
      reference.next();
      expect_object(dict->nextobject(), reference.current());
    } else if (operation == 10) {
      expect_key(dict->currentkey(), reference.current());
      expect_object(dict->currentobject(), reference.current());
    } else {
      // Gives -2 to 9. With at most nine entries the valid positions end at 8, so both sides of
      // the range are tried even when the dictionary holds every key.
      const auto index = static_cast<integer>(int(random() % 12) - 2);
      const bool inside = index >= 0 && index < integer(reference.entries.size());
      const auto* want = inside ? &reference.entries[std::size_t(index)] : nullptr;
      expect_key(dict->firstelement->keybyindex(index), want);
      expect_object(dict->firstelement->objectbyindex(index), want);
    }
    ASSERT_EQ(dict->size(), integer(reference.entries.size()));
    // EXPECT checks let the loop run on, and after one mismatch the two sides would disagree at
    // step after step, so the test stops at the first.
    if (HasFailure()) return;
  }
  expect_sound_chain();
}
