domora_add_test(tst_myweb SOURCES tst_myweb.cpp LIBS domora_widgets domora_standin)
domora_add_test(tst_mapsearch SOURCES tst_mapsearch.cpp LIBS domora_widgets domora_standin TIMEOUT 600)
