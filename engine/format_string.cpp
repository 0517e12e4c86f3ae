// Free strings as messages with arguments and plurals, in the current language's rules.

#include <runtimelang/clsLang.h>
#include <runtimelang/text.h>

namespace runtimelang::engine {

forms::Text clsLang::FormatString(const forms::Text& strVarName,
                                  const messages::MessageArguments& arguments) {
  forms::Text pattern = LoadString(strVarName);
  if (pattern.empty()) return pattern;
  std::string locale = text::ToUtf8(ReadKey(u"General", u"Locale", myLangFile));
  if (!messages::IsKnownLanguageTag(locale)) locale = messages::LanguageTagOfFileName(myLangFile);
  return messages::FormatMessage(pattern, locale, arguments);
}

}  // namespace runtimelang::engine
