// Runs a GoogleTest suite inside a QApplication on Qt's offscreen platform, so tests can build
// real windows and click real widgets without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace {

// Qt's own handler, which the quiet one hands everything else to.
QtMessageHandler& standard() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// The offscreen platform says on every fixed-size window that it cannot pass size hints on,
// and on every popup that it cannot raise it or grab the keyboard for it.
void quiet_offscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints")) ||
      message.startsWith(QLatin1String("This plugin does not support"))) {
    return;
  }
  if (standard() != nullptr) standard()(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  standard() = qInstallMessageHandler(quiet_offscreen);
  QApplication toolkit{argc, argv};
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
