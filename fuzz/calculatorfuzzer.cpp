/*
    The financial calculator, whose quantities come from loan accounts in
    data files and from what users type. Every quantity and setting is taken
    from the input (any double, NaN and infinities included); each of the
    five calculations must come back in bounded time, with a number or the
    calculator's own exception, and compute a missing quantity only once all
    the others are set.
*/

#include "corvaniexception.h"
#include "corvanifinancialcalculator.h"

#include "fuzzcheck.h"
#include "fuzzinput.h"

#include <cmath>
#include <cstdint>

namespace
{
double quantity(FuzzInput &in)
{
    const uint8_t kind = in.byte();
    if (kind < 160) {
        return double(in.any<int16_t>()) / (kind % 4 == 0 ? 1.0 : 100.0);
    }
    if (kind < 200) {
        return double(in.any<int32_t>()) * std::pow(10.0, int(kind % 40) - 20);
    }
    return in.any<double>();
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    CorvaniFinancialCalculator calculator;
    calculator.setPrec(in.flag() ? in.any<unsigned short>() : in.below(6));
    calculator.setPF(in.flag() ? in.any<unsigned short>() : 12);
    calculator.setCF(in.flag() ? in.any<unsigned short>() : 12);
    calculator.setBep(in.flag());
    calculator.setDisc(in.flag());

    unsigned int set = 0;
    while (!in.atEnd()) {
        const int what = in.below(11);
        try {
            switch (what) {
            case 0:
                calculator.setNpp(quantity(in));
                break;
            case 1:
                calculator.setIr(quantity(in));
                break;
            case 2:
                calculator.setPv(quantity(in));
                break;
            case 3:
                calculator.setPmt(quantity(in));
                break;
            case 4:
                calculator.setFv(quantity(in));
                break;
            case 5:
                calculator.numPayments();
                break;
            case 6:
                calculator.payment();
                break;
            case 7:
                calculator.presentValue();
                break;
            case 8:
                calculator.futureValue();
                break;
            case 9:
                calculator.interestRate();
                break;
            default:
                calculator.interestDue();
                break;
            }
            // Bits in the order of the setters: npp, ir, pv, pmt, fv.
            if (what < 5) {
                set |= 1u << what;
            }
        } catch (const CorvaniException &) {
            // Only a calculation may refuse, and only while a quantity other
            // than the one it computes was never set.
            static const unsigned int computes[] = {1u << 0, 1u << 3, 1u << 2, 1u << 4};
            FUZZ_CHECK(what >= 5 && what <= 8 && (set | computes[what - 5]) != 0x1F,
                       QStringLiteral("calculation %1 refused with quantities %2 set").arg(what).arg(set, 0, 2));
        }
    }
    return 0;
}
