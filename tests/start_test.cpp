// The application's real start, as main runs it, on Qt's offscreen platform: the window it
// opens, with its title, icon and a started game, and a clean end when that window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/karrow.h"
#include "runtime/application.h"
#include "runtime/lifecycle.h"
#include "runtime/toolkit.h"
#include "runtime/window.h"
#include "ui/karrow_gui.h"

namespace {

// The toolkit's plugins of a kind that this process has loaded.
std::string loaded_plugins(const std::string& kind) {
  std::ifstream maps{"/proc/self/maps"};
  std::string found;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/plugins/" + kind + "/") != std::string::npos) found += line + "\n";
  }
  return found;
}

}  // namespace

TEST(start, opens_the_window_with_its_icon_and_ends_when_it_closes) {
  runtime::ref<karrow> app;
  bool looked = false;
  const int code = runtime::start(
      [&] {
        app = runtime::create<karrow>();
        // Runs once the event loop delivers events, with the window open.
        QTimer::singleShot(0, [&] {
          looked = true;
          ASSERT_TRUE(app->karrow_gui.isvalid()) << "open filled in the global reference";
          QMainWindow* frame = app->karrow_gui->parts().frame;
          EXPECT_TRUE(frame->isVisible());
          EXPECT_EQ(frame->windowTitle(), "Karrow");
          const QList<QSize> sizes = frame->windowIcon().availableSizes();
          for (int size : {16, 32, 48}) {
            EXPECT_TRUE(sizes.contains(QSize(size, size))) << size << " px icon";
          }
          EXPECT_EQ(app->karrow_gui->result->text(), "") << "the first game was started";
          EXPECT_EQ(QCoreApplication::applicationName(), "karrow");
          // Painted whole, menus included, the window has needed no image-format plugin and,
          // with no text to enter, no input method: each costs start-up time for nothing.
          frame->grab();
          for (QWidget* menu : frame->findChildren<QMenu*>()) menu->grab();
          EXPECT_EQ(loaded_plugins("imageformats"), "");
          EXPECT_EQ(loaded_plugins("platforminputcontexts"), "");
          frame->close();
        });
        return runtime::ref<runtime::application>{app};
      },
      "--any -arguments");
  EXPECT_TRUE(looked) << "the event loop ran";
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(app.isvalid()) << "the application object was destroyed at the end";
  EXPECT_TRUE(runtime::open_windows().empty());
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
