#include "runtime/qt/desktop_settings.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "runtime/qt/portal_patience.h"

namespace runtime {
namespace {

const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings_interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString title_bars = QStringLiteral("org.gnome.desktop.wm.preferences");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString accessibility = QStringLiteral("org.gnome.desktop.a11y.interface");

// libdbus's "no time limit": the answer of a portal stopped for a while is still taken.
constexpr int forever = std::numeric_limits<int>::max();

// The value inside whatever variants the portal wrapped round it.
QVariant unwrapped(QVariant value) {
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  return value;
}

bool silent(const QDBusMessage& reply) {
  const QDBusError::ErrorType error = QDBusError{reply}.type();
  return error == QDBusError::NoReply || error == QDBusError::Timeout;
}

}  // namespace

desktop_settings::desktop_settings(bool may_start_portal) : may_start_portal{may_start_portal} {
  // Without an address the bus library would launch a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Taken as the whole message: QtDBus passed a variant argument to no slot that asked for one.
  bus.connect(portal, portal_path, settings_interface, QStringLiteral("SettingChanged"), this,
              SLOT(setting_changed(QDBusMessage)));
  // What the larger text left of the start's patience: a portal that kept it waiting is not
  // waited for again. libdbus takes no time limit as none, so it is 1 ms at least.
  ask(std::max(int(portal_patience::left().count()), 1));
  ask_for_shell();
}

desktop_settings* desktop_settings::instance(bool may_start_portal) {
  static QPointer<desktop_settings> settings;
  if (!settings) {
    settings = new desktop_settings{may_start_portal};
    settings->setParent(QCoreApplication::instance());
  }
  return settings;
}

// Every namespace in one call: the portal asks its backend once.
void desktop_settings::ask(int timeout) {
  QDBusMessage question = QDBusMessage::createMethodCall(portal, portal_path, settings_interface,
                                                         QStringLiteral("ReadAll"));
  question << QStringList{title_bars, appearance, accessibility};
  question.setAutoStartService(may_start_portal);
  auto* watcher =
      new QDBusPendingCallWatcher{QDBusConnection::sessionBus().asyncCall(question, timeout), this};
  connect(watcher, &QDBusPendingCallWatcher::finished, this, &desktop_settings::answer);
  if (first == nullptr && !known) first = watcher;
}

void desktop_settings::ask_for_shell() {
  QDBusMessage question = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  question << QStringLiteral("org.gnome.Shell");
  auto* watcher =
      new QDBusPendingCallWatcher{QDBusConnection::sessionBus().asyncCall(question), this};
  connect(
      watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* asked) {
        asked->deleteLater();
        const QDBusMessage reply = asked->reply();
        shell = reply.type() == QDBusMessage::ReplyMessage &&
                reply.signature() == QLatin1String("b") && reply.arguments().constFirst().toBool();
      });
}

void desktop_settings::wait_briefly() {
  // Bounded by the call's own time limit; the answer is taken here, not again later.
  if (first != nullptr) first->waitForFinished();
}

void desktop_settings::answer(QDBusPendingCallWatcher* watcher) {
  watcher->deleteLater();
  if (watcher == first) first = nullptr;
  const QDBusMessage reply = watcher->reply();
  if (silent(reply) && !asked_again) {
    // Asked again with no time limit, to take the answer whenever the portal gives it.
    asked_again = true;
    ask(forever);
    return;
  }
  if (reply.type() != QDBusMessage::ReplyMessage ||
      reply.signature() != QLatin1String("a{sa{sv}}")) {
    return;
  }
  QMap<QString, QVariantMap> groups;
  reply.arguments().constFirst().value<QDBusArgument>() >> groups;
  for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
    for (auto each = group->cbegin(); each != group->cend(); ++each) {
      take(group.key(), each.key(), each.value());
    }
  }
  known = true;
  Q_EMIT changed();
}

// The namespace, the key and the value.
void desktop_settings::setting_changed(const QDBusMessage& signal) {
  const QVariantList values = signal.arguments();
  if (signal.signature() != QLatin1String("ssv")) return;
  if (take(values[0].toString(), values[1].toString(), values[2]) && known) Q_EMIT changed();
}

// Whether the value is one the chrome follows and differs from what it had.
bool desktop_settings::take(const QString& group, const QString& key, const QVariant& value) {
  const QVariant plain = unwrapped(value);
  if (group == appearance && key == QLatin1String("color-scheme")) {
    if (plain.typeId() != QMetaType::UInt) return false;
    const bool now = plain.toUInt() == 1;
    return std::exchange(dark, now) != now;
  }
  if (group == accessibility && key == QLatin1String("high-contrast")) {
    if (plain.typeId() != QMetaType::Bool) return false;
    const bool now = plain.toBool();
    return std::exchange(contrast, now) != now;
  }
  if (group != title_bars || plain.typeId() != QMetaType::QString) return false;
  const std::string text = plain.toString().toStdString();
  if (key == QLatin1String("button-layout")) return std::exchange(layout, text) != text;
  if (key == QLatin1String("titlebar-font")) return std::exchange(font, text) != text;
  return false;
}

}  // namespace runtime
