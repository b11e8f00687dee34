# Contact rows, follow-up entries and small pop-ups and containers.
list(APPEND WIDGETS_SOURCES
  AddLinkPeopleView.h AddLinkPeopleView.cpp AddLinkPeopleView.ui
  HouseFollowHistoryWidget.h HouseFollowHistoryWidget.cpp HouseFollowHistoryWidget.ui
  AlertFlashWidget.h AlertFlashWidget.cpp AlertFlashWidget.ui
  MobileDownloadCodeWidget.h MobileDownloadCodeWidget.cpp MobileDownloadCodeWidget.ui
  MyScrollArea.h MyScrollArea.cpp
)
