# Tests of the pop-up frames, lists, combo boxes, page stacks, menus, carousel and inputs.
domora_add_test(tst_tip SOURCES tst_tip.cpp LIBS domora_widgets)
domora_add_test(tst_commonaddwidget SOURCES tst_commonaddwidget.cpp LIBS domora_widgets)
domora_add_test(tst_customcombobox SOURCES tst_customcombobox.cpp LIBS domora_widgets)
domora_add_test(tst_scrolllistwidget SOURCES tst_scrolllistwidget.cpp LIBS domora_widgets)
domora_add_test(tst_moretipchoosewidget SOURCES tst_moretipchoosewidget.cpp LIBS domora_widgets)
domora_add_test(tst_animatedstacks SOURCES tst_animatedstacks.cpp LIBS domora_widgets)
domora_add_test(tst_showadswidget SOURCES tst_showadswidget.cpp LIBS domora_widgets)
domora_add_test(tst_accountlineedit SOURCES tst_accountlineedit.cpp LIBS domora_widgets)
