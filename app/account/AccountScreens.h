// Registers the account screens by class name, so other folders and the server's items can open them.
#pragma once

void registerAccountScreens();
