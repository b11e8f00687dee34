list(APPEND STORAGE_SOURCES
  BackPostMessage_DataSqlTable.h BackPostMessage_DataSqlTable.cpp
  CPQt_Database.h CPQt_Database.cpp
)
