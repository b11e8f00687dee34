# Tests of the photo tiles, tag chips, multi-choice box, table-cell buttons,
# date chooser, location lists, dialog frame and one-line input.
domora_add_test(tst_phototiles SOURCES tst_phototiles.cpp LIBS domora_widgets)
domora_add_test(tst_multicombobox SOURCES tst_multicombobox.cpp LIBS domora_widgets)
domora_add_test(tst_tablebuttonitemview SOURCES tst_tablebuttonitemview.cpp LIBS domora_widgets)
domora_add_test(tst_customdatechoose SOURCES tst_customdatechoose.cpp LIBS domora_widgets)
domora_add_test(tst_citymodels SOURCES tst_citymodels.cpp LIBS domora_widgets)
domora_add_test(tst_basebackgrounddialog SOURCES tst_basebackgrounddialog.cpp LIBS domora_widgets)
domora_add_test(tst_addnewtagwidget SOURCES tst_addnewtagwidget.cpp LIBS domora_widgets)
