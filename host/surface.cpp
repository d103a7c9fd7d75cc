/*
 * Turns a number into print text, taking its digits from numberToText at R8.
 */
#include "host/surface.h"

#include "host/variant.h"

namespace host {

String printText(double number)
{
    String digits = numberToText(number, VarType::R8);
    return (number < 0 ? u"" : u" ") + digits + u" ";
}

}  // namespace host
