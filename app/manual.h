#pragma once
// The manual of the language engine that the about window shows: Russian in every
// language, never translated, each line ended by CR LF.

#include "forms/text.h"

namespace demo {

forms::Text Manual();

}  // namespace demo
