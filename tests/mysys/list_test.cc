/*
 * Exercises the doubly linked LIST routines. list_cons allocates a node and puts it in front,
 * list_add links a caller-owned node in front of a given one, list_delete unlinks a node and
 * returns the new head, list_reverse and list_length walk the chain, and list_walk calls a
 * function for each node. Results are checked both by their data in order and by expect_linked,
 * which proves that the prev pointers agree with next. The last test swaps in a counting memory
 * service to see which blocks list_free gives back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "my_list.h"
#include "my_sys.h"
#include "mysql/psi/psi_memory.h"

namespace {

// Follows next from the given node; the data of every node here is a C string.
std::vector<std::string> contents(LIST *list) {
  std::vector<std::string> result;
  for (; list; list = list->next)
    result.push_back(static_cast<const char *>(list->data));
  return result;
}

// Every node's prev points at the node before it, the first node's at null.
void expect_linked(LIST *list) {
  LIST *prev = nullptr;
  for (; list; prev = list, list = list->next) EXPECT_EQ(list->prev, prev);
}

// Writable arrays, so that their addresses convert to the void * data pointers; lists holding them
// go to list_free only with 0, since the arrays were never allocated.
char a[] = "a", b[] = "b", c[] = "c";

TEST(MyList, ConsReverseAndLength) {
  LIST *list = nullptr;
  // list_cons prepends, so consing c, b, a yields a, b, c.
  list = list_cons(c, list);
  list = list_cons(b, list);
  list = list_cons(a, list);
  EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c"}));
  expect_linked(list);
  EXPECT_EQ(list_length(list), 3U);

  list = list_reverse(list);
  EXPECT_EQ(contents(list), (std::vector<std::string>{"c", "b", "a"}));
  expect_linked(list);
  list_free(list, 0);

  EXPECT_EQ(list_reverse(nullptr), nullptr);
  EXPECT_EQ(list_length(nullptr), 0U);
}

TEST(MyList, AddAndDelete) {
  // The nodes live in this array, so lists built from them are not passed to list_free.
  LIST nodes[3] = {};
  nodes[0].data = a;
  nodes[1].data = b;
  nodes[2].data = c;
  LIST *list = list_add(nullptr, &nodes[2]);
  list = list_add(list, &nodes[1]);
  list = list_add(list, &nodes[0]);
  EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c"}));
  expect_linked(list);

  list = list_delete(list, &nodes[1]);  // the middle
  EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "c"}));
  expect_linked(list);
  list = list_delete(list, &nodes[0]);  // the first
  EXPECT_EQ(contents(list), (std::vector<std::string>{"c"}));
  expect_linked(list);
  list = list_delete(list, &nodes[2]);  // the last
  // Deleting the only node leaves an empty list, returned as null.
  EXPECT_EQ(list, nullptr);
}

TEST(MyList, AddInFrontOfInnerNodeKeepsLinks) {
  LIST nodes[3] = {};
  LIST *list = list_add(nullptr, &nodes[2]);
  // The head is now nodes[0] and stays so, because the next insert goes in the middle; its return
  // value is dropped.
  list = list_add(list, &nodes[0]);
  // Inserting before an inner node links it to that node's predecessor.
  list_add(&nodes[2], &nodes[1]);
  EXPECT_EQ(nodes[0].next, &nodes[1]);
  EXPECT_EQ(nodes[1].prev, &nodes[0]);
  EXPECT_EQ(nodes[1].next, &nodes[2]);
  EXPECT_EQ(nodes[2].prev, &nodes[1]);
}

TEST(MyList, WalkStopsAtFirstNonZero) {
  // Built by nesting, the list has c at its head.
  LIST *list = list_cons(c, list_cons(b, list_cons(a, nullptr)));
  std::vector<std::string> visited;
  auto visit = [](void *data, void *argument) {
    auto *seen = static_cast<std::vector<std::string> *>(argument);
    seen->push_back(static_cast<const char *>(data));
    // Returns 7 on the second node visited, so the walk must stop there and pass the 7 back.
    return seen->size() == 2 ? 7 : 0;
  };
  EXPECT_EQ(list_walk(list, visit, &visited), 7);
  EXPECT_EQ(visited, (std::vector<std::string>{"c", "b"}));
  auto never = [](void *, void *) { return 0; };
  // With every call returning 0, the walk goes to the end and returns 0.
  EXPECT_EQ(list_walk(list, never, nullptr), 0);
  list_free(list, 0);
}

// Counts the blocks my_malloc hands out and takes back.
struct Block_count {
  // Net count of blocks: alloc raises it, free lowers it, and realloc and claim leave it alone.
  static long outstanding;
  static PSI_memory_key alloc(PSI_memory_key, size_t, PSI_thread **owner) {
    *owner = nullptr;
    outstanding++;
    return 1;
  }
  static PSI_memory_key realloc(PSI_memory_key key, size_t, size_t, PSI_thread **owner) {
    *owner = nullptr;
    return key;
  }
  static PSI_memory_key claim(PSI_memory_key key, size_t, PSI_thread **owner, bool) {
    *owner = nullptr;
    return key;
  }
  static void free(PSI_memory_key, size_t, PSI_thread *) { outstanding--; }
  static void register_memory(const char *, PSI_memory_info *, int) {}
};
long Block_count::outstanding = 0;

TEST(MyList, FreeReleasesTheNodesAndTheDataOnlyWhenAsked) {
  PSI_memory_service_t counting = {Block_count::register_memory, Block_count::alloc,
                                   Block_count::realloc, Block_count::claim,
                                   Block_count::free};
  // Saved so that the real service comes back after the test.
  PSI_memory_service_t *saved = psi_memory_service;
  set_psi_memory_service(&counting);
  for (unsigned free_data : {0u, 1u}) {
    SCOPED_TRACE(free_data);
    Block_count::outstanding = 0;
    std::vector<char *> data;
    LIST *list = nullptr;
    for (int i = 0; i < 3; i++) {
      data.push_back(my_strdup(PSI_NOT_INSTRUMENTED, "x", MF_FATAL));
      list = list_cons(data.back(), list);
    }
    EXPECT_EQ(Block_count::outstanding, 6);  // three nodes, three data
    list_free(list, free_data);
    // list_free frees the three nodes either way; the three strings go too only when free_data is
    // non-zero, and otherwise they are freed by hand below.
    EXPECT_EQ(Block_count::outstanding, free_data ? 0 : 3);
    if (!free_data)
      for (char *d : data) my_free(d);
    EXPECT_EQ(Block_count::outstanding, 0);
  }
  set_psi_memory_service(saved);
}

}  // namespace
