#pragma once
// Names the decoration and dress-up components for scene files.
void registerDressupClasses();
