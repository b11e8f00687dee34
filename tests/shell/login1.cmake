# Tests of the start window, its start-up checks and the loading page.
domora_add_test(tst_enter SOURCES tst_enter.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_enterversion SOURCES tst_enterversion.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_enterdumps SOURCES tst_enterdumps.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_loginlanding SOURCES tst_loginlanding.cpp LIBS domora_shell domora_standin)
