#include "runtime/translation.h"

#include <libintl.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "runtime/program.h"

namespace runtime {

namespace {

constexpr const char* domain{program_name};

// The language of the catalog gettext found, from its header; empty where it found none.
QString catalog_language() {
  const QStringList header = QString::fromUtf8(dgettext(domain, "")).split('\n');
  for (const QString& line : header) {
    if (line.startsWith(QLatin1String("Language: "))) return line.mid(10).trimmed();
  }
  return {};
}

}  // namespace

void load_translations() {
  const QString catalogs =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/locale");
  bindtextdomain(domain, catalogs.toLocal8Bit().constData());
  bind_textdomain_codeset(domain, "UTF-8");
  // The toolkit's own texts, such as a message box's button, in the same language, so a
  // window never mixes two: from the distribution's translations where they are installed.
  const QString language = catalog_language();
  if (language.isEmpty()) return;
  auto* toolkit_texts = new QTranslator{QCoreApplication::instance()};
  if (!toolkit_texts->load(QStringLiteral("qtbase_") + language,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete toolkit_texts;
    return;
  }
  QCoreApplication::installTranslator(toolkit_texts);
}

std::string translated(const std::string& english) {
  // An empty text would fetch the catalog's header.
  if (english.empty()) return english;
  return dgettext(domain, english.c_str());
}

std::string phrase(const char* english,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string text = translated(english);
  for (const auto& [name, value] : values) {
    const std::string place = "{" + std::string{name} + "}";
    const std::size_t at = text.find(place);
    if (at != std::string::npos) text.replace(at, place.size(), value);
  }
  return text;
}

}  // namespace runtime
