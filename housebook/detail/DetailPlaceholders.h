#pragma once

class QWidget;

// ======================================================================
// PLACEHOLDERS for pages other parts of the house book provide. Each makes
// a stand-by page until the real one is part of the house book; swap the
// bodies in DetailPlaceholders.cpp for the real classes.
// ======================================================================

// The modification history of a record (type 1 listing description,
// 4 estate); the real page posts app/modifyrecord.
QWidget *createModifyHistoryPage(QWidget *parent);
void loadModifyHistory(QWidget *page, int id, int type);

// The survey photo editor of a listing; null while there is none, and the
// caller tells the user. The real page emits addSuccess() after saving.
QWidget *createPhotosEditor(QWidget *parent, int houseId);
