# Tests of the version check, invitations, personal centre, tray poll and message pop-up.
domora_add_test(tst_versioncheck SOURCES tst_versioncheck.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_companyinvitations SOURCES tst_companyinvitations.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_personalcentertip SOURCES tst_personalcentertip.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_noticemessagetip SOURCES tst_noticemessagetip.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_trayicon SOURCES tst_trayicon.cpp LIBS domora_shell domora_standin)
domora_add_test(tst_noticewiring SOURCES tst_noticewiring.cpp LIBS domora_shell domora_standin)
