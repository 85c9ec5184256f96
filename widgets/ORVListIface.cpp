// List handle: forwards to its list and records removed ids for the owner, which reads and
// empties them itself (the handle only ever appends).
#include "widgets/ORVListIface.h"

int ORVListIface::count() const {
  return list->count();
}

void ORVListIface::clear() {
  list->clear();
}

void ORVListIface::remove(int index) {
  removedIds.push_back(list->item(index).id);
  list->remove(index);
}

int ORVListIface::append(const Item& row) {
  return list->append(row);
}

void ORVListIface::select(int index) {
  list->select(index);
}

int ORVListIface::current() const {
  return list->current();
}

ORVListIface::Item& ORVListIface::item(int index) {
  return list->item(index);
}

void ORVListIface::moveUp() {
  list->moveUp();
}

void ORVListIface::moveDown() {
  list->moveDown();
}
