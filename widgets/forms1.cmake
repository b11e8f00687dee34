# Photo tiles, tag chips, multi-choice box, table-cell buttons, date chooser,
# location lists, dialog frame and one-line input.
list(APPEND WIDGETS_SOURCES
  NetPhotoLoadWidget.h NetPhotoLoadWidget.cpp
  HouseDetailPictureListWidget.h HouseDetailPictureListWidget.cpp HouseDetailPictureListWidget.ui
  TagShowView.h TagShowView.cpp TagShowView.ui
  MultiComboBox.h MultiComboBox.cpp
  TableButtonItemView.h TableButtonItemView.cpp TableButtonItemView.ui
  WhleeLineEdit.h WhleeLineEdit.cpp
  CustomDateChooseWidghet.h CustomDateChooseWidghet.cpp CustomDateChooseWidghet.ui
  Province_Model.h Province_Model.cpp
  CityMessage_Model.h CityMessage_Model.cpp
  DistrictArea_Model.h DistrictArea_Model.cpp
  BaseBackgroundDialog.h BaseBackgroundDialog.cpp BaseBackgroundDialog.ui
  AddNewTagWidget.h AddNewTagWidget.cpp AddNewTagWidget.ui
)

# The city list is a read-only program file beside the executable; the copy
# compiled into the resources stands in wherever that file is missing.
configure_file(${CMAKE_SOURCE_DIR}/resources/data/city.json
               ${CMAKE_BINARY_DIR}/shell/city.json COPYONLY)
# Its licence note travels with it.
configure_file(${CMAKE_SOURCE_DIR}/resources/city-list-LICENSE.txt
               ${CMAKE_BINARY_DIR}/shell/city-list-LICENSE.txt COPYONLY)
