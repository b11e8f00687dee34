/*
 * Builds a customer detail page with labels, buttons and a pager on the left and a stack of tabs
 * on the right. setCustomerId starts the loading; showRecord points tab 2 at the loaded record and
 * calls loadContent, which fills the labels and decides which buttons are visible. Other windows
 * are opened through the functions in newHouseOpeners(), which can be unset and are tested before
 * use. Project links carry positions in m_projectIds, so loadContent renews the label text and
 * that list together.
 */
#include "NewHouseCustomerDetailWidget.h"

#include "CustomerDetailRights.h"

#include "apphost/NewHouseOpeners.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Plain text is the default here, so markup characters in a customer's data are shown as typed. A
// label that needs links has to switch its format, as loadContent does for projectsLabel.
QLabel *newHouseLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: rgb(80, 80, 80);"));
    return label;
}

} // namespace

NewHouseCustomerDetailWidget::NewHouseCustomerDetailWidget(QWidget *parent, int tab)
    : CustomerDetailPage(parent, 3)
{
    setObjectName(QStringLiteral("NewHouseCustomerDetailWidget"));
    resize(850, 610);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedWidth(330);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(20, 15, 15, 10);
    nameLabel = newHouseLabel(left, QStringLiteral("nameLabel"));
    nameLabel->setStyleSheet(QStringLiteral("font: bold 16px \"微软雅黑\"; color: rgb(60,60,60);"));
    phoneLabel = newHouseLabel(left, QStringLiteral("phoneLabel"));
    contactsLabel = newHouseLabel(left, QStringLiteral("contactsLabel"));
    contactsLabel->hide();
    belongLabel = newHouseLabel(left, QStringLiteral("label_belong"));
    stateLabel = newHouseLabel(left, QStringLiteral("label_status"));
    demandLabel = newHouseLabel(left, QStringLiteral("demandLabel"));
    projectsLabel = newHouseLabel(left, QStringLiteral("projectsLabel"));
    connect(projectsLabel, &QLabel::linkActivated, this, [this](const QString &link) {
        bool ok = false;
        const int index = link.toInt(&ok);
        // The link is a position in m_projectIds, written by loadContent as a number such as "0".
        // A link that is no number, or an opener that is not set, is ignored.
        if (!ok || !newHouseOpeners().detail)
            return;
        newHouseOpeners().detail(this, m_projectIds, index);
    });
    tagsLabel = newHouseLabel(left, QStringLiteral("tagsLabel"));
    jianRuButton = new QPushButton(QStringLiteral("拣入>"), left);
    jianRuButton->setObjectName(QStringLiteral("pushButton_jianRu"));
    matchButton = new QPushButton(QStringLiteral("匹配项目>"), left);
    matchButton->setObjectName(QStringLiteral("matchPutton"));
    baobeiButton = new QPushButton(QStringLiteral("报备客户>"), left);
    baobeiButton->setObjectName(QStringLiteral("pushButton_baobei"));
    for (QPushButton *button : {jianRuButton, matchButton, baobeiButton}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{border:0px;color: rgb(12, 145, 235);font: 13px \"微软雅黑\";}"));
        // Hidden until loadContent has a record by which to decide.
        button->hide();
    }
    // The casts give the braced list a single element type, without which the range-for could not
    // deduce it. The order of the list is the order on the page.
    for (QWidget *w : {static_cast<QWidget *>(nameLabel), static_cast<QWidget *>(phoneLabel),
                       static_cast<QWidget *>(contactsLabel),
                       static_cast<QWidget *>(belongLabel), static_cast<QWidget *>(jianRuButton),
                       static_cast<QWidget *>(stateLabel), static_cast<QWidget *>(demandLabel),
                       static_cast<QWidget *>(projectsLabel), static_cast<QWidget *>(matchButton),
                       static_cast<QWidget *>(baobeiButton),
                       static_cast<QWidget *>(tagsLabel)})
        leftLayout->addWidget(w);
    leftLayout->addStretch();
    leftLayout->addLayout(addPagerButtons(left));
    columns->addWidget(left);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new QHBoxLayout;
    addTabButtons(right, nav);
    rightLayout->addLayout(nav);
    tabStack = new QStackedWidget(right);
    rightLayout->addWidget(tabStack, 1);
    columns->addWidget(right, 1);

    connect(jianRuButton, &QPushButton::clicked, this, [this] { pickIn(false); });
    connect(matchButton, &QPushButton::clicked, this, [this] { openMatcher(QStringLiteral("匹配项目")); });
    connect(baobeiButton, &QPushButton::clicked, this, &NewHouseCustomerDetailWidget::deal_baobei);
    // Comes last, when tabStack and the labels already exist.
    switchTab(tab);
}

// A tab made before its id is known is left alone here. For tab 2, showRecord does the pointing
// once the record is there.
void NewHouseCustomerDetailWidget::tabMade(int tab)
{
    // Follow-ups and history need only the id; viewings need the record.
    if ((tab == 2 ? detailData.id : customerId).isValid())
        pointTab(tab);
}

void NewHouseCustomerDetailWidget::setCustomerId(RecordId id)
{
    askCustomerAndTabs(id);
}

void NewHouseCustomerDetailWidget::showRecord()
{
    pointTab(2);
    loadContent();
}

void NewHouseCustomerDetailWidget::loadContent()
{
    const CustomerViewer viewer = CustomerViewer::current();
    nameLabel->setText(nameText() + QLatin1Char(' ') + salutation());
    phoneLabel->setText(QStringLiteral("联系号码：%1").arg(customerrights::phoneText(viewer, detailData, customerKind)));
    // Further contacts' numbers pass through the rights functions with the same viewer as the main
    // number, so a number is shown only in the form those functions return for him.
    const QString contacts = contactsText([&](const QString &phone) {
        return customerrights::contactPhoneText(viewer, detailData, customerKind, phone);
    });
    contactsLabel->setText(contacts.isEmpty() ? QString() : QStringLiteral("其他联系人：\n") + contacts);
    contactsLabel->setVisible(!contacts.isEmpty());
    belongLabel->setText(belongText());
    jianRuButton->setVisible(detailData.ntype != 0);
    stateLabel->setText(QStringLiteral("客户状态：%1").arg(stateText()));
    demandLabel->setText(QStringLiteral("客户需求：%1").arg(demandText(QStringLiteral("万元"), false)));
    // Each project opens its detail window; names are server texts, escaped.
    QStringList projects;
    RecordIds projectIds;
    // Appends the id first and then uses size() - 1 as the link, so the first linked project gets
    // 0 and the next 1. An item without a valid id becomes plain text and takes no number: for
    // valid, invalid, valid the links are 0 and 1.
    auto link = [&projectIds](RecordId id, const QString &text) {
        if (!id.isValid())
            return text.toHtmlEscaped();
        projectIds << id;
        // The name goes in with the last arg() call, so a percent sign followed by a digit in it
        // is not taken for a place marker.
        return QStringLiteral("<a href=\"%1\" style=\"color:rgb(12,145,235);text-decoration:none;\">%2</a>")
            .arg(projectIds.size() - 1)
            .arg(text.toHtmlEscaped());
    };
    for (const auto &item : shownHouses())
        projects << link(item.id, item.name);
    // The numbering runs on from the houses above, because link appends to the same projectIds. A
    // project found in both lists gets two entries.
    for (const auto &item : qAsConst(detailData.baobei))
        projects << link(item.id, QStringLiteral("%1(报备 %2)").arg(item.name, item.time));
    m_projectIds = projectIds;
    // newHouseLabel set plain text, which would show the anchors as raw markup. Rich text is
    // possible because link escapes the names.
    projectsLabel->setTextFormat(Qt::RichText);
    const QString leftOut = leftOutText(QStringLiteral("个项目"));
    // Both texts go in through one arg() call, so a "%2" inside a project name is not replaced by
    // the note on what was left out.
    projectsLabel->setText(QStringLiteral("匹配项目：%1%2")
                               .arg(projects.isEmpty() ? QStringLiteral("暂无") : projects.join(QStringLiteral("、")),
                                    leftOut.isEmpty() ? QString() : QStringLiteral("（%1）").arg(leftOut)));
    QStringList chips = chipTexts();
    // Empty texts are dropped before joining, as each would leave an extra gap between the tags.
    chips.removeAll(QString());
    tagsLabel->setText(chips.join(QStringLiteral("  ")));
    matchButton->setVisible(customerrights::isOwn(viewer, detailData) && !detailData.chengjiao);
    // The same two conditions are tested again in deal_baobei, so a click after either has changed
    // does nothing.
    baobeiButton->setVisible(customerId.isValid() && bool(newHouseOpeners().clientReport));
    showAddButtons(customerrights::addAllowed(detailData));
}

void NewHouseCustomerDetailWidget::deal_baobei()
{
    const auto &open = newHouseOpeners().clientReport;
    if (!customerId.isValid() || !open)
        return;
    // The callback may run after this page has been deleted. It therefore holds a QPointer, which
    // is null by then, and not a bare this.
    QPointer<NewHouseCustomerDetailWidget> self(this);
    open(this, customerId, detailData.name, [self] {
        if (!self)
            return;
        // The page asks for its own record again before refreshList tells its receivers to renew
        // theirs.
        self->download_DetailMessage();
        emit self->refreshList();
    });
}
