list(APPEND STORAGE_SOURCES
  HouseQuerySupport.h HouseQuerySupport.cpp
  HouseSearchConditions.cpp
  HouseMessage_Query.cpp
  HouseMapData.cpp
)
