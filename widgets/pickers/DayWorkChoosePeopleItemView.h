#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QCheckBox;

namespace Ui {
class DayWorkChoosePeopleItemView;
}

// One store of the staff picker: a head with the store's name, a choose-all
// box and a fold arrow, and under it one check box per staff member. The
// group opens unfolded exactly when it holds a chosen person. Ticks are
// reported per person; the picker keeps the chosen list.
class DayWorkChoosePeopleItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkChoosePeopleItemView(QWidget *parent = nullptr);
    ~DayWorkChoosePeopleItemView() override;

    // store: the server's store object ("name", "staff"); chooseList decides
    // which boxes start ticked. Filling emits nothing.
    void setStoreData(const QVariantMap &store, const QList<QVariantMap> &chooseList);
    // Single choice: no choose-all box.
    void hideAllChooseBox();

    QList<QCheckBox *> staffBoxes() const { return m_boxes; }
    bool isFolded() const { return m_folded; }

public slots:
    void allChoose(bool choose);
    void checkIsAllChoose();
    void showOrHidden();
    bool judgeStaffIsChoose(RecordId id, const QList<QVariantMap> &chooseList);

signals:
    void chooseStaff(QVariantMap staff);
    void deleteStaff(QVariantMap staff);

private:
    void showFolded(bool folded);

    std::unique_ptr<Ui::DayWorkChoosePeopleItemView> ui;
    bool m_folded = true;
    QList<QCheckBox *> m_boxes;
};
