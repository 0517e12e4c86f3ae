// Built as C++17: the face's header is what a Qt 6 program, usually C++17, includes.
#include <runtimelang/qt/languages.h>

static_assert(__cplusplus == 201703L);
