#pragma once

#include "core/RecordId.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class YingHaoListItemView;
}

class QTimer;

// One contact of a listing while the phone-call service hides owners'
// numbers: the contact's name in hidden-number mode and "拨打", which asks
// the service for a safe number (call/getPhonex, sending only the
// half-masked number) that the agent dials from the authorised number
// within a minute; the row counts the minute down and then offers a new
// one. Managers and holders of right 111 may see the real number. Every
// safe number received and every real-number reveal emits watchPhone()
// once, for the viewer log.
class YingHaoListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit YingHaoListItemView(QWidget *parent = nullptr);
    ~YingHaoListItemView() override;

    void setLinkPeople(RecordId listing, const QString &name, const QString &phone);
    // The safe-number line on show; empty in hidden-number mode.
    QString shownNumber() const;
    QString safeNumber() const { return safePhone; }
    int secondsLeft() const { return countDown; }

public slots:
    void backYinHao();
    void getHiddenPhone();
    void getRealPhone();
    void askClick();
    void timRun();
    void startTim();

signals:
    void watchPhone();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The tip that tells how to dial the safe number.
    void showDialTip();
    // The name lines take what the row leaves them, cut with "…" and whole
    // as their tooltip: a long name never pushes "拨打" out of the row.
    void fitTexts();

    std::unique_ptr<Ui::YingHaoListItemView> ui;
    RecordId itemId;
    QString linkPhone;
    QString linkName;
    QString safePhone;
    QTimer *countTimer = nullptr;
    int countDown = 60;
    bool asking = false;
    QString titleText;
    QString safeText;
};
