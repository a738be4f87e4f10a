/*
 * Checks a number typed in one cell of a purchase line and recomputes the cells that depend on it.
 * CommitGridCell passes the text to ValidateFGCell, which picks the column's check, and then
 * formats the accepted cell. A check works through a Check object whose short steps change the row
 * in place and pass figures on through its cells, so a step reads the rounded text an earlier one
 * wrote and the order of the steps matters. Input is refused before the first write, so a refused
 * row stays as it was. Messages gather in the result, and LineTotal closes the recomputation.
 */
#include "entries/purchase/purchaseline.h"

#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

#include <cmath>

namespace vv::entries::purchase {

namespace taxes = services::taxes;

namespace {

const QString kInfoTitle = QStringLiteral("Information Message");

struct DivisionByZero {};

// Plain floating division by zero would give an infinity or NaN, which put() drops without a word.
// Throwing lets step() tell the user instead, so calls belong inside step().
double div(double a, double b)
{
    if (b == 0)
        throw DivisionByZero();
    return a / b;
}

// One check at work: its row, its context and the messages it gathers.
class Check {
public:
    // Row and context are held by reference and must outlive the check. The column checks build
    // one on the stack for a single call.
    Check(PurchaseLine& l, const PurLineContext& c) : l(l), c(c) {}

    PurchaseLine& l;
    const PurLineContext& c;
    CellResult result;

    const PurchaseSettings& s() const { return c.settings; }
    // These readers parse the cell again on each call. The same call can therefore give another
    // figure once a step has written: a() before T() is the old actual rate, after it the new one.
    double q() const { return l.num(colQty); }
    double r() const { return l.num(colRate); }
    double a() const { return l.num(colActRate); }
    double m() const { return l.num(colMRP); }
    double A() const { return l.num(colAmount); }
    double d1() const { return l.num(colDiscVal); }
    double d2() const { return l.num(colDiscVal2); }
    double t() const { return l.num(colTaxRate); }
    double x() const { return l.num(colAdd); }
    int k() const { return static_cast<int>(l.num(colTaxTypeId)); }
    // The Add amount that rides in Tax Val: only with the tax in the products.
    double ride() const { return s().taxInProducts() ? x() : 0; }

    // A step that may fail: its cell keeps its text, the failure is told as
    // `name` + number + description, and the check goes on.
    template <typename F>
    bool step(F&& f, const QString& name = QStringLiteral("Validating "))
    {
        // The division runs before the write inside f, so a throw leaves the cell untouched. Other
        // exceptions are not caught here and pass to the caller.
        try {
            f();
            return true;
        } catch (const DivisionByZero&) {
            result.messages.push_back({name + QStringLiteral("11 Division by zero"), ui::vbInformation, kInfoTitle});
        }
        return false;
    }
    void put(int col, double v)
    {
        // An infinity or NaN is dropped silently and the cell keeps its old text.
        if (std::isfinite(v))
            l.put2(col, v);
    }

    // The tax services as the window calls them: a failure is told and gives 0.
    double rateExclTax(double rate, double qty, double taxRate, double taxAmount, int code)
    {
        // After a failure the 0 is used like any result: T() writes it as the actual rate, and M()
        // then makes the amount 0.00.
        try {
            return taxes::rateExclTax(rate, qty, taxRate, taxAmount, code);
        } catch (...) {
            taxFailed();
            return 0;
        }
    }
    double calcTax(double amount, double taxRate, double taxAmount, int code)
    {
        try {
            return taxes::lineTax(amount, taxRate, taxAmount, code);
        } catch (...) {
            taxFailed();
            return 0;
        }
    }
    void taxFailed()
    {
        // Called from inside a catch block, while the exception is still being handled, since
        // describeCurrentError is passed nothing to describe.
        result.messages.push_back({QStringLiteral("Error while calculating tax.\n") +
                                       services::describeCurrentError().description,
                                   ui::vbCritical, QStringLiteral("Calculation Error")});
    }

    // Z: a tax-inclusive line takes no discount.
    void Z()
    {
        // The rates are cleared along with the values; otherwise D() would bring the discounts
        // back from the rates.
        if (TaxCodeInForce(l, c) == kTaxInclusive)
            for (int col : {colDiscRate, colDiscVal, colDiscRate2, colDiscVal2})
                l.set(col, QStringLiteral("0"));
    }
    // D: the discounts from their rates, on the amount.
    void D()
    {
        // The second discount comes off what the first leaves, and d1() reads the value just
        // written. Amount 200 with 10 and 5 per cent gives 20.00, then 180 * 5 / 100 = 9.00.
        put(colDiscVal, A() * l.num(colDiscRate) / 100);
        put(colDiscVal2, (A() - d1()) * l.num(colDiscRate2) / 100);
    }
    void noLineTax()
    {
        l.put2(colTaxRate, 0);
        l.put2(colTaxVal, 0);
    }
    // The line's tax with the tax in the products: on the discounted amount
    // (tax on rate) or on the MRP value by the line's code.
    double lineTax(double rate)
    {
        // Reads the actual rate and discounts from their cells, so those must be current before
        // the call. It multiplies Qty by the actual rate itself and does not need M() to have run.
        if (s().taxOnRate())
            return calcTax(q() * a() - (d1() + d2()), rate, 0, 0);
        return calcTax(q() * m(), rate, 0, k());
    }
    // T: actual rate and line tax.
    void T()
    {
        // The actual rate is written first because lineTax() reads it back. With the tax in the
        // footer, the footer's rate and code are used and the line's own tax cells go to 0.
        if (s().taxOnRate()) {
            if (s().intTaxPos == 1) {
                put(colActRate, rateExclTax(r(), q(), c.footerTaxRate, 0, c.footerTaxType));
                noLineTax();
            } else {
                put(colActRate, rateExclTax(r(), q(), t(), 0, k()));
                put(colTaxVal, lineTax(t()) + ride());
            }
            return;
        }
        put(colActRate, r());
        if (s().intTaxPos == 1)
            noLineTax();
        else
            put(colTaxVal, lineTax(t()) + ride());
    }
    // X: the line tax alone.
    void X()
    {
        // Leaves the actual rate alone, for checks whose typed value does not change it, such as
        // Qty and MRP.
        if (s().intTaxPos == 1)
            noLineTax();
        else
            put(colTaxVal, lineTax(t()) + ride());
    }
    void M() { put(colAmount, q() * a()); }
    // Belongs last in a check: LineTotal reads the actual rate, discounts and Tax Val as the
    // earlier steps left them.
    void L() { put(colTotAmt, LineTotal(l, s())); }

    CellResult& accepted() { return result; }
    CellResult& refused()
    {
        // Without a text the refusal is silent: the editor stays open and no message is added
        // here.
        result.accepted = false;
        return result;
    }
    CellResult& refused(const QString& text)
    {
        result.messages.push_back({text, ui::vbInformation, QStringLiteral("Message")});
        return refused();
    }
};

const QString kNegativeQty = QStringLiteral("Quantity can not be negative.");

// The batch check of a stored batch for the line's new whole quantity.
bool batchTakes(const Check& k, double newQty)
{
    // Passes at once when the line has no stored batch or the context brings no check. The
    // callback sees the row with its old quantities and gets the new whole quantity beside it.
    return !k.l.batchStored() || !k.c.allowEditDel || k.c.allowEditDel(k.l, newQty);
}

} // namespace

// ---- Cells ----------------------------------------------------------------

double PurchaseLine::num(int col) const { return db::leadingNumber(cell[col]); }
void PurchaseLine::put2(int col, double value) { cell[col] = FmtNum(value, 2); }
void PurchaseLine::putPlain(int col, double value) { cell[col] = PlainNum(value); }

QString PlainNum(double value)
{
    // Negative zero also compares equal to 0, so it comes out as "0" without a sign.
    if (value == 0)
        return QStringLiteral("0");
    return db::numberText(value);
}

// ---- Line total -------------------------------------------------------------


namespace {
bool taxInMRP(const PurchaseLine& l, const PurchaseSettings& s)
{
    return s.intTaxOnMRP == 1 && static_cast<int>(l.num(colTaxTypeId)) == kTaxInclusive;
}
} // namespace

double LineTotal(const PurchaseLine& l, const PurchaseSettings& s)
{
    // With the tax in the products, actual rate 10, Qty 5, discounts 3 and 2 and Tax Val 9 give 50
    // - 5 + 9 = 54. If that tax is in the MRP, CalTotAmt leaves the 9 out and gives 45; an Add of
    // 2 inside it is then added below, giving 47.
    double total = CalTotAmt(l.num(colActRate), l.num(colQty), l.num(colDiscVal) + l.num(colDiscVal2),
                             l.num(colTaxVal), static_cast<int>(l.num(colTaxTypeId)), s.intTaxPos, s.intTaxOnMRP);
    if (s.taxInProducts() && taxInMRP(l, s))
        total += l.num(colAdd);
    return total;
}

double CarriedTax(const PurchaseLine& l, const PurchaseSettings& s)
{
    return s.intTaxPos == 1 ? 0 : l.num(colTaxVal);
}

int TaxCodeInForce(const PurchaseLine& l, const PurLineContext& c)
{
    // A tax position of 0, not set, falls to the line's own code just as 2 does.
    return c.settings.intTaxPos == 1 ? c.footerTaxType : static_cast<int>(l.num(colTaxTypeId));
}

// ---- Column checks ------------------------------------------------------------

CellResult ValidCol_Qty(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    if (v < 0)
        return k.refused(kNegativeQty);
    // The batch must cover sold and free pieces together, so the typed Qty is joined with the
    // stored Free Qty before asking.
    if (!batchTakes(k, v + l.num(colFreeQty)))
        return k.refused(QStringLiteral("New Quantity results in  negative stock."));
    l.putPlain(colQty, v);
    // Z comes first so that D works from cleared rates, M before D because the discounts are taken
    // on the new amount, and X after D because tax on rate is charged on the discounted amount.
    k.Z();
    k.M();
    k.D();
    k.X();
    k.L();
    return k.accepted();
}

CellResult ValidCol_FreeQty(PurchaseLine& l, double v, const PurLineContext& c)
{
    // No money cell is recomputed, because neither the line's tax nor its total reads Free Qty.
    Check k(l, c);
    if (v < 0)
        return k.refused(kNegativeQty);
    if (!batchTakes(k, l.num(colQty) + v))
        return k.refused(QStringLiteral("New Quantity results in negative stock."));
    l.putPlain(colFreeQty, v);
    return k.accepted();
}

CellResult ValidCol_Rate(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    // Zero is refused as well, so closing an empty editor here, which reads as 0, does not wipe
    // the rate.
    if (v <= 0)
        return k.refused();
    l.putPlain(colRate, v);
    k.Z();
    // The discounts on the typed rate, not on the amount.
    const double gross = k.r() * k.q();
    // The Amount cell still belongs to the old rate at this point. Rate 110, Qty 2 and 10 per cent
    // give 22.00, even if T then brings the actual rate to 100.00 and the amount to 200.00.
    k.put(colDiscVal, l.num(colDiscRate) * gross / 100);
    k.put(colDiscVal2, l.num(colDiscRate2) * (gross - k.d1()) / 100);
    k.T();
    k.M();
    k.L();
    return k.accepted();
}

CellResult ValidCol_MRP(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    if (v == 0)
        return k.refused();
    l.putPlain(colMRP, v);
    // The actual rate and the amount do not depend on the MRP, so tax and total are enough.
    k.X();
    k.L();
    return k.accepted();
}

CellResult ValidCol_Amount(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    if (v <= 0)
        return k.refused();
    l.putPlain(colAmount, v);
    // Works backwards from the typed amount: 100 over Qty 3 gives 33.33. M is not run afterwards,
    // as 3 * 33.33 would replace the typed 100 with 99.99. With Qty 0 the old actual rate stays
    // and a message is added.
    k.step([&] { k.put(colActRate, div(v, k.q())); });
    k.Z();
    k.D();
    if (c.settings.intTaxPos == 1) {
        l.set(colTaxRate, QStringLiteral("0"));
        l.set(colTaxVal, QStringLiteral("0"));
        k.put(colRate, k.a());
    } else {
        // The tax is kept apart from the Add amount because the rate below must include the tax
        // but not Add.
        const double tax = k.lineTax(k.t());
        k.put(colTaxVal, tax + k.ride());
        // A rate that includes its tax is the amount and the tax (without Add) a unit.
        if (k.k() == kTaxInclusive && c.settings.taxOnRate())
            k.step([&] { k.put(colRate, div(k.A() + tax, k.q())); });
        else
            k.put(colRate, k.a());
    }
    k.L();
    return k.accepted();
}

namespace {

// The four discount columns: refused when negative, over 100 per cent or over
// the amount they come off; then the column's own derivation, Z, T, M, L.
template <typename Derive>
CellResult discount(PurchaseLine& l, int col, double v, const PurLineContext& c, double limit, Derive&& derive)
{
    Check k(l, c);
    if (v < 0 || v > limit)
        return k.refused();
    // The typed value is stored before derive runs, so derive can read it from the row. Z follows
    // derive, so on a tax-inclusive line the zeros win over both the typed and the derived
    // figures.
    l.putPlain(col, v);
    derive(k);
    k.Z();
    k.T();
    k.M();
    k.L();
    return k.accepted();
}

} // namespace

CellResult ValidCol_DiscRate(PurchaseLine& l, double v, const PurLineContext& c)
{
    // The second discount is redone too, since its base is the amount less the first.
    return discount(l, colDiscRate, v, c, 100, [v](Check& k) {
        k.put(colDiscVal, k.A() * v / 100);
        k.put(colDiscVal2, (k.A() - k.d1()) * k.l.num(colDiscRate2) / 100);
    });
}

CellResult ValidCol_DiscVal(PurchaseLine& l, double v, const PurLineContext& c)
{
    // The limit is read before the row changes. On an amount of 500, typing 50 gives a rate of
    // 10.00; a second rate of 10 per cent then gives 450 * 10 / 100 = 45.00.
    return discount(l, colDiscVal, v, c, l.num(colAmount), [v](Check& k) {
        k.step([&] { k.put(colDiscRate, div(v * 100, k.A())); });
        k.put(colDiscVal2, (k.A() - v) * k.l.num(colDiscRate2) / 100);
    });
}

CellResult ValidCol_DiscRate2(PurchaseLine& l, double v, const PurLineContext& c)
{
    return discount(l, colDiscRate2, v, c, 100, [v](Check& k) { k.put(colDiscVal2, (k.A() - k.d1()) * v / 100); });
}

CellResult ValidCol_DiscVal2(PurchaseLine& l, double v, const PurLineContext& c)
{
    // The limit is what the first discount leaves: with amount 200 and 20 off, up to 180 is
    // accepted, and typing 9 gives 9 * 100 / 180 = 5.00 per cent.
    return discount(l, colDiscVal2, v, c, l.num(colAmount) - l.num(colDiscVal), [v](Check& k) {
        k.step([&] { k.put(colDiscRate2, div(v * 100, k.A() - k.d1())); });
        k.put(colDiscVal, k.A() * k.l.num(colDiscRate) / 100);
    });
}

CellResult ValidCol_Add(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    l.putPlain(colAdd, v);
    const PurchaseSettings& s = c.settings;
    if (!s.taxOnRate()) {
        k.put(colActRate, k.r());
        // The tax is computed afresh instead of adjusting the old Tax Val, so retyping Add does
        // not pile up: tax 18 with Add 5 shows 23.00, and changing Add to 7 shows 25.00.
        k.put(colTaxVal, k.calcTax(k.q() * k.m(), k.t(), 0, k.k()) + v);
    } else if (s.intTaxPos == 1) {
        // Tax Val is not written in this branch, so the Add amount does not enter the line's tax.
        k.put(colActRate, k.rateExclTax(k.r(), k.q(), c.footerTaxRate, 0, c.footerTaxType));
    } else {
        k.put(colActRate, k.rateExclTax(k.r(), k.q(), k.t(), 0, k.k()));
        k.put(colTaxVal, k.calcTax(k.q() * k.a() - (k.d1() + k.d2()), k.t(), 0, 0) + v);
    }
    k.L();
    return k.accepted();
}

CellResult ValidCol_TaxRate(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    l.putPlain(colTaxRate, v);
    k.Z();
    if (c.settings.taxOnRate()) {
        // Must precede the tax step, which reads the new actual rate through k.a().
        k.put(colActRate, k.rateExclTax(k.r(), k.q(), v, 0, k.k()));
        k.put(colTaxVal, k.calcTax(k.q() * k.a() - (k.d1() + k.d2()), v, 0, 0) + k.x());
    } else {
        k.put(colActRate, k.r());
        k.put(colTaxVal, k.calcTax(k.q() * k.m(), v, 0, k.k()) + k.x());
    }
    k.M();
    k.L();
    return k.accepted();
}

CellResult ValidCol_TaxVal(PurchaseLine& l, double v, const PurLineContext& c)
{
    Check k(l, c);
    l.putPlain(colTaxVal, v);
    // Tax Val holds the tax and the Add amount: the rate is the tax's alone.
    const double tax = v - k.x();
    if (c.settings.taxOnRate()) {
        // The tax services run in reverse here: the rate goes in as 0 with the tax amount beside
        // it, and calcTax's answer is stored as the tax rate. Typing 23 with an Add of 5 passes on
        // a tax of 18.
        k.put(colActRate, k.rateExclTax(k.r(), k.q(), 0, tax, k.k()));
        k.put(colTaxRate, k.calcTax(k.q() * k.a(), 0, tax, 0));
    } else {
        k.put(colActRate, k.r());
        k.put(colTaxRate, k.calcTax(k.q() * k.m(), 0, tax, k.k()));
    }
    k.M();
    k.L();
    return k.accepted();
}

CellResult ValidateFGCell(PurchaseLine& l, int col, const QString& text, const PurLineContext& c)
{
    // An empty editor reads as 0, which each check judges for itself: Qty stores it, Rate and MRP
    // refuse it.
    const double v = db::leadingNumber(text);
    switch (col) {
    case colQty:
        return ValidCol_Qty(l, v, c);
    case colFreeQty:
        return ValidCol_FreeQty(l, v, c);
    case colRate:
        return ValidCol_Rate(l, v, c);
    case colMRP:
        return ValidCol_MRP(l, v, c);
    case colAmount:
        return ValidCol_Amount(l, v, c);
    case colDiscRate:
        return ValidCol_DiscRate(l, v, c);
    case colDiscVal:
        return ValidCol_DiscVal(l, v, c);
    case colDiscRate2:
        return ValidCol_DiscRate2(l, v, c);
    case colDiscVal2:
        return ValidCol_DiscVal2(l, v, c);
    case colAdd:
        return ValidCol_Add(l, v, c);
    case colTaxRate:
        return ValidCol_TaxRate(l, v, c);
    case colTaxVal:
        return ValidCol_TaxVal(l, v, c);
    default:
        return {};
    }
}

CellResult CommitGridCell(PurchaseLine& l, int col, const QString& text, const PurLineContext& c)
{
    CellResult r = ValidateFGCell(l, col, text, c);
    // On empty text the check has already stored its 0, so an emptied discount stays "0" and is
    // not reshaped to "0.00".
    if (!r.accepted || text.isEmpty())
        return r;
    switch (col) {
    case colPrdCode:
        l.set(col, text);
        break;
    case colBatchNo:
        // A batch number is kept as typed, however long.
        l.set(col, text);
        break;
    // These two columns have no check that stores them, so the number is taken from the typed text
    // here.
    case colStkRate:
    case colRetRate:
        l.put2(col, db::leadingNumber(text));
        break;
    // Kept out of the default case, whose two decimals would round a quantity such as 2.125.
    case colQty:
        l.putPlain(col, l.num(col));
        break;
    default:
        // The check stored the typed number (or, on a tax-inclusive line, put
        // a discount back to 0): the cell is shown with two decimals.
        if (columnKind(col) == ColKind::Number)
            l.put2(col, l.num(col));
        break;
    }
    return r;
}

} // namespace vv::entries::purchase
