// The client's texts in the viewer's language (translations.h).

#include "engine/qt/process/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace cef_engine {

QLocale TextsLanguage(const std::string& locale) {
  return locale.empty() ? QLocale::system()
                        : QLocale(QString::fromStdString(locale));
}

void InstallTranslations(const std::string& locale) {
  const QLocale language = TextsLanguage(locale);
  // --lang names the language of the whole client, Chromium's and ours,
  // and of the dates and numbers Qt's dialogs show.
  if (!locale.empty())
    QLocale::setDefault(language);
  const QString qt_folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Ours last: a translator installed later is asked first.
  const struct {
    const char* name;
    QString folder;
  } catalogues[] = {
      {"qtbase", qt_folder},
      {"qtwebengine", qt_folder},
      {"reelhaven", QStringLiteral(":/i18n")},
  };
  for (const auto& catalogue : catalogues) {
    // Owned by the application object, deleted with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries each of the language's UI names (de-DE, de, ...) in turn.
    if (translator->load(language, QString::fromLatin1(catalogue.name),
                         QStringLiteral("_"), catalogue.folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
}

}  // namespace cef_engine
