# Pickers: staff, list records, roles and tags.
list(APPEND WIDGETS_SOURCES
  LatestRequest.h LatestRequest.cpp
  DayWorkChoosePeopleItemView.h DayWorkChoosePeopleItemView.cpp DayWorkChoosePeopleItemView.ui
  DayWorkChooseSendPeopleWidget.h DayWorkChooseSendPeopleWidget.cpp DayWorkChooseSendPeopleWidget.ui
  SaleOrRentPutUpChooseWidget.h SaleOrRentPutUpChooseWidget.cpp SaleOrRentPutUpChooseWidget.ui
  CustomTreeWidget.h CustomTreeWidget.cpp
  AddTagWidget.h AddTagWidget.cpp AddTagWidget.ui
)
