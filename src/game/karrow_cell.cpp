#include "game/karrow_cell.h"

#include "collections/classdict.h"
#include "collections/keyed.h"
#include "runtime/lifecycle.h"

using runtime::integer;
using runtime::ref;

integer karrow_cell::getmaxline() {
  integer maxvalue = static_cast<integer>(getline("N", contents) + getline("S", contents) - 1);
  integer linevalue = static_cast<integer>(getline("E", contents) + getline("W", contents) - 1);
  if (maxvalue < linevalue) maxvalue = linevalue;
  linevalue = static_cast<integer>(getline("NE", contents) + getline("SW", contents) - 1);
  if (maxvalue < linevalue) maxvalue = linevalue;
  linevalue = static_cast<integer>(getline("NW", contents) + getline("SE", contents) - 1);
  if (maxvalue < linevalue) maxvalue = linevalue;
  return maxvalue;
}

integer karrow_cell::getline(const std::string& dir, const std::optional<std::string>& x) {
  integer retvalue = 0;
  // A null on either side is no match.
  if (contents && x && *contents == *x) {
    retvalue = 1;
    const ref<karrow_cell> cell = getneighbour(dir);
    if (cell) retvalue = static_cast<integer>(retvalue + cell->getline(dir, x));
  }
  return retvalue;
}

ref<karrow_cell> karrow_cell::getneighbour(const std::string& direction) const {
  return keyed_get<karrow_cell>(neighbourdict, direction);
}

void karrow_cell::setneighbour(const std::string& direction, const ref<karrow_cell>& newneighbour) {
  keyed_set(neighbourdict, direction, newneighbour);
}

void karrow_cell::removeneighbour(const std::string& direction) {
  keyed_remove(neighbourdict, direction);
}

void karrow_cell::constructor() { neighbourdict = runtime::create<classdict>(); }

void karrow_cell::destructor() {
  if (neighbourdict) runtime::destroy(neighbourdict);
  neighbourdict = nullptr;
}
