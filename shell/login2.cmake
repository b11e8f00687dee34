# The login window: sign-in, the user's initial data, remembered accounts.
list(APPEND SHELL_SOURCES
  Login.h Login.cpp Login.ui
  LoginInput.h LoginInput.cpp LoginInput.ui
  Account.h Account.cpp Account.ui
)
