#include "runtime/qt/client_area.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace runtime {
namespace {

class accessible_client : public QAccessibleWidget {
 public:
  explicit accessible_client(client_area* area)
      : QAccessibleWidget{area, QAccessible::Client}, area{area} {}

  int childCount() const override { return int(shown().size()); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> children = shown();
    if (index < 0 || index >= int(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> children = shown();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : int(found - children.begin());
  }

 private:
  // The controls that still exist and show, in reading order.
  std::vector<QWidget*> shown() const {
    std::vector<QWidget*> children;
    for (const QPointer<QWidget>& each : area->reading_order()) {
      if (each && !each->isHidden()) children.push_back(each);
    }
    return children;
  }

  // Qt frees the interface along with its widget.
  const client_area* area;
};

QAccessibleInterface* accessible_area(const QString& /*classname*/, QObject* object) {
  auto* area = dynamic_cast<client_area*>(object);
  return area ? new accessible_client(area) : nullptr;
}

}  // namespace

client_area::client_area() {
  static const bool installed = (QAccessible::installFactory(accessible_area), true);
  static_cast<void>(installed);
}

void client_area::set_reading_order(const std::vector<QWidget*>& widgets) {
  order.assign(widgets.begin(), widgets.end());
}

}  // namespace runtime
