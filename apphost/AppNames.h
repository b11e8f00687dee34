#pragma once

// The apps the workbench can open. Values are stored and passed as plain
// ints; 16 and 20 have no enumerator and no page.
enum APPName {
    APP_BaoBei = 0,
    APP_PushHouse = 1,
    APP_Education = 2,
    APP_Ringlet = 3,
    APP_FinancialProduct = 4,
    APP_SoftWareTitle = 5,
    APP_MicroWebsite = 6,
    APP_WatchHouseMachine = 7,
    APP_NewHouse = 8,
    APP_HouseBook = 9,
    APP_HouseCircle = 10,
    APP_PersonalHomePage = 11,
    APP_ElectronicContract = 12,
    APP_CalculationTax = 13,
    APP_CalculationHouseLoan = 14,
    APP_ContractManager = 15,
    APP_CustomerBook = 17,
    APP_Message = 18,
    APP_ManagerMainPage = 19,
    APP_InviteUser = 21,
    APP_CloudCollect = 22,
    APP_CommunityFile = 23,
    APP_MapSearchHouse = 24,
    APP_CityHouse = 25,
    APP_APPCenter = 26
};

// Server app id -> APPName value; 27 (outside the enumeration) for an id no
// app has.
int serverIdToAppName(int id);
// APPName value -> server app id; -1 for apps without one (16, 18, 21) and
// for values outside the enumeration. 20 has no page but is server app 17.
int appNameToServerId(int app);
