#pragma once
// Line tax: a tax type per line, type 6 meaning the rate includes the tax and
// every other type adding it on top; tax-type names; and the party types
// (1 super stockist, 2 stockist, 3 retail shop, 0 none) of the company
// (position 10 of NewMst.NewRes1) and of an account (first character of
// ActDet.MWLL). The service functions throw; the library routines below them
// show their message and return 0.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vv::services::taxes {

inline constexpr int kTaxIncluded = 6;

// The tax on the amount at the rate; with a rate of 0 or less, the rate that
// the tax amount makes on the amount. Not rounded. Throws on a division by 0.
double lineTax(double amount, double taxRate, double taxAmount, int taxType);
// The rate per unit net of an included tax; the rate itself for other types.
double rateExclTax(double rate, double quantity, double taxRate, double taxAmount, int taxType);
// "VATE", "CST", "LST", "RST", "Service Tax", "RSTI"; "" for another code.
QString taxTypeName(int code);

int companyPartyType(db::Connection& sys, int companyId);
int accountPartyType(db::Connection& mst, long accountId);

// A tax as an item line takes it: the line's tax type code and rate.
struct LineTaxOf {
    int type = 0;
    double rate = 0;
};

// The line tax a product's dated taxes give on a day: the tax set dated last
// on or before it (a later set replaces the whole set), its first tax kind
// with a rate above 0. A catalogue tax kind is the line's tax type of the
// same code, Service Tax (5) the line's "S.Tax" (9). nullopt when no set is
// in force or the set in force has no rate (a fixed tax value is no line rate).
std::optional<LineTaxOf> productTaxOn(db::Connection& mst, int companyId, long productId, const QDate& date);

} // namespace vv::services::taxes

namespace vv {

double CalcTax(double amount, double taxRate, double taxAmount, int taxType);
double RateExclTax(double rate, double quantity, double taxRate, double taxAmount, int taxType);
QString TaxTypeName(int code);
int GetCompPartyType(db::Connection* cn, int companyId);
int GetActPartyType(db::Connection* cn, long accountId);

} // namespace vv
