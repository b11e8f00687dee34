list(APPEND STORAGE_SOURCES
  CompanySQLConfig_DataSqltable.h CompanySQLConfig_DataSqltable.cpp
  UserMessage_DataSqlTable.h UserMessage_DataSqlTable.cpp
)
