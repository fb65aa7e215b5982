// Registers the web container's screens by class name, so that screens below it open pages by name.
#pragma once

void registerWebScreens();
