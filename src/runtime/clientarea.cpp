#include "runtime/clientarea.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace runtime {
namespace {

class accessibleclient : public QAccessibleWidget {
 public:
  explicit accessibleclient(clientarea* area) : QAccessibleWidget{area, QAccessible::Client} {}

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
    for (const QPointer<QWidget>& each : static_cast<const clientarea*>(widget())->readingorder()) {
      if (each && !each->isHidden()) children.push_back(each);
    }
    return children;
  }
};

QAccessibleInterface* accessiblearea(const QString& /*classname*/, QObject* object) {
  auto* area = dynamic_cast<clientarea*>(object);
  return area ? new accessibleclient(area) : nullptr;
}

}  // namespace

clientarea::clientarea() {
  static const bool installed = (QAccessible::installFactory(accessiblearea), true);
  static_cast<void>(installed);
}

void clientarea::setreadingorder(const std::vector<QWidget*>& widgets) {
  order.assign(widgets.begin(), widgets.end());
}

}  // namespace runtime
