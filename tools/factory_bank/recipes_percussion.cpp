#include "tools/factory_bank/recipe.h"

namespace factory_bank {

recipes_t recipes_percussion() { return {}; }

} // namespace factory_bank
