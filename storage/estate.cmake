list(APPEND STORAGE_SOURCES
  StoreWriting.h StoreWriting.cpp
  CommunityMessage_DataSqlTable.h CommunityMessage_DataSqlTable.cpp
)
