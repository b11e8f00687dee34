#pragma once

#include "core/RecordId.h"

#include <QWidget>

#include <memory>

namespace Ui {
class BaoBeiStateModifyWidget;
}

// Grades a report A to D or declares it invalid with a reason
// ("nhbaobei/changestate": id, state 1..5, remark only for 5).
class BaoBeiStateModifyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaoBeiStateModifyWidget(QWidget *parent = nullptr);
    ~BaoBeiStateModifyWidget() override;

    void setStateMessage(RecordId id, const QString &state, const QString &reason);
    // 1..5 for the checked choice.
    int chosenState() const;

signals:
    void editSuccess();

public slots:
    void checkState();
    void submitData();

private:
    std::unique_ptr<Ui::BaoBeiStateModifyWidget> ui;
    RecordId m_id;
};
