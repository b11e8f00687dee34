# Rich text with remote pictures, the video player, the picture viewer and
# the photo tile grid.
domora_add_test(tst_customtextedit SOURCES tst_customtextedit.cpp LIBS domora_widgets domora_standin)
domora_add_test(tst_videoplayerwidget SOURCES tst_videoplayerwidget.cpp LIBS domora_widgets)
target_compile_definitions(tst_videoplayerwidget PRIVATE DOMORA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
domora_add_test(tst_photoshowwidget SOURCES tst_photoshowwidget.cpp LIBS domora_widgets)
domora_add_test(tst_housebookphotoitemview SOURCES tst_housebookphotoitemview.cpp LIBS domora_widgets)
