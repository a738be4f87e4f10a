#include "services/itemdocs/profile.h"

namespace vv::itemdocs {

namespace {

DocProfile sales(int docId)
{
    DocProfile p;
    p.DocId = docId;
    p.MdlId = 20;
    p.stock = StockDirection::Out;
    p.postsVoucher = true;
    p.partyEffect = QStringLiteral("1");
    p.Grp2Id = 6;  // sales accounts
    p.Act2Id = 2;  // the sales account
    p.batches = BatchMode::Issue;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 95;
    p.repeatOnKeyClash = true;
    p.baseRateFromTyped = true;
    p.billwise = true;
    return p;
}

} // namespace

const DocProfile& salesProfile(int docId)
{
    static const DocProfile wholesale = sales(93);
    static const DocProfile retail = sales(210);
    return docId == 210 ? retail : wholesale;
}

} // namespace vv::itemdocs
