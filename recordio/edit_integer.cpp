// Free-form integer field.
#include "field_edit.h"
#include "general_edit.h"

namespace rio {

void edit_integer(std::int32_t v, char out[12]) {
    edit_i(v, INTEGER_WIDTH, out);
}

} // namespace rio
