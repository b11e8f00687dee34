# Tests of the login window, the sign-in and the remembered accounts.
domora_add_test(tst_logininput SOURCES tst_logininput.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_login SOURCES tst_login.cpp LIBS domora_shell domora_standin)
