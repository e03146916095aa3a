# The API reference: `cmake --build <build> --target docs` runs Doxygen over the public headers
# (CORVANE_PUBLIC_HEADERS) and docs/api-mainpage.md into <build>/docs/api/html; any warning fails
# it. Not part of the default build. Installed under share/doc/corvane-controls/html when built.
find_program(CORVANE_DOXYGEN doxygen DOC "Doxygen, for the docs target")
set(CORVANE_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs/api)
list(TRANSFORM CORVANE_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE corvane_docs_headers)
set(corvane_docs_sources ${corvane_docs_headers} ${PROJECT_SOURCE_DIR}/docs/api-mainpage.md)
list(JOIN corvane_docs_sources " \\\n                         " CORVANE_DOCS_INPUT)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/docs/Doxyfile @ONLY)

if(CORVANE_DOXYGEN)
  set(corvane_docs_stamp ${CORVANE_DOCS_OUTPUT}/html.stamp)
  # The output is cleared first, so no page of a class since removed survives.
  add_custom_command(OUTPUT ${corvane_docs_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CORVANE_DOCS_OUTPUT}/html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_DOCS_OUTPUT}
    COMMAND ${CORVANE_DOXYGEN} ${PROJECT_BINARY_DIR}/docs/Doxyfile
    COMMAND ${CMAKE_COMMAND} -E touch ${corvane_docs_stamp}
    DEPENDS ${corvane_docs_sources} ${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/docs/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "API reference (Doxygen) in ${CORVANE_DOCS_OUTPUT}/html"
    VERBATIM)
  add_custom_target(docs DEPENDS ${corvane_docs_stamp})
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "doxygen is missing: CORVANE_WITH_DOCS=1 tools/install-deps.sh installs it"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()

install(DIRECTORY ${CORVANE_DOCS_OUTPUT}/html/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvane-controls/html
  OPTIONAL)
