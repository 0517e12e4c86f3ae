# install_man_page(SOURCE SECTION COMPONENT): installs the manual page SOURCE (roff) into
# share/man/man<SECTION>/, compressed as Debian wants it (gzip -9n: no name or date
# inside). A change of SOURCE makes the next build compress it anew.
function(install_man_page source section component)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${name}")
  add_custom_target(man_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man${section} COMPONENT ${component})
endfunction()
