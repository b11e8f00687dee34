# Chips, choosers, search lines, labels and small painted controls.
list(APPEND WIDGETS_SOURCES
  ApplicationItemChooseView.h ApplicationItemChooseView.cpp ApplicationItemChooseView.ui
  ChoosePeople_Item.h ChoosePeople_Item.cpp ChoosePeople_Item.ui
  ChoosePeople_LineEdit.h ChoosePeople_LineEdit.cpp
  ChoosePeople_ListModel.h ChoosePeople_ListModel.cpp
  ChoosePeopleWidget.h ChoosePeopleWidget.cpp ChoosePeopleWidget.ui
  ClickableLabel.h ClickableLabel.cpp
  CustomPhoneInputWidget.h CustomPhoneInputWidget.cpp CustomPhoneInputWidget.ui
  DropDownPlacement.h DropDownPlacement.cpp
  ItemSelectSonView.h ItemSelectSonView.cpp ItemSelectSonView.ui
  ItemSelectView.h ItemSelectView.cpp ItemSelectView.ui
  OmitLabel.h OmitLabel.cpp
  QSwitchButton.h QSwitchButton.cpp
  RotatingLabel.h RotatingLabel.cpp
  SearchDownLoadWidget.h SearchDownLoadWidget.cpp SearchDownLoadWidget.ui
  TypeAheadSearch.h TypeAheadSearch.cpp
)
