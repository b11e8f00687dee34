#include "personal/QuickKeyWidget.h"
#include "ui_QuickKeyWidget.h"

#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/TabChain.h"

#include "core/ConfigStore.h"
#include "core/HotKeys.h"
#include "widgets/popups/AlertWidget.h"


namespace {

const QString editingStyle = QStringLiteral(
    "color: rgb(80, 80, 80);border:1px solid rgb(221,221,221);background-color: rgb(245, 245, 245);"
    "border-radius:5px;");
const QString viewingStyle = QStringLiteral("color: rgb(80, 80, 80);border:0px;");

} // namespace

QuickKeyWidget::QuickKeyWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::QuickKeyWidget>())
{
    ui->setupUi(this);
    fields = {ui->quickKeyEdit_1, ui->quickKeyEdit_2, ui->quickKeyEdit_3};
    connect(ui->editPushButton, &QPushButton::clicked, this, &QuickKeyWidget::editClicked);
    // Reached by Tab and pressed by Space or Return, so that the keys can be
    // changed without the mouse; a click still leaves the keyboard where it was.
    ui->editPushButton->setFocusPolicy(Qt::TabFocus);
    pressOnReturnIn(ui->editPushButton, ui->editPushButton);
    // It stands beside 锁定 but confirms all three keys: Tab reaches it after
    // 切换 and 退出.
    confirmLastInTabChain(this, ui->editPushButton);
    // The same defaults as the main window acts on while nothing is stored;
    // reading writes nothing back.
    const QStringList texts = hotKeyTexts();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(texts.value(i));
}

QuickKeyWidget::~QuickKeyWidget() = default;

bool QuickKeyWidget::hasConflict(const QStringList &combinations)
{
    // Two keys clash when their texts name the same keys, and also when what
    // will act on them does: an empty key acts as its default in the main
    // window, so an empty lock beside a switch of Alt+Q makes Alt+Q lock.
    const auto acting = [&combinations](int i) {
        return i < hotKeyCount ? hotKeyActing(HotKey(i), combinations[i]) : combinations[i];
    };
    for (int i = 0; i < combinations.size(); ++i) {
        for (int j = i + 1; j < combinations.size(); ++j) {
            if (sameHotKey(combinations[i], combinations[j]) || sameHotKey(acting(i), acting(j)))
                return true;
        }
    }
    return false;
}

void QuickKeyWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Keys pressed before the user picks a field are not recorded.
    setFocus(Qt::OtherFocusReason);
}

void QuickKeyWidget::editClicked()
{
    if (ui->editPushButton->text() == QStringLiteral("设置")) {
        ui->editPushButton->setText(QStringLiteral("完成"));
        for (QuickKeyLineEdit *field : fields) {
            field->keyCount = 0;
            field->keyList.clear();
            field->setStyleSheet(editingStyle);
            field->setAlignment(Qt::AlignCenter);
            field->setEnabled(true);
        }
        // Pressed by the keyboard: the first key is recorded next.
        if (ui->editPushButton->hasFocus())
            fields.first()->setFocus(Qt::TabFocusReason);
        return;
    }
    QStringList texts;
    for (QuickKeyLineEdit *field : fields)
        texts << field->text();
    if (hasConflict(texts)) {
        // The program's own box, centred over the window: when it closes the
        // keyboard is back on 完成, where the user pressed it.
        showTip(QStringLiteral("快捷键设置存在冲突，请重新设置快捷键"));
        return;
    }
    ui->editPushButton->setText(QStringLiteral("设置"));
    for (QuickKeyLineEdit *field : fields) {
        field->setStyleSheet(viewingStyle);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field->setEnabled(false);
    }
    for (int i = 0; i < hotKeyCount; ++i)
        writeConfig(hotKeySetting(HotKey(i)), texts.value(i));
}
