#pragma once
// The company and the bill S/5 the text-bill tests print: Tarnvale Medicals
// of Kochi with its registration numbers, and the party Ramesh Stores with
// an address row.

#include "common/context.h"
#include "printing/textbill/printdoc.h"

namespace vv::test {

// The company's name, address and phone.
inline void setBillCompanyAddress(Context& c)
{
    c.gCompName = "Tarnvale Medicals";
    c.gCompAdd1 = "12 Mill Road";
    c.gCompAdd2 = "Near Bus Stand";
    c.gCompCity = "Kochi";
    c.gCompPin = "682001";
    c.gCompPhone = "0484 220011";
}

// The address with the sales-tax, central-tax and drug-licence numbers.
inline void setBillCompany(Context& c)
{
    setBillCompanyAddress(c);
    c.gSstNo = "LST-1234";
    c.gCstNo = "CST-5678";
    c.gExRegNo = "DL-20/123";
}

// S/5 of 01/06/2024 at 30 days to Ramesh Stores, 4 Market Lane, Ernakulam
// North, Kochi 682018.
inline void setBillS5(printing::textbill::PrintDoc& doc)
{
    doc.header.DocPref = "S";
    doc.header.DocNo = 5;
    doc.header.DocDate = QDate(2024, 6, 1);
    doc.header.DueDays = "30";
    doc.party.name = "Ramesh Stores";
    doc.party.hasDetail = true;
    doc.party.add1 = "4 Market Lane";
    doc.party.add2 = "Ernakulam North";
    doc.party.city = "Kochi";
    doc.party.pin = "682018";
}

} // namespace vv::test
