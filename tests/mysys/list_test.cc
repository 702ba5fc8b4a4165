#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "my_list.h"
#include "my_sys.h"

namespace {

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

char a[] = "a", b[] = "b", c[] = "c";

TEST(MyList, ConsReverseAndLength) {
  LIST *list = nullptr;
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
  EXPECT_EQ(list, nullptr);
}

TEST(MyList, AddInFrontOfInnerNodeKeepsLinks) {
  LIST nodes[3] = {};
  LIST *list = list_add(nullptr, &nodes[2]);
  list = list_add(list, &nodes[0]);
  // Inserting before an inner node links it to that node's predecessor.
  list_add(&nodes[2], &nodes[1]);
  EXPECT_EQ(nodes[0].next, &nodes[1]);
  EXPECT_EQ(nodes[1].prev, &nodes[0]);
  EXPECT_EQ(nodes[1].next, &nodes[2]);
  EXPECT_EQ(nodes[2].prev, &nodes[1]);
}

TEST(MyList, WalkStopsAtFirstNonZero) {
  LIST *list = list_cons(c, list_cons(b, list_cons(a, nullptr)));
  std::vector<std::string> visited;
  auto visit = [](void *data, void *argument) {
    auto *seen = static_cast<std::vector<std::string> *>(argument);
    seen->push_back(static_cast<const char *>(data));
    return seen->size() == 2 ? 7 : 0;
  };
  EXPECT_EQ(list_walk(list, visit, &visited), 7);
  EXPECT_EQ(visited, (std::vector<std::string>{"c", "b"}));
  auto never = [](void *, void *) { return 0; };
  EXPECT_EQ(list_walk(list, never, nullptr), 0);
  list_free(list, 0);
}

TEST(MyList, FreeReleasesDataToo) {
  LIST *list = nullptr;
  for (int i = 0; i < 3; i++)
    list = list_cons(my_strdup(PSI_NOT_INSTRUMENTED, "x", MF_FATAL), list);
  // Run under AddressSanitizer: a leaked node or datum fails the test.
  list_free(list, 1);
}

}  // namespace
