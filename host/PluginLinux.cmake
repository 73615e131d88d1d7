# How tolvane.asi is linked as an ELF shared object for the simulated game.

# The loader's calls of the library entry. An archive member required by name
# is taken in where the archive stands on the link line; this one stands last,
# after the binding, so its constructor follows every static object's.
add_library(tolvane_loader STATIC LibraryEntryLinux.cpp)
target_link_libraries(tolvane_loader PRIVATE tolvane_plugin_code)

set_target_properties(tolvane PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ExportsLinux.map)
target_link_options(tolvane PRIVATE
  -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/ExportsLinux.map -Wl,--no-undefined
  -Wl,--require-defined=TolvaneLoaderAttach -Wl,--require-defined=TolvaneLoaderDetach)
target_link_libraries(tolvane PRIVATE
  tolvane_plugin_code tolvane_pyhost tolvane_log tolvane_binding
  ScriptHookV tolvane_winapi Python3::Python tolvane_support tolvane_fiber ${CMAKE_DL_LIBS}
  tolvane_loader)
