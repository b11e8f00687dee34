// The check every route of the company passes, as the company's server makes
// it: a write that a job right guards alone is refused, in the program's own
// words, to a member whose job lacks the right and to a caller of no
// company, who holds no right at all; and whatever a caller of no company
// would write into the company is undone and refused, so that nothing of his
// is stored with no company and handed to the members by the
// synchronisation. The rights a record's owner, store or range decide stay
// with the routes that read the record.

#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

using namespace detail;

namespace {

struct GuardedWrite
{
    const char *path;
    int item;
    const char *refusal;   // as the program refuses the press
};

const GuardedWrite kGuardedWrites[] = {
    {"fd/hbInfoadd", 7, "您当前职位不支持录入新房源权限！"},
    {"app/ClientBookAdd", 16, "您当前职位不支持录入新客源权限！"},
    {"app/scontractadd", 21, "您当前职位不支持录入新合同权限！"},
    {"app/scontractrentadd", 21, "您当前职位不支持录入新合同权限！"},
    {"app/communityadd", 18, "您当前职位不支持录入新小区档案权限！"},
    {"app/savetocommunity", 18, "您当前职位不支持录入新小区档案权限！"},
    {"app/savetocommunitymore", 18, "您当前职位不支持录入新小区档案权限！"},
};

// What a caller of no company still writes: his own account (sign-in,
// password, name and head photo, the answer to an invitation, his prompts
// read) and his word to the vendor.
const char *const kOwnAccountPaths[] = {
    "userinfo/signin",       "userinfo/newPassword",     "userinfo/register",
    "workcenter/editpass",   "account/unlock",           "workcenter/joincompany",
    "workcenter/refusecompany", "workcenter/editname",   "workCenter/updateheaderphoto",
    "app/viewprompt",        "workcenter/feedbackadd",
    // Reading one's own messages (the invitation among them) marks them
    // read: it touches only what was sent to the user, company or none.
    "workcenter/infodetails", "workcenter/clearread",
};

// What each other route that writes checks of the write before it stores
// it: a route added that writes and is named here with nothing is seen by
// the route test, which takes every route from the server.
constexpr unsigned kOwn = RouteRule::OwnRecord;
constexpr unsigned kRight = RouteRule::Right;
constexpr unsigned kSight = RouteRule::Sight;
constexpr unsigned kState = RouteRule::State;
constexpr unsigned kManager = RouteRule::Manager;

struct StatedRule
{
    const char *path;
    unsigned checks;
};

const StatedRule kStatedRules[] = {
    // The house book: listings, their tags, follow-ups, photos and roles.
    {"app/addtag", kOwn | kManager},
    {"app/clearhistory", kOwn},
    {"app/followdel", kOwn | kManager},
    {"app/housepjdel", kRight | kSight},
    {"app/messagepromptadd", kOwn},
    {"app/sethousebookcategory", kManager},
    {"fd/hbpicturedel", kRight | kSight},
    {"fd/jubaoshenpi", kRight | kState},
    {"fd/hbweihuren", kSight | kState},
    {"fd/hbInfomodify", kRight | kSight},
    {"fd/shenpi", kRight | kState},
    {"app/housebookdel", kRight | kSight},
    {"app/followadd", kSight},
    // The customer book.
    {"app/clientdelete", kRight | kSight},
    {"app/clientgongke", kRight | kSight | kState},
    {"app/clientqianyue", kRight | kSight | kState},
    {"app/matchhouse", kRight | kSight},
    // Estates and their buildings.
    {"app/xiaoquconfig", kRight},
    {"jinggeng/huxingdelete", kRight | kSight},
    {"jinggeng/huxingmodify", kRight | kSight},
    {"jinggeng/addunitInfo", kRight | kSight | kState},
    {"jinggeng/unitmodify", kRight | kSight | kState},
    {"jinggeng/unitdelete", kRight | kSight | kState},
    {"jinggeng/loucengadd", kRight | kSight},
    {"jinggeng/loucengdelete", kRight | kSight | kState},
    {"jinggeng/loucengmodify", kRight | kSight},
    {"jinggeng/loucengmove", kRight | kSight},
    {"jinggeng/roomdelete", kRight | kSight | kState},
    {"app/communitydelete", kRight | kSight},
    // Contracts and their steps.
    {"app/scontractaddressadd", kRight | kSight},
    {"app/scontractstepadd", kRight | kSight | kState},
    {"app/scontractstepcx", kRight | kSight | kState},
    {"app/scontractstepdel", kRight | kSight | kState},
    {"app/scontractstepmodadd", kRight},
    {"app/scontractstepmoddel", kRight},
    {"app/scontractstepmodmodify", kRight},
    {"itcontract/ContractpictureDelete", kRight | kSight},
    {"itcontract/contractpicturemodify", kRight | kSight},
    {"itcontract/cateadd", kRight},
    {"itcontract/catedelete", kRight},
    {"itcontract/catemodify", kRight},
    {"itcontract/config", kRight},
    // New-house projects, their reports, sales control and viewing machines.
    {"nhbaobei/baobeidelete", kOwn | kSight},
    {"nhbaobei/baobeimodify", kOwn | kSight | kState},
    {"nhbaobei/changestate", kRight | kSight | kState},
    {"nhouse/kfjbind", kManager},
    {"nhouse/kfjlunboadAdd", kManager},
    {"nhouse/kfjlunboaddelete", kManager},
    {"nhouse/kfjpageadadd", kManager},
    {"nhouse/newhouseconfig", kManager},
    {"nhouse/nhdongtaidelete", kRight | kSight},
    {"nhouse/nhdongtaimodify", kRight | kSight},
    {"nhouse/nhhuxingdelete", kRight | kSight},
    {"nhouse/nhphtotdelete", kRight | kSight},
    {"nhouse/youhuiquanbtn", kRight | kSight},
    {"nhxiaokong/addunitInfo", kRight | kSight | kState},
    {"nhxiaokong/unitmodify", kRight | kSight | kState},
    {"nhxiaokong/unitdelete", kRight | kSight | kState},
    {"nhxiaokong/loucengdelete", kRight | kSight | kState},
    {"nhxiaokong/loucengmodify", kRight | kSight},
    {"nhxiaokong/loucengmove", kRight | kSight},
    {"nhxiaokong/roomadd", kRight | kSight},
    {"nhxiaokong/roomdelete", kRight | kSight | kState},
    {"nhxiaokong/roommodify", kRight | kSight},
    {"nhxiaokong/roommove", kRight | kSight},
    // The market: house circle groups, city and cloud listings, owner data, the portal.
    {"app/housegroupadd", kOwn},
    {"app/housegroupdel", kOwn},
    {"app/housegroupedit", kOwn},
    {"app/housegroupdetail", kOwn},
    {"app/publicofferdetails", kRight | kOwn},
    {"app/rentdetails", kRight | kOwn},
    {"zb/delete", kRight | kSight},
    {"zb/detail", kRight | kOwn},
    {"zb/recordmodify", kOwn | kManager | kSight},
    {"anxuan/companyhousedelete", kManager | kSight},
    // The micro website and the finance products.
    {"apptwo/fiaddask", kRight},
    {"apptwo/ficlickstore", kRight | kSight},
    {"apptwo/ficonfig", kRight | kManager},
    {"apptwo/fidelete", kRight | kSight},
    {"apptwo/fideletephoto", kRight | kSight},
    {"apptwo/fiphoto", kRight | kSight},
    {"apptwo/fipaixu", kRight},
    {"mtore/CustomAppmodify", kManager},
    {"mtore/customappadd", kManager},
    {"mtore/deletemshouse", kRight | kSight},
    {"mtore/joinusdelete", kRight},
    {"mtore/lunboadd", kRight},
    {"mtore/lunbodelete", kRight},
    {"mtore/lunbomodify", kRight},
    {"mtore/mshouseclickstore", kRight | kSight},
    {"mtore/mstoreconfig", kManager},
    // The workbench and the personal pages.
    {"app/appnavigationset", kOwn},
    {"app/newhousepromptposts", kOwn},
    {"app/nissincomment", kSight},
    {"app/nissindel", kOwn | kManager},
    {"app/zan", kOwn | kSight},
    {"workcenter/clearread", kOwn},
    {"workcenter/infodetails", kOwn},
    {"workcenter/waichudelete", kOwn | kManager},
    {"workcenter/waichushenpi", kManager | kState},
    // Company administration.
    {"workcenter/addguanliquyu", kRight},
    {"workcenter/modifyguanliquyu", kRight | kSight},
    {"workcenter/deleteguanliquyu", kRight | kSight},
    {"workcenter/authdelete", kRight | kSight},
    {"workcenter/authbind", kRight | kSight},
    {"workcenter/setauth", kRight | kSight},
    {"workcenter/companyedit", kManager},
    {"workcenter/jobadd", kManager},
    {"workcenter/jobedit", kManager | kSight},
    {"workcenter/jobdelete", kManager | kSight | kState},
    {"workcenter/storeadd", kRight},
    {"workcenter/storemodify", kRight | kSight},
    {"workcenter/storedel", kRight | kSight | kState},
    {"workcenter/leavecompany", kOwn},
};

bool ofNoCompany(const QVariantMap &user)
{
    return user.value(QStringLiteral("companyid")).toInt() <= 0;
}

} // namespace

bool DemoCompany::Private::refusedBeforeRoute(DemoConnection &connection, const Request &request, Reply *refusal) const
{
    for (const GuardedWrite &write : kGuardedWrites) {
        if (request.path != QLatin1String(write.path))
            continue;
        const QVariantMap user = userOf(connection, request);
        if (user.isEmpty())
            return false;   // the route tells of the sign-in itself
        if (ofNoCompany(user) || !hasRight(connection, user, write.item)) {
            *refusal = refused(QString::fromUtf8(write.refusal));
            return true;
        }
        return false;
    }
    return false;
}

void DemoCompany::Private::stateRouteRules(StandinServer &server) const
{
    for (const GuardedWrite &write : kGuardedWrites) {
        RouteRule rule;
        rule.checks = RouteRule::Right;
        rule.item = write.item;
        rule.refusal = QString::fromUtf8(write.refusal);
        server.setRouteRule(QLatin1String(write.path), rule);
    }
    for (const char *path : kOwnAccountPaths)
        server.setRouteRule(QLatin1String(path), RouteRule{RouteRule::OwnAccount, 0, QString()});
    for (const StatedRule &stated : kStatedRules)
        server.setRouteRule(QLatin1String(stated.path), RouteRule{stated.checks, 0, QString()});
}

bool DemoCompany::Private::refusedWrites(DemoConnection &connection, const Request &request, Reply *refusal) const
{
    for (const char *path : kOwnAccountPaths) {
        if (request.path == QLatin1String(path))
            return false;
    }
    const QVariantMap user = userOf(connection, request);
    if (user.isEmpty() || !ofNoCompany(user))
        return false;
    *refusal = refused(QStringLiteral("您还没有加入公司"));
    return true;
}

} // namespace standin
