#pragma once
// The test classes of the Qt face, made for the test main to run one after the other.

#include <QList>
#include <QObject>

namespace runtimelang::qt::testing {

QObject* NewLanguagesTest();
QObject* NewStartUpLanguageTest();

inline QList<QObject*> FaceTests() { return {NewStartUpLanguageTest(), NewLanguagesTest()}; }

}  // namespace runtimelang::qt::testing
