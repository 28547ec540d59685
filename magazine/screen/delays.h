#pragma once
// Waiting: the console module's Delay and the wait for the display's retrace.
void DelayMs(unsigned ms);
void WaitRetrace();
