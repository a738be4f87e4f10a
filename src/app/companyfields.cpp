/*
 * Ties the company's text boxes and type list to a CompanyInfo through one table, whose rows give
 * a control's name, caption, record member and column. The constructor makes one edit per row, and
 * layOut, show and read walk the edits by index, so edit i must always belong to table row i. The
 * type list stands outside the table and is handled separately in each step.
 */
#include "app/companyfields.h"

#include "common/libcombo.h"

#include <QGridLayout>
#include <QLabel>

namespace vv::app {

namespace {
struct Field {
    const char* name;
    const char* label;
    // Pointer to member, so show and read can reach the right text of whichever CompanyInfo they
    // are given.
    QString CompanyInfo::*member;
    bool right;  // the right-hand column: office, taxes, excise
};

// The order here is both creation order and row order within each column. The name must stay
// first, because name() returns the front edit. An empty label marks a second address line, which
// still takes a grid row of its own.
const Field kFields[] = {
    {"txtname", "Name", &CompanyInfo::name, false},
    {"txtsname", "Short Name", &CompanyInfo::shortName, false},
    {"txtaddr", "Address", &CompanyInfo::add1, false},
    {"txtAddr2", "", &CompanyInfo::add2, false},
    {"txtcity", "City", &CompanyInfo::city, false},
    {"txtpin", "Pin Code", &CompanyInfo::pin, false},
    {"txtstate", "State", &CompanyInfo::state, false},
    {"txtphone", "Phone", &CompanyInfo::phone, false},
    {"txtfax", "Fax", &CompanyInfo::fax, false},
    {"txtemail", "Email", &CompanyInfo::email, false},
    {"txturl", "URL", &CompanyInfo::url, false},
    {"txtregadd", "Registered Office Address", &CompanyInfo::roAdd1, true},
    {"txtRegAdd2", "", &CompanyInfo::roAdd2, true},
    {"txtregcity", "City", &CompanyInfo::roCity, true},
    {"txtregpin", "Pin Code", &CompanyInfo::roZip, true},
    {"txtcstno", "CST No.", &CompanyInfo::cstNo, true},
    {"txtmstno", "LST No.", &CompanyInfo::sstNo, true},
    {"txtexrgno", "Excise Reg No", &CompanyInfo::exRegNo, true},
    {"txtexrange", "Excise Range", &CompanyInfo::exRange, true},
    {"txtexdiv", "Excise Division", &CompanyInfo::exDiv, true},
    {"txtexcomm", "Excise Commisionarate", &CompanyInfo::exComm, true},
    {"txteccno", "ECC No.", &CompanyInfo::eccNo, true},
};
} // namespace

CompanyFields::CompanyFields(QWidget* window) : m_window(window)
{
    for (const Field& f : kFields) {
        auto* e = new QLineEdit(window);
        e->setObjectName(QString::fromLatin1(f.name));
        m_edits.push_back(e);
    }
    m_type = new QComboBox(window);
    m_type->setObjectName(QStringLiteral("cboType"));
    m_type->addItem(QStringLiteral("Super Stockist"), 1);
    m_type->addItem(QStringLiteral("Stockist"), 2);
    m_type->addItem(QStringLiteral("Retail Shop"), 3);
}

std::pair<int, int> CompanyFields::layOut(QGridLayout* grid)
{
    // Next free row, indexed by the bool: 0 for left, 1 for right. Eleven table rows a side plus
    // the type on the left give {12, 11}.
    int rows[2] = {0, 0};
    auto put = [&](bool right, const char* label, QWidget* w) {
        const int column = right ? 2 : 0;
        grid->addWidget(new QLabel(QString::fromLatin1(label), m_window), rows[right], column);
        grid->addWidget(w, rows[right]++, column + 1);
    };
    for (size_t i = 0; i < m_edits.size(); ++i)
        put(kFields[i].right, kFields[i].label, m_edits[i]);
    put(false, "Type", m_type);
    grid->setColumnMinimumWidth(2, 24);
    return {rows[0], rows[1]};
}

void CompanyFields::show(const CompanyInfo& info)
{
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(info.*kFields[i].member);
    SetCboVal(m_type, info.typeId, QString());
}

CompanyInfo CompanyFields::read() const
{
    CompanyInfo info;
    for (size_t i = 0; i < m_edits.size(); ++i)
        info.*kFields[i].member = m_edits[i]->text();
    // The type is the item's data, not its index: Retail Shop is index 2 but type 3.
    info.typeId = m_type->currentIndex() < 0 ? 0 : m_type->currentData().toInt();
    return info;
}

} // namespace vv::app
