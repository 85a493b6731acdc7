/*
    How the contact lookup picks its answer from the items a search found,
    apart from the search itself, so that tests can check the rules on items
    made in memory. Not installed.
*/

#ifndef CORVANICONTACT_P_H
#define CORVANICONTACT_P_H

#include "zvk_corvani_export.h"

#include "contactdata.h"

#include <Akonadi/Item>

namespace Corvani
{
/**
 * The answer for @p email: the phone number and postal address of the
 * first item whose contact lists the address (items without a contact are
 * passed over); only the address when none does.
 */
ZVK_CORVANI_EXPORT ContactData contactDataFromItems(const Akonadi::Item::List &items, const QString &email);
}

#endif
