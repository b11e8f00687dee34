#include "housebook/roles/HouseBookDetailSeperateItemView.h"
#include "core/JsonFields.h"

#include "ui_HouseBookDetailSeperateItemView.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/keyboard/TileKeys.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>

namespace {

const char *const kRoleButtons[] = {"暂无", "拣入", "上传文件", "上传图片", "录入钥匙", "上传文件", "录入合同"};

QStringList baseMenuTexts()
{
    return {QStringLiteral("查看详情"), QStringLiteral("操作记录"), QStringLiteral("解除"), QStringLiteral("举报")};
}

} // namespace

HouseBookSeperateList_Model::HouseBookSeperateList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    for (const QJsonValue &element : jsonfields::list(data)) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        ItemData item;
        item.id = RecordId::of(o.value(QStringLiteral("id")));
        item.type = jsonfields::number(o.value(QStringLiteral("type")));
        item.title = jsonfields::text(o.value(QStringLiteral("title")));
        item.state = jsonfields::number(o.value(QStringLiteral("state")));
        item.phone = jsonfields::text(o.value(QStringLiteral("phone")));
        item.store = jsonfields::text(o.value(QStringLiteral("store")));
        item.info = jsonfields::text(o.value(QStringLiteral("info")));
        item.remark = jsonfields::text(o.value(QStringLiteral("remark")));
        item.own = jsonfields::flag(o.value(QStringLiteral("own")));
        item.headerphoto = jsonfields::text(o.value(QStringLiteral("headerphoto")));
        itemList << item;
    }
}

HouseBookDetailSeperateItemView::HouseBookDetailSeperateItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookDetailSeperateItemView)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // The form's sample texts are for the designer only.
    ui->label_name->clear();
    ui->label_tel->clear();
    ui->label_store->clear();
    ui->label_remark->clear();
    ui->label_remark->hide();
    menuTexts = baseMenuTexts();
    menu = new QMenu(this);
    menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color: rgb(245,245,245);border:1px solid rgb(211,211,211);}"
        "QMenu::item{font-size:13px;color: rgb(80,80,80);background-color: rgb(245,245,245);padding:3px 12px;}"
        "QMenu::item:selected{background-color: rgb(211,211,211);}"
        "QMenu::item:pressed{background-color: rgb(211,211,211);border:1px solid rgb(211,211,211);}"));
    connect(ui->pushButton_more, &QPushButton::clicked, this, &HouseBookDetailSeperateItemView::showMenu);
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { emit clickBtn(ui->pushButton_1->text()); });
}

HouseBookDetailSeperateItemView::~HouseBookDetailSeperateItemView()
{
    delete ui;
}

void HouseBookDetailSeperateItemView::setHeadPhoto(QString head)
{
    if (head.isEmpty())
        ui->label_headImage->setBackgroundImage(QStringLiteral(":/res/icon_img_header.png"), false, 0);
    else
        ui->label_headImage->setBackgroundImage(head, false, 15);
}

void HouseBookDetailSeperateItemView::setName(QString name)
{
    ui->label_name->setText(name);
}

void HouseBookDetailSeperateItemView::setPhone(QString phone)
{
    ui->label_tel->setText(QStringLiteral("电话：") + phone);
}

void HouseBookDetailSeperateItemView::setStore(QString store)
{
    ui->label_store->setText(QStringLiteral("门店：") + store);
}

void HouseBookDetailSeperateItemView::setRemark(QString remark)
{
    ui->label_remark->setText(remark);
    ui->label_remark->setVisible(!remark.isEmpty());
}

void HouseBookDetailSeperateItemView::setTypeAndStatu(HouseBookSeperateList_Model::ItemData model,
                                                      HouseMessage_DataSqlTable::HouseMessageData house_model)
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    const bool manager = user.userinfo.ismanager;

    // Built afresh on every call, so applying a record twice never repeats
    // or loses entries.
    menuTexts = baseMenuTexts();
    if (model.type >= 0 && model.type < 7)
        ui->pushButton_1->setText(QString::fromUtf8(kRoleButtons[model.type]));
    ui->pushButton_1->setEnabled(model.type != 0);
    if (model.type == 0) {
        menuTexts.removeAll(QStringLiteral("查看详情"));
        menuTexts.removeAll(QStringLiteral("解除"));
    } else if (model.type == 1) {
        menuTexts.removeAll(QStringLiteral("查看详情"));
        bool assign = manager;
        if (!assign && table.getAuthSelected(104)) {
            const int range = table.getAuthRange(104);
            assign = range == 0 || (range == 1 && user.userinfo.storeid == house_model.storeid);
        }
        if (assign)
            menuTexts << QStringLiteral("分配");
    }
    if (!manager)
        menuTexts.removeAll(QStringLiteral("解除"));

    const QString plainButton = QStringLiteral("padding:0px 5px 0px 5px;border-radius:3px;");
    auto colour = [&](const char *rgb) {
        ui->label_name->setStyleSheet(QStringLiteral("color: rgb(%1);").arg(QLatin1String(rgb)));
        ui->pushButton_1->setStyleSheet(QStringLiteral("border:1px solid rgb(%1);color:rgb(%1);").arg(QLatin1String(rgb))
                                        + plainButton);
    };
    switch (model.state) {
    case 0:
        ui->widget_people->hide();
        ui->widget_opearate->show();
        ui->label_name->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        ui->pushButton_1->setStyleSheet(QStringLiteral("border:1px solid rgb(151, 151, 151);color:rgb(151, 151, 151);")
                                        + plainButton);
        break;
    case 1:
        ui->widget_people->hide();
        ui->widget_opearate->show();
        colour("224, 165, 22");
        ui->pushButton_1->setText(QStringLiteral("等待审核"));
        ui->pushButton_1->setEnabled(true);
        break;
    case 2:
        ui->widget_people->show();
        ui->widget_opearate->hide();
        colour("52, 133, 234");
        break;
    case 4:
        ui->widget_people->show();
        ui->widget_opearate->setVisible(model.type != 1);
        setRemark(model.info.isEmpty() ? model.remark : model.info + QLatin1Char('\n') + model.remark);
        break;
    default:
        ui->widget_people->show();
        ui->widget_opearate->show();
        break;
    }
}

void HouseBookDetailSeperateItemView::fillMenu()
{
    menu->clear();
    for (const QString &text : qAsConst(menuTexts)) {
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, text] { emit clickBtn(text); });
    }
}

void HouseBookDetailSeperateItemView::showMenu()
{
    fillMenu();
    menu->popup(menuPointFor(this));
}

void HouseBookDetailSeperateItemView::hiddenPeopleMsg()
{
    ui->widget_people->hide();
}

void HouseBookDetailSeperateItemView::hiddenOperateBtns()
{
    ui->widget_opearate->hide();
}
