# Tests of the login limit window and the recovery and registration pages.
domora_add_test(tst_passwordback SOURCES tst_passwordback.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_register SOURCES tst_register.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_loginlimitwidget SOURCES tst_loginlimitwidget.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_sidepagesdemo SOURCES tst_sidepagesdemo.cpp LIBS domora_shell domora_standin)
