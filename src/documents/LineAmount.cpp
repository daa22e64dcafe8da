/*
 * Multiplies before rounding: 3 x 0.335 is 1.005, giving 1.01.
 */
#include "documents/LineAmount.h"

Decimal LineAmount(Decimal quantity, Decimal price)
{
    return (quantity * price).round(2);
}

Decimal PercentToFraction(Decimal percent)
{
    return percent / Decimal(100);
}
