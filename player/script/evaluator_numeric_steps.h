#pragma once
// The compact form of numeric programs (NumericStep in evaluator_program.h).

#include "player/script/evaluator_program.h"

namespace pictorun {

// Fills the program's numericSteps and numericStack when every step is numeric
// and finds the operands it pops within the fixed stack; leaves them empty and
// 0 otherwise.
void AddNumericSteps(CExpressionProgram& program);

}  // namespace pictorun
