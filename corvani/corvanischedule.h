/*
    A scheduled transaction: a template transaction whose post date is the
    next due date, a recurrence (a base occurrence and a multiplier), start
    and end dates, the last entered payment and a rule for due dates that
    are not processing days. The record answers every date question about
    its series; it never changes the data set.

    The series is walked one step at a time from the next due date; each
    step starts from the previous unmoved date, so moving a date to a
    processing day never shifts the rest of the series. Every walk ends
    when a step does not move the date forward.
*/

#ifndef CORVANISCHEDULE_H
#define CORVANISCHEDULE_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvaniobject.h"
#include "corvanitransaction.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

class CorvaniAccount;
class CorvaniSchedulePrivate;
class ICorvaniProcessingCalendar;

class ZVK_CORVANI_EXPORT CorvaniSchedule : public CorvaniObject
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniSchedule)

public:
    CorvaniSchedule();
    explicit CorvaniSchedule(const QString &id);
    /**
     * A schedule without template transaction, so without next due date.
     * A named @p occurrence is folded into its base occurrence and the
     * multiplier; the multiplier stored is at least 1.
     */
    CorvaniSchedule(const QString &name,
                    eCorvani::Schedule::Type type,
                    eCorvani::Schedule::Occurrence occurrence,
                    int occurrenceMultiplier,
                    eCorvani::Schedule::PaymentType paymentType,
                    const QDate &startDate,
                    const QDate &endDate,
                    bool fixed,
                    bool autoEnter);
    CorvaniSchedule(const CorvaniSchedule &other);
    CorvaniSchedule(CorvaniSchedule &&other);
    /// A copy of @p other under @p id.
    CorvaniSchedule(const QString &id, const CorvaniSchedule &other);
    CorvaniSchedule &operator=(CorvaniSchedule other);
    ~CorvaniSchedule() override;

    friend void swap(CorvaniSchedule &first, CorvaniSchedule &second) noexcept
    {
        first.swapPrivate(second);
    }

    /// Every field but the weekend option and the recorded payments.
    bool operator==(const CorvaniSchedule &other) const;
    bool operator!=(const CorvaniSchedule &other) const
    {
        return !operator==(other);
    }
    /// Orders by adjusted next due date; finished schedules come first.
    bool operator<(const CorvaniSchedule &other) const;

    bool hasReferenceTo(const QString &id) const override;
    /// Replaces @p oldId by @p newId in the template; true when any changed.
    bool replaceId(const QString &newId, const QString &oldId);

    // --- plain fields ---------------------------------------------------------

    QString name() const;
    void setName(const QString &name);

    eCorvani::Schedule::Type type() const;
    void setType(eCorvani::Schedule::Type type);

    /// The stored (base) occurrence.
    eCorvani::Schedule::Occurrence occurrence() const;
    /// Folds @p occurrence: the base occurrence is stored and the multiplier
    /// becomes the folding factor (the previous multiplier is dropped).
    void setOccurrence(eCorvani::Schedule::Occurrence occurrence);
    /// Stores @p occurrence as it is and leaves the multiplier alone.
    void setOccurrencePeriod(eCorvani::Schedule::Occurrence occurrence);

    int occurrenceMultiplier() const;
    /// Values below 1 are stored as 1.
    void setOccurrenceMultiplier(int multiplier);

    /// The named occurrence of the stored pair (Weekly x 2 is
    /// EveryOtherWeek), else the stored occurrence.
    eCorvani::Schedule::Occurrence baseOccurrence() const;

    eCorvani::Schedule::PaymentType paymentType() const;
    void setPaymentType(eCorvani::Schedule::PaymentType type);

    /// The stored start date, or the next due date when none is stored.
    QDate startDate() const;
    void setStartDate(const QDate &date);

    /// The post date of the template transaction.
    QDate nextDueDate() const;
    /// Ignores an invalid date.
    void setNextDueDate(const QDate &date);

    QDate endDate() const;
    void setEndDate(const QDate &date);
    /// Whether an end date is set.
    bool willEnd() const;

    QDate lastPayment() const;
    /**
     * Records @p date as the last payment and forgets the recorded
     * payments before it (all of them for an invalid date). An unset start
     * date becomes @p date.
     */
    void setLastPayment(const QDate &date);

    bool isFixed() const;
    void setFixed(bool fixed);

    bool autoEnter() const;
    void setAutoEnter(bool autoEnter);

    bool lastDayInMonth() const;
    void setLastDayInMonth(bool lastDayInMonth);

    eCorvani::Schedule::WeekendOption weekendOption() const;
    /// MoveBefore and MoveAfter are stored as they are, anything else as
    /// MoveNothing.
    void setWeekendOption(eCorvani::Schedule::WeekendOption option);

    CorvaniTransaction transaction() const;
    void setTransaction(const CorvaniTransaction &transaction);
    /**
     * Stores a copy of @p transaction as the template, without id and bank
     * ids. Unless @p noDateCheck, a transaction without post date takes the
     * current next due date, and nothing changes when there is none either.
     * Later splits on a category lose their payee; that test looks accounts
     * up through the engine while a storage manager is attached and lets its
     * exception pass, leaving the schedule unchanged.
     */
    void setTransaction(const CorvaniTransaction &transaction, bool noDateCheck);

    /// Unmoved due dates paid out of turn, later than the last payment.
    QList<QDate> recordedPayments() const;
    /// Appends @p date, also when it is already recorded.
    void recordPayment(const QDate &date);

    /// 0 for a fixed amount, 10 otherwise.
    int variation() const;
    /// Has no effect; the variation follows from isFixed().
    void setVariation(int variation);

    // --- dates ----------------------------------------------------------------

    /**
     * @p date moved to a processing day by @p option: back for MoveBefore,
     * forward for any option but MoveNothing. A calendar that offers no
     * processing day within a year leaves the date unmoved, with a warning.
     */
    QDate adjustedDate(QDate date, eCorvani::Schedule::WeekendOption option) const;
    /// The installed calendar's answer; Monday to Friday without one.
    bool isProcessingDate(const QDate &date) const;

    /// The next due date as it will be paid; invalid when finished.
    QDate adjustedNextDueDate() const;

    /// The first due date after @p refDate that is not yet paid, moved by
    /// the weekend option when @p adjust; invalid when there is none.
    QDate nextPaymentDate(const bool &adjust, const QDate &refDate) const;
    /// As above, after today.
    QDate nextPaymentDate(const bool &adjust) const;
    QDate adjustedNextPayment(const QDate &refDate) const;
    QDate adjustedNextPayment() const;
    QDate nextPayment(const QDate &refDate) const;
    QDate nextPayment() const;

    /// The moved payment dates from @p startDate to @p endDate, ascending.
    QList<QDate> paymentDates(const QDate &startDate, const QDate &endDate) const;

    /// The payments from the last payment (or the start) to the end date;
    /// 0 without end date.
    int transactionsRemaining() const;
    int transactionsRemainingUntil(const QDate &endDate) const;

    /// The date of the @p transactions -th event counted from the start,
    /// unmoved.
    QDate dateAfter(int transactions) const;

    bool isFinished() const;
    bool isOverdue() const;
    /// Whether the payment due on @p date has been entered.
    bool hasRecordedPayment(const QDate &date) const;

    /// @p count half months after @p date (before it when negative).
    QDate addHalfMonths(QDate date, int count) const;
    /// Sets the day of @p date to the start date's day, where @p date's
    /// month has that day.
    void fixDate(QDate &date) const;

    // --- accounts -------------------------------------------------------------

    /**
     * The @p count -th asset or liability account among the template's
     * splits, looked up through the engine; an empty account when there is
     * none or a lookup fails (which is logged).
     */
    CorvaniAccount account(int count = 1) const;
    /// account(2).
    CorvaniAccount transferAccount() const;

    /// Throws CorvaniException when the schedule may not be stored; with
    /// @p idMustBeEmpty also when it has an id.
    void validate(bool idMustBeEmpty = false) const;

    /// The text of the stored occurrence and multiplier.
    QString occurrenceToString() const;

    // --- class-wide -----------------------------------------------------------

    /// Installs the calendar of processing days (null removes it). Not
    /// owned; it must outlive its use.
    static void setProcessingCalendar(ICorvaniProcessingCalendar *calendar);
    static ICorvaniProcessingCalendar *processingCalendar();

    /// Replaces a named occurrence by its base occurrence and multiplies
    /// @p multiplier by its factor; a value that is no occurrence becomes
    /// Any, leaving @p multiplier alone.
    static void simpleToCompoundOccurrence(int &multiplier, eCorvani::Schedule::Occurrence &occurrence);
    /// Names a base occurrence and multiplier where a member does
    /// (Weekly x 2 gives EveryOtherWeek x 1); other pairs stay.
    static void compoundToSimpleOccurrence(int &multiplier, eCorvani::Schedule::Occurrence &occurrence);

    // Untranslated display texts; the caller translates them.
    static QString occurrenceToString(eCorvani::Schedule::Occurrence occurrence);
    static QString occurrenceToString(int multiplier, eCorvani::Schedule::Occurrence occurrence);
    static QString occurrencePeriodToString(eCorvani::Schedule::Occurrence occurrence);
    static QString scheduleTypeToString(eCorvani::Schedule::Type type);
    static QString paymentMethodToString(eCorvani::Schedule::PaymentType paymentType);
    static QString weekendOptionToString(eCorvani::Schedule::WeekendOption weekendOption);

    /// Events per year and days between events, for the forecast; 0 with a
    /// warning for an occurrence without a fixed rate.
    static int eventsPerYear(eCorvani::Schedule::Occurrence occurrence);
    static int daysBetweenEvents(eCorvani::Schedule::Occurrence occurrence);
};

Q_DECLARE_METATYPE(CorvaniSchedule)

#endif
