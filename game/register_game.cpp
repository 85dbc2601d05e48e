#include "game/register_game.h"

#include "game/autoplay/register.h"
#include "game/dressup/register.h"
#include "game/menus/register.h"
#include "game/steps/register.h"
#include "game/toolkit/register.h"

void registerGameClasses() {
    registerToolkitClasses();
    registerMenusClasses();
    registerStepsClasses();
    registerDressupClasses();
    registerAutoplayClasses();
}
