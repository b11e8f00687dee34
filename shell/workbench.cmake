# The workbench: page host and app dispatch, left app bar, message centre.
list(APPEND SHELL_SOURCES
  FunctionHome.h FunctionHome.cpp
  LeftNavAppListWidget.h LeftNavAppListWidget.cpp
  LeftNavAppItemView.h LeftNavAppItemView.cpp
  MessageCentreForms.h MessageCentreForms.cpp
  MessageWidget.h MessageWidget.cpp
  MessageCenterWidget.h MessageCenterWidget.cpp
  PublishSectionWidget.h PublishSectionWidget.cpp
  AnnounceWidget.h AnnounceWidget.cpp
  MessageBoardWidget.h MessageBoardWidget.cpp
  FillContentWidget.h FillContentWidget.cpp
  MessageListWidget.h MessageListWidget.cpp
  MessageCenter_listView.h MessageCenter_listView.cpp
  MessageDetailLookWidegt.h MessageDetailLookWidegt.cpp
  MySuggestionListWidget.h MySuggestionListWidget.cpp
  MySuggestionListItem.h MySuggestionListItem.cpp
  MysuggestionDetailWidget.h MysuggestionDetailWidget.cpp
)
# The registration is linked into the program itself: a static library would
# drop an object file nothing refers to.
cmake_language(DEFER CALL target_sources Domora PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/WorkbenchRegistration.cpp)
