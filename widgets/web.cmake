# Embedded web pages and the map house search (QtWebKit stays behind MyWeb).
find_package(Qt5 REQUIRED COMPONENTS WebKit WebKitWidgets)
list(APPEND WIDGETS_SOURCES
  Bridge.h Bridge.cpp
  MyWeb.h MyWeb.cpp
  MyWebWidget.h MyWebWidget.cpp MyWebWidget.ui
  MapDataDeal_Thread.h MapDataDeal_Thread.cpp
  MapSearchHouseWidget.h MapSearchHouseWidget.cpp
)
list(APPEND WIDGETS_LIBS Qt5::WebKit Qt5::WebKitWidgets)
