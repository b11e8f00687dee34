# The start window, its start-up checks and the loading page of the login window.
list(APPEND SHELL_SOURCES
  Enter.h Enter.cpp
  LoginLanding.h LoginLanding.cpp LoginLanding.ui
)

# The early-access edition uploads crash reports and asks its own version channel.
option(DOMORA_EARLY_ACCESS_EDITION "Build the early-access edition" OFF)
if(DOMORA_EARLY_ACCESS_EDITION)
  cmake_language(DEFER CALL target_compile_definitions domora_shell PRIVATE DOMORA_EARLY_ACCESS_EDITION)
endif()

# The program opens the start window through the registered factory; the
# registration is compiled into the executable so the linker keeps it.
cmake_language(DEFER CALL target_sources Domora PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/EnterRegistration.cpp)
