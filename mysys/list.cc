// The runtime's doubly linked list.

#include "my_list.h"
#include "my_sys.h"

// Puts element in front of root and takes over root's former predecessor, so this also inserts in
// the middle of a list. Returns element as the new head.
LIST *list_add(LIST *root, LIST *element) {
  if (root) {
    if (root->prev) root->prev->next = element;
    element->prev = root->prev;
    root->prev = element;
  } else {
    element->prev = nullptr;
  }
  element->next = root;
  return element;
}

// When element has no predecessor it was the head, and its successor becomes the returned root.
// Element's own links are left as they were.
LIST *list_delete(LIST *root, LIST *element) {
  if (element->prev)
    element->prev->next = element->next;
  else
    root = element->next;
  if (element->next) element->next->prev = element->prev;
  return root;
}

LIST *list_cons(void *data, LIST *list) {
  LIST *node = static_cast<LIST *>(
      my_malloc(key_memory_LIST, sizeof(LIST), MF_FATAL | MF_ZEROFILL));
  if (!node) return nullptr;
  node->data = data;
  return list_add(list, node);
}

// Swaps next and prev in each node; the last node visited is the new head, and an empty list gives
// null.
LIST *list_reverse(LIST *root) {
  LIST *last = root;
  while (root) {
    last = root;
    root = root->next;
    last->next = last->prev;
    last->prev = root;
  }
  return last;
}

void list_free(LIST *root, unsigned int free_data) {
  while (root) {
    LIST *next = root->next;
    // Nonzero free_data also frees each node's data.
    if (free_data) my_free(root->data);
    my_free(root);
    root = next;
  }
}

unsigned int list_length(LIST *list) {
  unsigned int count = 0;
  for (; list; list = list->next) count++;
  return count;
}

int list_walk(LIST *list, list_walk_action action, void *argument) {
  for (; list; list = list->next) {
    // The walk stops at the first nonzero result and returns it.
    int error = action(list->data, argument);
    if (error != 0) return error;
  }
  return 0;
}
