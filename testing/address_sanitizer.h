#pragma once
// LANG_TEST_ASAN is defined when the tests run under AddressSanitizer, with gcc or
// clang: some faults cannot be made there, and its runtime counts the heap itself.

#if defined(__SANITIZE_ADDRESS__)
#define LANG_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANG_TEST_ASAN 1
#endif
#endif
