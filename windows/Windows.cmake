# The Windows build: the interpreter's headers and libraries, and import
# libraries for the DLLs that the plug-in binds to at load time. Included by
# the top level when the target is Windows, with MSVC or with mingw-w64.

# An import library for a DLL from a module-definition file, made while
# configuring (the definitions are made then too): dlltool with mingw-w64,
# lib.exe with MSVC. Sets out_var to its path.
function(tolvane_import_library def dll out_var)
  get_filename_component(stem ${def} NAME_WE)
  if(MSVC)
    set(lib ${TOLVANE_GENERATED_DIR}/${stem}.lib)
    set(command ${CMAKE_AR} /nologo /machine:x64 /def:${def} /out:${lib})
  else()
    set(lib ${TOLVANE_GENERATED_DIR}/lib${stem}.a)
    set(command ${CMAKE_DLLTOOL} -d ${def} -D ${dll} -l ${lib})
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "Could not make the import library of ${dll}: ${errors}")
  endif()
  set(${out_var} ${lib} PARENT_SCOPE)
endfunction()

# The programs and stand-ins of the Wine tests, apart from the product.
set(TOLVANE_WINE_TEST_DIR ${CMAKE_BINARY_DIR}/wine-tests)

if(MSVC)
  # The python.org installation: its include/ and libs/python311.lib.
  find_package(Python3 3.11 EXACT REQUIRED COMPONENTS Interpreter Development.Embed Development.Module)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/python/PythonMinGW.cmake)
endif()

if(NOT MSVC)
  # Memory that crosses into the interpreter's modules comes from the UCRT.
  tolvane_import_library(${CMAKE_CURRENT_LIST_DIR}/CrtHeap.def api-ms-win-crt-heap-l1-1-0.dll
                         TOLVANE_UCRT_HEAP_LIBRARY)
  # Every Windows program and DLL of the build carries GCC's runtime inside.
  add_link_options(-static)
endif()
