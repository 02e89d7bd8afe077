#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace runtime {

// A window's client area. Qt lists a widget's children in stacking order, which puts the
// first control of the list last; assistive technology gets them in the list's order instead.
class client_area : public QWidget {
 public:
  client_area();

  void set_reading_order(const std::vector<QWidget*>& widgets);
  const std::vector<QPointer<QWidget>>& reading_order() const { return order; }

 private:
  std::vector<QPointer<QWidget>> order;
};

}  // namespace runtime
