// SPDX-License-Identifier: MIT
#pragma once

// Starts the toolkit, creates the main window and runs until it is closed; returns the exit status.
int runCardlist(int &argc, char **argv);
