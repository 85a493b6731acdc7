/*
    Turns a task of one or more kinds into a task of another kind, as far as
    that is possible; plug-ins implement it. The online-job administration
    keeps the converters and picks the best one by the grade they report.
*/

#ifndef ONLINETASKCONVERTER_H
#define ONLINETASKCONVERTER_H

#include "zvk_corvani_export.h"

#include <QString>
#include <QStringList>

class onlineTask;

class ZVK_CORVANI_EXPORT onlineTaskConverter
{
public:
    /// How much of the source a conversion keeps; a larger grade is better.
    enum convertType : int {
        conversionImpossible = 0,
        /// Important data is lost; the user has to check the result.
        conversionLossyMajor = 1,
        /// Only minor details are lost.
        conversionLossyMinor = 2,
        /// Nothing is lost; no better conversion exists.
        conversionLossless = 3,
    };

    virtual ~onlineTaskConverter();

    /// The type ids of the task kinds this converter accepts.
    virtual QStringList convertsFrom() const = 0;

    /// The type id of the task kind this converter produces.
    virtual QString convertsTo() const = 0;

    /**
     * A new task of kind convertsTo() made from @p source, owned by the
     * caller, or null when it cannot be made. Sets @p convertResult to the
     * grade of the conversion and may put a text for the user into
     * @p userInformation.
     */
    virtual onlineTask *convertTask(const onlineTask &source, convertType &convertResult, QString &userInformation) const = 0;

protected:
    onlineTaskConverter() = default;
    onlineTaskConverter(const onlineTaskConverter &) = default;
    onlineTaskConverter &operator=(const onlineTaskConverter &) = default;
};

#endif
