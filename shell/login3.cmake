# Side pages of the start window: login limit, password recovery, registration.
list(APPEND SHELL_SOURCES
  AccountForm.h AccountForm.cpp
  CodeCountdown.h CodeCountdown.cpp
  LoginLimitWidget.h LoginLimitWidget.cpp LoginLimitWidget.ui
  PasswordBack.h PasswordBack.cpp PasswordBack.ui
  Register.h Register.cpp Register.ui
)
