#include "StoredTables.h"

StoredTables *StoredTables::instance()
{
    static StoredTables *const tables = new StoredTables;
    return tables;
}
