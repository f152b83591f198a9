#include "tools/factory_bank/recipe.h"

namespace factory_bank {

recipes_t recipes_arpeggios() { return {}; }

} // namespace factory_bank
