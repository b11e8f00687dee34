# Pickers: staff, list records, roles and tags.
domora_add_test(tst_dayworkchoosesendpeople SOURCES tst_dayworkchoosesendpeople.cpp LIBS domora_widgets domora_standin)
domora_add_test(tst_saleorrentputupchoose SOURCES tst_saleorrentputupchoose.cpp LIBS domora_widgets domora_standin)
domora_add_test(tst_customtreewidget SOURCES tst_customtreewidget.cpp LIBS domora_widgets)
domora_add_test(tst_addtagwidget SOURCES tst_addtagwidget.cpp LIBS domora_widgets)
