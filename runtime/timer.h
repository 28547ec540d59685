#pragma once
// Waiting on the clock: the run-time library's Delay and the wait for the display's retrace.
namespace runtime {

void Delay(unsigned ms);
// Returns at the end of the next vertical retrace.
void WaitRetrace();

}  // namespace runtime
