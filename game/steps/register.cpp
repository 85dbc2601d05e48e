/*
 * Hands each cooking step's component type to the class database in one function; the type is a
 * template argument, so adding a step takes both an include of its header and its own add line in
 * the function.
 */
#include "game/steps/register.h"

#include "game/steps/chakala_fry.h"
#include "game/steps/emptied.h"
#include "game/steps/fish_fry.h"
#include "game/steps/fish_mix.h"
#include "game/steps/garlic_step.h"
#include "game/steps/knife_cut.h"
#include "game/steps/mixing_manager.h"
#include "game/steps/new_mixing_manager.h"
#include "game/steps/noodle_mix.h"
#include "game/steps/owen_fun.h"
#include "game/steps/red_pasta.h"

void registerStepsClasses() {
    engine::ClassDB::add<MixingManager>();
    engine::ClassDB::add<NewMixingManager>();
    engine::ClassDB::add<KnifeCut>();
    engine::ClassDB::add<NoodleMix>();
    engine::ClassDB::add<OwenFun>();
    engine::ClassDB::add<RedPasta>();
    engine::ClassDB::add<GarlicStep1>();
    engine::ClassDB::add<ChakalaFry>();
    engine::ClassDB::add<FishFry>();
    engine::ClassDB::add<FishMix>();
    engine::ClassDB::add<Emptied>();
}
