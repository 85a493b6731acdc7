/*
    Annuity calculator over five quantities: the number of payment periods,
    the nominal annual interest rate in percent, the present value, the
    periodic payment and the future value. Given four it computes the fifth.
    The quantities form one cash flow that balances at the interest rate,
    so a positive present value goes with negative payments.

    It works in double precision. Computed values are rounded to prec()
    decimal places, halves up, where the formulas say so; a result that is
    not finite or too large to round is kept as it is.
*/

#ifndef CORVANIFINANCIALCALCULATOR_H
#define CORVANIFINANCIALCALCULATOR_H

#include "zvk_corvani_export.h"

class CorvaniFinancialCalculatorPrivate;

class ZVK_CORVANI_EXPORT CorvaniFinancialCalculator
{
public:
    /// 12 payments and 12 compounding periods a year, payments at the end of
    /// each period, discrete compounding, 2 decimal places, nothing known.
    CorvaniFinancialCalculator();
    ~CorvaniFinancialCalculator();

    CorvaniFinancialCalculator(const CorvaniFinancialCalculator &) = delete;
    CorvaniFinancialCalculator &operator=(const CorvaniFinancialCalculator &) = delete;

    // Settings; they do not make a quantity known.
    void setPrec(unsigned short prec);
    /// Payment periods per year.
    void setPF(unsigned short PF);
    /// Compounding periods per year.
    void setCF(unsigned short CF);
    /// Payments at the beginning of each period.
    void setBep(bool bep);
    /// Discrete compounding; false: continuous.
    void setDisc(bool disc);

    // Quantities; each setter makes its quantity known.
    void setNpp(double npp);
    /// In percent per year.
    void setIr(double ir);
    void setPv(double pv);
    void setPmt(double pmt);
    void setFv(double fv);

    double npp() const;
    double ir() const;
    double pv() const;
    double pmt() const;
    double fv() const;

    // Each computes its quantity from the other four, stores it, makes it
    // known and returns it. The first four throw CorvaniException, changing
    // nothing, when a quantity they need is not known.
    double numPayments();
    double payment();
    double presentValue();
    double futureValue();
    /**
     * Searches the rate by Newton's method from the stored values, known or
     * not. A search that does not settle within 100 steps keeps its last
     * estimate and logs a warning.
     */
    double interestRate();

    /// The interest of one payment period on the present value (and the
    /// payment, when payments fall at the beginning of the period).
    double interestDue() const;

private:
    CorvaniFinancialCalculatorPrivate *const d;
};

#endif
