#include "CustomerKinds.h"

namespace customerkinds {

namespace {
int boundedCategory(int category)
{
    return category >= 1 && category <= 4 ? category : 1;
}
} // namespace

int listTypeOfCategory(int category)
{
    return category >= 1 && category <= 4 ? category - 1 : 3;
}

QString requestTypeOfListType(int listType)
{
    switch (listType) {
    case 1: return QStringLiteral("4");
    case 2: return QStringLiteral("6");
    default: return QStringLiteral("3");
    }
}

const char financialField[] = "jinrong";

bool isFinancialListType(int listType)
{
    return listType < 0 || listType > 2;
}

bool isFinancialFormKind(int kind)
{
    return kind == 3;
}

int formKindOfCategory(int category)
{
    return boundedCategory(category) - 1;
}

int detailKindOfListType(int listType)
{
    return listType == 1 ? 2 : 1;
}

int houseKindOfCategory(int category)
{
    switch (boundedCategory(category)) {
    case 2: return 2;
    case 3: return 3;
    default: return 1;
    }
}

int addTypeOfCategory(int category)
{
    return houseKindOfCategory(category);
}

int followTypeOfDetailKind(int kind)
{
    switch (kind) {
    case 2: return 9;
    case 3: return 16;
    default: return 8;
    }
}

int stateSettingsKindOfDetailKind(int kind)
{
    return kind == 2 ? 1 : 0;
}

QString tabTextOfCategory(int category)
{
    switch (boundedCategory(category)) {
    case 2: return QStringLiteral("租房客户");
    case 3: return QStringLiteral("新房客户");
    case 4: return QStringLiteral("金融客户");
    default: return QStringLiteral("二手房客户");
    }
}

QString addTitleOfCategory(int category)
{
    switch (boundedCategory(category)) {
    case 2: return QStringLiteral("添加出租客户");
    case 3: return QStringLiteral("添加新房客户");
    case 4: return QStringLiteral("添加金融客户");
    default: return QStringLiteral("添加二手房客户");
    }
}

} // namespace customerkinds
