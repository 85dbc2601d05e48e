/*
 * Hooks into the shared dress-up screen to log the chosen part; instance is set before the base
 * start(), which may already build the panels.
 */
#include "game/dressup/dressup_manager.h"

#include "engine/core/log.h"

COOKLING_DEFINE_COMPONENT(DressupManager)

engine::Ref<DressupManager> DressupManager::instance;

void DressupManager::reflect(engine::Reflector<DressupManager>&) {}

void DressupManager::start() {
    instance = this;
    DressupScreen::start();
}

void DressupManager::onPartChosen() { engine::log::info(std::to_string(CurPartID)); }

void DressupManager::beforeDropTest() {
    engine::log::info("CurPartID--------------------------:" + std::to_string(CurPartID));
}
