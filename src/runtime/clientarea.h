#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace runtime {

// A window's client area. Qt lists a widget's children in stacking order, which puts the
// first control of the list last; assistive technology gets them in the list's order instead.
class clientarea : public QWidget {
 public:
  clientarea();

  void setreadingorder(const std::vector<QWidget*>& widgets);
  const std::vector<QPointer<QWidget>>& readingorder() const { return order; }

 private:
  std::vector<QPointer<QWidget>> order;
};

}  // namespace runtime
