list(APPEND STORAGE_SOURCES
  BaseSqlObject_Download.cpp
  BaseSqlObject_Sync.cpp
  PreparedRows.h PreparedRows.cpp
)
