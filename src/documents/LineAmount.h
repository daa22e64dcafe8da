#pragma once
// The two rules every document's amounts share: a line's amount and the rate the engine receives.
#include "platform/kit/Decimal.h"

// Quantity x price, rounded to two decimals half away from zero.
Decimal LineAmount(Decimal quantity, Decimal price);

// A percentage as the fraction handed to the engine (16 -> 0.160000 in six decimals).
Decimal PercentToFraction(Decimal percent);
