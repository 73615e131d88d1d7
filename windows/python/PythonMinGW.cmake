# CPython 3.11 for the mingw-w64 cross build. No Windows interpreter is
# installed here: the headers are Debian's, with the project's Windows
# pyconfig.h in place of Debian's, and python311.dll is reached through an
# import library made from the list of names that the plug-in and its
# companion module use.

# The build's own interpreter runs the generators.
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

set(debian_headers /usr/include/python3.11)
if(NOT EXISTS ${debian_headers}/Python.h)
  message(FATAL_ERROR "CPython 3.11 headers not found in ${debian_headers} (package python3.11-dev)")
endif()
# Python.h includes "pyconfig.h" from its own folder first, so the headers
# are copied into a folder of the build with the Windows configuration.
set(headers ${TOLVANE_GENERATED_DIR}/python3.11-windows)
file(COPY ${debian_headers}/ DESTINATION ${headers} PATTERN pyconfig.h EXCLUDE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pyconfig.h ${headers}/pyconfig.h COPYONLY)
set(Python3_INCLUDE_DIRS ${headers})

# python311.def from the list: a name per row, DATA for variables.
set(imports_list ${CMAKE_CURRENT_LIST_DIR}/python311.imports)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${imports_list})
file(STRINGS ${imports_list} import_rows REGEX "^[^#]")
set(definition "LIBRARY python311.dll\nEXPORTS\n")
foreach(row IN LISTS import_rows)
  string(APPEND definition "    ${row}\n")
endforeach()
set(TOLVANE_PYTHON_DEF ${TOLVANE_GENERATED_DIR}/python311.def CACHE INTERNAL "")
file(WRITE ${CMAKE_BINARY_DIR}/python311.def.tmp "${definition}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/python311.def.tmp ${TOLVANE_PYTHON_DEF} ONLY_IF_DIFFERENT)
tolvane_import_library(${TOLVANE_PYTHON_DEF} python311.dll python_import_library)

# Embedding and extension modules alike link python311.dll on Windows.
foreach(target Python3::Python Python3::Module)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${headers}
    INTERFACE_LINK_LIBRARIES ${python_import_library})
endforeach()
