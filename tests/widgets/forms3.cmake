# Tests of the contact rows, follow-up entries and small pop-ups and containers.
domora_add_test(tst_addlinkpeopleview SOURCES tst_addlinkpeopleview.cpp LIBS domora_widgets)
domora_add_test(tst_housefollowhistorywidget SOURCES tst_housefollowhistorywidget.cpp LIBS domora_widgets domora_standin)
domora_add_test(tst_alertflashwidget SOURCES tst_alertflashwidget.cpp LIBS domora_widgets)
domora_add_test(tst_mobiledownloadcodewidget SOURCES tst_mobiledownloadcodewidget.cpp LIBS domora_widgets)
domora_add_test(tst_myscrollarea SOURCES tst_myscrollarea.cpp LIBS domora_widgets)
