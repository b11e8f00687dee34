#pragma once

#include "core/RecordId.h"

#include <QWidget>

#include <memory>

namespace Ui {
class AnxuanChengJiaoAddWidget;
}

// Records the deal of a published listing: the closing agent, the final
// price in ten thousand yuan and the day.
class AnxuanChengJiaoAddWidget : public QWidget
{
    Q_OBJECT

public:
    AnxuanChengJiaoAddWidget(RecordId listingId, QWidget *parent = nullptr);
    ~AnxuanChengJiaoAddWidget() override;

    RecordId dealStaffId() const { return m_staffId; }
    // The chosen agent, as the staff picker hands it back.
    void takeAgent(const QList<QVariantMap> &chosen);

signals:
    void submitSuccess();

public slots:
    void dateChoose();
    void choosePeople();
    void submitClick();

private:
    std::unique_ptr<Ui::AnxuanChengJiaoAddWidget> ui;
    RecordId m_listingId;
    RecordId m_staffId;
};
