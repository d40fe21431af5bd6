// The English of the client's localized strings (cef_pack_strings.h), the
// one place they are written; each engine gives them in the viewer's
// language from here (the Qt engine through its catalogues, which take
// them up from this table).

#ifndef ENGINE_COMMON_LOCALIZED_STRINGS_H_
#define ENGINE_COMMON_LOCALIZED_STRINGS_H_

namespace cef_engine {

// The catalogue context the strings are translated in.
inline constexpr char kLocalizedStringsContext[] = "LocalizedStrings";

// The English of `string_id`, or null for an id not known.
const char* LocalizedStringEnglish(int string_id);

}  // namespace cef_engine

#endif  // ENGINE_COMMON_LOCALIZED_STRINGS_H_
