#pragma once

#include "core/RecordId.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// The house book's sale and rent listing forms as other families open them:
// a listing record (the columns of a listing, as a listing reply carries
// them) taken into the house book as a new listing, from the module named by
// sourceModule. The outside sources (3 collected sale listing, 4 collected
// rent listing, 7 the city's public listing) are sent with sourceId as
// "sourcetype" and "sourceid"; any other module (0, the quick entry) sends no
// source keys. saved gets the id of the saved listing after the local
// listing store has caught up; the pop-up closes itself then.
struct ListingFormRequest
{
    bool rent = false;
    QVariantMap record;
    int sourceModule = 0;
    RecordId sourceId;   // the outside record
    QString title;   // empty: "出售房源编辑" / "出租房源编辑"
};
using ListingFormOpener = std::function<QWidget *(QWidget *host, const ListingFormRequest &request,
                                                  std::function<void(RecordId houseId)> saved)>;

// The house book installs its opener at start-up; until then openListingForm
// opens nothing and returns null.
void setListingFormOpener(ListingFormOpener opener);
QWidget *openListingForm(QWidget *host, const ListingFormRequest &request, std::function<void(RecordId houseId)> saved);
