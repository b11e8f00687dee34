list(APPEND STORAGE_SOURCES
  BaseMessage_SqlTable.h BaseMessage_SqlTable.cpp
  CalculatorHistory.h CalculatorHistory.cpp
  LoanMessage_DataSqlTable.h LoanMessage_DataSqlTable.cpp
  TaxMessage_DataSqlTable.h TaxMessage_DataSqlTable.cpp
)
