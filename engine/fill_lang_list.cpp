// Listing the language files of the program's directory, or of a subdirectory of it,
// into a list box or combo box.

#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

void clsLang::FillLangList(forms::Object& ListToFill, const forms::Text& LangDir,
                           const forms::Text& LangExt, bool FullPath) {
  myList = &ListToFill;
  const forms::Text directory = AppRelativePath(LangDir);
  for (forms::Text file = runtime_.Dir(directory + LangExt); !file.empty(); file = runtime_.Dir()) {
    myList->Call(u"AddItem", (FullPath ? directory : LangDir) + file);
  }
}

}  // namespace runtimelang::engine
