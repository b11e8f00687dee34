#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class DayWorkListItemView;
}

// One report of the list: the author's photo and name, the reader's part
// ("抄送人", "审批人"), the time, the report in one line, and a strip of its
// comments and likers when it has comments. A press opens the report.
class DayWorkListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkListItemView(QWidget *parent = nullptr);
    ~DayWorkListItemView() override;
    void setData(const QVariantMap &row);

    QString nameText() const;
    QString roleText() const;
    QString commentText() const;
    bool stripShown() const;
    int likerPhotos() const;

    // Liker photos a row shows at most.
    static constexpr int kMaxLikerPhotos = 30;

signals:
    void goToDetail(RecordId id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::DayWorkListItemView> ui;
    QVariantMap m_row;
    int m_likers = 0;
};
