#pragma once

// Gives every window the program icon and tells the desktop which entry the windows belong to.
void setProgramIcon();
