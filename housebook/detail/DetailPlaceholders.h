#pragma once

#include "core/RecordId.h"

class QWidget;

// Pages of the detail window's tabs that other parts provide.

// The modification history of a record (type 1 listing description,
// 4 estate), read from app/modifyrecord.
QWidget *createModifyHistoryPage(QWidget *parent);
void loadModifyHistory(QWidget *page, RecordId id, int type);

// The survey photo page of a listing, which fetches the listing's photos
// itself, and the company's survey standard when it is shown to the listing's
// surveying agent (withStandard); null when there is none, and the caller
// tells the user. The page emits addSuccess() after saving.
QWidget *createPhotosEditor(QWidget *parent, RecordId houseId, bool withStandard);
