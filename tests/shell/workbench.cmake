# Tests of the workbench: page host, app dispatch, left bar, message centre.
domora_add_test(tst_functionhome SOURCES tst_functionhome.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_messagecentre SOURCES tst_messagecentre.cpp LIBS domora_shell domora_standin)
