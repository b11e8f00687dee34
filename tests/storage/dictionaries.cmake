domora_add_test(tst_basemessage SOURCES tst_basemessage.cpp LIBS domora_storage)
domora_add_test(tst_loantax SOURCES tst_loantax.cpp LIBS domora_storage)
