# How tolvane.asi is linked as a Windows DLL. Its one export is the module
# initialiser, which the interpreter's headers mark __declspec(dllexport).
target_sources(tolvane PRIVATE
  LibraryEntryWindows.cpp
  contract/ImportNamesWindows.cpp
  ${CMAKE_SOURCE_DIR}/windows/python/LayoutChecksWindows.cpp)
target_link_libraries(tolvane PRIVATE
  tolvane_plugin_code tolvane_pyhost tolvane_log tolvane_binding
  ScriptHookV Python3::Python tolvane_support tolvane_crt_heap tolvane_fiber)
if(MSVC)
  # The DLL C runtime (the UCRT and vcruntime140.dll, which the interpreter's
  # distribution brings), so that memory passes freely between modules.
  set_target_properties(tolvane PROPERTIES MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>DLL")
else()
  # GCC's own runtime goes into the DLL: no libstdc++, libgcc or winpthread
  # DLL is needed beside the game.
  target_link_options(tolvane PRIVATE -static)
endif()
