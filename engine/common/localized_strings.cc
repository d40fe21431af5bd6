// The English of the client's localized strings (localized_strings.h).

#include "engine/common/localized_strings.h"

#include "include/cef_pack_strings.h"

// Qt's marker, spelled out here in plain C++ (nothing of Qt is included):
// Qt's lupdate takes every text so marked into the engine's catalogues
// (engine/qt/translations), under its context.
#define QT_TRANSLATE_NOOP(context, text) text

namespace cef_engine {

namespace {

// Pairs each numeric string id with its English text in a constant table and looks texts up by id.
// Each text is wrapped in a marker macro that expands to its second argument alone, so the context
// exists only in the source, for the translation tool to read, and the table holds plain literals.
// That context is the same text as kLocalizedStringsContext, and the two have to stay equal for a
// catalogue lookup under that constant to find these entries.
struct Entry {
  // Compared for equality only, so the order of the entries and gaps between ids do not matter.
  int id;
  // Points at a string literal. Long texts are adjacent literals that the language joins with
  // nothing between them, so the space at the end of a piece is needed.
  const char* english;
};

// The help's descriptions are sentences without line breaks; the
// application lays them out.
constexpr Entry kEntries[] = {
    {IDS_REELHAVEN_HELP_USAGE,
     QT_TRANSLATE_NOOP("LocalizedStrings", "Usage: reelhaven [switches]")},
    {IDS_REELHAVEN_HELP_SUMMARY,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "Shows the Reelhaven service, or the page given with "
                       "--url, in a window.")},
    {IDS_REELHAVEN_HELP_URL,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "open this address instead of the start page")},
    {IDS_REELHAVEN_HELP_USE_VIEWS,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "show the page in a toolkit window hosting a browser "
                       "view (800 by 600)")},
    {IDS_REELHAVEN_HELP_VERSION,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "print the client's and the engine's versions")},
    {IDS_REELHAVEN_HELP_HELP,
     QT_TRANSLATE_NOOP("LocalizedStrings", "print this list")},
    {IDS_REELHAVEN_HELP_ENGINE_SWITCHES,
     QT_TRANSLATE_NOOP("LocalizedStrings", "The engine's start-up switches:")},
    {IDS_REELHAVEN_HELP_CACHE_PATH,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "keep the profile on disk in that folder (absolute); "
                       "without it nothing is kept")},
    {IDS_REELHAVEN_HELP_PERSIST_SESSION_COOKIES,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "with --cache-path: keep session cookies too")},
    {IDS_REELHAVEN_HELP_USER_AGENT,
     QT_TRANSLATE_NOOP("LocalizedStrings", "the User-Agent of every request")},
    {IDS_REELHAVEN_HELP_LANG,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "the user interface locale, e.g. de or pt-BR")},
    {IDS_REELHAVEN_HELP_ACCEPT_LANG,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "the languages pages are asked in, e.g. fr-CA,fr")},
    {IDS_REELHAVEN_HELP_LOG_FILE,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "write the log to this file instead of stderr")},
    {IDS_REELHAVEN_HELP_LOG_SEVERITY,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "verbose, info, warning, error (the default), fatal "
                       "or disable")},
    {IDS_REELHAVEN_HELP_REMOTE_DEBUGGING_PORT,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "Chromium's DevTools endpoint on 127.0.0.1")},
    {IDS_REELHAVEN_HELP_FORCE_DEVICE_SCALE_FACTOR,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "scale the window and the page together")},
    {IDS_REELHAVEN_HELP_START_FULLSCREEN,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "open the first window fullscreen (F11 leaves)")},
    {IDS_REELHAVEN_HELP_WIDEVINE_PATH,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "the Widevine module (libwidevinecdm.so) to use "
                       "instead of the one Chrome or Firefox installed")},
    {IDS_REELHAVEN_HELP_OTHER_SWITCHES,
     QT_TRANSLATE_NOOP("LocalizedStrings",
                       "Any other switch is passed on to Chromium as given.")},
};

}  // namespace

// The pointer refers to static storage: it stays valid for the life of the process, and the caller
// must not free it.
const char* LocalizedStringEnglish(int string_id) {
  // A linear scan in table order; if an id were entered twice, the first entry would be the one
  // returned.
  for (const Entry& entry : kEntries) {
    if (entry.id == string_id)
      return entry.english;
  }
  // An unknown id gives null and not an empty string, so callers have to test the result before
  // building a string from it.
  return nullptr;
}

}  // namespace cef_engine
