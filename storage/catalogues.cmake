list(APPEND STORAGE_SOURCES
  HouseBookCatalogue.h HouseBookCatalogue.cpp
  HouseBookSet_SqlTable.h HouseBookSet_SqlTable.cpp
  CityHouseSet_DataSqlTable.h CityHouseSet_DataSqlTable.cpp
)
