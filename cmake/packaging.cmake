# The Debian package of the demonstration program and lngtool: `cpack -G DEB` in a
# build directory. It holds the install component "programs" only; the libraries,
# their headers and the CMake package are for developers and stay out of it.
if(NOT RUNTIMELANG_BUILD_PROGRAMS)
  return()
endif()

set(package_doc_dir share/doc/runtime-lang-demo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${package_doc_dir}
        COMPONENT programs)
# Debian wants the changelog compressed as gzip -9n does, without a name or a date inside.
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/debian)
  execute_process(COMMAND ${GZIP_PROGRAM} -9n
                  INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                  OUTPUT_FILE ${changelog} COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${changelog} DESTINATION ${package_doc_dir} COMPONENT programs)
endif()

set(CPACK_PACKAGE_NAME runtime-lang-demo)
set(CPACK_PACKAGE_VENDOR "RuntimeLang maintainers")
set(CPACK_PACKAGE_CONTACT "RuntimeLang maintainers <maintainers@runtimelang.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "switches a program's interface language while it runs (demo)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY runtime-lang-demo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL programs)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME runtime-lang-demo)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A settings dialog of an ordinary application, with Russian texts, that shows
how a language engine replaces the texts of all its windows at once from an
INI-style language file: pick a language and test it, write a template of the
texts the windows show, and see a language's translator. Its languages lie in
the program's directory, /usr/lib/runtime-lang-demo.

lngtool reads, writes, checks, updates and converts language files for
translators, and tells how complete each translation is.")
include(CPack)
