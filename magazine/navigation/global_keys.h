#pragma once
// The keys that work in every menu and viewer.
void HandleGlobalKey();
