/*
 * Solves the cash flow balance pv * c + x * pmt * (c - 1) + fv = 0 for one unknown, where i is the
 * rate of one payment period, c is (1 + i)^npp and x is the annuity factor. Setters store a value
 * and set its bit in a mask, which the first four solvers check before they turn the annual
 * percentage into i. They branch to a linear formula when i is zero, because x divides by i.
 * Results are stored and marked known, so one calculation can feed the next.
 */
#include "corvanifinancialcalculator.h"

#include "corvaniexception.h"

#include <QDebug>
#include <QtGlobal>

#include <cmath>

namespace
{
// One bit per quantity, so a set of required quantities is an OR of these values.
enum Known : quint16 {
    PvKnown = 1,
    IrKnown = 2,
    PmtKnown = 4,
    NppKnown = 8,
    FvKnown = 16,
};

// A rate search normally settles within a handful of steps.
constexpr int maxRateSteps = 100;
}

class CorvaniFinancialCalculatorPrivate
{
public:
    /// The effective interest rate of one payment period.
    double effectiveRate() const;
    /// The annuity factor of rate @p i: (1 + i) / i when payments fall at
    /// the beginning of a period, else 1 / i.
    double xFactor(double i) const;
    /// @p value rounded to prec places, halves up.
    double rnd(double value) const;
    void require(quint16 bits, const char *message) const;

    double ir = 0.0;
    double pv = 0.0;
    double pmt = 0.0;
    double fv = 0.0;
    double npp = 0.0;
    unsigned short CF = 12;
    unsigned short PF = 12;
    unsigned short prec = 2;
    bool bep = false;
    bool disc = true;
    // Setters and solvers only OR bits in, so a quantity once known stays known.
    quint16 mask = 0;
};

// With ir 12 and 12 compounding periods, a compounding period earns 0.01. For 4 payments a year it
// is compounded three times per payment period: 1.01^3 - 1 = 0.030301.
double CorvaniFinancialCalculatorPrivate::effectiveRate() const
{
    if (disc) {
        double i = ir / 100.0 / CF;
        if (CF != PF) {
            i = std::pow(1.0 + i, double(CF) / double(PF)) - 1.0;
        }
        return i;
    }
    return std::exp(ir / 100.0 / PF) - 1.0;
}

// The rate must not be zero; callers test for that first.
double CorvaniFinancialCalculatorPrivate::xFactor(double i) const
{
    return bep ? (1.0 + i) / i : 1.0 / i;
}

// Halves go towards positive infinity: with prec 0, 2.5 gives 3 and -2.5 gives -2.
double CorvaniFinancialCalculatorPrivate::rnd(double value) const
{
    const double scale = std::pow(10.0, prec);
    const double scaled = std::floor(value * scale + 0.5);
    // Rounding goes through a 64-bit integer; whatever does not fit (or is
    // not a number at all) is a degenerate result and kept as it is.
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The two bounds differ because -2^63 fits into a qint64 and 2^63 does not.
    if (!std::isfinite(scaled) || scaled >= limit || scaled < -limit) {
        return value;
    }
    return double(qint64(scaled)) / scale;
}

void CorvaniFinancialCalculatorPrivate::require(quint16 bits, const char *message) const
{
    if ((mask & bits) != bits) {
        throw CORVANIEXCEPTION(message);
    }
}

CorvaniFinancialCalculator::CorvaniFinancialCalculator()
    : d(new CorvaniFinancialCalculatorPrivate)
{
}

CorvaniFinancialCalculator::~CorvaniFinancialCalculator()
{
    delete d;
}

void CorvaniFinancialCalculator::setPrec(unsigned short prec)
{
    d->prec = prec;
}

void CorvaniFinancialCalculator::setPF(unsigned short PF)
{
    d->PF = PF;
}

void CorvaniFinancialCalculator::setCF(unsigned short CF)
{
    d->CF = CF;
}

void CorvaniFinancialCalculator::setBep(bool bep)
{
    d->bep = bep;
}

void CorvaniFinancialCalculator::setDisc(bool disc)
{
    d->disc = disc;
}

void CorvaniFinancialCalculator::setNpp(double npp)
{
    d->npp = npp;
    d->mask |= NppKnown;
}

void CorvaniFinancialCalculator::setIr(double ir)
{
    d->ir = ir;
    d->mask |= IrKnown;
}

void CorvaniFinancialCalculator::setPv(double pv)
{
    d->pv = pv;
    d->mask |= PvKnown;
}

void CorvaniFinancialCalculator::setPmt(double pmt)
{
    d->pmt = pmt;
    d->mask |= PmtKnown;
}

void CorvaniFinancialCalculator::setFv(double fv)
{
    d->fv = fv;
    d->mask |= FvKnown;
}

double CorvaniFinancialCalculator::npp() const
{
    return d->npp;
}

double CorvaniFinancialCalculator::ir() const
{
    return d->ir;
}

double CorvaniFinancialCalculator::pv() const
{
    return d->pv;
}

double CorvaniFinancialCalculator::pmt() const
{
    return d->pmt;
}

double CorvaniFinancialCalculator::fv() const
{
    return d->fv;
}

double CorvaniFinancialCalculator::numPayments()
{
    d->require(PvKnown | IrKnown | PmtKnown | FvKnown, "Not all parameters set for calculation of numPayments");
    const double i = d->effectiveRate();
    if (i != 0.0) {
        const double x = d->xFactor(i);
        // q is (1 + i)^npp, isolated from the balance, so its logarithm gives the count, which may
        // be fractional. For i 0.01, pv 100, pmt -101 and fv 0, q is -10100 / -10000 = 1.01, one
        // period. A q that is not positive has no logarithm and yields 0.
        const double q = (x * d->pmt - d->fv) / (x * d->pmt + d->pv);
        d->npp = q > 0.0 ? std::log(q) / std::log(1.0 + i) : 0.0;
    } else {
        d->npp = -d->pv / d->pmt;
    }
    d->mask |= NppKnown;
    return d->npp;
}

double CorvaniFinancialCalculator::payment()
{
    d->require(PvKnown | IrKnown | NppKnown | FvKnown, "Not all parameters set for calculation of payment");
    const double i = d->effectiveRate();
    if (i != 0.0) {
        const double c = std::pow(1.0 + i, d->npp);
        // The sign is applied after rounding, so at prec 0 an exact payment of -2.5 becomes -3,
        // where rnd(-2.5) would give -2.
        d->pmt = -d->rnd((d->pv * c + d->fv) / (d->xFactor(i) * (c - 1.0)));
    } else {
        d->pmt = -d->pv / d->npp;
    }
    d->mask |= PmtKnown;
    return d->pmt;
}

double CorvaniFinancialCalculator::presentValue()
{
    d->require(IrKnown | PmtKnown | NppKnown | FvKnown, "Not all parameters set for calculation of presentValue");
    const double i = d->effectiveRate();
    if (i != 0.0) {
        const double c = std::pow(1.0 + i, d->npp);
        // Dividing by c discounts the payments and the future value back to the start.
        d->pv = d->rnd(-(d->xFactor(i) * d->pmt * (c - 1.0) + d->fv) / c);
    } else {
        d->pv = -(d->npp * d->pmt + d->fv);
    }
    d->mask |= PvKnown;
    return d->pv;
}

double CorvaniFinancialCalculator::futureValue()
{
    d->require(PvKnown | IrKnown | PmtKnown | NppKnown, "Not all parameters set for calculation of futureValue");
    const double i = d->effectiveRate();
    if (i != 0.0) {
        const double c = std::pow(1.0 + i, d->npp);
        d->fv = d->rnd(-((c - 1.0) * (d->xFactor(i) * d->pmt + d->pv) + d->pv));
    } else {
        d->fv = d->rnd(-(d->npp * d->pmt + d->pv));
    }
    d->mask |= FvKnown;
    return d->fv;
}

double CorvaniFinancialCalculator::interestRate()
{
    const double n = d->npp;
    const double pv = d->pv;
    const double pmt = d->pmt;
    const double fv = d->fv;
    double i = 0.0;

    // Without payments the balance needs no search: pv -100, fv 121 and npp 2 give the square root
    // of 1.21, less 1, so 0.1.
    if (pmt == 0.0) {
        i = std::pow(std::fabs(fv) / std::fabs(pv), 1.0 / n) - 1.0;
    } else {
        // A first estimate near the root, then Newton's method on the
        // balance of the cash flow.
        if (pmt * fv < 0.0) {
            const double a = pv != 0.0 ? -1.0 : 1.0;
            i = std::fabs((fv + a * n * pmt) / (3.0 * ((n - 1.0) * (n - 1.0) * pmt + pv - fv)));
        } else if (pmt * pv < 0.0) {
            i = std::fabs((n * pmt + pv + fv) / (n * pv));
        } else {
            const double a = std::fabs(pmt / (std::fabs(pv) + std::fabs(fv)));
            i = a + 1.0 / (a * n * n * n);
        }

        bool settled = false;
        for (int step = 0; step < maxRateSteps; ++step) {
            // A zero rate would divide by zero in xFactor() and in the slope below.
            if (i == 0.0) {
                settled = true;
                break;
            }
            const double x = d->xFactor(i);
            const double c = std::pow(1.0 + i, n);
            const double f = pv * c + x * pmt * (c - 1.0) + fv;
            // The slope of f: the first term comes from c, the last from the 1 / i inside x.
            const double fd = n * (pv + x * pmt) * std::pow(1.0 + i, n - 1.0) - (c - 1.0) * x * pmt / i;
            const double delta = f / fd;
            i -= delta;
            // The search ends once a step moves the rate by less than one part in ten thousand. A
            // ratio that is not finite ends it too, without the warning.
            const double ratio = 10000.0 * delta / i;
            if (!std::isfinite(ratio) || std::trunc(ratio) == 0.0) {
                settled = true;
                break;
            }
        }
        if (!settled) {
            qWarning("Interest rate search did not settle within %d steps, keeping the last estimate", maxRateSteps);
        }
    }

    d->mask |= IrKnown;
    double r;
    // Reverses effectiveRate(): 0.030301 per quarter with monthly compounding becomes 0.01 a
    // month, 0.12 a year and finally 12 percent.
    if (d->disc) {
        r = d->CF == d->PF ? i * d->CF : (std::pow(1.0 + i, double(d->PF) / double(d->CF)) - 1.0) * d->CF;
    } else {
        r = std::log(std::pow(1.0 + i, d->PF));
    }
    d->ir = d->rnd(r * 100.0);
    return d->ir;
}

double CorvaniFinancialCalculator::interestDue() const
{
    const double i = d->effectiveRate();
    // A payment at the beginning changes the balance before interest accrues: pv 1000, pmt -100
    // and i 0.01 give 9 instead of 10.
    return d->bep ? i * (d->pv + d->pmt) : i * d->pv;
}
