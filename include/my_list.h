#ifndef MY_LIST_H
#define MY_LIST_H

// The runtime's doubly linked list; a list is given by its first node,
// whose prev is null.

struct LIST {
  LIST *prev;
  LIST *next;
  void *data;
};

typedef int (*list_walk_action)(void *data, void *argument);

// Puts element in front of root; returns element.
LIST *list_add(LIST *root, LIST *element);
// Unlinks element (not freed); returns the new first node.
LIST *list_delete(LIST *root, LIST *element);
// A new node holding data in front of list.
LIST *list_cons(void *data, LIST *list);
LIST *list_reverse(LIST *root);
void list_free(LIST *root, unsigned int free_data);
unsigned int list_length(LIST *list);
// Stops at and returns the first non-zero result of action.
int list_walk(LIST *list, list_walk_action action, void *argument);

#define list_rest(a) ((a)->next)

#endif  // MY_LIST_H
