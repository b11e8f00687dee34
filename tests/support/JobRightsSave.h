#pragma once

#include "core/RecordId.h"

#include "SaveAfterLoad.h"

#include <QJsonArray>
#include <QString>

#include <functional>

class QWidget;

// A settings window's rights page opened on a job and saved untouched: the
// save sends the job's whole rights list, every module and key as stored.
namespace hostile {

// The job's rights as the server keeps them (workcenter/jobauthInfo); empty
// when they could not be read.
QJsonArray storedJobRights(RecordId jobId);
// Stores rights as the job's (workcenter/jobedit); false when refused.
bool storeJobRights(RecordId jobId, const QJsonArray &rights);
// The id of the company's job at index of the local store's list (the
// settings windows' job tree); 0 when there is none.
RecordId localJobId(int index);

// The window open makes (shown on its rights page, with its job tree), the
// job at jobIndex chosen in its tree and its rights shown; its save button
// (the shown "pushButton_sure") pressed. The stored record is the job's rights list as
// read before the window opened, as compact JSON under "content".
UntouchedSave jobRightsSave(const QString &name, std::function<QWidget *(QWidget *host)> open, int jobIndex = 1);

// Loads the company's jobs into the local store and runs jobRightsSave as
// savesUntouchedAsStored does. With oddModule, the
// job's items of that module are first stored granted, with values the
// pages offer no choice for (a range of 9, a count of 987654, sons "9,99"),
// and the job's own rights are put back after.
QStringList jobRightsSavedUntouched(standin::StandinServer &server, const QString &name,
                                    std::function<QWidget *(QWidget *host)> open, int jobIndex = 1,
                                    int oddModule = 0);

} // namespace hostile
