#pragma once

class QWidget;

// Pages of the detail window's tabs that other parts provide.

// The modification history of a record (type 1 listing description,
// 4 estate), read from app/modifyrecord.
QWidget *createModifyHistoryPage(QWidget *parent);
void loadModifyHistory(QWidget *page, int id, int type);

// The survey photo page of a listing, which fetches the listing's photos and
// the survey standard itself; null when there is none, and the caller tells
// the user. The page emits addSuccess() after saving.
QWidget *createPhotosEditor(QWidget *parent, int houseId);
