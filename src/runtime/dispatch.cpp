#include "runtime/dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>

#include "runtime/log.h"

namespace runtime {

void report_error(const std::string& error, const std::string& classname, std::string_view event) {
  const std::string text = error + " in the " + std::string{event} + " event of " + classname;
  std::fputs(("karrow: run-time error: " + text + "\n").c_str(), stderr);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // Not modal: the program goes on, and the box goes away with the window it belongs to.
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Karrow"),
                              QString::fromStdString("Run-time error\n\n" + text), QMessageBox::Ok,
                              QApplication::activeWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
}

void log_event(const std::string& classname, std::string_view event) {
  qCDebug(lc_runtime).noquote() << "event" << QString::fromStdString(classname)
                                << QString::fromUtf8(event.data(), qsizetype(event.size()));
}

}  // namespace runtime
