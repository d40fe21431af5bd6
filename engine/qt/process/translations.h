// The client's texts in the viewer's language.

#ifndef ENGINE_QT_PROCESS_TRANSLATIONS_H_
#define ENGINE_QT_PROCESS_TRANSLATIONS_H_

#include <string>

#include <QLocale>

namespace cef_engine {

// Installs the translations of the engine's own texts (built into the
// executable under :/i18n) and Qt's (its stock buttons and dialogs, from
// Qt's translations folder) for the language `locale` names (a language
// tag from --lang, e.g. "de" or "pt-BR"), or, when it is empty, the
// environment's: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as Qt reads
// them. A language with no catalogue leaves the texts in English. Call once,
// on the UI thread, after the QApplication is made and before any window.
void InstallTranslations(const std::string& locale);

// The language of the client's texts: the one `locale` names (a language
// tag, as above), or the environment's when it is empty. Any thread; needs
// no application object.
QLocale TextsLanguage(const std::string& locale);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_TRANSLATIONS_H_
