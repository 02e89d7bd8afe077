#include "runtime/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace runtime {
namespace {

class notification : public QAccessibleWidget {
 public:
  explicit notification(announcer* widget)
      : QAccessibleWidget{widget, QAccessible::Notification}, source{widget} {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    return source->message();
  }

 private:
  // Qt frees the interface along with its widget.
  const announcer* source;
};

QAccessibleInterface* accessible_announcer(const QString& /*classname*/, QObject* object) {
  auto* widget = dynamic_cast<announcer*>(object);
  return widget ? new notification(widget) : nullptr;
}

}  // namespace

announcer::announcer(QWidget* parent) : QWidget{parent} {
  static const bool installed = (QAccessible::installFactory(accessible_announcer), true);
  static_cast<void>(installed);
  setGeometry(0, 0, 1, 1);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

// Posted below the priority of the window's paint, so it comes after it.
const QEvent::Type due = QEvent::Type(QEvent::registerEventType());

void announcer::say_after_paint(const QString& text) {
  pending = text;
  QCoreApplication::postEvent(this, new QEvent(due), Qt::LowEventPriority - 1);
}

bool announcer::event(QEvent* event) {
  if (event->type() != due) return QWidget::event(event);
  say(pending);
  return true;
}

void announcer::say(const QString& text) {
  hide();
  news = text;
  show();
}

}  // namespace runtime
