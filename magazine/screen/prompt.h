#pragma once
// The press-enter prompt: an animated wait for Enter or Esc on the cursor's row.
void PressEnterPrompt();
