#pragma once

#include <QDBusMessage>
#include <QObject>
#include <optional>
#include <string>

class QDBusPendingCallWatcher;

namespace runtime {

// The desktop's settings the window's chrome follows, as the freedesktop settings portal gives
// them: the title bar's in GNOME's namespace for them (org.gnome.desktop.wm.preferences), the
// colour scheme and GNOME's high contrast. Asked without waiting, followed while the program runs.
class desktop_settings : public QObject {
  Q_OBJECT

 public:
  // Asks the portal on the session bus at once; where the bus may start it, a portal not yet
  // running is started to answer.
  explicit desktop_settings(bool may_start_portal);

  // The application's, asked from its first use on and freed with the application.
  static desktop_settings* instance(bool may_start_portal = false);

  // Waits for the first answer, no longer than what was left of the start's patience with the
  // portal when it was asked. A later answer is taken when it comes.
  void wait_briefly();

  // Whether the portal has answered; until then the values are empty and light.
  bool answered() const { return known; }
  // Which buttons the title bar shows, on which side: "appmenu:close", GNOME's default. Null
  // where the portal knows no title bar settings.
  const std::optional<std::string>& button_layout() const { return layout; }
  // A Pango font description: "Cantarell Bold 11". Empty where the portal has none.
  const std::string& titlebar_font() const { return font; }
  // org.freedesktop.appearance's color-scheme: 1 where the user prefers dark.
  bool prefers_dark() const { return dark; }
  // Whether GNOME Shell runs, which shows a window menu when a window asks; plain mutter and
  // weston show none, and Wayland does not tell which compositor it is.
  bool shell_shows_window_menu() const { return shell; }
  // GNOME's high contrast (org.gnome.desktop.a11y.interface high-contrast).
  bool high_contrast() const { return contrast; }

 Q_SIGNALS:
  // Once for the first answer, and whenever a setting changes after it.
  void changed();

 public Q_SLOTS:
  // The portal's SettingChanged. Public: QtDBus calls no other kind of slot.
  void setting_changed(const QDBusMessage& signal);

 private:
  void ask(int timeout);
  void ask_for_shell();
  void answer(QDBusPendingCallWatcher* watcher);
  bool take(const QString& group, const QString& key, const QVariant& value);

  bool may_start_portal;
  QDBusPendingCallWatcher* first{nullptr};
  bool asked_again{false};
  bool known{false};
  std::optional<std::string> layout;
  std::string font;
  bool dark{false};
  bool shell{false};
  bool contrast{false};
};

}  // namespace runtime
