list(APPEND STORAGE_SOURCES
  SqlCondition.h
  SearchParamValue.h
  HouseMessage_DataSqlTable.h HouseMessage_DataSqlTable.cpp
  HouseMessageData.cpp
)
