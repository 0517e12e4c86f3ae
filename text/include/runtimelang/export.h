#pragma once
// What a shared RuntimeLang library exports: the public API only; everything else in
// it stays hidden, so that a program can link nothing but what it is meant to use.

#define RUNTIMELANG_EXPORT __attribute__((visibility("default")))
